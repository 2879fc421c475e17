// The project lock, deleting and the conversion of the old layout act on the entries of the
// project's folders themselves: a link,
// another member's file, a hard link or a pipe that someone put in place of the lock file, of a
// roof folder or of the project folder never leads them to the planner's files elsewhere. The
// lock is never written through such an entry; where it may, it replaces it, and where it may
// not, it says why. A colleague's lock that is held stays and names its holder. Nothing waits
// on a pipe. Deleting removes a link as the link, or says why it cannot.
#include "DachVerwaltungFixture.h"
#include "common/AlsAndererBenutzer.h"
#include "platform/Eigenbestand.h"
#include "platform/StreamWrite.h"
#include "project/DachExport.h"
#include "project/DachBrowser.h"
#include "project/DachMenue.h"
#include "project/ProjektDatei.h"
#include "project/ProjektListe.h"
#include "project/ProjektLoeschen.h"
#include "project/ProjektSperre.h"
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QScopeGuard>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace project;

namespace {

constexpr gid_t kFeTeam = 4750;
// Someone who works in the team's folders: the own group first.
struct Teammensch {
    const char* name;
    uid_t uid;
    std::vector<gid_t> gruppen;
    gid_t gid() const { return gruppen.front(); }
};
const Teammensch kFePlaner{"Planer", 4751, {4751, kFeTeam}};
const Teammensch kFeMitglied{"Mitglied", 4752, {4752, kFeTeam}};
const Teammensch kFeOrdnerBesitzer{"Ordnerbesitzer", 4753, {4753, kFeTeam}};

// The planner's own folder elsewhere, which every link below leads to.
const QByteArray kFeTeile = "Teile des Planers\r\n";
const QByteArray kFeNotiz = "Notiz\r\n";
const QStringList kFeVorher{QStringLiteral("Teile.txt=Teile des Planers\r\n"), QStringLiteral("notiz.txt=Notiz\r\n")};

// The entries of a folder, "name=bytes": a file by its bytes, a link by its text, anything else by
// its kind.
QStringList feEintraege(const QString& ordner)
{
    QStringList out;
    for (const QFileInfo& fi : QDir(ordner).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                                          QDir::System)) {
        struct stat st {};
        ::lstat(QFile::encodeName(fi.filePath()).constData(), &st);
        const QString wert = S_ISLNK(st.st_mode)  ? QStringLiteral("-> ") + fi.symLinkTarget()
                             : S_ISREG(st.st_mode) ? QString::fromUtf8(testsupport::readBytes(fi.filePath()))
                             : S_ISDIR(st.st_mode) ? QStringLiteral("<Ordner>")
                                                   : QStringLiteral("<anderes>");
        out << fi.fileName() + QLatin1Char('=') + wert;
    }
    out.sort();
    return out;
}

struct stat feLstat(const char* pfad)
{
    struct stat st {};
    if (::lstat(pfad, &st) != 0)
        st.st_ino = 0;
    return st;
}

// Opens the pipe for writing, again and again, until it goes: whoever opened it to read and
// waits for a writer is let go, so that a fault shows as a wrong answer, not as a test that hangs.
class PipenWache {
public:
    explicit PipenWache(const char* pfad)
        : faden_([this, p = QByteArray(pfad)] {
              while (!ende_.load()) {
                  const int fd = ::open(p.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0)
                      ::close(fd);
              }
          })
    {
    }
    ~PipenWache()
    {
        ende_ = true;
        faden_.join();
    }

private:
    std::atomic<bool> ende_{false};
    std::thread faden_;
};

class FremdeEintraege : public dachverwtest::DachVerwaltungFixture {
protected:
    void SetUp() override
    {
        DachVerwaltungFixture::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "Nur als root kann der Test als mehrere Benutzer arbeiten.";
        ASSERT_EQ(::chmod(".", 0777), 0);
        {
            testsupport::AlsAndererBenutzer als(kFePlaner.uid, kFePlaner.gid(), kFePlaner.gruppen);
            const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0)
                GTEST_SKIP() << "Der Ordner der Tests ist für einen anderen Benutzer nicht erreichbar.";
            ::close(fd);
        }
        papierkorbDa = false;
    }

    // A clean scratch folder: the planner's folder V with two files, the team's projekte and
    // projekte/pro7 (the folder owner's, group team, with the mode given) and in pro7 the roof
    // file and thumbnail of roof 3, the planner's.
    void baueAuf(mode_t modus, bool mitPro7 = true)
    {
        testsupport::leereArbeitsordner();
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("V")));
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("V/Teile.txt"), kFeTeile));
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("V/notiz.txt"), kFeNotiz));
        for (const char* p : {"V", "V/Teile.txt", "V/notiz.txt"})
            ASSERT_EQ(::chown(p, kFePlaner.uid, kFePlaner.gid()), 0);
        ASSERT_EQ(::chmod("V", 0755), 0);
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("projekte")));
        if (mitPro7) {
            ASSERT_TRUE(QDir().mkpath(QStringLiteral("projekte/pro7")));
            ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("projekte/pro7/dach3.dac"),
                                                "'START DACH\r\nName;\"D3\"\r\n'ENDE DACH\r\n"));
            ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("projekte/pro7/dach3.jpg"), "jpg"));
            for (const char* p : {"projekte/pro7/dach3.dac", "projekte/pro7/dach3.jpg"})
                ASSERT_EQ(::chown(p, kFePlaner.uid, kFeTeam), 0);
            ASSERT_EQ(::chown("projekte/pro7", kFeOrdnerBesitzer.uid, kFeTeam), 0);
            ASSERT_EQ(::chmod("projekte/pro7", modus), 0);
        }
        ASSERT_EQ(::chown("projekte", kFeOrdnerBesitzer.uid, kFeTeam), 0);
        ASSERT_EQ(::chmod("projekte", modus), 0);
    }

    static void verweis(const char* text, const char* pfad, uid_t besitzer)
    {
        ASSERT_EQ(::symlink(text, pfad), 0) << pfad;
        ASSERT_EQ(::lchown(pfad, besitzer, kFeTeam), 0);
    }

    static QString projektPro7() { return QStringLiteral("projekte\\pro7\\projekt.pro"); }
    // The project file of project 7, the planner's, that everyone in the team may read.
    static void legeProjektAn7()
    {
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("projekte/pro7/projekt.pro"),
                                            "'PROJEKT START\r\nProjektnummer; 7\r\nName;\"Sieben\"\r\n'PROJEKT ENDE\r\n"));
        ASSERT_EQ(::chown("projekte/pro7/projekt.pro", kFePlaner.uid, kFeTeam), 0);
        ASSERT_EQ(::chmod("projekte/pro7/projekt.pro", 0644), 0);
    }
};

