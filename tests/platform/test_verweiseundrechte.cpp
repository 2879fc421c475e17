// A save writes the file that its path leads to as the system follows links (a relative link
// read from its real folder, never from the path as spelled; a link another user planted in a
// shared folder not at all), leaves every other file alone and the links links, also when a
// folder of the path is swapped while it runs; and whoever could open the file it replaces can
// open the new one, nobody else.
#include "common/AlsAndererBenutzer.h"
#include "common/KorbUmgebung.h"
#include "common/Schrittfehler.h"
#include "common/TestSupport.h"
#include "platform/AtomicFileSet.h"
#include "platform/DateiAnhang.h"
#include "platform/Dateitor.h"
#include "platform/Ordnerliste.h"
#include "platform/Sperrtor.h"
#include "platform/StreamWrite.h"
#include "platform/Systemfehler.h"
#include "platform/TextFile.h"
#include "platform/Zugriffsrechte.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <acl/libacl.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <pwd.h>
#include <random>
#include <stdio.h>
#include <sys/acl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace platform;

namespace {

class VerweiseUndRechte : public ::testing::Test {
protected:
    testsupport::ScratchDir dir;
    void TearDown() override
    {
        setFileStepFault({});
        setZugriffsMeldung({});
        setZugriffslistenFehler({});
        setBenutzerdatenbank({});
    }
};

// The scratch folder's files and links, a link by its own text (a relative one stays relative).
testsupport::Dateibild verweisBild()
{
    testsupport::Dateibild out;
    QDirIterator it(QStringLiteral("."), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        if (fi.isSymLink()) {
            char text[4096];
            const ssize_t n = ::readlink(QFile::encodeName(fi.filePath()).constData(), text, sizeof text);
            out.insert(QDir::cleanPath(fi.filePath()), "-> " + QByteArray(text, n < 0 ? 0 : n));
        } else if (!fi.isDir()) {
            out.insert(QDir::cleanPath(fi.filePath()), testsupport::readBytes(fi.filePath()));
        }
    }
    return out;
}

// The scratch folder holds exactly this picture (a disk after a crash), links as their texts.
void stelleVerweiseHer(const testsupport::Dateibild& bild)
{
    testsupport::leereArbeitsordner();
    for (auto it = bild.cbegin(); it != bild.cend(); ++it) {
        QDir().mkpath(QFileInfo(it.key()).path());
        if (it.value().startsWith("-> ")) {
            ASSERT_EQ(::symlink(it.value().mid(3).constData(), QFile::encodeName(it.key()).constData()), 0)
                << it.key().toStdString();
        } else {
            ASSERT_TRUE(testsupport::writeBytes(it.key(), it.value()));
        }
    }
}

// Files, then links (a link to a folder needs the folder's place free of files first).
struct Aufbau {
    const char* fall;
    const char* ziel;    // the path written
    const char* datei;   // the file the system reaches through it
    std::vector<std::pair<const char*, const char*>> verweise;   // path, the link's text
    const char* fremd = nullptr;   // a file the path as spelled, cleaned as text, would name
};

const Aufbau kAufbauten[] = {
    {"Ordnerverweis, fremde Datei da", "w/Teile.txt", "x/data/Teile.txt",
     {{"w", "x/y"}, {"x/y/Teile.txt", "../data/Teile.txt"}}, "data/Teile.txt"},
    {"Ordnerverweis, keine fremde Datei", "w/Teile.txt", "x/data/Teile.txt",
     {{"w", "x/y"}, {"x/y/Teile.txt", "../data/Teile.txt"}}},
    {"Kette zweier relativer Verweise", "w/Teile.txt", "x/e/Teile.txt",
     {{"w", "x/y"}, {"x/y/Teile.txt", "../k/Mitte.txt"}, {"x/k/Mitte.txt", "../e/Teile.txt"}}, "k/Mitte.txt"},
    {"Verweis auf Verweis im anderen Ordner", "d/Teile.txt", "x/data/Teile.txt",
     {{"w", "x/y"}, {"x/y/Teile.txt", "../data/Teile.txt"}, {"d/Teile.txt", "../w/Teile.txt"}}, "data/Teile.txt"},
};

void baueAuf(const Aufbau& a)
{
    testsupport::leereArbeitsordner();
    ASSERT_TRUE(testsupport::writeBytes(QString::fromLatin1(a.datei), "alt"));
    if (a.fremd) {
        ASSERT_TRUE(testsupport::writeBytes(QString::fromLatin1(a.fremd), "fremd"));
    }
    QDir().mkpath(QStringLiteral("x/y"));
    QDir().mkpath(QStringLiteral("d"));
    for (const auto& [pfad, text] : a.verweise) {
        QDir().mkpath(QFileInfo(QString::fromLatin1(pfad)).path());
        ASSERT_EQ(::symlink(text, pfad), 0) << pfad;
    }
}

// The writers a save, a roof save and a download go through.
struct Schreiber {
    const char* name;
    std::function<bool(const QString& ziel, const QByteArray& bytes, QString* fehler)> schreibe;
};

// The download's writer, or with geheim the mail account's file (only its owner may open it).
bool stromSchreiben(bool geheim, const QString& ziel, const QByteArray& bytes, QString* fehler)
{
    StreamWrite datei(ziel, geheim);
    int e = datei.open();
    if (e == 0)
        e = datei.write(bytes);
    if (e == 0)
        e = datei.sync();
    if (e == 0)
        e = datei.commit();
    if (e != 0 && fehler)
        *fehler = (datei.verweisOhneZiel() ? QStringLiteral("Verweis ohne Ziel: ") : QString()) + datei.fehlerText(e);
    return e == 0;
}

bool streamSchreiben(const QString& ziel, const QByteArray& bytes, QString* fehler)
{
    return stromSchreiben(false, ziel, bytes, fehler);
}

bool kontoSchreiben(const QString& ziel, const QByteArray& bytes, QString* fehler)
{
    return stromSchreiben(true, ziel, bytes, fehler);
}

bool satzSchreiben(const QString& ziel, const QByteArray& bytes, QString* fehler)
{
    AtomicFileSet satz(QFileInfo(ziel).path() + QStringLiteral("/a.jrn"));
    satz.write(ziel, bytes);
    satz.write(QFileInfo(ziel).path() + QStringLiteral("/a.dai"), "DAI");
    return satz.commit(fehler);
}

const Schreiber kSchreiber[] = {
    {"writeFileAtomic", [](const QString& z, const QByteArray& b, QString* f) { return writeFileAtomic(z, b, f); }},
    {"StreamWrite (Download)", streamSchreiben},
    {"AtomicFileSet", satzSchreiben},
};

bool istSchreibRestOderKopie(const QString& name)
{
    return name.contains(QLatin1String(".tegrion-")) || name.endsWith(QLatin1String(".neu")) ||
           name.endsWith(QLatin1String(".alt")) || name.endsWith(QLatin1String(".jrn"));
}

} // namespace

TEST_F(VerweiseUndRechte, EveryWriterWritesTheFileTheSystemReaches)
{
    for (const Schreiber& w : kSchreiber) {
        for (const Aufbau& a : kAufbauten) {
            SCOPED_TRACE(std::string(w.name) + ": " + a.fall);
            baueAuf(a);
            const QString ziel = QString::fromLatin1(a.ziel);
            QString fehler;
            ASSERT_TRUE(w.schreibe(ziel, "neu", &fehler)) << fehler.toStdString();
            EXPECT_EQ(testsupport::readBytes(QString::fromLatin1(a.datei)), "neu");
            EXPECT_EQ(testsupport::readBytes(ziel), "neu");
            if (a.fremd) {
                EXPECT_EQ(testsupport::readBytes(QString::fromLatin1(a.fremd)), "fremd");
            }
            const testsupport::Dateibild nachher = verweisBild();
            for (const auto& [pfad, text] : a.verweise)
                EXPECT_EQ(nachher.value(QString::fromLatin1(pfad)), "-> " + QByteArray(text)) << pfad;
            for (const QString& name : nachher.keys())
                EXPECT_FALSE(istSchreibRestOderKopie(name)) << name.toStdString();
        }
    }
}

// A link that leads to no file or round in a loop is refused by every writer with its reason,
// and nothing is written anywhere.
TEST_F(VerweiseUndRechte, LinkToNothingOrALoopIsRefused)
{
    const struct {
        const char* fall;
        std::vector<std::pair<const char*, const char*>> verweise;
        const char* grund[3];   // per writer, as kSchreiber
    } faelle[] = {
        {"ins Leere", {{"w", "x/y"}, {"x/y/Teile.txt", "../fehlt/Teile.txt"}},
         {"Datei oder Ordner nicht gefunden", "Verweis ohne Ziel", "ihr Verweis führt zu keiner Datei"}},
        {"im Kreis", {{"w", "x/y"}, {"x/y/Teile.txt", "Runde.txt"}, {"x/y/Runde.txt", "Teile.txt"}},
         {"Die Verweise des Pfades führen im Kreis", "Die Verweise des Pfades führen im Kreis",
          "ihre Verweise führen im Kreis"}},
    };
    for (const auto& f : faelle) {
        for (size_t i = 0; i < std::size(kSchreiber); ++i) {
            SCOPED_TRACE(std::string(kSchreiber[i].name) + ": " + f.fall);
            testsupport::leereArbeitsordner();
            QDir().mkpath(QStringLiteral("x/y"));
            for (const auto& [pfad, text] : f.verweise)
                ASSERT_EQ(::symlink(text, pfad), 0);
            const testsupport::Dateibild vorher = verweisBild();
            QString fehler;
            EXPECT_FALSE(kSchreiber[i].schreibe(QStringLiteral("w/Teile.txt"), "neu", &fehler));
            EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.grund[i]))) << fehler.toStdString();
            EXPECT_EQ(verweisBild(), vorher);
        }
    }
}

// A roof save killed at any step through linked files, then settled: every file old or every
// file new, the file reached through the links in either case, the unrelated file untouched.
TEST_F(VerweiseUndRechte, RecoveryAfterAKillSettlesTheFileTheSystemReaches)
{
    for (const Aufbau& a : kAufbauten) {
        SCOPED_TRACE(a.fall);
        const QString ziel = QString::fromLatin1(a.ziel);
        const QString journal = QFileInfo(ziel).path() + QStringLiteral("/a.jrn");
        baueAuf(a);
        const testsupport::Dateibild alt = verweisBild();
        int schritte = 0;
        {
            testsupport::Schrittfehler zaehler;
            zaehler.an();
            ASSERT_TRUE(satzSchreiben(ziel, "neu", nullptr));
            schritte = zaehler.gezaehlt;
        }
        const testsupport::Dateibild neu = verweisBild();
        ASSERT_EQ(neu.value(QString::fromLatin1(a.datei)), "neu");
        int alte = 0, neue = 0;
        for (int n = 1; n <= schritte; ++n) {
            SCOPED_TRACE(n);
            stelleVerweiseHer(alt);
            testsupport::Dateibild absturz;
            {
                testsupport::Schrittfehler tod{n};
                tod.davor = [&] { absturz = verweisBild(); };
                tod.an();
                ASSERT_TRUE(satzSchreiben(ziel, "neu", nullptr));
            }
            stelleVerweiseHer(absturz);
            QString fehler;
            ASSERT_TRUE(recoverFileSet(journal, &fehler)) << fehler.toStdString();
            const testsupport::Dateibild nachher = verweisBild();
            EXPECT_TRUE(nachher == alt || nachher == neu) << QStringList(nachher.keys()).join(' ').toStdString();
            alte += nachher == alt;
            neue += nachher == neu;
        }
        EXPECT_GT(alte, 0);
        EXPECT_GT(neue, 0);
    }
}

namespace {

struct ListeWeg {
    void operator()(void* p) const { ::acl_free(p); }
};

// The access list of a file in short text with numeric ids: "u::rw-,u:4711:rw-,g::r--,...".
QString listeVon(const QString& pfad)
{
    std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> liste(
        ::acl_get_file(QFile::encodeName(pfad).constData(), ACL_TYPE_ACCESS));
    if (!liste)
        return QStringLiteral("keine Liste");
    std::unique_ptr<char, ListeWeg> text(::acl_to_any_text(liste.get(), nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS));
    return text ? QString::fromLatin1(text.get()) : QStringLiteral("?");
}

bool setzeListe(const QString& pfad, const char* text)
{
    std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> liste(::acl_from_text(text));
    return liste && ::acl_set_file(QFile::encodeName(pfad).constData(), ACL_TYPE_ACCESS, liste.get()) == 0;
}

// The writers again, to a file beside which the set has its journal, and one through a link.
const Schreiber kListenSchreiber[] = {
    kSchreiber[0],
    kSchreiber[2],
    {"writeFileAtomic durch einen Verweis",
     [](const QString& z, const QByteArray& b, QString* f) {
         QDir().mkpath(QStringLiteral("v"));
         QFile::remove(QStringLiteral("v/Teile.txt"));
         ::symlink(QFile::encodeName(QStringLiteral("../") + z).constData(), "v/Teile.txt");
         return writeFileAtomic(QStringLiteral("v/Teile.txt"), b, f);
     }},
};

} // namespace

// Named user and group entries for other people, a mask that holds them back, or no list at
// all: the new file has the same list, whichever writer replaced the file.
TEST_F(VerweiseUndRechte, AccessListSurvivesEveryWriter)
{
    const char* listen[] = {
        "u::rw-,u:4711:rw-,g::r--,g:4712:r--,m::rw-,o::---",
        "u::rw-,u:4711:rw-,g::r--,m::r--,o::---",
        "u::rw-,g::r--,o::---",
    };
    QDir().mkpath(QStringLiteral("d"));
    ASSERT_TRUE(testsupport::writeBytes("d/probe.txt", "x"));
    if (!setzeListe(QStringLiteral("d/probe.txt"), listen[0]))
        GTEST_SKIP() << "Das Dateisystem der Tests kennt keine Zugriffslisten.";
    for (const Schreiber& w : kListenSchreiber) {
        for (const char* liste : listen) {
            SCOPED_TRACE(std::string(w.name) + ": " + liste);
            ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
            ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), liste));
            QStringList gemeldet;
            setZugriffsMeldung([&](const QString& datei, const QStringList& wer, const QString&) {
                gemeldet << datei + ": " + wer.join(',');
            });
            QString fehler;
            ASSERT_TRUE(w.schreibe(QStringLiteral("d/Teile.txt"), "neu", &fehler)) << fehler.toStdString();
            EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "neu");
            EXPECT_EQ(listeVon(QStringLiteral("d/Teile.txt")), QString::fromLatin1(liste));
            EXPECT_TRUE(gemeldet.isEmpty()) << gemeldet.join(' ').toStdString();
        }
    }
}

// Where the new file can hold no list (a file system without them, or one that refuses the
// list but takes the permission bits' list; here the seam), the save goes through with the
// nearest permission bits and names once who lost access, and why: ENOSPC for these short lists
// as a full disk, never as a list too long (RefusalsSayWhatHappened).
TEST_F(VerweiseUndRechte, WithoutListsTheSaveNamesWhoLostAccess)
{
    const struct {
        int fehler;
        bool jedeListe;   // every list set refused, else only the first
        const char* grund;
    } verweigerungen[] = {
        {EOPNOTSUPP, true, "das Dateisystem kennt keine Zugriffslisten"},
        {ENOSPC, false, "das System nahm die Zugriffsliste nicht an: Kein Speicherplatz auf dem Gerät"},
        {EPERM, false, "das System nahm die Zugriffsliste nicht an: Zugriff verweigert"},
        // The bits alone: nobody gains by them here (the folder hands down no list).
        {EPERM, true, "das System nahm die Zugriffsliste nicht an: Zugriff verweigert"},
    };
    const struct {
        const char* liste;
        mode_t modus;         // the new file's permission bits
        const char* verloren; // empty: no report
    } faelle[] = {
        {"u::rw-,u:4711:rw-,g::r--,g:4712:r--,m::rw-,o::---", 0640, "Benutzer 4711,Gruppe 4712"},
        {"u::rw-,u:4711:r--,g::r--,m::r--,o::r--", 0644, ""},   // the others' bits give 4711 the same
        {"u::rw-,u:4711:rw-,g::rw-,m::r--,o::---", 0640, "Benutzer 4711"},   // held back to r--
        {"u::rw-,g::r--,o::---", 0640, ""},
    };
    QDir().mkpath(QStringLiteral("d"));
    ASSERT_TRUE(testsupport::writeBytes("d/probe.txt", "x"));
    if (!setzeListe(QStringLiteral("d/probe.txt"), faelle[0].liste))
        GTEST_SKIP() << "Das Dateisystem der Tests kennt keine Zugriffslisten.";
    for (const auto& v : verweigerungen) {
        for (const Schreiber& w : kListenSchreiber) {
            for (const auto& f : faelle) {
                SCOPED_TRACE(std::string(std::strerror(v.fehler)) + (v.jedeListe ? ", jede Liste, " : ", nur die erste, ") +
                             w.name + ": " + f.liste);
                ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
                ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), f.liste));
                int gefragt = 0;
                setZugriffslistenFehler([&](const QString& datei) {
                    return v.jedeListe || (datei.endsWith(QLatin1String("Teile.txt")) && gefragt++ == 0) ? v.fehler : 0;
                });
                QStringList gemeldet;
                setZugriffsMeldung([&](const QString& datei, const QStringList& wer, const QString& grund) {
                    gemeldet << QFileInfo(datei).absoluteFilePath() + ": " + wer.join(',') + " (" + grund + ")";
                });
                QString fehler;
                ASSERT_TRUE(w.schreibe(QStringLiteral("d/Teile.txt"), "neu", &fehler)) << fehler.toStdString();
                EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "neu");
                struct stat st {};
                ASSERT_EQ(::stat("d/Teile.txt", &st), 0);
                EXPECT_EQ(st.st_mode & 0777, f.modus);
                const QStringList erwartet =
                    *f.verloren ? QStringList{QFileInfo(QStringLiteral("d/Teile.txt")).absoluteFilePath() + ": " +
                                              QString::fromLatin1(f.verloren) + " (" + QString::fromUtf8(v.grund) + ")"}
                                : QStringList{};
                EXPECT_EQ(gemeldet, erwartet);
            }
        }
    }
    // A set that fails replaces nothing and tells no loss.
    setZugriffslistenFehler([](const QString&) { return EOPNOTSUPP; });
    ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), faelle[0].liste));
    QStringList gemeldet;
    setZugriffsMeldung([&](const QString& datei, const QStringList&, const QString&) { gemeldet << datei; });
    setFileStepFault([](FileStep schritt, const QString&) { return schritt == FileStep::Rename ? EIO : 0; });
    EXPECT_FALSE(satzSchreiben(QStringLiteral("d/Teile.txt"), "neuer", nullptr));
    EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "neu");
    EXPECT_TRUE(gemeldet.isEmpty());
}

