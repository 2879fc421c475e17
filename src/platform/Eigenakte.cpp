#include "Eigenakte.h"
#include "DataPath.h"
#include "Dateitor.h"
#include "Systemfehler.h"
#include "TextFile.h"
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A record is a few lines per roof; anything far larger is no record of ours.
constexpr qint64 kAkteHoechstens = 4 * 1024 * 1024;

// Two threads kept for the waits on the disk, made again in a child process after a fork (where
// the parent's threads do not run); never destroyed, so that no task meets what the program's end
// has destroyed already.
class Hintergrund {
public:
    Hintergrund() : prozess_(::getpid())
    {
        for (int i = 0; i < 2; ++i)
            std::thread([this] { arbeite(); }).detach();
    }
    pid_t prozess() const { return prozess_; }
    std::future<bool> gib(std::function<bool()> arbeit)
    {
        std::packaged_task<bool()> aufgabe(std::move(arbeit));
        std::future<bool> ergebnis = aufgabe.get_future();
        {
            const std::lock_guard<std::mutex> halt(m_);
            aufgaben_.push_back(std::move(aufgabe));
        }
        cv_.notify_one();
        return ergebnis;
    }

private:
    void arbeite()
    {
        for (;;) {
            std::packaged_task<bool()> aufgabe;
            {
                std::unique_lock<std::mutex> halt(m_);
                cv_.wait(halt, [this] { return !aufgaben_.empty(); });
                aufgabe = std::move(aufgaben_.front());
                aufgaben_.pop_front();
            }
            aufgabe();
        }
    }

    pid_t prozess_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::packaged_task<bool()>> aufgaben_;
};

bool akteFehler(QString* fehler, const QString& pfad, const QString& grund)
{
    if (fehler)
        *fehler = toSlashes(pfad) + QStringLiteral(": ") + grund;
    return false;
}

} // namespace

std::future<bool> imHintergrund(std::function<bool()> arbeit)
{
    static std::mutex m;
    static Hintergrund* hintergrund = nullptr;
    Hintergrund* h = nullptr;
    {
        const std::lock_guard<std::mutex> halt(m);
        if (!hintergrund || hintergrund->prozess() != ::getpid())
            hintergrund = new Hintergrund;   // the parent's, in a child, is left as it is
        h = hintergrund;
    }
    return h->gib(std::move(arbeit));
}

bool entferneAktendatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& kennung,
                        QString* fehler)
{
    const QString pfad = ordner.datei(name);
    if (kennungVon(ordner, name) != kennung)
        return true;   // not (or no longer) the record at this name: nothing of it to remove here
    if (const int e = fileStepFaultErrno(FileStep::Remove, pfad))
        return akteFehler(fehler, pfad, systemFehlerText(e));
    if (::unlinkat(ordner.fd(), name.constData(), 0) != 0 && errno != ENOENT)
        return akteFehler(fehler, pfad, systemFehlerText(errno));
    return true;
}

