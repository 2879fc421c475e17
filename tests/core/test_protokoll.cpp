#include "common/AlsAndererBenutzer.h"
#include "common/TestSupport.h"
#include "core/Benutzer.h"
#include "core/CoreHooks.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "platform/Cp1252.h"
#include "platform/SystemInfo.h"
#include "platform/StreamWrite.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QDir>
#include <sys/acl.h>
#include <cerrno>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class ProtokollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetProtokoll();
        core::resetHooks();
        core::setzeProtUhr([this] { return jetzt; });
        core::benutzer().BenutzerName = QStringLiteral("Müller");
    }
    void TearDown() override
    {
        core::resetProtokoll();
        core::resetHooks();
        core::benutzer() = core::Benutzer();
        core::resetEinstellungen();
    }

    QStringList liste() const { return core::protokoll().zeilen(); }
    // prot.txt split at CR LF; the text must end with CR LF and hold no lone LF.
    QStringList dateiZeilen() const
    {
        const QByteArray bytes = testsupport::readBytes(dir.file("prot.txt"));
        EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n"));
        EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
        QStringList z = platform::fromCp1252(bytes).split(QStringLiteral("\r\n"));
        if (!z.isEmpty() && z.last().isEmpty())
            z.removeLast();
        return z;
    }
    QStringList kopfZeilen() const
    {
        return {QStringLiteral("03-07-2024"), QStringLiteral("14:05:09"), QStringLiteral("Müller"),
                QStringLiteral("WinVersion ") + QString::number(platform::osMajorVersion())};
    }

    testsupport::ScratchDir dir;
    QDateTime jetzt{QDate(2024, 3, 7), QTime(14, 5, 9)};
};

TEST_F(ProtokollTest, RepeatedTextIsOneLineWithItsCount)
{
    prot(QStringLiteral("F:ladeDach:Datei fehlt"));
    jetzt = jetzt.addSecs(1);
    prot(QStringLiteral("F:ladeDach:Datei fehlt"));
    EXPECT_EQ(liste(), QStringList{QStringLiteral("14:05:10  1.mal: F:ladeDach:Datei fehlt")});
    jetzt = jetzt.addSecs(60 * 60 * 9);   // 23:05:10, 24-hour clock
    prot(QStringLiteral("F:ladeDach:Datei fehlt"));
    EXPECT_EQ(liste(), QStringList{QStringLiteral("23:05:10  2.mal: F:ladeDach:Datei fehlt")});
    EXPECT_EQ(core::protokoll().protWiederholungen, 2);
}

TEST_F(ProtokollTest, AlternatingTextsAreNotCounted)
{
    for (int i = 0; i < 2; ++i) {
        prot("A");
        prot("B");
    }
    EXPECT_EQ(liste(), (QStringList{"14:05:09 A", "14:05:09 B", "14:05:09 A", "14:05:09 B"}));
    EXPECT_EQ(core::protokoll().protWiederholungen, 0);
}

TEST_F(ProtokollTest, SchreibProtAddsLineAndLoadsWindow)
{
    EXPECT_FALSE(core::protokoll().fensterGeladen());
    schreibProt("F:splitkurz:Überlauf");
    EXPECT_EQ(liste(), QStringList{"14:05:09 F:splitkurz:Überlauf"});
    EXPECT_TRUE(core::protokoll().fensterGeladen());
}

TEST_F(ProtokollTest, FlushAppendsHeadAndLinesInCp1252WithCrLf)
{
    prot("Größe ändern");
    prot("zwei");
    ASSERT_TRUE(saveprot());
    EXPECT_TRUE(liste().isEmpty());
    EXPECT_TRUE(testsupport::readBytes(dir.file("prot.txt")).contains("Gr\xf6\xdf" "e \xe4ndern\r\n"));

    jetzt = jetzt.addSecs(1);
    prot("drei");
    ASSERT_TRUE(saveprot());
    QStringList erwartet = kopfZeilen();
    erwartet << "14:05:09 Größe ändern" << "14:05:09 zwei";
    QStringList zweiter = kopfZeilen();
    zweiter[1] = "14:05:10";
    erwartet << zweiter << "14:05:10 drei";   // no separator between flushes
    EXPECT_EQ(dateiZeilen(), erwartet);
}

