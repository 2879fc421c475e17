// The plan's free text fields: their painting on a recording surface, moving, sizing and
// editing them with the mouse, and the free-text editor.
#include "PlanFixture.h"
#include "core/Einstellungen.h"
#include "platform/Ui.h"
#include "reports/PlanTextfeld.h"
#include "reports/ui/BlueForm.h"
#include "reports/ui/TextEditor.h"
#include <QScrollArea>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

using reports::Aufnahme;
using reports::BlueForm;

namespace {

// Checks the plan's text fields at three levels: drawing one field onto a recording surface,
// converting its text between slash and line-break form, and working the live form and its editor
// with direct mouse calls and scripted answers. On the form, box Text10[i] feeds DruckText[i], and
// field i lies in the rectangle TFeld(i+1), so index 0 means TFeld1. Rectangles are in twips, 15
// to a pixel, while drop positions are in screen pixels. A mouse test presses, may move, then
// releases, and reads the outcome from the shared plan state.
class PlanTextfeldTest : public PlanFixture {};

TEST_F(PlanTextfeldTest, PaintsLinesWithVariablesInTheScaledFont)
{
    project::state().projekt.KName = QStringLiteral("Muster");
    project::state().projekt.KOrt = QStringLiteral("Ulm");
    st().Bildfaktor = 0.5f;
    st().PrintFontSize5 = 10;
    st().DruckText[1] = QStringLiteral("Kunde #projekt.KName/#projekt.KOrt");
    reports::zeichneTextfeld(flaeche, 1, 3000, 1500);
    const auto t = nur(flaeche, Aufnahme::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, QStringLiteral("Kunde Muster"));
    EXPECT_EQ(t[1].text, QStringLiteral("Ulm"));
    EXPECT_EQ(t[0].size, 5);   // 0.5 x 10 points
    // Rows start half a font size down and follow each other by one size: 5 / 2 = 2.5, then 2.5 +
    // 5 = 7.5.
    EXPECT_EQ(QPointF(t[0].x1, t[0].y1), QPointF(0, 2.5));
    EXPECT_EQ(QPointF(t[1].x1, t[1].y1), QPointF(0, 7.5));
    // Clearing has to come first, or it would wipe out what was just drawn.
    EXPECT_EQ(flaeche.aufnahmen.front().art, Aufnahme::Leeren);
    const auto r = nur(flaeche, Aufnahme::Rechteck);
    ASSERT_EQ(r.size(), 1u);
    // The frame ends one pixel, 15 twips, inside the field: 3000 - 15 = 2985 and 1500 - 15 = 1485.
    EXPECT_EQ(QRectF(QPointF(r[0].x1, r[0].y1), QPointF(r[0].x2, r[0].y2)), QRectF(QPointF(0, 0), QPointF(2985, 1485)));
    const auto f = nur(flaeche, Aufnahme::Fuellung);
    ASSERT_EQ(f.size(), 1u);
    // The sizing corner begins 100 twips before the field's edges, at 3000 - 100 = 2900 and 1500 -
    // 100 = 1400, and ends with the frame.
    EXPECT_EQ(QRectF(QPointF(f[0].x1, f[0].y1), QPointF(f[0].x2, f[0].y2)), QRectF(QPointF(2900, 1400), QPointF(2985, 1485)));
    EXPECT_EQ(f[0].farbe, QColor(Qt::black));

    flaeche.aufnahmen.clear();
    st().DruckText[1] = QStringLiteral("1/2/3/4/5/6/7/8/9/10/11");
    reports::zeichneTextfeld(flaeche, 1, 3000, 1500);
    // Eleven parts are given but ten rows are drawn; the eleventh is dropped.
    EXPECT_EQ(nur(flaeche, Aufnahme::Text).size(), 10u);
}

TEST(PlanTextformen, SlashAndLineBreakRoundTrip)
{
    EXPECT_EQ(reports::prephin(QStringLiteral("Wort/#dach.Name")), QStringLiteral("Wort\r\n#dach.Name"));
    EXPECT_EQ(reports::prepher(QStringLiteral("Wort\r\n#dach.Name")), QStringLiteral("Wort/#dach.Name"));
    EXPECT_EQ(reports::prepher(QStringLiteral("a\rb\nc")), QStringLiteral("a\rb\nc"));   // alone: kept
}

class PlanTextfelder : public PlanFixture {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        core::einstellungen().NetzWerkPfad = dir.path() + QStringLiteral("/");
        QDir().mkpath(dir.file(QStringLiteral("settings")));
        platform::setUi(&ui);
        w = std::make_unique<BlueForm>();
        w->resize(w->f1Rolle->width() + 800, 700);
        w->show();
        w->Form_Resize();
        // In pixels, fields 0 and 2 start at the left edge at heights 0 and 400 and field 1 at
        // (200, 200), each 100 x 60, so none overlaps another and a drop point hits one field at
        // most.
        st().TFeld1 = RECTL{0, 0, 1500, 900};
        st().TFeld2 = RECTL{3000, 3000, 4500, 3900};
        st().TFeld3 = RECTL{0, 6000, 1500, 6900};
        w->apply();
    }
    void TearDown() override
    {
        // The form goes first, while the scripted Ui it may still call is registered.
        w.reset();
        platform::setUi(nullptr);
        PlanFixture::TearDown();
    }
    // A press on field i at a pixel of it, and the release at a pixel of the picture.
    void ziehe(int i, QPoint druck, QPoint losImBild)
    {
        // The press is given in the field's own twips, the release as a global screen position, so
        // the form itself must find out what lies under the mouse.
        w->textfeldDruck(i, druck * 15, Qt::LeftButton);
        w->textfeldLos(i, w->PBlue->mapToGlobal(losImBild));
    }
    platform::ScriptedUi ui;
    std::unique_ptr<BlueForm> w;
};

