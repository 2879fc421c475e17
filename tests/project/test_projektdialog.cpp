/*
 * Checks the form behind the project dialog and the flow that creates or edits a project, with the
 * window replaced by a callback. Such a callback builds a ProjektDialogLogik, loads it, types into
 * Text1 and ends with ok() or abbruch(). The form and the caller meet in the global edit copy
 * state().ProjektEingabe: loading reads it, OK fills it, cancelling marks it. The first tests
 * drive the form alone, the later ones go through MachNeuesProjekt and also look at the files, the
 * list, the lock and the roof on the desk.
 */
#include "ProjektTestSupport.h"
#include "core/CoreState.h"
#include "project/DachWechsel.h"
#include "project/ProjektDatei.h"
#include "project/ProjektDialogLogik.h"
#include "project/ProjektListe.h"
#include "project/ProjektSperre.h"
#include <QDir>
#include <QFileInfo>
#include <functional>

using namespace project;
using projekttest::ProjektFixture;

namespace {

// The dialog and roof-change services are global, so they are put back to their defaults both
// before and after a test. Some installed callbacks capture this or a test's locals by reference
// and must not outlive them.
class ProjektDialogTest : public ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        core::resetState();
        resetProjektDialogDienste();
        resetDachWechselDienste();
        // Starting the first roof is only logged, as "neuesDach:1" for roof 1. No roof is really
        // made, so a test can look at the desk as the switch of projects left it.
        projektDialogDienste().neuesDach = [this](int i) { ablauf << QStringLiteral("neuesDach:%1").arg(i); };
    }
    void TearDown() override
    {
        resetProjektDialogDienste();
        resetDachWechselDienste();
        ProjektFixture::TearDown();
    }

    // A dialog that is answered by eingeben, then OK; a refused OK is followed by "&Abbruch".
    void dialogAntwortet(std::function<void(ProjektDialogLogik&)> eingeben)
    {
        // This only installs the answer; it runs when MachNeuesProjekt opens the dialog. eingeben
        // is captured by value because the parameter is gone by then. Text and title are copied
        // after laden() and before eingeben, so geladen and titel hold what the user would see
        // first, not what was typed.
        projektDialogDienste().zeigProjektDialog = [this, eingeben] {
            ProjektDialogLogik l;
            l.laden();
            geladen = l.Text1;
            titel = l.titel;
            eingeben(l);
            if (!l.ok())
                l.abbruch();
        };
    }
    // Fills altitude, wind zone, snow-load zone and terrain category with values that pass
    // pruefeZonen. A new form starts with these boxes empty, and OK refuses an empty altitude. It
    // is static so that captureless lambdas can call it and it can itself be passed as eingeben.
    static void gueltigeZonen(ProjektDialogLogik& l)
    {
        l.Text1[7] = "120";
        l.Text1[8] = "2";
        l.Text1[9] = "1a";
        l.Text1[10] = "0";
    }

    QStringList ablauf;
    std::array<QString, ProjektDialogLogik::AnzahlFelder> geladen;
    QString titel;
};

// The parameters follow the order in which pruefeZonen reports (terrain, wind, snow, altitude),
// not the order of the boxes in the form, where altitude is 7 and terrain is 10.
Projekt zonen(const QString& gk, const QString& wz, const QString& slz, int32_t hoehe)
{
    Projekt p;
    p.GelaendeKategorie = gk;
    p.KWZ = wz;
    p.KSLZ = slz;
    p.KMHoehe = hoehe;
    return p;
}

} // namespace

