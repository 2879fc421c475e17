/*
 * Drives the overview panel with mouse presses, moves and releases and checks what they do to the
 * desk's view. A left drag shifts only the overview's figure until the release moves the origin
 * and redraws the desk. The right button zooms in timed steps while held, or fits the whole roof
 * when released without a zoom. Handlers share the view and the drag offset in drawing::state(),
 * so a press has to come before its move and release. The last test checks the pure geometry
 * without that state.
 */
#include "DrawingFixture.h"
#include "drawing/Navigator.h"
#include "core/Syntax.h"
#include "platform/Clock.h"

namespace {

// The overview's arithmetic on a desk of 800 x 400 pixels.
class Navigator : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        auto& a = drawing::state().ansicht;
        a.PDeskBreite = 800;
        a.PDeskHoehe = 400;
        // Counts requests to redraw the overview, apart from the desk redraws that the log
        // records.
        drawing::state().dienste.naviNeuZeichnen = [this] { ++bilder; };
    }
    // Sets scale, origin and the values that depend on them together: 20 mm per pixel on 800
    // pixels gives a desk width of 16000 mm. The origin's text fields get the same numbers, so
    // text and value agree.
    void ansicht(int32_t nullX, int32_t nullY, float mmProPixel)
    {
        auto& a = drawing::state().ansicht;
        a.mmProPixel = mmProPixel;
        a.PixelProMm = 1.0f / mmProPixel;
        a.DeskBreite = static_cast<int32_t>(mmProPixel * a.PDeskBreite);
        a.NullpunktX = nullX;
        a.NullpunktY = nullY;
        a.Texti[3] = zahlTextL(nullX);
        a.Texti[4] = zahlTextL(nullY);
    }
    int bilder = 0;
};

TEST_F(Navigator, LeftDragPansTheRoofByDeskPixelsRoundingDown)
{
    struct Fall {
        const char* was;
        int32_t nullX;
        float mmProPixel;
        double druckX, losX, losY;
        int32_t erwartetX, erwartetY;
    };
    // The new origin is the old one minus the drag times the scale. For the third row, -2000 -
    // 10.25 * 10 = -2102.5, which rounds down to -2103, not towards zero.
    const Fall faelle[] = {
        {"a click without moving keeps the origin", -2000, 20, 100, 100, 50, -2000, -1000},
        {"50 units right at 20 mm per pixel", -2000, 20, 100, 150, 50, -3000, -1000},
        {"a fraction rounds down", -2000, 10, 100, 110.25, 50, -2103, -1000},
        {"dragging left raises the origin", 500, 10, 100, 90, 47.5, 600, -975},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each row needs a fresh state and log, since the count of redraws below must be exactly
        // one per drag.
        neu();
        ansicht(f.nullX, -1000, f.mmProPixel);
        drawing::Picture2_MouseDown(drawing::NaviLinks, f.druckX, 50);
        drawing::Picture2_MouseMove(drawing::NaviLinks, f.losX, f.losY, 400);
        drawing::Picture2_MouseUp(drawing::NaviLinks, f.losX, f.losY);
        EXPECT_EQ(drawing::state().ansicht.NullpunktX, f.erwartetX);
        EXPECT_EQ(drawing::state().ansicht.NullpunktY, f.erwartetY);
        EXPECT_EQ(anzahl(QStringLiteral("allesneu")), 1);   // the desk is redrawn once, on release
        EXPECT_EQ(drawing::state().navi.dx, 0);              // and the figure drawn afresh
    }
}

TEST_F(Navigator, OnlyTheFigureMovesWhileDragging)
{
    ansicht(-2000, -2000, 20);
    drawing::Picture2_MouseDown(drawing::NaviLinks, 10, 10);
    drawing::Picture2_MouseMove(drawing::NaviLinks, 40.6, 4, 400);
    // The figure's shift is rounded to whole pixels: 40.6 - 10 = 30.6 gives 31.
    EXPECT_EQ(drawing::state().navi.dx, 31);
    EXPECT_EQ(drawing::state().navi.dy, -6);
    EXPECT_EQ(drawing::state().ansicht.NullpunktX, -2000);
    EXPECT_EQ(anzahl(QStringLiteral("allesneu")), 0);
    EXPECT_EQ(bilder, 2);
}

