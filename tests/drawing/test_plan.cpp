/*
 * Checks how roof rectangles in millimetres are mapped to the plan panel and to a printer page,
 * and which window a zoom cuts out of a rectangle. Both mappings read the roof size from the
 * shared state, so setzeDach() has to run before them, and they leave their factor and offsets in
 * state().plan. The window calculation is tested with its arguments alone.
 */
#include "DrawingFixture.h"
#include "drawing/PlanAbbildung.h"

using namespace drawing;

namespace {

// Turns the rectangle into an array that EXPECT_EQ can compare and print in one go.
std::array<int32_t, 4> werte(const RECTL& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }

void setzeDach(int32_t breite, int32_t hoehe)
{
    state().ansicht.DachBreite = breite;
    state().ansicht.DachHoehe = hoehe;
}

} // namespace

class PlanTest : public DrawingTest {};

TEST_F(PlanTest, AufPlanfeld)
{
    struct Fall {
        int32_t dachHoehe;
        float feldHoehe;
        RECTL src;
        float faktor;
        std::array<int32_t, 4> dst;
    };
    // The factor is 400 / (7500 + 500) = 0.05. The offset of -500 is in millimetres and is
    // subtracted before scaling, so a right edge of 10000 lands on 10500 * 0.05 = 525.
    const Fall faelle[] = {
        // Roof plus 500 mm margin fills the panel's height.
        {7500, 400, {0, 0, 10000, 7500}, 0.05f, {25, 25, 525, 400}},
        {7500, 400, {-500, -500, 0, 0}, 0.05f, {0, 0, 25, 25}},
        {3500, 800, {1000, 2000, 1500, 2500}, 0.2f, {300, 500, 400, 600}},
    };
    for (const auto& f : faelle) {
        setzeDach(10000, f.dachHoehe);
        RECTL dst;
        ASSERT_TRUE(rectAufPBlue(f.src, dst, f.feldHoehe));
        EXPECT_FLOAT_EQ(state().plan.PlanFaktor, f.faktor);
        EXPECT_EQ(state().plan.PlanOffsetX, -500);
        EXPECT_EQ(state().plan.PlanOffsetY, -500);
        EXPECT_EQ(werte(dst), f.dst) << f.dachHoehe;
    }
    // A roof height that cancels the margin maps nothing.
    setzeDach(10000, -500);
    // Recognisable values show that a refused panel mapping leaves the target untouched.
    RECTL dst{1, 2, 3, 4};
    EXPECT_FALSE(rectAufPBlue({0, 0, 1, 1}, dst, 400));
    EXPECT_EQ(werte(dst), (std::array<int32_t, 4>{1, 2, 3, 4}));
}

TEST_F(PlanTest, AufDruckerseite)
{
    struct Fall {
        int32_t dachB, dachH;
        float seiteB, seiteH, zoom;
        RECTL src;
        float faktor;
        int32_t offX, offY;
        std::array<int32_t, 4> dst;
    };
    // Here the offsets are in page units and are added after scaling. At 50 % the roof is 5000 x
    // 2500 on the page, so centring gives (10000 - 5000) / 2 = 2500 and (14000 - 2500) / 2 = 5750.
    // At 200 % the roof is taller than the page and the vertical offset turns negative.
    const Fall faelle[] = {
        // Page taller than the roof: its width decides.
        {10000, 5000, 10000, 14000, 100, {0, 0, 10000, 5000}, 1.0f, 0, 4500, {0, 4500, 10000, 9500}},
        {10000, 5000, 10000, 14000, 50, {0, 0, 10000, 5000}, 0.5f, 2500, 5750, {2500, 5750, 7500, 8250}},
        // Page wider than the roof: its height decides.
        {4000, 8000, 14000, 10000, 100, {0, 0, 4000, 8000}, 1.25f, 4500, 0, {4500, 0, 9500, 10000}},
        {4000, 8000, 14000, 10000, 200, {1000, 1000, 2000, 2000}, 2.5f, 2000, -5000, {4500, -2500, 7000, 0}},
    };
    for (const auto& f : faelle) {
        setzeDach(f.dachB, f.dachH);
        RECTL dst;
        ASSERT_TRUE(rectAufDrucker(f.src, dst, f.seiteB, f.seiteH, f.zoom));
        EXPECT_FLOAT_EQ(state().plan.PlanFaktor, f.faktor) << f.zoom;
        EXPECT_EQ(state().plan.PlanOffsetX, f.offX) << f.zoom;
        EXPECT_EQ(state().plan.PlanOffsetY, f.offY) << f.zoom;
        EXPECT_EQ(werte(dst), f.dst) << f.zoom;
    }
}