TEST_F(ProjektDialogTest, ZoneCheckAcceptsExactZonesOnly)
{
    // ergebnis is a sum of one bit per failed check: 1 terrain category, 2 wind zone, 4 snow-load
    // zone, 8 altitude. The last row fails all four, hence 1 + 2 + 4 + 8 = 15 with four messages
    // in that order.
    struct Fall {
        Projekt p;
        int ergebnis;
        QStringList meldungen;
    };
    // The near misses rule out looser comparisons. "1 1a" stands word for word in the list "1 1a 2
    // 2a 3", so a plain text search would accept it; "01" would pass if compared as a number, and
    // "1A" if case were ignored. Blanks around a value do not matter. An empty terrain category
    // passes, while an empty wind or snow-load zone fails.
    const std::vector<Fall> faelle = {
        {zonen("0", "2", "2", 100), 0, {}},
        {zonen("", "1", "1a", 1), 0, {}},
        {zonen(" 2 ", " 4 ", " 2a ", 5), 0, {}},
        {zonen("1", "3", "3", 800), 0, {}},
        {zonen("12", "2", "2", 100), 1, {"Geländekategorie 12 nicht in 0 1 2"}},
        {zonen("01", "2", "2", 100), 1, {"Geländekategorie 01 nicht in 0 1 2"}},
        {zonen("0", "", "2", 100), 2, {"Windzone  nicht in 1 2 3 4"}},
        {zonen("0", "12", "2", 100), 2, {"Windzone 12 nicht in 1 2 3 4"}},
        {zonen("0", "34", "2", 100), 2, {"Windzone 34 nicht in 1 2 3 4"}},
        {zonen("0", "5", "2", 100), 2, {"Windzone 5 nicht in 1 2 3 4"}},
        {zonen("0", "0", "2", 100), 2, {"Windzone 0 nicht in 1 2 3 4"}},
        {zonen("0", "2", "1A", 100), 4, {"Schneelastzone  1A  nicht in 1 1a 2 2a 3"}},
        {zonen("0", "2", "1 1a", 100), 4, {"Schneelastzone  1 1a  nicht in 1 1a 2 2a 3"}},
        {zonen("0", "2", "", 100), 4, {"Schneelastzone    nicht in 1 1a 2 2a 3"}},
        {zonen("0", "2", "2", 0), 8, {"Meereshoehe muß größer Null sein"}},
        {zonen("0", "2", "2", -3), 8, {"Meereshoehe muß größer Null sein"}},
        {zonen("3", "x", "4", 0), 15,
         {"Geländekategorie 3 nicht in 0 1 2", "Windzone x nicht in 1 2 3 4", "Schneelastzone  4  nicht in 1 1a 2 2a 3",
          "Meereshoehe muß größer Null sein"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.p.GelaendeKategorie + "|" + f.p.KWZ + "|" + f.p.KSLZ).toStdString());
        ui->messages.clear();
        EXPECT_EQ(pruefeZonen(f.p), f.ergebnis);
        EXPECT_EQ(ui->texts(), f.meldungen);
    }
}

TEST_F(ProjektDialogTest, NewProjectStartsWithTheLowestFreeNumber)
{
    ProjektDialogLogik l;
    l.laden();
    EXPECT_EQ(l.titel, "Neues Projekt");
    // The number is shown with a leading blank, and OK must be able to read that text back when
    // the user leaves the box alone.
    EXPECT_EQ(l.Text1[0], " 1");
    EXPECT_TRUE(l.nummerAenderbar());
    for (int i = 1; i < ProjektDialogLogik::AnzahlFelder; ++i)
        EXPECT_EQ(l.Text1[static_cast<size_t>(i)], "") << i;

    legeProjektAn(1, "Eins");
    legeProjektAn(2, "Zwei");
    // Loading again works out the number afresh. With projects 1 and 2 now on disk, the same form
    // proposes 3.
    l.laden();
    EXPECT_EQ(l.Text1[0], " 3");

    // These labels also fix what each index of Text1 means, which the other tests rely on when
    // they write Text1[7] or Text1[10]. The loop runs to AnzahlFelder, so a new field needs its
    // label here too, or the list is read past its end.
    const QStringList beschriftungen{"Projektnummer", "Name", "Kunde Name", "Kunde Strasse", "Kunde Ort",
                                     "Kunde PLZ", "Kunde Land", "Meereshöhe", "Windzone", "Schneelastzone",
                                     "Geländekategorie", "Kunde Telefon", "Kunde EMail"};
    for (int i = 0; i < ProjektDialogLogik::AnzahlFelder; ++i)
        EXPECT_EQ(ProjektDialogLogik::beschriftung(i), beschriftungen[i]);
}