namespace {

using AlsBenutzer = testsupport::AlsAndererBenutzer;

bool kannOeffnen(const char* pfad, uid_t uid, gid_t gid, int art)
{
    AlsBenutzer als(uid, gid);
    const int fd = ::open(pfad, art | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// The process's umask while it stands (the umask is the process's; the tests run on one thread).
// With 0 and no default list a new file of the saver's gives everyone every right, so a save of a
// file that was not the saver's own is bound by nothing but the old file: the cases that hold it
// are about what is carried over.
class Umaske {
public:
    explicit Umaske(mode_t maske) : vorher_(::umask(maske)) {}
    ~Umaske() { ::umask(vorher_); }
    Umaske(const Umaske&) = delete;
    Umaske& operator=(const Umaske&) = delete;

private:
    mode_t vorher_;
};

constexpr uid_t kBesitzer = 4711;   // the file's owner, group 4711
constexpr uid_t kSichernder = 4712; // the colleague who saves, group 4712
constexpr uid_t kDritter = 4713;    // another user

// Why the test cannot write as two users here (empty: it can). The test's folder is opened to
// every user first.
std::string ohneZweiBenutzer()
{
    if (::geteuid() != 0)
        return "Nur als root kann der Test als zwei Benutzer schreiben.";
    EXPECT_EQ(::chmod(".", 0777), 0);
    if (!kannOeffnen(".", kSichernder, kSichernder, O_RDONLY | O_DIRECTORY))
        return "Der Ordner der Tests ist für einen anderen Benutzer nicht erreichbar.";
    return {};
}

} // namespace

// A save refused for the rights of the new file, or for its path, says what happened, through
// every writer: a list the file system did not take, where the new file as it stands (here with
// the folder's default list) would give someone more, is told as such and names him; ENOSPC, the
// answer to a full disk as to a list too long for the file system, is the second only where the
// list is longer than the old file's and fills a block; an empty path is told as one. Where the
// save goes through, the loss it reports gives the same reason.
TEST_F(VerweiseUndRechte, RefusalsSayWhatHappened)
{
    if (const std::string grund = ohneZweiBenutzer(); !grund.empty())
        GTEST_SKIP() << grund;
    QDir().mkpath(QStringLiteral("d"));
    ASSERT_EQ(::chmod("d", 0777), 0);
    // A user the folder's default list names: the new file takes him in until its list is set.
    constexpr uid_t kVorgabe = 47999;
    std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> vorgabe(
        ::acl_from_text("u::rwx,u:47999:rw-,g::rwx,m::rwx,o::rwx"));
    if (!vorgabe || ::acl_set_file("d", ACL_TYPE_DEFAULT, vorgabe.get()) != 0)
        GTEST_SKIP() << "Das Dateisystem der Tests kennt keine Zugriffslisten.";
    const struct passwd* pw = ::getpwuid(kVorgabe);
    const QString vorgabeName = QStringLiteral("Benutzer ") + (pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(kVorgabe));
    // A list near the most one block holds: four lines, named users who may read, the colleague.
    QStringList lang{QStringLiteral("u::rw-"), QStringLiteral("u:4712:rw-"), QStringLiteral("g::r--")};
    for (int i = 0; i < 479; ++i)
        lang << QStringLiteral("u:%1:r--").arg(50000 + i);
    lang << QStringLiteral("m::rw-") << QStringLiteral("o::---");
    const QByteArray langeListe = lang.join(QLatin1Char(',')).toLatin1();
    const QString offen = QStringLiteral("Die Zugriffsliste ließ sich nicht setzen (");
    const QString folge = QStringLiteral("), und die neue Datei hätte ") + vorgabeName +
                          QStringLiteral(" mehr Rechte gegeben als die alte");
    const struct {
        const char* fall;
        int fehler;
        bool jedeListe;         // every list set refused, else only the first
        const char* liste;      // the old file's (owner 4711, group 4711)
        bool kollege;           // the colleague saves (his list is longer by the old owner's and group's lines)
        bool ok;
        QString text;           // the refusal, or the reason of the loss reported
    } faelle[] = {
        {"jede Liste abgelehnt", EPERM, true, "u::rw-,g::r--,o::---", false, false, offen + "Zugriff verweigert" + folge},
        {"jede Liste ungültig", EINVAL, true, "u::rw-,g::r--,o::---", false, false, offen + "Ungültiges Argument" + folge},
        {"kein Platz für eine kurze Liste", ENOSPC, true, "u::rw-,g::r--,o::---", false, false,
         offen + "Kein Speicherplatz auf dem Gerät" + folge},
        {"kein Platz für die erste, kurze Liste", ENOSPC, false, "u::rw-,u:4712:rw-,g::r--,m::rw-,o::---", false, true,
         QStringLiteral("das System nahm die Zugriffsliste nicht an: Kein Speicherplatz auf dem Gerät")},
        {"kein Platz für eine lange Liste so lang wie die alte", ENOSPC, false, langeListe.constData(), false, true,
         QStringLiteral("das System nahm die Zugriffsliste nicht an: Kein Speicherplatz auf dem Gerät")},
        {"kein Platz für eine lange Liste, länger als die alte", ENOSPC, false, langeListe.constData(), true, true,
         QStringLiteral("die Zugriffsliste ist für dieses Dateisystem zu lang")},
    };
    for (const Schreiber& w : kSchreiber) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(w.name) + ": " + f.fall);
            for (const QString& name : QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(QStringLiteral("d/") + name);
            ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
            ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), f.liste));
            ASSERT_EQ(::chown("d/Teile.txt", kBesitzer, kBesitzer), 0);
            int gefragt = 0;
            setZugriffslistenFehler([&](const QString& datei) {
                return datei.endsWith(QLatin1String("Teile.txt")) && (f.jedeListe || gefragt++ == 0) ? f.fehler : 0;
            });
            QStringList gruende;
            setZugriffsMeldung([&](const QString&, const QStringList&, const QString& grund) { gruende << grund; });
            QString fehler;
            bool ok = false;
            {
                std::optional<AlsBenutzer> als;
                if (f.kollege)
                    als.emplace(kSichernder, kSichernder);
                ok = w.schreibe(QStringLiteral("d/Teile.txt"), "neu", &fehler);
            }
            setZugriffslistenFehler({});
            ASSERT_EQ(ok, f.ok) << fehler.toStdString();
            if (f.ok) {
                EXPECT_EQ(gruende, QStringList{f.text});
                continue;
            }
            EXPECT_TRUE(fehler.contains(f.text)) << fehler.toStdString();
            EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "alt");
            EXPECT_TRUE(gruende.isEmpty());
        }
        SCOPED_TRACE(std::string(w.name) + ": leerer Pfad");
        QString fehler;
        EXPECT_FALSE(w.schreibe(QString(), "neu", &fehler));
        EXPECT_TRUE(fehler.contains(leererPfadGrund())) << fehler.toStdString();
    }
}


// As two users: a colleague saves a file of the owner's through a named entry of its list. The
// owner (and the owner's group) keep their access though the new file is the colleague's, and
// the colleague's group, which the file did not have, gets none. Without lists the save names
// who lost access.
TEST_F(VerweiseUndRechte, ColleaguesSaveKeepsTheOwnersAccess)
{
    const Umaske alleNeuenDateienOffen(0);
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur als root kann der Test als zwei Benutzer schreiben.";
    ASSERT_EQ(::chmod(".", 0777), 0);
    {
        AlsBenutzer als(kSichernder, kSichernder);
        const int fd = ::open(QFile::encodeName(QDir::currentPath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            GTEST_SKIP() << "Der Ordner der Tests ist für einen anderen Benutzer nicht erreichbar.";
        ::close(fd);
    }
    QDir().mkpath(QStringLiteral("d"));
    ASSERT_EQ(::chmod("d", 0777), 0);
    ASSERT_TRUE(testsupport::writeBytes("d/probe.txt", "x"));
    if (!setzeListe(QStringLiteral("d/probe.txt"), "u::rw-,u:4712:rw-,g::r--,m::rw-,o::---"))
        GTEST_SKIP() << "Das Dateisystem der Tests kennt keine Zugriffslisten.";
    const struct {
        const char* fall;
        const char* liste;
        bool ohneListen;
        const char* verloren;
    } faelle[] = {
        {"660 mit u:Kollege:rw", "u::rw-,u:4712:rw-,g::rw-,m::rw-,o::---", false, ""},
        {"640, Gruppe nicht setzbar", "u::rw-,u:4712:rw-,g::r--,m::rw-,o::---", false, ""},
        {"660 ohne Listen", "u::rw-,u:4712:rw-,g::rw-,m::rw-,o::---", true, "Benutzer 4711,Gruppe 4711"},
    };
    for (const Schreiber& w : {kSchreiber[0], kSchreiber[2]}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(w.name) + ": " + f.fall);
            ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
            ASSERT_EQ(::chown("d/Teile.txt", kBesitzer, kBesitzer), 0);
            ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), f.liste));
            const bool gruppeSchrieb = kannOeffnen("d/Teile.txt", kDritter, kBesitzer, O_WRONLY);
            setZugriffslistenFehler([&f](const QString&) { return f.ohneListen ? EOPNOTSUPP : 0; });
            QStringList gemeldet;
            setZugriffsMeldung([&](const QString&, const QStringList& wer, const QString&) { gemeldet << wer.join(','); });
            QString fehler;
            bool ok = false;
            {
                AlsBenutzer als(kSichernder, kSichernder);
                ok = w.schreibe(QStringLiteral("d/Teile.txt"), "neu", &fehler);
            }
            ASSERT_TRUE(ok) << fehler.toStdString();
            EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "neu");
            EXPECT_TRUE(kannOeffnen("d/Teile.txt", kSichernder, kSichernder, O_RDWR));
            EXPECT_FALSE(kannOeffnen("d/Teile.txt", kDritter, kSichernder, O_RDONLY))
                << "the saver's group: " << listeVon(QStringLiteral("d/Teile.txt")).toStdString();
            EXPECT_FALSE(kannOeffnen("d/Teile.txt", kDritter, kDritter, O_RDONLY));
            if (f.ohneListen) {
                EXPECT_FALSE(kannOeffnen("d/Teile.txt", kBesitzer, kBesitzer, O_RDONLY));
                EXPECT_EQ(gemeldet, QStringList{QString::fromLatin1(f.verloren)});
                continue;
            }
            EXPECT_TRUE(kannOeffnen("d/Teile.txt", kBesitzer, kBesitzer, O_RDWR))
                << listeVon(QStringLiteral("d/Teile.txt")).toStdString();
            EXPECT_TRUE(kannOeffnen("d/Teile.txt", kDritter, kBesitzer, O_RDONLY));   // the old group reads
            EXPECT_EQ(kannOeffnen("d/Teile.txt", kDritter, kBesitzer, O_WRONLY), gruppeSchrieb);
            EXPECT_TRUE(gemeldet.isEmpty()) << gemeldet.join(' ').toStdString();
        }
    }
}

namespace {

// A user database of a hundred thousand users that counts the questions it is asked: the owner
// 4711, the colleague 4712 who saves, "gast" (5001) and "benannt" (5002), both in the colleague's
// group 4712 "kollegen" by its list, and "u<n>" (100000 + n) for every n below 100 000, whose
// primary group is the colleague's.
struct GrosseDatenbank {
    int fragen = 0;
    std::vector<QByteArray> gelistet;   // the members the group "kollegen" lists

    static constexpr uid_t kViele = 100000;
    static std::optional<Benutzerdatenbank::Konto> konto(uid_t uid)
    {
        const std::pair<uid_t, const char*> benannte[] = {{4711, "besitzer"}, {4712, "kollege"}, {5001, "gast"}, {5002, "benannt"}};
        for (const auto& [nr, name] : benannte)
            if (uid == nr)
                return Benutzerdatenbank::Konto{nr, nr, name};
        if (uid >= kViele && uid < 2 * kViele)
            return Benutzerdatenbank::Konto{uid, 4712, "u" + QByteArray::number(uid - kViele)};
        return std::nullopt;
    }
    Benutzerdatenbank datenbank()
    {
        Benutzerdatenbank db;
        db.nachNummer = [this](uid_t uid) {
            ++fragen;
            return konto(uid);
        };
        db.nachName = [this](const QByteArray& name) -> std::optional<Benutzerdatenbank::Konto> {
            ++fragen;
            for (const uid_t uid : {4711u, 4712u, 5001u, 5002u})
                if (konto(uid)->name == name)
                    return konto(uid);
            bool zahl = false;
            const uint n = name.mid(1).toUInt(&zahl);
            return name.startsWith('u') && zahl ? konto(kViele + n) : std::nullopt;
        };
        db.gruppenVon = [this](const QByteArray& name, gid_t gruppe) {
            ++fragen;
            return name == "gast" || name == "benannt" ? std::vector<gid_t>{gruppe, 4712} : std::vector<gid_t>{gruppe};
        };
        db.gruppe = [this](gid_t gid) -> std::optional<Benutzerdatenbank::Gruppe> {
            ++fragen;
            if (gid == 4711)
                return Benutzerdatenbank::Gruppe{"team", {}};
            if (gid == 4712)
                return Benutzerdatenbank::Gruppe{"kollegen", gelistet};
            return std::nullopt;
        };
        return db;
    }
};

} // namespace

// A colleague saves the owner's file, and the members of his group, who read it as the others,
// lose access (his group cannot keep the others' rights: the owner's team is shut out). On a
// machine of a hundred thousand users the save asks the user database a few questions, never one
// per user, and names the group, with the members it lists who keep a way in as exceptions; the
// kernel agrees with what it says.
TEST_F(VerweiseUndRechte, NamingTheMembersOfAGroupDoesNotWalkEveryUser)
{
    const Umaske alleNeuenDateienOffen(0);
    if (const std::string grund = ohneZweiBenutzer(); !grund.empty())
        GTEST_SKIP() << grund;
    QDir().mkpath(QStringLiteral("d"));
    ASSERT_EQ(::chmod("d", 0777), 0);
    ASSERT_TRUE(testsupport::writeBytes("d/probe.txt", "x"));
    if (!setzeListe(QStringLiteral("d/probe.txt"), "u::rw-,u:5002:rw-,g::---,m::rw-,o::rw-"))
        GTEST_SKIP() << "Das Dateisystem der Tests kennt keine Zugriffslisten.";
    std::vector<QByteArray> alle{"gast", "benannt"};
    for (uid_t n = 0; n < GrosseDatenbank::kViele; ++n)
        alle.push_back("u" + QByteArray::number(n));
    const struct {
        const char* fall;
        std::vector<QByteArray> gelistet;
        const char* gemeldet;
    } faelle[] = {
        {"die Gruppe nennt zwei", {"gast", "benannt"}, "Gruppe kollegen (außer Benutzer benannt)"},
        {"die Gruppe nennt alle", alle, "Gruppe kollegen"},
    };
    // Who opens the file for reading, judged by the kernel: a member by the list, the named
    // member, a member by his primary group.
    const auto wer = [] {
        QString bild;
        for (const auto& [uid, gruppen] : std::vector<std::pair<uid_t, std::vector<gid_t>>>{
                 {5001, {5001, 4712}}, {5002, {5002, 4712}}, {GrosseDatenbank::kViele + 7, {4712}}}) {
            AlsBenutzer als(uid, gruppen.front(), gruppen);
            const int fd = ::open("d/Teile.txt", O_RDONLY | O_CLOEXEC);
            bild += fd >= 0 ? QLatin1Char('r') : QLatin1Char('-');
            if (fd >= 0)
                ::close(fd);
        }
        return bild;
    };
    for (const Schreiber& w : kSchreiber) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(w.name) + ": " + f.fall);
            ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
            ASSERT_EQ(::chown("d/Teile.txt", kBesitzer, kBesitzer), 0);
            ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), "u::rw-,u:5002:rw-,g::---,m::rw-,o::rw-"));
            ASSERT_EQ(wer(), QStringLiteral("rrr"));
            GrosseDatenbank db;
            db.gelistet = f.gelistet;
            setBenutzerdatenbank(db.datenbank());
            QStringList gemeldet;
            setZugriffsMeldung([&](const QString&, const QStringList& namen, const QString&) { gemeldet << namen.join(", "); });
            QString fehler;
            bool ok = false;
            {
                AlsBenutzer als(kSichernder, kSichernder);
                ok = w.schreibe(QStringLiteral("d/Teile.txt"), "neu", &fehler);
            }
            setBenutzerdatenbank({});
            ASSERT_TRUE(ok) << fehler.toStdString();
            EXPECT_EQ(gemeldet, QStringList{QString::fromUtf8(f.gemeldet)});
            EXPECT_LE(db.fragen, 30);
            EXPECT_EQ(wer(), QStringLiteral("-r-")) << listeVon(QStringLiteral("d/Teile.txt")).toStdString();
        }
    }
}

// A group that lists more members than a save looks up one by one (here 40 in "team", 4720)
// is named where any of its members may lose, whatever other groups with a line he is in, and
// only there. Without lists (the seam) the nearest bits of u::rw-,g::---,g:team:r--,m::r--,o::r--
// (group "eigen", 4721) are 0604: a member of the team alone keeps his right through the others,
// a member of both loses it. The database asked is the seam's: no account is needed.
TEST_F(VerweiseUndRechte, AGroupTooLargeToJudgeMemberByMemberIsNamedWhereAMemberMayLose)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur als root kann der Test die Gruppe der Datei frei setzen.";
    QDir().mkpath(QStringLiteral("d"));
    ASSERT_TRUE(testsupport::writeBytes("d/probe.txt", "x"));
    if (!setzeListe(QStringLiteral("d/probe.txt"), "u::rw-,u:4711:rw-,g::r--,m::rw-,o::---"))
        GTEST_SKIP() << "Das Dateisystem der Tests kennt keine Zugriffslisten.";
    Benutzerdatenbank db;
    db.nachNummer = [](uid_t) { return std::optional<Benutzerdatenbank::Konto>{}; };
    db.nachName = [](const QByteArray&) { return std::optional<Benutzerdatenbank::Konto>{}; };
    db.gruppe = [](gid_t gid) -> std::optional<Benutzerdatenbank::Gruppe> {
        if (gid == 4720) {
            Benutzerdatenbank::Gruppe team{"team", {}};
            for (int i = 0; i < 40; ++i)
                team.mitglieder.push_back("m" + QByteArray::number(i));
            return team;
        }
        if (gid == 4721)
            return Benutzerdatenbank::Gruppe{"eigen", {}};
        return std::nullopt;
    };
    const struct {
        const char* liste;
        gid_t gruppe;
        const char* gemeldet;
    } faelle[] = {
        {"u::rw-,g::---,g:4720:r--,m::r--,o::r--", 4721, "Gruppe team"},
        // The team keeps its right; only the named user, unknown to the database, loses his.
        {"u::rw-,u:4711:rw-,g::r--,m::rw-,o::---", 4720, "Benutzer 4711"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.liste);
        ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
        ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), f.liste));
        ASSERT_EQ(::chown("d/Teile.txt", ::geteuid(), f.gruppe), 0);
        setBenutzerdatenbank(db);
        setZugriffslistenFehler([](const QString&) { return EOPNOTSUPP; });
        QStringList gemeldet;
        setZugriffsMeldung([&](const QString&, const QStringList& wer, const QString&) { gemeldet << wer.join(", "); });
        QString fehler;
        ASSERT_TRUE(writeFileAtomic(QStringLiteral("d/Teile.txt"), "neu", &fehler)) << fehler.toStdString();
        EXPECT_EQ(gemeldet, QStringList{QString::fromLatin1(f.gemeldet)});
    }
}

