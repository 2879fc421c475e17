/*
 * Drives the roof dialog's logic from outside: a test fills the shared project state, opens a
 * dialog on it, alters the dialog's public controls or calls its selection methods, and finishes
 * with ok() or abbruch(). Data enters and leaves through one roof buffer, which laden() reads and
 * an accepted ok() writes, so a test that opens several dialogs must reset the buffer unless it
 * wants the earlier result. Messages and queued answers live in the fixture's ui object; an answer
 * has to be queued before the call that asks, and messages cleared before the next case is judged.
 * Expected texts are compared literally, including leading blanks and the decimal point.
 */
#include "DachBauFixture.h"
#include "project/DachDialogLogik.h"

using namespace dachbautest;
using project::DachDialogLogik;

namespace {

// Adds the opening step and two short accessors to the common fixture. The dialogs it hands out
// share the one global buffer, so two dialogs alive in a test are not independent once one of them
// has been accepted.
class DachDialog : public DachBauFixture {
protected:
    // Opens the dialog on the buffer as the command prepares it for the mode.
    DachDialogLogik oeffne(int modus = 1)
    {
        // The mode must be in the state before laden() runs, because the title, the proposed size
        // and the main roof number depend on it. Here 0 edits a roof, 1 makes a new one and 2
        // handles a secondary roof.
        project::state().DachDialogModus = static_cast<int16_t>(modus);
        DachDialogLogik d;
        d.laden();
        return d;
    }
    // Returned by reference, so the same call serves to prepare the roof before opening and to
    // read what ok() stored. Values written after oeffne() come too late for the controls.
    project::Dach& puffer() { return project::state().DachEingabe; }
    // Gives the texts of the messages shown so far. Comparing this whole list, rather than
    // searching it, also catches a message too many.
    QStringList meldungen() const { return const_cast<DachDialog*>(this)->ui->texts(); }
};

TEST_F(DachDialog, AnEmptyBufferOpensWithTheDefaults)
{
    // Two roofs in the list and no number in the buffer give the proposal 2 + 1 = 3, shown as " 3"
    // with a leading blank.
    project::state().Combo2 = {" 1 Dach", " 2 Garage"};
    // Set on purpose against the expectation for check2 below: the stored flag must not reach the
    // box when the dialog opens.
    puffer().PfettenAutoDontMittel = 1;
    const DachDialogLogik d = oeffne(1);
    EXPECT_EQ(d.titel, "Neues Dach");
    EXPECT_EQ(d.text1[DachDialogLogik::FNummer], " 3");
    EXPECT_EQ(d.text1[DachDialogLogik::FBreite], " 10000");
    EXPECT_EQ(d.text1[DachDialogLogik::FHoehe], " 6000");
    EXPECT_EQ(d.combo3Text, "Sattel");
    // Not all number boxes are formatted alike: number, width and height carry a leading blank,
    // the spacing does not. A change to the formatting shows up here although the value stays the
    // same.
    EXPECT_EQ(d.text2, "600");
    EXPECT_EQ(d.text1[DachDialogLogik::FParameterTyp], "Grad");
    EXPECT_EQ(d.label1_10, "Dachwinkel");
    EXPECT_EQ(d.check2, 0) << "never ticked on opening";
    EXPECT_FALSE(d.hauptNrSichtbar);
    EXPECT_FALSE(d.firstSichtbar);
    EXPECT_FALSE(d.eindeckungSichtbar);
    EXPECT_EQ(d.label5, "03-07-2024 anna");
    EXPECT_TRUE(meldungen().isEmpty());
    // Rafter roof: rafter components only, every mounting line.
    EXPECT_EQ(d.combo1, 0);
    // Entries have the form number:name. The selection is an index into this filtered list, not
    // the component number, so index 0 means component 2 here.
    EXPECT_EQ(d.combo2Liste, QStringList({"2:Sparren", "8:SparrenDick"}));
    EXPECT_EQ(d.combo2, 0);
    EXPECT_EQ(d.combo5Liste, QStringList({"6:LinieQuer", "7:LinieSenkrecht"}));
    EXPECT_EQ(d.label1_12, "Sparren");
    EXPECT_EQ(d.check1Text, "auto Sparren Abstand [mm]");
}

TEST_F(DachDialog, TheTitleFollowsTheMode)
{
    EXPECT_EQ(oeffne(0).titel, "Dach bearbeiten");
    EXPECT_EQ(oeffne(2).titel, "Nebendach bearbeiten");
}

TEST_F(DachDialog, ASecondaryRoofTakesTheSizeOfItsAreaAndShowsItsMainRoof)
{
    auto& s = project::state();
    s.NebendachHauptNr = 4;
    s.NebendachBreite = 3500;
    s.NebendachHoehe = 2100;
    puffer().DachNummer = 5;
    // A decoy: the buffer holds a width of 12000, but in mode 2 the width of 3500 from the area
    // has to win. The roof number, in contrast, still comes from the buffer.
    puffer().DachXmm = 12000;
    const DachDialogLogik d = oeffne(2);
    EXPECT_TRUE(d.hauptNrSichtbar);
    EXPECT_TRUE(d.nummerGesperrt);
    EXPECT_EQ(d.text1[DachDialogLogik::FHauptNr], "4");
    EXPECT_EQ(d.text1[DachDialogLogik::FBreite], " 3500");
    EXPECT_EQ(d.text1[DachDialogLogik::FHoehe], " 2100");
    EXPECT_EQ(d.text1[DachDialogLogik::FNummer], " 5");
}

TEST_F(DachDialog, AStoredRoofFillsTheControls)
{
    project::Dach& e = puffer();
    e.DachNummer = 2;
    e.DachArt = "Walm";
    // The four angles are joined with slashes for a hipped roof, each with its leading blank, and
    // 35.5 keeps its fraction: " 30/ 35.5/ 30/ 40". For other roof types the label names a single
    // angle.
    e.Dachwinkel = 30;
    e.Dachwinkel90 = 35.5f;
    e.Dachwinkel180 = 30;
    e.Dachwinkel270 = 40;
    e.Firstbreite = 4000;
    // Switches both lists to purlins: the component list shrinks to the purlin and the mounting
    // lines to the vertical one. The stored component numbers below must belong to these shorter
    // lists, otherwise the selection would be lost.
    e.Pfetten = 1;
    e.PfettenBauteilnr = TPfette;
    e.PfettenDistanz = 900;
    e.PfettenStart = 150;
    e.Eindeckungsart = 2;
    e.TrapezDistanz = 250;
    e.MontageLinieBauteilnr = TLinieSenkrecht;
    e.Schneefang = 1;
    e.GebaeudeHoehe = 9000;
    e.Suedabweichung = -15;
    const DachDialogLogik d = oeffne(0);
    EXPECT_EQ(d.text1[DachDialogLogik::FWinkel], " 30/ 35.5/ 30/ 40");
    EXPECT_EQ(d.label1_10, "Dachwinkel 0/90/180/270");
    EXPECT_TRUE(d.firstSichtbar);
    EXPECT_EQ(d.text4, " 4000");
    EXPECT_EQ(d.combo1, 1);
    EXPECT_EQ(d.combo2Liste, QStringList({"3:Pfette"}));
    EXPECT_EQ(d.combo2Text(), "3:Pfette");
    EXPECT_EQ(d.label2, "Start 1.Pfette [mm]");
    EXPECT_EQ(d.combo5Liste, QStringList({"7:LinieSenkrecht"}));
    EXPECT_EQ(d.combo5Text(), "7:LinieSenkrecht");
    EXPECT_EQ(d.text2, "900");
    EXPECT_EQ(d.text3, "150");
    EXPECT_EQ(d.text5, "250");
    EXPECT_EQ(d.combo4, 2);
    EXPECT_TRUE(d.eindeckungSichtbar);
    EXPECT_EQ(d.check3, 1);
    EXPECT_EQ(d.text1[DachDialogLogik::FGebHoehe], "9000");
    EXPECT_EQ(d.text1[DachDialogLogik::FSued], "-15");
    EXPECT_TRUE(meldungen().isEmpty()) << "purlins under a sheet covering ask nothing";
}

TEST_F(DachDialog, AComponentTheListNoLongerHoldsShowsAuswahl)
{
    puffer().PfettenBauteilnr = TPfette;   // a purlin on a rafter roof
    DachDialogLogik d = oeffne(0);
    EXPECT_EQ(d.combo2, -1);
    EXPECT_EQ(d.combo2Text(), "Auswahl..");
    // Accepting with nothing selected is allowed. It stores 0, so the purlin number that did not
    // suit the rafter roof is dropped rather than carried along unseen.
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(puffer().PfettenBauteilnr, 0);
}

TEST_F(DachDialog, FlatRoofsAskForTheParameterType)
{
    DachDialogLogik d = oeffne();
    // Choosing the flat type asks for the parameter type at once, presets "Scharf" and swaps the
    // plain parameter box for combo6. Parameter text and combo6 have to stay in step, as the
    // checks on both show.
    d.waehleCombo3("Flach");
    EXPECT_EQ(meldungen(), QStringList({"Bitte den richtigen Parametertyp auswählen!"}));
    EXPECT_EQ(d.text1[DachDialogLogik::FParameterTyp], "Scharf");
    EXPECT_EQ(d.combo6Text, "Scharf");
    EXPECT_EQ(d.label1_10, "Parameter");
    EXPECT_FALSE(d.parameterBoxSichtbar);
    EXPECT_TRUE(d.combo6Sichtbar);

    d.waehleCombo6("Attika");
    EXPECT_EQ(d.text1[DachDialogLogik::FParameterTyp], "Attika");
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(puffer().VariablenTyp, "Attika");
    EXPECT_EQ(puffer().DachArt, "Flach");

    // A flat roof stored with its edge opens without the message.
    ui->messages.clear();
    // Works on what the ok() above left in the buffer, a flat roof with "Attika". The stored edge
    // is taken over and is not replaced by the preset.
    DachDialogLogik wieder = oeffne(0);
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(wieder.combo6Text, "Attika");
    // Leaving the flat type must undo the swap: the parameter goes back to "Grad", or the edge
    // name would stay behind as the parameter type of a sloped roof.
    wieder.waehleCombo3("Pult");
    EXPECT_EQ(wieder.text1[DachDialogLogik::FParameterTyp], "Grad");
    EXPECT_TRUE(wieder.parameterBoxSichtbar);
    EXPECT_FALSE(wieder.combo6Sichtbar);
}

TEST_F(DachDialog, ASheetCoveringOnRaftersAsksForPurlins)
{
    const QString frage = "Trapez und Welleindeckung erfordert als Unterbau ein Pfettendach ! Einstellen ?";
    DachDialogLogik d = oeffne();
    // Queued first, because waehleCombo4 asks its question before it returns.
    ui->answers = {platform::No};
    d.waehleCombo4(1);
    // Stops the test if the question did not come, since the next lines read the first message by
    // index.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, frage);
    EXPECT_EQ(ui->messages[0].title, "Frage");
    EXPECT_EQ(d.combo1, 0) << "No keeps the rafters";
    EXPECT_TRUE(d.eindeckungSichtbar);

    ui->answers = {platform::Yes};
    // The question comes a second time because the No above left combo1 on rafters. Yes changes
    // the roof to purlins and rebuilds the component list and its caption with it.
    d.waehleCombo4(2);
    EXPECT_EQ(d.combo1, 1);
    EXPECT_EQ(d.combo2Liste, QStringList({"3:Pfette"}));
    EXPECT_EQ(d.label1_12, "Pfetten");

    d.waehleCombo4(0);
    EXPECT_FALSE(d.eindeckungSichtbar);

    // A roof stored that way asks at once.
    ui->messages.clear();
    puffer().Eindeckungsart = 1;
    puffer().Pfetten = 0;
    ui->answers = {platform::No};
    // The returned dialog is not needed: the question has to come from laden() alone when a sheet
    // covering is stored on a rafter roof.
    oeffne(0);
    EXPECT_EQ(meldungen(), QStringList({frage}));
}

TEST_F(DachDialog, RidgeWidthMustLieWithinTheRoof)
{
    struct Fall {
        const char* art;
        const char* first;
        bool angenommen;
    };
    // The limit is the default width of 10000 and belongs to the roof itself: 10000 passes, 10001
    // does not. Zero is allowed, -1 is not. A gable roof takes 20000 because its ridge width is
    // not checked.
    for (const Fall f : {Fall{"Walm", "10000", true}, Fall{"Walm", "10001", false}, Fall{"Walm", "-1", false},
                         Fall{"Walm", "0", true}, Fall{"Sattel", "20000", true}}) {
        ui->messages.clear();
        // Accepted cases write to the buffer, so without a new roof the next dialog would open
        // with the type and ridge width of the case before.
        puffer() = project::Dach();
        DachDialogLogik d = oeffne();
        d.waehleCombo3(f.art);
        d.text4 = f.first;
        EXPECT_EQ(d.ok(), f.angenommen) << f.art << " " << f.first;
        EXPECT_EQ(d.geschlossen, f.angenommen);
        EXPECT_EQ(meldungen().contains("Falsche Firstbreite ! Bitte korrigieren"), !f.angenommen) << f.first;
        // Holds for both outcomes: a refused ok() leaves the dialog open but does not count as a
        // cancel.
        EXPECT_EQ(project::state().DachDialogAbbruch, 0);
    }
}

TEST_F(DachDialog, SheetCoveringsNeedARaster)
{
    struct Fall {
        int eindeckung;
        const char* raster;
        bool angenommen;
    };
    // A raster of zero counts as none, with or without the leading blank the dialog itself writes.
    // Without a sheet covering the zero does no harm.
    for (const Fall f : {Fall{1, "0", false}, Fall{2, " 0", false}, Fall{2, "300", true}, Fall{0, "0", true}}) {
        ui->messages.clear();
        puffer() = project::Dach();
        DachDialogLogik d = oeffne();
        // Answers the purlin question that coverings 1 and 2 raise on the default rafter roof, so
        // that the raster alone decides the outcome.
        ui->answers = {platform::Yes};
        d.waehleCombo4(f.eindeckung);
        d.text5 = f.raster;
        EXPECT_EQ(d.ok(), f.angenommen) << f.eindeckung << " " << f.raster;
        EXPECT_EQ(meldungen().contains(
                      "Sie müssen bei dieser Eindeckungsart unbedingt ein Trapez/Wellen Rastermaß eintragen !"),
                  !f.angenommen);
        if (f.angenommen) {
            EXPECT_EQ(puffer().Eindeckungsart, f.eindeckung);
            // Expected after either accepted case, so covering 0 sets this flag as well.
            EXPECT_EQ(puffer().TrapezAuto, 1);
        }
    }
}

TEST_F(DachDialog, PitchAnglesOfAHippedRoof)
{
    struct Fall {
        const char* text;
        float w0, w90, w180, w270;
    };
    // Once a slash is present, a missing, empty or zero angle at 180 or 270 takes the first one:
    // "30/35/0/" gives 30, 35, 30, 30. A lone "30" leaves the other three at 0. A fifth part is
    // ignored. The third case is the spelling the dialog produces itself.
    for (const Fall f : {Fall{"30/35/0/", 30, 35, 30, 30}, Fall{"30", 30, 0, 0, 0}, Fall{" 22.5/ 40/ 22.5/ 41", 22.5f, 40, 22.5f, 41},
                         Fall{"30/35", 30, 35, 30, 30}, Fall{"30/35/40/45/99", 30, 35, 40, 45}}) {
        puffer() = project::Dach();
        DachDialogLogik d = oeffne();
        d.waehleCombo3("Walm");
        d.text1[DachDialogLogik::FWinkel] = f.text;
        ASSERT_TRUE(d.ok());
        EXPECT_FLOAT_EQ(puffer().Dachwinkel, f.w0) << f.text;
        EXPECT_FLOAT_EQ(puffer().Dachwinkel90, f.w90) << f.text;
        EXPECT_FLOAT_EQ(puffer().Dachwinkel180, f.w180) << f.text;
        EXPECT_FLOAT_EQ(puffer().Dachwinkel270, f.w270) << f.text;
    }
}

TEST_F(DachDialog, LengthsAreNormalisedWhenTheBoxIsLeftAndOnOk)
{
    DachDialogLogik d = oeffne();
    d.text1[DachDialogLogik::FBreite] = "12,5";
    EXPECT_EQ(d.text1[DachDialogLogik::FBreite], "12,5") << "typing changes nothing";
    // A decimal separator marks the text as metres: "12,5" becomes 12500. The conversion is tied
    // to leaving the box, so half-typed input is not rewritten.
    d.laengeVerlassen(DachDialogLogik::FBreite);
    EXPECT_EQ(d.text1[DachDialogLogik::FBreite], "12500");
    d.laengeVerlassen(DachDialogLogik::FName);   // not a length box
    // These boxes are not left before OK, so ok() has to convert them itself. "7m" gives 7000,
    // "0,8" gives 800 and "9.2" gives 9200, while the plain "350" is taken as millimetres already.
    d.text1[DachDialogLogik::FHoehe] = "7m";
    d.text2 = "0,8";
    d.text3 = "350";
    d.text1[DachDialogLogik::FGebHoehe] = "9.2";
    ASSERT_TRUE(d.ok());
    // The converted text goes back into the box too, so box and buffer agree after an accepted OK.
    EXPECT_EQ(d.text1[DachDialogLogik::FHoehe], "7000");
    EXPECT_EQ(d.text2, "800");
    const project::Dach& e = puffer();
    EXPECT_EQ(e.DachXmm, 12500);
    EXPECT_EQ(e.DachYmm, 7000);
    EXPECT_EQ(e.PfettenDistanz, 800);
    EXPECT_EQ(e.PfettenStart, 350);
    EXPECT_EQ(e.GebaeudeHoehe, 9200);
}

TEST_F(DachDialog, OkTakesEveryFieldOverAndStampsTheEditor)
{
    // An empty creator is filled on OK with the stamp in brackets; the editor gets the same stamp
    // without them.
    puffer().Ersteller = "";
    puffer().DachNummer = 3;
    DachDialogLogik d = oeffne(0);
    d.text1[DachDialogLogik::FName] = "Süddach";
    d.text1[DachDialogLogik::FBemerkung] = "mit Gaube";
    d.text1[DachDialogLogik::FBild] = "bild1";
    d.text1[DachDialogLogik::FIcon] = "icon1";
    d.text1[DachDialogLogik::FSued] = "-20";
    d.text1[DachDialogLogik::FGebTiefe] = "7000";
    d.text1[DachDialogLogik::FWinkel] = "32,5";
    d.check1 = 1;
    d.check2 = 1;
    d.check3 = 1;
    // Index 1 is the second entry of the rafter list, 8:SparrenDick, and must come back as that
    // component number. combo5 is left alone and therefore delivers its first entry, the
    // horizontal line.
    d.combo2 = 1;
    d.waehleCombo4(0);
    ASSERT_TRUE(d.ok());
    const project::Dach& e = puffer();
    EXPECT_EQ(e.DachNummer, 3);
    EXPECT_EQ(e.Name, "Süddach");
    EXPECT_EQ(e.Bemerkung, "mit Gaube");
    EXPECT_EQ(e.Bildname, "bild1");
    EXPECT_EQ(e.Iconname, "icon1");
    EXPECT_EQ(e.Suedabweichung, -20);
    EXPECT_EQ(e.GebaeudeTiefe, 7000);
    EXPECT_FLOAT_EQ(e.Dachwinkel, 32.5f) << "the pitch box takes the German decimal comma";
    EXPECT_EQ(e.PfettenAuto, 1);
    EXPECT_EQ(e.PfettenAutoDontMittel, 1);
    EXPECT_EQ(e.Schneefang, 1);
    EXPECT_EQ(e.PfettenBauteilnr, TSparrenDick);
    EXPECT_EQ(e.MontageLinieBauteilnr, TLinieQuer);
    EXPECT_EQ(e.Ersteller, "(03-07-2024 anna)");
    EXPECT_EQ(e.Bearbeiter, "03-07-2024 anna");
    EXPECT_EQ(d.label7, "03-07-2024 anna");
    EXPECT_EQ(e.Dirty, 1);
    EXPECT_EQ(project::state().DachDialogAbbruch, 0);
}

// The main roof number is hidden unless a secondary roof is made: a text there that is no whole
// number keeps the field and is logged, as the user cannot see it to correct it.
TEST_F(DachDialog, AHiddenMainRoofNumberThatIsNoNumberKeepsTheField)
{
    DachDialogLogik d = oeffne(0);
    ASSERT_FALSE(d.hauptNrSichtbar);
    d.text1[DachDialogLogik::FHauptNr] = "zwei";
    ASSERT_TRUE(d.ok());
    // Zero is what the fresh buffer held. The same text "zwei" is refused with a message when the
    // box is visible, as for a secondary roof.
    EXPECT_EQ(puffer().HauptDachNummer, 0);
    EXPECT_EQ(core::protokoll().zeilen().filter("F:Command1_click:Typen unverträglich").size(), 1);
}

TEST_F(DachDialog, ARoofNumberMustBeFree)
{
    auto& p = project::state().projekt;
    // Slot 0 is filler: Dachz counts the three numbers behind it, so 1, 2 and 4 are taken and 3 is
    // free.
    p.DachNr = {0, 1, 2, 4};
    p.Dachz = 3;
    struct Fall {
        int32_t beimOeffnen;
        const char* getippt;
        const char* meldung;
    };
    // A roof may keep its own number: opened as 2 and left at 2 it passes, while the same 2 typed
    // for roof 3 collides. Zero fails on the range before the list of taken numbers matters.
    for (const Fall f : {Fall{3, "2", "Diese Dachnummer ist in diesem Projekt bereits vergeben ! Bitte korrigieren"},
                         Fall{3, "0", "Dach/Hauptdach Nummer: Bitte eine ganze Zahl von 1 bis 9999 eingeben !"},
                         Fall{3, "5", nullptr}, Fall{2, "2", nullptr},
                         // No roof in view: the proposal (list size + 1) is a number in use.
                         Fall{0, " 4", "Diese Dachnummer ist in diesem Projekt bereits vergeben ! Bitte korrigieren"}}) {
        ui->messages.clear();
        puffer() = project::Dach();
        puffer().DachNummer = f.beimOeffnen;
        project::state().Combo2 = {" 1", " 2", " 4"};
        DachDialogLogik d = oeffne(f.beimOeffnen == 3 ? 1 : 0);
        d.text1[DachDialogLogik::FNummer] = f.getippt;
        EXPECT_EQ(d.ok(), f.meldung == nullptr) << f.getippt;
        if (f.meldung) {
            EXPECT_EQ(meldungen(), QStringList({f.meldung})) << f.getippt;
        }
    }
}

TEST_F(DachDialog, CancelMarksTheBuffer)
{
    // Number and flag start with real values, so the -1 and the 0 expected below prove that
    // abbruch() overwrote them.
    puffer().DachNummer = 2;
    puffer().Dirty = 1;
    DachDialogLogik d = oeffne(0);
    d.abbruch();
    EXPECT_TRUE(d.geschlossen);
    EXPECT_EQ(puffer().DachNummer, -1);
    EXPECT_EQ(puffer().Dirty, 0);
    EXPECT_EQ(project::state().DachDialogAbbruch, 1);
}

} // namespace

