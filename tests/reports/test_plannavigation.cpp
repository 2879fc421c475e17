// Moving about in the plan picture: pan, moving the section, the zoom drag, the right-button
// band and widening, the click's two questions and the wheel, with the zoom kept above 0.
#include "PlanFixture.h"
#include "platform/Ui.h"
#include "reports/PlanNavigation.h"

using reports::PlanNavigation;

namespace {

// Drives the plan's mouse and wheel handling with made-up events and checks the shared plan state
// afterwards: zoom, offsets and the whole-roof window. A drag is press, move, release in that
// order, and a release without a move counts as a click. The navigation reaches its surroundings
// through callbacks, which here only count their calls or return the page size, while a scripted
// Ui answers its questions. One picture twip equals one roof millimetre unless a test shifts the
// picture, so expected numbers follow directly from the mouse positions.
class PlanNavigationTest : public PlanFixture {
protected:
    void SetUp() override
    {
        PlanFixture::SetUp();
        platform::setUi(&ui);
        // Picture twips = roof millimetres (the section is the whole-roof window).
        abbilden(0);
        st().Zoom = 96;
        nav.anpassen = [this] { ++anpassungen; };
        nav.setv = [this] { ++setvs; };
        nav.textfelderGrundposition = [this] { ++grundpositionen; };
        nav.textfeldModusNull = [this] { ++modusNull; };
        // Reads the member on every call, so a test can change the page size after SetUp.
        nav.seite = [this] { return seite; };
    }
    void TearDown() override
    {
        // The global Ui pointer refers to a member of this fixture and must be cleared before that
        // member is destroyed.
        platform::setUi(nullptr);
        PlanFixture::TearDown();
    }
    // The section 0..10000 x 0..6000 mm drawn at picture twips shifted by versatz.
    static void abbilden(int32_t versatz)
    {
        // Section and whole-roof window get the same range, which also undoes whatever an earlier
        // case did to the window.
        auto& a = reports::plan().abbildung;
        a.AusschnittMinX = a.GesamtMinX = 0;
        a.AusschnittMaxX = a.GesamtMaxX = 10000;
        a.AusschnittMinY = a.GesamtMinY = 0;
        a.AusschnittMaxY = a.GesamtMaxY = 6000;
        a.BildMinX = a.BildMinY = versatz;
        a.BildMaxX = 10000 + versatz;
        a.BildMaxY = 6000 + versatz;
    }
    static auto gesamt()
    {
        const auto& a = reports::plan().abbildung;
        return std::make_tuple(a.GesamtMinX, a.GesamtMaxX, a.GesamtMinY, a.GesamtMaxY);
    }
    platform::ScriptedUi ui;
    PlanNavigation nav;
    QSizeF seite{15500, 11000};
    int anpassungen = 0, setvs = 0, grundpositionen = 0, modusNull = 0;
};

TEST_F(PlanNavigationTest, RightClickWidensByATenth)
{
    nav.druck({500, 500}, Qt::RightButton);
    nav.los({500, 500}, Qt::RightButton);
    // The upper edge moves by a tenth of the already widened size: -1000 makes the width 11000, so
    // the right edge moves by 1100 to 11100. In y, -600 makes 6600 and the bottom moves by 660.
    EXPECT_EQ(gesamt(), std::make_tuple(-1000, 11100, -600, 6660));
    EXPECT_EQ(anpassungen, 1);
    EXPECT_EQ(nav.mausStart, QPointF(0, 0));
}

TEST_F(PlanNavigationTest, RightBandBecomesTheSectionInWhole100mm)
{
    struct Fall {
        int32_t versatz;
        QPointF von, bis;
        QSizeF seite;
        std::tuple<int32_t, int32_t, int32_t, int32_t> ergebnis;
    };
    // The lower edges go down to a full 100 and the upper ones to the next 100 above: 1234 to
    // 1200, 5678 to 5700. An upper edge already on a full 100 still moves on, 1000 to 1100, and
    // -50 goes down to -100, not towards 0. Each page size equals the band's own size, so the
    // band's shape needs no correction.
    const Fall faelle[] = {
        {0, {1234, 567}, {5678, 3001}, {4444, 2434}, {1200, 5700, 500, 3100}},
        {1000, {950, 1000}, {1900, 2000}, {950, 1000}, {-100, 1000, 0, 1100}},   // corners (-50, 0), (900, 1000) mm
    };
    for (const Fall& f : faelle) {
        abbilden(f.versatz);
        seite = f.seite;
        nav.druck(f.von, Qt::RightButton);
        nav.bewegung(f.bis, Qt::RightButton, Qt::NoModifier);
        EXPECT_TRUE(nav.bandSichtbar);
        EXPECT_EQ(nav.bandEcke, f.bis);   // the band in the page's shape
        nav.los(f.bis, Qt::RightButton);
        EXPECT_EQ(gesamt(), f.ergebnis) << f.versatz;
        EXPECT_FALSE(nav.bandSichtbar);
    }
}

TEST_F(PlanNavigationTest, ZoomDragFromTheCornerBothWaysAndNeverBelowOne)
{
    struct Fall {
        double dx;
        float zoom;
    };
    // Moving 2500 to the right adds 48 to the zoom of 96, and 2500 to the left takes 48 away. At
    // that rate -9000 would end below zero, so the zoom is held at 1.
    for (const Fall& f : {Fall{2500, 144}, Fall{-2500, 48}, Fall{-9000, 1}}) {
        st().Zoom = 96;
        nav.druck({9950, 5950}, Qt::LeftButton);
        // The press close to the picture's lower right corner must select the zoom mode, otherwise
        // the following move would test panning.
        ASSERT_EQ(nav.mausModus, 11);
        nav.bewegung({9950 + f.dx, 5950}, Qt::LeftButton, Qt::NoModifier);
        EXPECT_FLOAT_EQ(st().Zoom, f.zoom) << f.dx;
        nav.los({9950 + f.dx, 5950}, Qt::LeftButton);
        EXPECT_EQ(nav.mausModus, 0);
    }
}

TEST_F(PlanNavigationTest, LeftDragPansOrMovesTheSection)
{
    nav.druck({1000, 1000}, Qt::LeftButton);
    nav.bewegung({1500, 1200}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(nav.mausModus, 2);
    EXPECT_EQ(std::make_pair(st().XOff, st().YOff), std::make_pair(-500, -200));
    EXPECT_EQ(nav.mausStart, QPointF(1500, 1200));   // the start follows the mouse
    nav.bewegung({1600, 1200}, Qt::LeftButton, Qt::ShiftModifier);
    // Only the 100 twips since the last move count, because the start had followed to 1500;
    // measured from the press at 1000, the window would have moved by 600.
    EXPECT_EQ(gesamt(), std::make_tuple(-100, 9900, 0, 6000));
    EXPECT_EQ(st().XOff, -500);
    nav.los({1600, 1200}, Qt::LeftButton);
    EXPECT_TRUE(ui.messages.isEmpty());   // a drag is no click
    EXPECT_EQ(nav.mausModus, 0);
}

TEST_F(PlanNavigationTest, DragStartingAtACoordinateZeroNeitherPansNorZooms)
{
    // One coordinate of 0 is enough to block the drag on both axes, although y starts at 500.
    nav.druck({0, 500}, Qt::LeftButton);
    nav.bewegung({300, 700}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(std::make_pair(st().XOff, st().YOff), std::make_pair(0, 0));
    EXPECT_EQ(anpassungen, 0);
}

TEST_F(PlanNavigationTest, ClickAsksTheTwoQuestionsInOrder)
{
    ui.answers = {platform::No, platform::No};
    nav.druck({700, 700}, Qt::LeftButton);
    nav.los({700, 700}, Qt::LeftButton);
    // Stops the test here if a question is missing, since the next lines index into the messages.
    ASSERT_EQ(ui.messages.size(), 2);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("Sollen die Textfelder in Grundposition gebracht werden ?"));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("Soll wieder das ganze Dach dargestellt werden ?"));
    EXPECT_EQ(std::make_tuple(grundpositionen, setvs, anpassungen, modusNull), std::make_tuple(0, 0, 0, 1));
    ui.answers = {platform::Yes, platform::Yes};
    nav.druck({700, 700}, Qt::LeftButton);
    nav.los({700, 700}, Qt::LeftButton);
    // The counters are not reset between the clicks; the first one left these three at 0, so each
    // 1 comes from the second.
    EXPECT_EQ(std::make_tuple(grundpositionen, setvs, anpassungen), std::make_tuple(1, 1, 1));
}

TEST_F(PlanNavigationTest, WheelStepsAndShiftWheelAndTheZoomFloor)
{
    for (int i = 0; i < 3; ++i)
        nav.rad(0, -120);   // towards the user
    EXPECT_FLOAT_EQ(st().Zoom, 105);
    nav.rad(0, 120);
    // The steps are not mirror images: three towards the user lead from 96 to 105, but one away
    // leads to 103, not back to 102.
    EXPECT_FLOAT_EQ(st().Zoom, 103);
    nav.rad(4, 120);   // Shift, away: the section grows by 5 % at each side
    // As with the right click, the second edge uses the widened size: 5 % of 10500 is 525.
    EXPECT_EQ(gesamt(), std::make_tuple(-500, 10525, -300, 6315));
    nav.rad(4, -120);
    // Shrinking takes 5 % of the current width 11025, about 551, so the left edge goes from -500
    // to 51 and not back to 0.
    EXPECT_EQ(std::get<0>(gesamt()), 51);
    // One adjustment for each of the six wheel steps so far, with or without Shift.
    EXPECT_EQ(anpassungen, 6);
    st().Zoom = 2;
    nav.rad(0, 120);
    nav.rad(0, 120);
    EXPECT_FLOAT_EQ(st().Zoom, 1);
}

} // namespace
