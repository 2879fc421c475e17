// A roof is never lost or hidden by what a crash, a copied folder or a damaged file left in its
// place: interrupted saves are settled where roofs are listed, a journal touches only its own
// roof's files, and a roof whose files cannot be read as a whole is reported and protected.
#include "DachFixture.h"
#include "common/Schrittfehler.h"
#include "platform/AtomicFileSet.h"
#include "platform/Cp1252.h"
#include "project/ProjektLoeschen.h"
#include "project/DachMenue.h"
#include "project/DachWechsel.h"
#include "project/ProjektListe.h"
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <unistd.h>

using namespace dachtest;

namespace {

class DachSicherungTest : public DachFixture {
protected:
    void TearDown() override
    {
        platform::setFileStepFault({});
        DachFixture::TearDown();
    }

    static void leereProjekt()
    {
        QDir(QStringLiteral("projekte")).removeRecursively();
        QDir().mkpath(QStringLiteral("projekte/pro5"));
    }

    // Roof nr with three modules, saved fully (binary pair and text file).
    static void gespeichertesDach(int32_t nr)
    {
        core::einstellungen().ImmerSchnellSichern = 0;
        project::state().BauteileNichtGeladen = {};
        aktuellesDach(nr);
        ASSERT_TRUE(project::savedach());
    }

    bool meldungEnthaelt(const QString& teil)
    {
        for (const auto& m : ui->messages)
            if (m.text.contains(teil))
                return true;
        return false;
    }
};

} // namespace

// The process dies right before each step of a full and of a quick save of roof 1 in turn;
// then the roofs are listed, a new roof is made with the number the list offers and saved.
// Roof 1 is always there, old or new, and the new roof never took its number.
TEST_F(DachSicherungTest, CrashAtAnyStepThenListingAndANewRoofKeepTheOldRoof)
{
    const Stand alt{QStringLiteral("Nord"), {0, 1020, 2040}};
    const Stand neu{QStringLiteral("Neu"), {7777, 1020, 2040, 3060}};
    const Stand zweites{QStringLiteral("Zweites"), {500}};
    for (const int16_t nurSchnell : {0, 1}) {
        SCOPED_TRACE(nurSchnell ? "quick save" : "full save");
        leereProjekt();
        core::einstellungen().ImmerSchnellSichern = nurSchnell;
        aktuellesDach(1);
        ASSERT_TRUE(project::savedach());
        const auto vorher = dateien();
        auto neuImSpeicher = [] {
            aktuellesDach(1);
            dach().Name = QStringLiteral("Neu");
            cs().Bauteile[1].PosX = 7777;
            cs().Bauteile.push_back(modul("R1MODULE@4", 3060));
            cs().AnzahlBauteile = 4;
            dach().Dirty = 1;
        };

        int schritte = 0;
        {
            testsupport::Schrittfehler zaehler;
            zaehler.an();
            neuImSpeicher();
            ASSERT_TRUE(project::savedach());
            schritte = zaehler.gezaehlt;
        }
        ASSERT_GT(schritte, 8);

        int alte = 0, neue = 0;
        for (int n = 1; n <= schritte; ++n) {
            SCOPED_TRACE(n);
            testsupport::stelleHer(QStringLiteral("projekte"), vorher);
            neuImSpeicher();
            testsupport::Dateibild absturz;
            {
                testsupport::Schrittfehler tod{n};
                tod.davor = [&] { absturz = dateien(); };
                tod.an();
                ASSERT_TRUE(project::savedach());
            }
            testsupport::stelleHer(QStringLiteral("projekte"), absturz);

            project::fuelleDachListe();
            EXPECT_EQ(project::state().projekt.Dachz, 1);
            const int32_t nr = project::sucheneueDachnummer();
            EXPECT_EQ(nr, 2);
            project::Dach zweitesDach;
            zweitesDach.DachNummer = nr;
            zweitesDach.Name = QStringLiteral("Zweites");
            dach() = zweitesDach;
            setzeBauteile({modul("R1MODULE@9", 500)});
            ASSERT_TRUE(project::savedach());

            const Stand s = geladenerStand(1);
            EXPECT_TRUE(s == alt || s == neu) << s.name.toStdString();
            alte += s == alt;
            neue += s == neu;
            EXPECT_EQ(geladenerStand(nr), zweites);
            for (const QString& d : dateien().keys())
                EXPECT_FALSE(d.endsWith(".jrn") || d.endsWith(".neu") || d.endsWith(".alt")) << d.toStdString();
        }
        EXPECT_GT(alte, 0);
        EXPECT_GT(neue, 0);
    }
}

