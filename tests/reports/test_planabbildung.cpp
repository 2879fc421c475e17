// The plan's view mapping (roof mm onto a target and back), the whole-roof window, the line
// widths per target, and the rail centres of the dimension chains.
#include "core/CoreState.h"
#include "reports/PlanAbbildung.h"
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

using reports::PlanAbbildung;
using reports::PlanPunkt;

namespace {

// Sends points and rectangles through a mapping built from two ranges, the roof section first and
// the target second, and compares the results with worked numbers or with the starting point after
// the way back. The window and line-width tests run small tables of cases through functions that
// change their argument in place. The rail tests work on the global core state instead: parts are
// pushed into it, collected into two text lists and compared, with a reset around each test. Those
// lists are 1-based with a separate count, so entry 0 never counts as a result.
PlanAbbildung abbildung(int32_t aMinX, int32_t aMaxX, int32_t aMinY, int32_t aMaxY, int32_t bMinX, int32_t bMaxX,
                        int32_t bMinY, int32_t bMaxY)
{
    PlanAbbildung a;
    a.AusschnittMinX = aMinX;
    a.AusschnittMaxX = aMaxX;
    a.AusschnittMinY = aMinY;
    a.AusschnittMaxY = aMaxY;
    a.BildMinX = bMinX;
    a.BildMaxX = bMaxX;
    a.BildMinY = bMinY;
    a.BildMaxY = bMaxY;
    return a;
}

TEST(PlanAbbildung, MapsPointsHalvesToEven)
{
    const PlanAbbildung a = abbildung(0, 10000, 0, 10000, 0, 1000, 0, 1000);
    struct Fall {
        int32_t x;
        int32_t bild;
    };
    // The scale is 1:10, so 2505 gives 250.5 and goes to the even 250, while 2515 gives 251.5 and
    // goes to the even 252. Rounding halves up would turn 2505 into 251. The negative cases show
    // the same rule mirrored around 0, and 2506 shows that anything past the half rounds normally.
    for (const Fall& f : {Fall{2505, 250}, Fall{2515, 252}, Fall{2506, 251}, Fall{-2505, -250}, Fall{-2515, -252},
                          Fall{0, 0}, Fall{10000, 1000}}) {
        PlanPunkt b;
        reports::punktAufBild({f.x, f.x}, b, a);
        EXPECT_EQ(b, (PlanPunkt{f.bild, f.bild})) << f.x;
    }
}

TEST(PlanAbbildung, CoordinateThatCannotBeComputedIsZero)
{
    // Starting from 7 tells a coordinate that was set to 0 from one that was merely left
    // untouched.
    PlanPunkt b{7, 7};
    // Zero-width section: x cannot be computed, y still is.
    reports::punktAufBild({500, 500}, b, abbildung(100, 100, 0, 1000, 0, 200, 0, 100));
    EXPECT_EQ(b, (PlanPunkt{0, 50}));
    // Zero-height target: back onto the roof y cannot be computed.
    PlanPunkt p{7, 7};
    reports::punktAufDach({100, 100}, p, abbildung(0, 1000, 0, 1000, 0, 200, 50, 50));
    // x runs back normally, 100 of 200 units being 500 of 1000 mm, so a failure on one axis leaves
    // the other intact.
    EXPECT_EQ(p, (PlanPunkt{500, 0}));
    // A result beyond 32 bits.
    reports::punktAufBild({2000000000, 1}, b, abbildung(0, 1, 0, 1, 0, 1000, 0, 1000));
    // x would be 2000000000 * 1000, far outside int32_t, and becomes 0 instead of a wrapped or
    // clamped number; y is 1 * 1000 and fits.
    EXPECT_EQ(b, (PlanPunkt{0, 1000}));
    // Extreme ranges do not overflow on the way.
    reports::punktAufBild({2147483647, -2147483647 - 1},
                          b, abbildung(-2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647, 0, 1000, 1000, 0));
    // The section spans 2^32 - 1, which a 32-bit subtraction cannot hold. x lies at the section's
    // maximum and y at its minimum, and since the target's y range is reversed, both land on 1000.
    EXPECT_EQ(b, (PlanPunkt{1000, 1000}));
}

TEST(PlanAbbildung, RoundTripOverSectionsAndTargets)
{
    struct Fall {
        const char* name;
        PlanAbbildung a;
    };
    const std::vector<Fall> faelle = {
        {"picture", abbildung(0, 10000, 0, 6000, 0, 1000, 0, 600)},
        {"printer, finer than mm", abbildung(-500, 4500, 200, 3200, 720, 16000, 1440, 10000)},
        {"reversed target y", abbildung(0, 10000, 0, 6000, 0, 1000, 600, 0)},
        {"reversed target x", abbildung(0, 10000, 0, 6000, 800, 100, 0, 600)},
        {"negative section", abbildung(-12000, -2000, -7000, -1000, 10, 1010, 10, 610)},
        {"odd ratio", abbildung(3, 10007, 11, 6013, 17, 333, 19, 277)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Rounding to the target loses up to half a target unit, worth half the ratio in mm, and
        // rounding back loses up to another 0.5 mm. The picture case allows 10 / 2 + 0.5 = 5.5 mm;
        // the printer case allows about 0.66, so whole millimetres must return exactly. The abs is
        // needed because reversed targets give a negative ratio.
        const double tolX = std::abs(double(f.a.AusschnittMaxX - f.a.AusschnittMinX) / (f.a.BildMaxX - f.a.BildMinX)) / 2 + 0.5;
        const double tolY = std::abs(double(f.a.AusschnittMaxY - f.a.AusschnittMinY) / (f.a.BildMaxY - f.a.BildMinY)) / 2 + 0.5;
        // Starts and ends 1000 mm outside the section, because points beyond it must be mapped on
        // and not clamped to its edge. The step of 137 is no multiple of the ratio 10, so the
        // rounding remainders vary.
        for (int32_t x = f.a.AusschnittMinX - 1000; x <= f.a.AusschnittMaxX + 1000; x += 137) {
            const int32_t y = f.a.AusschnittMinY + (x - f.a.AusschnittMinX) / 2;
            PlanPunkt b, zurueck;
            reports::punktAufBild({x, y}, b, f.a);
            reports::punktAufDach(b, zurueck, f.a);
            EXPECT_LE(std::abs(zurueck.x - x), tolX) << x;
            EXPECT_LE(std::abs(zurueck.y - y), tolY) << y;
        }
    }
    // Zero-width section: the coordinate becomes 0 on the way there, the other round-trips.
    const PlanAbbildung null = abbildung(500, 500, 0, 6000, 0, 1000, 0, 600);
    PlanPunkt b, zurueck;
    reports::punktAufBild({500, 3000}, b, null);
    reports::punktAufDach(b, zurueck, null);
    EXPECT_EQ(b.x, 0);
    // The way back divides by the target's width of 1000, not by the section's zero width, so
    // picture x 0 yields the section's minimum, 500. It matches the start only because the point
    // lay on that minimum.
    EXPECT_EQ(zurueck, (PlanPunkt{500, 3000}));
}

TEST(PlanAbbildung, RectanglesAreNotReordered)
{
    const PlanAbbildung a = abbildung(0, 10000, 0, 6000, 0, 1000, 600, 0);
    RECTL bild;
    // Each corner is mapped on its own. With y running from 600 down to 0, roof y 1000 becomes 600
    // - 100 = 500 and 2000 becomes 400.
    reports::rectAufBild(RECTL{1000, 1000, 3000, 2000}, bild, a);
    EXPECT_EQ(bild.Left, 100);
    EXPECT_EQ(bild.Right, 300);
    EXPECT_EQ(bild.Top, 500);      // below the bottom: the target runs the other way
    EXPECT_EQ(bild.Bottom, 400);
    RECTL dach;
    // Mapping the upside-down rectangle back reverses y a second time, which restores the original
    // order without any swapping.
    reports::rectAufDach(bild, dach, a);
    EXPECT_EQ(dach.Left, 1000);
    EXPECT_EQ(dach.Top, 1000);
    EXPECT_EQ(dach.Right, 3000);
    EXPECT_EQ(dach.Bottom, 2000);
}

TEST(PlanAbbildung, WholeRoofWindowFollowsThePageShape)
{
    struct Fall {
        int32_t w, h;
        float r;
        int32_t minX, maxX, minY, maxY;
    };
    // The window is widened around the roof until width / height equals r. For 10000 x 6000 at 1.5
    // the height must be 6667, so 333 is added above and below; at 2.0 the width must be 12000, so
    // 1000 is added left and right. A roof of height 0 still gets a full window, and a ratio of 0
    // gives y edges of 0.
    for (const Fall& f : {Fall{10000, 6000, 1.5F, 0, 10000, -333, 6333}, Fall{10000, 6000, 2.0F, -1000, 11000, 0, 6000},
                          Fall{6000, 6000, 1.0F, 0, 6000, 0, 6000}, Fall{10000, 0, 1.5F, 0, 10000, -3333, 3333},
                          Fall{10000, 6000, 0.0F, 0, 10000, 0, 0}}) {
        PlanAbbildung a;
        a.AusschnittMaxX = 77;   // the other fields keep their values
        reports::setzeGesamtFenster(a, f.w, f.h, f.r);
        EXPECT_EQ(a.GesamtMinX, f.minX) << f.w << "x" << f.h << " r " << f.r;
        EXPECT_EQ(a.GesamtMaxX, f.maxX) << f.w << "x" << f.h << " r " << f.r;
        EXPECT_EQ(a.GesamtMinY, f.minY) << f.w << "x" << f.h << " r " << f.r;
        EXPECT_EQ(a.GesamtMaxY, f.maxY) << f.w << "x" << f.h << " r " << f.r;
        EXPECT_EQ(a.AusschnittMaxX, 77);
    }
}

TEST(PlanLinienDicke, WidthPerTarget)
{
    struct Fall {
        int ziel;
        int16_t dicke;
        int32_t breite;
        int16_t danach;
    };
    // Thicknesses below 1 are raised to 1. A thickness of 5 gives a width of 3 on targets 1 and 2
    // but stays 5 on targets 3 and 4.
    for (const Fall& f : {Fall{2, 0, 1, 1}, Fall{4, -2, 1, 1}, Fall{2, 5, 3, 5}, Fall{1, 5, 3, 5}, Fall{3, 5, 5, 5},
                          Fall{4, 5, 5, 5}, Fall{2, 2, 2, 2}}) {
        // The call writes the raised thickness back into its argument, so it needs a copy; a
        // reduced width such as 3 for 5 is only returned and leaves the 5 in place.
        int16_t d = f.dicke;
        EXPECT_EQ(reports::planLinienDicke(f.ziel, d), f.breite) << f.ziel << " " << f.dicke;
        EXPECT_EQ(d, f.danach);
    }
}

class SchienenMitten : public ::testing::Test {
protected:
    void SetUp() override { core::resetState(); }
    void TearDown() override { core::resetState(); }
    void schiene(int32_t gruppe, const char* kategorie, int32_t x, int32_t y, int32_t b, int32_t h, int layer = 4,
                 int loesch = 0)
    {
        Bauteil t;
        t.MontageNummer = gruppe;
        t.Kategorie = QString::fromLatin1(kategorie);
        t.PosX = x;
        t.PosY = y;
        t.Istbreite = b;
        t.Isthoehe = h;
        t.Layer = static_cast<int16_t>(layer);
        t.Loeschflag = static_cast<int16_t>(loesch);
        core::state().Bauteile.push_back(t);
        // Entry 0 is not counted as a part, so the count is the size less one and has to follow
        // every push_back.
        core::state().AnzahlBauteile = static_cast<int32_t>(core::state().Bauteile.size()) - 1;
    }
    void sammle(int32_t gruppe)
    {
        anzahl1 = anzahl2 = 0;
        liste1.clear();
        liste2.clear();
        reports::sammleSchienenMitten(anzahl1, liste1, anzahl2, liste2, gruppe);
    }
    // Skips the unused entry 0 and takes only as many entries as the count reports.
    QStringList inhalt(int32_t anzahl, const QStringList& l) const { return l.mid(1, anzahl); }
    int32_t anzahl1 = 0, anzahl2 = 0;
    QStringList liste1, liste2;
};

TEST_F(SchienenMitten, DistinctCentresByGroupSortedByValue)
{
    // A category containing a capital "R1" goes to the first list with its x centre, 1000 + 41 / 2
    // = 1020.5; the others go to the second list with their y centre.
    schiene(2, "SR1-40", 1000, 0, 41, 3000);             // centre 1020.5
    schiene(2, "xR1", 1000, 500, 41, 2000);              // the same centre
    schiene(3, "R1", 960, 0, 40, 3000);                  // 980, group 3
    schiene(2, "r1 klein", 0, 2000, 5000, 40);           // lower case: second list, 2020
    schiene(2, "R2", 0, 100, 5000, 41, 5);               // layer 5, 120.5
    schiene(2, "R1", 5000, 0, 40, 10, 8);                // a module, not a rail
    schiene(2, "R1", 7000, 0, 40, 10, 4, 1);             // deleted
    schiene(2, "R1", 7000, 0, 40, 10, 4, 2);             // hidden
    sammle(2);
    EXPECT_EQ(inhalt(anzahl1, liste1), QStringList{" 1020.5"});
    EXPECT_EQ(inhalt(anzahl2, liste2), (QStringList{" 120.5", " 2020"}));
    // Group 0 collects from all groups, which adds the 980 of group 3.
    sammle(0);
    // Shows sorting by number: as text, " 1020.5" would come before " 980".
    EXPECT_EQ(inhalt(anzahl1, liste1), (QStringList{" 980", " 1020.5"}));
    EXPECT_EQ(anzahl1, 2);
    EXPECT_EQ(anzahl2, 2);
    // No part belongs to group 4, so both counts stay 0.
    sammle(4);
    EXPECT_EQ(anzahl1, 0);
    EXPECT_EQ(anzahl2, 0);
}

TEST(EntferneDoppelte, KeepsFirstOfEachRun)
{
    struct Fall {
        QStringList liste;   // 1-based
        QStringList danach;
    };
    const std::vector<Fall> faelle = {
        {{"", " 1", " 1", " 2", " 2", " 2", " 3"}, {"", " 1", " 2", " 3"}},
        {{"", " 1", " 2"}, {"", " 1", " 2"}},
        {{"", " 5", " 5"}, {"", " 5"}},
    };
    for (const Fall& f : faelle) {
        QStringList l = f.liste;
        // The count leaves out entry 0. It is passed by reference and must shrink together with
        // the list, in the first case from 6 to 3.
        int32_t n = static_cast<int32_t>(l.size()) - 1;
        reports::entferneDoppelte(n, l);
        EXPECT_EQ(l, f.danach);
        EXPECT_EQ(n, f.danach.size() - 1);
    }
    QStringList leer{"x"};
    int32_t null = 0;
    // With a count of 0 the list, including its entry 0, must come back unchanged.
    reports::entferneDoppelte(null, leer);
    EXPECT_EQ(leer, QStringList{"x"});
    EXPECT_EQ(null, 0);
}

} // namespace
