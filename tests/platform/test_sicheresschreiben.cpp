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
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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
        setOrdnerUhr({});
        setOrdnerSyncMeldung({});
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
        {FileStep::ReadRights, EIO, "Ein-/Ausgabefehler"},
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

// Every file and link below the scratch folder: a link by where it leads, a file by its content.
testsupport::Dateibild alles()
{
    testsupport::Dateibild out;
    QDirIterator it(QStringLiteral("."), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        if (fi.isSymLink())
            out.insert(QDir::cleanPath(fi.filePath()), "-> " + fi.symLinkTarget().toUtf8());
        else if (!fi.isDir())
            out.insert(QDir::cleanPath(fi.filePath()), testsupport::readBytes(fi.filePath()));
    }
    return out;
}

// Empties the scratch folder (not the folder itself: it is the working folder).
void leere()
{
    QDir hier(QStringLiteral("."));
    for (const QFileInfo& fi : hier.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (fi.isDir() && !fi.isSymLink())
            QDir(fi.filePath()).removeRecursively();
        else
            QFile::remove(fi.filePath());
    }
}

// Makes the scratch folder hold exactly this picture again, links as links: a disk after a crash.
void stelleHerAlles(const testsupport::Dateibild& bild)
{
    leere();
    for (auto it = bild.cbegin(); it != bild.cend(); ++it) {
        if (it.value().startsWith("-> ")) {
            QDir().mkpath(QFileInfo(it.key()).path());
            QFile::link(QString::fromUtf8(it.value().mid(3)), it.key());
        } else {
            testsupport::writeBytes(it.key(), it.value());
        }
    }
}

// The roof's kind of set: files replaced, a new file, one file removed, one in the folder above.
// With verweise, the roof file, one replaced file and the removed one are links into another
// folder ("echt"): the files they lead to take the new contents, the removed link goes alone.
void legeAn(bool verweise, bool neu)
{
    leere();
    const auto datei = [verweise](const QString& pfad, const QByteArray& inhalt, bool verweis) {
        if (!verweise || !verweis) {
            testsupport::writeBytes(pfad, inhalt);
            return;
        }
        const QString echt = QStringLiteral("echt/") + QFileInfo(pfad).fileName();
        testsupport::writeBytes(echt, inhalt);
        QFile::link(QFileInfo(echt).absoluteFilePath(), pfad);
    };
    QDir().mkpath(QStringLiteral("d"));
    datei(QStringLiteral("d/a.baz"), neu ? "NEU-A" : "alt-a", true);
    datei(QStringLiteral("d/a.dai"), neu ? "NEU-DAI" : "alt-dai", false);
    datei(QStringLiteral("d.dac"), neu ? "NEU-DAC" : "alt-dac", true);
    if (neu) {
        datei(QStringLiteral("d/neu2.baz"), "NEU-KOPIE", false);
        if (verweise)
            testsupport::writeBytes("echt/weg.bau", "alt-weg");
    } else {
        datei(QStringLiteral("d/weg.bau"), "alt-weg", true);
    }
}

testsupport::Dateibild bild(bool verweise, bool neu)
{
    legeAn(verweise, neu);
    return alles();
}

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

} // namespace

// After a commit every file is new and nothing of the step is left; a link stays a link and the
// file it leads to holds the new content.
TEST_F(SicheresSchreiben, FileSetReplacesAllFilesAndLeavesNothingBehind)
{
    for (const bool verweise : {false, true}) {
        SCOPED_TRACE(verweise ? "links" : "plain files");
        const testsupport::Dateibild kNeu = bild(verweise, true);
        legeAn(verweise, false);
        AtomicFileSet satz = neuerSatz();
        QString fehler;
        ASSERT_TRUE(satz.commit(&fehler)) << fehler.toStdString();
        EXPECT_EQ(alles(), kNeu);
    }
}

