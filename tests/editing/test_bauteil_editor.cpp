/*
 * Tests the component editor and the outline functions behind its region buttons. The editor loads
 * the component named by EditorBauteilNr into a working copy and shows it as "key:value" rows.
 * Choosing a row and typing fills only the value box; aendern() checks that text and writes it to
 * the component at once. The size boxes change only the working copy until ok() carries them over,
 * with undo entry, new Id and a question about the rest of the selection. The last tests work on
 * plain point lists, whose points are numbered from 1.
 */
#include "EditingFixture.h"
#include "core/BauteilText.h"
#include "editing/BauteilEditor.h"
#include "editing/Umriss.h"
#include "editing/Undo.h"
#include <QRegularExpression>
#include <functional>

using editing::BauteilEditor;

namespace {

// Holds one module-sized component, nr, already chosen for the editor. The Id service is replaced
// by one that records each component asked for in neueIds, so a test can tell whether OK gave out
// a new Id and to which component.
class BauteilEditorTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        editing::state().dienste.neueBauteilID = [this](int32_t n) {
            neueIds << n;
            bt(n).Id = QStringLiteral("MOD250@neu");
        };
        nr = bauteil(1000, 2000, 1700, 1000);
        // Must be set before a BauteilEditor is constructed, since the constructor already loads
        // the component.
        editing::state().EditorBauteilNr = nr;
    }
    // Chooses the row of key and puts text into the value box.
    static void tippe(BauteilEditor& e, const QString& key, const QString& text)
    {
        // The pattern has to match the whole row, hence the trailing ".*". The colon after the key
        // keeps "Leistung" from finding "Leistungen", and the escape keeps a key from being read
        // as a pattern.
        const int zeile = e.zeilen().indexOf(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(key) + QStringLiteral(":.*")));
        // ASSERT leaves only this helper; the calling test runs on, so a missing row may show up
        // as further failures there.
        ASSERT_GE(zeile, 0) << key.toStdString();
        // The row comes first, because choosing it puts its present value into the box and would
        // overwrite the text.
        e.waehleZeile(zeile);
        e.setzeWert(text);
    }
    int32_t nr = 0;
    QList<int32_t> neueIds;
};

// Numbers keep a place for the sign: 2000 becomes " 2000" while -5 has no blank, and 0.5 loses its
// leading zero. A name may contain a colon, so only the first colon of a row separates key from
// value. Row 11 is a separator without a key.
TEST_F(BauteilEditorTest, RowsShowEveryFieldWithBlankSignedNumbersLayerNameAndSeparator)
{
    Bauteil& b = bt(nr);
    b.PosX = -5;
    b.Name = QStringLiteral("Modul: groß");
    b.Dicke = 0.5f;
    const QStringList z = editing::editorZeilen(b);
    ASSERT_EQ(z.size(), 47);
    EXPECT_EQ(z[0], QStringLiteral("Posx:-5"));
    EXPECT_EQ(z[1], QStringLiteral("Posy: 2000"));
    EXPECT_EQ(z[8], QStringLiteral("Name:Modul: groß"));
    EXPECT_EQ(z[11], QStringLiteral("-----------------"));
    EXPECT_EQ(z[16], QStringLiteral("Dicke: .5"));
    EXPECT_EQ(z[21], QStringLiteral("Layer: 8 Module "));
    EXPECT_EQ(z[46], QStringLiteral("Maxlast: 0"));
}

// Opening the editor sets ModuleFixeGroesse to 0 so that sizes can be edited, and closing puts the
// earlier value back. The rueckgaengig() call in between must not replace the remembered 1 with
// the 0 now in force, or the option would stay off after closing.
TEST_F(BauteilEditorTest, LoadingSetsCaptionBoxesAndNumberAndSwitchesFixedModuleSizeOffUntilClosing)
{
    core::optionen().ModuleFixeGroesse = 1;
    BauteilEditor e;
    EXPECT_EQ(e.titel(), QStringLiteral("Bauteil Editor Nr: %1").arg(nr));
    // Boxes 0 to 3 hold start X, start Y, actual width and actual height.
    EXPECT_EQ(e.boxen()[0], QStringLiteral("1000"));
    EXPECT_EQ(e.boxen()[3], QStringLiteral("1000"));
    EXPECT_EQ(e.nummerText(), QStringLiteral(" %1").arg(nr));
    EXPECT_FALSE(e.regionEntfernenSichtbar());
    EXPECT_EQ(core::optionen().ModuleFixeGroesse, 0);
    e.rueckgaengig();
    e.schliessen();
    EXPECT_EQ(core::optionen().ModuleFixeGroesse, 1);
}

