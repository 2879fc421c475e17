// Writers never report a failed write as success and never leave a file half replaced: a full
// disk, a refused folder or a crash at any step leaves the old content byte for byte (or, for
// a set of files, every file old or every file new) and no temporary file behind.
#include "common/Schrittfehler.h"
#include "common/TestSupport.h"
#include "platform/AtomicFileSet.h"
#include "platform/Systemfehler.h"
#include "platform/TextFile.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using testsupport::Schrittfehler;

namespace {

class SicheresSchreiben : public ::testing::Test {
protected:
    testsupport::ScratchDir dir;
    void TearDown() override
    {
        setFileStepFault({});
        setAtomicWriteFault({});
    }
};

} // namespace

TEST_F(SicheresSchreiben, AtomicWriteRefusesEveryFailedStepAndKeepsTheOldFile)
{
    struct Fall {
        FileStep schritt;
        int errnum;
        const char* grund;
    };
    const Fall faelle[] = {
        {FileStep::Create, EACCES, "Zugriff verweigert"},
        {FileStep::Write, ENOSPC, "Kein Speicherplatz auf dem Gerät"},
        {FileStep::Write, EDQUOT, "Speicherplatzkontingent überschritten"},
        {FileStep::Sync, EIO, "Ein-/Ausgabefehler"},
        {FileStep::Rename, EROFS, "Das Dateisystem ist schreibgeschützt"},
    };
    // Small enough for Qt's write buffer, which once swallowed the failed flush of a full disk.
    const QByteArray alt("Bauteile; 10\r\n");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.grund);
        QDir(QStringLiteral("d")).removeRecursively();
        ASSERT_TRUE(testsupport::writeBytes("d/bauteile.dai", alt));
        setFileStepFault([&](FileStep s, const QString&) { return s == f.schritt ? f.errnum : 0; });
        QString fehler;
        EXPECT_FALSE(writeFileAtomic(QStringLiteral("d\\BAUTEILE.dai"), "Bauteile; 30\r\n", &fehler));
        EXPECT_EQ(fehler, QString::fromUtf8(f.grund));
        EXPECT_EQ(testsupport::dateien("d"), (testsupport::Dateibild{{"d/bauteile.dai", alt}}));
        setFileStepFault({});
    }
    // Without a fault the same write goes through.
    EXPECT_TRUE(writeFileAtomic(QStringLiteral("d\\bauteile.dai"), "Bauteile; 30\r\n"));
    EXPECT_EQ(testsupport::readBytes("d/bauteile.dai"), "Bauteile; 30\r\n");
}