// The roof file writes name, remark and the other texts between quotes, one a line; a roof
// without a size cannot be drawn. Either keeps the dialog open with a short message.
TEST_F(DachDialog, TextsThatWouldSplitTheRoofFileAndSizesThatAreNoneAreRefused)
{
    struct Fall {
        int feld;             // Text1 index, -1: the roof type box
        const char* text;
        const char* meldung;  // empty: accepted
    };
    const char* const quotes = "Name: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !";
    const char* const breite = "Breite [mm]: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !";
    const char* const hoehe = "Höhe [mm]: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !";
    // Quotes and both kinds of line break are refused in names and remarks, but semicolon and
    // equals sign are allowed. The height of 1 marks the smallest size taken.
    const Fall faelle[] = {
        {DachDialogLogik::FName, "Haus \"Süd\"", quotes},
        {DachDialogLogik::FName, "Zeile1\nZeile2", quotes},
        {DachDialogLogik::FName, "Süd; West = links", ""},
        {DachDialogLogik::FBemerkung, "a\r\nb", "Bemerkung: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"},
        {DachDialogLogik::FBild, "b\"", "Bildname: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"},
        {-1, "Walm\"", "Dachart: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"},
        {DachDialogLogik::FBreite, "abc", breite},
        {DachDialogLogik::FBreite, "0", breite},
        {DachDialogLogik::FHoehe, "-5", hoehe},
        {DachDialogLogik::FHoehe, "", hoehe},
        {DachDialogLogik::FHoehe, "1", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        puffer() = project::Dach();
        ui->messages.clear();
        DachDialogLogik d = oeffne();
        // The type text is set directly instead of through waehleCombo3, so the check in ok() is
        // what meets it. Handling -1 here also keeps it from being cast to a huge index below.
        if (f.feld < 0)
            d.combo3Text = QString::fromUtf8(f.text);
        else
            d.text1[static_cast<size_t>(f.feld)] = QString::fromUtf8(f.text);
        // Tests for an empty string, as this table marks accepted cases with "". The table of
        // number boxes further down uses a null pointer instead.
        const bool angenommen = *f.meldung == 0;
        EXPECT_EQ(d.ok(), angenommen);
        EXPECT_EQ(d.geschlossen, angenommen);
        EXPECT_EQ(meldungen(), angenommen ? QStringList() : QStringList{QString::fromUtf8(f.meldung)});
    }
}

// Every number box of the dialog: the whole text must be a number in the box's range. A refused
// OK names the box and its range, keeps the dialog open and leaves the buffer as it was; a sound
// value is taken as before (lengths in metres or with a decimal comma become millimetres).
TEST_F(DachDialog, EveryNumberBoxRefusesNonsenseAndKeepsTheBuffer)
{
    // Bits to be combined: Auto | Pfetten is 8 + 16 = 24 and sets up a purlin roof with automatic
    // spacing. A new setup needs the next free power of two.
    enum Aufbau { Keiner = 0, Walm = 1, Deckung = 2, Neben = 4, Auto = 8, Pfetten = 16 };
    // Numbers for the boxes outside text1, kept clear of its indices so that one int can name
    // either kind of box.
    enum Box { T2 = 102, T3 = 103, T4 = 104, T5 = 105, T6 = 106 };
    struct Fall {
        int aufbau;
        int box;
        const char* text;
        const char* meldung;   // nullptr: taken
        double wert;           // the field's value when taken
    };
    const char* const nummer = "Dach/Hauptdach Nummer: Bitte eine ganze Zahl von 1 bis 9999 eingeben !";
    const char* const breite = "Breite [mm]: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !";
    const char* const hoehe = "Höhe [mm]: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !";
    const char* const sued = "Süd-Abweichung[Grad]: Bitte eine ganze Zahl von -180 bis 180 eingeben !";
    const char* const gebHoehe = "Gebäudehöhe [mm]: Bitte eine ganze Zahl von 0 bis 200000 eingeben !";
    const char* const gebTiefe = "Gebäudetiefe [mm]: Bitte eine ganze Zahl von 0 bis 200000 eingeben !";
    const char* const winkel = "Dachwinkel: Bitte eine Zahl von 0 bis 90 eingeben !";
    const char* const hauptNr = "Hauptdach-Nr: Bitte eine ganze Zahl von 1 bis 9999 eingeben !";
    // The bound of 10000 matches the default width, and the purlin case below uses 6000, the
    // default height. Changing those defaults moves these limits and their messages.
    const char* const sparren = "auto Sparren Abstand [mm]: Bitte eine ganze Zahl größer 0 und bis 10000 eingeben !";
    const char* const start = "Start 1.Sparren [mm]: Bitte eine ganze Zahl von 0 bis 10000 eingeben !";
    const char* const raster = "Trapez/Welle: Raster: Bitte eine ganze Zahl von 0 bis 200000 eingeben !";
    // Length boxes accept "12,5" and "600mm"; plain number boxes such as roof number and south
    // deviation refuse a fraction or trailing text. "99999999999" exceeds 32 bits and must be
    // refused, not wrapped. For a hipped roof the message names the faulty angle, so "30/999"
    // blames 90. A ridge width of "abc" fails as a number, 10001 fails against the roof's width.
    const Fall faelle[] = {
        {Keiner, DachDialogLogik::FNummer, " 7", nullptr, 7},
        {Keiner, DachDialogLogik::FNummer, "", nummer, 0},
        {Keiner, DachDialogLogik::FNummer, "abc", nummer, 0},
        {Keiner, DachDialogLogik::FNummer, "-3", nummer, 0},
        {Keiner, DachDialogLogik::FNummer, "10000", nummer, 0},
        {Keiner, DachDialogLogik::FNummer, "2,5", nummer, 0},
        {Keiner, DachDialogLogik::FNummer, "2:3", nummer, 0},
        // the width that once added rafters one by one until the program was ended
        {Auto, DachDialogLogik::FBreite, "2000000000", breite, 0},
        {Keiner, DachDialogLogik::FBreite, "200001", breite, 0},
        {Keiner, DachDialogLogik::FBreite, "-500", breite, 0},
        {Keiner, DachDialogLogik::FBreite, "12:5", breite, 0},
        {Keiner, DachDialogLogik::FBreite, "12,5", nullptr, 12500},
        {Keiner, DachDialogLogik::FBreite, "200000", nullptr, 200000},
        {Keiner, DachDialogLogik::FHoehe, "1:2", hoehe, 0},
        {Keiner, DachDialogLogik::FHoehe, "99999999999", hoehe, 0},
        {Keiner, DachDialogLogik::FSued, "", sued, 0},
        {Keiner, DachDialogLogik::FSued, "abc", sued, 0},
        {Keiner, DachDialogLogik::FSued, "181", sued, 0},
        {Keiner, DachDialogLogik::FSued, "12,5", sued, 0},
        {Keiner, DachDialogLogik::FSued, "10 Grad", sued, 0},
        {Keiner, DachDialogLogik::FSued, "-180", nullptr, -180},
        {Keiner, DachDialogLogik::FGebHoehe, "-1", gebHoehe, 0},
        {Keiner, DachDialogLogik::FGebHoehe, "99999999999", gebHoehe, 0},
        {Keiner, DachDialogLogik::FGebHoehe, "0", nullptr, 0},
        {Keiner, DachDialogLogik::FGebHoehe, "9,2", nullptr, 9200},
        {Keiner, DachDialogLogik::FGebTiefe, "abc", gebTiefe, 0},
        // the pitch that was saved as it stood
        {Keiner, DachDialogLogik::FWinkel, "999", winkel, 0},
        {Keiner, DachDialogLogik::FWinkel, "", winkel, 0},
        {Keiner, DachDialogLogik::FWinkel, "abc", winkel, 0},
        {Keiner, DachDialogLogik::FWinkel, "-5", winkel, 0},
        {Keiner, DachDialogLogik::FWinkel, "90,5", winkel, 0},
        {Keiner, DachDialogLogik::FWinkel, "45 Grad", winkel, 0},
        {Keiner, DachDialogLogik::FWinkel, "90", nullptr, 90},
        {Keiner, DachDialogLogik::FWinkel, " 30.5", nullptr, 30.5},
        {Walm, DachDialogLogik::FWinkel, "/35", "Dachwinkel 0: Bitte eine Zahl von 0 bis 90 eingeben !", 0},
        {Walm, DachDialogLogik::FWinkel, "30/999", "Dachwinkel 90: Bitte eine Zahl von 0 bis 90 eingeben !", 0},
        {Walm, DachDialogLogik::FWinkel, "30/35/abc", "Dachwinkel 180: Bitte eine Zahl von 0 bis 90 eingeben !", 0},
        {Walm, DachDialogLogik::FWinkel, "30/35/40/-1", "Dachwinkel 270: Bitte eine Zahl von 0 bis 90 eingeben !", 0},
        {Neben, DachDialogLogik::FHauptNr, "zwei", hauptNr, 0},
        {Neben, DachDialogLogik::FHauptNr, "0", hauptNr, 0},
        {Neben, DachDialogLogik::FHauptNr, "4", nullptr, 4},
        // the spacing that left the roof without rafters
        {Auto, T2, "-100", sparren, 0},
        {Auto, T2, "0", sparren, 0},
        {Auto, T2, "", sparren, 0},
        {Auto, T2, "abc", sparren, 0},
        {Auto, T2, "1:2", sparren, 0},
        {Auto, T2, "10001", sparren, 0},
        {Auto, T2, "10000", nullptr, 10000},
        {Auto, T2, "0,8", nullptr, 800},
        {Auto, T2, "600mm", nullptr, 600},
        {Auto | Pfetten, T2, "6001", "auto Pfetten Abstand [mm]: Bitte eine ganze Zahl größer 0 und bis 6000 eingeben !", 0},
        // placed by hand, the spacing places nothing: any sound spacing will do
        {Keiner, T2, "20000", nullptr, 20000},
        {Keiner, T2, "0", "auto Sparren Abstand [mm]: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !", 0},
        {Auto, T3, "-1", start, 0},
        {Auto, T3, "abc", start, 0},
        {Auto, T3, "350", nullptr, 350},
        {Walm, T4, "abc", "Firstbreite (Walmdach): Bitte eine ganze Zahl von 0 bis 10000 eingeben !", 0},
        {Walm, T4, "10001", "Falsche Firstbreite ! Bitte korrigieren", 0},
        {Walm, T4, "4000", nullptr, 4000},
        {Deckung, T5, "", raster, 0},
        {Deckung, T5, "abc", raster, 0},
        {Deckung, T5, "-300", raster, 0},
        {Deckung, T5, "300", nullptr, 300},
        {Deckung, T6, "1:2", "Trapez/Welle: Start[mm]: Bitte eine ganze Zahl von 0 bis 200000 eingeben !", 0},
        {Deckung, T6, "50", nullptr, 50},
    };
    // Returns a reference, so the caller can write the text straight into the box. Codes without a
    // case of their own are taken as text1 indices.
    auto box = [](DachDialogLogik& d, int b) -> QString& {
        switch (b) {
        case T2: return d.text2;
        case T3: return d.text3;
        case T4: return d.text4;
        case T5: return d.text5;
        case T6: return d.text6;
        default: return d.text1[static_cast<size_t>(b)];
        }
    };
    // The counterpart for the stored side: the same code leads to the buffer field. Double holds
    // the whole numbers as well as the pitch. A box added to the table with an accepted case needs
    // an entry here, or -1 is compared.
    auto feld = [](const project::Dach& e, int b) -> double {
        switch (b) {
        case DachDialogLogik::FNummer: return e.DachNummer;
        case DachDialogLogik::FBreite: return e.DachXmm;
        case DachDialogLogik::FHoehe: return e.DachYmm;
        case DachDialogLogik::FSued: return e.Suedabweichung;
        case DachDialogLogik::FGebHoehe: return e.GebaeudeHoehe;
        case DachDialogLogik::FGebTiefe: return e.GebaeudeTiefe;
        case DachDialogLogik::FWinkel: return e.Dachwinkel;
        case DachDialogLogik::FHauptNr: return e.HauptDachNummer;
        case T2: return e.PfettenDistanz;
        case T3: return e.PfettenStart;
        case T4: return e.Firstbreite;
        case T5: return e.TrapezDistanz;
        case T6: return e.TrapezStart;
        default: return -1;
        }
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.text) + " in box " + std::to_string(f.box));
        ui->messages.clear();
        puffer() = project::Dach();
        auto& s = project::state();
        s.NebendachHauptNr = (f.aufbau & Neben) ? 4 : 0;
        // Same size as the defaults of a new roof, so the limits in the expected messages hold for
        // secondary roofs too.
        s.NebendachBreite = 10000;
        s.NebendachHoehe = 6000;
        DachDialogLogik d = oeffne((f.aufbau & Neben) ? 2 : 1);
        // The setup comes before the tested text, because choosing a type or covering changes
        // other controls.
        if (f.aufbau & Walm)
            d.waehleCombo3("Walm");
        if (f.aufbau & Pfetten)
            d.waehleCombo1(1);
        if (f.aufbau & Deckung) {
            // No keeps the rafters and so the rafter captions. The raster of 300 is sound, which
            // lets the cases for T6 reach their own check; cases for T5 overwrite it.
            ui->answers = {platform::No};
            d.waehleCombo4(1);
            d.text5 = "300";
        }
        d.check1 = (f.aufbau & Auto) ? 1 : 0;
        // Drops what the setup asked, such as the purlin question, so that the comparison below
        // sees the messages of ok() alone.
        ui->messages.clear();
        // A full copy for the refused cases: a field stored before a later check fails would show
        // up in the comparison.
        const project::Dach vorher = puffer();
        box(d, f.box) = QString::fromUtf8(f.text);
        const bool angenommen = f.meldung == nullptr;
        EXPECT_EQ(d.ok(), angenommen);
        EXPECT_EQ(d.geschlossen, angenommen);
        if (angenommen) {
            EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join('|').toStdString();
            EXPECT_DOUBLE_EQ(feld(puffer(), f.box), f.wert);
        } else {
            // One message exactly, so ok() may not report a second box after the first faulty one.
            EXPECT_EQ(meldungen(), QStringList{QString::fromUtf8(f.meldung)});
            EXPECT_TRUE(puffer() == vorher) << "a refused OK leaves the buffer as it was";
        }
    }
}