// Every step of a commit fails in turn (a full disk), and the disk is also taken as a crash
// right before each step leaves it: after recovery all files are old or all are new, links and
// the files they lead to included.
TEST_F(SicheresSchreiben, FileSetFailingOrInterruptedAtAnyStepIsOldOrNew)
{
    for (const bool verweise : {false, true}) {
        SCOPED_TRACE(verweise ? "links" : "plain files");
        const testsupport::Dateibild kAlt = bild(verweise, false);
        const testsupport::Dateibild kNeu = bild(verweise, true);
        legeAn(verweise, false);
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
            legeAn(verweise, false);
            QString fehler;
            bool ok = false;
            {
                Schrittfehler voll{n, ENOSPC};
                voll.an();
                ok = neuerSatz().commit(&fehler);
            }
            ASSERT_TRUE(recoverFileSet(QStringLiteral("d\\a.jrn")));
            if (ok) {
                EXPECT_EQ(alles(), kNeu);   // only clearing up or a folder's sync failed
            } else {
                EXPECT_EQ(alles(), kAlt);
                EXPECT_TRUE(fehler.contains("Kein Speicherplatz auf dem Gerät")) << fehler.toStdString();
            }

            legeAn(verweise, false);
            testsupport::Dateibild absturz;
            {
                Schrittfehler tod{n};
                tod.davor = [&] { absturz = alles(); };
                tod.an();
                ASSERT_TRUE(neuerSatz().commit());
            }
            stelleHerAlles(absturz);
            ASSERT_TRUE(recoverFileSet(QStringLiteral("d\\a.jrn"), &fehler)) << fehler.toStdString();
            const testsupport::Dateibild nachher = alles();
            EXPECT_TRUE(nachher == kAlt || nachher == kNeu) << QStringList(nachher.keys()).join(' ').toStdString();
            alte += nachher == kAlt;
            neue += nachher == kNeu;
        }
        EXPECT_GT(alte, 0);
        EXPECT_GT(neue, 0);
    }
}

namespace {

struct Schritt {
    FileStep art;
    QString pfad;
};

// The first rename that is not followed by a sync of its folder before the next file is made
// (a Create) or before the end; empty when there is none.
QString ungesicherteUmbenennung(const std::vector<Schritt>& schritte)
{
    const auto ordnerVon = [](const QString& pfad) { return QDir::cleanPath(QFileInfo(pfad).absolutePath()); };
    for (size_t i = 0; i < schritte.size(); ++i) {
        if (schritte[i].art != FileStep::Rename)
            continue;
        const QString ordner = ordnerVon(schritte[i].pfad);
        size_t j = i + 1;
        while (j < schritte.size() && schritte[j].art != FileStep::Create &&
               !(schritte[j].art == FileStep::SyncFolder && QDir::cleanPath(schritte[j].pfad) == ordner))
            ++j;
        if (j == schritte.size() || schritte[j].art == FileStep::Create)
            return schritte[i].pfad;
    }
    return {};
}

} // namespace