TEST_F(PlanTest, OhneDachOderSeiteWirdNichtsGedruckt)
{
    struct Fall {
        int32_t dachB, dachH;
        float seiteB, seiteH;
    };
    const Fall faelle[] = {
        {0, 5000, 10000, 14000}, {10000, 0, 10000, 14000}, {-10, 5000, 10000, 14000},
        {10000, -1, 10000, 14000}, {10000, 5000, 0, 14000}, {10000, 5000, 10000, 0},
    };
    for (const auto& f : faelle) {
        // Marker values, set anew for each row, so that any write to the stored mapping would
        // show.
        state().plan = PlanAbbildung{7, 8, 0.5f};
        setzeDach(f.dachB, f.dachH);
        RECTL dst{1, 2, 3, 4};
        EXPECT_FALSE(rectAufDrucker({0, 0, 100, 100}, dst, f.seiteB, f.seiteH, 100));
        // Unlike the panel mapping, a refused page mapping clears the target to zeros.
        EXPECT_EQ(werte(dst), (std::array<int32_t, 4>{0, 0, 0, 0}));
        // The last mapping stays as it was.
        EXPECT_EQ(state().plan.PlanOffsetX, 7);
        EXPECT_EQ(state().plan.PlanFaktor, 0.5f);
    }
}

TEST_F(PlanTest, Ausschnitt)
{
    struct Fall {
        RECTL rect;
        float zoom;
        int32_t dx, dy;
        std::array<int32_t, 4> ausschnitt;
    };
    // The window keeps the rectangle's centre, moved by dx and dy, and its half size is divided by
    // the zoom. At 200 % that is 5000 +/- 2500, and a dx of 1000 moves both edges by the full
    // 1000, unscaled.
    const Fall faelle[] = {
        {{0, 0, 10000, 5000}, 200, 0, 0, {2500, 1250, 7500, 3750}},
        {{0, 0, 10000, 5000}, 200, 1000, 0, {3500, 1250, 8500, 3750}},
        {{0, 0, 10000, 5000}, 100, 0, -300, {0, -300, 10000, 4700}},
        // Zoomed out: the window grows beyond the rectangle, keeping its proportions.
        {{0, 0, 10000, 5000}, 50, 0, 0, {-5000, -2500, 15000, 7500}},
        // Halves to the even millimetre: y centre 5, half height 2.5 at 200 % gives 2.5 and 7.5.
        {{0, 0, 5, 10}, 200, 0, 0, {1, 2, 4, 8}},
    };
    for (const auto& f : faelle) {
        // The same window is expected for both values of druck.
        for (int druck : {0, 1}) {
            RECTL a;
            planAusschnitt(f.rect, a, druck, f.dx, f.dy, f.zoom);
            EXPECT_EQ(werte(a), f.ausschnitt) << f.zoom << " druck " << druck;
        }
    }
    // A zoom of 0 computes no edge.
    RECTL a{1, 2, 3, 4};
    // The division by zoom has no result here, so the target keeps its old edges.
    planAusschnitt({0, 0, 100, 100}, a, 0, 0, 0, 0);
    EXPECT_EQ(werte(a), (std::array<int32_t, 4>{1, 2, 3, 4}));
}