// Whether the planner may remove an entry of the member given from the folder (its mode, the
// folder owner's): the kernel's answer, the same whatever the entry leads to.
bool planerDarfEntfernen(mode_t modus, uid_t eintragGehoert)
{
    if ((modus & S_IWGRP) == 0)
        return false;
    return (modus & S_ISVTX) == 0 || eintragGehoert == kFePlaner.uid;
}

const struct {
    const char* fall;
    mode_t modus;
} kFeOrdner[] = {
    {"2770 Team", 02770},
    {"3770 Team mit Sticky-Bit", 03770},
    {"1777 wie /tmp", 01777},
    {"0775 nur der Besitzer schreibt", 0775},
};

const Teammensch* const kFeVerweisBesitzer[] = {&kFeMitglied, &kFePlaner, &kFeOrdnerBesitzer};

} // namespace

// A link in place of the lock file, of roof 3's folder or of the project folder, planted by
// another member, the planner himself or the folder's owner, in a team folder, a sticky team
// folder, a folder like /tmp and a folder only its owner writes: the lock, deleting the roof from
// the roof menu and from the roof browser, and deleting the project leave the planner's files
// behind the link as they were, make and remove nothing there (the lock made through a project
// folder link that the rule follows is gone again with its release), and where the kernel does
// not let the planner remove the link, the refusal is told and the link stays.
TEST_F(FremdeEintraege, ALinkInAProjectFolderNeverLeadsTheLockOrADeletionToThePlannersFiles)
{
    enum class Weg { Sperre, DachMenue, DachBrowser, ProjektLoeschen };
    const struct {
        const char* fall;
        const char* verweis;   // where the link stands
        const char* text;      // where it leads
        Weg weg;
    } faelle[] = {
        {"projekt.lck, Sperre", "projekte/pro7/projekt.lck", "../../V/Teile.txt", Weg::Sperre},
        {"dach3, Dach löschen im Dachmenü", "projekte/pro7/dach3", "../../V", Weg::DachMenue},
        {"dach3, Dach löschen im Dachbrowser", "projekte/pro7/dach3", "../../V", Weg::DachBrowser},
        {"pro7, Sperre", "projekte/pro7", "../V", Weg::Sperre},
        {"pro7, Projekt löschen", "projekte/pro7", "../V", Weg::ProjektLoeschen},
    };
    for (const auto& o : kFeOrdner) {
        for (const auto& f : faelle) {
            for (const Teammensch* wer : kFeVerweisBesitzer) {
                SCOPED_TRACE(std::string("Ordner ") + o.fall + ", " + f.fall + ", Verweis von " + wer->name);
                const bool projektVerweis = QByteArray(f.verweis) == "projekte/pro7";
                project::resetState();
                baueAuf(o.modus, !projektVerweis);
                verweis(f.text, f.verweis, wer->uid);
                const struct stat verweisVorher = feLstat(f.verweis);
                // The link's own folder decides whether the planner may remove it.
                const bool entfernbar = planerDarfEntfernen(o.modus, wer->uid);
                ui->messages.clear();
                core::resetProtokoll();
                bool erledigt = false;
                QString fehler;
                {
                    testsupport::AlsAndererBenutzer als(kFePlaner.uid, kFePlaner.gid(), kFePlaner.gruppen);
                    switch (f.weg) {
                    case Weg::Sperre: {
                        // Whether the rule for shared folders follows the planted folder link at all.
                        platform::Ordnerhalt halt;
                        const bool gefolgt = platform::halteOrdner(QStringLiteral("projekte/pro7"), halt) == 0;
                        halt.reset();
                        const int32_t nr = sperreProjektDatei(projektPro7(), &fehler);
                        erledigt = nr != 0;
                        if (projektVerweis) {
                            EXPECT_EQ(erledigt, gefolgt) << fehler.toStdString();
                            if (!gefolgt) {
                                EXPECT_EQ(fehler, platform::fremderVerweisGrund());
                            }
                        } else {
                            EXPECT_EQ(erledigt, entfernbar) << fehler.toStdString();
                        }
                        if (erledigt) {
                            // The lock is a plain file of the planner with one name, where the link stood.
                            const struct stat st = feLstat(projektVerweis ? "V/projekt.lck" : f.verweis);
                            EXPECT_TRUE(S_ISREG(st.st_mode));
                            EXPECT_EQ(st.st_uid, kFePlaner.uid);
                            EXPECT_EQ(st.st_nlink, 1u);
                            EXPECT_TRUE(testsupport::readBytes(projektVerweis ? "V/projekt.lck" : f.verweis).startsWith("Benutzer;"));
                            gebeSperreFrei(nr);
                        }
                        break;
                    }
                    case Weg::DachMenue: {
                        state().projekt.Projektnummer = 7;
                        fuelleDachListe();
                        state().Combo2ListIndex = dachListenPosition(3);
                        ASSERT_GE(state().Combo2ListIndex, 0);
                        ui->answers = {platform::Yes};
                        m_dach_loeschenClick();
                        erledigt = !QFileInfo::exists(QStringLiteral("projekte/pro7/dach3.dac"));
                        if (!erledigt) {
                            ASSERT_EQ(ui->texts().size(), 2);
                            fehler = ui->texts().value(1);
                            EXPECT_TRUE(fehler.startsWith(dachmenue::NichtGeloescht + QStringLiteral("\r\nprojekte\\pro7\\dach3: ")))
                                << fehler.toStdString();
                        }
                        EXPECT_EQ(erledigt, entfernbar) << fehler.toStdString();
                        break;
                    }
                    case Weg::DachBrowser: {
                        state().projekt.Projektnummer = 7;
                        fuelleDachListe();
                        ui->answers = {platform::Yes};
                        dachBrowserLoeschen(7, {3});
                        erledigt = !QFileInfo::exists(QStringLiteral("projekte/pro7/dach3.dac"));
                        if (!erledigt) {
                            ASSERT_EQ(ui->texts().size(), 2);
                            fehler = ui->texts().value(1);
                            EXPECT_TRUE(fehler.startsWith(QStringLiteral("Nicht alle Dächer konnten gelöscht werden:\r\nDach 3: projekte\\pro7\\dach3: ")))
                                << fehler.toStdString();
                        }
                        EXPECT_EQ(erledigt, entfernbar) << fehler.toStdString();
                        break;
                    }
                    case Weg::ProjektLoeschen: {
                        ui->answers = {platform::Yes, platform::Yes, platform::Yes};
                        erledigt = loeschProjekt(7) == 1;
                        EXPECT_EQ(erledigt, entfernbar);
                        if (!erledigt) {
                            ASSERT_EQ(ui->texts().size(), 4);
                            fehler = ui->texts().value(3);
                            EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht gelöscht werden:\r\n")))
                                << fehler.toStdString();
                        }
                        break;
                    }
                    }
                }
                EXPECT_EQ(feEintraege(QStringLiteral("V")), kFeVorher);
                const struct stat verweisNachher = feLstat(f.verweis);
                if (erledigt && f.weg != Weg::Sperre) {
                    EXPECT_EQ(verweisNachher.st_ino, 0u) << "Der Verweis steht noch.";
                } else if (!erledigt) {
                    // Refused: the link stays as it was, told with a reason.
                    EXPECT_TRUE(S_ISLNK(verweisNachher.st_mode));
                    EXPECT_EQ(verweisNachher.st_ino, verweisVorher.st_ino);
                    EXPECT_FALSE(fehler.isEmpty());
                }
            }
        }
    }
}