// gespeichert is the expected result of aendern(). The last two rows are shown but cannot be
// stored: they return false without a message and leave the component alone. In every case the
// change mark is cleared afterwards. A layer text may carry the name after its number, as the row
// itself shows it, and a weight may use a decimal comma.
TEST_F(BauteilEditorTest, TakeOverByKeyStoresTheParsedValueIntoTheComponent)
{
    struct Fall {
        const char* key;
        const char* text;
        bool gespeichert;
        std::function<bool(const Bauteil&)> pruefe;
    };
    const Fall faelle[] = {
        {"Posx", " 1234.5", true, [](const Bauteil& b) { return b.PosX == 1234; }},
        {"Layer", " 4 Montage 1", true, [](const Bauteil& b) { return b.Layer == 4; }},
        {"Name", "Ost: links", true, [](const Bauteil& b) { return b.Name == QStringLiteral("Ost: links"); }},
        {"Gewicht", " 2,5", true, [](const Bauteil& b) { return b.Gewicht == 2.5f; }},
        {"Name", "Süd; West", true, [](const Bauteil& b) { return b.Name == QStringLiteral("Süd; West"); }},
        {"Leistungen", "250", false, [](const Bauteil& b) { return b.Leistungen.isEmpty(); }},
        {"Maxlast", " 99", false, [](const Bauteil& b) { return b.Maxlast == 0; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.key);
        BauteilEditor e;
        tippe(e, QString::fromUtf8(f.key), QString::fromUtf8(f.text));
        EXPECT_EQ(e.aendern(), f.gespeichert);
        EXPECT_FALSE(e.wertGeaendert());
        EXPECT_TRUE(f.pruefe(bt(nr)));
    }
    EXPECT_TRUE(meldungen().isEmpty());
}

// The box receives the text as typed, blank included, while the rectangle follows the number: 3000
// on the left, 3000 + 1700 = 4700 on the right.
TEST_F(BauteilEditorTest, TakeOverOfPositionFillsItsBoxAndRecomputesRectangleRegionsAndDirty)
{
    BauteilEditor e;
    tippe(e, QStringLiteral("Posx"), QStringLiteral(" 3000"));
    ASSERT_TRUE(e.aendern());
    EXPECT_EQ(e.boxen()[0], QStringLiteral(" 3000"));
    EXPECT_EQ(bt(nr).Rechteck.Left, 3000);
    EXPECT_EQ(bt(nr).Rechteck.Right, 4700);
    EXPECT_EQ(drawing::state().RegionsNeu, 1);
    EXPECT_EQ(project::state().dach.Dirty, 1);
    EXPECT_TRUE(log.contains(QStringLiteral("zeig %1 0 0").arg(nr)));
    // The move is in the working copy already, so OK finds nothing to carry over.
    bt(nr).Selektiert = 1;
    // With a second component selected, a move on OK would bring up the question about the rest of
    // the selection. The empty message list therefore shows that OK saw no move.
    bt(bauteil(0, 0, 100, 100)).Selektiert = 1;
    e.ok();
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(bt(nr).PosX, 3000);
}

// Entering a secondary roof number also changes Kategorie, so the rows must be rebuilt from the
// component and not just the edited one.
TEST_F(BauteilEditorTest, SecondaryRoofNumberMakesTheComponentAChildAndSaysSo)
{
    BauteilEditor e;
    tippe(e, QStringLiteral("NebenDachNr"), QStringLiteral(" 7"));
    ASSERT_TRUE(e.aendern());
    EXPECT_EQ(bt(nr).NebendachNummer, 7);
    EXPECT_EQ(bt(nr).Kategorie, QStringLiteral("KIND"));
    EXPECT_TRUE(e.zeilen().contains(QStringLiteral("Kategorie:KIND")));
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die Änderung wird übernommen. Das Bild wird jedoch erst nach "
                                                      "erneutem Aufruf des Nebendaches aktualisiert !")});
}