TEST_F(PlanTextfelder, DragKeepsTheGrabPointAndDropsOnFieldsAndPicture)
{
    // On the picture: the point grabbed (10, 10) comes to lie under the mouse (300, 200).
    ziehe(0, {10, 10}, {300, 200});
    // Left is (300 - 10) * 15 = 4350 and top (200 - 10) * 15 = 2850; the width of 1500 is kept,
    // which puts the right edge at 5850.
    EXPECT_EQ(std::tie(st().TFeld1.Left, st().TFeld1.Top, st().TFeld1.Right), std::make_tuple(4350, 2850, 5850));
    EXPECT_EQ(w->textfeldModus, 0);
    // On another field: moved by the distance in that field's coordinates.
    ziehe(2, {10, 10}, {205, 205});   // field 1 stands at (200, 200) px: 5, 5 into it
    // The distance is 5 - 10 = -5 pixels, or -75 twips, each way: 0 - 75 and 6000 - 75. A negative
    // edge is not clamped.
    EXPECT_EQ(std::tie(st().TFeld3.Left, st().TFeld3.Top), std::make_tuple(-75, 5925));
    EXPECT_TRUE(ui.prompts.isEmpty());
}

TEST_F(PlanTextfelder, ClickOpensTheInputBoxAndCancelKeepsTheText)
{
    w->Text10[0]->setText(QStringLiteral("Alt"));
    struct Fall {
        QStringList antwort;
        const char* text;
    };
    // The cases build on each other: the second has no answer ready, which counts as cancel, and
    // so must still find the first one's text.
    for (const Fall& f : {Fall{{"Neu/Zeile"}, "Neu/Zeile"}, Fall{{}, "Neu/Zeile"}, Fall{{""}, ""}}) {
        ui.inputs = f.antwort;
        // Field 0 lies at the picture's origin, so both points are the same spot; a release
        // without movement is a click and not a drag.
        ziehe(0, {10, 10}, {10, 10});
        EXPECT_EQ(w->Text10[0]->text(), QString::fromLatin1(f.text));
        EXPECT_EQ(st().DruckText[0], QString::fromLatin1(f.text));
    }
    ASSERT_EQ(ui.prompts.size(), 3);
    EXPECT_EQ(ui.prompts[0], QStringLiteral("Geben Sie hier den gewünschten Text ein. Zeilenumbruch erfolgt nach / Zeichen"));
    EXPECT_EQ(ui.inputTitles[0], QStringLiteral("Eingabe"));
    EXPECT_EQ(ui.inputDefaults[0], QStringLiteral("Alt"));
    EXPECT_EQ(st().TFeld1.Left, 0);
}

