/*
 * Checks how linked panels share the room of their parent and move together. Panels made by neu()
 * know their predecessor and successor, and doArrange() on the first one places the whole chain.
 * Further tests change the Style with controls inside, divide widths among siblings or contents,
 * and run the folding animation frame by frame on a manual clock. Messages reported through the
 * shared controls state are collected in fehler, where tests can count them.
 */
#include "controls/Bildtakt.h"
#include "controls/ControlsState.h"
#include "controls/ctlToolBox.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include <QFrame>
#include <QPushButton>
#include <gtest/gtest.h>

using controls::ctlToolBox;

namespace {

// Panels in a parent 400 pixels wide, chained in the order they are made.
class Kette : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder captures this fixture but is stored in shared state, which is why
        // TearDown() resets that state after each test.
        controls::state().fehlerAufzeichner = [this](const QString& t) { fehler << t; };
        eltern.resize(400, 300);
    }
    void TearDown() override { controls::resetState(); }

    // Makes a panel owned by eltern and links it both ways with the one made before it. The links
    // come last, when Style and geometry are already set.
    ctlToolBox* neu(int16_t style, QRect r)
    {
        auto* p = new ctlToolBox(&eltern);
        p->setStyle(style);
        p->setGeometry(r);
        if (!panels.empty()) {
            panels.back()->setAftercontrol(p);
            p->setPrecontrol(panels.back());
        }
        panels.push_back(p);
        return p;
    }

    platform::ScopedScriptedUi ui;
    QWidget eltern;
    // Holds plain pointers; the panels belong to eltern as its children.
    std::vector<ctlToolBox*> panels;
    QStringList fehler;
};

} // namespace

TEST_F(Kette, ArrangingPlacesEachPanelAfterItsPredecessor)
{
    // Style 0 goes below its predecessor: heights 50 and 40 put the third panel at y = 90. Style 1
    // goes to the right and takes over y; the last of the row is stretched, here to 400 − 200 =
    // 200. Style 2 runs from the right edge: 400 − 100 = 300, and the last fills those 300 pixels.
    // A lone panel keeps its width.
    const struct {
        const char* name;
        std::vector<std::pair<int16_t, QRect>> vorher;
        std::vector<QRect> nachher;
    } faelle[] = {
        {"a lone Style 0 panel stays", {{0, {5, 7, 100, 50}}}, {{5, 7, 100, 50}}},
        {"a lone Style 1 panel stays", {{1, {5, 7, 100, 50}}}, {{5, 7, 100, 50}}},
        {"a lone Style 2 panel is right-aligned", {{2, {0, 0, 100, 50}}}, {{300, 0, 100, 50}}},
        {"stacked panels take the width of the one above",
         {{0, {0, 0, 120, 50}}, {0, {30, 0, 80, 40}}, {0, {0, 0, 60, 30}}},
         {{0, 0, 120, 50}, {30, 50, 120, 40}, {0, 90, 120, 30}}},
        {"a row of Style 1 panels, the last reaching the right edge",
         {{1, {0, 10, 100, 50}}, {1, {0, 0, 100, 50}}, {1, {0, 0, 100, 50}}},
         {{0, 10, 100, 50}, {100, 10, 100, 50}, {200, 10, 200, 50}}},
        {"a row of Style 2 panels from the right, the last filling to the left edge",
         {{2, {0, 10, 100, 50}}, {2, {0, 0, 80, 50}}},
         {{300, 10, 100, 50}, {0, 10, 300, 50}}},
        {"a Style 1 panel before a Style 0 one is the last of its row",
         {{1, {0, 10, 100, 50}}, {1, {0, 0, 100, 50}}, {0, {0, 0, 100, 50}}},
         {{0, 10, 100, 50}, {100, 10, 300, 50}, {0, 60, 100, 50}}},
        {"a Style 1 panel under a Style 0 one goes below it",
         {{0, {0, 0, 100, 50}}, {1, {20, 0, 100, 40}}},
         {{0, 0, 100, 50}, {20, 50, 380, 40}}},
    };
    for (const auto& f : faelle) {
        // The list must be emptied after the deletion, or neu() would link the next case's first
        // panel to a deleted one.
        qDeleteAll(panels);
        panels.clear();
        for (const auto& [style, r] : f.vorher)
            neu(style, r);
        panels.front()->doArrange();
        for (size_t i = 0; i < panels.size(); ++i)
            EXPECT_EQ(panels[i]->geometry(), f.nachher[i]) << f.name << ", panel " << i;
    }
    EXPECT_EQ(panels.front()->Precontrol(), nullptr);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join("|").toStdString();
}