// What another member, a second name, a pipe or a link puts in place of the lock file is never
// written through: the state is read without following a link or opening a pipe (nobody holds
// either), and never as this process's own; the lock replaces the entry where the planner may remove it and nobody holds it.
// Where he may not (a sticky folder), a member's file with one name that he may write is held in
// place (its content is only the holder's record), and anything else is refused with whose it is
// and why, a second name of a member's lock too. A file that is no lock's record (a colleague's
// notes someone moved there) is neither written nor removed in any folder: the planner is told
// whose it is. A colleague's lock that is held stays as it is and names its holder, also one the
// planner may not read.
TEST_F(FremdeEintraege, TheLockWritesOnlyTheFileItMadeItself)
{
    enum class Art { DateiEinesMitglieds, NurLesbar, GehalteneSperre, UnlesbareSperre, HarteVerknuepfung, Pipe, Verweis, VerweisInsLeere,
                     Notizen, NotizenMitCR, ZweiterNameEinerSperre };
    const struct {
        const char* fall;
        Art art;
        SperrZustand zustand;   // as pruefeSperre reads it
        bool belegt;            // held by another: refused with "Zugriff verweigert" and its holder
        bool keineSperre = false;   // no lock's record: left as it is in every folder, told whose it is
    } faelle[] = {
        {"Datei eines Mitglieds", Art::DateiEinesMitglieds, SperrZustand::Frei, false},
        {"Datei eines Mitglieds, die der Planer nur lesen darf", Art::NurLesbar, SperrZustand::Frei, false},
        {"gehaltene Sperre eines Kollegen", Art::GehalteneSperre, SperrZustand::Fremd, true},
        {"Sperre eines Kollegen, die der Planer nicht lesen darf", Art::UnlesbareSperre, SperrZustand::Fremd, true},
        {"zweiter Name einer Datei des Planers", Art::HarteVerknuepfung, SperrZustand::Frei, false},
        {"Pipe eines Mitglieds", Art::Pipe, SperrZustand::Frei, false},
        {"Verweis eines Mitglieds", Art::Verweis, SperrZustand::Frei, false},
        {"Verweis eines Mitglieds auf eine Datei, die es nicht gibt", Art::VerweisInsLeere, SperrZustand::Frei, false},
        // A colleague's notes (0600, a list entry lets the planner write) moved to the lock's name.
        {"Notizen eines Mitglieds, die der Planer beschreiben darf", Art::Notizen, SperrZustand::Frei, false, true},
        // The same with CR line ends, its first line a key of the record: a line ends at CR too.
        {"Notizen eines Mitglieds mit CR als Zeilenende", Art::NotizenMitCR, SperrZustand::Frei, false, true},
        {"Sperre eines Mitglieds mit einem zweiten Namen", Art::ZweiterNameEinerSperre, SperrZustand::Frei, false},
    };
    const QByteArray lck = "projekte/pro7/projekt.lck";
    const QByteArray mitglied = "Benutzer;\"kollege\"\r\nRechner;\"nebenan\"\r\nProzess; 4242\r\n";
    for (const auto& o : {kFeOrdner[0], kFeOrdner[1]}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string("Ordner ") + o.fall + ", " + f.fall);
            project::resetState();
            baueAuf(o.modus);
            int haelt = -1;   // the colleague's open of his lock file
            uid_t eintragGehoert = kFeMitglied.uid;
            switch (f.art) {
            case Art::DateiEinesMitglieds:
            case Art::NurLesbar:
            case Art::GehalteneSperre:
            case Art::UnlesbareSperre:
                ASSERT_TRUE(testsupport::writeBytes(QString::fromLatin1(lck), mitglied));
                ASSERT_EQ(::chown(lck.constData(), kFeMitglied.uid, kFeTeam), 0);
                ASSERT_EQ(::chmod(lck.constData(), f.art == Art::UnlesbareSperre ? 0600 : f.art == Art::NurLesbar ? 0640 : 0660), 0);
                if (f.art == Art::GehalteneSperre || f.art == Art::UnlesbareSperre) {
                    haelt = ::open(lck.constData(), O_RDWR | O_CLOEXEC);
                    struct flock fl;
                    std::memset(&fl, 0, sizeof fl);
                    fl.l_type = F_WRLCK;
                    fl.l_whence = SEEK_SET;
                    ASSERT_EQ(::fcntl(haelt, F_OFD_SETLK, &fl), 0);
                }
                break;
            case Art::HarteVerknuepfung:
                ASSERT_EQ(::link("V/Teile.txt", lck.constData()), 0);
                eintragGehoert = kFePlaner.uid;
                break;
            case Art::Notizen:
            case Art::NotizenMitCR: {
                ASSERT_TRUE(testsupport::writeBytes(QString::fromLatin1(lck),
                                                    f.art == Art::Notizen ? "Notizen des Kollegen\r\nnicht weitersagen\r\n"
                                                                          : "Benutzer;x\rNOTIZEN: nicht weitersagen\r"));
                ASSERT_EQ(::chown(lck.constData(), kFeMitglied.uid, kFeMitglied.gid()), 0);
                const QByteArray liste = "u::rw-,u:" + QByteArray::number(kFePlaner.uid) + ":rw-,g::---,m::rw-,o::---";
                acl_t acl = ::acl_from_text(liste.constData());
                const bool gesetzt = acl && ::acl_set_file(lck.constData(), ACL_TYPE_ACCESS, acl) == 0;
                if (acl)
                    ::acl_free(acl);
                if (!gesetzt)
                    continue;   // no access lists here: the row says nothing
                break;
            }
            case Art::ZweiterNameEinerSperre:
                ASSERT_TRUE(testsupport::writeBytes(QString::fromLatin1(lck), mitglied));
                ASSERT_EQ(::chown(lck.constData(), kFeMitglied.uid, kFeTeam), 0);
                ASSERT_EQ(::chmod(lck.constData(), 0660), 0);
                ASSERT_EQ(::link(lck.constData(), "zweiter.lck"), 0);
                break;
            case Art::Pipe:
                ASSERT_EQ(::mkfifo(lck.constData(), 0660), 0);
                ASSERT_EQ(::chown(lck.constData(), kFeMitglied.uid, kFeTeam), 0);
                // A second name of the same pipe for its watch: the lock may remove the first.
                ASSERT_EQ(::link(lck.constData(), "wache.fifo"), 0);
                break;
            case Art::Verweis:
                verweis("../../V/Teile.txt", lck.constData(), kFeMitglied.uid);
                break;
            case Art::VerweisInsLeere:
                verweis("../../V/neu.txt", lck.constData(), kFeMitglied.uid);
                break;
            }
            const struct stat vorher = feLstat(lck.constData());
            // The entry's bytes as they were, read through a descriptor of its own after the call.
            const int altesFd = S_ISREG(vorher.st_mode) ? ::open(lck.constData(), O_RDONLY | O_CLOEXEC) : -1;
            const QByteArray alteBytes = S_ISREG(vorher.st_mode) ? testsupport::readBytes(QString::fromLatin1(lck)) : QByteArray();
            const bool ersetzbar = !f.belegt && !f.keineSperre && planerDarfEntfernen(o.modus, eintragGehoert);
            // Not removable, but the member's file with one name that the planner may write.
            const bool amOrt = !f.belegt && !ersetzbar && f.art == Art::DateiEinesMitglieds;
            {
                std::unique_ptr<PipenWache> wache;
                if (f.art == Art::Pipe)
                    wache = std::make_unique<PipenWache>("wache.fifo");
                testsupport::AlsAndererBenutzer als(kFePlaner.uid, kFePlaner.gid(), kFePlaner.gruppen);
                SperrHalter h;
                EXPECT_EQ(pruefeSperre(projektPro7(), &h), f.zustand);
                EXPECT_EQ(eigeneSperre(projektPro7()), 0);
                QString fehler;
                SperrHalter halter;
                const int32_t nr = sperreProjektDatei(projektPro7(), &fehler, &halter);
                EXPECT_EQ(nr != 0, ersetzbar || amOrt) << fehler.toStdString();
                if (f.belegt) {
                    EXPECT_EQ(fehler, "Zugriff verweigert");
                } else if (nr == 0) {
                    // Nobody holds it: whose it is and why it stays, never "locked".
                    EXPECT_TRUE(fehler.contains(QStringLiteral("Benutzer ") + QString::number(eintragGehoert)))
                        << fehler.toStdString();
                    EXPECT_TRUE(fehler.contains(QStringLiteral("Niemand hält"))) << fehler.toStdString();
                    EXPECT_EQ(fehler.contains(QStringLiteral("keine Sperre")), f.keineSperre) << fehler.toStdString();
                }
                if (f.art == Art::GehalteneSperre) {
                    EXPECT_EQ(halter.benutzer, "kollege");
                    EXPECT_EQ(halter.rechner, "nebenan");
                }
                if (nr != 0) {
                    const struct stat st = feLstat(lck.constData());
                    EXPECT_TRUE(S_ISREG(st.st_mode));
                    EXPECT_EQ(st.st_uid, amOrt ? kFeMitglied.uid : kFePlaner.uid);
                    EXPECT_EQ(st.st_ino == vorher.st_ino, amOrt);
                    EXPECT_EQ(st.st_nlink, 1u);
                    EXPECT_TRUE(testsupport::readBytes(QString::fromLatin1(lck)).contains("Prozess; " + QByteArray::number(::getpid())));
                    EXPECT_EQ(pruefeSperre(projektPro7()), SperrZustand::Eigen);
                    gebeSperreFrei(nr);
                    // The member's file held in place stays where the planner may not remove it, held by nobody.
                    EXPECT_EQ(feLstat(lck.constData()).st_ino, amOrt ? vorher.st_ino : 0u);
                    EXPECT_EQ(pruefeSperre(projektPro7()), SperrZustand::Frei);
                } else {
                    EXPECT_FALSE(fehler.isEmpty());
                    EXPECT_EQ(feLstat(lck.constData()).st_ino, vorher.st_ino);
                }
            }
            if (altesFd >= 0) {
                // (Held in place, the member's file holds the planner's record: it is only that.)
                char puffer[256];
                const ssize_t n = ::pread(altesFd, puffer, sizeof puffer, 0);
                if (!amOrt) {
                    EXPECT_EQ(QByteArray(puffer, n < 0 ? 0 : static_cast<qsizetype>(n)), alteBytes) << "Der alte Eintrag wurde beschrieben.";
                }
                ::close(altesFd);
            }
            EXPECT_EQ(feEintraege(QStringLiteral("V")), kFeVorher);
            if (haelt >= 0)
                ::close(haelt);
        }
    }
}