TEST_F(ProjektDialogTest, EditShowsTheRecordAndKeepsItsNumber)
{
    // p refers to the edit copy itself, so after take() it shows the new values without being
    // fetched again.
    Projekt& p = state().ProjektEingabe;
    p.Projektnummer = 7;
    p.Name = "Halle";
    p.KPlz = 1234;
    // An altitude of 0 counts as not entered: the form shows an empty box for it, not "0".
    p.KMHoehe = 0;
    p.KWZ = "2";
    state().ProjektBearbeiten = 1;
    ProjektDialogLogik l;
    l.laden();
    EXPECT_EQ(l.titel, "Projekt bearbeiten");
    EXPECT_FALSE(l.nummerAenderbar());
    EXPECT_EQ(l.Text1[0], " 7");
    EXPECT_EQ(l.Text1[1], "Halle");
    EXPECT_EQ(l.Text1[5], "1234");
    EXPECT_EQ(l.Text1[7], "");
    EXPECT_EQ(l.Text1[8], "2");

    // In edit mode the number box is ignored: 8 is typed, 7 stays. An emptied postcode becomes 0,
    // and " 250.5" is read despite its blank and stored as the whole number 250.
    l.Text1[0] = "8";
    l.Text1[5] = "";
    l.Text1[7] = " 250.5";
    l.take();
    EXPECT_EQ(p.Projektnummer, 7);
    EXPECT_EQ(p.KPlz, 0);
    EXPECT_EQ(p.KMHoehe, 250);
}

TEST_F(ProjektDialogTest, OkRefusesAndKeepsTheDialogOpen)
{
    legeProjektAn(3, "Drei");
    // Folders without their project file: one holding a roof (its file, folder and picture) and
    // a stray file, one empty, one a file.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("projekte/pro4/dach1.dac"), "Name;\"DachB1\"\r\n"));
    ASSERT_TRUE(QDir().mkpath(dir.file("projekte/pro4/dach1")));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("projekte/pro4/dach1.jpg"), "jpg"));
    // The file, folder and picture of dach1 count together as one roof, so the four entries in
    // pro4 are reported as 1 roof and 1 further entry, this one.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("projekte/pro4/notiz.txt"), "x"));
    ASSERT_TRUE(QDir().mkpath(dir.file("projekte/pro5")));
    ASSERT_TRUE(testsupport::writeBytes(dir.file("projekte/pro6"), "x"));
    // The first arg() replaces both %1 with the number, the second puts the contents into %2.
    // ohne(5, "ist leer") thus names 5 as the number and again in projekte/pro5.
    const auto ohne = [](int n, const QString& inhalt) {
        return QStringLiteral("Die Projektnummer %1 ist nicht frei. Der Ordner projekte/pro%1 hat keine Projektdatei "
                              "(projekt.pro) und %2. Bitte eine andere Nummer wählen oder Abbrechen!")
            .arg(n)
            .arg(inhalt);
    };
    struct Fall {
        int feld;
        QString text;
        QStringList meldungen;
    };
    const QString pruefen = projektdialog::ZonenPruefen;
    // Each row spoils one box of an otherwise valid form. A fault in a zone or altitude box brings
    // the zone hint as a second message; a fault in the number, a name or the postcode does not.
    // Altitude passes two checks: -501 is outside -500 to 5000 and fails as a number, while -5 is
    // inside that range and fails only because it is not above zero.
    const std::vector<Fall> faelle = {
        {8, "5", {"Windzone 5 nicht in 1 2 3 4", pruefen}},
        {7, "", {"Meereshoehe muß größer Null sein", pruefen}},
        {7, "0", {"Meereshoehe muß größer Null sein", pruefen}},
        {0, "3", {"Diese Projektnummer existiert bereits.Bitte andere Nummer wählen oder Abbrechen!"}},
        {0, "4", {ohne(4, "enthält 1 Dach (Dach 1 \"DachB1\") und 1 weiteren Eintrag")}},
        {0, "5", {ohne(5, "ist leer")}},
        {0, "6", {ohne(6, "ist eine Datei")}},
        {0, "0", {"Die Projektnummer muß zwischen 1 und 9999 liegen !"}},
        {0, "10000", {"Die Projektnummer muß zwischen 1 und 9999 liegen !"}},
        {1, "Halle \"Süd\"", {"Name: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"}},
        {3, "Weg 1\nHof", {"Kunde Strasse: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"}},
        {12, "a@b\r", {"Kunde EMail: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"}},
        {9, "2\"",
         {"Schneelastzone: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !\n"
          "Schneelastzone  2\"  nicht in 1 1a 2 2a 3",
          pruefen}},
        // number boxes: the whole text must be a number in the box's range
        {0, "", {"Die Projektnummer muß zwischen 1 und 9999 liegen !"}},
        {0, "abc", {"Die Projektnummer muß zwischen 1 und 9999 liegen !"}},
        {0, "-4", {"Die Projektnummer muß zwischen 1 und 9999 liegen !"}},
        {0, "4:5", {"Die Projektnummer muß zwischen 1 und 9999 liegen !"}},
        {0, "4,5", {"Die Projektnummer muß zwischen 1 und 9999 liegen !"}},
        {5, "abc", {"Kunde PLZ: Bitte eine ganze Zahl von 0 bis 99999 eingeben !"}},
        {5, "-1", {"Kunde PLZ: Bitte eine ganze Zahl von 0 bis 99999 eingeben !"}},
        {5, "123456", {"Kunde PLZ: Bitte eine ganze Zahl von 0 bis 99999 eingeben !"}},
        {5, "89073 Ulm", {"Kunde PLZ: Bitte eine ganze Zahl von 0 bis 99999 eingeben !"}},
        {7, "abc", {"Meereshöhe: Bitte eine Zahl von -500 bis 5000 eingeben !", pruefen}},
        {7, "99999999999", {"Meereshöhe: Bitte eine Zahl von -500 bis 5000 eingeben !", pruefen}},
        {7, "32767", {"Meereshöhe: Bitte eine Zahl von -500 bis 5000 eingeben !", pruefen}},
        {7, "5001", {"Meereshöhe: Bitte eine Zahl von -500 bis 5000 eingeben !", pruefen}},
        {7, "-501", {"Meereshöhe: Bitte eine Zahl von -500 bis 5000 eingeben !", pruefen}},
        {7, "-5", {"Meereshoehe muß größer Null sein", pruefen}},
        {7, "480 m", {"Meereshöhe: Bitte eine Zahl von -500 bis 5000 eingeben !", pruefen}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        ui->messages.clear();
        // A fresh edit copy keeps one row from leaking into the next. The valid zones go in before
        // the row's own text, since rows for boxes 7 to 9 must overwrite them.
        state().ProjektEingabe = Projekt();
        ProjektDialogLogik l;
        l.laden();
        gueltigeZonen(l);
        l.Text1[static_cast<size_t>(f.feld)] = f.text;
        const Projekt vorher = state().ProjektEingabe;
        EXPECT_FALSE(l.ok());
        EXPECT_EQ(ui->texts(), f.meldungen);
        EXPECT_EQ(projektBlock(state().ProjektEingabe), projektBlock(vorher))
            << "a refused OK leaves the edit copy as it was";
    }
}

