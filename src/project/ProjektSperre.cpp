#include "ProjektSperre.h"
#include "ProjectState.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Cp1252.h"
#include "platform/DataPath.h"
#include "platform/Sperrtor.h"
#include "platform/SystemInfo.h"
#include "platform/Systemfehler.h"
#include "platform/TextFile.h"
#include <QDateTime>
#include <cerrno>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace project {

namespace {

// The locks this process holds, by handle number.
std::map<int32_t, platform::Sperrdatei>& gehalten()
{
    static std::map<int32_t, platform::Sperrdatei> m;
    return m;
}

int32_t& letzteNummer()
{
    static int32_t n = 0;
    return n;
}

QString fehlerText(int err) { return platform::systemFehlerText(err); }

// A name as the lock file holds it: no quote, no line break.
QString sperrText(QString s)
{
    s.remove(QLatin1Char('"'));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QByteArray halterText()
{
    platform::TextFileWriter w;
    w.line(QStringLiteral("Benutzer;\"") + sperrText(platform::userName()) + QLatin1Char('"'));
    w.line(QStringLiteral("Rechner;\"") + sperrText(platform::computerName()) + QLatin1Char('"'));
    w.line(QStringLiteral("Prozess;") + zahlTextL(static_cast<int64_t>(::getpid())));
    w.line(QStringLiteral("Seit;\"") +
           QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")) +
           QLatin1Char('"'));
    return w.bytes();
}

void leseHalter(const QByteArray& bytes, SperrHalter* halter)
{
    if (!halter)
        return;
    *halter = SperrHalter();
    leseKeyZeilen(platform::splitDataLines(bytes), [&](const KeyLine& l) {
        if (l.key == QLatin1String("BENUTZER"))
            halter->benutzer = l.value();
        else if (l.key == QLatin1String("RECHNER"))
            halter->rechner = l.value();
        else if (l.key == QLatin1String("PROZESS"))
            halter->prozess = zahlLong(l.value());
        else if (l.key == QLatin1String("SEIT"))
            halter->seit = l.value();
        return true;
    });
}

// Whether bytes at the lock's name are a record as halterText writes it, or one a crash cut short
// while it was written: every line begins with a key of the record, the last one also with a part
// of one. Anything else is someone's file that was put there, and the lock leaves it alone. A line
// ends at CR, LF or CR LF, as in every list: a colleague's notes with CR ends are lines too.
bool istHalterSatz(const QByteArray& bytes)
{
    static const QByteArray schluessel[] = {"benutzer;", "rechner;", "prozess;", "seit;"};
    QList<QByteArray> zeilen;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        zeilen.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    zeilen.append(bytes.mid(start));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QByteArray zeile = zeilen[i].toLower();
        const bool letzte = i + 1 == zeilen.size();
        if (zeile.isEmpty())
            continue;
        bool bekannt = false;
        for (const QByteArray& k : schluessel)
            bekannt = bekannt || zeile.startsWith(k) || (letzte && k.startsWith(zeile));
        if (!bekannt)
            return false;
    }
    return true;
}

const platform::Sperrdatei* eigeneZuDatei(const struct stat& st, int32_t* nr)
{
    for (const auto& [n, g] : gehalten())
        if (g.dev == st.st_dev && g.ino == st.st_ino) {
            if (nr)
                *nr = n;
            return &g;
        }
    return nullptr;
}

} // namespace

QString sperrDateiPfad(const QString& projektDatei)
{
    QString p = platform::toSlashes(projektDatei);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    p = (slash >= 0 ? p.left(slash + 1) : QString()) + QStringLiteral("projekt.lck");
    return platform::resolvePath(p);
}

int32_t sperreProjektDatei(const QString& projektDatei, QString* fehler, SperrHalter* halter, bool* belegt)
{
    if (belegt)
        *belegt = false;
    const QString pfad = sperrDateiPfad(projektDatei);
    if (eigeneSperre(projektDatei) != 0) {
        if (fehler)
            *fehler = QStringLiteral("Zugriff verweigert");
        if (halter)
            pruefeSperre(projektDatei, halter);
        if (belegt)
            *belegt = true;
        return 0;
    }
    platform::SperrAntwort a = platform::nimmSperrdatei(pfad, istHalterSatz);
    if (a.nahme != platform::Sperrnahme::Gehalten) {
        if (a.nahme == platform::Sperrnahme::Belegt) {
            leseHalter(a.inhalt, halter);
            if (belegt)
                *belegt = true;
        }
        if (fehler)
            *fehler = a.grund;
        return 0;
    }
    // The file is ours to write: the user's own, made anew, or another's held in place where it
    // could not be removed (its content only a lock's record, or nothing).
    const QByteArray text = halterText();
    const int fd = a.datei.fd;
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, text.constData(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
        // The lock holds without the record; others then see an unnamed holder.
        schreibProt(QStringLiteral("F:sperreProjektDatei:") + fehlerText(errno) + QLatin1Char(' ') + pfad);
    }
    ::fdatasync(fd);
    int32_t nr = ++letzteNummer();
    if (nr <= 0)
        nr = letzteNummer() = 1;
    gehalten()[nr] = std::move(a.datei);
    return nr;
}

void gebeSperreFrei(int32_t nr)
{
    auto it = gehalten().find(nr);
    if (it == gehalten().end())
        return;
    platform::Sperrdatei datei = std::move(it->second);
    gehalten().erase(it);
    platform::gibSperrdateiFrei(datei);
}

SperrZustand pruefeSperre(const QString& projektDatei, SperrHalter* halter)
{
    QByteArray inhalt;
    // Our own lock file is never opened a second time: the door asks before it opens anything.
    const platform::Sperrlage lage = platform::sieheSperrdatei(
        sperrDateiPfad(projektDatei), [](const struct stat& st) { return eigeneZuDatei(st, nullptr) != nullptr; },
        &inhalt);
    switch (lage) {
    case platform::Sperrlage::Frei:
        return SperrZustand::Frei;
    case platform::Sperrlage::Eigen:
        if (halter)
            *halter = SperrHalter{platform::userName(), platform::computerName(),
                                  static_cast<int64_t>(::getpid()), QString()};
        return SperrZustand::Eigen;
    case platform::Sperrlage::Belegt:
        break;
    }
    leseHalter(inhalt, halter);
    return SperrZustand::Fremd;
}

int32_t eigeneSperre(const QString& projektDatei)
{
    struct stat st {};
    if (platform::sperrdateiStatus(sperrDateiPfad(projektDatei), st) != 0 || !S_ISREG(st.st_mode))
        return 0;
    int32_t nr = 0;
    return eigeneZuDatei(st, &nr) ? nr : 0;
}

void entsperreProjekt(const QString& protokollText)
{
    State& s = state();
    if (s.ProjektSperreNr == 0)
        return;
    schreibProt(protokollText + s.ProjektSperrePfad);
    gebeSperreFrei(s.ProjektSperreNr);
    s.ProjektSperreNr = 0;
}

} // namespace project