// A save reported done stays done after a power cut: every rename of the writers (the single
// file's, a stream's, the file set's as it commits, undoes or is settled after a crash) is
// followed by a sync of its folder before the next file is made and before the writer returns.
TEST_F(SicheresSchreiben, EveryRenameIsFollowedByASyncOfItsFolder)
{
    const auto strom = [] {
        StreamWrite s(resolvePath(QStringLiteral("d/Teile.txt")));
        return s.open() == 0 && s.write("ne") == 0 && s.write("u") == 0 && s.sync() == 0 && s.commit() == 0;
    };
    // The disk right before the old roof file moves aside: the journal says to finish.
    testsupport::Dateibild mitJournal;
    const auto nachAbsturz = [&mitJournal] {
        legeAn(false, false);
        mitJournal.clear();
        setFileStepFault([&mitJournal](FileStep art, const QString& pfad) {
            if (art == FileStep::Rename && pfad.endsWith("d.dac.alt") && mitJournal.isEmpty())
                mitJournal = alles();
            return 0;
        });
        EXPECT_TRUE(neuerSatz().commit());
        setFileStepFault({});
        stelleHerAlles(mitJournal);
    };
    int einmal = 0;
    const struct {
        const char* fall;
        std::function<void()> vorher;
        std::function<void()> schreibe;
        std::function<int(FileStep, const QString&)> fehler;   // a failing step, or none
    } faelle[] = {
        {"Datei", [] { legeAn(false, false); }, [] { EXPECT_TRUE(writeFileAtomic(QStringLiteral("d/a.dai"), "neu")); }, {}},
        {"Strom", [] { legeAn(false, false); }, [&strom] { EXPECT_TRUE(strom()); }, {}},
        {"Satz", [] { legeAn(false, false); }, [] { EXPECT_TRUE(neuerSatz().commit()); }, {}},
        {"Satz zurueckgenommen", [] { legeAn(false, false); }, [] { EXPECT_FALSE(neuerSatz().commit()); },
         // The roof file's move-in fails once: the set is undone.
         [&einmal](FileStep art, const QString& pfad) {
             return art == FileStep::Rename && pfad.endsWith("d.dac") && einmal++ == 0 ? EIO : 0;
         }},
        {"Nachlauf", nachAbsturz, [] { EXPECT_TRUE(recoverFileSet(QStringLiteral("d/a.jrn"))); }, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.vorher();
        std::vector<Schritt> schritte;
        setFileStepFault([&](FileStep art, const QString& pfad) {
            schritte.push_back({art, pfad});
            return f.fehler ? f.fehler(art, pfad) : 0;
        });
        f.schreibe();
        setFileStepFault({});
        EXPECT_TRUE(std::any_of(schritte.begin(), schritte.end(), [](const Schritt& s) { return s.art == FileStep::Rename; }));
        EXPECT_EQ(ungesicherteUmbenennung(schritte), QString());
    }
}

// A folder that cannot be synced undoes nothing: the write stands and the folder is reported
// with its reason.
TEST_F(SicheresSchreiben, FolderThatCannotBeSyncedIsReportedAndTheWriteStands)
{
    const testsupport::Dateibild kNeu = bild(false, true);
    legeAn(false, false);
    QStringList gemeldet;
    setOrdnerSyncMeldung([&gemeldet](const QString& ordner, const QString& grund) { gemeldet << ordner + ": " + grund; });
    setFileStepFault([](FileStep art, const QString&) { return art == FileStep::SyncFolder ? EIO : 0; });
    QString fehler;
    EXPECT_TRUE(neuerSatz().commit(&fehler)) << fehler.toStdString();
    EXPECT_TRUE(writeFileAtomic(QStringLiteral("d/a.dai"), "NEU-DAI"));
    setFileStepFault({});
    setOrdnerSyncMeldung({});
    EXPECT_EQ(alles(), kNeu);
    const QString d = QDir::cleanPath(QFileInfo(QStringLiteral("d")).absoluteFilePath());
    EXPECT_TRUE(gemeldet.contains(d + ": Ein-/Ausgabefehler")) << gemeldet.join('|').toStdString();
    EXPECT_TRUE(gemeldet.contains(QDir::cleanPath(QDir::currentPath()) + ": Ein-/Ausgabefehler"))
        << gemeldet.join('|').toStdString();
}

TEST_F(SicheresSchreiben, FileSetSettlesALeftoverJournalBeforeItsOwnStep)
{
    const testsupport::Dateibild kAlt = bild(false, false);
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

// A journal found beside a link (a roof folder copied from someone else may hold both) reaches
// through the link only the copies that bear the program's mark: a planner's own "<name>.alt"
// or "<name>.neu" beside the file it leads to stays, and an undo never deletes that file.
TEST_F(SicheresSchreiben, JournalBesideALinkTouchesNoOneElsesFile)
{
    const QByteArray journale[] = {"ZURUECK\r\nW;0;a.baz\r\n", "ZURUECK\r\nW;1;a.baz\r\n", "VOR\r\nW;1;a.baz\r\n",
                                   "VOR\r\nW;0;a.baz\r\n"};
    for (const QByteArray& journal : journale) {
        SCOPED_TRACE(journal.toStdString());
        leere();
        testsupport::writeBytes("aussen/brief.txt", "Brief");
        testsupport::writeBytes("aussen/brief.txt.alt", "alter Brief");
        testsupport::writeBytes("aussen/brief.txt.neu", "neuer Brief");
        QDir().mkpath(QStringLiteral("d"));
        ASSERT_TRUE(QFile::link(QFileInfo(QStringLiteral("aussen/brief.txt")).absoluteFilePath(), QStringLiteral("d/a.baz")));
        testsupport::writeBytes("d/a.jrn", journal);
        QString fehler;
        EXPECT_TRUE(recoverFileSet(QStringLiteral("d/a.jrn"), &fehler)) << fehler.toStdString();
        EXPECT_EQ(testsupport::dateien(QStringLiteral("aussen")),
                  (testsupport::Dateibild{{"aussen/brief.txt", "Brief"},
                                          {"aussen/brief.txt.alt", "alter Brief"},
                                          {"aussen/brief.txt.neu", "neuer Brief"}}));
        EXPECT_TRUE(QFileInfo(QStringLiteral("d/a.baz")).isSymLink());
    }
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
        const char* verweis = nullptr;   // ziel is made a link to this
        bool nurLesen = false;           // ziel is there, marked read-only
    };
    const Fall faelle[] = {
        {"Ziel ausserhalb", nullptr, "aussen.txt", "nicht im Ordner"},
        {"Nachbar oben", nullptr, "nachbar.dac", "nicht im Ordner"},
        {"Ziel ist Ordner", "d/a.dai", "d\\a.dai", "d/a.dai steht ein Ordner"},
        {"neu ist Ordner", "d/a.baz.neu", "d\\a.dai", "d/a.baz.neu steht ein Ordner"},
        {"alt ist Ordner", "d.dac.alt", "d.dac", "d.dac.alt steht ein Ordner"},
        {"Verweis auf Ordner", "echt", "d\\a.dai", "echt steht ein Ordner", "echt"},
        {"Verweis ins Leere", nullptr, "d\\a.dai", "a.dai konnte nicht geschrieben werden (ihr Verweis führt zu keiner Datei)",
         "fehlt/a.dai"},
        {"schreibgeschuetzt", nullptr, "d\\a.dai", "a.dai ist schreibgeschützt.", nullptr, true},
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
        const QString ziel = QString::fromLatin1(f.ziel).replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (f.verweis) {
            ASSERT_TRUE(QFile::link(QFileInfo(QString::fromLatin1(f.verweis)).absoluteFilePath(), ziel));
        }
        if (f.nurLesen) {
            testsupport::writeBytes(ziel, "alt");
            ASSERT_TRUE(QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        }
        const testsupport::Dateibild vorher = alles();
        AtomicFileSet satz(QStringLiteral("d\\a.jrn"));
        satz.write(QStringLiteral("d\\a.baz"), "NEU");
        satz.write(QString::fromLatin1(f.ziel), "NEU");
        QString fehler;
        EXPECT_FALSE(satz.commit(&fehler));
        EXPECT_TRUE(QDir::fromNativeSeparators(fehler).contains(QString::fromUtf8(f.meldung))) << fehler.toStdString();
        EXPECT_EQ(alles(), vorher);
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("d/a.jrn")));
        if (f.nurLesen)
            QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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

namespace {

// A group other than the user's own that the user may give a file: any for root, else another
// of the user's groups; 0 when there is none.
gid_t andereGruppe()
{
    if (::geteuid() == 0)
        return 4242;
    std::vector<gid_t> gruppen(static_cast<size_t>(std::max(0, ::getgroups(0, nullptr))));
    gruppen.resize(static_cast<size_t>(std::max(0, ::getgroups(static_cast<int>(gruppen.size()), gruppen.data()))));
    for (const gid_t g : gruppen)
        if (g != ::getegid())
            return g;
    return 0;
}

struct stat status(const QString& pfad)
{
    struct stat st {};
    ::stat(QFile::encodeName(pfad).constData(), &st);
    return st;
}

} // namespace

// Every writer keeps what it replaces, the single file's writer and the file set (a roof's
// files) alike: the replaced file's permissions (a shared data folder's 0660, a 0640) and,
// where the user may set it, its group; a link stays a link and the file it leads to takes the
// new content; nothing of the write is left beside either. A new file gets the usual ones.
TEST_F(SicheresSchreiben, WritersKeepPermissionsGroupAndLinksOfWhatTheyReplace)
{
    const gid_t gruppe = andereGruppe();
    struct Fall {
        const char* fall;
        const char* ziel;
        mode_t modus;
        bool verweis;   // ziel is a link to a file in another folder
        bool gruppe;    // the replaced file belongs to another of the user's groups
    };
    const Fall faelle[] = {
        {"0660", "d/a.baz", 0660, false, false},
        {"0640", "d/a.baz", 0640, false, false},
        {"Gruppe 0660", "d/a.baz", 0660, false, true},
        {"Verweis 0640", "d/a.baz", 0640, true, false},
        {"Verweis neben dem Ordner, Gruppe", "d.dac", 0660, true, true},
    };
    const struct {
        const char* name;
        std::function<bool(const QString&, const QByteArray&)> schreibe;
    } schreiber[] = {
        {"writeFileAtomic", [](const QString& ziel, const QByteArray& bytes) { return writeFileAtomic(ziel, bytes); }},
        {"AtomicFileSet",
         [](const QString& ziel, const QByteArray& bytes) {
             AtomicFileSet satz(QStringLiteral("d/a.jrn"));
             satz.write(ziel, bytes);
             satz.write(QStringLiteral("d/a.dai"), "DAI");
             return satz.commit();
         }},
    };
    for (const auto& w : schreiber) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(w.name) + " " + f.fall);
            if (f.gruppe && gruppe == 0)
                continue;   // the user has no other group
            leere();
            QDir().mkpath(QStringLiteral("d"));
            const QString ziel = QString::fromLatin1(f.ziel);
            const QString datei = f.verweis ? QStringLiteral("echt/") + QFileInfo(ziel).fileName() : ziel;
            ASSERT_TRUE(testsupport::writeBytes(datei, "alt"));
            if (f.verweis) {
                ASSERT_TRUE(QFile::link(QFileInfo(datei).absoluteFilePath(), ziel));
            }
            if (f.gruppe) {
                ASSERT_EQ(::chown(QFile::encodeName(datei).constData(), static_cast<uid_t>(-1), gruppe), 0);
            }
            ASSERT_EQ(::chmod(QFile::encodeName(datei).constData(), f.modus), 0);
            const gid_t alteGruppe = status(datei).st_gid;

            ASSERT_TRUE(w.schreibe(ziel, "neu"));
            EXPECT_EQ(testsupport::readBytes(datei), "neu");
            EXPECT_EQ(status(datei).st_mode & 07777, f.modus);
            EXPECT_EQ(status(datei).st_gid, alteGruppe);
            EXPECT_EQ(QFileInfo(ziel).isSymLink(), f.verweis);
            for (const QString& name : alles().keys())
                EXPECT_FALSE(name.endsWith(".neu") || name.endsWith(".alt") || name.contains(".tegrion-") ||
                             name.endsWith(".jrn"))
                    << name.toStdString();
        }
    }
    ASSERT_TRUE(testsupport::writeBytes("vorlage.txt", "x"));   // the permissions of a new file here
    ASSERT_TRUE(writeFileAtomic(QStringLiteral("frisch.txt"), "neu"));
    EXPECT_EQ(status("frisch.txt").st_mode & 07777, status("vorlage.txt").st_mode & 07777);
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
    QStringList alt = alteSchreibReste(d, 3600);
    alt.sort();
    EXPECT_EQ(alt, QStringList({d + ".a.bau.tegrion-AAAAAA", d + ".b.bau.tegrion-BBBBBB"}));
    QStringList vonA = schreibReste(d + "a.bau");
    vonA.sort();
    EXPECT_EQ(vonA, QStringList({d + ".a.bau.tegrion-AAAAAA", d + ".a.bau.tegrion-CCCCCC"}));

    // The folder is walked as the door walks: through the user's own link it is listed, through a
    // colleague's link in a folder anyone may write it is not, whatever it holds.
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur root kann einen Verweis einem anderen Benutzer geben.";
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("g")));
    ASSERT_EQ(::chmod("g", 0777), 0);
    ASSERT_EQ(::symlink("../d", "g/eigen"), 0);
    ASSERT_EQ(::symlink("../d", "g/fremd"), 0);
    ASSERT_EQ(::lchown("g/fremd", 4715, 4715), 0);
    const QString g = QFileInfo(QStringLiteral("g")).absoluteFilePath() + QLatin1Char('/');
    EXPECT_EQ(alteSchreibReste(g + "eigen", 3600),
              QStringList({g + "eigen/.a.bau.tegrion-AAAAAA", g + "eigen/.b.bau.tegrion-BBBBBB"}));
    EXPECT_EQ(schreibReste(g + "eigen/b.bau"), QStringList{g + "eigen/.b.bau.tegrion-BBBBBB"});
    EXPECT_EQ(alteSchreibReste(g + "fremd", 3600), QStringList{});
    EXPECT_EQ(schreibReste(g + "fremd/b.bau"), QStringList{});
}