// A form with several wrong fields gives one box naming them all in the order of the form, then
// the hint to check the zones; not one box per field.
TEST_F(ProjektDialogTest, OneBoxListsEveryWrongFieldThenTheZoneHint)
{
    // The zone lines come last and in the order of pruefeZonen, so terrain (box 10) is named
    // before wind (box 8) and altitude (box 7) closes the list.
    ProjektDialogLogik l;
    l.laden();
    l.Text1[1] = "Halle \"Süd\"";
    l.Text1[5] = "abc";
    l.Text1[7] = "0";
    l.Text1[8] = "5";
    l.Text1[9] = "4";
    l.Text1[10] = "3";
    EXPECT_FALSE(l.ok());
    EXPECT_EQ(ui->texts(), (QStringList{"Name: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !\n"
                                        "Kunde PLZ: Bitte eine ganze Zahl von 0 bis 99999 eingeben !\n"
                                        "Geländekategorie 3 nicht in 0 1 2\n"
                                        "Windzone 5 nicht in 1 2 3 4\n"
                                        "Schneelastzone  4  nicht in 1 1a 2 2a 3\n"
                                        "Meereshoehe muß größer Null sein",
                                        projektdialog::ZonenPruefen}));

    // Fields that are wrong only as numbers name no zone and give no hint.
    ui->messages.clear();
    // Only the zones, the name and the number are changed here. Box 5 still holds "abc" from
    // above, which is why the postcode appears again in the second message.
    gueltigeZonen(l);
    l.Text1[1] = "Halle";
    l.Text1[0] = "abc";
    EXPECT_FALSE(l.ok());
    EXPECT_EQ(ui->texts(), (QStringList{"Die Projektnummer muß zwischen 1 und 9999 liegen !\n"
                                        "Kunde PLZ: Bitte eine ganze Zahl von 0 bis 99999 eingeben !"}));
}

