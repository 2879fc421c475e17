#include "DachVerwaltungFixture.h"
#include "common/KorbUmgebung.h"
#include "core/Syntax.h"
#include "project/ProjektDatei.h"
#include "project/DachMenue.h"
#include "project/ProjektLoeschen.h"
#include "project/ProjektSperre.h"
#include "platform/Dateitor.h"
#include "project/Umnummerierung.h"
#include "platform/Eigenbestand.h"
#include "platform/TextFile.h"
#include <fcntl.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <utility>

using namespace project;
using dachverwtest::DachVerwaltungFixture;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {
const QString Frage1 = QStringLiteral("Soll das Projekt  2 wirklich komplett mit allen Dächern gelöscht werden?");
const QString Frage2 = QStringLiteral(
    "Die Löschen ist nicht rückgängig zu machen und betrifft ALLE Dächer dieses Projekts\r\n"
    "Soll das Projekt  2 also wirklich komplett mit allen Dächern gelöscht werden?");
} // namespace

// ---- Deleting a project -------------------------------------------------------------------

class ProjektLoeschenTest : public DachVerwaltungFixture {
protected:
    void SetUp() override
    {
        DachVerwaltungFixture::SetUp();
        legeProjektAn(1, "Dora");
        legeProjektAn(2, "Anton");   // first in the list sorted by name
        legeProjektAn(3, "Berta");
        legeDachAn(2, 1);
        project::fuelleProjektListe(0);
        ASSERT_EQ(fuehrendeZahlLong(state().Combo1.value(0)), 2);
        project::waehleProjekt(0);
        ASSERT_EQ(state().projekt.Projektnummer, 2);
        ablauf.clear();
    }
};

TEST_F(ProjektLoeschenTest, AnythingButYesTwiceChangesNothing)
{
    const struct {
        QList<int> antworten;
        QStringList fragen;
    } faelle[] = {
        {{platform::No}, {Frage1}},
        {{platform::Yes, platform::No}, {Frage1, Frage2}},
    };
    const auto vorher = dateien();
    for (const auto& f : faelle) {
        ui->messages.clear();
        ui->answers = f.antworten;
        m_projekt_loeschenClick();
        EXPECT_EQ(ui->texts(), f.fragen);
        EXPECT_EQ(ui->messages.value(0).title, "Frage");
        EXPECT_EQ(ui->messages.value(0).buttons, platform::MsgButtons::YesNo);
        EXPECT_EQ(dateien(), vorher);
        EXPECT_EQ(state().projekt.Projektnummer, 2);
        EXPECT_EQ(state().Combo1.size(), 3);
        EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Eigen);
    }
}

TEST_F(ProjektLoeschenTest, TheFirstProjectOfTheListGoesToTheTrashWithItsLockReleased)
{
    state().dach.Dirty = 1;
    ui->answers = {platform::Yes, platform::Yes};
    m_projekt_loeschenClick();

    EXPECT_FALSE(da("projekte/pro2"));
    EXPECT_TRUE(da("papierkorb/pro2/projekt.pro"));
    EXPECT_TRUE(da("papierkorb/pro2/dach1/bauteile.bau"));
    // The project was left (its changed roof saved, the lock released) before the folder went.
    EXPECT_EQ(sperreBeimPapierkorb, SperrZustand::Frei);
    EXPECT_EQ(ablauf.value(0), "save:1");
    EXPECT_EQ(ablauf.value(1), "kein");
    // Its entry is gone; the first project of the list is open.
    EXPECT_EQ(state().Combo1.size(), 2);
    for (const QString& e : state().Combo1)
        EXPECT_NE(fuehrendeZahlLong(e), 2) << e.toStdString();
    EXPECT_EQ(state().projekt.Projektnummer, fuehrendeZahlLong(state().Combo1.value(0)));
    EXPECT_EQ(pruefeSperre(projektDatei(state().projekt.Projektnummer)), SperrZustand::Eigen);
    EXPECT_EQ(ui->texts(), (QStringList{Frage1, Frage2}));
}

// The project's changed roof that cannot be saved: kept, with the project, unless the planner
// drops its changes.
TEST_F(ProjektLoeschenTest, ARoofThatCannotBeSavedKeepsTheProjectUnlessThePlannerDropsIt)
{
    const QString verwerfen = QStringLiteral("Das Dach konnte nicht gespeichert werden. Soll trotzdem ein anderes Dach "
                                             "geladen werden? Die Änderungen gehen dann verloren.");
    speichernScheitert = true;
    state().dach.Dirty = 1;
    const auto vorher = dateien();
    ui->answers = {platform::Yes, platform::Yes, platform::No};
    m_projekt_loeschenClick();
    EXPECT_EQ(ui->texts(), (QStringList{Frage1, Frage2, verwerfen}));
    EXPECT_EQ(dateien(), vorher);
    EXPECT_EQ(state().projekt.Projektnummer, 2);
    EXPECT_EQ(state().dach.DachNummer, 1);
    EXPECT_NE(state().dach.Dirty, 0);
    EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Eigen);

    ui->messages.clear();
    ui->answers = {platform::Yes, platform::Yes, platform::Yes};
    m_projekt_loeschenClick();
    EXPECT_EQ(ui->texts(), (QStringList{Frage1, Frage2, verwerfen}));
    EXPECT_FALSE(da("projekte/pro2"));
    EXPECT_NE(state().projekt.Projektnummer, 2);
}