TEST_F(Navigator, HoldingTheRightButtonZoomsInStepsAndSuppressesTheFit)
{
    platform::ManualClock uhr(10000);
    ansicht(-2000, -2000, 25);
    // The same width ansicht() derives from 25 * 800, written out as the start of the zoom steps
    // below.
    drawing::state().ansicht.DeskBreite = 20000;
    drawing::Picture2_MouseDown(drawing::NaviRechts, 100, 100);
    const auto breite = [] { return drawing::state().ansicht.DeskBreite; };

    uhr.advance(500);
    drawing::Picture2_MouseMove(drawing::NaviRechts, 100, 100, 400);   // not more than 500 ms yet
    EXPECT_EQ(breite(), 20000);
    uhr.advance(1);
    drawing::Picture2_MouseMove(drawing::NaviRechts, 100, 100, 400);   // upper half: in
    EXPECT_EQ(breite(), 18692);                                          // 20000 / 1.07
    uhr.advance(50);
    drawing::Picture2_MouseMove(drawing::NaviRechts, 100, 100, 400);
    EXPECT_EQ(breite(), 18692);                                          // within 100 ms: nothing
    // 101 ms after the last zoom step. The move refused at 50 ms did not restart the wait, or only
    // 51 ms would count here.
    uhr.advance(51);
    drawing::Picture2_MouseMove(drawing::NaviRechts, 100, 300, 400);   // lower half: out
    EXPECT_EQ(breite(), 19627);                                          // 18692 * 1.05
    drawing::Picture2_MouseUp(drawing::NaviRechts, 100, 300);
    EXPECT_EQ(breite(), 19627);                                          // no fit after a zoom
}

TEST_F(Navigator, ARightClickFitsTheWholeRoof)
{
    ansicht(-5000, -5000, 50);
    drawing::state().ansicht.DeskBreite = 40000;
    // A copy by value: the fit below overwrites the shared view, and the right click has to start
    // from the same place.
    const drawing::DeskAnsicht vorher = drawing::state().ansicht;
    drawing::m_bauteil_zoomin_Click(3);   // what the panel's "G" button does
    const drawing::DeskAnsicht erwartet = drawing::state().ansicht;
    drawing::state().ansicht = vorher;
    log.clear();

    drawing::Picture2_MouseDown(drawing::NaviRechts, 100, 100);
    drawing::Picture2_MouseUp(drawing::NaviRechts, 100, 100);
    // Makes sure the fit really changes the width, otherwise a click that does nothing would pass.
    EXPECT_NE(erwartet.DeskBreite, 40000);
    EXPECT_EQ(drawing::state().ansicht.DeskBreite, erwartet.DeskBreite);
    EXPECT_EQ(drawing::state().ansicht.NullpunktX, erwartet.NullpunktX);
    EXPECT_EQ(drawing::state().ansicht.NullpunktY, erwartet.NullpunktY);
}

TEST_F(Navigator, FigureAndPlace)
{
    drawing::DeskAnsicht a;
    a.mmProPixel = 20;
    a.NullpunktX = -2000;
    a.NullpunktY = -1000;
    a.DachBreite = 16000;
    a.DachHoehe = 8000;
    // Left is 2000 / 20 + 5 = 105 and top 1000 / 20 - 3 = 47. The roof adds 800 by 400 pixels, and
    // m and n are the middle of the figure.
    const drawing::NaviFigur f = drawing::naviFigur(a, 5, -3);
    EXPECT_EQ(f.L, 105);
    EXPECT_EQ(f.T, 47);
    EXPECT_EQ(f.R, 905);   // past the overview's edge: only the visible part shows
    EXPECT_EQ(f.B, 447);
    EXPECT_EQ(f.m, 505);
    EXPECT_EQ(f.n, 247);

    struct Fall {
        QRect rahmen;
        QSize hinten;
        QRect erwartet;
    };
    // The desk keeps its proportions inside the frame: 800 x 200 shrinks to 200 x 50, and the 50
    // rows left over are split into 25 above and 25 below.
    const Fall faelle[] = {
        {QRect(0, 0, 200, 100), QSize(800, 200), QRect(0, 25, 200, 50)},   // wide desk: full width
        {QRect(10, 0, 200, 100), QSize(400, 400), QRect(60, 0, 100, 100)}, // square desk: centred
        {QRect(0, 0, 200, 100), QSize(0, 400), QRect(0, 0, 200, 100)},     // no desk yet
    };
    for (const Fall& c : faelle)
        EXPECT_EQ(drawing::naviPlatz(c.rahmen, c.hinten), c.erwartet);
}

} // namespace