TEST_F(ProjektDialogTest, OkTakesTheFieldsWithTheZonesWithoutBlanks)
{
    ProjektDialogLogik l;
    l.laden();
    // The blanks at both ends show which fields are trimmed: names keep them, zones lose them. The
    // number and zone boxes are then overwritten, because a text like " Feld5 " would be refused
    // there.
    for (int i = 1; i < ProjektDialogLogik::AnzahlFelder; ++i)
        l.Text1[static_cast<size_t>(i)] = QStringLiteral(" Feld%1 ").arg(i);
    l.Text1[5] = "01234";
    l.Text1[7] = "120,5";
    l.Text1[8] = " 3 ";
    l.Text1[9] = "2a ";
    l.Text1[10] = " 1";
    EXPECT_TRUE(l.ok());
    EXPECT_TRUE(ui->messages.isEmpty());
    const Projekt& p = state().ProjektEingabe;
    EXPECT_EQ(p.Projektnummer, 1);
    EXPECT_EQ(p.Name, " Feld1 ");
    EXPECT_EQ(p.KName, " Feld2 ");
    EXPECT_EQ(p.KPlz, 1234);
    EXPECT_EQ(p.KMHoehe, 120) << "a decimal altitude is rounded, halves to even";
    EXPECT_EQ(p.KWZ, "3");
    EXPECT_EQ(p.KSLZ, "2a");
    EXPECT_EQ(p.GelaendeKategorie, "1");
    EXPECT_EQ(p.EMail, " Feld12 ");
    EXPECT_EQ(p.Dirty, 1);

    // Cancelling after an accepted OK still withdraws it: the number becomes -1, the mark of a
    // cancelled dialog, and Dirty goes back from 1 to 0.
    l.abbruch();
    EXPECT_EQ(p.Projektnummer, -1);
    EXPECT_EQ(p.Dirty, 0);
}

TEST_F(ProjektDialogTest, ZoneFinderResultShowsAtOnce)
{
    ProjektDialogLogik l;
    l.laden();
    l.Text1[4] = "Ulm";
    l.Text1[1] = "Typed";
    QString gesehenOrt;
    // The finder works on the edit copy, so the typed fields must be stored there before it runs
    // and read back afterwards. It therefore sees "Ulm", and its "Neu-Ulm" then replaces that in
    // the form. An altitude of 0 from the finder shows as " 0", unlike on loading, where it gives
    // an empty box.
    projektDialogDienste().zeigWindSnow = [&] {
        Projekt& p = state().ProjektEingabe;
        gesehenOrt = p.KOrt;
        p.KWZ = "1";
        p.KSLZ = "2a";
        p.GelaendeKategorie = "0";
        p.KMHoehe = 0;
        p.KPlz = 0;
        p.KOrt = "Neu-Ulm";
    };
    l.windUndSchneezonen();
    EXPECT_EQ(gesehenOrt, "Ulm");
    EXPECT_EQ(state().ProjektEingabe.Name, "Typed");
    EXPECT_EQ(l.Text1[4], "Neu-Ulm");
    EXPECT_EQ(l.Text1[5], "0");
    EXPECT_EQ(l.Text1[7], " 0");
    EXPECT_EQ(l.Text1[8], "1");
    EXPECT_EQ(l.Text1[9], "2a");
    EXPECT_EQ(l.Text1[10], "0");

    // Without a finder the fields keep what was typed.
    resetProjektDialogDienste();
    l.Text1[8] = "4";
    l.windUndSchneezonen();
    EXPECT_EQ(l.Text1[8], "4");
}