// A journal planted in a roof folder (a folder copied from someone else, an unpacked export)
// renames and deletes nothing, inside the data folder or outside it; loading, saving and
// listing say which file is damaged and how to get the roof back.
TEST_F(DachSicherungTest, PlantedJournalChangesNoFileAndTellsWhatToDo)
{
    const QByteArray aussen = QFileInfo(QStringLiteral("aussen.txt")).absoluteFilePath().toUtf8();
    QByteArray zufall;
    for (int i = 0; i < 500; ++i)
        zufall.append(static_cast<char>((i * 131 + 7) % 256));
    struct Fall {
        const char* fall;
        QByteArray inhalt;   // nullptr-like empty with ordner: the journal is a folder
        bool ordner = false;
    };
    const Fall faelle[] = {
        {"absolute path", "ZURUECK\r\nW;0;" + aussen + "\r\n"},
        {"up the tree", "VOR\r\nR;../../../aussen.txt\r\n"},
        {"another roof's file", "VOR\r\nW;1;../dach1.dac\r\n"},
        {"separator", "VOR\r\nR;sub\\bauteile.baz\r\n"},
        {"random bytes", zufall},
        {"folder", {}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        leereProjekt();
        testsupport::writeBytes("aussen.txt", "aussen");
        gespeichertesDach(1);
        gespeichertesDach(2);
        const QString journal = ordner(2) + "bauteile.jrn";
        if (f.ordner)
            QDir().mkpath(journal + "/x");
        else
            testsupport::writeBytes(journal, f.inhalt);
        const auto vorher = dateien();
        ui->messages.clear();

        EXPECT_FALSE(project::ladeDach(2));
        ASSERT_EQ(ui->messages.size(), 1);
        const QString text = ui->messages[0].text;
        EXPECT_TRUE(text.contains("Die Sicherungsdatei ") && text.contains("ist beschädigt")) << text.toStdString();
        EXPECT_TRUE(text.contains("löschen Sie die Datei ") && text.contains("bauteile.jrn")) << text.toStdString();
        EXPECT_FALSE(text.contains("geschrieben")) << text.toStdString();

        // The roof in memory is saved: the damaged journal stops it with the same advice.
        aktuellesDach(2);
        dach().Dirty = 1;
        ui->messages.clear();
        EXPECT_FALSE(project::savedach());
        EXPECT_TRUE(meldungEnthaelt("löschen Sie die Datei ")) << ui->messages.value(0).text.toStdString();

        // Listed all the same, never offered as a new number.
        ui->messages.clear();
        project::fuelleDachListe();
        EXPECT_EQ(project::state().projekt.Dachz, 2);
        EXPECT_EQ(project::sucheneueDachnummer(), 3);
        EXPECT_TRUE(meldungEnthaelt("ist beschädigt")) << ui->messages.value(0).text.toStdString();
        EXPECT_EQ(dateien(), vorher);
        EXPECT_EQ(testsupport::readBytes("aussen.txt"), "aussen");
    }
}

// The binary pair is all or nothing, and a text file that yields no component is no empty
// roof: each damage is reported naming its file, and the next save overwrites nothing. A roof
// file that holds no roof is not loaded and not written over.
TEST_F(DachSicherungTest, DamagedComponentFilesOrRoofFileAreReportedAndNeverOverwritten)
{
    struct Fall {
        const char* fall;
        std::function<void()> beschaedige;
        const char* meldung;
    };
    const QString o = ordner(2);
    auto entferne = [](const QString& p) { QFile::remove(p); };
    auto zuOrdner = [](const QString& p) {
        QFile::remove(p);
        QDir().mkpath(p + "/x");
    };
    auto textMit = [o](const std::function<QByteArray(const QByteArray&)>& wandle) {
        return [o, wandle] {
            QFile::remove(o + "bauteile.baz");
            QFile::remove(o + "bauteile.dai");
            testsupport::writeBytes(o + "bauteile.bau", wandle(testsupport::readBytes(o + "bauteile.bau")));
        };
    };
    const Fall faelle[] = {
        {".dai without .baz", [&] { entferne(o + "bauteile.baz"); }, "bauteile.baz fehlt neben ihrer Zähldatei"},
        {".baz without .dai", [&] { entferne(o + "bauteile.dai"); }, "Die Zähldatei"},
        {".baz a folder", [&] { zuOrdner(o + "bauteile.baz"); }, "bauteile.baz steht ein Ordner"},
        {".dai a folder", [&] { zuOrdner(o + "bauteile.dai"); }, "bauteile.dai steht ein Ordner"},
        {"text with LF line ends",
         textMit([](const QByteArray& b) { return QByteArray(b).replace("\r\n", "\n"); }),
         "enthält keinen lesbaren Bauteilblock"},
        {"text in UTF-16",
         textMit([](const QByteArray& b) {
             const QString t = platform::fromCp1252(b);
             return QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
         }),
         "enthält keinen lesbaren Bauteilblock"},
        {"text file a folder",
         [&] {
             entferne(o + "bauteile.baz");
             entferne(o + "bauteile.dai");
             zuOrdner(o + "bauteile.bau");
         },
         "An ihrer Stelle steht ein Ordner"},
        {"roof file of random bytes",
         [] {
             QByteArray z;
             for (int i = 0; i < 400; ++i)
                 z.append(static_cast<char>((i * 97 + 3) % 256 | 0x80));
             testsupport::writeBytes("projekte/pro5/dach2.dac", z);
         },
         "keine Dachdatei"},
        {"empty roof file", [] { testsupport::writeBytes("projekte/pro5/dach2.dac", ""); }, "keine Dachdatei"},
        {"roof file a folder", [&] { zuOrdner("projekte/pro5/dach2.dac"); }, "An ihrer Stelle steht ein Ordner"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fall);
        leereProjekt();
        gespeichertesDach(2);
        f.beschaedige();
        const auto vorher = dateien();
        ui->messages.clear();

        project::ladeDach(2);
        EXPECT_EQ(cs().AnzahlBauteile, 0);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].text.contains(f.meldung)) << ui->messages[0].text.toStdString();
        EXPECT_FALSE(ui->messages[0].text.contains("geschrieben")) << ui->messages[0].text.toStdString();

        // The user goes on working on what is shown; no save writes over the roof's files.
        project::markiereDachGeaendert();
        project::savedach();
        EXPECT_EQ(dateien(), vorher);

        // The roof stays listed and keeps its number.
        project::fuelleDachListe();
        EXPECT_EQ(project::sucheneueDachnummer(), 1);
        EXPECT_TRUE(project::state().projekt.DachNr.size() == 2 && project::state().projekt.DachNr[1] == 2);
    }
}