TEST_F(Kette, AChainLinkedBackOnItselfEnds)
{
    auto* a = neu(0, {0, 0, 100, 50});
    auto* b = neu(0, {0, 0, 100, 40});
    // neu() has linked b after a; these two calls close the ring. a goes to 0 + 40 = 40 and b to
    // 40 + 50 = 90. A second round would push a on to 130.
    b->setAftercontrol(a);
    a->setPrecontrol(b);
    a->doArrange();
    EXPECT_EQ(a->y(), 40);   // placed under b once
    EXPECT_EQ(b->y(), 90);
}

TEST_F(Kette, NeighboursThatAreNoPanels)
{
    // On the stack although it has a parent: it is destroyed before eltern and removes itself from
    // the parent's children.
    QPushButton knopf(&eltern);
    knopf.setGeometry(10, 20, 200, 30);
    auto* p = neu(0, {0, 0, 100, 50});
    p->setPrecontrol(&knopf);
    p->setAftercontrol(&knopf);
    p->doArrange();
    // Placed under the widget, but its width is only taken from a panel.
    EXPECT_EQ(p->geometry(), QRect(0, 50, 100, 50));
    EXPECT_EQ(fehler.size(), 1);
    fehler.clear();
    p->setStyle(1);
    p->doArrange();
    // Nothing placed after a widget without a Style; as the last of its row it is stretched.
    EXPECT_EQ(p->geometry(), QRect(0, 50, 400, 50));
    EXPECT_EQ(fehler.size(), 2);
    // A neighbour that is gone is no neighbour.
    p->setPrecontrol(nullptr);
    p->setAftercontrol(nullptr);
    EXPECT_EQ(p->Precontrol(), nullptr);
    EXPECT_EQ(p->Aftercontrol(), nullptr);
}

TEST_F(Kette, ANewStyleMovesTheContainedControlsAndResetsTheSizes)
{
    auto* p = neu(0, {0, 0, 100, 160});
    auto* a = new QPushButton(p);
    auto* b = new QFrame(p);
    a->move(20, 40);
    b->move(0, 100);
    // The sizes are in twips, 15 to the pixel. Style 0 takes the height, 160 × 15 = 2400, and
    // designHeight; Styles 1 and 2 take the width, 100 × 15 = 1500, and designWidth.
    p->designHeight = 1800;
    p->designWidth = 900;
    const struct {
        int16_t style;
        QPoint a, b;
        double expanded, fixed;
    } schritte[] = {
        {1, {38, 22}, {18, 82}, 1500, 900},   // 270 twips right and up
        {1, {38, 22}, {18, 82}, 1500, 900},   // the same Style: no shift, the sizes again
        {0, {20, 40}, {0, 100}, 2400, 1800},  // back
        {2, {38, 22}, {18, 82}, 1500, 900},
        {1, {56, 4}, {36, 64}, 1500, 900},    // between two side Styles: right and up once more
    };
    for (const auto& s : schritte) {
        // Overwritten before each step, so that even setting the same Style again must compute
        // both sizes anew.
        p->expandedSize = 1;
        p->fixedSize = 1;
        p->setStyle(s.style);
        EXPECT_EQ(a->pos(), s.a) << s.style;
        EXPECT_EQ(b->pos(), s.b) << s.style;
        EXPECT_EQ(p->expandedSize, s.expanded) << s.style;
        EXPECT_EQ(p->fixedSize, s.fixed) << s.style;
    }
    EXPECT_EQ(p->enthalteneSteuerelemente(), (QList<QWidget*>{a, b}));
}