TEST_F(ProjektDialogTest, NewProjectIsWrittenListedOpenedLockedAndGetsItsFirstRoof)
{
    legeProjektAn(1, "Eins");
    // Folder 2 lost its record but holds a roof: the new project takes another number and
    // none of that roof.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("projekte/pro2/dach1.dac"), "Name;\"DachB1\"\r\n"));
    fuelleProjektListe(0);
    // waehleProjekt takes a position in the list, not a project number, so the position of project
    // 1 is looked up first.
    waehleProjekt(projektListenPosition(1));
    ASSERT_EQ(state().projekt.Projektnummer, 1);
    // A roof of project 1 is on the desk; it must not follow into the new project.
    state().dach.DachNummer = 3;
    core::state().Bauteile.resize(4);
    core::state().AnzahlBauteile = 3;
    QStringList dienstAufrufe;
    // The stub for saving clears this flag, as a real save would, so the roof no longer counts as
    // changed. The test then expects exactly one save during the switch.
    bool geaendert = true;
    dienste().dachGeaendert = [&] { return geaendert; };
    dienste().savedach = [&] {
        dienstAufrufe << "savedach";
        geaendert = false;
        return true;
    };

    dialogAntwortet([](ProjektDialogLogik& l) {
        l.Text1[1] = "Neubau";
        gueltigeZonen(l);
    });
    // The argument picks the mode: 0 creates a project, 1 edits the open one. Number 1 is taken
    // and folder 2 exists without a record, so the form must propose 3.
    MachNeuesProjekt(0);
    EXPECT_EQ(titel, "Neues Projekt");
    EXPECT_EQ(geladen[0], " 3");
    EXPECT_EQ(dienstAufrufe, (QStringList{"savedach"}));
    EXPECT_TRUE(imProtokoll("Gotit"));
    EXPECT_TRUE(imProtokoll("Neues Projekt Edit"));
    EXPECT_TRUE(QFileInfo::exists(projektDatei(3)));
    EXPECT_FALSE(QFileInfo::exists(projektDatei(2)));
    EXPECT_EQ(state().Combo1.last(), "0003 Neubau");
    EXPECT_EQ(state().Combo1ListIndex, state().Combo1.size() - 1);
    EXPECT_EQ(state().projekt.Projektnummer, 3);
    EXPECT_EQ(state().Combo2, QStringList());
    EXPECT_EQ(state().projekt.Name, "Neubau");
    EXPECT_EQ(state().projekt.KSLZ, "1a");
    // The lock moves with the switch: the new project is held by this process and the one left
    // behind is free again.
    EXPECT_EQ(pruefeSperre(projektDatei(3)), SperrZustand::Eigen);
    EXPECT_EQ(pruefeSperre(projektDatei(1)), SperrZustand::Frei);
    EXPECT_EQ(ablauf, (QStringList{"neuesDach:1"}));
    EXPECT_EQ(state().dach.DachNummer, 0);
    EXPECT_EQ(core::state().AnzahlBauteile, 0);
}

TEST_F(ProjektDialogTest, CancelledNewProjectWritesNothing)
{
    legeProjektAn(1, "Eins");
    fuelleProjektListe(0);
    waehleProjekt(0);
    state().dach.DachNummer = 3;
    const QStringList liste = state().Combo1;
    // Without a window the dialog counts as cancelled; so does "&Abbruch".
    for (bool fenster : {false, true}) {
        // The first pass runs with no dialog callback, the second with one that cancels. Both
        // share one state, since a cancelled dialog must leave list, open project and desk as they
        // were.
        if (fenster)
            projektDialogDienste().zeigProjektDialog = [] {
                ProjektDialogLogik l;
                l.laden();
                l.abbruch();
            };
        MachNeuesProjekt(0);
        EXPECT_FALSE(QFileInfo::exists(projektDatei(2)));
        EXPECT_EQ(state().Combo1, liste);
        EXPECT_EQ(state().projekt.Projektnummer, 1);
        EXPECT_EQ(state().ProjektEingabe.Dirty, 0);
        EXPECT_EQ(state().dach.DachNummer, 3);
        EXPECT_TRUE(ablauf.isEmpty());
    }
}

