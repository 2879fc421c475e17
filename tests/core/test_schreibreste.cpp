// The start-up's clean-up of what killed writers left: each temporary file's age by the clock
// of its own folder's file system (on a shared data folder the file server's), in linked project
// and roof folders too, and never out of the data folder's tree through a link to a parent.
#include "common/ArbeitsUhr.h"
#include "common/TestSupport.h"
#include "core/DateiLoeschen.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "core/Protokoll.h"
#include "platform/TextFile.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class SchreibResteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetProtokoll();
        core::resetLangeArbeitDienste();
        // The working folder is cleaned too: it lies beside the data folder, not above it.
        QDir().mkpath(dir.file("arbeit"));
        QDir::setCurrent(dir.file("arbeit"));
        core::einstellungen().NetzWerkPfad = dir.file("daten") + QLatin1Char('/');
    }
    void TearDown() override
    {
        platform::setOrdnerUhr({});
        core::resetEinstellungen();
        core::resetProtokoll();
    }

    // A temporary file at rel (below the scratch folder) stamped by this machine's clock, beside
    // the file it was written for unless that is missing (then it is that file's last copy).
    QString rest(const QString& rel, const QDateTime& stempel, bool zielDa = true) const
    {
        const QString pfad = dir.file(rel);
        EXPECT_TRUE(testsupport::writeBytes(pfad, "x"));
        if (zielDa) {
            EXPECT_TRUE(testsupport::writeBytes(platform::schreibRestZiel(pfad), "alt"));
        }
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        EXPECT_TRUE(f.setFileTime(stempel, QFileDevice::FileModificationTime));
        return QFileInfo(pfad).canonicalFilePath();
    }
    void verweis(const QString& ziel, const QString& rel) const
    {
        QDir().mkpath(QFileInfo(dir.file(rel)).path());
        ASSERT_TRUE(QFile::link(ziel, dir.file(rel))) << rel.toStdString();
    }
    testsupport::ScratchDir dir;
};

} // namespace

// Every file is stamped 2 h behind this machine's clock. The folder of project 1 runs on a file
// server's clock that is as far behind: its file is a save under way and stays. By the clock of
// every other folder the files are old and go, also in a project folder and a roof folder that
// are links to another disk. One whose file is missing is that file's last copy and stays. Links to a folder above (the data folder's parent, the project
// itself) and a link to itself are not followed: the file above the data folder stays.
TEST_F(SchreibResteTest, OldByTheFoldersClockGoInLinkedFoldersTooNeverAbove)
{
    const QDateTime hier = QDateTime::currentDateTimeUtc();
    const QDateTime stempel = hier.addSecs(-2 * 3600);
    QDir().mkpath(dir.file("daten/projekte/pro1/dach1"));
    const QString alt1 = rest("daten/projekte/pro1/dach1/.bauteile.baz.tegrion-AAAAAA", stempel);
    const QString frisch = rest("daten/projekte/pro1/.projekt.pro.tegrion-BBBBBB", stempel);
    const QString imVerweis = rest("anderswo/pro2/dach1/.bauteile.baz.tegrion-CCCCCC", stempel);
    const QString imDachVerweis = rest("anderswo/dach7/.bauteile.dai.tegrion-DDDDDD", stempel);
    const QString oben = rest(".aussen.txt.tegrion-EEEEEE", stempel);
    const QString arbeit = rest("arbeit/.dummy.bin.tegrion-FFFFFF", stempel);
    const QString letzteKopie = rest("daten/projekte/pro1/dach1/.dach1.dac.tegrion-GGGGGG", stempel, false);
    verweis(dir.file("anderswo/pro2"), "daten/projekte/pro2");
    verweis(dir.file("anderswo/dach7"), "daten/projekte/pro1/dach7");
    verweis(QStringLiteral("../.."), "daten/projekte/pro3");       // the data folder's parent
    verweis(QStringLiteral("."), "daten/projekte/pro1/dach8");      // its own project
    verweis(QStringLiteral("../.."), "daten/projekte/pro1/dach9");  // the data folder
    verweis(QStringLiteral("pro4"), "daten/projekte/pro4");         // itself

    const QString pro1 = QFileInfo(dir.file("daten/projekte/pro1")).canonicalFilePath();
    QStringList gefragt;
    platform::setOrdnerUhr([&](const QString& ordner) {
        gefragt << ordner;
        return ordner == pro1 ? hier.addSecs(-2 * 3600 + 60) : hier;
    });
    entferneAlteSchreibReste();

    for (const QString& weg : {alt1, imVerweis, imDachVerweis, arbeit})
        EXPECT_FALSE(QFileInfo::exists(weg)) << weg.toStdString();
    for (const QString& bleibt : {frisch, oben, letzteKopie})
        EXPECT_TRUE(QFileInfo::exists(bleibt)) << bleibt.toStdString();
    QStringList zeilen;
    for (const QString& z : core::protokoll().zeilen())
        if (z.contains(QStringLiteral("Rest einer abgebrochenen Sicherung entfernt: ")))
            zeilen << QFileInfo(z.section(QStringLiteral("entfernt: "), 1)).fileName();
    zeilen.sort();
    EXPECT_EQ(zeilen, QStringList({".bauteile.baz.tegrion-AAAAAA", ".bauteile.baz.tegrion-CCCCCC",
                                   ".bauteile.dai.tegrion-DDDDDD", ".dummy.bin.tegrion-FFFFFF"}));
    // Each folder with such a file is asked once, and nothing above the data folder.
    gefragt.sort();
    EXPECT_EQ(gefragt.removeDuplicates(), 0);
    for (const QString& ordner : gefragt)
        EXPECT_NE(ordner, QFileInfo(dir.path()).canonicalFilePath());
}