// A row takes only a value of its form and range: no leading number of a longer text, no
// negative or zero size, no text that would split the component file. The component and the
// working copy stay as they were, and the message names the row and what it takes.
TEST_F(BauteilEditorTest, ValuesOutsideTheRowsRuleAreRefusedAndTheOldValueStays)
{
    // The cases sit at or beyond the limits of each row. 40000 passes the 16-bit limit of 32767,
    // 3000000000 passes the 32-bit one, and 1e40 is larger than a float can hold. The text rows
    // differ: Name accepts a semicolon, Kategorie and TextKommentar do not.
    const struct {
        const char* key;
        const char* text;
        const char* meldung;
    } faelle[] = {
        {"FixX", " 40000", "FixX: Bitte eine Zahl von -32768 bis 32767 eingeben !"},
        {"FixX", "abc", "FixX: Bitte eine Zahl von -32768 bis 32767 eingeben !"},
        {"Layer", " 13", "Layer: Bitte eine Zahl von 0 bis 12 eingeben !"},
        {"Layer", "-1", "Layer: Bitte eine Zahl von 0 bis 12 eingeben !"},
        {"Layer", "8abc", "Layer: Bitte eine Zahl von 0 bis 12 eingeben !"},
        {"Posx", " 3000000000", "Posx: Bitte eine Zahl von -200000 bis 200000 eingeben !"},
        {"Posx", "abc", "Posx: Bitte eine Zahl von -200000 bis 200000 eingeben !"},
        {"Posx", "", "Posx: Bitte eine Zahl von -200000 bis 200000 eingeben !"},
        {"Istbreite", "-500", "Istbreite: Bitte eine Zahl größer 0 und bis 200000 eingeben !"},
        {"Istbreite", "0", "Istbreite: Bitte eine Zahl größer 0 und bis 200000 eingeben !"},
        {"Breite", "1:2", "Breite: Bitte eine Zahl größer 0 und bis 200000 eingeben !"},
        {"Leistung", " 1e40", "Leistung: Bitte eine Zahl von 0 bis 1000000000 eingeben !"},
        {"Leistung", "-250", "Leistung: Bitte eine Zahl von 0 bis 1000000000 eingeben !"},
        {"Gewicht", " 2.5kg", "Gewicht: Bitte eine Zahl von 0 bis 1000000000 eingeben !"},
        {"Name", "Modul \"Süd\"", "Name: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"},
        {"Name", "Zeile1\nZeile2", "Name: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"},
        {"Bildname", "a\r", "Bildname: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"},
        // written without quotes: a ";" would end the field on reading
        {"Kategorie", "MOD;X", "Kategorie: Semikolon (;) ist hier nicht erlaubt !"},
        {"TextKommentar", "Süd; West", "TextKommentar: Semikolon (;) ist hier nicht erlaubt !"},
        {"Id", "MOD\"1", "Id: Anführungszeichen (\") und Zeilenumbrüche sind nicht erlaubt !"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.key) + " " + f.text);
        // A copy, not a reference, so that a value written by mistake shows up in the comparison
        // of all text lines below.
        const Bauteil vorher = bt(nr);
        // The messages pile up across cases; clearing them lets the list be compared with this
        // case's single message.
        ui->messages.clear();
        BauteilEditor e;
        tippe(e, QString::fromUtf8(f.key), QString::fromUtf8(f.text));
        EXPECT_FALSE(e.aendern());
        EXPECT_EQ(meldungen(), QStringList{QString::fromUtf8(f.meldung)});
        EXPECT_EQ(bauteilBlockZeilen(bt(nr)), bauteilBlockZeilen(vorher));
        EXPECT_EQ(bauteilBlockZeilen(e.EditorBauteil), bauteilBlockZeilen(vorher))
            << "the working copy keeps the old value too";
    }
}