TEST_F(SicheresSchreiben, RealSystemFailuresAreReportedInGerman)
{
    QDir().mkpath(QStringLiteral("nur_lesen"));
    ASSERT_TRUE(testsupport::writeBytes("nur_lesen/a.txt", "alt"));
    QFile::setPermissions(QStringLiteral("nur_lesen"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString fehler;
    const bool ok = writeFileAtomic(QStringLiteral("nur_lesen/a.txt"), "neu", &fehler);
    QFile::setPermissions(QStringLiteral("nur_lesen"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (ok)
        GTEST_SKIP() << "permissions do not stop writing here (running as root)";
    EXPECT_EQ(fehler, "Zugriff verweigert");
    EXPECT_EQ(testsupport::readBytes("nur_lesen/a.txt"), "alt");
    EXPECT_EQ(testsupport::dateien("nur_lesen").size(), 1);
}

TEST_F(SicheresSchreiben, SystemErrorTexts)
{
    EXPECT_EQ(systemFehlerText(ENOSPC), "Kein Speicherplatz auf dem Gerät");
    EXPECT_EQ(systemFehlerText(EPERM), "Zugriff verweigert");
    // An unknown number keeps the system's text and shows the number.
    EXPECT_TRUE(systemFehlerText(EPROTO).endsWith("(Fehler " + QString::number(EPROTO) + ")"));
    // Qt's text of the same error number becomes the German one; another text stays.
    EXPECT_EQ(systemFehlerGrund(ENOSPC, QStringLiteral("x: ") + QString::fromLocal8Bit(strerror(ENOSPC))),
              "Kein Speicherplatz auf dem Gerät");
    EXPECT_EQ(systemFehlerGrund(ENOSPC, QStringLiteral("Unbekannt")), "Unbekannt");
    EXPECT_EQ(systemFehlerGrund(0, QString()), "Unbekannter Fehler");
}

namespace {

const testsupport::Dateibild kAlt = {
    {"d/a.baz", "alt-a"},
    {"d/a.dai", "alt-dai"},
    {"d/weg.bau", "alt-weg"},
    {"oben.dac", "alt-dac"},
};
const testsupport::Dateibild kNeu = {
    {"d/a.baz", "NEU-A"},
    {"d/a.dai", "NEU-DAI"},
    {"d/neu2.baz", "NEU-KOPIE"},
    {"oben.dac", "NEU-DAC"},
};

// The roof's kind of set: files replaced, a new file, one file removed, one in the folder above.
AtomicFileSet neuerSatz()
{
    AtomicFileSet satz(QStringLiteral("d\\a.jrn"));
    satz.write(QStringLiteral("d\\a.baz"), "NEU-A");
    satz.write(QStringLiteral("d\\a.dai"), "NEU-DAI");
    satz.write(QStringLiteral("d\\neu2.baz"), "NEU-KOPIE");
    satz.write(QStringLiteral("oben.dac"), "NEU-DAC");
    satz.remove(QStringLiteral("d\\weg.bau"));
    return satz;
}

testsupport::Dateibild alles()
{
    const testsupport::Dateibild b = testsupport::dateien(".");
    testsupport::Dateibild out;
    for (auto it = b.cbegin(); it != b.cend(); ++it)
        out.insert(QDir::cleanPath(it.key()), it.value());
    return out;
}

void legeAltAn()
{
    QDir(QStringLiteral("d")).removeRecursively();
    QFile::remove(QStringLiteral("oben.dac"));
    for (auto it = kAlt.cbegin(); it != kAlt.cend(); ++it)
        testsupport::writeBytes(it.key(), it.value());
}

} // namespace

TEST_F(SicheresSchreiben, FileSetReplacesAllFilesAndLeavesNothingBehind)
{
    legeAltAn();
    AtomicFileSet satz = neuerSatz();
    QString fehler;
    ASSERT_TRUE(satz.commit(&fehler)) << fehler.toStdString();
    EXPECT_EQ(alles(), kNeu);
}

// Every step of a commit fails in turn (a full disk), and the disk is also taken as a crash
// right before each step leaves it: after recovery all files are old or all are new.
TEST_F(SicheresSchreiben, FileSetFailingOrInterruptedAtAnyStepIsOldOrNew)
{
    legeAltAn();
    int schritte = 0;
    {
        Schrittfehler zaehler;
        zaehler.an();
        ASSERT_TRUE(neuerSatz().commit());
        schritte = zaehler.gezaehlt;
    }
    ASSERT_GT(schritte, 10);

    int alte = 0, neue = 0;
    for (int n = 1; n <= schritte; ++n) {
        SCOPED_TRACE(n);
        legeAltAn();
        QString fehler;
        bool ok = false;
        {
            Schrittfehler voll{n, ENOSPC};
            voll.an();
            ok = neuerSatz().commit(&fehler);
        }
        ASSERT_TRUE(recoverFileSet(QStringLiteral("d\\a.jrn")));
        if (ok) {
            EXPECT_EQ(alles(), kNeu);   // only clearing up failed
        } else {
            EXPECT_EQ(alles(), kAlt);
            EXPECT_TRUE(fehler.contains("Kein Speicherplatz auf dem Gerät")) << fehler.toStdString();
        }

        legeAltAn();
        testsupport::Dateibild absturz;
        {
            Schrittfehler tod{n};
            tod.davor = [&] { absturz = alles(); };
            tod.an();
            ASSERT_TRUE(neuerSatz().commit());
        }
        testsupport::stelleHer(QStringLiteral("d"), {});
        QFile::remove(QStringLiteral("oben.dac"));
        for (auto it = absturz.cbegin(); it != absturz.cend(); ++it)
            testsupport::writeBytes(it.key(), it.value());
        ASSERT_TRUE(recoverFileSet(QStringLiteral("d\\a.jrn"), &fehler)) << fehler.toStdString();
        const testsupport::Dateibild nachher = alles();
        EXPECT_TRUE(nachher == kAlt || nachher == kNeu);
        alte += nachher == kAlt;
        neue += nachher == kNeu;
    }
    EXPECT_GT(alte, 0);
    EXPECT_GT(neue, 0);
}

TEST_F(SicheresSchreiben, FileSetSettlesALeftoverJournalBeforeItsOwnStep)
{
    legeAltAn();
    testsupport::writeBytes("d/a.jrn", "kaputt\r\n");
    QString fehler;
    EXPECT_FALSE(neuerSatz().commit(&fehler));
    EXPECT_TRUE(fehler.contains("Das Journal ist beschädigt"));
    EXPECT_FALSE(recoverFileSet(QStringLiteral("d\\a.jrn")));
    // Nothing of the set was touched.
    testsupport::Dateibild erwartet = kAlt;
    erwartet.insert("d/a.jrn", "kaputt\r\n");
    EXPECT_EQ(alles(), erwartet);
}

// A real full file system: this test runs itself again in a private mount namespace with a
// 64 KiB tmpfs (root or user namespaces needed); where mounting is not allowed it is skipped.
TEST(VollesDateisystem, WriterRefusesAndTheOldFileStays)
{
    const QString innen = qEnvironmentVariable("TEGRION_VOLLER_ORDNER");
    if (innen.isEmpty()) {
        QTemporaryDir mountpunkt;
        ASSERT_TRUE(mountpunkt.isValid());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TEGRION_VOLLER_ORDNER"), mountpunkt.path());
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("unshare"),
                {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("echo INNEN; mount -t tmpfs -o size=64k tegrion \"$1\" || exit 77; "
                                "exec \"$2\" --gtest_filter=VollesDateisystem.*"),
                 QStringLiteral("sh"), mountpunkt.path(), QCoreApplication::applicationFilePath()});
        if (!p.waitForStarted())
            GTEST_SKIP() << "unshare is not there";
        p.waitForFinished(120000);
        const QString ausgabe = QString::fromLocal8Bit(p.readAll());
        if (!ausgabe.startsWith(QStringLiteral("INNEN")) || p.exitCode() == 77)
            GTEST_SKIP() << "mounting is not allowed here: " << ausgabe.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << ausgabe.toStdString();
        return;
    }

    QDir::setCurrent(innen);
    const QByteArray alt("Bauteile; 10\r\n");
    ASSERT_TRUE(testsupport::writeBytes("bauteile.dai", alt));
    ASSERT_TRUE(testsupport::writeBytes("dach2.dac", "alt\r\n"));
    // Fill what is left, to the last byte.
    {
        QFile f(QStringLiteral("fueller"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(512, 'x');
        while (f.write(block) == block.size()) {
        }
        while (f.write("x", 1) == 1) {
        }
    }
    const testsupport::Dateibild vorher = testsupport::dateien(QStringLiteral("."));

    // Smaller than Qt's write buffer: once reported as written and left an empty file.
    QString fehler;
    EXPECT_FALSE(writeFileAtomic(QStringLiteral("bauteile.dai"), "Bauteile; 30\r\n", &fehler));
    EXPECT_EQ(fehler, "Kein Speicherplatz auf dem Gerät");
    EXPECT_FALSE(writeFileAtomic(QStringLiteral("bauteile.dai"), QByteArray(100000, 'y'), &fehler));
    EXPECT_EQ(fehler, "Kein Speicherplatz auf dem Gerät");

    AtomicFileSet satz(QStringLiteral("a.jrn"));
    satz.write(QStringLiteral("bauteile.dai"), "Bauteile; 30\r\n");
    satz.write(QStringLiteral("dach2.dac"), "neu\r\n");
    EXPECT_FALSE(satz.commit(&fehler));
    EXPECT_TRUE(fehler.contains("Kein Speicherplatz auf dem Gerät")) << fehler.toStdString();

    EXPECT_EQ(testsupport::dateien(QStringLiteral(".")), vorher);
}