TEST_F(ProjektDialogTest, EditWritesTheOpenProjectAndRenamesItsListItem)
{
    legeProjektAn(1, "Eins");
    legeProjektAn(4, "Vier");
    fuelleProjektListe(1);
    // Filled with 1, the list is sorted by number, so position 1 is project 4, behind project 1 at
    // position 0.
    waehleProjekt(1);
    ASSERT_EQ(state().projekt.Projektnummer, 4);
    // Slot 0 of DachNr is not a roof and Dachz does not count it: {0, 2} with Dachz 1 means one
    // roof, number 2. The edit must carry this through.
    state().projekt.DachNr = {0, 2};
    state().projekt.Dachz = 1;

    dialogAntwortet([](ProjektDialogLogik& l) {
        l.Text1[0] = "1";   // cannot move the project onto another one's folder
        l.Text1[1] = "Vier neu";
        l.Text1[6] = "Österreich";
    });
    MachNeuesProjekt(1);
    EXPECT_EQ(titel, "Projekt bearbeiten");
    EXPECT_EQ(geladen[1], "Vier");
    EXPECT_TRUE(imProtokoll("Altes Projekt Edit"));
    EXPECT_EQ(state().projekt.Projektnummer, 4);
    EXPECT_EQ(state().projekt.Name, "Vier neu");
    EXPECT_EQ(state().projekt.Dirty, 0);
    EXPECT_EQ(state().projekt.Dachz, 1);
    EXPECT_EQ(state().Combo1, (QStringList{"0001 Eins", "0004 Vier neu"}));
    int gesperrt = 0;
    QString name;
    // Both names are read back from disk, to show that the typed number 1 did not send the edit
    // into the record of project 1.
    ladeProjektHeaderNeu(1, gesperrt, name);
    EXPECT_EQ(name, "Eins");
    ladeProjektHeaderNeu(4, gesperrt, name);
    EXPECT_EQ(name, "Vier neu");
    EXPECT_TRUE(ablauf.isEmpty());

    // Cancelling the edit changes nothing.
    const QByteArray datei = testsupport::readBytes(projektDatei(4));
    projektDialogDienste().zeigProjektDialog = [] {
        ProjektDialogLogik l;
        l.laden();
        l.Text1[1] = "Verworfen";
        // take() puts the discarded name into the edit copy before the cancel, so the test fails
        // if that copy reaches the open project or its file.
        l.take();
        l.abbruch();
    };
    MachNeuesProjekt(1);
    EXPECT_EQ(state().projekt.Name, "Vier neu");
    EXPECT_EQ(testsupport::readBytes(projektDatei(4)), datei);
    EXPECT_EQ(state().Combo1, (QStringList{"0001 Eins", "0004 Vier neu"}));
}

// An edit that changes the project's data marks the roof's statistics step, through which the
// heartbeat tells what shows the roof (an open statics list names a changed site); an edit
// confirmed as it was, or cancelled, leaves it alone (an open bill of materials stays).
TEST_F(ProjektDialogTest, AnEditThatChangesTheProjectMarksTheStatisticsStep)
{
    legeProjektAn(4, "Vier");
    fuelleProjektListe(1);
    waehleProjekt(0);
    ASSERT_EQ(state().projekt.Projektnummer, 4);
    // A first edit stores valid zones, so that the row confirmed as it was really finds nothing
    // changed.
    dialogAntwortet(gueltigeZonen);
    MachNeuesProjekt(1);
    ASSERT_EQ(state().projekt.KWZ, "2");
    // The rows build on each other, as confirmed edits are not undone. Wind zone 3 from the second
    // row is still there at the end, when the cancelled row has tried 4 in vain.
    const struct {
        const char* name;
        std::function<void(ProjektDialogLogik&)> eingeben;
        int16_t markiert;
    } faelle[] = {
        {"confirmed as it was", [](ProjektDialogLogik&) {}, 0},
        {"wind zone", [](ProjektDialogLogik& l) { l.Text1[8] = "3"; }, 1},
        {"snow-load zone", [](ProjektDialogLogik& l) { l.Text1[9] = "2a"; }, 1},
        {"location class", [](ProjektDialogLogik& l) { l.Text1[10] = "1"; }, 1},
        {"altitude", [](ProjektDialogLogik& l) { l.Text1[7] = "640"; }, 1},
        {"customer", [](ProjektDialogLogik& l) { l.Text1[2] = "Frau Berg"; }, 1},
        {"cancelled", [](ProjektDialogLogik& l) {
             l.Text1[8] = "4";
             l.abbruch();
         }, 0},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        state().dach.DirtyStatistik = 0;
        projektDialogDienste().zeigProjektDialog = [&fall] {
            ProjektDialogLogik l;
            l.laden();
            fall.eingeben(l);
            // The cancelled row has already called abbruch() and set the number to -1; without
            // this test OK would be pressed on a cancelled form.
            if (state().ProjektEingabe.Projektnummer != -1 && !l.ok())
                l.abbruch();
        };
        MachNeuesProjekt(1);
        EXPECT_EQ(state().dach.DirtyStatistik, fall.markiert);
    }
    EXPECT_EQ(state().projekt.KWZ, "3");
}

TEST_F(ProjektDialogTest, EditWithoutAnOpenProjectOnlySaysSo)
{
    bool gezeigt = false;
    projektDialogDienste().zeigProjektDialog = [&] { gezeigt = true; };
    MachNeuesProjekt(1);
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(ui->texts(), (QStringList{"Es muß zuerst ein Projekt geladen werden !"}));
}
