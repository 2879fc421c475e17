// Writers never report a failed write as success and never leave a file half replaced: a full
// disk, a refused folder or a crash at any step leaves the old content byte for byte (or, for
// a set of files, every file old or every file new) and no temporary file behind.
#include "common/Schrittfehler.h"
#include "common/TestSupport.h"
#include "platform/AtomicFileSet.h"
#include "platform/DataPath.h"
#include "platform/StreamWrite.h"
#include "platform/Systemfehler.h"
#include "platform/TextFile.h"
#include <QCoreApplication>
#include <QDateTime>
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

// A target marked read-only, or a folder in its place, is refused before anything is written,
// with a German reason (Qt's own would be English), whoever runs the program.
TEST_F(SicheresSchreiben, ReadOnlyTargetOrFolderIsRefusedWithAGermanReason)
{
    ASSERT_TRUE(testsupport::writeBytes("Teile.txt", "alt"));
    QFile::setPermissions(QStringLiteral("Teile.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QDir().mkpath(QStringLiteral("stat1.txt"));
    struct Fall {
        const char* ziel;
        QString grund;
    };
    const Fall faelle[] = {
        {"Teile.txt", schreibschutzGrund(resolvePath(QStringLiteral("Teile.txt")))},
        {"stat1.txt", QStringLiteral("Das Ziel ist ein Ordner")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ziel);
        QString fehler;
        EXPECT_FALSE(writeFileAtomic(QString::fromLatin1(f.ziel), "neu", &fehler));
        EXPECT_EQ(fehler, f.grund);
    }
    EXPECT_TRUE(schreibschutzGrund(QStringLiteral("/a/b/Teile.txt")) == "Die Datei /a/b/Teile.txt ist schreibgeschützt.");
    QFile::setPermissions(QStringLiteral("Teile.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(testsupport::readBytes("Teile.txt"), "alt");
    EXPECT_EQ(testsupport::dateien(".").size(), 1);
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
    {"d.dac", "alt-dac"},
};
const testsupport::Dateibild kNeu = {
    {"d/a.baz", "NEU-A"},
    {"d/a.dai", "NEU-DAI"},
    {"d/neu2.baz", "NEU-KOPIE"},
    {"d.dac", "NEU-DAC"},
};

// The roof's kind of set: files replaced, a new file, one file removed, one in the folder above.
AtomicFileSet neuerSatz()
{
    AtomicFileSet satz(QStringLiteral("d\\a.jrn"));
    satz.write(QStringLiteral("d\\a.baz"), "NEU-A");
    satz.write(QStringLiteral("d\\a.dai"), "NEU-DAI");
    satz.write(QStringLiteral("d\\neu2.baz"), "NEU-KOPIE");
    satz.write(QStringLiteral("d.dac"), "NEU-DAC");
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
    QFile::remove(QStringLiteral("d.dac"));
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
        QFile::remove(QStringLiteral("d.dac"));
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
    EXPECT_TRUE(fehler.contains("ist beschädigt")) << fehler.toStdString();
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

namespace {

// A journal left in a folder may come from anywhere (a copied or unpacked roof folder): it may
// name only the files of its own folder and the file beside the folder that bears its name.
struct GepflanztesJournal {
    const char* fall;
    QByteArray inhalt;   // "$ABS" stands for the absolute path of the file outside
};

// Empties the scratch folder (not the folder itself: it is the working folder).
void leere()
{
    QDir hier(QStringLiteral("."));
    for (const QFileInfo& fi : hier.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.filePath()).removeRecursively();
        else
            QFile::remove(fi.filePath());
    }
}

} // namespace

TEST_F(SicheresSchreiben, PlantedJournalChangesNothingAndIsReportedAsDamaged)
{
    const QByteArray aussen = QFileInfo(QStringLiteral("aussen.txt")).absoluteFilePath().toUtf8();
    QByteArray zufall;
    for (int i = 0; i < 300; ++i)
        zufall.append(static_cast<char>((i * 73 + 11) % 256));
    const GepflanztesJournal faelle[] = {
        {"absoluter Pfad", "ZURUECK\r\nW;0;$ABS\r\n"},
        {"absoluter Pfad vorwaerts", "VOR\r\nR;$ABS\r\n"},
        {"zwei Ebenen hinauf", "VOR\r\nR;../../aussen.txt\r\n"},
        {"Nachbardatei oben", "VOR\r\nW;1;../nachbar.dac\r\n"},
        {"Unterordner", "VOR\r\nR;sub/x.baz\r\n"},
        {"Rueckstrich", "ZURUECK\r\nW;0;..\\d.dac\r\n"},
        {"Punkt-Punkt", "VOR\r\nR;..\r\n"},
        {"Laufwerk", "VOR\r\nR;c:x.baz\r\n"},
        {"leerer Name", "VOR\r\nR;\r\n"},
        {"unbekannte Zeile", "VOR\r\nW;1;a.baz\r\nX;a.dai\r\n"},
        {"Zufallsbytes", zufall},
        {"leer", ""},
    };
    auto lege = [] {
        leere();
        testsupport::writeBytes("aussen.txt", "aussen");
        testsupport::writeBytes("nachbar.dac", "nachbar");
        testsupport::writeBytes("d/a.baz", "alt-a");
        testsupport::writeBytes("d/a.baz.neu", "neu-a");
        testsupport::writeBytes("d/sub/x.baz", "x");
        testsupport::writeBytes("d.dac", "alt-dac");
        testsupport::writeBytes("d.dac.neu", "neu-dac");
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        lege();
        QByteArray inhalt = f.inhalt;
        inhalt.replace("$ABS", aussen);
        testsupport::writeBytes("d/a.jrn", inhalt);
        const testsupport::Dateibild vorher = alles();
        QString fehler;
        bool beschaedigt = false;
        EXPECT_FALSE(recoverFileSet(QStringLiteral("d\\a.jrn"), &fehler, &beschaedigt));
        EXPECT_TRUE(beschaedigt);
        EXPECT_TRUE(fehler.contains("Die Sicherungsdatei ") && fehler.contains("ist beschädigt")) << fehler.toStdString();
        // A commit behind it stops as well and leaves every file alone.
        AtomicFileSet satz(QStringLiteral("d\\a.jrn"));
        satz.write(QStringLiteral("d\\a.baz"), "NEU");
        EXPECT_FALSE(satz.commit(&fehler));
        EXPECT_TRUE(fehler.contains("ist beschädigt")) << fehler.toStdString();
        EXPECT_EQ(alles(), vorher);
    }

    // A journal that is a folder is damaged too, and its reason is German.
    lege();
    QDir().mkpath(QStringLiteral("d/a.jrn"));
    QString fehler;
    bool beschaedigt = false;
    EXPECT_FALSE(recoverFileSet(QStringLiteral("d\\a.jrn"), &fehler, &beschaedigt));
    EXPECT_TRUE(beschaedigt);
    EXPECT_TRUE(fehler.contains("Ordner")) << fehler.toStdString();
    EXPECT_TRUE(QFileInfo(QStringLiteral("d/a.jrn")).isDir());

    // The journal's own kinds of names still settle: the folder's files and its file above.
    lege();
    testsupport::writeBytes("d/a.jrn", "VOR\r\nW;1;a.baz\r\nW;1;../d.dac\r\n");
    ASSERT_TRUE(recoverFileSet(QStringLiteral("d\\a.jrn"), &fehler)) << fehler.toStdString();
    EXPECT_EQ(testsupport::readBytes("d/a.baz"), "neu-a");
    EXPECT_EQ(testsupport::readBytes("d.dac"), "neu-dac");
    EXPECT_EQ(testsupport::readBytes("nachbar.dac"), "nachbar");
}

// A set never names what its journal could not, and never moves or replaces a folder: a
// folder in a file's place (or in the place of its ".neu" or ".alt") stops the commit before
// anything is written, naming that folder.
TEST_F(SicheresSchreiben, FileSetRefusesFilesOutsideItsFolderAndFoldersInPlaceOfFiles)
{
    struct Fall {
        const char* fall;
        const char* ordner;   // made a folder before the commit; nullptr: none
        const char* ziel;     // a further target of the set
        const char* meldung;
    };
    const Fall faelle[] = {
        {"Ziel ausserhalb", nullptr, "aussen.txt", "nicht im Ordner"},
        {"Nachbar oben", nullptr, "nachbar.dac", "nicht im Ordner"},
        {"Ziel ist Ordner", "d/a.dai", "d\\a.dai", "d/a.dai steht ein Ordner"},
        {"neu ist Ordner", "d/a.baz.neu", "d\\a.dai", "d/a.baz.neu steht ein Ordner"},
        {"alt ist Ordner", "d.dac.alt", "d.dac", "d.dac.alt steht ein Ordner"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        leere();
        testsupport::writeBytes("aussen.txt", "aussen");
        testsupport::writeBytes("nachbar.dac", "nachbar");
        testsupport::writeBytes("d/a.baz", "alt-a");
        testsupport::writeBytes("d.dac", "alt-dac");
        if (f.ordner)
            QDir().mkpath(QString::fromLatin1(f.ordner) + "/drin");
        const testsupport::Dateibild vorher = alles();
        AtomicFileSet satz(QStringLiteral("d\\a.jrn"));
        satz.write(QStringLiteral("d\\a.baz"), "NEU");
        satz.write(QString::fromLatin1(f.ziel), "NEU");
        QString fehler;
        EXPECT_FALSE(satz.commit(&fehler));
        EXPECT_TRUE(QDir::fromNativeSeparators(fehler).contains(f.meldung)) << fehler.toStdString();
        EXPECT_EQ(alles(), vorher);
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("d/a.jrn")));
    }
}

// What a reader of the disk tells the user is German, also for a folder in a file's place.
TEST_F(SicheresSchreiben, ReadingAFolderOrAMissingFileGivesAGermanReason)
{
    QDir().mkpath(QStringLiteral("ordner.dac"));
    QByteArray bytes;
    QString fehler;
    EXPECT_FALSE(readFileBytes(QStringLiteral("ordner.dac"), bytes, &fehler));
    EXPECT_EQ(fehler, "An ihrer Stelle steht ein Ordner");
    EXPECT_FALSE(readFileBytes(QStringLiteral("fehlt.dac"), bytes, &fehler));
    EXPECT_EQ(fehler, "Datei oder Ordner nicht gefunden");
}

namespace {

// The names in a folder, hidden ones included.
QStringList namenIn(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void setzeAlter(const QString& pfad, qint64 sekunden)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << pfad.toStdString();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-sekunden), QFileDevice::FileModificationTime));
}

} // namespace