// A colleague's instance that crashed leaves its lock file in the team's folder, held by nobody.
// Where the planner may remove it, it is replaced; in a sticky folder, where he may not, he takes
// the project all the same where he may write the file (the lock held in place: its content is
// only the holder's record), and where he may not even write it, he is told whose file it is and
// why, never that the project is locked, and nothing changes. The project list's look agrees.
TEST_F(FremdeEintraege, AColleaguesStaleLockNeverBlocksTheProject)
{
    enum class Ausgang { Ersetzt, AmOrt, Gesagt };
    const struct {
        const char* fall;
        mode_t modus;
        const char* umask;   // the colleague's
        Ausgang ausgang;
    } faelle[] = {
        {"3770, die Sperre für das Team beschreibbar", 03770, "002", Ausgang::AmOrt},
        {"1777, die Sperre für alle beschreibbar", 01777, "000", Ausgang::AmOrt},
        {"3770, die Sperre nur lesbar", 03770, "022", Ausgang::Gesagt},
        {"2770, die Sperre nur lesbar", 02770, "022", Ausgang::Ersetzt},
    };
    const QString mitglied = QString::number(kFeMitglied.uid);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        project::resetState();
        baueAuf(f.modus);
        legeProjektAn7();
        {
            projekttest::SperrKind kollege(QStringLiteral("projekte/pro7/projekt.pro"),
                                           {mitglied, mitglied + QLatin1Char(',') + QString::number(kFeTeam),
                                            QString::fromLatin1(f.umask)});
            ASSERT_TRUE(kollege.haelt()) << kollege.antwort().toStdString();
            kollege.stirb();
        }
        const struct stat vorher = feLstat("projekte/pro7/projekt.lck");
        ASSERT_EQ(vorher.st_uid, kFeMitglied.uid);
        ui->messages.clear();
        int q = -1;
        QString text;
        {
            testsupport::AlsAndererBenutzer als(kFePlaner.uid, kFePlaner.gid(), kFePlaner.gruppen);
            EXPECT_EQ(pruefeSperre(projektPro7()), SperrZustand::Frei);
            ladeProjektHeader(7, 1, q, text);
            if (f.ausgang == Ausgang::Gesagt) {
                EXPECT_EQ(q, 2);
                EXPECT_EQ(state().ProjektSperreNr, 0);
                ASSERT_EQ(ui->texts().size(), 1);
                const QString meldung = ui->texts().value(0);
                EXPECT_TRUE(meldung.startsWith(QStringLiteral("Das Projekt lässt sich nicht sperren: Die Sperrdatei gehört Benutzer ") +
                                               mitglied))
                    << meldung.toStdString();
                EXPECT_TRUE(meldung.contains(QStringLiteral("Niemand hält sie"))) << meldung.toStdString();
                EXPECT_FALSE(meldung.contains(QStringLiteral("gesperrt"))) << meldung.toStdString();
                EXPECT_EQ(pruefeSperre(projektPro7()), SperrZustand::Frei);
            } else {
                EXPECT_EQ(q, 0) << text.toStdString();
                EXPECT_TRUE(ui->messages.isEmpty());
                ASSERT_NE(state().ProjektSperreNr, 0);
                EXPECT_EQ(pruefeSperre(projektPro7()), SperrZustand::Eigen);
                entsperreProjekt(QStringLiteral("Test:"));
            }
        }
        const struct stat nachher = feLstat("projekte/pro7/projekt.lck");
        switch (f.ausgang) {
        case Ausgang::Ersetzt:
            EXPECT_EQ(nachher.st_ino, 0u);   // made anew, and gone with the release
            break;
        case Ausgang::AmOrt:
            EXPECT_EQ(nachher.st_ino, vorher.st_ino);
            EXPECT_EQ(nachher.st_uid, kFeMitglied.uid);
            EXPECT_TRUE(testsupport::readBytes(QStringLiteral("projekte/pro7/projekt.lck"))
                            .contains("Prozess; " + QByteArray::number(::getpid())));
            break;
        case Ausgang::Gesagt:
            EXPECT_EQ(nachher.st_ino, vorher.st_ino);
            EXPECT_EQ(nachher.st_mtime, vorher.st_mtime);
            break;
        }
    }
}