bool legeEigeneAkteAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art,
                      const QByteArray& bytes, const QByteArray& daten, Kennung* kennung, QString* fehler)
{
    const QString pfad = ordner.datei(name);
    if (const int e = fileStepFaultErrno(FileStep::Create, pfad))
        return akteFehler(fehler, pfad, systemFehlerText(e));
    Wegstelle datei(::openat(ordner.fd(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (datei.fd() < 0)
        return akteFehler(fehler, pfad, errno == EEXIST ? QStringLiteral("an ihrem Namen steht schon etwas")
                                                        : systemFehlerText(errno));
    // Neither the umask nor a default list of the folder gives anyone else a right to it.
    const Kennung k = kennungVon(datei.fd());
    QString grund;
    if (::fchmod(datei.fd(), 0600) != 0 || !k.gueltig()) {
        grund = systemFehlerText(errno);
        entferneAktendatei(ordner, name, k);
        return akteFehler(fehler, pfad, grund);
    }
    // The register's write and the folder's sync beside the file's bytes and sync: each waits for
    // the disk, and none needs another.
    QString bestandGrund;
    auto bestand = imHintergrund([&] { return merkeEigenes(art, k, daten, &bestandGrund); });
    auto ordnerSync = imHintergrund([&] { return syncOrdner(ordner) == 0; });
    int e = writeAllChecked(datei.fd(), bytes, pfad);
    if (e == 0)
        e = syncChecked(datei.fd(), pfad);
    const bool gemerkt = bestand.get();
    // A folder that cannot be synced undoes nothing (syncOrdner tells it): the record stands.
    ordnerSync.wait();
    if (e == 0 && gemerkt) {
        if (kennung)
            *kennung = k;
        return true;
    }
    grund = e != 0 ? systemFehlerText(e) : bestandGrund;
    entferneAktendatei(ordner, name, k);
    if (gemerkt)
        vergissEigenes(art, k);
    return akteFehler(fehler, pfad, grund);
}

EigeneAkte liesEigeneAkte(const Ordnerhalt& ordner, const QByteArray& name, const QString& art)
{
    EigeneAkte akte;
    const QString pfad = ordner->datei(name);
    QString grund;
    Wegstelle datei(oeffneZumLesen(ordner, name, pfad, &grund));
    if (datei.fd() < 0) {
        akte.da = errno != ENOENT;
        akte.grund = grund;
        return akte;
    }
    akte.da = true;
    struct stat st {};
    if (::fstat(datei.fd(), &st) != 0) {
        akte.grund = systemFehlerText(errno);
        return akte;
    }
    akte.kennung = kennungVon(datei.fd());
    if (st.st_size > kAkteHoechstens) {
        akte.grund = QStringLiteral("sie ist zu groß für eine solche Datei");
        return akte;
    }
    // Read through the descriptor that is judged: nobody can put other bytes in between.
    akte.bytes.reserve(static_cast<qsizetype>(st.st_size));
    char puffer[16384];
    for (;;) {
        const ssize_t n = ::read(datei.fd(), puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            akte.grund = systemFehlerText(errno);
            akte.bytes.clear();
            return akte;
        }
        if (n == 0 || akte.bytes.size() + n > kAkteHoechstens)
            break;
        akte.bytes.append(puffer, n);
    }
    if (st.st_uid != dateiBenutzer())
        akte.grund = QStringLiteral("sie gehört einem anderen Benutzer");
    else if (st.st_nlink != 1)
        akte.grund = weitereNamenGrund();
    else if (!istEigenes(art, akte.kennung, &akte.daten))
        akte.grund = QStringLiteral("sie wurde nicht von diesem Programm angelegt");
    else
        akte.eigen = true;
    return akte;
}

bool entferneEigeneAkte(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art,
                        const Kennung& kennung, QString* fehler)
{
    if (!entferneAktendatei(ordner, name, kennung, fehler))
        return false;
    vergissEigenes(art, kennung);
    return true;
}

bool benenneImOrdner(const GehaltenerOrdner& ordner, const QByteArray& von, const QByteArray& nach, QString* fehler)
{
    const QString pfad = ordner.datei(nach);
    const auto scheitert = [&](const QString& grund) {
        if (fehler)
            *fehler = toSlashes(ordner.datei(von)) + QStringLiteral(" -> ") + toSlashes(pfad) +
                      QStringLiteral(" nicht umbenannt: ") + grund;
        return false;
    };
    if (const int e = fileStepFaultErrno(FileStep::Rename, pfad))
        return scheitert(systemFehlerText(e));
    int r = ::renameat2(ordner.fd(), von.constData(), ordner.fd(), nach.constData(), RENAME_NOREPLACE);
    if (r != 0 && errno == EINVAL) {
        struct stat st {};
        if (::fstatat(ordner.fd(), nach.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            errno = EEXIST;
        else if (errno == ENOENT)
            r = ::renameat(ordner.fd(), von.constData(), ordner.fd(), nach.constData());
    }
    if (r == 0)
        return true;
    return scheitert(errno == EEXIST ? toSlashes(pfad) + QStringLiteral(" besteht schon") : systemFehlerText(errno));
}

} // namespace platform