// Right before its rename, a writer's temporary file lies beside its target under a name that
// bears the program's mark and holds the whole new content; after it, only the target is there.
// The same for the atomic write and for a stream written in pieces (a download).
TEST_F(SicheresSchreiben, TemporaryFileBearsTheMarkUntilItsRename)
{
    const auto schreibeStrom = [](const QString& ziel, const QByteArray& bytes) {
        StreamWrite s(resolvePath(ziel));
        const int mitte = static_cast<int>(bytes.size() / 2);
        return s.open() == 0 && s.write(bytes.left(mitte)) == 0 && s.write(bytes.mid(mitte)) == 0 && s.sync() == 0 &&
               s.commit() == 0;
    };
    const std::function<bool(const QString&, const QByteArray&)> schreiber[] = {
        [](const QString& ziel, const QByteArray& bytes) { return writeFileAtomic(ziel, bytes); }, schreibeStrom};
    for (const auto& schreibe : schreiber) {
        QDir(QStringLiteral("d")).removeRecursively();
        ASSERT_TRUE(testsupport::writeBytes("d/Teile.txt", "alt"));
        QStringList davor;
        QByteArray inhalt;
        platform::setFileStepFault([&](FileStep schritt, const QString&) {
            if (schritt == FileStep::Rename) {
                davor = namenIn(QStringLiteral("d"));
                for (const QString& n : davor)
                    if (n != "Teile.txt")
                        inhalt = testsupport::readBytes("d/" + n);
            }
            return 0;
        });
        ASSERT_TRUE(schreibe(QStringLiteral("d/Teile.txt"), "neuer Inhalt"));
        setFileStepFault({});
        ASSERT_EQ(davor.size(), 2) << davor.join(' ').toStdString();
        EXPECT_TRUE(davor[0].startsWith(".Teile.txt.tegrion-") && istSchreibRest(davor[0])) << davor[0].toStdString();
        EXPECT_EQ(inhalt, "neuer Inhalt");
        EXPECT_EQ(namenIn(QStringLiteral("d")), QStringList{"Teile.txt"});
        EXPECT_EQ(testsupport::readBytes("d/Teile.txt"), "neuer Inhalt");
    }
}