// A temporary file's age is judged by its folder's clock (on a shared data folder the file
// server's, which stamps every save's files), never by this machine's: a file 2 h behind this
// machine's clock that is fresh by the folder's stays, one old by the folder's goes.
TEST_F(SicheresSchreiben, TemporaryFilesAgeByTheirFoldersClock)
{
    const QString d = QFileInfo(QStringLiteral("d")).absoluteFilePath() + QLatin1Char('/');
    const QString rest = d + ".a.bau.tegrion-AAAAAA";
    ASSERT_TRUE(testsupport::writeBytes(rest, "x"));
    const QDateTime hier = QDateTime::currentDateTimeUtc();
    const struct {
        const char* fall;
        qint64 dateiVorSek;   // the file's stamp, before this machine's now
        qint64 ordnerVorSek;  // the folder's now, before this machine's
        bool alt;
    } faelle[] = {
        {"2 h hinter dieser Uhr, frisch nach der des Ordners", 7200, 7200 - 60, false},
        {"2 h hinter dieser Uhr und der des Ordners", 7200, 0, true},
        {"frisch nach dieser Uhr, die des Ordners 2 h voraus", 0, -7200, true},
        {"knapp eine Stunde nach der des Ordners", 7200, 7200 - 3500, false},
        {"nach der Uhr des Ordners in der Zukunft", 0, 7200, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        {
            QFile datei(rest);
            ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
            ASSERT_TRUE(datei.setFileTime(hier.addSecs(-f.dateiVorSek), QFileDevice::FileModificationTime));
        }
        QStringList gefragt;
        setOrdnerUhr([&](const QString& ordner) {
            gefragt << ordner;
            return hier.addSecs(-f.ordnerVorSek);
        });
        EXPECT_EQ(alteSchreibReste(d, 3600), f.alt ? QStringList{rest} : QStringList{});
        EXPECT_EQ(gefragt, QStringList{d});
    }
    // A folder whose time cannot be had gives nothing.
    setOrdnerUhr([](const QString&) { return QDateTime(); });
    EXPECT_EQ(alteSchreibReste(d, 3600), QStringList{});
    setOrdnerUhr({});
}

// The listing of a folder asks its caller before each entry (the start-up's STOP) and ends at the
// first no with what it found so far: a folder of many remainders is not walked to its end.
TEST_F(SicheresSchreiben, ListingOfOldTemporaryFilesEndsAtTheCallersNo)
{
    const QString d = QFileInfo(QStringLiteral("d")).absoluteFilePath() + QLatin1Char('/');
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(testsupport::writeBytes(d + QStringLiteral(".a%1.bau.tegrion-AAAAAA").arg(i), "x"));
    setOrdnerUhr([](const QString&) { return QDateTime::currentDateTimeUtc().addSecs(7200); });
    const struct {
        const char* fall;
        int jaBis;           // the caller says yes this often, then no
        qsizetype gefunden;  // remainders listed
        int gefragt;
    } faelle[] = {
        {"immer weiter", 1000, 100, 100},
        {"nach zehn Eintraegen STOP", 10, 10, 11},
        {"STOP vor dem ersten", 0, 0, 1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        int gefragt = 0;
        const QStringList reste = alteSchreibReste(d, 3600, [&] { return ++gefragt <= f.jaBis; });
        EXPECT_EQ(reste.size(), f.gefunden);
        EXPECT_EQ(gefragt, f.gefragt);
    }
}

// A folder's now is the stamp its file system gives a new file there: not before a file written
// just before, not after one written just after; nothing of it is left. A folder where no file
// can be made has none.
TEST_F(SicheresSchreiben, FolderClockIsTheStampOfANewFileThere)
{
    ASSERT_TRUE(testsupport::writeBytes("d/vor.txt", "x"));
    const QDateTime jetzt = ordnerJetzt(QStringLiteral("d"));
    ASSERT_TRUE(testsupport::writeBytes("d/nach.txt", "x"));
    ASSERT_TRUE(jetzt.isValid());
    EXPECT_LE(QFileInfo(QStringLiteral("d/vor.txt")).lastModified(), jetzt);
    EXPECT_LE(jetzt, QFileInfo(QStringLiteral("d/nach.txt")).lastModified());
    EXPECT_EQ(namenIn(QStringLiteral("d")), QStringList({"nach.txt", "vor.txt"}));
    EXPECT_FALSE(ordnerJetzt(QStringLiteral("fehlt")).isValid());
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