// OK reads the four size boxes: a text that is no length in range keeps the window open with one
// message naming every wrong box, and nothing moves, gets a new Id or an undo entry.
TEST_F(BauteilEditorTest, OkRefusesSizeBoxesThatHoldNoLengthInRange)
{
    // 99999999999 does not fit 32 bits, whereas 2000000000 does and is refused by the length limit
    // alone. The start position may be negative or zero, a size may not.
    const struct {
        int box;
        const char* text;
        const char* meldung;
    } faelle[] = {
        {0, "abc", "Start X: Bitte eine ganze Zahl von -200000 bis 200000 eingeben !"},
        {0, "", "Start X: Bitte eine ganze Zahl von -200000 bis 200000 eingeben !"},
        {1, "1:2", "Start Y: Bitte eine ganze Zahl von -200000 bis 200000 eingeben !"},
        {1, "99999999999", "Start Y: Bitte eine ganze Zahl von -200000 bis 200000 eingeben !"},
        {2, "-500", "Ist-Breite mm: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !"},
        {2, "0", "Ist-Breite mm: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !"},
        {3, "2000000000", "Ist-Höhe mm: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const Bauteil vorher = bt(nr);
        ui->messages.clear();
        BauteilEditor e;
        e.setzeBox(f.box, QString::fromUtf8(f.text));
        EXPECT_FALSE(e.ok());
        EXPECT_EQ(meldungen(), QStringList{QString::fromUtf8(f.meldung)});
        // The checks on component, Id and undo together show that all boxes are read before
        // anything is written.
        EXPECT_EQ(bauteilBlockZeilen(bt(nr)), bauteilBlockZeilen(vorher));
        EXPECT_TRUE(neueIds.isEmpty());
        EXPECT_EQ(editing::state().UndoAnzahl, 0);
    }

    // Several wrong boxes share one message; sound boxes then close the window.
    ui->messages.clear();
    // The wrong boxes are joined with a line break in box order. The same editor stays usable
    // after the refusal: with -1500 and 1,8 (read as metres, so 1800 mm) the next ok() goes
    // through.
    BauteilEditor e;
    e.setzeBox(0, QStringLiteral("abc"));
    e.setzeBox(2, QStringLiteral("-500"));
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Start X: Bitte eine ganze Zahl von -200000 bis 200000 eingeben !\n"
                                                      "Ist-Breite mm: Bitte eine ganze Zahl größer 0 und bis 200000 eingeben !")});
    e.setzeBox(0, QStringLiteral("-1500"));
    e.setzeBox(2, QStringLiteral("1,8"));
    EXPECT_TRUE(e.ok());
    EXPECT_EQ(lage(nr), QStringLiteral("-1500 2000 1800 1000"));
}

// A value refused on OK's take-over question keeps the window open for its correction.
TEST_F(BauteilEditorTest, OkStaysOpenWhenTheUntakenValueIsRefused)
{
    // Answering Yes makes OK take the value over first. As -500 is refused, OK stops there with
    // false, and the valid 3000 in the X box is not applied either.
    ui->answers = {platform::Yes};
    BauteilEditor e;
    tippe(e, QStringLiteral("Istbreite"), QStringLiteral("-500"));
    e.setzeBox(0, QStringLiteral("3000"));
    EXPECT_FALSE(e.ok());
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Sollen die Änderung in Istbreite noch übernommen werden ?"),
                                        QStringLiteral("Istbreite: Bitte eine Zahl größer 0 und bis 200000 eingeben !")}));
    EXPECT_EQ(lage(nr), QStringLiteral("1000 2000 1700 1000"));
}

// Name was already written to the component and is set back to its loaded, empty value. The key
// must be forgotten as well: had "Id" stayed chosen, the next aendern() could write the emptied
// value box into the Id.
TEST_F(BauteilEditorTest, UndoRestoresTheLoadedStateAndForgetsTheChosenKey)
{
    bt(nr).RegionString = QStringLiteral("10/10/1/1");
    BauteilEditor e;
    tippe(e, QStringLiteral("Name"), QStringLiteral("neu"));
    e.aendern();
    tippe(e, QStringLiteral("Id"), QStringLiteral("X"));
    e.rueckgaengig();
    EXPECT_EQ(bt(nr).Name, QString());
    EXPECT_EQ(e.schluessel(), editing::KeinSchluessel);
    EXPECT_TRUE(e.wert().isEmpty());
    EXPECT_FALSE(e.wertGeaendert());
    EXPECT_FALSE(e.aendern());
    EXPECT_EQ(bt(nr).Id, QStringLiteral("MOD250"));
}