namespace {

// Someone who opens files in the tests below: a throwaway account with its own group, some of
// them also in a team.
struct Person {
    const char* name;
    uid_t uid;
    std::vector<gid_t> gruppen;   // the own group first
    gid_t gid() const { return gruppen.front(); }
};

constexpr gid_t kTeam = 4720;
const Person kB{"tgbesitzer", 4721, {4721, kTeam}};   // owns the files
const Person kM{"tgmitglied", 4722, {4722, kTeam}};   // in the team
const Person kK{"tgkollege", 4723, {4723}};           // a colleague, not in the team
const Person kD{"tgdritter", 4724, {4724}};           // anybody else
const Person kG{"tggast", 4725, {4725, 4723}};         // also in the colleague's own group
const Person* const kPersonen[] = {&kB, &kM, &kK, &kD, &kG};
const Person kZ{"tgzweifach", 4726, {4726, kTeam, 4723}};   // in the team and the colleague's group
// Every account the suite makes (werDarf judges the first five).
const Person* const kKonten[] = {&kB, &kM, &kK, &kD, &kG, &kZ};

bool oeffnetAls(const char* pfad, const Person& p, int art)
{
    AlsBenutzer als(p.uid, p.gid(), p.gruppen);
    const int fd = ::open(pfad, art | O_CLOEXEC);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

// The letter that stands for someone in werDarf's picture.
QString buchstabe(const Person& p) { return QString::fromLatin1(p.name).mid(2, 1).toUpper(); }

// Who may open the file for reading and for writing, judged by the kernel: "B:rw M:r- ...".
QString werDarf(const char* pfad)
{
    QStringList bild;
    for (const Person* p : kPersonen)
        bild << buchstabe(*p) + QLatin1Char(':') +
                    (oeffnetAls(pfad, *p, O_RDONLY) ? QLatin1Char('r') : QLatin1Char('-')) +
                    (oeffnetAls(pfad, *p, O_WRONLY) ? QLatin1Char('w') : QLatin1Char('-'));
    return bild.join(QLatin1Char(' '));
}

bool fuehreAus(const QString& befehl, const QStringList& argumente)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(befehl, argumente);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void entferneKonten()
{
    for (const Person* p : kKonten) {
        fuehreAus(QStringLiteral("userdel"), {QString::fromLatin1(p->name)});
        fuehreAus(QStringLiteral("groupdel"), {QString::fromLatin1(p->name)});
    }
    fuehreAus(QStringLiteral("groupdel"), {QStringLiteral("tgteam")});
}

// The saves below judge users with their groups from the group database, as the kernel does
// once they log in: the suite makes its own accounts and removes them again.
class AlsMehrereBenutzer : public ::testing::Test {
protected:
    static QString& ohne()
    {
        static QString grund;
        return grund;
    }
    // Held while the accounts exist: another run of the suite on the same machine waits.
    static int& sperre()
    {
        static int fd = -1;
        return fd;
    }
    static void SetUpTestSuite()
    {
        ohne().clear();
        if (::geteuid() != 0) {
            ohne() = QStringLiteral("Nur als root kann der Test als mehrere Benutzer öffnen und Konten anlegen.");
            return;
        }
        sperre() = ::open("/tmp/tegrion-testkonten.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (sperre() < 0 || ::flock(sperre(), LOCK_EX) != 0) {
            ohne() = QStringLiteral("Die Sperre der Testkonten ließ sich nicht nehmen.");
            return;
        }
        entferneKonten();   // left by a run that was killed
        for (const Person* p : kKonten)
            if (::getpwuid(p->uid) || ::getgrgid(p->gid()))
                ohne() = QStringLiteral("Die Nummer ") + QString::number(p->uid) + QStringLiteral(" ist schon vergeben.");
        if (::getgrgid(kTeam))
            ohne() = QStringLiteral("Die Gruppennummer ") + QString::number(kTeam) + QStringLiteral(" ist schon vergeben.");
        if (!ohne().isEmpty())
            return;
        bool gut = fuehreAus(QStringLiteral("groupadd"), {QStringLiteral("-g"), QString::number(kTeam), QStringLiteral("tgteam")});
        for (const Person* p : kKonten)
            gut = gut && fuehreAus(QStringLiteral("groupadd"), {QStringLiteral("-g"), QString::number(p->gid()), QString::fromLatin1(p->name)});
        for (const Person* p : kKonten) {
            QStringList argumente{QStringLiteral("-M"), QStringLiteral("-N"), QStringLiteral("-s"), QStringLiteral("/usr/sbin/nologin"),
                                  QStringLiteral("-u"), QString::number(p->uid), QStringLiteral("-g"), QString::number(p->gid())};
            QStringList weitere;
            for (size_t i = 1; i < p->gruppen.size(); ++i)
                weitere << QString::number(p->gruppen[i]);
            if (!weitere.isEmpty())
                argumente << QStringLiteral("-G") << weitere.join(QLatin1Char(','));
            gut = gut && fuehreAus(QStringLiteral("useradd"), argumente << QString::fromLatin1(p->name));
        }
        if (!gut) {
            entferneKonten();
            ohne() = QStringLiteral("Die Konten der Tests ließen sich nicht anlegen (groupadd, useradd).");
        }
    }
    static void TearDownTestSuite()
    {
        if (ohne().isEmpty() && ::geteuid() == 0)
            entferneKonten();
        if (sperre() >= 0)
            ::close(sperre());
        sperre() = -1;
    }

    testsupport::ScratchDir dir;
    void SetUp() override
    {
        if (!ohne().isEmpty())
            GTEST_SKIP() << ohne().toStdString();
        ASSERT_EQ(::chmod(".", 0777), 0);
        if (!oeffnetAls(".", kD, O_RDONLY | O_DIRECTORY))
            GTEST_SKIP() << "Der Ordner der Tests ist für einen anderen Benutzer nicht erreichbar.";
        QDir().mkpath(QStringLiteral("d"));
        ASSERT_EQ(::chmod("d", 0777), 0);
        ASSERT_TRUE(testsupport::writeBytes("d/probe.txt", "x"));
        if (!setzeListe(QStringLiteral("d/probe.txt"), "u::rw-,u:4724:rw-,g::r--,m::rw-,o::---"))
            GTEST_SKIP() << "Das Dateisystem der Tests kennt keine Zugriffslisten.";
        QFile::remove(QStringLiteral("d/probe.txt"));
    }
    void TearDown() override
    {
        setFileStepFault({});
        setZugriffsMeldung({});
        setZugriffslistenFehler({});
    }
};

// The old file of a case: its access list (or, with bits only, its permission bits and no list
// of its own) and owner B, group team; who saves it; and, with lists and on a file system
// without them, who loses access and what the report names.
struct Rechtefall {
    const char* fall;
    const char* liste;
    const Person* sichert;
    const char* verlierenMitListen;   // who can open less than before, by the letters of werDarf
    const char* meldungMitListen;     // the names reported
    const char* verlierenOhneListen;
    const char* meldungOhneListen;
};

const Rechtefall kRechtefaelle[] = {
    {"0640 ohne eigene Liste unter der Vorgabeliste des Ordners", "u::rw-,g::r--,o::---", &kB, "", "", "", ""},
    {"0600 ohne eigene Liste", "u::rw-,g::---,o::---", &kB, "", "", "", ""},
    // The colleague's own group cannot have the others' rights without giving them to the team
    // (whose member in that group, shut out before, loses nothing).
    {"0606 Besitzer:Team, ein anderer sichert", "u::rw-,g::---,o::rw-", &kK, "G",
     "Gruppe tgkollege (außer Benutzer tgzweifach)", "B D G",
     "Benutzer tgbesitzer, Gruppe tgkollege (außer Benutzer tgzweifach), alle übrigen Benutzer"},
    {"Team ausgeschlossen, benannter Kollege sichert", "u::rw-,u:4723:rw-,g::---,m::rw-,o::r--", &kK, "G",
     "Gruppe tgkollege (außer Benutzer tgzweifach)", "B D G",
     "Benutzer tgbesitzer, Gruppe tgkollege (außer Benutzer tgzweifach), alle übrigen Benutzer"},
    // One user shut out while everybody else may read: his empty line must stay.
    {"ein Benutzer ausgeschlossen", "u::rw-,u:4724:---,g::rw-,m::rw-,o::r--", &kB, "", "", "K G",
     "alle übrigen Benutzer"},
    {"ein Benutzer ausgeschlossen, benannter Kollege sichert", "u::rw-,u:4723:rw-,u:4724:---,g::r--,m::rw-,o::r--",
     &kK, "", "", "B M", "Benutzer tgbesitzer, Gruppe tgteam (außer Benutzer tgzweifach), alle übrigen Benutzer"},
    {"0620, ein Mitglied, das nur schreiben darf, sichert", "u::rw-,g::-w-,o::---", &kM, "", "", "B",
     "Benutzer tgbesitzer"},
    {"benannte Einträge unter einer Maske", "u::rw-,u:4723:rw-,u:4724:r--,g::rw-,m::r--,o::---", &kK, "", "",
     "B M D", "Benutzer tgbesitzer, Benutzer tgdritter, Gruppe tgteam"},
    {"0660 Besitzer:Team, ein Mitglied sichert", "u::rw-,g::rw-,o::---", &kM, "", "", "", ""},
    // The saver's own group, of which he is the only member, as the new group: nobody else is
    // in it to lose the others' rights.
    {"0606 Besitzer:Team, ein Benutzer mit eigener Gruppe sichert", "u::rw-,g::---,o::rw-", &kD, "", "", "B K G",
     "Benutzer tgbesitzer, alle übrigen Benutzer"},
    // A member of the file's group and of a named group read through the named group; the
    // nearest bits 0604 shut him out, though the members of either group alone keep theirs.
    {"Mitglied zweier Gruppen mit Zeilen", "u::rw-,g::---,g:4722:r--,m::r--,o::r--", &kB, "", "", "M",
     "Benutzer tgmitglied"},
};

// The users whose rights shrank from vorher to nachher (both as werDarf gives them), by letter;
// "gewinnt" where anyone's grew. The one whose letter is ausser is left to the caller.
QString verlierer(const QString& vorher, const QString& nachher, const QString& ausser = QString())
{
    QStringList namen;
    const QStringList v = vorher.split(' '), n = nachher.split(' ');
    for (qsizetype i = 0; i < v.size() && i < n.size(); ++i) {
        if (!ausser.isEmpty() && v[i].startsWith(ausser + QLatin1Char(':')))
            continue;
        for (int r = 2; r <= 3; ++r) {
            if (v[i][r] == '-' && n[i][r] != '-')
                return QStringLiteral("gewinnt: ") + n[i];
        }
        if (v[i] != n[i])
            namen << v[i].left(1);
    }
    return namen.join(' ');
}

} // namespace

// As several users, each save by the single writer, the download and the file set: who may
// open the file for reading and for writing, judged by the kernel, is the same before and after,
// also where the saver cannot keep the owner or the group (a group shut out stays shut out), and
// the folder's default list reaches none of them; a saver who becomes the owner may read and
// write his new content as a new file of his (also where he could only write, or only read); where the list cannot keep the others' rights for the members of the saver's
// group, the save names them. Without lists (the seam) nobody gains, and the report names
// exactly who loses, judged with their groups (an owner who keeps access through the team is
// not named).
TEST_F(AlsMehrereBenutzer, WhoMayOpenTheFileIsTheSameAfterEverySave)
{
    const Umaske alleNeuenDateienOffen(0);
    for (const bool mitListen : {true, false}) {
        // A file system without lists hands no default list down either.
        if (mitListen) {
            std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> vorgabe(
                ::acl_from_text("u::rwx,u:4724:rw-,g::rwx,m::rwx,o::rwx"));
            ASSERT_EQ(::acl_set_file("d", ACL_TYPE_DEFAULT, vorgabe.get()), 0);
        } else {
            ASSERT_EQ(::acl_delete_def_file("d"), 0);
        }
        setZugriffslistenFehler([mitListen](const QString&) { return mitListen ? 0 : EOPNOTSUPP; });
        for (const Schreiber& w : kSchreiber) {
            for (const Rechtefall& f : kRechtefaelle) {
                SCOPED_TRACE(std::string(mitListen ? "mit Listen, " : "ohne Listen, ") + w.name + ": " + f.fall);
                for (const QString& name : QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden))
                    QFile::remove(QStringLiteral("d/") + name);
                ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
                ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), f.liste));
                ASSERT_EQ(::chown("d/Teile.txt", kB.uid, kTeam), 0);
                const QString vorher = werDarf("d/Teile.txt");
                const QString listeVorher = listeVon(QStringLiteral("d/Teile.txt"));
                QStringList gemeldet;
                setZugriffsMeldung([&](const QString&, const QStringList& wer, const QString&) { gemeldet << wer.join(", "); });
                QString fehler;
                bool ok = false;
                {
                    AlsBenutzer als(f.sichert->uid, f.sichert->gid(), f.sichert->gruppen);
                    ok = w.schreibe(QStringLiteral("d/Teile.txt"), "neu", &fehler);
                }
                ASSERT_TRUE(ok) << fehler.toStdString();
                EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "neu");
                const QString nachher = werDarf("d/Teile.txt");
                const QString liste = listeVon(QStringLiteral("d/Teile.txt"));
                const char* meldung = mitListen ? f.meldungMitListen : f.meldungOhneListen;
                const QString neuerBesitzer = f.sichert == &kB ? QString() : buchstabe(*f.sichert);
                EXPECT_EQ(verlierer(vorher, nachher, neuerBesitzer),
                          QString::fromLatin1(mitListen ? f.verlierenMitListen : f.verlierenOhneListen))
                    << vorher.toStdString() << " -> " << nachher.toStdString() << ", " << liste.toStdString();
                if (!neuerBesitzer.isEmpty()) {
                    EXPECT_TRUE(nachher.split(' ').contains(neuerBesitzer + QStringLiteral(":rw")))
                        << nachher.toStdString() << ", " << liste.toStdString();
                }
                EXPECT_EQ(gemeldet, *meldung ? QStringList{QString::fromUtf8(meldung)} : QStringList{});
                if (mitListen && f.sichert == &kB) {
                    EXPECT_EQ(liste, listeVorher);
                }
            }
        }
    }
}

// A file system that keeps lists but refuses the one a save sets (EPERM; ENOSPC, here for a full
// disk, the lists being short; EINVAL), as several users through every writer, in a folder whose default list
// names a user: where the list of the permission bits can still be set, it replaces the one the
// new file took from the folder and who may open the file is the same; where every list is
// refused, the file is judged as it stands and the save refused with its reason, the old file
// standing, since its mask would let the folder's user in.
TEST_F(AlsMehrereBenutzer, ARefusedListGivesNobodyARight)
{
    std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> vorgabe(::acl_from_text("u::rwx,u:4724:rw-,g::rwx,m::rwx,o::rwx"));
    ASSERT_EQ(::acl_set_file("d", ACL_TYPE_DEFAULT, vorgabe.get()), 0);
    const struct {
        int fehler;
        const char* grund;   // the reason told where the save is refused
    } verweigerungen[] = {
        {EPERM, "Zugriff verweigert"},
        {ENOSPC, "Kein Speicherplatz auf dem Gerät"},
        {EINVAL, "Ungültiges Argument"},
    };
    const struct {
        const char* fall;
        mode_t modus;   // the old file's bits, no list of its own; owner B, group team
        const Person* sichert;
    } faelle[] = {
        {"0640, der Besitzer sichert", 0640, &kB},
        {"0660, ein Mitglied sichert", 0660, &kM},
    };
    for (const auto& v : verweigerungen) {
        for (const bool jedeListe : {false, true}) {
            for (const Schreiber& w : kSchreiber) {
                for (const auto& f : faelle) {
                    SCOPED_TRACE(std::string(std::strerror(v.fehler)) + (jedeListe ? ", jede Liste, " : ", nur die erste, ") +
                                 w.name + ": " + f.fall);
                    for (const QString& name : QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden))
                        QFile::remove(QStringLiteral("d/") + name);
                    ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
                    ASSERT_EQ(::chmod("d/Teile.txt", f.modus), 0);
                    ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), f.modus == 0640 ? "u::rw-,g::r--,o::---" : "u::rw-,g::rw-,o::---"));
                    ASSERT_EQ(::chown("d/Teile.txt", kB.uid, kTeam), 0);
                    const QString vorher = werDarf("d/Teile.txt");
                    int gefragt = 0;
                    setZugriffslistenFehler([&](const QString&) { return jedeListe || gefragt++ == 0 ? v.fehler : 0; });
                    QStringList gemeldet;
                    setZugriffsMeldung([&](const QString&, const QStringList& wer, const QString&) { gemeldet << wer.join(", "); });
                    QString fehler;
                    bool ok = false;
                    {
                        AlsBenutzer als(f.sichert->uid, f.sichert->gid(), f.sichert->gruppen);
                        ok = w.schreibe(QStringLiteral("d/Teile.txt"), "neu", &fehler);
                    }
                    setZugriffslistenFehler({});
                    EXPECT_EQ(werDarf("d/Teile.txt"), vorher) << listeVon(QStringLiteral("d/Teile.txt")).toStdString();
                    EXPECT_TRUE(gemeldet.isEmpty()) << gemeldet.join(' ').toStdString();
                    if (jedeListe) {
                        EXPECT_FALSE(ok);
                        EXPECT_TRUE(fehler.contains(QString::fromUtf8(v.grund))) << fehler.toStdString();
                        EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "alt");
                        EXPECT_EQ(QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden), QStringList{"Teile.txt"});
                    } else {
                        EXPECT_TRUE(ok) << fehler.toStdString();
                        EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "neu");
                    }
                }
            }
        }
    }
}