// An old-layout project file in the team's projects folder (projekte/pro42.pro) that is a member's
// link to a private file of the planner's (0600), or a second name of it, is not made a project
// record anyone else may read when the planner's program starts (the conversion into
// projekte/pro42/projekt.pro, with the team's umask 002): afterwards neither the member nor the
// folder's owner reads the private bytes anywhere under projekte. The planner's own private old
// file moves where he may make its folder, and stays his alone; so does a file 0644 in his private
// folder 0700 that his own link there leads to.
TEST_F(FremdeEintraege, TheOldLayoutConversionOpensNoPrivateFileToAnyone)
{
    const QByteArray geheim = "'PROJEKT START\r\nName;\"Geheim\"\r\n'PROJEKT ENDE\r\n";
    enum class Alt { VerweisEinesMitglieds, ZweiterName, EigeneDatei, EigenerVerweisInDenPrivatenOrdner };
    const struct {
        const char* fall;
        Alt alt;
    } faelle[] = {
        {"Verweis eines Mitglieds auf eine private Datei des Planers", Alt::VerweisEinesMitglieds},
        {"zweiter Name einer privaten Datei des Planers", Alt::ZweiterName},
        {"eigene private Datei des Planers", Alt::EigeneDatei},
        {"eigener Verweis auf eine Datei 0644 im privaten Ordner 0700 des Planers", Alt::EigenerVerweisInDenPrivatenOrdner},
    };
    for (const auto& o : kFeOrdner) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string("Ordner ") + o.fall + ", " + f.fall);
            project::resetState();
            core::resetProtokoll();
            baueAuf(o.modus, false);
            ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("V/geheim.txt"), geheim));
            ASSERT_EQ(::chown("V/geheim.txt", kFePlaner.uid, kFePlaner.gid()), 0);
            ASSERT_EQ(::chmod("V/geheim.txt", 0600), 0);
            switch (f.alt) {
            case Alt::VerweisEinesMitglieds:
                verweis("../V/geheim.txt", "projekte/pro42.pro", kFeMitglied.uid);
                break;
            case Alt::ZweiterName:
                ASSERT_EQ(::link("V/geheim.txt", "projekte/pro42.pro"), 0);
                break;
            case Alt::EigeneDatei:
                ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("projekte/pro42.pro"), geheim));
                ASSERT_EQ(::chown("projekte/pro42.pro", kFePlaner.uid, kFeTeam), 0);
                ASSERT_EQ(::chmod("projekte/pro42.pro", 0600), 0);
                break;
            case Alt::EigenerVerweisInDenPrivatenOrdner:
                ASSERT_EQ(::chmod("V/geheim.txt", 0644), 0);
                ASSERT_EQ(::chmod("V", 0700), 0);
                verweis("../V/geheim.txt", "projekte/pro42.pro", kFePlaner.uid);
                break;
            }
            {
                const mode_t umaskVorher = ::umask(002);
                testsupport::AlsAndererBenutzer als(kFePlaner.uid, kFePlaner.gid(), kFePlaner.gruppen);
                fuelleProjektListe(1);
                ::umask(umaskVorher);
            }
            EXPECT_EQ(testsupport::readBytes("V/geheim.txt"), geheim);
            // Whatever stands under projekte now, judged by the kernel for those who could not
            // read the private file.
            QDirIterator alles(QStringLiteral("projekte"), QDir::Files | QDir::Hidden | QDir::System,
                               QDirIterator::Subdirectories);
            QStringList dateien;
            while (alles.hasNext())
                dateien << alles.next();
            for (const Teammensch* wer : {&kFeMitglied, &kFeOrdnerBesitzer}) {
                for (const QString& d : dateien) {
                    QByteArray gelesen;
                    {
                        testsupport::AlsAndererBenutzer als(wer->uid, wer->gid(), wer->gruppen);
                        const int fd = ::open(QFile::encodeName(d).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                        if (fd >= 0) {
                            char puffer[256];
                            for (ssize_t n; (n = ::read(fd, puffer, sizeof puffer)) > 0;)
                                gelesen.append(puffer, n);
                            ::close(fd);
                        }
                    }
                    EXPECT_NE(gelesen, geheim) << wer->name << " liest " << d.toStdString();
                }
            }
            // The planner's own file is in its folder where he may make that folder; the others
            // stay where they stood, told.
            const bool wandert = (f.alt == Alt::EigeneDatei || f.alt == Alt::EigenerVerweisInDenPrivatenOrdner) &&
                                 (o.modus & S_IWGRP) != 0;
            EXPECT_EQ(QFileInfo::exists(QStringLiteral("projekte/pro42.pro")) ||
                          QFileInfo(QStringLiteral("projekte/pro42.pro")).isSymLink(),
                      !wandert);
            if (wandert) {
                EXPECT_EQ(testsupport::readBytes("projekte/pro42/projekt.pro"), geheim);
            } else {
                EXPECT_FALSE(QFileInfo::exists(QStringLiteral("projekte/pro42")));
                // A member's link is no file to the listing (the rule does not look through it);
                // a second name is read and refused, told.
                if (f.alt != Alt::VerweisEinesMitglieds) {
                    EXPECT_TRUE(core::protokoll().zeilen().join(QLatin1Char('\n')).contains(QStringLiteral("F:verschiebeAlteProjektdateien:")));
                }
            }
        }
    }
}

