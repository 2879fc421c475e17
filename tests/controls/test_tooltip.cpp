// Balloon tooltips: the tip window's tools and settings, and the styling of a form's tips.
#include "QtDruck.h"
#include "controls/CoolCommand.h"
#include "controls/cToolTip.h"
#include "core/Hilfen.h"
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using controls::cToolTip;

// Gives each test a form with two controls and a tip window already created. The form owns the
// controls. tt is declared after the form and so is destroyed first, while the form still exists.
// A failed Create ends the test before its body runs.
class TippTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tt.Create(&form)); }
    QWidget form;
    QPushButton* knopf = new QPushButton(&form);
    QLineEdit* feld = new QLineEdit(&form);
    cToolTip tt;
};

TEST(TippOhneFenster, EverythingAnswersEmptyBeforeCreate)
{
    cToolTip tt;
    QWidget w;
    EXPECT_EQ(tt.hwnd(), 0);
    EXPECT_FALSE(tt.AddTool(&w, "x"));
    EXPECT_FALSE(tt.RemoveTool(&w));
    EXPECT_EQ(tt.ToolText(&w), "");
    // Without a window a setting is dropped, not saved for later: the 5 and the 100 do not come
    // back below. Create has to be called first.
    tt.setBackColor(5);
    tt.setMaxTipWidth(100);
    EXPECT_EQ(tt.BackColor(), 0);
    EXPECT_EQ(tt.MaxTipWidth(), 0);
    EXPECT_EQ(tt.DelayTime(2), 0);
    EXPECT_EQ(tt.ToolCount(), 0);
}

TEST_F(TippTest, ToolsAreKeyedByTheirControl)
{
    EXPECT_NE(tt.hwnd(), 0);
    EXPECT_TRUE(tt.AddTool(knopf, "Erster Text"));
    // A second add is refused and keeps the old text.
    EXPECT_FALSE(tt.AddTool(knopf, "Zweiter Text"));
    EXPECT_EQ(tt.ToolText(knopf), "Erster Text");
    EXPECT_EQ(tt.ToolCount(), 1);
    // No tool: reads empty, writing does nothing.
    EXPECT_EQ(tt.ToolText(feld), "");
    // Writing a text changes an existing tool only. It does not add one, as the count of 1
    // confirms.
    tt.setToolText(feld, "neu");
    EXPECT_EQ(tt.ToolText(feld), "");
    EXPECT_EQ(tt.ToolCount(), 1);
    // Texts of any length read back whole.
    const QString zehn(10, 'a');
    const QString fuenfzig(50, 'b');
    tt.setToolText(knopf, zehn);
    EXPECT_EQ(tt.ToolText(knopf), zehn);
    EXPECT_TRUE(tt.AddTool(feld, fuenfzig));
    EXPECT_EQ(tt.ToolText(feld), fuenfzig);
    // Adding the second tool leaves the text of the first alone.
    EXPECT_EQ(tt.ToolText(knopf), zehn);
    EXPECT_TRUE(tt.RemoveTool(knopf));
    EXPECT_FALSE(tt.RemoveTool(knopf));
    EXPECT_EQ(tt.ToolCount(), 1);
    // A control that goes away takes its tool along.
    delete feld;
    // The button's tool was removed above and the field's went with the field, so nothing is left
    // and no tool refers to a deleted control.
    EXPECT_EQ(tt.ToolCount(), 0);
    // A new window starts empty under a new handle.
    const int32_t alt = tt.hwnd();
    // A tool is added first, so that the count of 0 shows that Create clears and does not merely
    // find nothing.
    tt.AddTool(knopf, "x");
    tt.Create(&form);
    EXPECT_EQ(tt.ToolCount(), 0);
    EXPECT_NE(tt.hwnd(), alt);
}