// Without a trash the planner is told why and asked whether to delete the project for good:
// where the service has none, and where the system's trash has no folder of the user's own that
// nobody else may open (then nothing is moved, and no trash folders are made in the data folder,
// the working folder, which the desktop's trash would otherwise have taken for one).
TEST_F(ProjektLoeschenTest, WithoutTrashItAsksWhetherToDeleteForGood)
{
    const QString vor = QStringLiteral("Der Ordner des Projekts 2 kann nicht in den Papierkorb verschoben werden:\r\n");
    const QString nach = QStringLiteral("\r\nSoll das Projekt 2 endgültig gelöscht werden?");
    const struct {
        const char* fall;
        bool system;         // the program's own trash, not the fixture's
        const char* xdg;     // its place (KorbUmgebung)
        mode_t korbModus;    // of xdg/Trash made before (0: none)
        QString grund;
    } faelle[] = {
        {"kein Papierkorb", false, "@xdg", 0, QStringLiteral("kein Papierkorb")},
        {"der Ordner des Papierkorbs fehlt", true, "@fehlt", 0,
         dir.file(QStringLiteral("fehlt")) + QStringLiteral(": Datei oder Ordner nicht gefunden")},
        {"andere dürfen den Papierkorb beschreiben", true, "@xdg", 0777,
         dir.file(QStringLiteral("xdg/Trash")) +
             QStringLiteral(": Andere Benutzer dürfen den Ordner des Papierkorbs öffnen oder beschreiben")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        testsupport::KorbUmgebung umgebung(f.xdg, "@heim");
        if (f.system)
            dachVerwaltungDienste().papierkorb = DachVerwaltungDienste::standard().papierkorb;
        else
            papierkorbDa = false;
        ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("xdg"))));
        if (f.korbModus) {
            ASSERT_TRUE(QDir().mkpath(dir.file(QStringLiteral("xdg/Trash"))));
            ASSERT_EQ(::chmod(QFile::encodeName(dir.file(QStringLiteral("xdg/Trash"))).constData(), f.korbModus), 0);
        }
        if (!da("projekte/pro2")) {
            legeProjektAn(2, "Anton");
            legeDachAn(2, 1);
            project::fuelleProjektListe(0);
            project::waehleProjekt(0);
        }
        ASSERT_EQ(state().projekt.Projektnummer, 2);
        const QStringList oben = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

        // "Nein": the folder and the entry stay, and the project is open again.
        ui->messages.clear();
        ui->answers = {platform::Yes, platform::Yes, platform::No};
        m_projekt_loeschenClick();
        EXPECT_EQ(ui->texts(), (QStringList{Frage1, Frage2, vor + f.grund + nach}));
        EXPECT_TRUE(da("projekte/pro2/dach1/bauteile.bau"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), oben);
        EXPECT_EQ(state().Combo1.size(), 3);
        EXPECT_EQ(state().projekt.Projektnummer, 2);
        EXPECT_EQ(pruefeSperre(projektDatei(2)), SperrZustand::Eigen);

        // "Ja": the folder is deleted for good.
        ui->messages.clear();
        ui->answers = {platform::Yes, platform::Yes, platform::Yes};
        m_projekt_loeschenClick();
        EXPECT_FALSE(da("projekte/pro2"));
        EXPECT_FALSE(da("papierkorb"));
        EXPECT_EQ(QDir(dir.file(QStringLiteral("xdg"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  f.korbModus ? QStringList{QStringLiteral("Trash")} : QStringList{});
        EXPECT_EQ(state().Combo1.size(), 2);
        EXPECT_NE(state().projekt.Projektnummer, 2);
        EXPECT_GT(state().projekt.Projektnummer, 0);
        QDir(dir.file(QStringLiteral("xdg"))).removeRecursively();
    }
}

// The project's folder is held from the first question on: a folder that another member puts at
// its name while "endgültig gelöscht werden?" is asked (here another project of the planner's)
// stays whole, and so does the folder that was chosen; the planner is told why nothing went.
TEST_F(ProjektLoeschenTest, AFolderPutAtItsNameWhileAskedForGoodStaysWhole)
{
    papierkorbDa = false;
    struct Tausch : platform::ScriptedUi {
        std::function<void()> tausche;
        int messageBox(const QString& text, platform::MsgButtons b, platform::MsgIcon i, const QString& t, int d) override
        {
            if (text.contains(QStringLiteral("endgültig gelöscht")) && tausche)
                std::exchange(tausche, {})();
            return ScriptedUi::messageBox(text, b, i, t, d);
        }
    } box;
    QMap<QString, QByteArray> nachTausch;
    box.tausche = [&] {
        ASSERT_TRUE(QDir().rename(dir.file("projekte/pro2"), dir.file("projekte/pro2x")));
        ASSERT_TRUE(QDir().rename(dir.file("projekte/pro3"), dir.file("projekte/pro2")));
        nachTausch = dateien();
    };
    box.answers = {platform::Yes, platform::Yes, platform::Yes};
    platform::setUi(&box);
    m_projekt_loeschenClick();
    platform::setUi(&ui.get());

    // Every file as it stood after the swap; only the lock of a project opened again comes and goes.
    const auto ohneSperre = [](QMap<QString, QByteArray> m) {
        m.removeIf([](const auto& e) { return e.key().endsWith(QStringLiteral("projekt.lck")); });
        return m;
    };
    ASSERT_FALSE(nachTausch.isEmpty());
    EXPECT_EQ(ohneSperre(dateien()), ohneSperre(nachTausch));
    EXPECT_TRUE(da("projekte/pro2/projekt.pro") && da("projekte/pro2x/dach1/bauteile.bau"));
    ASSERT_EQ(box.texts().size(), 4);
    EXPECT_EQ(box.texts().value(3),
              QStringLiteral("Das Projekt 2 konnte nicht gelöscht werden:\r\n") + platform::andererEintragGrund());
}

// Old-layout copies beside the project's folder are no entries of their own; they go with the
// project (into the trash, or for good where the planner says so), so that the next start does
// not make the deleted project again from one, and the list opens a project that exists.
TEST_F(ProjektLoeschenTest, OldCopiesGoWithTheProjectAndItDoesNotComeBack)
{
    const QString ohneKorb = QStringLiteral("Der Ordner des Projekts 2 kann nicht in den Papierkorb verschoben "
                                            "werden:\r\nkein Papierkorb\r\nSoll das Projekt 2 endgültig gelöscht werden?");
    const QStringList alte = {"pro2.pro", "pro2.alt.pro", "PRO2.sicher.pro"};
    for (const bool korb : {true, false}) {
        SCOPED_TRACE(korb ? "in den Papierkorb" : "endgültig");
        papierkorbDa = korb;
        QDir(dir.file("papierkorb")).removeRecursively();
        if (!da("projekte/pro2")) {
            legeProjektAn(2, "Anton");
            legeDachAn(2, 1);
        }
        for (const QString& name : alte)
            ASSERT_TRUE(writeBytes(dir.file("projekte/" + name), "'PROJEKT START\r\nName;\"Alt2\"\r\n'PROJEKT ENDE\r\n"));
        oeffne(2);
        EXPECT_EQ(state().Combo1.filter(QRegularExpression("^0002 ")).size(), 1) << state().Combo1.join('|').toStdString();

        ui->messages.clear();
        ui->answers = {platform::Yes, platform::Yes, platform::Yes};
        m_projekt_loeschenClick();
        EXPECT_EQ(ui->texts(), korb ? (QStringList{Frage1, Frage2}) : (QStringList{Frage1, Frage2, ohneKorb}));
        for (const QString& name : alte) {
            EXPECT_FALSE(da("projekte/" + name)) << name.toStdString();
            EXPECT_EQ(da("papierkorb/" + name), korb) << name.toStdString();
        }
        const int32_t offen = state().projekt.Projektnummer;
        EXPECT_TRUE(offen == 1 || offen == 3) << offen;
        EXPECT_EQ(state().Combo1.filter(QRegularExpression("^0002 ")).size(), 0);

        // The next start: project 2 is not made again.
        fuelleProjektListe(0);
        EXPECT_FALSE(da("projekte/pro2"));
        EXPECT_EQ(state().Combo1.filter(QRegularExpression("^0002 ")).size(), 0) << state().Combo1.join('|').toStdString();
        EXPECT_EQ(ui->texts().size(), korb ? 2 : 3);
    }
}

TEST_F(ProjektLoeschenTest, WithoutProjectOnlyTheMessage)
{
    project::waehleProjekt(-1);
    ASSERT_EQ(state().projekt.Projektnummer, 0);
    const auto vorher = dateien();
    m_projekt_loeschenClick();
    EXPECT_EQ(ui->texts(), QStringList{"Es muß zuerst ein Projekt geladen werden, um es zu löschen !"});
    EXPECT_EQ(dateien(), vorher);
}

TEST_F(ProjektLoeschenTest, DeletingTheLastProjectLeavesTheStateWithoutProject)
{
    for (int p : {1, 3}) {
        oeffne(p);
        ui->answers = {platform::Yes, platform::Yes};
        m_projekt_loeschenClick();
    }
    oeffne(2);
    ui->answers = {platform::Yes, platform::Yes};
    m_projekt_loeschenClick();
    EXPECT_TRUE(state().Combo1.isEmpty());
    EXPECT_EQ(state().projekt.Projektnummer, 0);
    EXPECT_TRUE(state().Combo2.isEmpty());
    EXPECT_EQ(state().dach.DachNummer, 0);
    EXPECT_FALSE(da("projekte/pro1") || da("projekte/pro2") || da("projekte/pro3"));
}

// ---- Deleting one roof -------------------------------------------------------------------

using DachLoeschenTest = DachVerwaltungFixture;

TEST_F(DachLoeschenTest, DeletingARoofRemovesFolderRoofFileAndThumbnail)
{
    legeProjektAn(4, "P");
    oeffne(4);
    legeDachAn(4, 1);
    legeDachAn(4, 2);
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro4/dach2/3.mko"), "m"));
    EXPECT_EQ(loeschDach(2), QString());
    EXPECT_FALSE(da("projekte/pro4/dach2") || da("projekte/pro4/dach2.dac") || da("projekte/pro4/dach2.jpg"));
    EXPECT_TRUE(da("projekte/pro4/dach1.dac"));

    // A roof without folder or thumbnail is deleted all the same.
    ASSERT_TRUE(QDir(dir.file("projekte/pro4/dach1")).removeRecursively());
    ASSERT_TRUE(QFile::remove(dir.file("projekte/pro4/dach1.jpg")));
    EXPECT_EQ(loeschDach(1), QString());
    EXPECT_FALSE(da("projekte/pro4/dach1.dac"));
}

TEST_F(DachLoeschenTest, DeletingARoofStopsAtAFolderThatCannotGo)
{
    legeProjektAn(4, "P");
    oeffne(4);
    legeDachAn(4, 3);
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro4/dach3/unter/x.txt"), "x"));
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro4/dach3/.versteckt"), "x"));
    const QString fehler = loeschDach(3);
    EXPECT_TRUE(fehler.contains("dach3")) << fehler.toStdString();
    EXPECT_FALSE(da("projekte/pro4/dach3/bauteile.bau"));
    EXPECT_TRUE(da("projekte/pro4/dach3/unter/x.txt"));
    EXPECT_TRUE(da("projekte/pro4/dach3/.versteckt"));
    EXPECT_TRUE(da("projekte/pro4/dach3.dac"));
    EXPECT_TRUE(da("projekte/pro4/dach3.jpg"));
}

TEST_F(DachLoeschenTest, TheRoofMenuDeletesAndClosesUpThroughTheseRoutines)
{
    installiereDachVerwaltung();
    legeProjektAn(4, "P");
    legeDachAn(4, 1);
    legeDachAn(4, 2, true);
    legeDachAn(4, 3);
    oeffne(4);
    m_dach_leereloeschenClick();
    EXPECT_EQ(state().Combo2, (QStringList{" 1 D1", " 2 D3"}));

    // "&Dach löschen" on a roof whose folder cannot go tells so, with the reason in the protocol.
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro4/dach2/unter/x"), "x"));
    project::waehleDach(1);
    ui->messages.clear();
    ui->answers = {platform::Yes};
    m_dach_loeschenClick();
    EXPECT_TRUE(ui->texts().value(1).startsWith(dachmenue::NichtGeloescht + "\r\nprojekte\\pro4\\dach2: Ordner nicht entfernt"))
        << ui->texts().value(1).toStdString();
    bool zeile = false;
    for (const QString& z : core::protokoll().zeilen())
        zeile = zeile || z.contains("F:loeschDach:projekte\\pro4\\dach2: Ordner nicht entfernt");
    EXPECT_TRUE(zeile);
}

// ---- Empty roofs and renumbering -----------------------------------------------------------

class LeereDaecherTest : public DachVerwaltungFixture {
protected:
    void SetUp() override
    {
        DachVerwaltungFixture::SetUp();
        legeProjektAn(6, "Sechs");
    }

    // Makes the disk hold exactly bild again; the project's lock file, held, stays where it is.
    void stelleHer(const QMap<QString, QByteArray>& bild) { stelleHerAus(bild, dateien()); }

    // "Leere Dächer löschen" run in a child process that is killed right before its k-th rename:
    // the disk as a kill leaves it. False where the run has fewer renames (it ran through).
    bool getoetetVorUmbenennung(int k)
    {
        int gezaehlt = 0;
        return getoetetVor([&](platform::FileStep schritt, const QString&) {
            return schritt == platform::FileStep::Rename && ++gezaehlt == k;
        });
    }
    static bool getoetetVor(const std::function<bool(platform::FileStep, const QString&)>& bei)
    {
        return projekttest::stirbtBei(bei, [] { LeereDaecherLoeschen(); });
    }

    // The kill that leaves roof 3's folder as dach2 while its roof file is still dach3.dac (roofs
    // 1, 2 empty, 3): the disk before the run is vorher.
    bool toeteZwischenOrdnerUndDatei(const QMap<QString, QByteArray>& vorher)
    {
        for (int k = 1;; ++k) {
            stelleHer(vorher);
            fuelleDachListe();
            if (!getoetetVorUmbenennung(k))
                return false;
            if (da("projekte/pro6/dach2/bauteile.bau") && da("projekte/pro6/dach3.dac"))
                return true;
        }
    }

    // Under which numbers the parts of each roof stand (its folder's components, its roof file,
    // its picture), by the roof's own number in what legeDachAn wrote into them.
    QMap<int, QStringList> teileJeDach()
    {
        static const QRegularExpression teil(QStringLiteral("^projekte/pro6/dach(\\d+)(/bauteile\\.bau|\\.dac|\\.jpg)$"));
        static const QRegularExpression zahl(QStringLiteral("(\\d+)"));
        QMap<int, QStringList> teile;
        const auto alles = dateien();
        for (auto it = alles.begin(); it != alles.end(); ++it)
            if (const auto m = teil.match(it.key()); m.hasMatch())
                teile[zahl.match(QString::fromLatin1(it.value())).captured(1).toInt()] << m.captured(1) + m.captured(2);
        return teile;
    }
};

TEST_F(LeereDaecherTest, EmptyRoofsGoAndTheRestCloseUp)
{
    const struct {
        const char* name;
        std::vector<int> voll;
        std::vector<int> leer;
        QMap<int, int> neu;   // old number -> new number of every kept roof
        bool meldung;
    } faelle[] = {
        {"roof 2 empty", {1, 3}, {2}, {{1, 1}, {3, 2}}, false},
        {"none empty", {1, 2, 3}, {}, {{1, 1}, {2, 2}, {3, 3}}, true},
        {"gaps", {2, 5}, {}, {{2, 1}, {5, 2}}, false},
        {"empty first and last", {2, 3}, {1, 4}, {{2, 1}, {3, 2}}, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        project::waehleProjekt(-1);
        ASSERT_TRUE(QDir(dir.file("projekte/pro6")).removeRecursively());
        legeProjektAn(6, "Sechs");
        for (int d : f.voll)
            legeDachAn(6, d);
        for (int d : f.leer)
            legeDachAn(6, d, true);
        oeffne(6);
        ui->messages.clear();

        LeereDaecherLoeschen();

        EXPECT_EQ(ui->texts(), f.meldung ? QStringList{"Es gibt keine leeren Dächer !"} : QStringList());
        QStringList erwartet;
        for (auto it = f.neu.begin(); it != f.neu.end(); ++it) {
            const QString neu = QStringLiteral("projekte/pro6/dach%1").arg(it.value());
            EXPECT_EQ(readBytes(dir.file(neu + "/bauteile.bau")), "roof " + QByteArray::number(it.key()));
            EXPECT_EQ(readBytes(dir.file(neu + ".jpg")), "jpg " + QByteArray::number(it.key()));
            // The roof file keeps its content: the number comes from the file name.
            EXPECT_EQ(readBytes(dir.file(neu + ".dac")), "'START DACH\r\nName;\"D" + QByteArray::number(it.key()) +
                                                             "\"\r\n'ENDE DACH\r\n");
            erwartet << zahlTextL(it.value()) + QStringLiteral(" D") + QString::number(it.key());
        }
        EXPECT_EQ(state().Combo2, erwartet);
        const auto alles = dateien(QStringLiteral("projekte/pro6"));
        EXPECT_EQ(alles.size(), 2 + 4 * f.neu.size()) << QStringList(alles.keys()).join(' ').toStdString();
        EXPECT_EQ(ablauf.value(ablauf.size() - 1), "lade:6:1");
    }
}

TEST_F(LeereDaecherTest, AFolderWithOnlyASubfolderCountsAsEmpty)
{
    legeDachAn(6, 1);
    legeDachAn(6, 2, true);
    ASSERT_TRUE(QDir().mkpath(dir.file("projekte/pro6/dach2/unter")));
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro6/dach2/.versteckt"), "x"));
    oeffne(6);
    LeereDaecherLoeschen();
    EXPECT_FALSE(da("projekte/pro6/dach2.dac"));
    EXPECT_FALSE(da("projekte/pro6/dach2.jpg"));
    EXPECT_TRUE(da("projekte/pro6/dach2/unter"));
    EXPECT_EQ(state().Combo2, QStringList{" 1 D1"});
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(LeereDaecherTest, ARoofWhoseRoofFileCannotMoveStaysWholeUnderItsNumber)
{
    legeDachAn(6, 2);
    legeDachAn(6, 4);
    // Something that cannot be replaced stands where roof 2's file would go.
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro6/dach1.dac/x"), "x"));
    oeffne(6);
    const auto vorher = dateien();
    LeereDaecherLoeschen();
    // Its folder went back: roof 2 is whole under its number, and roof 4 cannot take it.
    EXPECT_EQ(dateien(), vorher);
    EXPECT_FALSE(da("projekte/pro6/dach1"));
    // The folder in roof 1's file's place is listed: its number is not free, and choosing it
    // tells what stands there.
    EXPECT_EQ(state().Combo2, (QStringList{" 1 Dach", " 2 D2", " 4 D4"}));
    int fehlerZeilen = 0;
    for (const QString& z : core::protokoll().zeilen())
        fehlerZeilen += z.contains("F:LeereDaecherLoeschen:") ? 1 : 0;
    EXPECT_EQ(fehlerZeilen, 2);
}

// A part put in another's place between the record and its rename (whoever may rename in a shared
// project folder may do so) is not the part the record names: it stays where it is, and no roof's
// file lands on another roof's components.
TEST_F(LeereDaecherTest, APartSwappedBeforeItsRenameStaysWhereItIs)
{
    legeDachAn(6, 1);
    legeDachAn(6, 2, true);
    legeDachAn(6, 3);
    oeffne(6);
    platform::setFileStepFault([this](platform::FileStep schritt, const QString& pfad) {
        if (schritt == platform::FileStep::Create && pfad.endsWith("/umnummerieren.jrn")) {
            EXPECT_TRUE(QDir().rename(dir.file("projekte/pro6/dach3"), dir.file("projekte/pro6/dach3.weg")));
            EXPECT_TRUE(writeBytes(dir.file("projekte/pro6/dach3/bauteile.bau"), "fremd"));
        }
        return 0;
    });
    LeereDaecherLoeschen();
    platform::setFileStepFault({});
    EXPECT_EQ(readBytes(dir.file("projekte/pro6/dach3/bauteile.bau")), "fremd");
    EXPECT_EQ(readBytes(dir.file("projekte/pro6/dach3.weg/bauteile.bau")), "roof 3");
    EXPECT_TRUE(da("projekte/pro6/dach3.dac"));
    EXPECT_FALSE(da("projekte/pro6/dach2"));
    EXPECT_FALSE(da("projekte/pro6/dach2.dac"));
}

// Killed at any of its renames, then the roof list filled as the next start fills it: every roof
// stands whole under one number (folder, roof file and picture), every listed roof has its
// components, and what was settled is told once; also where the start cannot finish the move
// (every rename to the new number refused) and takes it back.
TEST_F(LeereDaecherTest, ARenumberingKilledAtAnyRenameLeavesEveryRoofWholeUnderOneNumber)
{
    // Roofs 2 and 4 are empty; 3, 5 and 6 (which has no picture) move down.
    legeDachAn(6, 1);
    legeDachAn(6, 2, true);
    legeDachAn(6, 3);
    legeDachAn(6, 4, true);
    legeDachAn(6, 5);
    legeDachAn(6, 6, false, false);
    oeffne(6);
    const auto vorher = dateien();
    const QMap<int, int> teileZahl{{1, 3}, {3, 3}, {5, 3}, {6, 2}};
    int k = 1;
    for (bool durch = false; !durch; ++k) {
        for (const bool zurueck : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(k).arg(zurueck ? "taken back" : "finished").toStdString());
            stelleHer(vorher);
            fuelleDachListe();
            if (!getoetetVorUmbenennung(k)) {
                durch = true;
                break;
            }
            ASSERT_TRUE(da("projekte/pro6/umnummerieren.jrn"));
            // The new number of the roof the kill left split: refused, the move is taken back.
            QString neu;
            for (const QStringList& teile : teileJeDach()) {
                QSet<int> nummern;
                for (const QString& t : teile)
                    nummern.insert(t.section(QRegularExpression("[/.]"), 0, 0).mid(4).toInt());
                if (nummern.size() == 2)
                    neu = QStringLiteral("/pro6/dach%1").arg(*std::min_element(nummern.begin(), nummern.end()));
            }
            if (zurueck && !neu.isEmpty())
                platform::setFileStepFault([&neu](platform::FileStep schritt, const QString& pfad) {
                    return schritt == platform::FileStep::Rename && (pfad.endsWith(neu) || pfad.contains(neu + '.')) ? EACCES : 0;
                });
            ui->messages.clear();
            fuelleDachListe();
            platform::setFileStepFault({});

            const QMap<int, QStringList> teile = teileJeDach();
            EXPECT_EQ(teile.keys(), teileZahl.keys());
            for (auto it = teile.begin(); it != teile.end(); ++it) {
                QSet<QString> nummern;
                for (const QString& t : it.value())
                    nummern.insert(t.section(QRegularExpression("[/.]"), 0, 0));
                EXPECT_EQ(nummern.size(), 1) << "Dach " << it.key() << ": " << it.value().join(' ').toStdString();
                EXPECT_EQ(it.value().size(), teileZahl.value(it.key())) << it.value().join(' ').toStdString();
            }
            EXPECT_EQ(state().Combo2.size(), 4) << state().Combo2.join('|').toStdString();
            for (const QString& eintrag : state().Combo2)
                EXPECT_TRUE(da(QStringLiteral("projekte/pro6/dach%1/bauteile.bau").arg(fuehrendeZahlLong(eintrag))))
                    << eintrag.toStdString();
            EXPECT_FALSE(da("projekte/pro6/umnummerieren.jrn"));
            EXPECT_TRUE(platform::eigeneEintraege("umnummerieren").isEmpty());
            ASSERT_EQ(ui->texts().size(), 1);
            EXPECT_TRUE(ui->texts()[0].startsWith("Beim letzten Mal wurde das Umnummerieren der Dächer unterbrochen:\n"))
                << ui->texts()[0].toStdString();
            if (!neu.isEmpty()) {
                EXPECT_TRUE(ui->texts()[0].contains(zurueck ? "behält seine Nummer" : "hat jetzt die Nummer"))
                    << ui->texts()[0].toStdString();
            }
            ui->messages.clear();
            fuelleDachListe();
            EXPECT_TRUE(ui->messages.isEmpty());
        }
    }
    // Three moves: up to three renames each.
    EXPECT_GE(k, 1 + 3 + 3 + 2);
}

// A roof whose parts cannot be brought under one number at the start (renames refused; a record
// that is another user's, damaged, or gone): both numbers stay out of the list (either would show
// an empty roof), told once; no road writes them and a new roof does not take them; "Leere Dächer
// löschen" moves nothing; once the parts can move (or were put together by hand), the roof is
// whole under one number and listed.
TEST_F(LeereDaecherTest, ARoofLeftSplitStaysOutOfTheListUntilItIsWhole)
{
    legeDachAn(6, 1);
    legeDachAn(6, 2, true);
    legeDachAn(6, 3);
    oeffne(6);
    const auto vorher = dateien();
    const QString satz = dir.file("projekte/pro6/umnummerieren.jrn");
    const QByteArray satzPfad = QFile::encodeName(satz);
    const QString gesettelt = "Beim letzten Mal wurde das Umnummerieren der Dächer unterbrochen:\n"
                              "Dach 3 hat jetzt die Nummer 2. Die Dächer danach behalten ihre Nummern; "
                              "„Leere Dächer löschen“ nummeriert sie weiter.";
    const auto vonHand = [this] {
        ASSERT_TRUE(QDir().rename(dir.file("projekte/pro6/dach2"), dir.file("projekte/pro6/dach3")));
        QFile::remove(dir.file("projekte/pro6/umnummerieren.jrn"));
    };
    const struct {
        const char* name;
        std::function<void()> scharf;
        QStringList grund;
        std::function<void()> heile;
        QStringList danach;
        QString gesagt;
    } faelle[] = {
        {"every rename refused",
         [] {
             platform::setFileStepFault([](platform::FileStep schritt, const QString& pfad) {
                 return schritt == platform::FileStep::Rename && pfad.contains("/pro6/dach") ? EACCES : 0;
             });
         },
         {"Dach 3 liegt zum Teil unter Nummer 2 und ließ sich nicht zusammenführen"},
         [] { platform::setFileStepFault({}); }, {" 1 D1", " 2 D3"}, gesettelt},
        {"another user's record", [satzPfad] { ASSERT_EQ(::chown(satzPfad.constData(), 4242, 4242), 0); },
         {"umnummerieren.jrn bleibt unberührt: sie gehört einem anderen Benutzer. Sie verschiebt kein Dach",
          "stehen die Teile von Dächern getrennt: die Dachdatei dach3.dac ohne Bauteilordner, der Bauteilordner dach2\\ "
          "ohne Dachdatei. Die Dachnummern 2 und 3 bleiben aus der Liste"},
         [satzPfad] { ASSERT_EQ(::chown(satzPfad.constData(), 0, 0), 0); }, {" 1 D1", " 2 D3"}, gesettelt},
        {"a damaged record",
         [satz] {
             QFile f(satz);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.resize(20));
         },
         {"umnummerieren.jrn ist beschädigt", "stehen die Teile von Dächern getrennt"}, vonHand, {" 1 D1", " 3 D3"}, {}},
        {"a split without record", [satz] { ASSERT_TRUE(QFile::remove(satz)); }, {"stehen die Teile von Dächern getrennt"},
         vonHand, {" 1 D1", " 3 D3"}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(toeteZwischenOrdnerUndDatei(vorher));
        f.scharf();
        ui->messages.clear();
        fuelleDachListe();
        const auto gespalten = dateien();
        EXPECT_EQ(state().Combo2, QStringList{" 1 D1"});
        ASSERT_EQ(ui->texts().size(), 1);
        for (const QString& g : f.grund)
            EXPECT_TRUE(ui->texts()[0].contains(g)) << ui->texts()[0].toStdString();
        EXPECT_EQ(ui->messages[0].icon, platform::MsgIcon::Exclamation);
        ui->messages.clear();
        fuelleDachListe();
        EXPECT_TRUE(ui->messages.isEmpty());
        // No road writes either number, and a new roof does not take one.
        EXPECT_FALSE(dachnummerGehalten(6, 2).isEmpty());
        EXPECT_FALSE(dachnummerGehalten(6, 3).isEmpty());
        EXPECT_TRUE(dachnummerGehalten(6, 4).isEmpty());
        EXPECT_EQ(sucheneueDachnummer(), 4);
        LeereDaecherLoeschen();
        EXPECT_EQ(dateien(), gespalten);
        ASSERT_EQ(ui->texts().size(), 1);
        EXPECT_TRUE(ui->texts()[0].startsWith("Die Dächer werden nicht umnummeriert")) << ui->texts()[0].toStdString();

        f.heile();
        ui->messages.clear();
        fuelleDachListe();
        EXPECT_EQ(state().Combo2, f.danach);
        const QString neu = "projekte/pro6/dach" + f.danach.last().mid(1, 1);
        EXPECT_EQ(readBytes(dir.file(neu + "/bauteile.bau")), "roof 3");
        EXPECT_EQ(readBytes(dir.file(neu + ".jpg")), "jpg 3");
        EXPECT_EQ(ui->texts(), f.gesagt.isEmpty() ? QStringList() : QStringList{f.gesagt});
        EXPECT_TRUE(dachnummerGehalten(6, 2).isEmpty());
    }
}

// A run killed after its last rename, before its record went: the move is finished. A colleague,
// whose start leaves the record alone (it is not his), gives his new roof no number the record
// names; where a new roof took the old number all the same (an earlier version did), the
// planner's start moves nothing of either roof and tells which stands where.
TEST_F(LeereDaecherTest, AFinishedMovesRecordBesideAnotherRoofUnderTheOldNumberMovesNothing)
{
    legeDachAn(6, 1, true);
    legeDachAn(6, 2);
    oeffne(6);
    ASSERT_TRUE(getoetetVor([](platform::FileStep schritt, const QString& pfad) {
        return schritt == platform::FileStep::Remove && pfad.endsWith("/umnummerieren.jrn");
    }));
    ASSERT_TRUE(da("projekte/pro6/umnummerieren.jrn"));
    ASSERT_EQ(readBytes(dir.file("projekte/pro6/dach1/bauteile.bau")), "roof 2");
    const QByteArray satz = QFile::encodeName(dir.file("projekte/pro6/umnummerieren.jrn"));

    // The colleague's view: the record is not his; its numbers are given to no new roof.
    ASSERT_EQ(::chown(satz.constData(), 4242, 4242), 0);
    fuelleDachListe();
    waehleDach(0);
    ASSERT_EQ(state().dach.DachNummer, 1);
    EXPECT_EQ(sucheneueDachnummer(), 3);
    ASSERT_EQ(::chown(satz.constData(), 0, 0), 0);

    // A new roof under the old number: its roof file, no folder yet.
    ASSERT_TRUE(writeBytes(dir.file("projekte/pro6/dach2.dac"), "'START DACH\r\nName;\"Kollege\"\r\n'ENDE DACH\r\n"));
    const auto vorher = dateien();
    ui->messages.clear();
    fuelleDachListe();
    auto nachher = dateien();
    nachher.insert("projekte/pro6/umnummerieren.jrn", vorher.value("projekte/pro6/umnummerieren.jrn"));
    EXPECT_EQ(nachher, vorher);
    EXPECT_FALSE(da("projekte/pro6/umnummerieren.jrn"));
    EXPECT_EQ(state().Combo2, (QStringList{" 1 D2", " 2 Kollege"}));
    ASSERT_EQ(ui->texts().size(), 1);
    EXPECT_TRUE(ui->texts()[0].contains("Dach 2 hat die Nummer 1; unter Nummer 2 steht ein anderes Dach, das bleibt, wie es ist."))
        << ui->texts()[0].toStdString();
}

// A file at the record's name that is not the program's own (the planner's own file that no
// renumbering made, a member's in his project folder) moves nothing, hides no whole roof and keeps
// no renumbering from running: told once, left byte for byte; its numbers go to no roof.
TEST_F(LeereDaecherTest, ARecordThatIsNotTheProgramsOwnMovesAndHidesNothing)
{
    const struct {
        const char* name;
        uid_t besitzer;
        QString grund;
    } faelle[] = {
        {"the planner's own file, not made by a renumbering", 0, "sie wurde nicht von diesem Programm angelegt"},
        {"a member's file", 4242, "sie gehört einem anderen Benutzer"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        project::waehleProjekt(-1);
        ASSERT_TRUE(QDir(dir.file("projekte/pro6")).removeRecursively());
        legeProjektAn(6, "Sechs");
        legeDachAn(6, 1);
        legeDachAn(6, 2, true);
        legeDachAn(6, 4);
        // It names roof 4's parts by their very identities, as a record of a move 4 -> 1 would.
        QByteArray text = "UMNUMMERIEREN\r\n4;1";
        for (const char* teil : {"dach4", "dach4.dac", "dach4.jpg"}) {
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(dir.file(QStringLiteral("projekte/pro6/") + teil)).constData(), &st), 0);
            struct statx sx {};
            ::statx(AT_FDCWD, QFile::encodeName(dir.file(QStringLiteral("projekte/pro6/") + teil)).constData(),
                    AT_SYMLINK_NOFOLLOW, STATX_BTIME, &sx);
            text += ";" + QByteArray::number(static_cast<qulonglong>(st.st_dev)) + ":" +
                    QByteArray::number(static_cast<qulonglong>(st.st_ino)) + ":" +
                    QByteArray::number(static_cast<qlonglong>((sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : 0)) + "." +
                    QByteArray::number((sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_nsec : 0u);
        }
        text += "\r\nENDE\r\n";
        const QString satz = dir.file("projekte/pro6/umnummerieren.jrn");
        ASSERT_TRUE(writeBytes(satz, text));
        ASSERT_EQ(::chown(QFile::encodeName(satz).constData(), f.besitzer, f.besitzer), 0);
        ui->messages.clear();
        oeffne(6);
        EXPECT_EQ(state().Combo2, (QStringList{" 1 D1", " 2 D2", " 4 D4"}));
        ASSERT_EQ(ui->texts().size(), 1);
        EXPECT_TRUE(ui->texts()[0].contains("umnummerieren.jrn bleibt unberührt: " + f.grund)) << ui->texts()[0].toStdString();
        EXPECT_EQ(readBytes(dir.file("projekte/pro6/dach4/bauteile.bau")), "roof 4");
        EXPECT_EQ(sucheneueDachnummer(), 3);
        ui->messages.clear();
        fuelleDachListe();
        EXPECT_TRUE(ui->messages.isEmpty());

        LeereDaecherLoeschen();
        EXPECT_EQ(state().Combo2, (QStringList{" 1 D1", " 2 D4"}));
        EXPECT_EQ(readBytes(dir.file("projekte/pro6/dach2/bauteile.bau")), "roof 4");
        EXPECT_EQ(readBytes(satz), text);
        EXPECT_FALSE(da("projekte/pro6/umnummerieren-2.jrn"));
        EXPECT_TRUE(ui->messages.isEmpty());
    }
}

TEST_F(LeereDaecherTest, TheChangedRoofIsSavedFirstAndNeverUnderItsOldNumber)
{
    legeDachAn(6, 1, true);
    legeDachAn(6, 3);
    oeffne(6);
    ASSERT_EQ(state().dach.DachNummer, 3);
    state().dach.Dirty = 1;
    LeereDaecherLoeschen();
    EXPECT_EQ(ablauf, (QStringList{"save:3", "lade:6:1"}));
    EXPECT_EQ(state().dach.DachNummer, 1);
    EXPECT_EQ(readBytes(dir.file("projekte/pro6/dach1/bauteile.bau")), "roof 3");
    EXPECT_FALSE(da("projekte/pro6/dach3.dac"));

    // A save that fails stops everything.
    legeDachAn(6, 5, true);
    project::fuelleDachListe();
    state().dach.Dirty = 1;
    speichernScheitert = true;
    ablauf.clear();
    const auto vorher = dateien();
    LeereDaecherLoeschen();
    EXPECT_EQ(ablauf, QStringList{"save:1"});
    EXPECT_EQ(dateien(), vorher);
}

// ---- Project-wide refresh ----------------------------------------------------------------

class ProjektabgleichTest : public DachVerwaltungFixture {
protected:
    void SetUp() override
    {
        DachVerwaltungFixture::SetUp();
        // Listed by name, the positions differ from the numbers: B(3), C(1), D(7).
        legeProjektAn(1, "C");
        legeProjektAn(3, "B");
        legeProjektAn(7, "D");
        for (int d : {1, 2, 4})
            legeDachAn(3, d);
        legeDachAn(7, 1);
        legeDachAn(7, 2);
        project::fuelleProjektListe(0);
        project::waehleProjekt(0);
        ASSERT_EQ(state().projekt.Projektnummer, 3);
        dienste().dachGewaehlt = [this](int32_t k) {
            State& s = state();
            ablauf << QStringLiteral("combo:%1 dirty:%2 abgleich:%3").arg(k).arg(s.dach.Dirty).arg(s.AbgleichLaeuft);
            ladeAusListe(k);
        };
        dachDienste().setzeInfoText = [this](const QString& t) { ablauf << t; };
        dachDienste().savedachbild = [this] { ablauf << "dachbild"; };
        dachWechselDienste().autobildspeichern = [this] { ablauf << "vorschau"; };
        dachVerwaltungDienste().zeigStopKnopf = [this](bool an) { ablauf << (an ? "STOP an" : "STOP aus"); };
        dachVerwaltungDienste().stopZuruecksetzen = [this] { ablauf << "stop frei"; };
        dachVerwaltungDienste().stopGedrueckt = [this] { return ++stopFragen >= stopNach; };
        core::optionen().setzeXCheck(2, 1);
        ablauf.clear();
    }
    int stopFragen = 0;
    int stopNach = 1000;
};

TEST_F(ProjektabgleichTest, TheRangeNamesProjectNumbersAndRoofNumbers)
{
    ui->inputs = {"3", "7", "2", "4"};
    platform::ManualClock uhr;
    dachDienste().savedachbild = [&] {
        ablauf << "dachbild";
        uhr.advance(250);
    };
    m_ProjektabgleichClick();

    // Each roof is loaded with the library refresh, saved, loaded again from its file and
    // pictured; project 7 opens with its last roof as its file holds it (roof 1 lies outside
    // the range, refreshed it would be shown so and left unsaved).
    const QStringList erwartet = {
        "STOP an",
        "combo:1 dirty:0 abgleich:1", "lade:3:2", "Abgleich Dach 2", "save:2",
        "combo:1 dirty:0 abgleich:1", "lade:3:2", "vorschau", "dachbild",
        "combo:2 dirty:0 abgleich:1", "lade:3:4", "Abgleich Dach 4", "save:4",
        "combo:2 dirty:0 abgleich:1", "lade:3:4", "vorschau", "dachbild",
        "combo:1 dirty:0 abgleich:0", "lade:7:2",
        "combo:1 dirty:0 abgleich:1", "lade:7:2", "Abgleich Dach 2", "save:2",
        "combo:1 dirty:0 abgleich:1", "lade:7:2", "vorschau", "dachbild",
        "stop frei", "STOP aus"};
    EXPECT_EQ(ablauf, erwartet);
    EXPECT_EQ(ui->prompts, (QStringList{"Ab welcher Projektnummer:", "Bis zu welcher Projektnummer:",
                                        "Ab welcher Dachnummer:", "Bis zu welcher Dachnummer:"}));
    // "Bis" proposes the highest project number and the highest roof number of the open project.
    EXPECT_EQ(ui->inputDefaults, (QStringList{"1", " 7", "1", " 4"}));
    EXPECT_EQ(ui->texts(), (QStringList{"Das Programm muß nun offen bleiben, damit die Vorschaubilder korrekt "
                                        "gespeichert werden können !",
                                        "Fertig ! .75\r\nAbgeglichen und gespeichert: 3 Dächer in 2 Projekten."}));
    EXPECT_TRUE(imProtokoll("Projektabgleich Gesamt: T: 750"));
    EXPECT_EQ(state().AbgleichLaeuft, 0);
    EXPECT_EQ(core::optionen().xcheck(2), 0);
    EXPECT_EQ(state().projekt.Projektnummer, 7);
}

// The end of the command is told, also where Enter takes an offered 0 (a project without roofs
// offers it as the last roof number).
TEST_F(ProjektabgleichTest, AnEmptyCancelledOrZeroAnswerEndsTheCommandTold)
{
    const QString nicht = QStringLiteral("Der Projektabgleich wurde nicht begonnen: ");
    const struct {
        QStringList eingaben;
        QString ende;
    } faelle[] = {
        {{}, "die Eingabe „Ab welcher Projektnummer“ wurde abgebrochen."},
        {{"1"}, "die Eingabe „Bis zu welcher Projektnummer“ wurde abgebrochen."},
        {{"1", "9"}, "die Eingabe „Ab welcher Dachnummer“ wurde abgebrochen."},
        {{"1", "9", "1"}, "die Eingabe „Bis zu welcher Dachnummer“ wurde abgebrochen."},
        {{""}, "bei „Ab welcher Projektnummer“ wurde keine Nummer angegeben."},
        {{"1", "0"}, "„0“ ist keine Nummer für „Bis zu welcher Projektnummer“."},
        {{"abc"}, "„abc“ ist keine Nummer für „Ab welcher Projektnummer“."},
        {{"1", "9", "0,4"}, "„0,4“ ist keine Nummer für „Ab welcher Dachnummer“."},
        {{"1", "9", "1", " 0"}, "„0“ ist keine Nummer für „Bis zu welcher Dachnummer“."},
    };
    for (const auto& f : faelle) {
        ui->inputs = f.eingaben;
        ui->messages.clear();
        ablauf.clear();
        m_ProjektabgleichClick();
        EXPECT_TRUE(ablauf.isEmpty()) << f.eingaben.join('|').toStdString();
        EXPECT_EQ(ui->texts(), QStringList{nicht + f.ende});
    }
}

TEST_F(ProjektabgleichTest, StopEndsTheRunAfterTheCurrentRoof)
{
    stopNach = 1;
    ui->inputs = {"1", "9", "1", "9"};
    m_ProjektabgleichClick();
    EXPECT_EQ(ablauf.count("vorschau"), 1);
    EXPECT_EQ(ui->texts().value(1).left(8), "Fertig !");
    EXPECT_EQ(ablauf.mid(ablauf.size() - 2), (QStringList{"stop frei", "STOP aus"}));
    EXPECT_EQ(state().AbgleichLaeuft, 0);
}

// The open project's changed record cannot be saved (its rename is refused): leaving it asks
// once. "Nein" ends the run there, saying what stays and what was refreshed until then; "Ja"
// drops the record and the run goes on without asking again.
TEST_F(ProjektabgleichTest, ARecordThatCannotBeSavedIsAskedOnceAndNeinEndsTheRun)
{
    const QString frage = QStringLiteral("Das Projekt konnte nicht gespeichert werden. Soll das Projekt trotzdem "
                                         "verlassen werden? Die Änderungen gehen dann verloren.");
    const QString bleibt = QStringLiteral(" beendet: Projekt 3 konnte nicht gespeichert werden und bleibt mit seinen "
                                          "Änderungen geladen. Bis dahin ");
    const struct {
        const char* name;
        QStringList bereich;
        int antwort;
        int gespeichert; // roofs the run saved
        QString ende;
        int32_t projektDanach;
    } faelle[] = {
        {"vor dem offenen Projekt", {"1", "9", "1", "9"}, platform::No, 0,
         "Der Projektabgleich wurde vor Projekt 1" + bleibt + "wurden 0 Dächer abgeglichen und gespeichert.", 3},
        {"nach dem offenen Projekt", {"3", "9", "1", "9"}, platform::No, 3,
         "Der Projektabgleich wurde vor Projekt 7" + bleibt + "wurden 3 Dächer abgeglichen und gespeichert.", 3},
        {"nach dem offenen Projekt, nur Dach 4", {"3", "9", "4", "4"}, platform::No, 1,
         "Der Projektabgleich wurde vor Projekt 7" + bleibt + "wurde 1 Dach abgeglichen und gespeichert.", 3},
        {"verworfen", {"1", "9", "1", "9"}, platform::Yes, 5,
         "Fertig ! 0\r\nAbgeglichen und gespeichert: 5 Dächer in 2 Projekten.\r\n\r\nNicht abgeglichen:\r\n"
         "Projekt 1: hat keine Dächer", 7},
    };
    platform::ManualClock uhr;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne(3);
        state().projekt.Name = QStringLiteral("B neu");
        state().projekt.Dirty = 1;
        platform::setFileStepFault([](platform::FileStep schritt, const QString& pfad) {
            return schritt == platform::FileStep::Rename && pfad.endsWith(QLatin1String("/pro3/projekt.pro")) ? EACCES : 0;
        });
        ui->messages.clear();
        ui->inputs = f.bereich;
        ui->answers = {platform::Ok, platform::Ok, f.antwort};
        ablauf.clear();
        m_ProjektabgleichClick();
        platform::setFileStepFault({});

        EXPECT_EQ(ui->texts().count(frage), 1) << ui->texts().join('|').toStdString();
        EXPECT_EQ(ui->texts().last(), f.ende);
        EXPECT_EQ(ablauf.filter(QStringLiteral("save:")).size(), f.gespeichert) << ablauf.join('|').toStdString();
        EXPECT_EQ(state().projekt.Projektnummer, f.projektDanach);
        EXPECT_EQ(state().projekt.Dirty != 0, f.antwort == platform::No);
        EXPECT_EQ(state().AbgleichLaeuft, 0);
    }
}

// What the run left out is named at its end: a project without roofs, and one that another
// instance holds, which is not opened (nothing interrupts the run to say it is held).
TEST_F(ProjektabgleichTest, TheEndNamesTheProjectsLeftOut)
{
    projekttest::SperrKind kind(projektDatei(7));
    ASSERT_TRUE(kind.haelt()) << kind.antwort().toStdString();
    platform::ManualClock uhr;
    ui->inputs = {"1", "9", "1", "9"};
    m_ProjektabgleichClick();
    EXPECT_EQ(ui->texts(), (QStringList{"Das Programm muß nun offen bleiben, damit die Vorschaubilder korrekt "
                                        "gespeichert werden können !",
                                        "Fertig ! 0\r\nAbgeglichen und gespeichert: 3 Dächer in 1 Projekt.\r\n\r\n"
                                        "Nicht abgeglichen:\r\nProjekt 1: hat keine Dächer\r\n"
                                        "Projekt 7: von einer anderen Programminstanz geöffnet"}));
    EXPECT_EQ(ablauf.filter(QStringLiteral("save:")), (QStringList{"save:1", "save:2", "save:4"}));
    EXPECT_EQ(state().projekt.Projektnummer, 3);
}

// A changed roof on the desk whose save fails is asked about once, before the run; kept, the
// run does not start. A roof of the run whose save fails ends it without a question: nothing
// of the planner's is at stake. Either way no picture of an unsaved roof is taken and the end
// says why, not "Fertig !".
TEST_F(ProjektabgleichTest, AFailedSaveIsAskedOnceAndEndsTheRunWithoutPictures)
{
    const QString frage = QStringLiteral("Das Dach konnte nicht gespeichert werden. Soll trotzdem ein anderes Dach "
                                         "geladen werden? Die Änderungen gehen dann verloren.");
    const QString nichtBegonnen = QStringLiteral(
        "Der Projektabgleich wurde nicht begonnen: Dach 4 konnte nicht gespeichert werden und bleibt mit seinen "
        "Änderungen geladen.");
    const QString beendet = QStringLiteral(
        "Der Projektabgleich wurde bei Projekt 3, Dach 2 beendet: das Dach konnte nicht gespeichert werden. Es bleibt "
        "abgeglichen, aber ungespeichert geladen; seine Vorschaubilder sind unverändert. Bis dahin wurden 0 Dächer "
        "abgeglichen und gespeichert.");
    const struct {
        const char* name;
        int geaendert;                // the roof on the desk (roof 4) before the run
        QList<int> antworten;
        int fragen;
        QString ende;
        int32_t dachDanach;
    } faelle[] = {
        {"kept", 1, {platform::No}, 1, nichtBegonnen, 4},
        {"dropped", 1, {platform::Yes}, 1, beendet, 2},
        {"unchanged", 0, {}, 0, beendet, 2},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        SucheundLadeDach(4);
        ASSERT_EQ(state().dach.DachNummer, 4);
        state().dach.Dirty = f.geaendert;
        speichernScheitert = true;
        ui->messages.clear();
        ui->answers = f.antworten;
        ui->inputs = {"3", "7", "2", "4"};
        ablauf.clear();
        m_ProjektabgleichClick();
        speichernScheitert = false;
        EXPECT_EQ(ui->texts().count(frage), f.fragen) << ui->texts().join('|').toStdString();
        EXPECT_EQ(ui->texts().last(), f.ende);
        EXPECT_EQ(ablauf.count("vorschau") + ablauf.count("dachbild"), 0) << ablauf.join('|').toStdString();
        EXPECT_EQ(state().projekt.Projektnummer, 3);
        EXPECT_EQ(state().dach.DachNummer, f.dachDanach);
        EXPECT_NE(state().dach.Dirty, 0);
        EXPECT_EQ(state().AbgleichLaeuft, 0);
    }
}