// The same files with the folders' clocks as this machine's own and one folder's clock 2 h
// ahead: a file fresh by this machine's clock is old by that folder's and goes.
TEST_F(SchreibResteTest, FreshByThisMachineButOldByTheFoldersClockGoes)
{
    const QDateTime hier = QDateTime::currentDateTimeUtc();
    QDir().mkpath(dir.file("daten/projekte/pro1"));
    const QString datei = rest("daten/projekte/pro1/.projekt.pro.tegrion-AAAAAA", hier);
    platform::setOrdnerUhr([&](const QString&) { return hier.addSecs(2 * 3600); });
    entferneAlteSchreibReste();
    EXPECT_FALSE(QFileInfo::exists(datei));
}

// 50 000 remainders in one folder, old by its clock: a STOP while they are removed ends the
// removals at the run's next pause, the rest stays for the next start.
TEST_F(SchreibResteTest, StopEndsTheRemovalsWithinOneFolder)
{
    constexpr int kAnzahl = 50000;
    const QString ordner = dir.file("daten/bauteile");
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (int i = 0; i < kAnzahl; ++i) {
        const QByteArray name = QFile::encodeName(ordner + QStringLiteral("/.t.bau.tegrion-%1A").arg(i, 5, 10, QLatin1Char('0')));
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0) << name.constData();
        ::close(fd);
    }
    const QDateTime hier = QDateTime::currentDateTimeUtc();
    platform::setOrdnerUhr([hier](const QString&) { return hier.addSecs(2 * 3600); });
    const auto uebrig = [&ordner] { return QDir(ordner).entryList(QDir::Files | QDir::Hidden).size(); };
    // The remainders go in the order of their names; STOP comes at the first pause after the
    // first of them went.
    ASSERT_TRUE(testsupport::writeBytes(ordner + QStringLiteral("/t.bau"), "alt"));
    const QString erste = ordner + QStringLiteral("/.t.bau.tegrion-00000A");
    testsupport::ArbeitsUhr uhr;
    uhr.schrittUhr();
    qsizetype beimStop = -1;
    core::langeArbeitDienste().stopGedrueckt = [&] {
        if (beimStop < 0 && !QFileInfo::exists(erste))
            beimStop = uebrig();
        return beimStop >= 0;
    };
    entferneAlteSchreibReste();
    ASSERT_GT(beimStop, 0) << "STOP came only after the last removal";
    EXPECT_LT(beimStop, kAnzahl + 1);  // the remainders left and their file t.bau
    EXPECT_EQ(uebrig(), beimStop) << "files removed after STOP";
}

namespace {

// Where the clean-up of the child process below works: the scratch folder of its parent.
const char* const kKindOrdner = "TEGRION_SCHREIBRESTE_ORDNER";

} // namespace

// Not a test of its own: the clean-up as a program whose machine clock the parent below sets.
TEST_F(SchreibResteTest, DISABLED_KindRaeumtAuf)
{
    const QString ordner = qEnvironmentVariable(kKindOrdner);
    ASSERT_FALSE(ordner.isEmpty());
    QDir::setCurrent(ordner + QStringLiteral("/arbeit"));
    core::einstellungen().NetzWerkPfad = ordner + QStringLiteral("/daten/");
    entferneAlteSchreibReste();
}

// The program on a workstation whose clock runs 3 h behind or ahead of the file server that
// holds the data folder (the machine's clock set by faketime; the files stamped by the file
// system's): a temporary file 2 h old by the folder's clock goes, one a minute old stays,
// whatever the machine's clock says of them.
TEST_F(SchreibResteTest, AgeIsMeasuredByTheFoldersClockNotTheMachines)
{
    const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
    if (faketime.isEmpty())
        GTEST_SKIP() << "faketime fehlt (Debian-Paket faketime): die Uhr eines zweiten Rechners ist nicht zu stellen";
    QDir().mkpath(dir.file("daten/bauteile"));
    for (const char* versatz : {"-3h", "+3h"}) {
        SCOPED_TRACE(versatz);
        const QDateTime hier = QDateTime::currentDateTimeUtc();
        const QString alt = rest("daten/bauteile/.a.bau.tegrion-AAAAAA", hier.addSecs(-2 * 3600));
        const QString frisch = rest("daten/bauteile/.b.bau.tegrion-BBBBBB", hier.addSecs(-60));
        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kKindOrdner), dir.path());
        // The files' stamps as the file system gives them, not shifted with the clock; the
        // sanitizer's runtime need not come first when faketime's library is loaded before it.
        env.insert(QStringLiteral("NO_FAKE_STAT"), QStringLiteral("1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
        kind.setProcessEnvironment(env);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(faketime, {QStringLiteral("--exclude-monotonic"), QStringLiteral("-f"), QString::fromLatin1(versatz),
                              QCoreApplication::applicationFilePath(),
                              QStringLiteral("--gtest_filter=SchreibResteTest.DISABLED_KindRaeumtAuf"),
                              QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(kind.waitForFinished(120000));
        const QByteArray ausgabe = kind.readAll();
        ASSERT_EQ(kind.exitCode(), 0) << ausgabe.constData();
        ASSERT_TRUE(ausgabe.contains("[  PASSED  ] 1 test")) << ausgabe.constData();
        EXPECT_FALSE(QFileInfo::exists(alt)) << "a file 2 h old by the folder's clock stayed";
        EXPECT_TRUE(QFileInfo::exists(frisch)) << "a file a minute old by the folder's clock went";
        QFile::remove(frisch);
    }
}