// setzeBox returns the text as normalised: "2,5" and "3m" become 2500 and 3000, while "1200" is
// kept as millimetres. The row with the same index shows the new text straight away, without the
// sign blank, because it is filled from the box.
TEST_F(BauteilEditorTest, SizeBoxesTakeMetresAndDecimalCommasAsMillimetres)
{
    const struct {
        int box;
        const char* text;
        const char* danach;
        const char* zeile;
    } faelle[] = {{0, "2,5", "2500", "Posx:2500"}, {2, "3m", "3000", "Istbreite:3000"}, {3, "1200", "1200", "Isthoehe:1200"}};
    for (const auto& f : faelle) {
        BauteilEditor e;
        EXPECT_EQ(e.setzeBox(f.box, QString::fromUtf8(f.text)), QString::fromUtf8(f.danach));
        EXPECT_EQ(e.zeilen()[f.box], QString::fromUtf8(f.zeile));
    }
}

// In the first round the position goes to 1500 and the width to 1800, so the right edge is 3300,
// and Breite follows the actual width. Move and resize share one undo entry, so a single doUndo()
// brings back both. A changed name gives no new Id, a changed weight does.
TEST_F(BauteilEditorTest, OkMovesWithUndoLetsTheNominalSizeFollowAndGivesANewIdOnlyForSizePowerOrWeight)
{
    {
        BauteilEditor e;
        tippe(e, QStringLiteral("Name"), QStringLiteral("Süd"));
        e.aendern();
        e.setzeBox(0, QStringLiteral("1500"));
        e.setzeBox(2, QStringLiteral("1,8"));
        e.ok();
    }
    EXPECT_EQ(lage(nr), QStringLiteral("1500 2000 1800 1000"));
    EXPECT_EQ(bt(nr).Breite, 1800);
    EXPECT_EQ(bt(nr).Rechteck.Right, 3300);
    EXPECT_EQ(neueIds, QList<int32_t>{nr});
    EXPECT_EQ(editing::state().UndoAnzahl, 1);
    editing::doUndo();
    EXPECT_EQ(lage(nr), QStringLiteral("1000 2000 1700 1000"));

    neueIds.clear();
    {
        BauteilEditor e;
        tippe(e, QStringLiteral("Name"), QStringLiteral("Nord"));
        e.aendern();
        e.ok();
    }
    EXPECT_TRUE(neueIds.isEmpty());
    {
        BauteilEditor e;
        tippe(e, QStringLiteral("Gewicht"), QStringLiteral(" 21"));
        e.aendern();
        e.ok();
    }
    EXPECT_EQ(neueIds, QList<int32_t>{nr});
}

// A typed value that was not taken over with aendern() is not lost silently: OK asks, stores it on
// Yes and drops it on No.
TEST_F(BauteilEditorTest, OkAfterChoosingARowAsksWhetherToTakeItOver)
{
    for (int antwort : {platform::Yes, platform::No}) {
        ui->messages.clear();
        ui->answers = {antwort};
        BauteilEditor e;
        tippe(e, QStringLiteral("Name"), QStringLiteral("geändert"));
        e.ok();
        EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Sollen die Änderung in Name noch übernommen werden ?")});
        EXPECT_EQ(bt(nr).Name, antwort == platform::Yes ? QStringLiteral("geändert") : QString());
        // Back to the empty name, so that the No round cannot pass or fail on what the Yes round
        // stored.
        bt(nr).Name.clear();
    }
    // Choosing alone counts as a change: Yes stores the same value.
    ui->messages.clear();
    ui->answers = {platform::Yes};
    BauteilEditor e;
    e.waehleZeile(0);
    e.ok();
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_EQ(bt(nr).PosX, 1000);
}