TEST_F(PlanTextfelder, CornerSizesAndRightButtonResets)
{
    // The field measures 1500 x 900, so its corner begins at (1400, 800) and this press lies
    // inside it.
    w->textfeldDruck(1, QPoint(1450, 850), Qt::LeftButton);   // in the 100-twip corner
    EXPECT_EQ(w->textfeldModus, 2);
    w->textfeldBewegung(1, QPoint(2010, 810), Qt::LeftButton);
    // The mouse position in the field becomes its new size, 3000 + 2010 = 5010 and 3000 + 810 =
    // 3810; the upper left point stays.
    EXPECT_EQ(std::tie(st().TFeld2.Left, st().TFeld2.Right, st().TFeld2.Bottom), std::make_tuple(3000, 5010, 3810));
    // The release ends the sizing before another field is pressed.
    w->textfeldLos(1, w->PBlue->mapToGlobal(QPoint(5, 5)));
    w->textfeldDruck(2, QPoint(50, 50), Qt::RightButton);
    EXPECT_EQ(std::tie(st().TFeld3.Left, st().TFeld3.Top, st().TFeld3.Right, st().TFeld3.Bottom),
              std::make_tuple(0, 0, 1000, 1000));
}

TEST_F(PlanTextfelder, AppendingAVariableToAnEmptyBoxBeginsWithABlank)
{
    w->Combo1->setCurrentIndex(0);
    w->Command12[2]->click();
    EXPECT_EQ(w->Text10[2]->text(), QStringLiteral(" #projekt.Projektnummer"));
    EXPECT_EQ(st().DruckText[2], QStringLiteral(" #projekt.Projektnummer"));
}

TEST_F(PlanTextfelder, EditorListsInsertsAndGivesTheTextsBack)
{
    w->Text10[0]->setText(QStringLiteral("Wort/#dach.Name"));
    w->Text10[1]->setText(QStringLiteral("abcdef"));
    {
        reports::TextEditor e(w.get());
        ASSERT_EQ(e.List1[0]->count(), 57);
        ASSERT_EQ(e.List1[1]->count(), 28);
        EXPECT_EQ(e.List1[0]->item(0)->text(), QStringLiteral("#projekt.Projektnummer"));
        EXPECT_EQ(e.List1[1]->item(0)->text(), QStringLiteral("Erst.:#dach.Ersteller"));
        EXPECT_EQ(e.List1[1]->item(27)->text(), QStringLiteral("Nr.:#projekt.Projektnummer"));
        EXPECT_EQ(e.Text1[0]->toPlainText(), QStringLiteral("Wort\n#dach.Name"));
        // Into the box that last had the focus, at its caret, with a blank on each side.
        QFocusEvent fokus(QEvent::FocusIn);
        // The focus event is sent by hand, so the editor learns its target box without being shown
        // or activated.
        QCoreApplication::sendEvent(e.Text1[1], &fokus);
        QTextCursor c = e.Text1[1]->textCursor();
        c.setPosition(3);
        e.Text1[1]->setTextCursor(c);
        e.List1[1]->itemClicked(e.List1[1]->item(0));
        EXPECT_EQ(e.Text1[1]->toPlainText(), QStringLiteral("abc Erst.:#dach.Ersteller def"));
        // The caret ends behind the second blank: 3 characters before it, 21 of the entry and 2
        // blanks make 26.
        EXPECT_EQ(e.Text1[1]->textCursor().position(), 3 + 21 + 2);
        QCoreApplication::sendEvent(e.Text1[2], &fokus);
        e.List1[0]->itemClicked(e.List1[0]->item(23));
        EXPECT_EQ(e.Text1[2]->toPlainText(), QStringLiteral(" #dach.Name "));
        e.reject();   // the close box takes the texts over as "OK" does
    }
    // A box nobody edited comes back with its line break turned into the slash again.
    EXPECT_EQ(w->Text10[0]->text(), QStringLiteral("Wort/#dach.Name"));
    EXPECT_EQ(w->Text10[1]->text(), QStringLiteral("abc Erst.:#dach.Ersteller def"));
    EXPECT_EQ(st().DruckText[2], QStringLiteral(" #dach.Name "));
}

} // namespace