namespace {

// Someone the kernel judges when he opens the file: an account with the groups it logs in with,
// or, without an account (name empty), one who stands for the members no report can see: a
// member of one group alone by his primary group, and anybody else.
struct Oeffner {
    const char* name;
    uid_t uid;
    std::vector<gid_t> gruppen;
    bool in(gid_t g) const { return std::find(gruppen.begin(), gruppen.end(), g) != gruppen.end(); }
};

// What he may do with the file, judged by the kernel: 4 read, 2 write.
int darf(const char* pfad, const Oeffner& o)
{
    AlsBenutzer als(o.uid, o.gruppen.front(), o.gruppen);
    int rechte = 0;
    for (const auto& [art, recht] : {std::pair{O_RDONLY, 4}, std::pair{O_WRONLY, 2}}) {
        const int fd = ::open(pfad, art | O_CLOEXEC);
        if (fd >= 0) {
            rechte |= recht;
            ::close(fd);
        }
    }
    return rechte;
}

// The users and groups that have a line in the file's list, its owner and group among them.
void zeilenVon(const char* pfad, std::vector<uid_t>& benutzer, std::vector<gid_t>& gruppen)
{
    struct stat st {};
    ASSERT_EQ(::stat(pfad, &st), 0);
    benutzer.push_back(st.st_uid);
    gruppen.push_back(st.st_gid);
    std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> liste(::acl_get_file(pfad, ACL_TYPE_ACCESS));
    ASSERT_TRUE(liste);
    acl_entry_t e = nullptr;
    for (int w = ::acl_get_entry(liste.get(), ACL_FIRST_ENTRY, &e); w == 1;
         w = ::acl_get_entry(liste.get(), ACL_NEXT_ENTRY, &e)) {
        acl_tag_t art = ACL_UNDEFINED_TAG;
        ASSERT_EQ(::acl_get_tag_type(e, &art), 0);
        if (art != ACL_USER && art != ACL_GROUP)
            continue;
        std::unique_ptr<id_t, ListeWeg> id(static_cast<id_t*>(::acl_get_qualifier(e)));
        ASSERT_TRUE(id);
        if (art == ACL_USER)
            benutzer.push_back(*id);
        else
            gruppen.push_back(*id);
    }
}

QString rechteText(int r)
{
    return QString(QLatin1Char(r & 4 ? 'r' : '-')) + QLatin1Char(r & 2 ? 'w' : '-') + QLatin1Char('-');
}

} // namespace

// Random lists (a fixed seed) over the suite's accounts, each saved by one of them who may write
// it, with lists, without them, and with the list refused: the report names exactly those who
// lose as the kernel judges them before and after. Every account that loses is named, or a group
// that holds him, or everybody else where no line holds him; a group is named only where a member
// of it loses (a member who is in no other group with a line stands for those nobody can list);
// its exceptions keep their rights; the saver is never named, a user's own group only through
// its user.
TEST_F(AlsMehrereBenutzer, TheLossReportNamesExactlyWhomTheKernelShutsOut)
{
    const gid_t ohneZeile = 4799;
    std::vector<Oeffner> alle;
    for (const Person* p : kKonten)
        alle.push_back({p->name, p->uid, p->gruppen});
    const Oeffner nurTeam{"", 4790, {kTeam}}, nurKollegen{"", 4791, {4723}}, sonst{"", 4792, {ohneZeile}};
    // The groups that are no user's own: a member of one alone may be anyone.
    const std::pair<gid_t, const Oeffner*> einzeln[] = {{kTeam, &nurTeam}, {4723, &nurKollegen}};
    const auto gruppeNamens = [](const QString& name) {
        const struct group* g = ::getgrnam(name.toLatin1().constData());
        return g ? g->gr_gid : static_cast<gid_t>(-1);
    };
    const uid_t benannteMoeglich[] = {kM.uid, kK.uid, kD.uid, kG.uid, kZ.uid};
    const gid_t gruppenMoeglich[] = {kTeam, 4721, 4722, 4723, 4724, 4725, 4726};
    const gid_t dateigruppen[] = {kTeam, 4723, 4722};

    std::mt19937 zufall(142);
    const auto wuerfel = [&zufall](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    int geprueft = 0, mitVerlust = 0;
    for (int fall = 0; fall < 300; ++fall) {
        // The old file's list: owner, owning group, up to two named users and groups, others.
        const gid_t dateigruppe = dateigruppen[wuerfel(3)];
        // The owner may write: a file its owner may not write is marked read-only and never saved.
        QStringList zeilen{QStringLiteral("u::") + rechteText(2 + wuerfel(2) * 4)};
        int gruppenklasse = 0;
        for (const uid_t u : benannteMoeglich)
            if (wuerfel(4) == 0) {
                const int r = wuerfel(4) * 2;
                gruppenklasse |= r;
                zeilen << QStringLiteral("u:%1:").arg(u) + rechteText(r);
            }
        const int eigene = wuerfel(4) * 2;
        gruppenklasse |= eigene;
        zeilen << QStringLiteral("g::") + rechteText(eigene);
        for (const gid_t g : gruppenMoeglich)
            if (g != dateigruppe && wuerfel(4) == 0) {
                const int r = wuerfel(4) * 2;
                gruppenklasse |= r;
                zeilen << QStringLiteral("g:%1:").arg(g) + rechteText(r);
            }
        if (zeilen.size() > 2)
            zeilen << QStringLiteral("m::") + rechteText(wuerfel(2) ? gruppenklasse : wuerfel(4) * 2);
        zeilen << QStringLiteral("o::") + rechteText(wuerfel(4) * 2);
        const QString liste = zeilen.join(QLatin1Char(','));
        const int art = wuerfel(3);   // lists taken, none kept, the first one refused
        for (const QString& name : QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QStringLiteral("d/") + name);
        ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
        ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), liste.toLatin1().constData())) << liste.toStdString();
        ASSERT_EQ(::chown("d/Teile.txt", kB.uid, dateigruppe), 0);

        // Who saves: one of the accounts that may write the file.
        std::vector<const Oeffner*> schreiber;
        for (const Oeffner& o : alle)
            if (darf("d/Teile.txt", o) & 2)
                schreiber.push_back(&o);
        if (schreiber.empty())
            continue;
        const Oeffner& sichert = *schreiber[static_cast<size_t>(wuerfel(static_cast<int>(schreiber.size())))];
        SCOPED_TRACE(liste.toStdString() + " Gruppe " + std::to_string(dateigruppe) + ", es sichert " + sichert.name +
                     (art == 0 ? ", mit Listen" : art == 1 ? ", ohne Listen" : ", die erste Liste abgelehnt"));

        std::vector<uid_t> benutzerMitZeile;
        std::vector<gid_t> gruppenMitZeile;
        zeilenVon("d/Teile.txt", benutzerMitZeile, gruppenMitZeile);
        std::vector<const Oeffner*> beurteilt;
        for (const Oeffner& o : alle)
            beurteilt.push_back(&o);
        for (const Oeffner* o : {&nurTeam, &nurKollegen, &sonst})
            beurteilt.push_back(o);
        std::map<const Oeffner*, int> vorher;
        for (const Oeffner* o : beurteilt)
            vorher[o] = darf("d/Teile.txt", *o);

        int gefragt = 0;
        setZugriffslistenFehler([&](const QString&) { return art == 1 ? EOPNOTSUPP : art == 2 && gefragt++ == 0 ? EPERM : 0; });
        QList<QStringList> meldungen;
        setZugriffsMeldung([&](const QString&, const QStringList& wer, const QString&) { meldungen << wer; });
        bool ok = false;
        {
            AlsBenutzer als(sichert.uid, sichert.gruppen.front(), sichert.gruppen);
            ok = writeFileAtomic(QStringLiteral("d/Teile.txt"), "neu", nullptr);
        }
        setZugriffslistenFehler({});
        if (!ok)
            continue;
        ++geprueft;
        zeilenVon("d/Teile.txt", benutzerMitZeile, gruppenMitZeile);
        const auto verliert = [&](const Oeffner* o) { return (vorher[o] & ~darf("d/Teile.txt", *o) & 6) != 0; };
        ASSERT_LE(meldungen.size(), 1);
        const QStringList wer = meldungen.value(0);
        mitVerlust += !wer.isEmpty();
        EXPECT_EQ(QSet<QString>(wer.begin(), wer.end()).size(), wer.size()) << wer.join(" | ").toStdString();

        // What each name of the report says, and that it is true.
        std::vector<const Oeffner*> gehalten;   // accounts a name of the report holds
        std::vector<gid_t> genannteGruppen;
        bool uebrige = false;
        for (const QString& eintrag : wer) {
            SCOPED_TRACE(eintrag.toStdString());
            if (eintrag == u"alle übrigen Benutzer") {
                uebrige = true;
                EXPECT_TRUE(verliert(&sonst));
            } else if (eintrag.startsWith(QLatin1String("Benutzer "))) {
                const auto o = std::find_if(alle.begin(), alle.end(), [&](const Oeffner& x) { return eintrag.mid(9) == x.name; });
                ASSERT_NE(o, alle.end());
                EXPECT_NE(o->uid, sichert.uid);
                EXPECT_TRUE(verliert(&*o));
                gehalten.push_back(&*o);
            } else {
                ASSERT_TRUE(eintrag.startsWith(QLatin1String("Gruppe ")));
                const qsizetype klammer = eintrag.indexOf(u" (außer ");
                const gid_t g = gruppeNamens(eintrag.mid(7, klammer < 0 ? -1 : klammer - 7));
                QStringList ausser;
                if (klammer >= 0)
                    for (const QString& a : eintrag.mid(klammer + 8).chopped(1).split(QStringLiteral(", ")))
                        ausser << a.mid(9);
                genannteGruppen.push_back(g);
                bool einerVerliert = false;
                for (const Oeffner& o : alle) {
                    if (!o.in(g) || o.uid == sichert.uid)
                        continue;
                    if (ausser.contains(QString::fromLatin1(o.name))) {
                        EXPECT_FALSE(verliert(&o)) << o.name;
                        continue;
                    }
                    gehalten.push_back(&o);
                    einerVerliert = einerVerliert || verliert(&o);
                }
                for (const auto& [gruppe, einer] : einzeln)
                    if (gruppe == g)
                        einerVerliert = einerVerliert || verliert(einer);
                EXPECT_TRUE(einerVerliert);
            }
        }
        // Everyone who loses is held by a name.
        const auto hatZeile = [&](const Oeffner& o) {
            return std::find(benutzerMitZeile.begin(), benutzerMitZeile.end(), o.uid) != benutzerMitZeile.end() ||
                   std::any_of(o.gruppen.begin(), o.gruppen.end(), [&](gid_t g) {
                       return std::find(gruppenMitZeile.begin(), gruppenMitZeile.end(), g) != gruppenMitZeile.end();
                   });
        };
        for (const Oeffner& o : alle)
            if (o.uid != sichert.uid && verliert(&o)) {
                EXPECT_TRUE(std::find(gehalten.begin(), gehalten.end(), &o) != gehalten.end() || (uebrige && !hatZeile(o)))
                    << o.name << " verliert, ungenannt: " << wer.join(" | ").toStdString();
            }
        for (const auto& [gruppe, einer] : einzeln)
            if (std::find(gruppenMitZeile.begin(), gruppenMitZeile.end(), gruppe) != gruppenMitZeile.end() && verliert(einer)) {
                EXPECT_TRUE(std::find(genannteGruppen.begin(), genannteGruppen.end(), gruppe) != genannteGruppen.end())
                    << "ein Mitglied der Gruppe " << gruppe << " allein verliert: " << wer.join(" | ").toStdString();
            }
        EXPECT_EQ(uebrige, verliert(&sonst)) << wer.join(" | ").toStdString();
    }
    EXPECT_GT(geprueft, 150);
    EXPECT_GT(mitVerlust, 30);
}

// The owner saves his own file of a group he is not in, so the new file is of his own group, and
// every named and group line shuts its users out: the new file's list is still read by the
// kernel, so nobody it shuts out gets the others' rights, through every writer, and the save goes
// through. (A colleague's save keeps the owner's line, which may write, so its mask lets that
// through.)
TEST_F(AlsMehrereBenutzer, ASaverWhoCannotKeepTheGroupGivesNobodyARight)
{
    const struct {
        const char* fall;
        const char* liste;   // the old file's, owner B
        gid_t gruppe;        // the old file's group, not one of B's
    } faelle[] = {
        {"ein Benutzer ausgeschlossen", "u::rw-,u:4724:---,g::---,m::rw-,o::rw-", 4723},
        {"ohne eigene Liste", "u::rw-,g::---,o::r--", 4723},
        {"eine benannte Gruppe ausgeschlossen", "u::rw-,g::---,g:4725:---,m::rw-,o::rw-", 4722},
    };
    for (const Schreiber& w : kSchreiber) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(w.name) + ": " + f.fall);
            for (const QString& name : QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(QStringLiteral("d/") + name);
            ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
            ASSERT_TRUE(setzeListe(QStringLiteral("d/Teile.txt"), f.liste));
            ASSERT_EQ(::chown("d/Teile.txt", kB.uid, f.gruppe), 0);
            const QString vorher = werDarf("d/Teile.txt");
            QString fehler;
            bool ok = false;
            {
                AlsBenutzer als(kB.uid, kB.gid(), kB.gruppen);
                ok = w.schreibe(QStringLiteral("d/Teile.txt"), "neu", &fehler);
            }
            ASSERT_TRUE(ok) << fehler.toStdString();
            EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "neu");
            const QString nachher = werDarf("d/Teile.txt");
            EXPECT_EQ(verlierer(vorher, nachher), QString())
                << vorher.toStdString() << " -> " << nachher.toStdString() << ", " << listeVon(QStringLiteral("d/Teile.txt")).toStdString();
        }
    }
}

// Random lists (a fixed seed) over the suite's accounts, each saved by one of them who may write
// it (the writers share the road of the rights), on each road of the list: taken; the first one refused (the list of the nearest bits
// replaces the folder's default list); every one refused (the new file keeps the folder's default
// list, which names users and groups, under the bits). The program judges as the kernel does: a
// save that goes through lets nobody open the file who could not open the old one, nor, where the
// file was not the saver's own, who could not open a new file of the saver's there (the accounts,
// and a member of each group alone, opening it as the kernel judges them); such a saver, now the
// owner, has it as he has a new file of his there; where a list the program made was taken,
// nothing is refused, those lists giving nobody more; a save refused leaves the old file alone
// and names who would have gained.
TEST_F(AlsMehrereBenutzer, NoSaveRoadGivesAnyoneARight)
{
    std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> vorgabe(::acl_from_text("u::rwx,u:4724:r--,u:4722:---,g::r-x,g:4723:rw-,g:4725:---,m::rwx,o::r--"));
    ASSERT_EQ(::acl_set_file("d", ACL_TYPE_DEFAULT, vorgabe.get()), 0);
    const uid_t benannteMoeglich[] = {kM.uid, kK.uid, kD.uid, kG.uid, kZ.uid};
    const gid_t gruppenMoeglich[] = {kTeam, 4721, 4722, 4723, 4724, 4725, 4726};
    const gid_t dateigruppen[] = {kTeam, 4723, 4722};
    std::vector<Oeffner> alle;
    for (const Person* p : kKonten)
        alle.push_back({p->name, p->uid, p->gruppen});
    std::vector<Oeffner> beurteilt = alle;
    for (size_t i = 0; i < std::size(gruppenMoeglich); ++i)
        beurteilt.push_back({"", static_cast<uid_t>(4790 + i), {gruppenMoeglich[i]}});
    beurteilt.push_back({"", 4799, {4799}});

    std::mt19937 zufall(7031);
    const auto wuerfel = [&zufall](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    const char* const wege[] = {"die Liste genommen", "die erste Liste abgelehnt", "jede Liste abgelehnt"};
    int durch[3] = {}, abgelehnt[3] = {}, ohneGruppe = 0;
    for (int fall = 0; fall < 200; ++fall) {
        const gid_t dateigruppe = dateigruppen[wuerfel(3)];
        // The owner may write: a file its owner may not write is marked read-only and never saved.
        QStringList zeilen{QStringLiteral("u::") + rechteText(2 + wuerfel(2) * 4)};
        for (const uid_t u : benannteMoeglich)
            if (wuerfel(4) == 0)
                zeilen << QStringLiteral("u:%1:").arg(u) + rechteText(wuerfel(4) * 2);
        zeilen << QStringLiteral("g::") + rechteText(wuerfel(3) == 0 ? 0 : wuerfel(4) * 2);
        for (const gid_t g : gruppenMoeglich)
            if (g != dateigruppe && wuerfel(4) == 0)
                zeilen << QStringLiteral("g:%1:").arg(g) + rechteText(wuerfel(3) == 0 ? 0 : wuerfel(4) * 2);
        if (zeilen.size() > 2)
            zeilen << QStringLiteral("m::") + rechteText(wuerfel(4) * 2);
        zeilen << QStringLiteral("o::") + rechteText(wuerfel(4) * 2);
        const QString liste = zeilen.join(QLatin1Char(','));
        const auto legeAn = [&] {
            for (const QString& name : QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(QStringLiteral("d/") + name);
            return testsupport::writeBytes("d/Teile.txt", "alt") && setzeListe(QStringLiteral("d/Teile.txt"), liste.toLatin1().constData()) &&
                   ::chown("d/Teile.txt", kB.uid, dateigruppe) == 0;
        };
        ASSERT_TRUE(legeAn()) << liste.toStdString();
        std::vector<const Oeffner*> schreiber;
        for (const Oeffner& o : alle)
            if (darf("d/Teile.txt", o) & 2)
                schreiber.push_back(&o);
        if (schreiber.empty())
            continue;
        const Oeffner& sichert = *schreiber[static_cast<size_t>(wuerfel(static_cast<int>(schreiber.size())))];
        ohneGruppe += !sichert.in(dateigruppe);
        // Who may open a new file of the saver's there: the bound of a file that was not his own
        // (the owner's own file is bound by the old one alone).
        std::vector<int> wieNeu(beurteilt.size(), 6);
        if (sichert.uid != kB.uid) {
            {
                AlsBenutzer als(sichert.uid, sichert.gruppen.front(), sichert.gruppen);
                ASSERT_TRUE(writeFileAtomic(QStringLiteral("d/Frisch.txt"), "frisch", nullptr));
            }
            for (size_t i = 0; i < beurteilt.size(); ++i)
                wieNeu[i] = darf("d/Frisch.txt", beurteilt[i]);
        }
        for (int weg = 0; weg < 3; ++weg) {
            SCOPED_TRACE(liste.toStdString() + " Gruppe " + std::to_string(dateigruppe) + ", es sichert " + sichert.name +
                         ", " + wege[weg]);
            ASSERT_TRUE(legeAn());
            std::vector<int> vorher;
            for (const Oeffner& o : beurteilt)
                vorher.push_back(darf("d/Teile.txt", o));
            int gefragt = 0;
            setZugriffslistenFehler([&](const QString&) { return weg == 2 || (weg == 1 && gefragt++ == 0) ? EPERM : 0; });
            QString fehler;
            bool ok = false;
            {
                AlsBenutzer als(sichert.uid, sichert.gruppen.front(), sichert.gruppen);
                ok = writeFileAtomic(QStringLiteral("d/Teile.txt"), "neu", &fehler);
            }
            setZugriffslistenFehler({});
            if (!ok) {
                ++abgelehnt[weg];
                EXPECT_EQ(weg, 2) << fehler.toStdString();
                EXPECT_TRUE(fehler.contains(QStringLiteral(" mehr Rechte gegeben als die alte"))) << fehler.toStdString();
                EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "alt");
                EXPECT_EQ(listeVon(QStringLiteral("d/Teile.txt")), liste);
                EXPECT_EQ(QDir(QStringLiteral("d")).entryList(QDir::Files | QDir::Hidden), QStringList{"Teile.txt"});
                continue;
            }
            ++durch[weg];
            EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "neu");
            for (size_t i = 0; i < beurteilt.size(); ++i) {
                const int nachher = darf("d/Teile.txt", beurteilt[i]);
                // The saver who becomes the owner has his new content as a new file of his.
                if (sichert.uid != kB.uid && beurteilt[i].uid == sichert.uid) {
                    EXPECT_EQ(nachher, wieNeu[i]) << listeVon(QStringLiteral("d/Teile.txt")).toStdString();
                    continue;
                }
                EXPECT_EQ(nachher & ~wieNeu[i] & 6, 0)
                    << (*beurteilt[i].name ? beurteilt[i].name : "ein Mitglied der Gruppe " + std::to_string(beurteilt[i].gruppen.front()))
                    << " gewinnt mehr als durch eine neue Datei: " << rechteText(wieNeu[i]).toStdString() << " -> "
                    << rechteText(nachher).toStdString() << ", " << listeVon(QStringLiteral("d/Teile.txt")).toStdString();
                EXPECT_EQ(nachher & ~vorher[i] & 6, 0)
                    << (*beurteilt[i].name ? beurteilt[i].name : "ein Mitglied der Gruppe " + std::to_string(beurteilt[i].gruppen.front()))
                    << " gewinnt: " << rechteText(vorher[i]).toStdString() << " -> " << rechteText(nachher).toStdString()
                    << ", " << listeVon(QStringLiteral("d/Teile.txt")).toStdString();
            }
        }
    }
    EXPECT_GT(ohneGruppe, 100);
    EXPECT_GT(durch[0], 150);
    EXPECT_GT(durch[1], 150);
    EXPECT_GT(durch[2], 100);
    EXPECT_GT(abgelehnt[2], 10);
}