// A locked component ignores the new position on OK. The fixed size is a separate rule:
// fixieren(true) sets FixX and FixY on the component at once, before OK, and then neither the
// actual nor the nominal size follows the boxes.
TEST_F(BauteilEditorTest, OkKeepsALockedComponentAndAFixedSize)
{
    bt(nr).Gesperrt = 1;
    {
        BauteilEditor e;
        e.setzeBox(0, QStringLiteral("5000"));
        e.ok();
    }
    EXPECT_EQ(lage(nr), QStringLiteral("1000 2000 1700 1000"));
    bt(nr).Gesperrt = 0;
    {
        BauteilEditor e;
        e.fixieren(true);
        EXPECT_EQ(bt(nr).FixX, 1);
        EXPECT_EQ(bt(nr).FixY, 1);
        e.setzeBox(2, QStringLiteral("900"));
        e.setzeBox(3, QStringLiteral("900"));
        e.ok();
    }
    EXPECT_EQ(lage(nr), QStringLiteral("1000 2000 1700 1000"));
    EXPECT_EQ(bt(nr).Breite, 1700);
    EXPECT_EQ(bt(nr).Hoehe, 1000);
}

// The others are shifted by the same distance, not set to the same place: 1100 - 1000 = 100, so
// 5000 becomes 5100.
TEST_F(BauteilEditorTest, OkOffersToMoveTheRestOfTheSelection)
{
    const int32_t anderes = bauteil(5000, 2000, 1700, 1000);
    bt(nr).Selektiert = 1;
    bt(anderes).Selektiert = 1;
    ui->answers = {platform::Yes};
    BauteilEditor e;
    e.setzeBox(0, QStringLiteral("1100"));
    e.ok();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Sollen die übrigen Bauteile der Selektion ebenfalls verschoben werden ?")});
    EXPECT_EQ(bt(anderes).PosX, 5100);
}

// Cancelling does not take back what aendern() has written; rueckgaengig() is the call for that.
// Only the box value, still confined to the working copy, is lost. Closing sets EditorBauteilNr to
// -1, meaning that no component is being edited.
TEST_F(BauteilEditorTest, CancelKeepsTakenOverFieldsAndDropsTheBoxes)
{
    BauteilEditor e;
    tippe(e, QStringLiteral("Name"), QStringLiteral("bleibt"));
    e.aendern();
    e.setzeBox(0, QStringLiteral("9000"));
    e.abbrechen();
    e.schliessen();
    EXPECT_EQ(editing::state().EditorBauteilNr, -1);
    EXPECT_EQ(bt(nr).Name, QStringLiteral("bleibt"));
    EXPECT_EQ(bt(nr).PosX, 1000);
}

// The callback stands in for the outline window. RegionEditorBauteilNr must be set before it runs,
// since that is how it learns its component, and the rows are reloaded after it returns. Removing
// the region clears the mark and the type but keeps RegionString, so the points are not lost.
TEST_F(BauteilEditorTest, OutlineButtonsMarkAndUnmarkTheShapeAndReload)
{
    BauteilEditor e;
    int aufrufe = 0;
    e.regionEditieren([&] {
        ++aufrufe;
        EXPECT_EQ(editing::state().RegionEditorBauteilNr, nr);
        bt(nr).RegionString = QStringLiteral("10/10/0/0");
    });
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(bt(nr).HasRegion, 1);
    EXPECT_EQ(bt(nr).RegionType, QStringLiteral("USER"));
    EXPECT_TRUE(e.zeilen().contains(QStringLiteral("RegionString:10/10/0/0")));
    EXPECT_EQ(e.regionText(), QStringLiteral("Bauteil besitzt Region"));
    EXPECT_TRUE(e.regionEntfernenSichtbar());
    e.regionEntfernen();
    EXPECT_EQ(bt(nr).HasRegion, 0);
    EXPECT_TRUE(bt(nr).RegionType.isEmpty());
    EXPECT_EQ(bt(nr).RegionString, QStringLiteral("10/10/0/0"));
    EXPECT_TRUE(e.regionText().isEmpty());
    EXPECT_EQ(drawing::state().RegionsNeu, 1);
}