TEST_F(Kette, AdjustWidthSharesTheParentsWidth)
{
    // The parent's 400 pixels are divided by sisters, and mynr counts from 0: 400 / 4 = 100 puts
    // number 2 at x = 200. 400 / 3 is cut to 133. With 0 sisters there is no divisor and the
    // geometry stays.
    const struct {
        int16_t style, children, mynr, sisters;
        QRect nachher;
    } faelle[] = {
        {1, 0, 2, 4, {200, 10, 100, 50}},
        {1, 0, 2, 0, {33, 10, 77, 50}},     // no sisters: nothing moves
        {1, 0, 1, 3, {133, 10, 133, 50}},
        {0, 0, 2, 4, {0, 10, 400, 50}},     // Style 0: the whole width
    };
    for (const auto& f : faelle) {
        auto* p = neu(f.style, {33, 10, 77, 50});
        // Undoes the link neu() made to the previous case's panel, so each case has no
        // predecessor.
        p->setPrecontrol(nullptr);
        p->AdjustWidth(f.children, f.mynr, f.sisters);
        EXPECT_EQ(p->geometry(), f.nachher) << f.style << " " << f.mynr << "/" << f.sisters;
    }
}

TEST_F(Kette, AdjustWidthSharesThePanelAmongItsContents)
{
    auto* p = neu(1, {0, 10, 100, 50});
    auto* a = new QFrame(p);
    a->setGeometry(5, 20, 10, 10);
    // The panel itself stays at 400 / 4 = 100 wide. A single content gets that full width and
    // keeps its x; two get 50 each, side by side from 0, with y and height unchanged.
    p->AdjustWidth(1, 0, 4);
    EXPECT_EQ(a->geometry(), QRect(5, 20, 100, 10));
    auto* b = new QFrame(p);
    b->setGeometry(7, 30, 10, 10);
    p->AdjustWidth(1, 0, 4);
    EXPECT_EQ(a->geometry(), QRect(0, 20, 50, 10));
    EXPECT_EQ(b->geometry(), QRect(50, 30, 50, 10));
    new QFrame(p);
    p->AdjustWidth(1, 0, 4);   // three: nothing more
    EXPECT_EQ(a->geometry(), QRect(0, 20, 50, 10));
}

TEST_F(Kette, UsableSizeOfAContainer)
{
    QFrame rahmen;
    rahmen.setFrameStyle(QFrame::Box | QFrame::Plain);
    // The border counts on both sides: 200 − 2 × 2 = 196 and 100 − 2 × 2 = 96. The panel has no
    // such border.
    rahmen.setLineWidth(2);
    rahmen.resize(200, 100);
    ctlToolBox panel;
    panel.resize(120, 80);
    EXPECT_EQ(ctlToolBox::getScalewidth(&rahmen), 196);
    EXPECT_EQ(ctlToolBox::getScaleheight(&rahmen), 96);
    EXPECT_EQ(ctlToolBox::getScalewidth(&panel), 120);
    EXPECT_EQ(ctlToolBox::getScaleheight(&panel), 80);
    EXPECT_EQ(ctlToolBox::getScalewidth(nullptr), 0);
}

TEST_F(Kette, EachFrameOfTheAnimationArrangesTheFollowers)
{
    auto* a = neu(0, {0, 0, 100, 160});
    auto* b = neu(0, {0, 160, 100, 40});
    std::vector<int> folgerOben;
    platform::ManualClock uhr;
    QObject::connect(a->animation(), &controls::Bildtakt::bildGezeigt, [&](int) { folgerOben.push_back(b->y()); });
    // Set by hand because neu() assigns the Style before the geometry; 2400 twips are the panel's
    // 160 pixels.
    a->expandedSize = 2400;
    a->ImgToggle_Click(0);
    while (a->animiert()) {
        uhr.advance(11);
        a->animation()->tick();
    }
    // The follower is still at 160 in the first frame and ends at 18, directly under the title row
    // that remains of the collapsed panel.
    EXPECT_EQ(folgerOben.size(), 11u);
    EXPECT_EQ(folgerOben.front(), 160);
    EXPECT_EQ(folgerOben.back(), 18);
    EXPECT_EQ(b->y(), 18);
}