TEST_F(TippTest, DelaysUseTheTwoLowestBitsOfTheirKind)
{
    struct Fall {
        int32_t schreibArt, ms;
        int32_t leseArt, erwartet;
    };
    // Only kind & 3 counts, so 6 acts as 2 and 5 as 1. Writing kind 0 sets the other three from
    // one time: 1000 gives kind 3 the same 1000, kind 1 a fifth, 200, and kind 2 ten times as
    // much, 10000.
    const Fall faelle[] = {
        {2, 5000, 2, 5000}, {6, 7000, 2, 7000}, {2, 4000, 6, 4000}, {3, 300, 3, 300},
        {1, 60, 5, 60},     {0, 1000, 3, 1000}, {0, 1000, 1, 200},  {0, 1000, 2, 10000},
        {0, 1000, 0, 1000}, {2, -1, 2, 5000},   // a negative time restores the default
    };
    for (const Fall& f : faelle) {
        // One window serves all rows. Before the last row kind 2 stands at 10000, so the 5000 read
        // there can only come from the reset.
        tt.setDelayTime(f.schreibArt, f.ms);
        EXPECT_EQ(tt.DelayTime(f.leseArt), f.erwartet) << f.schreibArt << " " << f.ms << " " << f.leseArt;
    }
}

TEST_F(TippTest, MarginsAndWidth)
{
    for (int seite = 0; seite < 4; ++seite)
        tt.setMargin(seite, 10 + seite);
    // Only sides 0 to 3 exist. Writing another one is ignored, and reading it gives 0.
    tt.setMargin(4, 99);
    EXPECT_EQ(tt.Margin(4), 0);
    EXPECT_EQ(tt.Margin(-1), 0);
    // Read only after the refused write, so a write that strayed into a neighbouring side would
    // show.
    for (int seite = 0; seite < 4; ++seite)
        EXPECT_EQ(tt.Margin(seite), 10 + seite);
    struct Fall {
        int16_t breite;
        int16_t liest;
    };
    // A width of 0 or less reads back as -1, and 1 is the smallest that is kept as given.
    for (const Fall& f : {Fall{240, 240}, Fall{0, -1}, Fall{-7, -1}, Fall{1, 1}}) {
        tt.setMaxTipWidth(f.breite);
        EXPECT_EQ(tt.MaxTipWidth(), f.liest) << f.breite;
    }
}

TEST(TippHilfe, MaxWertGivesTheSecondWhenEqual)
{
    EXPECT_EQ(maxWert(3, 7), 7);
    // Negative numbers compare by value, not by size: -2 is greater than -5.
    EXPECT_EQ(maxWert(-2, -5), -2);
    EXPECT_EQ(maxWert(4, 4), 4);
}

// ---- forms -------------------------------------------------------------------------------

// A form with tips on a button, a label, a drawn button and a box inside a frame.
class TippFormTest : public ::testing::Test {
protected:
    // The drawn button keeps its tip in a property of its own, unlike the Qt controls, so styling
    // has to read and clear both kinds.
    void SetUp() override
    {
        knopf->setToolTip("Speichern");
        label->setToolTip("Breite in mm");
        cool->setToolTipText("Zur Statik");
        feld->setToolTip("Dachneigung");
        form.resize(400, 300);
    }
    QWidget form;
    QPushButton* knopf = new QPushButton("OK", &form);
    // This button starts without a tip and must not get a tool.
    QPushButton* ohne = new QPushButton("Abbruch", &form);
    QLabel* label = new QLabel("Breite", &form);
    controls::CoolCommand* cool = new controls::CoolCommand(&form);
    QWidget* rahmen = new QWidget(&form);
    // The field is a child of the frame, not of the form, so it is found only if the search goes
    // down through nested widgets.
    QLineEdit* feld = new QLineEdit(rahmen);
};