// The members a roof gets must fit the component array, counted with what an edited roof keeps:
// checked before anything is placed, naming the spacing that asks for too many.
TEST_F(DachDialog, MembersBeyondTheComponentBoundAreRefusedBeforeTheyArePlaced)
{
    // The total is 28572 new rafters plus 4200 kept components, 32772, which is 6 above the bound.
    // Without the kept ones the rafters fit.
    const QString zuViele =
        "auto Sparren Abstand [mm]: Das Dach bekäme damit 32772 Bauteile, möglich sind höchstens 32766 ! Bitte korrigieren";
    // 200000 / 7 = 28571.4: 28572 rafters.
    struct Fall {
        const char* was;
        int modus;
        int layer;        // layer of the 4200 components already on the roof
        bool angenommen;
    };
    // The three cases differ in what is counted besides the new rafters. A new roof counts none of
    // the old components, an edited one counts its modules, and old rafters are left out because
    // they are replaced.
    const Fall faelle[] = {
        {"new roof: the roof in view goes", 1, layer::L_MODUL, true},
        {"edited roof keeps its modules", 0, layer::L_MODUL, false},
        {"edited roof rebuilds its rafters", 0, layer::L_SPARREN, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ui->messages.clear();
        core::State& cs = core::state();
        // Starts the array over with the filler element at index 0 and a count of 0. Without it
        // the 4200 components of the previous case would add up.
        cs.Bauteile.assign(1, Bauteil());
        cs.AnzahlBauteile = 0;
        for (int i = 0; i < 4200; ++i)
            platziere(f.layer, "Teil");
        puffer() = project::Dach();
        puffer().DachNummer = 1;
        DachDialogLogik d = oeffne(f.modus);
        // Automatic placement has to be on, since a spacing places nothing otherwise. With start 0
        // and spacing 7 the rafters stand at 0, 7 and so on up to 199997, which makes 28571 + 1.
        d.check1 = 1;
        d.text1[DachDialogLogik::FBreite] = "200000";
        d.text2 = "7";
        d.text3 = "0";
        EXPECT_EQ(d.ok(), f.angenommen);
        EXPECT_EQ(meldungen(), f.angenommen ? QStringList() : QStringList{zuViele});
    }
}