// A file that holds a secret takes no right from the folder's default list either: only its
// owner may open it, and a later chmod of its group bits opens it to nobody named there.
TEST_F(AlsMehrereBenutzer, SecretFileTakesNothingFromTheFoldersDefaultList)
{
    std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> vorgabe(::acl_from_text("u::rwx,u:4724:rw-,g::rwx,m::rwx,o::rwx"));
    ASSERT_EQ(::acl_set_file("d", ACL_TYPE_DEFAULT, vorgabe.get()), 0);
    for (const bool da : {false, true}) {
        SCOPED_TRACE(da ? "ersetzt" : "neu");
        if (da) {
            ASSERT_TRUE(testsupport::writeBytes("d/Konto.ini", "alt"));
        }
        StreamWrite datei(QStringLiteral("d/Konto.ini"), true);
        ASSERT_EQ(datei.open(), 0);
        ASSERT_EQ(datei.write("Passwort=geheim"), 0);
        ASSERT_EQ(datei.commit(), 0);
        EXPECT_EQ(listeVon(QStringLiteral("d/Konto.ini")), QStringLiteral("u::rw-,g::---,o::---"));
        ASSERT_EQ(::chmod("d/Konto.ini", 0660), 0);
        EXPECT_FALSE(oeffnetAls("d/Konto.ini", kD, O_RDONLY));
    }
}

namespace {

// What is put at the name of the planner's file, the planner's file moved aside: a member's own
// file that everybody may write or that only he may open, or a member's link to such a file or to
// a private file of the planner's, or the planner's own link to that.
struct Unterschub {
    const char* fall;
    const char* verweis;   // the link's text; none: the member's own file
    const char* ziel;      // where the link leads
    bool eigener = false;  // the planner's own link
    const char* liste = "u::rw-,g::rw-,o::rw-";   // the member's own file's
};

const Unterschub kUnterschuebe[] = {
    {"Datei des Mitglieds", nullptr, nullptr},
    {"private Datei des Mitglieds (0600)", nullptr, nullptr, false, "u::rw-,g::---,o::---"},
    {"Verweis des Mitglieds auf seine Datei", "../x/mitglied.txt", "x/mitglied.txt"},
    {"Verweis des Mitglieds auf eine private Datei des Planers", "../x/privat.txt", "x/privat.txt"},
    {"eigener Verweis auf eine private Datei des Planers", "../x/privat.txt", "x/privat.txt", true},
};

// When: before the save, as it takes the old file's status (the seam's Create), or between that
// and the reading of its list (ReadRights).
enum class Zeitpunkt { Vorher, BeimStatus, VorDerListe };

// What the planner's save gives: the rights of a new file of his, those of his own file (the
// entry it read was his), a refusal of the member's link, or the file his own link leads to
// written (as every writer follows it).
enum class Ergebnis { WieNeu, WieSeine, Abgelehnt, DurchDenVerweis };

} // namespace

// A member of the team moves the planner's private file (0600) aside and puts his own file or
// link at its name, in a team folder of mode 2770 (the umask 022) and 2775 (a default list that
// gives the team read), before the planner saves or while the save runs. Whatever the member put
// there gives nobody a right that a new file of the planner's would not give, the planner has his
// new content as such a file gives it to him (also where the member's file shut him out), a link is not the old file (what it leads to stays as it was) and is refused
// where the walk meets it; where the entry the save read was still the planner's file, the new
// file has its rights exactly.
TEST_F(AlsMehrereBenutzer, WhatAnotherUserPutsAtTheNameHandsOnNoRightANewFileWouldNotHave)
{
    const struct {
        const char* fall;
        mode_t modus;
        mode_t umaske;
        const char* vorgabe;   // the folder's default list
    } ordner[] = {
        {"2770, umask 022", 02770, 022, nullptr},
        {"2775 mit Vorgabeliste", 02775, 002, "u::rwx,g::r-x,m::r-x,o::---"},
    };
    const struct {
        Zeitpunkt wann;
        const char* name;
    } zeitpunkte[] = {
        {Zeitpunkt::Vorher, "vor dem Sichern"},
        {Zeitpunkt::BeimStatus, "beim Lesen des Status"},
        {Zeitpunkt::VorDerListe, "vor dem Lesen der Liste"},
    };
    const QString seine = QStringLiteral("u::rw-,g::---,o::---");
    for (const auto& o : ordner) {
        const Umaske umaske(o.umaske);
        QDir(QStringLiteral("t")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("t")));
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("x")));
        ASSERT_EQ(::chown("t", 0, kTeam), 0);
        ASSERT_EQ(::chmod("t", o.modus), 0);
        ASSERT_EQ(::chown("x", kB.uid, kB.gid()), 0);   // the planner's own folder
        if (o.vorgabe) {
            std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> vorgabe(::acl_from_text(o.vorgabe));
            ASSERT_EQ(::acl_set_file("t", ACL_TYPE_DEFAULT, vorgabe.get()), 0);
        }
        // A new file of the planner's there, as any writer makes one.
        {
            AlsBenutzer als(kB.uid, kB.gid(), kB.gruppen);
            ASSERT_TRUE(writeFileAtomic(QStringLiteral("t/Frisch.txt"), "frisch", nullptr));
        }
        const QString wieNeu = werDarf("t/Frisch.txt");
        struct stat frisch {};
        ASSERT_EQ(::stat("t/Frisch.txt", &frisch), 0);
        for (const Schreiber& w : kSchreiber) {
            for (const Unterschub& u : kUnterschuebe) {
                for (const auto& z : zeitpunkte) {
                    SCOPED_TRACE(std::string(o.fall) + ", " + w.name + ": " + u.fall + ", " + z.name);
                    for (const char* d : {"t", "x"})
                        for (const QString& name : QDir(QString::fromLatin1(d)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                            ASSERT_EQ(::unlink(QFile::encodeName(QString::fromLatin1(d) + QLatin1Char('/') + name).constData()), 0);
                    const auto lege = [](const char* pfad, const char* inhalt, const char* liste, const Person& p) {
                        return testsupport::writeBytes(QString::fromLatin1(pfad), inhalt) &&
                               setzeListe(QString::fromLatin1(pfad), liste) && ::chown(pfad, p.uid, kTeam) == 0;
                    };
                    ASSERT_TRUE(lege("t/Teile.txt", "alt", "u::rw-,g::---,o::---", kB));
                    ASSERT_TRUE(lege("x/mitglied.txt", "mitglied", "u::rw-,g::rw-,o::rw-", kM));
                    ASSERT_TRUE(lege("x/privat.txt", "privat", "u::rw-,g::---,o::---", kB));
                    if (u.verweis) {
                        ASSERT_EQ(::symlink(u.verweis, "t/.unterschub"), 0);
                        ASSERT_EQ(::lchown("t/.unterschub", u.eigener ? kB.uid : kM.uid, kTeam), 0);
                    } else {
                        ASSERT_TRUE(lege("t/.unterschub", "mitglied", u.liste, kM));
                    }
                    const QString seinBild = werDarf("t/Teile.txt");
                    const testsupport::Dateibild ziele = testsupport::dateien(QStringLiteral("x"));
                    const QString zielListe = u.ziel ? listeVon(QString::fromLatin1(u.ziel)) : QString();
                    // The member's move (the planner may rename in the team's folder as well).
                    const auto schiebeUnter = [] {
                        return ::rename("t/Teile.txt", "t/.weg") == 0 && ::rename("t/.unterschub", "t/Teile.txt") == 0;
                    };
                    if (z.wann == Zeitpunkt::Vorher) {
                        ASSERT_TRUE(schiebeUnter());
                    }
                    bool geschoben = z.wann == Zeitpunkt::Vorher;
                    const FileStep schritt = z.wann == Zeitpunkt::BeimStatus ? FileStep::Create : FileStep::ReadRights;
                    setFileStepFault([&](FileStep s, const QString& pfad) {
                        if (!geschoben && s == schritt && pfad.endsWith(QLatin1String("t/Teile.txt")))
                            geschoben = schiebeUnter();
                        return 0;
                    });
                    QStringList gemeldet;
                    setZugriffsMeldung([&](const QString&, const QStringList& wer, const QString& grund) {
                        gemeldet << wer.join(", ") + " (" + grund + ")";
                    });
                    QString fehler;
                    bool ok = false;
                    {
                        AlsBenutzer als(kB.uid, kB.gid(), kB.gruppen);
                        ok = w.schreibe(QStringLiteral("t/Teile.txt"), "neu", &fehler);
                    }
                    setFileStepFault({});
                    setZugriffsMeldung({});
                    ASSERT_TRUE(geschoben);
                    const Ergebnis erwartet = z.wann == Zeitpunkt::VorDerListe              ? Ergebnis::WieSeine
                                              : !u.verweis || z.wann != Zeitpunkt::Vorher ? Ergebnis::WieNeu
                                              : u.eigener                                 ? Ergebnis::DurchDenVerweis
                                                                                          : Ergebnis::Abgelehnt;
                    // The planner's file moved aside stays as it was, and so does what a link
                    // leads to, unless the walk follows the planner's own link there.
                    EXPECT_EQ(testsupport::readBytes("t/.weg"), "alt");
                    EXPECT_EQ(listeVon(QStringLiteral("t/.weg")), seine);
                    if (u.ziel) {
                        EXPECT_EQ(listeVon(QString::fromLatin1(u.ziel)), zielListe);
                    }
                    if (erwartet == Ergebnis::DurchDenVerweis) {
                        ASSERT_TRUE(ok) << fehler.toStdString();
                        EXPECT_EQ(testsupport::readBytes(QString::fromLatin1(u.ziel)), "neu");
                        EXPECT_TRUE(QFileInfo(QStringLiteral("t/Teile.txt")).isSymLink());
                        continue;
                    }
                    EXPECT_EQ(testsupport::dateien(QStringLiteral("x")), ziele);
                    if (erwartet == Ergebnis::Abgelehnt) {
                        EXPECT_FALSE(ok);
                        EXPECT_TRUE(fehler.contains(fremderVerweisGrund())) << fehler.toStdString();
                        EXPECT_EQ(QFileInfo(QStringLiteral("t/Teile.txt")).symLinkTarget(),
                                  QFileInfo(QString::fromLatin1(u.ziel)).absoluteFilePath());
                        continue;
                    }
                    ASSERT_TRUE(ok) << fehler.toStdString();
                    struct stat st {};
                    ASSERT_EQ(::lstat("t/Teile.txt", &st), 0);
                    ASSERT_TRUE(S_ISREG(st.st_mode));
                    EXPECT_EQ(testsupport::readBytes("t/Teile.txt"), "neu");
                    const QString nachher = werDarf("t/Teile.txt");
                    const QString liste = listeVon(QStringLiteral("t/Teile.txt"));
                    if (erwartet == Ergebnis::WieSeine) {
                        EXPECT_EQ(nachher, seinBild) << liste.toStdString();
                        EXPECT_EQ(liste, seine);
                    } else {
                        // The planner reads and writes his new content, whatever the member's
                        // file gave him.
                        EXPECT_TRUE(nachher.startsWith(QLatin1String("B:rw"))) << liste.toStdString();
                        EXPECT_EQ(nachher, wieNeu) << liste.toStdString();
                        // Nor do those outside the folder's group get more than by a new file.
                        EXPECT_EQ(st.st_mode & 07 & ~frisch.st_mode, 0u) << liste.toStdString();
                    }
                    // The member who loses the rights of the file he put there is told of, with why;
                    // a new file in a link's place and the planner's own rights take nobody's.
                    if (erwartet == Ergebnis::WieNeu && !u.verweis) {
                        ASSERT_EQ(gemeldet.size(), 1);
                        EXPECT_TRUE(gemeldet[0].startsWith(QLatin1String("Benutzer tgmitglied"))) << gemeldet[0].toStdString();
                        EXPECT_TRUE(gemeldet[0].endsWith(QStringLiteral(" (die Datei gehörte einem anderen Benutzer, und die neue "
                                                                        "bekommt keine Rechte, die eine neue Datei nicht hätte)")))
                            << gemeldet[0].toStdString();
                    } else {
                        EXPECT_TRUE(gemeldet.isEmpty()) << gemeldet.join(" | ").toStdString();
                    }
                }
            }
        }
    }
}

// Bytes carried from a file into another file, on every writer that takes a read limit, let
// nobody read them whom the way to the file shut out: the kernel judges each account (and a
// member of each group alone) on the file through its folders and on the new file, which the
// file's owner makes with umask 0 in a folder of the team's (so it takes the team's group).
TEST_F(AlsMehrereBenutzer, BytesCarriedToAnotherFileKeepTheReadLimitOfTheWayToThem)
{
    struct Ordner {
        const char* pfad;
        const char* liste;
        uid_t besitzer;
        gid_t gruppe;
    };
    const struct {
        const char* fall;
        std::vector<Ordner> weg;   // the folders below d, from the top
        const char* datei;         // the file, in the last of them: its list, owner B, group team
        const char* liestKopie;    // who reads the new file, by the letters of werDarf
    } faelle[] = {
        {"0644 in einem Ordner 0700 des Besitzers", {{"d/w", "u::rwx,g::---,o::---", kB.uid, kB.gid()}},
         "u::rw-,g::r--,o::r--", "B"},
        {"0640 des Teams in einem Ordner 0750 der Gruppe des Besitzers", {{"d/w", "u::rwx,g::r-x,o::---", kB.uid, kB.gid()}},
         "u::rw-,g::r--,o::---", "B"},
        {"0644 unter einem Ordner 0700 weiter oben",
         {{"d/w", "u::rwx,g::---,o::---", kB.uid, kB.gid()}, {"d/w/v", "u::rwx,g::rwx,o::rwx", kB.uid, kTeam}},
         "u::rw-,g::r--,o::r--", "B"},
        {"ein Benutzer darf den Ordner nicht durchsuchen",
         {{"d/w", "u::rwx,u:4724:---,g::r-x,m::r-x,o::r-x", kB.uid, kB.gid()}}, "u::rw-,g::r--,o::r--", "B"},
        {"die Maske nimmt einem benannten Benutzer das Durchsuchen",
         {{"d/w", "u::rwx,u:4722:r-x,g::r-x,m::r--,o::r-x", kB.uid, kB.gid()}}, "u::rw-,g::r--,o::r--", "B"},
        // Nothing is narrowed where the way lets them in.
        {"0640 des Teams im Ordner 2770 des Teams", {{"d/w", "u::rwx,g::rwx,o::---", 0, kTeam}}, "u::rw-,g::r--,o::---",
         "B M"},
        {"0644 unter einem Ordner 0711", {{"d/w", "u::rwx,g::--x,o::--x", kB.uid, kB.gid()}}, "u::rw-,g::r--,o::r--",
         "B M K D G"},
    };
    const struct {
        const char* name;
        std::function<bool(const char* von, QString* fehler)> trage;   // into d/k.txt
    } wege[] = {
        {"die Kopie, neu", [](const char* von, QString* f) { return kopiereDatei(QString::fromLatin1(von), QStringLiteral("d/k.txt"), false, f); }},
        {"die Kopie über eine Datei 0666",
         [](const char* von, QString* f) {
             return testsupport::writeBytes("d/k.txt", "alt") && ::chown("d/k.txt", kB.uid, kTeam) == 0 &&
                    ::chmod("d/k.txt", 0666) == 0 &&
                    kopiereDatei(QString::fromLatin1(von), QStringLiteral("d/k.txt"), true, f);
         }},
        {"ein Glied eines Dateisatzes",
         [](const char* von, QString* f) {
             Mitnahme m;
             if (!liesMitnahme(QString::fromLatin1(von), m, f))
                 return false;
             AtomicFileSet satz(QStringLiteral("d/satz.jrn"));
             satz.write(QStringLiteral("d/k.txt"), m.bytes, m.grenze);
             return satz.commit(f);
         }},
        {"Zeilen daraus",
         [](const char* von, QString* f) {
             Mitnahme m;
             if (!liesMitnahme(QString::fromLatin1(von), m, f))
                 return false;
             TextFileWriter w;
             for (const QString& z : splitDataLines(m.bytes))
                 w.line(z);
             return w.save(QStringLiteral("d/k.txt"), m.grenze) || (*f = w.errorString(), false);
         }},
    };
    std::vector<Oeffner> beurteilt;
    for (const Person* p : kKonten)
        beurteilt.push_back({p->name, p->uid, p->gruppen});
    beurteilt.push_back({"", 4790, {kTeam}});
    beurteilt.push_back({"", 4799, {4799}});
    const Umaske umaske(0);
    for (const auto& f : faelle) {
        for (const auto& w : wege) {
            SCOPED_TRACE(std::string(f.fall) + ", " + w.name);
            QDir(QStringLiteral("d")).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(QStringLiteral("d")));
            ASSERT_EQ(::chown("d", 0, kTeam), 0);
            ASSERT_EQ(::chmod("d", 02777), 0);
            for (const Ordner& o : f.weg) {
                ASSERT_TRUE(QDir().mkpath(QString::fromLatin1(o.pfad)));
                ASSERT_EQ(::chown(o.pfad, o.besitzer, o.gruppe), 0);
                ASSERT_TRUE(setzeListe(QString::fromLatin1(o.pfad), o.liste)) << o.liste;
            }
            const QByteArray quelle = QByteArray(f.weg.back().pfad) + "/q.txt";
            ASSERT_TRUE(testsupport::writeBytes(QString::fromLatin1(quelle), "Zeile\r\n"));
            ASSERT_TRUE(setzeListe(QString::fromLatin1(quelle), f.datei));
            ASSERT_EQ(::chown(quelle.constData(), kB.uid, kTeam), 0);
            QString fehler;
            bool ok = false;
            {
                AlsBenutzer als(kB.uid, kB.gid(), kB.gruppen);
                ok = w.trage(quelle.constData(), &fehler);
            }
            ASSERT_TRUE(ok) << fehler.toStdString();
            ASSERT_EQ(testsupport::readBytes("d/k.txt"), "Zeile\r\n");
            QStringList liest;
            for (const Person* p : kPersonen)
                if (oeffnetAls("d/k.txt", *p, O_RDONLY))
                    liest << buchstabe(*p);
            EXPECT_EQ(liest.join(QLatin1Char(' ')), QString::fromLatin1(f.liestKopie)) << listeVon(QStringLiteral("d/k.txt")).toStdString();
            for (const Oeffner& o : beurteilt) {
                EXPECT_FALSE((darf("d/k.txt", o) & 4) && !(darf(quelle.constData(), o) & 4))
                    << (*o.name ? o.name : "ein Mitglied der Gruppe " + std::to_string(o.gruppen.front()))
                    << " liest die neue Datei, nicht aber die alte: " << listeVon(QStringLiteral("d/k.txt")).toStdString();
            }
        }
    }
}