// A member's project folder that he closed to himself after planting his link (2555, 0555, 0550:
// he may open it again at any moment) leads no start's conversion of his old-layout file through
// his link: the planner's private file in his own 0700 folder outside the team's folders keeps its
// bytes and its mode, and the link stays a link.
TEST_F(FremdeEintraege, TheConversionNeverWritesThroughAMembersLinkInHisClosedProjectFolder)
{
    const QByteArray wichtig = "wichtig\r\n";
    for (const mode_t modus : {mode_t(02555), mode_t(0555), mode_t(0550)}) {
        SCOPED_TRACE(QStringLiteral("pro7 %1").arg(modus, 0, 8).toStdString());
        project::resetState();
        core::resetProtokoll();
        baueAuf(02770, false);
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("V/wichtig.txt"), wichtig));
        ASSERT_EQ(::chown("V/wichtig.txt", kFePlaner.uid, kFePlaner.gid()), 0);
        ASSERT_EQ(::chmod("V/wichtig.txt", 0600), 0);
        ASSERT_EQ(::chmod("V", 0700), 0);
        ASSERT_TRUE(QDir().mkpath(QStringLiteral("projekte/pro7")));
        verweis("../../V/wichtig.txt", "projekte/pro7/projekt.pro", kFeMitglied.uid);
        ASSERT_EQ(::chown("projekte/pro7", kFeMitglied.uid, kFeTeam), 0);
        ASSERT_EQ(::chmod("projekte/pro7", modus), 0);
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("projekte/pro7.pro"),
                                            "'PROJEKT START\r\nName;\"vom Mitglied\"\r\n'PROJEKT ENDE\r\n"));
        ASSERT_EQ(::chown("projekte/pro7.pro", kFeMitglied.uid, kFeTeam), 0);
        ASSERT_EQ(::chmod("projekte/pro7.pro", 0664), 0);
        {
            testsupport::AlsAndererBenutzer als(kFePlaner.uid, kFePlaner.gid(), kFePlaner.gruppen);
            fuelleProjektListe(1);
        }
        EXPECT_EQ(testsupport::readBytes("V/wichtig.txt"), wichtig);
        EXPECT_EQ(feLstat("V/wichtig.txt").st_mode & 07777, 0600u);
        EXPECT_EQ(feEintraege(QStringLiteral("V")), (kFeVorher + QStringList{QStringLiteral("wichtig.txt=wichtig\r\n")}));
        EXPECT_TRUE(S_ISLNK(feLstat("projekte/pro7/projekt.pro").st_mode));
    }
}