TEST_F(ProtokollTest, UserNameLineIsEmptyWithoutName)
{
    core::benutzer().BenutzerName.clear();
    ASSERT_TRUE(saveprot());
    EXPECT_EQ(dateiZeilen().value(2), QString());
    EXPECT_EQ(dateiZeilen().size(), 4);
}

// The lines stay for the next flush, and the list tells the refusal once, with its reason.
TEST_F(ProtokollTest, FailedFlushKeepsTheLines)
{
    QDir().mkdir(dir.file("prot.txt"));   // a folder where the file should be
    prot("eins");
    prot("zwei");
    EXPECT_FALSE(saveprot());
    EXPECT_FALSE(saveprot());
    const QString verweigert = QStringLiteral("14:05:09 F:saveprot:") + dir.file("prot.txt") +
                               QStringLiteral(": An ihrer Stelle steht ein Ordner");
    EXPECT_EQ(liste(), (QStringList{"14:05:09 eins", "14:05:09 zwei", verweigert}));

    QDir().rmdir(dir.file("prot.txt"));
    ASSERT_TRUE(saveprot());
    EXPECT_TRUE(liste().isEmpty());
    EXPECT_EQ(dateiZeilen().mid(4), (QStringList{"14:05:09 eins", "14:05:09 zwei", verweigert}));
}

// The protocol and the event log are appended as a save finds its file: in a shared working
// folder (sticky, the world or the team may write it) a link another member planted in the log's
// place, leading to the user's own file elsewhere, is refused. No byte reaches that file or any
// other, and the refusal is told once, as a line of the protocol with its reason, however often
// the log is written.
TEST_F(ProtokollTest, LogLinkedByAnotherMemberOfASharedFolderIsRefusedAndToldOnce)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur als root kann der Test als zwei Benutzer schreiben.";
    constexpr uid_t kNutzer = 4712, kPflanzer = 4713;
    constexpr gid_t kTeam = 4720;
    ASSERT_EQ(::chmod(".", 0777), 0);
    const struct {
        const char* fall;
        mode_t modus;
    } ordner[] = {{"1777", 01777}, {"1770", 01770}};
    const struct {
        const char* fall;
        const char* datei;
        const char* zeile;
        std::function<void()> schreibe;
    } logs[] = {
        {"Protokoll", "prot.txt", "F:saveprot:",
         [] {
             prot("eins");
             saveprot();
             prot("zwei");
             sichereProtokoll();
             saveprot();
         }},
        {"Ereignisprotokoll", "tegrion.pro", "F:schreibeEreignis:",
         [] {
             core::starteEreignisLog(QStringLiteral("tegrion.pro"));
             core::schreibeEreignis(QStringLiteral("eins"));
             core::schreibeEreignis(QStringLiteral("zwei"));
         }},
    };
    const QString arbeit = QDir::currentPath();
    for (const auto& o : ordner) {
        for (const auto& l : logs) {
            SCOPED_TRACE(std::string(l.fall) + ", Ordner " + o.fall);
            core::resetProtokoll();
            core::setzeProtUhr([this] { return jetzt; });
            QDir(QStringLiteral("w")).removeRecursively();
            QDir(QStringLiteral("privat")).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(QStringLiteral("w")));
            ASSERT_EQ(::chown("w", 0, kTeam), 0);
            ASSERT_EQ(::chmod("w", o.modus), 0);
            ASSERT_TRUE(testsupport::writeBytes("privat/Teile.txt", "12 Bytes alt"));
            for (const char* pfad : {"privat", "privat/Teile.txt"})
                ASSERT_EQ(::chown(pfad, kNutzer, kNutzer), 0);
            ASSERT_EQ(::chmod("privat", 0700), 0);
            const QByteArray verweis = QByteArray("w/") + l.datei;
            ASSERT_EQ(::symlink("../privat/Teile.txt", verweis.constData()), 0);
            ASSERT_EQ(::lchown(verweis.constData(), kPflanzer, kPflanzer), 0);
            ASSERT_TRUE(QDir::setCurrent(QStringLiteral("w")));
            {
                testsupport::AlsAndererBenutzer als(kNutzer, kNutzer, {kNutzer, kTeam});
                l.schreibe();
            }
            ASSERT_TRUE(QDir::setCurrent(arbeit));
            EXPECT_EQ(testsupport::readBytes("privat/Teile.txt"), "12 Bytes alt");
            const QDir::Filters wieEsSteht = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
            EXPECT_EQ(QDir(QStringLiteral("w")).entryList(wieEsSteht), QStringList{QString::fromLatin1(l.datei)});
            EXPECT_EQ(QDir(QStringLiteral("privat")).entryList(wieEsSteht), QStringList{"Teile.txt"});
            const QStringList gemeldet = liste().filter(QString::fromLatin1(l.zeile));
            EXPECT_EQ(gemeldet.size(), 1) << liste().join('|').toStdString();
            for (const QString& z : gemeldet)
                EXPECT_TRUE(z.endsWith(QStringLiteral(": ") + platform::fremderVerweisGrund())) << z.toStdString();
        }
    }
}