namespace {

// A folder of the path swapped for a link to another folder that holds files of the same names.
struct Tausch {
    const char* fall;
    const char* ordner;   // renamed to ordner + ".weg" ...
    const char* verweis;  // ... and a link with this text put in its place ...
    const char* ziel;     // ... which leads there
};

const Tausch kTausche[] = {
    {"Ordner der Datei", "a/d", "../anders/d", "anders/d"},
    {"Ordner darüber", "a", "anders", "anders"},
};

void tausche(const Tausch& t)
{
    ASSERT_TRUE(QDir().rename(QString::fromLatin1(t.ordner), QString::fromLatin1(t.ordner) + QStringLiteral(".weg")));
    ASSERT_EQ(::symlink(t.verweis, t.ordner), 0);
}

// Where a path leads after the swap: into the renamed folder for a writer that held the folder
// before, else where the link leads.
QString nachTausch(const Tausch& t, const QString& pfad, bool gehalten)
{
    const QString ordner = QString::fromLatin1(t.ordner);
    if (!pfad.startsWith(ordner + QLatin1Char('/')))
        return pfad;
    return (gehalten ? ordner + QStringLiteral(".weg") : QString::fromLatin1(t.ziel)) + pfad.mid(ordner.size());
}

// The disk's picture as it stands after the swap (a picture taken before it).
testsupport::Dateibild getauscht(const testsupport::Dateibild& bild, const Tausch& t)
{
    testsupport::Dateibild out;
    for (auto it = bild.cbegin(); it != bild.cend(); ++it)
        out.insert(nachTausch(t, it.key(), true), it.value());
    out.insert(QString::fromLatin1(t.ordner), "-> " + QByteArray(t.verweis));
    return out;
}

// The seam: at the n-th step of a writer the folder is swapped; gehalten tells whether the writer
// held that folder (or one below it) by then (the seam is asked once a folder is held).
class TauschImSchritt {
public:
    TauschImSchritt(const Tausch& t, int n) : t_(t), n_(n)
    {
        const QString ordner = QDir::current().absoluteFilePath(QString::fromLatin1(t.ordner));
        setFileStepFault([this, ordner](FileStep schritt, const QString& pfad) {
            ++gezaehlt;
            if (gezaehlt <= n_ && schritt == FileStep::HoldFolder &&
                (pfad == ordner || pfad.startsWith(ordner + QLatin1Char('/'))))
                gehalten = true;
            if (gezaehlt == n_)
                tausche(t_);
            return 0;
        });
    }
    ~TauschImSchritt() { setFileStepFault({}); }
    TauschImSchritt(const TauschImSchritt&) = delete;
    TauschImSchritt& operator=(const TauschImSchritt&) = delete;

    int gezaehlt = 0;
    bool gehalten = false;

private:
    const Tausch& t_;
    int n_;
};

void legeTauschAn()
{
    testsupport::leereArbeitsordner();
    ASSERT_TRUE(testsupport::writeBytes("a/d/Teile.txt", "alt"));
    ASSERT_TRUE(testsupport::writeBytes("anders/d/Teile.txt", "fremd"));
}

} // namespace

// A save, a download and the mail account's file hold the folder of the file they replace from
// the start: at every step in turn a folder of the path is renamed and a link to another folder
// put in its place, and each writer still writes the file it was aimed at (in the folder now
// renamed), is not refused for it, and never writes the other folder's file of the same name.
TEST_F(VerweiseUndRechte, FolderSwappedDuringTheSaveCannotLeadItElsewhere)
{
    const Schreiber einzelne[] = {kSchreiber[0], kSchreiber[1], {"StreamWrite (Kontodatei)", kontoSchreiben}};
    for (const Schreiber& w : einzelne) {
        for (const Tausch& t : kTausche) {
            const QString gezielt = nachTausch(t, QStringLiteral("a/d/Teile.txt"), true);
            int schritte = 0;
            {
                legeTauschAn();
                testsupport::Schrittfehler zaehler;
                zaehler.an();
                ASSERT_TRUE(w.schreibe(QStringLiteral("a/d/Teile.txt"), "neu", nullptr));
                schritte = zaehler.gezaehlt;
            }
            ASSERT_GT(schritte, 2);
            for (int n = 1; n <= schritte; ++n) {
                SCOPED_TRACE(std::string(w.name) + ", " + t.fall + ", Schritt " + std::to_string(n));
                legeTauschAn();
                QString fehler;
                bool ok = false;
                {
                    TauschImSchritt tausch(t, n);
                    ok = w.schreibe(QStringLiteral("a/d/Teile.txt"), "neu", &fehler);
                }
                EXPECT_TRUE(ok) << fehler.toStdString();
                EXPECT_EQ(testsupport::readBytes(gezielt), "neu");
                EXPECT_EQ(testsupport::dateien(QStringLiteral("anders")),
                          (testsupport::Dateibild{{"anders/d/Teile.txt", "fremd"}}));
            }
        }
    }
}

namespace {

// A roof as the program saves it: its file beside its folder, a file in the folder and the
// journal there; the other project folder holds a roof of the same name.
void legeDachAn()
{
    testsupport::leereArbeitsordner();
    ASSERT_TRUE(testsupport::writeBytes("a/d.dac", "alt"));
    ASSERT_TRUE(testsupport::writeBytes("a/d/Teile.txt", "alt"));
    ASSERT_TRUE(testsupport::writeBytes("anders/d.dac", "fremd"));
    ASSERT_TRUE(testsupport::writeBytes("anders/d/Teile.txt", "fremd"));
}

const QString kDachJournal = QStringLiteral("a/d/d.jrn");
const QString kDachDateien[] = {QStringLiteral("a/d.dac"), QStringLiteral("a/d/Teile.txt")};

bool dachSpeichern(QString* fehler)
{
    AtomicFileSet satz(kDachJournal);
    for (const QString& datei : kDachDateien)
        satz.write(datei, "neu");
    return satz.commit(fehler);
}

// How many steps an undisturbed save of the roof takes (each a place where a fault may strike).
int dachSpeicherSchritte()
{
    legeDachAn();
    testsupport::Schrittfehler zaehler;
    zaehler.an();
    EXPECT_TRUE(dachSpeichern(nullptr));
    return zaehler.gezaehlt;
}

// The disk as a roof save killed before its step m leaves it (the roof laid out afresh first).
testsupport::Dateibild dachNachAbsturz(int m)
{
    legeDachAn();
    testsupport::Dateibild absturz;
    testsupport::Schrittfehler tod{m};
    tod.davor = [&] { absturz = verweisBild(); };
    tod.an();
    EXPECT_TRUE(dachSpeichern(nullptr));
    return absturz;
}

// The picture with the roof's files new, where the swap sent them (none: no swap).
testsupport::Dateibild mitNeuemDach(testsupport::Dateibild bild, const Tausch* t = nullptr, bool gehalten = true)
{
    for (const QString& datei : kDachDateien)
        bild.insert(t ? nachTausch(*t, datei, gehalten) : datei, "neu");
    return bild;
}

} // namespace

// A roof's folder and the project folder above it are held as one from the start of a save and
// of the recovery of an interrupted one: at every step in turn (between the opening of the two
// folders too) a folder of the path is renamed and a link to another project put in its place.
// The roof where the save was aimed is whole afterwards, all old or all new, nothing left of the
// save beside it; the other project's roof is untouched; and a recovery says the save was
// finished only where it was.
TEST_F(VerweiseUndRechte, RoofSaveAndItsRecoveryKeepTheRoofWholeWhenAFolderIsSwapped)
{
    for (const Tausch& t : kTausche) {
        // The save: the roof new where it was aimed.
        const int schritte = dachSpeicherSchritte();
        legeDachAn();
        const testsupport::Dateibild alt = verweisBild();
        for (int n = 1; n <= schritte; ++n) {
            SCOPED_TRACE(std::string("Speichern, ") + t.fall + ", Schritt " + std::to_string(n));
            legeDachAn();
            QString fehler;
            bool ok = false, gehalten = false;
            {
                TauschImSchritt tausch(t, n);
                ok = dachSpeichern(&fehler);
                gehalten = tausch.gehalten;
            }
            EXPECT_TRUE(ok) << fehler.toStdString();
            EXPECT_EQ(verweisBild(), mitNeuemDach(getauscht(alt, t), &t, gehalten));
        }
        // The recovery of a save killed before each of its steps (each disk it leaves once).
        QList<testsupport::Dateibild> gesehen;
        for (int m = 1; m <= schritte; ++m) {
            const testsupport::Dateibild absturz = dachNachAbsturz(m);
            if (gesehen.contains(absturz))
                continue;
            gesehen << absturz;
            Nachlauf wasOhne = Nachlauf::Nichts;
            int nachlaufSchritte = 0;
            {
                stelleVerweiseHer(absturz);
                testsupport::Schrittfehler zaehler;
                zaehler.an();
                ASSERT_TRUE(recoverFileSet(kDachJournal, nullptr, nullptr, &wasOhne));
                nachlaufSchritte = zaehler.gezaehlt;
            }
            const testsupport::Dateibild geklaert = verweisBild();
            ASSERT_TRUE(geklaert == alt || geklaert == mitNeuemDach(alt));
            for (int n = 1; n <= nachlaufSchritte; ++n) {
                SCOPED_TRACE(std::string("Nachlauf, ") + t.fall + ", Absturz vor Schritt " + std::to_string(m) +
                             ", Tausch in Schritt " + std::to_string(n));
                stelleVerweiseHer(absturz);
                QString fehler;
                Nachlauf was = Nachlauf::Nichts;
                bool ok = false, gehalten = false;
                {
                    TauschImSchritt tausch(t, n);
                    ok = recoverFileSet(kDachJournal, &fehler, nullptr, &was);
                    gehalten = tausch.gehalten;
                }
                EXPECT_TRUE(ok) << fehler.toStdString();
                // Not held: the path led into the other project, where nothing was interrupted.
                EXPECT_EQ(verweisBild(), getauscht(gehalten ? geklaert : absturz, t));
                EXPECT_EQ(was, gehalten ? wasOhne : Nachlauf::Nichts);
            }
        }
    }
}

// A recovery reports a save finished or undone only where every file of it stands under its
// name afterwards. Where neither the file nor its new copy is there, it says what is left of
// it, and the journal and every copy stay, so that nothing of it is cleared away.
TEST_F(VerweiseUndRechte, RecoveryIsNeverReportedDoneWhileAFileIsMissing)
{
    const QString alt = QDir::current().absoluteFilePath(QStringLiteral("a/d.dac.alt"));
    const struct {
        const char* fall;
        testsupport::Dateibild bild;
        QString meldung;
    } faelle[] = {
        {"fertigzustellen, nur die alte Fassung beiseite",
         {{"a/d/d.jrn", "VOR\r\nW;1;../d.dac\r\nW;1;Teile.txt\r\n"}, {"a/d.dac.alt", "alt"}, {"a/d/Teile.txt", "neu"}},
         QStringLiteral(" fehlt; von ihr ist noch ") + alt + QStringLiteral(" da.")},
        {"fertigzustellen, nichts mehr da",
         {{"a/d/d.jrn", "VOR\r\nW;1;../d.dac\r\nW;1;Teile.txt\r\n"}, {"a/d/Teile.txt", "neu"}},
         QStringLiteral(" fehlt; von ihr ist nichts mehr da.")},
        {"zurückzunehmen, nichts mehr da",
         {{"a/d/d.jrn", "ZURUECK\r\nW;1;../d.dac\r\nW;1;Teile.txt\r\n"}, {"a/d/Teile.txt", "alt"}},
         QStringLiteral(" fehlt; von ihr ist nichts mehr da.")},
    };
    const QString datei = QStringLiteral("Die Datei ") + QDir::current().absoluteFilePath(QStringLiteral("a/d.dac"));
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        stelleVerweiseHer(f.bild);
        QString fehler;
        Nachlauf was = Nachlauf::Nichts;
        EXPECT_FALSE(recoverFileSet(kDachJournal, &fehler, nullptr, &was));
        EXPECT_EQ(was, Nachlauf::Nichts);
        EXPECT_EQ(fehler, datei + f.meldung);
        EXPECT_EQ(verweisBild(), f.bild);
    }
}

// A roof save killed before each of its steps, and then one of its files removed by hand: the
// recovery looks at every file of the set before it removes anything. Where the removed file can
// stand again (its new copy is there and the save is to be finished), it does, and the roof is
// whole; where not, nothing is removed or renamed, and the report names the file and exactly the
// copies of it that are left, a copy that a writer left under its temporary name among them.
TEST_F(VerweiseUndRechte, RecoveryNeverRemovesTheLastCopyOfAMissingFile)
{
    const int schritte = dachSpeicherSchritte();
    legeDachAn();
    const testsupport::Dateibild alt = verweisBild();
    const testsupport::Dateibild neu = mitNeuemDach(alt);
    int behalten = 0, wiederDa = 0, mitRest = 0;
    for (int m = 1; m <= schritte; ++m) {
        const testsupport::Dateibild absturz = dachNachAbsturz(m);
        if (!absturz.contains(kDachJournal))
            continue;   // no save under way: nothing to settle
        for (const QString& datei : kDachDateien) {
            if (!absturz.contains(datei))
                continue;
            SCOPED_TRACE("Absturz vor Schritt " + std::to_string(m) + ", " + datei.toStdString() + " gelöscht");
            testsupport::Dateibild ohne = absturz;
            ohne.remove(datei);
            stelleVerweiseHer(ohne);
            // Its copies: beside it under the set's names, or under a writer's temporary name.
            const QFileInfo fi(datei);
            QStringList kopien;
            for (auto it = ohne.cbegin(); it != ohne.cend(); ++it) {
                const QFileInfo k(it.key());
                const QString name = k.fileName();
                if (k.path() == fi.path() && (name == fi.fileName() + QStringLiteral(".neu") ||
                                              name == fi.fileName() + QStringLiteral(".alt") ||
                                              name.startsWith(QLatin1Char('.') + fi.fileName() + QStringLiteral(".tegrion-"))))
                    kopien << QDir::current().absoluteFilePath(it.key());
            }
            mitRest += std::any_of(kopien.begin(), kopien.end(), [](const QString& k) { return k.contains(".tegrion-"); });
            QString fehler;
            Nachlauf was = Nachlauf::Nichts;
            const bool ok = recoverFileSet(kDachJournal, &fehler, nullptr, &was);
            const testsupport::Dateibild nachher = verweisBild();
            if (ok) {
                ++wiederDa;
                EXPECT_TRUE(nachher == neu || nachher == alt) << QStringList(nachher.keys()).join(' ').toStdString();
                continue;
            }
            ++behalten;
            EXPECT_EQ(was, Nachlauf::Nichts);
            EXPECT_EQ(nachher, ohne);
            const QString anfang =
                QStringLiteral("Die Datei ") + QDir::current().absoluteFilePath(datei) + QStringLiteral(" fehlt; von ihr ist ");
            EXPECT_TRUE(fehler.startsWith(anfang)) << fehler.toStdString();
            EXPECT_EQ(fehler.endsWith(QStringLiteral("nichts mehr da.")), kopien.isEmpty()) << fehler.toStdString();
            for (const QString& kopie : kopien)
                EXPECT_TRUE(fehler.contains(kopie)) << fehler.toStdString();
        }
    }
    EXPECT_GT(behalten, 0);
    EXPECT_GT(wiederDa, 0);
    EXPECT_GT(mitRest, 0);
}