namespace {

// Every entry below a folder, "path=bytes" as feEintraege gives them, subfolders walked.
QStringList feBaum(const QString& ordner, const QString& vor = QString())
{
    QStringList out;
    for (const QString& e : feEintraege(ordner)) {
        out << vor + e;
        const QString name = e.section(QLatin1Char('='), 0, 0);
        if (e.endsWith(QLatin1String("=<Ordner>")))
            out << feBaum(ordner + QLatin1Char('/') + name, vor + name + QLatin1Char('/'));
    }
    return out;
}

// What the planner keeps private outside the team's folders: V 0700 with angebot.txt 0600 beside
// the files of baueAuf.
const QByteArray kFeAngebot = "Angebot\r\n";
QStringList feMitAngebot()
{
    QStringList alle = kFeVorher + QStringList{QStringLiteral("angebot.txt=Angebot\r\n")};
    alle.sort();
    return alle;
}
void feLegeAngebotAn()
{
    ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("V/angebot.txt"), kFeAngebot));
    ASSERT_EQ(::chown("V/angebot.txt", kFePlaner.uid, kFePlaner.gid()), 0);
    ASSERT_EQ(::chmod("V/angebot.txt", 0600), 0);
    ASSERT_EQ(::chmod("V", 0700), 0);
}

// The planner's register of what his program made, in a folder of his own (set until the guard goes).
[[nodiscard]] auto feBestandDesPlaners()
{
    const QString ordner = QDir::currentPath() + QStringLiteral("/stand");
    EXPECT_TRUE(QDir().mkpath(ordner));
    EXPECT_EQ(::chown("stand", kFePlaner.uid, kFePlaner.gid()), 0);
    EXPECT_EQ(::chmod("stand", 0700), 0);
    platform::setEigenbestandOrdner(ordner);
    return qScopeGuard([] { platform::setEigenbestandOrdner(QString()); });
}

// A folder or file of the planner's made here, as his program would have made it.
void fePlanerOrdner(const char* pfad, mode_t modus)
{
    ASSERT_TRUE(QDir().mkpath(QString::fromLatin1(pfad)));
    ASSERT_EQ(::chown(pfad, kFePlaner.uid, kFeTeam), 0);
    ASSERT_EQ(::chmod(pfad, modus), 0);
}
void fePlanerDatei(const char* pfad, const QByteArray& bytes, mode_t modus = 0644)
{
    ASSERT_TRUE(testsupport::writeBytes(QString::fromLatin1(pfad), bytes));
    ASSERT_EQ(::chown(pfad, kFePlaner.uid, kFeTeam), 0);
    ASSERT_EQ(::chmod(pfad, modus), 0);
}

// A member's renames, the kernel judging him.
void feMitgliedBenenntUm(const char* von, const char* nach)
{
    testsupport::AlsAndererBenutzer als(kFeMitglied.uid, kFeMitglied.gid(), kFeMitglied.gruppen);
    ASSERT_EQ(::rename(von, nach), 0) << von << ": " << std::strerror(errno);
}

} // namespace

// Names and owners say nothing about who made a thing: a member who may write the projects folder
// renames the planner's project there to the name of a new project's hidden folder, or in his own
// project folder (2775, or sticky 3775: he owns it) the planner's roof folder to the name of a
// roof import's workshop; or he gives a folder of the planner's such a name and a file of the
// planner's that holds the path of his private file the name of an import's record (the old
// layout's conversion makes such a file from a member's). The planner's start and his roof list
// take up only what the register knows by its identity: each folder stays as it is, whatever it
// holds, nothing is renamed, and the planner is told.
TEST_F(FremdeEintraege, AStartTakesUpNothingThatOnlyWearsTheNameOfAnImportsLeftovers)
{
    enum class Rest { ProjektUmbenannt, DachUmbenannt, ProjektVermerk, DachVermerk };
    const struct {
        const char* fall;
        Rest rest;
        mode_t pro7;
        const char* ordner;   // what the start finds
    } faelle[] = {
        {"Projekt des Planers, projekte 2775", Rest::ProjektUmbenannt, 02775, "projekte/.pro5.tegrion-Ab12C1"},
        {"Dach des Planers im Projekt eines Mitglieds 2775", Rest::DachUmbenannt, 02775, "projekte/pro7/.dachimport.tegrion-Ab12C2"},
        {"Dach des Planers im Projekt eines Mitglieds 3775", Rest::DachUmbenannt, 03775, "projekte/pro7/.dachimport.tegrion-Ab12C3"},
        {"Vermerk in einem Ordner des Planers, projekte 2775", Rest::ProjektVermerk, 02775, "projekte/.pro43.tegrion-Ab12C4"},
        {"Vermerk im Projekt eines Mitglieds 2775", Rest::DachVermerk, 02775, "projekte/pro7/.dachimport.tegrion-Ab12C5"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        project::resetState();
        core::resetProtokoll();
        ui->messages.clear();
        baueAuf(02775);
        const auto bestand = feBestandDesPlaners();
        ASSERT_NO_FATAL_FAILURE(feLegeAngebotAn());
        legeProjektAn7();
        ASSERT_EQ(::chown("projekte/pro7", kFeMitglied.uid, kFeTeam), 0);
        ASSERT_EQ(::chmod("projekte/pro7", f.pro7), 0);
        const QByteArray angebot = QFile::encodeName(QDir::currentPath()) + "/V/angebot.txt";
        const QByteArray ziel = f.ordner;
        switch (f.rest) {
        case Rest::ProjektUmbenannt:
            ASSERT_NO_FATAL_FAILURE(fePlanerOrdner("projekte/pro5", 02755));
            ASSERT_NO_FATAL_FAILURE(fePlanerOrdner("projekte/pro5/dach1", 02755));
            ASSERT_NO_FATAL_FAILURE(fePlanerDatei("projekte/pro5/projekt.pro", "'PROJEKT START\r\nName;\"Fünf\"\r\n'PROJEKT ENDE\r\n"));
            ASSERT_NO_FATAL_FAILURE(fePlanerDatei("projekte/pro5/dach1.dac", "'START DACH\r\n'ENDE DACH\r\n"));
            ASSERT_NO_FATAL_FAILURE(fePlanerDatei("projekte/pro5/dach1/bauteile.bau", "Teile\r\n"));
            ASSERT_NO_FATAL_FAILURE(feMitgliedBenenntUm("projekte/pro5", ziel.constData()));
            break;
        case Rest::DachUmbenannt:
            ASSERT_NO_FATAL_FAILURE(fePlanerOrdner("projekte/pro7/dach3", 02755));
            ASSERT_NO_FATAL_FAILURE(fePlanerDatei("projekte/pro7/dach3/bauteile.bau", "Teile\r\n"));
            ASSERT_NO_FATAL_FAILURE(feMitgliedBenenntUm("projekte/pro7/dach3", ziel.constData()));
            break;
        case Rest::ProjektVermerk:
            ASSERT_NO_FATAL_FAILURE(fePlanerOrdner("projekte/pro42", 02775));
            ASSERT_NO_FATAL_FAILURE(fePlanerDatei("projekte/pro42/projekt.pro", angebot, 0664));
            ASSERT_NO_FATAL_FAILURE(feMitgliedBenenntUm("projekte/pro42/projekt.pro", "projekte/pro42/.exportdatei"));
            ASSERT_NO_FATAL_FAILURE(feMitgliedBenenntUm("projekte/pro42", ziel.constData()));
            break;
        case Rest::DachVermerk:
            ASSERT_NO_FATAL_FAILURE(fePlanerOrdner("projekte/pro7/dach5", 02775));
            ASSERT_NO_FATAL_FAILURE(fePlanerDatei("projekte/pro7/dach5/notiz.txt", angebot, 0664));
            ASSERT_NO_FATAL_FAILURE(feMitgliedBenenntUm("projekte/pro7/dach5/notiz.txt", "projekte/pro7/dach5/.exportdatei"));
            ASSERT_NO_FATAL_FAILURE(feMitgliedBenenntUm("projekte/pro7/dach5", ziel.constData()));
            break;
        }
        const QStringList vorher = feBaum(QString::fromLatin1(ziel));
        ASSERT_FALSE(vorher.isEmpty());
        {
            testsupport::AlsAndererBenutzer als(kFePlaner.uid, kFePlaner.gid(), kFePlaner.gruppen);
            if (f.rest == Rest::ProjektUmbenannt || f.rest == Rest::ProjektVermerk) {
                fuelleProjektListe(1);
            } else {
                ASSERT_NO_FATAL_FAILURE(oeffne(7));
            }
        }
        EXPECT_EQ(feBaum(QString::fromLatin1(ziel)), vorher);
        EXPECT_EQ(feEintraege(QStringLiteral("V")), feMitAngebot());
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("projekte/pro5")) || QFileInfo::exists(QStringLiteral("projekte/pro43")));
        EXPECT_TRUE(ui->texts().join(QLatin1Char('\n')).contains(
            QStringLiteral("Das Verzeichnis ") + QString::fromLatin1(ziel) +
            QStringLiteral(" sieht aus wie der Rest eines ")))
            << ui->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(ui->texts().join(QLatin1Char('\n')).contains(
            QStringLiteral("wurde aber nicht von diesem Programm angelegt; es bleibt unberührt.")));
        // Nothing of the program's own was cut off: no heading says an import was.
        EXPECT_FALSE(ui->texts().join(QLatin1Char('\n')).contains(QStringLiteral("Dachimport abgebrochen")));
    }
}