TEST_F(ProtokollTest, RepeatAfterUserEmptiedListFlushesAndCounts)
{
    prot("X");
    core::protokoll().leerenOhneSchreiben();
    EXPECT_FALSE(testsupport::readBytes(dir.file("prot.txt")).size() > 0);
    jetzt = jetzt.addSecs(2);
    prot("X");
    EXPECT_EQ(liste(), QStringList{"14:05:11  1.mal: X"});
    QStringList kopf = kopfZeilen();
    kopf[1] = "14:05:11";
    EXPECT_EQ(dateiZeilen(), kopf);   // the emptied list went out as the four head lines
}

// The line that finds the list full opens the new list once, with its time, and reaches the
// file once at the next flush.
TEST_F(ProtokollTest, FullListIsFlushedAndStartsWithTheLineOnce)
{
    auto& p = core::protokoll();
    for (int i = 0; i < core::Protokoll::MaxZeilen; ++i)
        p.prot(QString::number(i));
    ASSERT_EQ(p.anzahl(), core::Protokoll::MaxZeilen);
    p.prot("neu");
    EXPECT_EQ(liste(), QStringList{"14:05:09 neu"});
    QStringList datei = dateiZeilen();
    ASSERT_EQ(datei.size(), 4 + core::Protokoll::MaxZeilen);
    EXPECT_EQ(datei[4], "14:05:09 0");
    EXPECT_EQ(datei.last(), "14:05:09 32766");

    ASSERT_TRUE(saveprot());
    datei = dateiZeilen();
    EXPECT_EQ(datei.count("14:05:09 neu"), 1);
    EXPECT_EQ(datei.count("neu"), 0);
}

// The new list starts with the line, and then the refusal, which the emptied list must not take.
TEST_F(ProtokollTest, FullListIsEmptiedEvenWhenTheFileCannotBeWritten)
{
    QDir().mkdir(dir.file("prot.txt"));
    auto& p = core::protokoll();
    for (int i = 0; i < core::Protokoll::MaxZeilen; ++i)
        p.prot(QString::number(i));
    p.prot("neu");
    EXPECT_EQ(liste(), (QStringList{"14:05:09 neu", QStringLiteral("14:05:09 F:saveprot:") + dir.file("prot.txt") +
                                                        QStringLiteral(": An ihrer Stelle steht ein Ordner")}));
}

TEST_F(ProtokollTest, ClosingTheWindowFlushesEvenAnEmptyList)
{
    auto& p = core::protokoll();
    p.fensterLaden();
    p.fensterEntladen();
    EXPECT_FALSE(p.fensterGeladen());
    EXPECT_EQ(dateiZeilen(), kopfZeilen());
}

TEST_F(ProtokollTest, RepeatMemorySurvivesFlush)
{
    prot("Y");
    ASSERT_TRUE(saveprot());
    prot("Y");
    EXPECT_EQ(liste().size(), 1);
    EXPECT_TRUE(liste()[0].endsWith(" 1.mal: Y"));
}