// A roof file moved aside by an interrupted save is settled by the listing; without a journal
// it is listed and reported. Deleting the roof takes it with it: left behind, it would keep
// the number taken and bring the roof back.
TEST_F(DachSicherungTest, ListingSettlesOrReportsRoofFilesMovedAsideAndDeletingTakesThem)
{
    leereProjekt();
    gespeichertesDach(3);
    // A crash between moving the old roof file aside and the new one in, with its journal.
    QFile::rename("projekte/pro5/dach3.dac", "projekte/pro5/dach3.dac.alt");
    testsupport::writeBytes("projekte/pro5/dach3.dac.neu", "'START DACH\r\nName;\"Neu\"\r\n'ENDE DACH\r\n");
    testsupport::writeBytes(ordner(3) + "bauteile.jrn", "VOR\r\nW;1;../dach3.dac\r\n");
    project::fuelleDachListe();
    ASSERT_EQ(project::state().Combo2.size(), 1);
    EXPECT_EQ(project::state().Combo2[0], " 3 Neu");
    EXPECT_EQ(project::sucheneueDachnummer(), 1);
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach3.dac.alt"));
    EXPECT_FALSE(QFileInfo::exists(ordner(3) + "bauteile.jrn"));

    // Without a journal a roof file aside is not the program's to choose: listed and reported.
    QFile::rename("projekte/pro5/dach3.dac", "projekte/pro5/dach3.dac.alt");
    ui->messages.clear();
    project::fuelleDachListe();
    EXPECT_EQ(project::sucheneueDachnummer(), 1);
    EXPECT_EQ(project::state().projekt.Dachz, 1);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains("dach3.dac.alt")) << ui->messages[0].text.toStdString();
    EXPECT_TRUE(QFileInfo::exists("projekte/pro5/dach3.dac.alt"));

    EXPECT_EQ(project::loeschDach(3), QString());
    project::fuelleDachListe();
    EXPECT_EQ(project::state().projekt.Dachz, 0);
    EXPECT_FALSE(QFileInfo::exists("projekte/pro5/dach3.dac.alt"));
}