TEST_F(TippFormTest, StylingMovesEveryTipIntoABalloonTool)
{
    controls::InitToolTipsForm(&form);
    cToolTip* tt = controls::tooltipsVon(&form);
    ASSERT_NE(tt, nullptr);
    EXPECT_EQ(tt->objectName(), "m_cTT");
    EXPECT_EQ(tt->BackColor(), 0x808080);
    EXPECT_EQ(tt->ForeColor(), 0xFFFFFF);
    EXPECT_EQ(tt->MaxTipWidth(), 240);
    EXPECT_EQ(tt->DelayTime(2), 5000);
    // Four controls carry a tip. The button without one is not counted.
    EXPECT_EQ(tt->ToolCount(), 4);
    EXPECT_EQ(tt->ToolText(knopf), "Speichern");
    EXPECT_EQ(tt->ToolText(label), "Breite in mm");
    EXPECT_EQ(tt->ToolText(cool), "Zur Statik");
    EXPECT_EQ(tt->ToolText(feld), "Dachneigung");
    EXPECT_EQ(tt->ToolText(ohne), "");
    // The widgets' own tips have to be emptied, or Qt would show its tip beside the balloon.
    for (QWidget* w : {static_cast<QWidget*>(knopf), static_cast<QWidget*>(label), static_cast<QWidget*>(feld)})
        EXPECT_EQ(w->toolTip(), "");
    EXPECT_EQ(cool->ToolTipText(), "");
}

TEST_F(TippFormTest, StylingTwiceKeepsEveryTip)
{
    controls::InitToolTipsForm(&form);
    // A tip set after the first styling is taken too.
    ohne->setToolTip("Verwerfen");
    // The tips taken by the first run are empty by now. The second run must not read that as a
    // wish to clear or drop their tools.
    controls::InitToolTipsForm(&form);
    cToolTip* tt = controls::tooltipsVon(&form);
    // The four tools from the first run plus the new one.
    EXPECT_EQ(tt->ToolCount(), 5);
    EXPECT_EQ(tt->ToolText(knopf), "Speichern");
    EXPECT_EQ(tt->ToolText(cool), "Zur Statik");
    EXPECT_EQ(tt->ToolText(ohne), "Verwerfen");
    EXPECT_EQ(ohne->toolTip(), "");
    EXPECT_EQ(controls::tooltipsVon(&form), tt);
}

TEST_F(TippFormTest, BalloonShowsGreyWithWhiteTextWrappedAndPopsAfterFiveSeconds)
{
    // Twelve words make a text that is meant to exceed the 240 pixel limit and so has to wrap.
    QString lang;
    for (int i = 0; i < 12; ++i)
        lang += QStringLiteral("Wort%1 ").arg(i);
    knopf->setToolTip(lang.trimmed());
    controls::InitToolTipsForm(&form);
    cToolTip* tt = controls::tooltipsVon(&form);
    // A control without a tool shows nothing, and the call says so by returning false.
    EXPECT_FALSE(tt->zeigeTipp(ohne, QPoint(10, 10)));
    ASSERT_TRUE(tt->zeigeTipp(knopf, QPoint(50, 60)));
    controls::TippBallon* b = tt->ballon();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
    // 0x808080 has 128 in each channel.
    EXPECT_EQ(b->hinten(), QColor(128, 128, 128));
    EXPECT_EQ(b->vorne(), QColor(255, 255, 255));
    EXPECT_LE(b->textRechteck().width(), 240);
    EXPECT_GT(b->textRechteck().height(), b->fontMetrics().height());   // wrapped
    // The interval equals the delay of kind 2. Checking it and the running timer avoids waiting
    // five seconds in the test.
    EXPECT_EQ(tt->autoPopTimer().interval(), 5000);
    EXPECT_TRUE(tt->autoPopTimer().isActive());
    // Pressing the tool takes the tip away.
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers before it returns, so the result can be checked at once, and the event
    // may live on the stack. It goes to the button and not to the balloon, so the tip has to watch
    // its tool's events.
    QApplication::sendEvent(knopf, &druck);
    EXPECT_FALSE(b->isVisible());
    // The timer stops along with the tip, so it cannot run out later and cut short the next one.
    EXPECT_FALSE(tt->autoPopTimer().isActive());
}

} // namespace