// The comparison reads the stored component, not the working copy: the name taken over appears,
// the 7777 waiting in the box does not. A number with no component behind it gives an empty list.
TEST_F(BauteilEditorTest, ComparisonListsTheStoredValuesOfTheAskedComponent)
{
    BauteilEditor e;
    tippe(e, QStringLiteral("Name"), QStringLiteral("übernommen"));
    e.aendern();
    e.setzeBox(0, QStringLiteral("7777"));
    ui->inputs = {QStringLiteral(" %1").arg(nr)};
    const QStringList z = e.vergleiche();
    EXPECT_EQ(ui->prompts, QStringList{QStringLiteral("Bauteil Nummer")});
    EXPECT_EQ(ui->inputTitles, QStringList{QStringLiteral("Bauteil Vergleich")});
    EXPECT_EQ(ui->inputDefaults, QStringList{QStringLiteral("1")});
    ASSERT_EQ(z.size(), 47);
    EXPECT_EQ(z[0], QStringLiteral("Posx: 1000"));
    EXPECT_EQ(z[8], QStringLiteral("Name:übernommen"));
    ui->inputs = {QStringLiteral("99")};
    EXPECT_TRUE(e.vergleiche().isEmpty());
}

// Showing one component alone hides every other, even those deleted or on a switched-off layer.
// Restoring must not simply show them all: the deleted one and the one on the switched-off layer
// are hidden again, and only the live one is drawn.
TEST_F(BauteilEditorTest, ShowAloneHidesTheOthersAndRestoresThemByTheDrawingRule)
{
    const int32_t geloescht = bauteil(0, 0, 100, 100);
    bt(geloescht).Loeschflag = 1;
    const int32_t aus = bauteil(0, 0, 100, 100, layer::L_SPERR);
    drawing::state().layer.LayerStatus[layer::L_SPERR] = 0;
    const int32_t lebend = bauteil(0, 0, 100, 100, layer::L_NUTZ);
    drawing::state().layer.LayerStatus[layer::L_NUTZ] = 1;
    // Both ways out, the button and closing the window, must restore the same picture.
    for (bool perSchliessen : {false, true}) {
        SCOPED_TRACE(perSchliessen);
        BauteilEditor e;
        log.clear();
        e.alleinUmschalten();
        EXPECT_EQ(e.alleinText(), QStringLiteral("Wieder alle anzeigen"));
        EXPECT_EQ(log, (QStringList{QStringLiteral("weg %1").arg(geloescht), QStringLiteral("weg %1").arg(aus),
                                    QStringLiteral("weg %1").arg(lebend)}));
        log.clear();
        if (perSchliessen)
            e.schliessen();
        else
            e.alleinUmschalten();
        EXPECT_EQ(e.alleinText(), QStringLiteral("Bauteil alleine anzeigen"));
        EXPECT_EQ(log, (QStringList{QStringLiteral("weg %1").arg(geloescht), QStringLiteral("weg %1").arg(aus),
                                    QStringLiteral("zeig %1 1 0").arg(lebend)}));
    }
    // Another number in the box shows that component alone.
    BauteilEditor e;
    // The number box, not the loaded component, decides which one stays visible, so nr itself is
    // hidden here.
    e.setzeNummerText(QStringLiteral(" %1").arg(lebend));
    log.clear();
    e.alleinUmschalten();
    EXPECT_TRUE(log.contains(QStringLiteral("weg %1").arg(nr)));
    EXPECT_FALSE(log.contains(QStringLiteral("weg %1").arg(lebend)));
}

// ---- outline points -----------------------------------------------------------------------

QString alsText(const std::vector<QPoint>& p) { return editing::machUmrissString(0, 0, p).mid(4); }