// Values that do not fit their field (a negative count among them) are left out of the
// components loaded from the text file, and the user is told so, not only the protocol.
TEST_F(DachSicherungTest, TextFileValuesThatDoNotFitAreReportedToTheUser)
{
    leereProjekt();
    testsupport::writeBytes(ordner(2) + "bauteile.bau", "'START BAUTEIL\r\nId;A@1\r\nAnzahl;-5\r\nBildname;\"m\"\r\n"
                                                        "Layer;L_MODUL\r\n'ENDE BAUTEIL\r\n'START BAUTEIL\r\nId;A@2\r\n"
                                                        "Anzahl;2\r\nPosY; 99999999999\r\nBildname;\"m\"\r\n"
                                                        "Layer;L_MODUL\r\n'ENDE BAUTEIL\r\n");
    testsupport::writeBytes("projekte/pro5/dach2.dac", "'START DACH\r\nName;\"Text\"\r\n'ENDE DACH\r\n");
    ASSERT_TRUE(project::ladeDach(2));
    ASSERT_EQ(cs().AnzahlBauteile, 2);
    EXPECT_GE(cs().Bauteile[1].Anzahl, 0);
    EXPECT_EQ(cs().Bauteile[2].Anzahl, 2);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains("bauteile.bau passten 2 Werte nicht in ihr Feld"))
        << ui->messages[0].text.toStdString();
}

namespace {

// Where the child below halts: the n-th step of this kind on a file whose name ends so.
struct Halt {
    platform::FileStep schritt;
    const char* datei;
    int n;
};

QString haltText(const Halt& h) { return QStringLiteral("%1;%2;%3").arg(static_cast<int>(h.schritt)).arg(h.datei).arg(h.n); }

} // namespace