// The planner's import into the team's project 7, at the team's umask 002, killed before its roof
// folder moved in, leaves its workshop and its record: no member of the team may rewrite the
// record (the kernel refuses him), and the planner's next start finishes the import and gives the
// done name to the export file it was made for, and to no file a record could name.
TEST_F(FremdeEintraege, ARecordAKilledImportLeftAtTheTeamsUmaskIsNoMembersToRewrite)
{
    baueAuf(02775);
    const auto bestand = feBestandDesPlaners();
    ASSERT_NO_FATAL_FAILURE(feLegeAngebotAn());
    legeProjektAn7();
    ASSERT_NO_FATAL_FAILURE(fePlanerDatei("P7D3.exp",
                                          "'START DACH\r\nName;\"Süd\"\r\n'ENDE DACH\r\n'START BAUTEIL\r\nId;\"R1MODULE@1\"\r\n'ENDE BAUTEIL\r\n"));
    const QString exportPfad = QDir::currentPath() + QStringLiteral("/P7D3.exp");
    ASSERT_TRUE(projekttest::stirbtBei(
        [](platform::FileStep schritt, const QString& pfad) {
            return schritt == platform::FileStep::Rename && pfad.endsWith(QLatin1String("projekte/pro7/dach1"));
        },
        [&] {
            testsupport::AlsAndererBenutzer als(kFePlaner.uid, kFePlaner.gid(), kFePlaner.gruppen);
            ::umask(002);
            oeffne(7);
            dachImport(exportPfad, nullptr, true);
        }));
    const QStringList werkstaetten =
        QDir(QStringLiteral("projekte/pro7")).entryList({QStringLiteral(".dachimport*")}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(werkstaetten.size(), 1);
    const QByteArray akte = QFile::encodeName(QStringLiteral("projekte/pro7/") + werkstaetten[0]) + "/.exportdatei";
    {
        testsupport::AlsAndererBenutzer als(kFeMitglied.uid, kFeMitglied.gid(), kFeMitglied.gruppen);
        const int fd = ::open(akte.constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
        EXPECT_LT(fd, 0) << "Ein Mitglied kann den Vermerk umschreiben.";
        if (fd >= 0) {
            const QByteArray angebot = QFile::encodeName(QDir::currentPath()) + "/V/angebot.txt";
            EXPECT_EQ(::write(fd, angebot.constData(), static_cast<size_t>(angebot.size())), angebot.size());
            ::close(fd);
        }
    }
    ui->messages.clear();
    {
        testsupport::AlsAndererBenutzer als(kFePlaner.uid, kFePlaner.gid(), kFePlaner.gruppen);
        ASSERT_NO_FATAL_FAILURE(oeffne(7));
    }
    EXPECT_EQ(feEintraege(QStringLiteral("V")), feMitAngebot());
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("P7D3._xp")));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("projekte/pro7/dach1.dac")));
    EXPECT_TRUE(QFileInfo::exists(QStringLiteral("projekte/pro7/dach1/bau1.bau")));
    EXPECT_TRUE(ui->texts().contains(QStringLiteral("Beim letzten Mal wurde ein Dachimport abgebrochen:\nDach 1: Der Import wurde abgeschlossen.")))
        << ui->texts().join(QLatin1Char('|')).toStdString();
}