// What a crash must not take along (a failed save, the program's end) goes to the file at
// once; the window keeps showing it, and later flushes write each line once, a line whose
// repeat count grew after it was written once more with its count.
TEST_F(ProtokollTest, SecuringWritesOnlyNewLinesAndKeepsTheList)
{
    prot("eins");
    prot("F:savedach:Platte voll");
    ASSERT_TRUE(sichereProtokoll());
    EXPECT_EQ(liste().size(), 2);
    QStringList erwartet = kopfZeilen() + QStringList{"14:05:09 eins", "14:05:09 F:savedach:Platte voll"};
    EXPECT_EQ(dateiZeilen(), erwartet);

    ASSERT_TRUE(sichereProtokoll());   // nothing new: the file stays as it is
    EXPECT_EQ(dateiZeilen(), erwartet);

    prot("F:savedach:Platte voll");   // the written last line gets its count
    prot("drei");
    ASSERT_TRUE(saveprot());
    EXPECT_TRUE(liste().isEmpty());
    erwartet += kopfZeilen() + QStringList{"14:05:09  1.mal: F:savedach:Platte voll", "14:05:09 drei"};
    EXPECT_EQ(dateiZeilen(), erwartet);
}

TEST_F(ProtokollTest, SecuringAfterTheUserEmptiedTheListWritesTheNewLinesOnly)
{
    prot("alt");
    ASSERT_TRUE(sichereProtokoll());
    core::protokoll().leerenOhneSchreiben();
    prot("neu");
    ASSERT_TRUE(sichereProtokoll());
    EXPECT_EQ(dateiZeilen(), kopfZeilen() + QStringList{"14:05:09 alt"} + kopfZeilen() + QStringList{"14:05:09 neu"});
}

TEST_F(ProtokollTest, SupportTextLines)
{
    auto& h = core::hooks();
    h.bildschirmGroesse = [] { return QSize(1920, 1080); };
    h.zaehleProjekte = [] { return 3; };
    h.zaehleDaecher = [] { return 7; };
    core::einstellungen().NetzWerkPfad = QStringLiteral("\\\\server\\daten\\");

    const QString text = machSupportInfo();
    ASSERT_TRUE(text.endsWith("\r\n"));
    const QStringList z = text.chopped(2).split("\r\n");
    ASSERT_EQ(z.size(), 10);
    EXPECT_EQ(z[0], "Zeit: 14:05:09");
    EXPECT_TRUE(QRegularExpression("^Version:\\d+\\.\\d+\\.\\d+$").match(z[1]).hasMatch()) << z[1].toStdString();
    EXPECT_EQ(z[2], "User:" + platform::userName());
    EXPECT_EQ(z[3], "Screen: 1920x 1080");
    EXPECT_EQ(z[4], "Dir:" + QDir::toNativeSeparators(QDir::currentPath()));
    EXPECT_EQ(z[5], "Projekte: 3");
    EXPECT_EQ(z[6], "Dächer: 7");
    EXPECT_EQ(z[7], "Datum:03-07-2024");
    EXPECT_EQ(z[8], "NetzWerkPfad:\\\\server\\daten\\");
    EXPECT_EQ(z[9], "Computername:" + holComputername());
    EXPECT_FALSE(holComputername().isEmpty());
}

TEST_F(ProtokollTest, SupportTextWithoutServicesCountsNothing)
{
    const QStringList z = machSupportInfo().chopped(2).split("\r\n");
    EXPECT_EQ(z[3], "Screen: 0x 0");
    EXPECT_EQ(z[5], "Projekte: 0");
    EXPECT_EQ(z[8], "NetzWerkPfad:");
}

TEST_F(ProtokollTest, WarningLinesAndAttention)
{
    int beachten = 0;
    core::hooks().warnungenBeachten = [&] { ++beachten; };
    auto& w = core::warnungen();

    meldeWarnung("Schiene zu kurz", 0);
    EXPECT_EQ(beachten, 1);
    EXPECT_TRUE(w.sichtbar());
    EXPECT_TRUE(w.minimiert());

    // The user restored the window: further warnings do not call again.
    w.setzeFensterZustand(true, false);
    meldeWarnung("Überstand", 5);
    meldeWarnung("negativ", -3);
    EXPECT_EQ(beachten, 1);
    EXPECT_EQ(w.zeilen(), (QStringList{"14:05:09 Schiene zu kurz", "14:05:09 Überstand # 5",
                                        "14:05:09 negativ #-3"}));

    w.setzeFensterZustand(true, true);
    meldeWarnung("wieder", 0);
    EXPECT_EQ(beachten, 2);
}

} // namespace