// The child of the test below, started as a process of its own: saves roof 1 with its changes
// and halts at the step that TEGRION_ABBRUCH_HALT names, telling its parent "HALT" on its
// output; the parent kills it there (kill -9).
TEST_F(DachSicherungTest, KindHaeltMittenImSpeichern)
{
    const QString ordner = qEnvironmentVariable("TEGRION_ABBRUCH_ORDNER");
    if (ordner.isEmpty())
        GTEST_SKIP() << "only the child process of SaveKilledMidwayIsSettledAtTheNextStartWithOneMessage";
    QDir::setCurrent(ordner);
    // The kill leaves no scratch folder of this process behind.
    QDir(dir.path()).removeRecursively();
    core::einstellungen().ImmerSchnellSichern = 0;
    const QStringList h = qEnvironmentVariable("TEGRION_ABBRUCH_HALT").split(QLatin1Char(';'));
    ASSERT_EQ(h.size(), 3);
    const auto schritt = static_cast<platform::FileStep>(h[0].toInt());
    const QString datei = h[1];
    const int n = h[2].toInt();
    int gesehen = 0;
    platform::setFileStepFault([&](platform::FileStep s, const QString& pfad) {
        if (s == schritt && pfad.endsWith(datei) && ++gesehen == n) {
            std::printf("HALT\n");
            std::fflush(stdout);
            // Parked until the parent's kill -9 arrives.
            for (;;)
                ::pause();
        }
        return 0;
    });
    aktuellesDach(1);
    dach().Name = QStringLiteral("Neu");
    cs().Bauteile[1].PosX = 7777;
    dach().Dirty = 1;
    project::savedach();
    ADD_FAILURE() << "the save ran through without halting";
}

// A save killed (kill -9) in the middle: the next start (the roof list, then the roof's load)
// settles it, leaves no file of the journal behind and tells in one message which roof has
// which state: the last whole save's, or the killed save's once its journal recorded it.
TEST_F(DachSicherungTest, SaveKilledMidwayIsSettledAtTheNextStartWithOneMessage)
{
    using S = platform::FileStep;
    const struct {
        const char* was;
        Halt halt;
        bool neu;
    } faelle[] = {
        {"while the journal is first written", {S::Sync, "bauteile.jrn", 1}, false},
        {"while the new files are written", {S::Write, "bauteile.baz", 1}, false},
        {"while the journal turns", {S::Sync, "bauteile.jrn", 2}, false},
        {"while the new files move in", {S::Rename, "dach1.dac", 1}, true},
    };
    const Stand alt{QStringLiteral("Nord"), {0, 1020, 2040}};
    const Stand neu{QStringLiteral("Neu"), {7777, 1020, 2040}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        leereProjekt();
        gespeichertesDach(1);

        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TEGRION_ABBRUCH_ORDNER"), QDir::currentPath());
        env.insert(QStringLiteral("TEGRION_ABBRUCH_HALT"), haltText(f.halt));
        kind.setProcessEnvironment(env);
        kind.setProcessChannelMode(QProcess::MergedChannels);
        kind.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--gtest_filter=DachSicherungTest.KindHaeltMittenImSpeichern")});
        ASSERT_TRUE(kind.waitForStarted());
        QByteArray ausgabe;
        while (!ausgabe.contains("HALT\n") && kind.state() == QProcess::Running && kind.waitForReadyRead(120000))
            ausgabe += kind.readAll();
        ASSERT_TRUE(ausgabe.contains("HALT\n")) << ausgabe.toStdString();
        kind.kill();   // SIGKILL: nothing of the save runs on
        ASSERT_TRUE(kind.waitForFinished(60000));

        // A file system without files that have no name until they are complete keeps the
        // journal's temporary file: the start must clear that too.
        const QString rest = ordner(1) + QStringLiteral(".bauteile.jrn.tegrion-Xq3Zr9");
        if (f.halt.schritt == S::Sync && !platform::hatJournalReste(ordner(1) + QStringLiteral("bauteile.jrn"))) {
            ASSERT_TRUE(testsupport::writeBytes(rest, "ZUR"));
        }

        ui->messages.clear();
        project::fuelleDachListe();
        const Stand s = geladenerStand(1);
        EXPECT_EQ(s, f.neu ? neu : alt) << s.name.toStdString();
        for (const QString& d : dateien().keys())
            EXPECT_FALSE(d.contains(".jrn") || d.endsWith(".neu") || d.endsWith(".alt")) << d.toStdString();
        ASSERT_EQ(ui->messages.size(), 1);
        const QString text = ui->messages[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("Dach 1: Das unterbrochene Speichern wurde ") +
                                  (f.neu ? QStringLiteral("abgeschlossen") : QStringLiteral("zurückgenommen"))))
            << text.toStdString();
    }
}
