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
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Such a file is a few lines per roof or a path; anything far larger is no file of ours.
constexpr qint64 kAkteHoechstens = 4 * 1024 * 1024;

// Two threads kept for the waits on the disk, made again in a child process after a fork (where
// the parent's threads do not run); never destroyed, so that no task meets what the program's end
// has destroyed already.
class Hintergrund {
public:
    static constexpr int kFaeden = 2;

    Hintergrund() : prozess_(::getpid())
    {
        for (int i = 0; i < kFaeden; ++i)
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
            ++offen_;
        }
        cv_.notify_one();
        return ergebnis;
    }
    void warteBisLeer()
    {
        std::unique_lock<std::mutex> halt(m_);
        leer_.wait(halt, [this] { return offen_ == 0; });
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
            {
                const std::lock_guard<std::mutex> halt(m_);
                --offen_;
            }
            leer_.notify_all();
        }
    }

    pid_t prozess_;
    std::mutex m_;
    std::condition_variable cv_;
    std::condition_variable leer_;
    std::deque<std::packaged_task<bool()>> aufgaben_;
    int offen_ = 0;   // tasks given and not yet run to their end
};

std::mutex& hintergrundHalt()
{
    static std::mutex m;
    return m;
}

Hintergrund*& hintergrundDieses()
{
    static Hintergrund* hintergrund = nullptr;
    return hintergrund;
}

bool akteFehler(QString* fehler, const QString& pfad, const QString& grund)
{
    if (fehler)
        *fehler = toSlashes(pfad) + QStringLiteral(": ") + grund;
    return false;
}

// Opens name once, judges and reads it through that descriptor: eigen where it is a plain file of
// the user's with one name that nobody else may write and istSeins(its identity) says it is the
// program's.
EigeneAkte liesGeprueft(const GehaltenerOrdner& ordner, const QByteArray& name,
                        const std::function<bool(const Kennung&, QByteArray* daten)>& istSeins)
{
    EigeneAkte akte;
    Wegstelle datei(oeffneEintragZumLesen(ordner, name));
    if (datei.fd() < 0) {
        const int e = errno;
        struct stat st {};
        akte.da = e != ENOENT;
        akte.grund = e != EINVAL ? systemFehlerText(e)
                     : ::fstatat(ordner.fd(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)
                         ? ordnerStattDateiGrund()
                         : keineDateiGrund();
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
    else if (!istSeins(akte.kennung, &akte.daten))
        akte.grund = QStringLiteral("sie wurde nicht von diesem Programm angelegt");
    else if ((st.st_mode & 022) != 0)
        akte.grund = QStringLiteral("andere Benutzer dürfen sie beschreiben");
    else
        akte.eigen = true;
    if (!akte.eigen)
        akte.daten.clear();
    return akte;
}

} // namespace

std::future<bool> imHintergrund(std::function<bool()> arbeit)
{
    Hintergrund* h = nullptr;
    {
        const std::lock_guard<std::mutex> halt(hintergrundHalt());
        Hintergrund*& hintergrund = hintergrundDieses();
        if (!hintergrund || hintergrund->prozess() != ::getpid())
            hintergrund = new Hintergrund;   // the parent's, in a child, is left as it is
        h = hintergrund;
    }
    return h->gib(std::move(arbeit));
}

int ruhendeHelfer()
{
    Hintergrund* h = nullptr;
    {
        const std::lock_guard<std::mutex> halt(hintergrundHalt());
        if (hintergrundDieses() && hintergrundDieses()->prozess() == ::getpid())
            h = hintergrundDieses();
    }
    if (!h)
        return 0;
    h->warteBisLeer();
    return Hintergrund::kFaeden;
}

bool legeEigeneDateiAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QByteArray& bytes, Kennung* kennung,
                       QString* fehler, const std::function<bool(const Kennung&, QString*)>& nebenher)
{
    const QString pfad = ordner.datei(name);
    Kennung k;
    QString nebenGrund;
    std::future<bool> neben;
    std::future<bool> ordnerSync;
    // Neither the umask nor a default list of the folder gives anyone else a right to it. What is
    // to be done beside waits for the disk as the bytes do, and needs nothing of them.
    const int e = legeNeueDateiAn(ordner, name, pfad, 0600, bytes, [&](int fd) {
        if (::fchmod(fd, 0600) != 0)
            return errno;
        if (nebenher) {
            k = kennungVon(fd);
            neben = imHintergrund([&nebenher, &nebenGrund, k] { return nebenher(k, &nebenGrund); });
            ordnerSync = imHintergrund([&ordner] { return syncOrdner(ordner) == 0; });
        }
        return 0;
    }, &k);
    const bool nebenGut = !neben.valid() || neben.get();
    // A folder that cannot be synced undoes nothing (syncOrdner tells it): the file stands.
    if (ordnerSync.valid())
        ordnerSync.wait();
    else if (e == 0)
        syncOrdner(ordner);
    if (e == 0 && nebenGut) {
        if (kennung)
            *kennung = k;
        return true;
    }
    if (e == 0)
        entferneWennNoch(ordner, name, k, pfad);
    return akteFehler(fehler, pfad,
                      e == EEXIST ? QStringLiteral("an ihrem Namen steht schon etwas")
                      : e != 0    ? systemFehlerText(e)
                                  : nebenGrund);
}

bool legeEigeneAkteAn(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art,
                      const QByteArray& bytes, const QByteArray& daten, Kennung* kennung, QString* fehler)
{
    Kennung gemerkt;
    const bool gelegt = legeEigeneDateiAn(ordner, name, bytes, kennung, fehler, [&](const Kennung& k, QString* grund) {
        if (!merkeEigenes(art, k, daten, grund))
            return false;
        gemerkt = k;
        return true;
    });
    if (!gelegt && gemerkt.gueltig())
        vergissEigenes(art, gemerkt);
    return gelegt;
}

EigeneAkte liesEigeneDatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& k)
{
    return liesGeprueft(ordner, name, [&k](const Kennung& da, QByteArray*) { return k.gueltig() && da == k; });
}

EigeneAkte liesEigeneAkte(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art)
{
    return liesGeprueft(ordner, name, [&art](const Kennung& da, QByteArray* daten) { return istEigenes(art, da, daten); });
}

bool entferneEigeneDatei(const GehaltenerOrdner& ordner, const QByteArray& name, const Kennung& kennung, QString* fehler)
{
    const QString pfad = ordner.datei(name);
    const int e = entferneWennNoch(ordner, name, kennung, pfad);
    return e == 0 || e == ESTALE || akteFehler(fehler, pfad, systemFehlerText(e));
}

bool entferneEigeneAkte(const GehaltenerOrdner& ordner, const QByteArray& name, const QString& art,
                        const Kennung& kennung, QString* fehler)
{
    if (!entferneEigeneDatei(ordner, name, kennung, fehler))
        return false;
    vergissEigenes(art, kennung);
    return true;
}

} // namespace platform