// A recovery that cannot hold the set's folders for any reason but their absence fails with it,
// and the journal there stays as it is; a folder that is not there holds nothing to settle.
TEST_F(VerweiseUndRechte, RecoveryThatCannotHoldItsFoldersSaysWhy)
{
    const struct {
        const char* fall;
        int fehler;            // the seam's, as the folders are held (0: none)
        bool ordnerDa;
        bool ok;
        const char* grund;
    } faelle[] = {
        {"Ordner nicht da", 0, false, true, ""},
        {"Ein-/Ausgabefehler", EIO, true, false, "Ein-/Ausgabefehler"},
        {"Zugriff verweigert", EACCES, true, false, "Zugriff verweigert"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        testsupport::leereArbeitsordner();
        if (f.ordnerDa) {
            stelleVerweiseHer({{"a/d.dac", "alt"}, {"a/d/Teile.txt", "alt"}, {"a/d/d.jrn", "ZURUECK\r\nW;1;../d.dac\r\nW;1;Teile.txt\r\n"},
                               {"a/d/Teile.txt.neu", "neu"}});
        }
        const testsupport::Dateibild vorher = verweisBild();
        setFileStepFault([&f](FileStep schritt, const QString&) { return schritt == FileStep::HoldFolder ? f.fehler : 0; });
        QString fehler;
        Nachlauf was = Nachlauf::Nichts;
        const bool ok = recoverFileSet(kDachJournal, &fehler, nullptr, &was);
        setFileStepFault({});
        EXPECT_EQ(ok, f.ok) << fehler.toStdString();
        EXPECT_EQ(was, Nachlauf::Nichts);
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.grund))) << fehler.toStdString();
        EXPECT_EQ(verweisBild(), vorher);
    }
}

namespace {

// The entries of a folder as they stand: a link listed as a link, never looked through. (A
// listing that follows links, as Qt's does without QDir::System, leaves out a link it cannot
// follow, and with fs.protected_symlinks=1 the system does not follow another user's link in a
// shared folder even for root.)
QStringList eintraegeIn(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Where another user's link lies: the file itself, a folder in the middle of the path, or a
// folder on the way that a link of the saver's own leads.
struct Pflanzung {
    const char* fall;
    const char* verweis;     // in the shared folder tmp
    const char* text;
    const char* geschrieben; // the path saved
    bool amEnde;             // the path's last name is a link
    const char* eigener = nullptr;   // the saver's own link on the way, in the saver's folder
    const char* eigenerText = nullptr;
};

const Pflanzung kPflanzungen[] = {
    {"die Datei selbst", "tmp/plan.txt", "../privat/plan.txt", "tmp/plan.txt", true},
    {"ein Ordner mitten im Pfad", "tmp/proj", "../privat", "tmp/proj/plan.txt", false},
    {"ein Ordner auf dem Weg eines eigenen Verweises", "tmp/proj", "../privat", "eigen/plan.txt", true, "eigen/plan.txt",
     "../tmp/proj/plan.txt"},
};

// What a writer does with a link: follows it (a save, an append, a read), acts on the last name
// of the path and follows only links before it (the door's removals, renames, new files), or is
// given the linked folder itself to empty or remove (only where the link stands for a folder).
enum class Umgang { Folgt, AmNamen, Ordner };

// The planner's private folder as it stands: "name=content", a folder as "name/".
QStringList privatBild()
{
    QStringList bild;
    for (const QFileInfo& fi : QDir(QStringLiteral("privat")).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                                              QDir::System | QDir::NoDotAndDotDot))
        bild << (fi.isDir() ? fi.fileName() + QLatin1Char('/')
                            : fi.fileName() + QLatin1Char('=') + QString::fromLatin1(testsupport::readBytes(fi.filePath())));
    bild.sort();
    return bild;
}

QString ordnerVon(const QString& pfad) { return QFileInfo(pfad).path(); }

// The lock file, taken through its door and written in place (this lock's record: anything but
// notes).
bool sperrdateiSchreiben(const QString& pfad, const QByteArray& text, QString* fehler)
{
    const SperrAntwort a = nimmSperrdatei(pfad, [](const QByteArray& b) { return !b.startsWith("Notiz"); });
    if (a.nahme != Sperrnahme::Gehalten) {
        *fehler = a.grund;
        return false;
    }
    const bool gut = ::ftruncate(a.datei.fd, 0) == 0 && ::write(a.datei.fd, text.constData(), text.size()) == text.size();
    ::close(a.datei.fd);
    return gut;
}

// A writer of the table below: what it does with the path saved, how it treats a link, whether
// its refusal carries a reason, and the planner's private folder once it followed the link there.
struct Tuer {
    const char* name;
    std::function<bool(const QString& pfad, QString* fehler)> tue;
    Umgang umgang;
    QStringList gefolgtPrivat;
    bool sagtGrund = true;
    mode_t braucht = 0;   // what it needs of the path's own folder besides a search (the group's bits)
};

} // namespace

// Another member plants a link in a shared folder (anyone but the saver may write it, sticky or
// not: /tmp, a team's folder 2770 or 1770, the planner's own folder 0775 or one an access list
// opens to a member) that leads into the saver's private folder, as the file, as a folder in the
// middle of the path, or as the folder a removal is given: no writer, reader or function of the
// door follows it; nothing in the private folder is written, made, renamed, removed or read, and
// the refusal says why. Also where the member owns the shared folder (a project folder he made,
// 2775 in the team's 2770 folder), and where he has closed it to himself (2555, 0555, 0550): he
// may open it again at any moment. A link of the saver's own or of root is followed, and so is any
// link in a folder of the saver's that nobody but he may write.
TEST_F(VerweiseUndRechte, LinkPlantedInASharedFolderByAnotherUserIsRefused)
{
    if (const std::string grund = ohneZweiBenutzer(); !grund.empty())
        GTEST_SKIP() << grund;
    // The saver and the planter are members of the team.
    const struct {
        const char* fall;
        mode_t modus;
        uid_t besitzer;
        const char* liste;   // an access list set on the folder (nullptr: none)
        bool geteilt;
    } ordner[] = {
        {"1777", 01777, 0, nullptr, true},
        {"1770", 01770, 0, nullptr, true},
        {"1730", 01730, 0, nullptr, true},
        {"2770", 02770, 0, nullptr, true},
        {"3770", 03770, 0, nullptr, true},
        {"0770", 0770, 0, nullptr, true},
        {"0775, des Sichernden", 0775, kSichernder, nullptr, true},
        {"0755, des Sichernden, ein Mitglied in der Liste", 0755, kSichernder, "u::rwx,u:4713:rwx,g::r-x,m::rwx,o::r-x", true},
        {"0755, des Sichernden", 0755, kSichernder, nullptr, false},
        // The planter owns the folder: his link is the folder owner's.
        {"2775, eines Mitglieds (sein Projektordner)", 02775, kDritter, nullptr, true},
        // He closed it to himself after planting his links: he may open it again at any moment.
        {"2555, eines Mitglieds (geschlossen)", 02555, kDritter, nullptr, true},
        {"0555, eines Mitglieds (geschlossen)", 0555, kDritter, nullptr, true},
        {"0550, eines Mitglieds (geschlossen)", 0550, kDritter, nullptr, true},
    };
    const struct {
        const char* fall;
        uid_t verweisGehoert;
    } faelle[] = {
        {"Verweis eines anderen", kDritter},
        {"eigener Verweis", kSichernder},
        {"Verweis von root", 0},
    };
    const auto bild = [](const char* text) { return QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts); };
    const Tuer tueren[] = {
        {"writeFileAtomic", [](const QString& z, QString* f) { return writeFileAtomic(z, "neu", f); }, Umgang::Folgt, bild("plan.txt=neu")},
        {"StreamWrite (Download)", [](const QString& z, QString* f) { return streamSchreiben(z, "neu", f); }, Umgang::Folgt, bild("plan.txt=neu")},
        {"StreamWrite (Kontodatei)", [](const QString& z, QString* f) { return kontoSchreiben(z, "neu", f); }, Umgang::Folgt, bild("plan.txt=neu")},
        {"TextFileWriter",
         [](const QString& z, QString* f) {
             TextFileWriter w;
             w.raw(QStringLiteral("neu"));
             const bool ok = w.save(z);
             *f = w.errorString();
             return ok;
         },
         Umgang::Folgt, bild("plan.txt=neu")},
        {"AtomicFileSet",
         [](const QString& z, QString* f) {
             AtomicFileSet satz(ordnerVon(z) + QStringLiteral("/a.jrn"));
             satz.write(z, "neu");
             return satz.commit(f);
         },
         Umgang::Folgt, bild("plan.txt=neu"), true, S_IWGRP},
        {"haengeAnDatei", [](const QString& z, QString* f) { return haengeAnDatei(z, "neu", f); }, Umgang::Folgt, bild("plan.txt=privatneu")},
        {"liesDateiGeprueft",
         [](const QString& z, QString* f) {
             QByteArray b;
             return liesDateiGeprueft(z, b, f) && b == "privat";
         },
         Umgang::Folgt, bild("plan.txt=privat")},
        {"kopiereDatei (von)",
         [](const QString& z, QString* f) { return kopiereDatei(z, QStringLiteral("kopie.txt"), false, f) && testsupport::readBytes("kopie.txt") == "privat"; },
         Umgang::Folgt, bild("plan.txt=privat")},
        {"kopiereDatei (nach)",
         [](const QString& z, QString* f) {
             return testsupport::writeBytes("quelle.txt", "neu") && kopiereDatei(QStringLiteral("quelle.txt"), z, true, f);
         },
         Umgang::Folgt, bild("plan.txt=neu")},
        {"readFileBytes",
         [](const QString& z, QString* f) {
             QByteArray b;
             return readFileBytes(z, b, f) && b == "privat";
         },
         Umgang::Folgt, bild("plan.txt=privat")},
        {"dateiGleich", [](const QString& z, QString* f) { return dateiGleich(z, "privat", f, {}); }, Umgang::Folgt,
         bild("plan.txt=privat")},
        {"TextLineReader",
         [](const QString& z, QString* f) {
             TextLineReader r;
             const bool ok = r.open(z);
             *f = r.errorString();
             return ok && r.lines() == QStringList{"privat"};
         },
         Umgang::Folgt, bild("plan.txt=privat")},
        // The folder of the path listed: the entry at its last name shows the file behind the
        // link only where the rule follows it (a folder on the way it does not follow: refused).
        {"listeOrdner",
         [](const QString& z, QString* f) {
             std::vector<Ordnereintrag> liste;
             if (!listeOrdner(ordnerVon(z), liste, f))
                 return false;
             const QString name = QFileInfo(z).fileName();
             return std::any_of(liste.begin(), liste.end(), [&name](const Ordnereintrag& e) {
                 return e.name == name && e.datei && e.groesse == 6;
             });
         },
         Umgang::Folgt, bild("plan.txt=privat"), false, S_IRGRP},
        {"oeffneZumLesenOhneWarten",
         [](const QString& z, QString*) {
             const int fd = oeffneZumLesenOhneWarten(z);
             if (fd >= 0)
                 ::close(fd);
             return fd >= 0;
         },
         Umgang::Folgt, bild("plan.txt=privat"), false},
        {"entferneDatei", [](const QString& z, QString* f) { return entferneDatei(z, f); }, Umgang::AmNamen, bild("")},
        {"removeFileChecked", [](const QString& z, QString* f) { return removeFileChecked(z, f); }, Umgang::AmNamen, bild("")},
        {"benenneUm", [](const QString& z, QString* f) { return benenneUm(z, z + QStringLiteral(".x"), false, f); },
         Umgang::AmNamen, bild("plan.txt.x=privat")},
        {"renameReplacing", [](const QString& z, QString* f) { return renameReplacing(z, z + QStringLiteral(".x"), f); },
         Umgang::AmNamen, bild("plan.txt.x=privat")},
        {"nimmSperrdatei", [](const QString& z, QString* f) { return sperrdateiSchreiben(z, "neu", f); }, Umgang::AmNamen,
         bild("plan.txt=neu")},
        {"legeDateiAn", [](const QString& z, QString* f) { return legeDateiAn(ordnerVon(z) + QStringLiteral("/n.txt"), "neu", f); },
         Umgang::AmNamen, bild("n.txt=neu,plan.txt=privat")},
        {"legeOrdnerAn", [](const QString& z, QString* f) { return legeOrdnerAn(ordnerVon(z) + QStringLiteral("/n/m"), true, f); },
         Umgang::AmNamen, bild("n/,plan.txt=privat")},
        {"leereOrdner",
         [](const QString& z, QString* f) {
             const Ordnerleerung l = leereOrdner(z);
             *f = l.fehler;
             return l.ordnerWeg && l.verweis;
         },
         Umgang::Ordner, {}},
        {"entferneBaum", [](const QString& z, QString* f) { return entferneBaum(z, f); }, Umgang::Ordner, {}},
        {"entferneOrdner", [](const QString& z, QString* f) { return entferneOrdner(z, f); }, Umgang::Ordner, {}},
    };
    const QString grund = fremderVerweisGrund();
    const QStringList privat = bild("plan.txt=privat");
    for (const Tuer& w : tueren) {
        for (const auto& o : ordner) {
            for (const Pflanzung& p : kPflanzungen) {
                // A removal of a folder is given the link that stands for one.
                if (w.umgang == Umgang::Ordner && p.amEnde)
                    continue;
                const QString pfad = QString::fromLatin1(w.umgang == Umgang::Ordner ? p.verweis : p.geschrieben);
                const bool durch = w.umgang == Umgang::Folgt || (w.umgang == Umgang::AmNamen && !p.amEnde);
                for (const auto& f : faelle) {
                    SCOPED_TRACE(std::string(w.name) + ", Ordner " + o.fall + ", " + p.fall + ": " + f.fall);
                    const uid_t gehoert = f.verweisGehoert;
                    const bool gefolgt = gehoert == kSichernder || gehoert == 0 || !o.geteilt;
                    // Followed, the set's journal cannot be made in a closed folder, nor a folder
                    // listed that the saver may not read: the row says nothing.
                    if (gefolgt && ordnerVon(pfad) == QStringLiteral("tmp") && o.besitzer != kSichernder &&
                        (o.modus & w.braucht) != w.braucht)
                        continue;
                    testsupport::leereArbeitsordner();
                    QDir().mkpath(QStringLiteral("tmp"));
                    ASSERT_EQ(::chown("tmp", o.besitzer, kTeam), 0);
                    ASSERT_EQ(::chmod("tmp", o.modus), 0);
                    if (o.liste) {
                        std::unique_ptr<std::remove_pointer_t<acl_t>, ListeWeg> liste(::acl_from_text(o.liste));
                        if (!liste || ::acl_set_file("tmp", ACL_TYPE_ACCESS, liste.get()) != 0)
                            continue;   // no access lists here: the row says nothing
                    }
                    ASSERT_TRUE(testsupport::writeBytes("privat/plan.txt", "privat"));
                    for (const char* ort : {"privat", "privat/plan.txt"})
                        ASSERT_EQ(::chown(ort, kSichernder, kSichernder), 0);
                    ASSERT_EQ(::chmod("privat", 0700), 0);
                    ASSERT_EQ(::chmod("privat/plan.txt", 0600), 0);
                    ASSERT_EQ(::symlink(p.text, p.verweis), 0);
                    ASSERT_EQ(::lchown(p.verweis, gehoert, gehoert), 0);
                    if (p.eigener) {
                        const QString eigen = QFileInfo(QString::fromLatin1(p.eigener)).path();
                        QDir().mkpath(eigen);
                        ASSERT_EQ(::chown(QFile::encodeName(eigen).constData(), kSichernder, kSichernder), 0);
                        ASSERT_EQ(::symlink(p.eigenerText, p.eigener), 0);
                        ASSERT_EQ(::lchown(p.eigener, kSichernder, kSichernder), 0);
                    }
                    QString fehler;
                    bool ok = false;
                    {
                        AlsBenutzer als(kSichernder, kSichernder, {kSichernder, kTeam});
                        ok = w.tue(pfad, &fehler);
                    }
                    if (!durch) {
                        // The link itself is acted on: nothing behind it is touched.
                        EXPECT_EQ(privatBild(), privat);
                        // (The link goes where the saver may remove it: not another's in a sticky folder.)
                        if (w.umgang == Umgang::Ordner) {
                            EXPECT_EQ(QFileInfo(QString::fromLatin1(p.verweis)).isSymLink(), !ok) << fehler.toStdString();
                        }
                        continue;
                    }
                    EXPECT_EQ(ok, gefolgt) << fehler.toStdString();
                    EXPECT_EQ(privatBild(), gefolgt ? w.gefolgtPrivat : privat);
                    EXPECT_TRUE(QFileInfo(QString::fromLatin1(p.verweis)).isSymLink());
                    if (gefolgt)
                        continue;
                    if (w.sagtGrund) {
                        EXPECT_TRUE(fehler.contains(grund)) << fehler.toStdString();
                    }
                    EXPECT_EQ(eintraegeIn(QStringLiteral("tmp")), QStringList{QFileInfo(QString::fromLatin1(p.verweis)).fileName()});
                    if (p.eigener) {
                        EXPECT_EQ(eintraegeIn(QFileInfo(QString::fromLatin1(p.eigener)).path()), QStringList{"plan.txt"});
                    }
                }
            }
        }
    }
}