// A folder the writers could not sync after a rename is a protocol line, also when the save
// runs on a helper thread (the line then arrives on the protocol's thread); the save stands.
TEST_F(ProtokollTest, FolderThatCouldNotBeSyncedIsAProtocolLine)
{
    core::protokolliereDateiMeldungen();
    platform::setFileStepFault([](platform::FileStep art, const QString&) {
        return art == platform::FileStep::SyncFolder ? EIO : 0;
    });
    const QString zeile = QStringLiteral("14:05:09 F:syncOrdner:") + QDir::currentPath() +
                          QStringLiteral(": Ein-/Ausgabefehler");
    EXPECT_TRUE(platform::writeFileAtomic(QStringLiteral("Teile.txt"), "neu"));
    EXPECT_EQ(liste(), QStringList{zeile});

    QDir().mkpath(QStringLiteral("sub"));
    EXPECT_TRUE(std::async(std::launch::async, [] {
                    return platform::writeFileAtomic(QStringLiteral("sub/Teile.txt"), "neu");
                }).get());
    EXPECT_EQ(liste().size(), 1);   // not on the helper thread
    EXPECT_TRUE(testsupport::warteBis([this] { return liste().size() == 2; }));
    EXPECT_EQ(liste().value(1), QStringLiteral("14:05:09 F:syncOrdner:") + QDir::currentPath() +
                                    QStringLiteral("/sub: Ein-/Ausgabefehler"));
    platform::setFileStepFault({});
    platform::setOrdnerSyncMeldung({});
    EXPECT_EQ(testsupport::readBytes(QStringLiteral("sub/Teile.txt")), "neu");
}

// Who lost access to a saved file (the new file could hold no access list) is a protocol line
// per file at once, and one message for all of them once the saving command is through, which
// says what happened to the file's rights.
TEST_F(ProtokollTest, LostAccessIsAProtocolLineAndOneMessage)
{
    platform::ScopedScriptedUi ui;
    core::protokolliereDateiMeldungen();
    platform::setZugriffslistenFehler([](const QString&) { return EOPNOTSUPP; });
    const QStringList dateien = {QStringLiteral("a.txt"), QStringLiteral("b.txt")};
    for (const QString& d : dateien) {
        ASSERT_TRUE(testsupport::writeBytes(d, "alt"));
        acl_t liste = ::acl_from_text("u::rw-,u:4711:rw-,g::r--,m::rw-,o::---");
        const bool gesetzt = liste && ::acl_set_file(QFile::encodeName(d).constData(), ACL_TYPE_ACCESS, liste) == 0;
        ::acl_free(liste);
        if (!gesetzt) {
            platform::setZugriffslistenFehler({});
            platform::setZugriffsMeldung({});
            GTEST_SKIP() << "Keine Zugriffslisten (setfacl) hier.";
        }
    }
    for (const QString& d : dateien)
        EXPECT_TRUE(platform::writeFileAtomic(d, "neu"));
    platform::setZugriffslistenFehler({});
    QStringList erwartet;
    for (const QString& d : dateien)
        erwartet << QStringLiteral("14:05:09 F:Zugriff:") + QDir::toNativeSeparators(QDir::current().absoluteFilePath(d)) +
                        QStringLiteral(": Benutzer 4711 (das Dateisystem kennt keine Zugriffslisten)");
    EXPECT_EQ(liste(), erwartet);
    EXPECT_TRUE(ui.get().messages.isEmpty());   // not in the middle of the command's work
    EXPECT_TRUE(testsupport::warteBis([&ui] { return !ui.get().messages.isEmpty(); }));
    ASSERT_EQ(ui.get().messages.size(), 1);
    const QString text = ui.get().messages[0].text;
    for (const QString& d : dateien)
        EXPECT_TRUE(text.contains(d + QStringLiteral(" ist gespeichert, aber das Dateisystem kennt keine Zugriffslisten.\n")))
            << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Nicht mehr öffnen können sie: Benutzer 4711."))) << text.toStdString();
    platform::setZugriffsMeldung({});
    platform::setOrdnerSyncMeldung({});
}