// A replaced file keeps its permissions and a link stays a link to the file it replaced; a new
// file gets the usual ones.
TEST_F(SicheresSchreiben, ReplacedFileKeepsItsPermissionsAndLinks)
{
    // Owner, group and others; Qt adds what the running user may do.
    const auto rechte = [](const QString& p) { return QFileInfo(p).permissions() & 0x7077; };
    ASSERT_TRUE(testsupport::writeBytes("geteilt.txt", "alt"));
    const QFileDevice::Permissions geteilt =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(QStringLiteral("geteilt.txt"), geteilt));
    ASSERT_TRUE(testsupport::writeBytes("echt.txt", "alt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("echt.txt"), QStringLiteral("verweis.txt")));
    ASSERT_TRUE(testsupport::writeBytes("vorlage.txt", "x"));   // the permissions of a new file here

    ASSERT_TRUE(writeFileAtomic(QStringLiteral("geteilt.txt"), "neu"));
    EXPECT_EQ(rechte("geteilt.txt"), geteilt);
    ASSERT_TRUE(writeFileAtomic(QStringLiteral("verweis.txt"), "neu"));
    EXPECT_TRUE(QFileInfo(QStringLiteral("verweis.txt")).isSymLink());
    EXPECT_EQ(testsupport::readBytes("echt.txt"), "neu");
    ASSERT_TRUE(writeFileAtomic(QStringLiteral("frisch.txt"), "neu"));
    EXPECT_EQ(rechte("frisch.txt"), rechte("vorlage.txt"));
}

// Only a name with the mark, a target's name before it and six letters or digits behind it is a
// writer's temporary file; a planner's copies are not, whatever their endings.
TEST(SchreibReste, OnlyNamesWithTheMarkAreTemporaryFiles)
{
    const struct {
        const char* name;
        bool rest;
    } faelle[] = {
        {".Haken.bau.tegrion-Xq3Zr9", true},  {".tool1.def.tegrion-000000", true},
        {".x.tegrion-abcdef", true},          {"Haken.bau.tegrion-Xq3Zr9", false},
        {".tegrion-Xq3Zr9", false},           {".Haken.bau.tegrion-Xq3Zr", false},
        {".Haken.bau.tegrion-Xq3Zr9a", false}, {".Haken.bau.tegrion-Xq-Zr9", false},
        {".Haken.bau.TEGRION-Xq3Zr9", false}, {".Haken.bau.tegrion-Xq3Zrä", false},
        {"Haken.bau.backup", false},          {"Haken.bau.orig01", false},
        {"dummy.bin.Xq3Zr9", false},          {"Blendaus.dat.sicher", false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(istSchreibRest(QString::fromUtf8(f.name)), f.rest) << f.name;
    for (const QString& ziel : {QStringLiteral("Haken.bau"), QStringLiteral("Übersicht ä.txt"), QString(300, u'ß')}) {
        const QString name = schreibRestName(ziel);
        EXPECT_TRUE(istSchreibRest(name)) << name.toStdString();
        EXPECT_LE(QFile::encodeName(name).size(), 255);
        EXPECT_TRUE(ziel.startsWith(name.mid(1, name.size() - 16))) << name.toStdString();
    }
}

// The start-up's list: the temporary files of a folder older than the bound, no link and no
// folder of such a name, no file without the mark; schreibReste finds one target's at any age.
TEST_F(SicheresSchreiben, OldTemporaryFilesAreListedByTheirAge)
{
    for (const char* n : {".a.bau.tegrion-AAAAAA", ".b.bau.tegrion-BBBBBB", "a.bau.backup", ".a.bau.tegrion-CCCCCC"})
        ASSERT_TRUE(testsupport::writeBytes(QStringLiteral("d/") + n, "x"));
    setzeAlter(QStringLiteral("d/.a.bau.tegrion-AAAAAA"), 7200);
    setzeAlter(QStringLiteral("d/.b.bau.tegrion-BBBBBB"), 7200);
    setzeAlter(QStringLiteral("d/a.bau.backup"), 7200);
    QDir().mkpath(QStringLiteral("d/.c.bau.tegrion-DDDDDD"));
    ASSERT_TRUE(QFile::link(QStringLiteral("d/a.bau.backup"), QStringLiteral("d/.e.bau.tegrion-EEEEEE")));
    const QString d = QFileInfo(QStringLiteral("d")).absoluteFilePath() + QLatin1Char('/');
    QStringList alt = alteSchreibReste(d, QDateTime::currentDateTimeUtc().addSecs(-3600));
    alt.sort();
    EXPECT_EQ(alt, QStringList({d + ".a.bau.tegrion-AAAAAA", d + ".b.bau.tegrion-BBBBBB"}));
    QStringList vonA = schreibReste(d + "a.bau");
    vonA.sort();
    EXPECT_EQ(vonA, QStringList({d + ".a.bau.tegrion-AAAAAA", d + ".a.bau.tegrion-CCCCCC"}));
}

// A written copy is checked against the bytes in pieces, the caller's turn between them: equal,
// differing anywhere or in length, or unreadable with a German reason.
TEST_F(SicheresSchreiben, CopyIsCheckedPieceByPiece)
{
    QByteArray bytes(1 << 20, 'x');
    for (int i = 0; i < bytes.size(); i += 4093)
        bytes[i] = static_cast<char>(i % 251);
    ASSERT_TRUE(testsupport::writeBytes("kopie.bin", bytes));
    QByteArray anders = bytes;
    anders[bytes.size() - 1] = 'y';
    const struct {
        const char* fall;
        QByteArray erwartet;
        const char* pfad;
        bool gleich;
        const char* grund;
    } faelle[] = {
        {"gleich", bytes, "kopie.bin", true, ""},
        {"letztes Byte anders", anders, "kopie.bin", false, ""},
        {"Datei kuerzer", bytes + "z", "kopie.bin", false, ""},
        {"Datei laenger", bytes.left(bytes.size() - 1), "kopie.bin", false, ""},
        {"fehlt", bytes, "fehlt.bin", false, "Datei oder Ordner nicht gefunden"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        int zuege = 0;
        QString fehler = QStringLiteral("alt");
        EXPECT_EQ(dateiGleich(QString::fromLatin1(f.pfad), f.erwartet, &fehler, [&] { ++zuege; }), f.gleich);
        EXPECT_EQ(fehler, QString::fromUtf8(f.grund));
        if (f.gleich) {
            EXPECT_GE(zuege, 4);   // a megabyte in pieces of 256 KB
        }
    }
}