// In a shared folder the protocol and the event log are appended only to the saver's own plain
// file with one name: a member's file there (never opened to be made: it is there), a second name
// of the saver's private file, or a pipe (with a reader, so that an open would not even wait) is
// refused with its reason before a byte is written. A missing file is made as the saver's own.
TEST_F(VerweiseUndRechte, AppendGoesOnlyIntoTheSaversOwnFileInASharedFolder)
{
    if (const std::string grund = ohneZweiBenutzer(); !grund.empty())
        GTEST_SKIP() << grund;
    const struct {
        const char* fall;
        mode_t modus;
        uid_t besitzer;
        bool geteilt;
    } ordner[] = {
        {"2770", 02770, 0, true},
        {"0775, des Sichernden", 0775, kSichernder, true},
        {"0755, des Sichernden", 0755, kSichernder, false},
    };
    enum class Was { Fremde, Hart, Pipe, Eigene, Fehlt };
    const struct {
        const char* fall;
        Was was;
        const char* grund;       // where refused in a shared folder
        bool auchUngeteiltAbgelehnt;
    } faelle[] = {
        {"Datei eines Mitglieds", Was::Fremde, "gehört einem anderen Benutzer", false},
        {"harter Verweis auf die eigene Datei anderswo", Was::Hart, "weitere Namen (harte Verweise)", false},
        {"Pipe", Was::Pipe, "An ihrer Stelle steht keine gewöhnliche Datei", true},
        {"eigene Datei", Was::Eigene, nullptr, false},
        {"fehlt", Was::Fehlt, nullptr, false},
    };
    for (const auto& o : ordner) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(o.fall) + ": " + f.fall);
            testsupport::leereArbeitsordner();
            QDir().mkpath(QStringLiteral("tmp"));
            ASSERT_EQ(::chown("tmp", o.besitzer, kTeam), 0);
            ASSERT_EQ(::chmod("tmp", o.modus), 0);
            ASSERT_TRUE(testsupport::writeBytes("privat/plan.txt", "privat"));
            for (const char* ort : {"privat", "privat/plan.txt"})
                ASSERT_EQ(::chown(ort, kSichernder, kSichernder), 0);
            ASSERT_EQ(::chmod("privat", 0700), 0);
            ASSERT_EQ(::chmod("privat/plan.txt", 0600), 0);
            int leser = -1;
            switch (f.was) {
            case Was::Fremde:
                ASSERT_TRUE(testsupport::writeBytes("tmp/prot.txt", "fremd"));
                ASSERT_EQ(::chown("tmp/prot.txt", kDritter, kTeam), 0);
                ASSERT_EQ(::chmod("tmp/prot.txt", 0666), 0);
                break;
            case Was::Hart:
                ASSERT_EQ(::link("privat/plan.txt", "tmp/prot.txt"), 0);
                break;
            case Was::Pipe:
                ASSERT_EQ(::mkfifo("tmp/prot.txt", 0666), 0);
                ASSERT_EQ(::chown("tmp/prot.txt", kSichernder, kSichernder), 0);
                leser = ::open("tmp/prot.txt", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                ASSERT_GE(leser, 0);
                break;
            case Was::Eigene:
                ASSERT_TRUE(testsupport::writeBytes("tmp/prot.txt", "eigen"));
                ASSERT_EQ(::chown("tmp/prot.txt", kSichernder, kSichernder), 0);
                break;
            case Was::Fehlt:
                break;
            }
            const QByteArray vorher = f.was == Was::Pipe ? QByteArray() : testsupport::readBytes("tmp/prot.txt");
            QString fehler;
            bool ok = false;
            {
                AlsBenutzer als(kSichernder, kSichernder, {kSichernder, kTeam});
                ok = haengeAnDatei(QStringLiteral("tmp/prot.txt"), "neu", &fehler);
            }
            const bool abgelehnt = f.grund && (o.geteilt || f.auchUngeteiltAbgelehnt);
            EXPECT_EQ(ok, !abgelehnt) << fehler.toStdString();
            EXPECT_EQ(testsupport::readBytes("privat/plan.txt"), f.was == Was::Hart && !abgelehnt ? "privatneu" : "privat");
            if (f.was == Was::Pipe) {
                char b[8];
                EXPECT_LE(::read(leser, b, sizeof b), 0);
                ::close(leser);
            } else {
                EXPECT_EQ(testsupport::readBytes("tmp/prot.txt"), abgelehnt ? vorher : vorher + "neu");
            }
            if (abgelehnt) {
                EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.grund))) << fehler.toStdString();
            }
            if (f.was == Was::Fehlt) {
                struct stat st {};
                ASSERT_EQ(::stat("tmp/prot.txt", &st), 0);
                EXPECT_EQ(st.st_uid, kSichernder);
            }
        }
    }
}

// A recovery that may not search the journal's folder (held, it looks empty) does not take the
// journal for none: it fails with the reason, and the journal and the files stay as they are.
TEST_F(VerweiseUndRechte, RecoveryThatMayNotSearchTheJournalsFolderSaysSo)
{
    if (const std::string grund = ohneZweiBenutzer(); !grund.empty())
        GTEST_SKIP() << grund;
    stelleVerweiseHer({{"a/d.dac", "alt"}, {"a/d/Teile.txt", "alt"}, {"a/d/d.jrn", "VOR\r\nW;1;../d.dac\r\nW;1;Teile.txt\r\n"},
                       {"a/d/Teile.txt.neu", "neu"}, {"a/d.dac.neu", "neu"}});
    for (const char* ort : {"a", "a/d.dac", "a/d", "a/d/Teile.txt", "a/d/d.jrn", "a/d/Teile.txt.neu", "a/d.dac.neu"})
        ASSERT_EQ(::chown(ort, kSichernder, kSichernder), 0);
    const testsupport::Dateibild vorher = verweisBild();
    ASSERT_EQ(::chmod("a/d", 0600), 0);
    QString fehler;
    bool ok = true;
    Nachlauf was = Nachlauf::Abgeschlossen;
    {
        AlsBenutzer als(kSichernder, kSichernder);
        ok = recoverFileSet(kDachJournal, &fehler, nullptr, &was);
    }
    ASSERT_EQ(::chmod("a/d", 0755), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(was, Nachlauf::Nichts);
    EXPECT_TRUE(fehler.contains(QStringLiteral("Zugriff verweigert"))) << fehler.toStdString();
    EXPECT_EQ(verweisBild(), vorher);
}

// The project lock is written in place only where it is the saver's own plain file with one name;
// a member's file there, a second name of the saver's private file, a member's link or a pipe is
// removed and the lock made anew, never written through. In a sticky folder the system lets
// nobody remove a member's entry: a member's file with one name that the saver may write is held
// in place (its content is only the holder's record); one he may only read, or a link, stays, and
// the refusal names its owner and why.
TEST_F(VerweiseUndRechte, TheLockIsNeverWrittenThroughWhatIsNotTheSaversOwnFile)
{
    if (const std::string grund = ohneZweiBenutzer(); !grund.empty())
        GTEST_SKIP() << grund;
    const struct {
        const char* fall;
        mode_t modus;
    } ordner[] = {{"2770", 02770}, {"1770", 01770}};
    enum class Was { Fremde, FremdeNurLesbar, Hart, Verweis, Pipe, Eigene };
    // What the lock is in the sticky folder: made anew as the saver's own, the member's file held
    // in place, or refused with the entry left as it was.
    enum class ImSticky { Neu, AmOrt, Verweigert };
    const struct {
        const char* fall;
        Was was;
        ImSticky sticky;
    } faelle[] = {
        {"Datei eines Mitglieds", Was::Fremde, ImSticky::AmOrt},
        {"nur lesbare Datei eines Mitglieds", Was::FremdeNurLesbar, ImSticky::Verweigert},
        {"harter Verweis auf die eigene Datei anderswo", Was::Hart, ImSticky::Neu},
        {"Verweis eines Mitglieds", Was::Verweis, ImSticky::Verweigert},
        {"Pipe", Was::Pipe, ImSticky::Neu},
        {"eigene Datei", Was::Eigene, ImSticky::Neu},
    };
    for (const auto& o : ordner) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(o.fall) + ": " + f.fall);
            testsupport::leereArbeitsordner();
            QDir().mkpath(QStringLiteral("tmp"));
            ASSERT_EQ(::chown("tmp", 0, kTeam), 0);
            ASSERT_EQ(::chmod("tmp", o.modus), 0);
            ASSERT_TRUE(testsupport::writeBytes("privat/plan.txt", "privat"));
            for (const char* ort : {"privat", "privat/plan.txt"})
                ASSERT_EQ(::chown(ort, kSichernder, kSichernder), 0);
            ASSERT_EQ(::chmod("privat", 0700), 0);
            ASSERT_EQ(::chmod("privat/plan.txt", 0600), 0);
            uid_t gehoert = kSichernder;
            switch (f.was) {
            case Was::Fremde:
            case Was::FremdeNurLesbar:
                ASSERT_TRUE(testsupport::writeBytes("tmp/projekt.lck", "fremd"));
                ASSERT_EQ(::chmod("tmp/projekt.lck", f.was == Was::Fremde ? 0666 : 0644), 0);
                gehoert = kDritter;
                break;
            case Was::Hart:
                ASSERT_EQ(::link("privat/plan.txt", "tmp/projekt.lck"), 0);
                break;
            case Was::Verweis:
                ASSERT_EQ(::symlink("../privat/plan.txt", "tmp/projekt.lck"), 0);
                gehoert = kDritter;
                break;
            case Was::Pipe:
                ASSERT_EQ(::mkfifo("tmp/projekt.lck", 0666), 0);
                break;
            case Was::Eigene:
                ASSERT_TRUE(testsupport::writeBytes("tmp/projekt.lck", "alt"));
                break;
            }
            ASSERT_EQ(::lchown("tmp/projekt.lck", gehoert, gehoert), 0);
            // (A pipe is not read for the picture: that would wait for a writer.)
            const testsupport::Dateibild vorher = f.was == Was::Pipe ? testsupport::Dateibild{} : verweisBild();
            QString fehler;
            bool ok = false;
            {
                AlsBenutzer als(kSichernder, kSichernder, {kSichernder, kTeam});
                ok = sperrdateiSchreiben(QStringLiteral("tmp/projekt.lck"), "sperre", &fehler);
            }
            EXPECT_EQ(testsupport::readBytes("privat/plan.txt"), "privat");
            const ImSticky erwartet = (o.modus & S_ISVTX) ? f.sticky : ImSticky::Neu;
            if (erwartet == ImSticky::Verweigert) {
                EXPECT_FALSE(ok);
                // Whose it is: the member, by his name where the system knows one.
                const passwd* pw = ::getpwuid(kDritter);
                const QString wer = QStringLiteral("Benutzer ") +
                                    (pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(kDritter));
                EXPECT_TRUE(fehler.contains(wer)) << fehler.toStdString();
                EXPECT_TRUE(fehler.contains(QStringLiteral("Niemand hält"))) << fehler.toStdString();
                EXPECT_EQ(verweisBild(), vorher);
                continue;
            }
            EXPECT_TRUE(ok) << fehler.toStdString();
            struct stat st {};
            ASSERT_EQ(::lstat("tmp/projekt.lck", &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_uid, erwartet == ImSticky::AmOrt ? kDritter : kSichernder);
            EXPECT_EQ(st.st_nlink, 1u);
            EXPECT_EQ(testsupport::readBytes("tmp/projekt.lck"), "sperre");
        }
    }
}

namespace {

// The projects of the trash test below: their folders below ordner, each with its record
// "projekt.pro" holding inhalt, owned by the planner.
void legeKorbProjekteAn(const QString& ordner, int anzahl, const QByteArray& inhalt)
{
    for (int i = 1; i <= anzahl; ++i) {
        const QString p = ordner + QStringLiteral("/pro%1").arg(i);
        ASSERT_TRUE(testsupport::writeBytes(p + QStringLiteral("/projekt.pro"), inhalt));
        for (const QString& o : {p, p + QStringLiteral("/projekt.pro")})
            ASSERT_EQ(::chown(QFile::encodeName(o).constData(), kSichernder, kTeam), 0);
    }
}

// The planner's trash: what each entry of files/ holds, and the original place each record names.
struct Korbinhalt {
    QStringList dateien;   // "pro3=team"
    QStringList pfade;     // "pro3=/…/team/projekte/pro3"
};
Korbinhalt korbinhalt(const QString& korb)
{
    Korbinhalt k;
    for (const QString& n : QDir(korb + QStringLiteral("/files")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        k.dateien << n + QLatin1Char('=') +
                         QString::fromLatin1(testsupport::readBytes(korb + QStringLiteral("/files/") + n + QStringLiteral("/projekt.pro")));
    for (const QString& n : QDir(korb + QStringLiteral("/info")).entryList(QDir::Files)) {
        const QByteArray text = testsupport::readBytes(korb + QStringLiteral("/info/") + n);
        const qsizetype a = text.indexOf("\nPath=") + 6;
        k.pfade << n.chopped(10) + QLatin1Char('=') +
                       QFile::decodeName(QByteArray::fromPercentEncoding(text.mid(a, text.indexOf('\n', a) - a)));
    }
    return k;
}

} // namespace

// A member of the team swaps the team's project folder with his own link to the planner's
// private folder, over and over, while the planner sends the team's projects to the trash one by
// one: the trash moves only projects of the team's folder, each into the planner's trash with a
// record that names where it lay, or refuses the member's link; the planner's own folders of the
// same names never move.
TEST_F(VerweiseUndRechte, TheTrashNeverMovesThePlannersOwnFolderWhileAMemberSwapsTheFolder)
{
    if (const std::string grund = ohneZweiBenutzer(); !grund.empty())
        GTEST_SKIP() << grund;
    constexpr int kProjekte = 200;
    testsupport::leereArbeitsordner();
    for (const char* o : {"team/projekte", "privat", "heim"})
        ASSERT_TRUE(QDir().mkpath(QString::fromLatin1(o)));
    ASSERT_EQ(::chown("team", 0, kTeam), 0);
    ASSERT_EQ(::chmod("team", 02770), 0);
    ASSERT_EQ(::chown("team/projekte", kDritter, kTeam), 0);
    ASSERT_EQ(::chmod("team/projekte", 02770), 0);
    for (const char* o : {"privat", "heim"}) {
        ASSERT_EQ(::chown(o, kSichernder, kSichernder), 0);
        ASSERT_EQ(::chmod(o, 0700), 0);
    }
    legeKorbProjekteAn(QStringLiteral("team/projekte"), kProjekte, "team");
    legeKorbProjekteAn(QStringLiteral("privat"), kProjekte, "privat");
    const testsupport::Dateibild privat = testsupport::dateien(QStringLiteral("privat"));
    ASSERT_EQ(::symlink("../privat", "team/tausch"), 0);
    ASSERT_EQ(::lchown("team/tausch", kDritter, kTeam), 0);

    std::atomic<bool> halt{false};
    std::thread mitglied([&halt] {
        AlsBenutzer als(kDritter, kDritter, {kDritter, kTeam});
        while (!halt.load())
            ::renameat2(AT_FDCWD, "team/projekte", AT_FDCWD, "team/tausch", RENAME_EXCHANGE);
    });
    QStringList abgelehnt;
    {
        testsupport::KorbUmgebung umgebung("@heim", "@heim");
        AlsBenutzer als(kSichernder, kSichernder, {kSichernder, kTeam});
        for (int i = 1; i <= kProjekte; ++i) {
            QString fehler;
            if (!inDenPapierkorb(QStringLiteral("team/projekte/pro%1").arg(i), &fehler))
                abgelehnt << fehler;
        }
    }
    halt = true;
    mitglied.join();

    EXPECT_EQ(testsupport::dateien(QStringLiteral("privat")), privat);
    for (const QString& f : abgelehnt)
        EXPECT_EQ(f, fremderVerweisGrund());
    const Korbinhalt korb = korbinhalt(QStringLiteral("heim/Trash"));
    EXPECT_EQ(korb.dateien.size() + abgelehnt.size(), kProjekte);
    const QString team = QDir::currentPath() + QStringLiteral("/team/");
    for (const QString& d : korb.dateien)
        EXPECT_TRUE(d.endsWith(QStringLiteral("=team"))) << d.toStdString();
    for (const QString& p : korb.pfade) {
        const QString name = p.section(QLatin1Char('='), 0, 0);
        EXPECT_TRUE(p == name + QLatin1Char('=') + team + QStringLiteral("projekte/") + name ||
                    p == name + QLatin1Char('=') + team + QStringLiteral("tausch/") + name)
            << p.toStdString();
    }
}

// Where the project lies on another mount than the planner's home, its trash is the one at the
// top of that mount, .Trash-<uid>, held and made as the planner's own; the record names the
// place from there. A link of another user in its place is never followed: nothing moves.
TEST_F(VerweiseUndRechte, OnAnotherMountTheTrashIsTheOneAtItsTop)
{
    if (const std::string grund = ohneZweiBenutzer(); !grund.empty())
        GTEST_SKIP() << grund;
    struct stat hier {}, shm {};
    if (::stat(".", &hier) != 0 || ::stat("/dev/shm", &shm) != 0 || hier.st_dev == shm.st_dev)
        GTEST_SKIP() << "/dev/shm ist kein eigenes Dateisystem neben dem Ordner der Tests.";
    const QString korb = QStringLiteral("/dev/shm/.Trash-") + QString::number(kSichernder);
    const QByteArray korbPfad = QFile::encodeName(korb);
    struct stat st {};
    if (::lstat(korbPfad.constData(), &st) == 0)
        GTEST_SKIP() << korb.toStdString() << " gibt es schon.";
    QTemporaryDir fern(QStringLiteral("/dev/shm/tegrion-korb-XXXXXX"));
    ASSERT_TRUE(fern.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(fern.path()).constData(), 0777), 0);
    const struct {
        const char* fall;
        bool fremderVerweis;   // another user's link in the place of .Trash-<uid>
    } faelle[] = {{"neu angelegt", false}, {"Verweis eines anderen an seiner Stelle", true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        testsupport::leereArbeitsordner();
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("heim")));
        ASSERT_EQ(::chown("heim", kSichernder, kSichernder), 0);
        legeKorbProjekteAn(fern.path(), 1, "fern");
        if (f.fremderVerweis) {
            ASSERT_EQ(::symlink(QFile::encodeName(QDir::currentPath() + QStringLiteral("/heim")).constData(), korbPfad.constData()), 0);
            ASSERT_EQ(::lchown(korbPfad.constData(), kDritter, kDritter), 0);
        }
        QString fehler;
        bool ok = false;
        {
            testsupport::KorbUmgebung umgebung("@heim", "@heim");
            AlsBenutzer als(kSichernder, kSichernder, {kSichernder, kTeam});
            ok = inDenPapierkorb(fern.path() + QStringLiteral("/pro1"), &fehler);
        }
        const Korbinhalt inhalt = korbinhalt(korb);
        const QString modus = ::lstat(korbPfad.constData(), &st) == 0 ? QString::number(st.st_mode & 07777, 8) : QString();
        const uid_t besitzer = st.st_uid;
        ::unlink(korbPfad.constData());
        QDir(korb).removeRecursively();
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("heim/Trash")));
        if (f.fremderVerweis) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(fehler.contains(QStringLiteral("kein Ordner"))) << fehler.toStdString();
            EXPECT_EQ(testsupport::readBytes(fern.path() + QStringLiteral("/pro1/projekt.pro")), "fern");
            continue;
        }
        EXPECT_TRUE(ok) << fehler.toStdString();
        EXPECT_EQ(modus, QStringLiteral("700"));
        EXPECT_EQ(besitzer, kSichernder);
        EXPECT_EQ(inhalt.dateien, QStringList{QStringLiteral("pro1=fern")});
        EXPECT_EQ(inhalt.pfade, QStringList{QStringLiteral("pro1=") + QFileInfo(fern.path()).fileName() + QStringLiteral("/pro1")});
    }
}