// The first two numbers are the frame size and give no point. A last X without its Y gets 0, so
// 1/2/3 reads as 1/2 and 3/0. Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4.
TEST(Umriss, RegionStringReadsPointsAndSkipsTheFrameSize)
{
    const struct {
        const char* text;
        const char* punkte;
    } faelle[] = {{"", ""}, {"100/50", ""}, {"100/50/1/2/3", "1/2/3/0"}, {"100/50/2.5/3.5", "2/4"}, {"100/50/-4/7", "-4/7"}};
    for (const auto& f : faelle)
        EXPECT_EQ(alsText(editing::leseUmriss(QString::fromUtf8(f.text))), QString::fromUtf8(f.punkte)) << f.text;
    QString lang = QStringLiteral("10/10");
    for (int i = 0; i < 600; ++i)
        lang += QStringLiteral("/1/1");
    // Reading stops at 499 points, although the text holds 600 pairs.
    EXPECT_EQ(editing::leseUmriss(lang).size(), 499u);
}

// umrissRahmen discards the old point and puts in the four corners plus the first one again, so
// the outline is closed. Without points the string is just the frame size.
TEST(Umriss, FrameAndStringRoundTrip)
{
    std::vector<QPoint> p{QPoint(5, 5)};
    editing::umrissRahmen(p, 104, 64);
    EXPECT_EQ(editing::machUmrissString(104, 64, p), QStringLiteral("104/64/0/0/0/64/104/64/104/0/0/0"));
    EXPECT_EQ(editing::machUmrissString(104, 64, {}), QStringLiteral("104/64"));
}

// The result is a point number from 1, with 0 for none. At 9/0 the distances are 9, 1 and 4, so
// point 2 wins; at 2/0 between 0/0 and 4/0 both are 2 away and the lower number is kept. A point
// 1000 away counts as not found.
TEST(Umriss, NearestPointPrefersTheLowerNumberAndIgnoresFarPoints)
{
    const std::vector<QPoint> p{QPoint(0, 0), QPoint(10, 0), QPoint(5, 0)};
    EXPECT_EQ(editing::suchUmrissPunkt(p, 9, 0), 2);
    EXPECT_EQ(editing::suchUmrissPunkt(p, 2, 0), 1);
    EXPECT_EQ(editing::suchUmrissPunkt({QPoint(0, 0), QPoint(4, 0)}, 2, 0), 1);
    EXPECT_EQ(editing::suchUmrissPunkt({QPoint(0, 0)}, 1000, 0), 0);
    EXPECT_EQ(editing::suchUmrissPunkt({}, 0, 0), 0);
}

// The new point is the middle between point k and the next one, and the last point's neighbour is
// the first: k = 4 joins 0/10 with 0/0 and gives 0/5. A single point or k = 0 leaves the list
// unchanged.
TEST(Umriss, InsertingAndDeletingPoints)
{
    const struct {
        std::vector<QPoint> vorher;
        int32_t k;
        const char* nachher;
    } faelle[] = {
        {{QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 10)}, 2, "0/0/10/0/10/5/10/10/0/10"},
        {{QPoint(0, 0), QPoint(10, 0), QPoint(10, 10), QPoint(0, 10)}, 4, "0/0/10/0/10/10/0/10/0/5"},
        {{QPoint(0, 0), QPoint(5, 3)}, 1, "0/0/2/2/5/3"},   // halves to the even neighbour
        {{QPoint(3, 3)}, 1, "3/3"},
        {{QPoint(0, 0), QPoint(5, 3)}, 0, "0/0/5/3"},
    };
    // Copied per case, because the insertion changes vorher and the table is const.
    for (auto f : faelle) {
        editing::fuegeUmrissPunktEin(f.vorher, f.k);
        EXPECT_EQ(alsText(f.vorher), QString::fromUtf8(f.nachher)) << f.k;
    }
    std::vector<QPoint> p{QPoint(1, 1), QPoint(2, 2), QPoint(3, 3)};
    EXPECT_TRUE(editing::loescheUmrissPunkt(p, 2));
    // After the first deletion two points are left, so number 3 no longer exists and the list
    // stays as it is.
    EXPECT_FALSE(editing::loescheUmrissPunkt(p, 3));
    // Closing appends a copy of the first point at the end.
    editing::schliesseUmriss(p);
    EXPECT_EQ(alsText(p), QStringLiteral("1/1/3/3/1/1"));
    EXPECT_EQ(editing::umrissZeile(QPoint(-2, 7)), QStringLiteral("-2 7"));
}

} // namespace
