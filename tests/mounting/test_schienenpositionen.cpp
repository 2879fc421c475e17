// The rail positions derived from the module edges and from the supports near them.
#include "DachFixture.h"
#include "core/Protokoll.h"
#include "mounting/Schienenpositionen.h"
#include <gtest/gtest.h>
#include <vector>

using montagetest::DachFixture;

namespace {

// The two flags may be left out in the tables; such a module is neither deleted nor selected.
struct Teil {
    int32_t x, y, breite, hoehe;
    bool geloescht = false;
    bool selektiert = false;
};

// Modules of the given sizes, placed in order.
void module(DachFixture& f, const std::vector<Teil>& teile)
{
    for (const Teil& t : teile) {
        f.modul(t.x, t.y);
        // The component just placed is the last one, so its number equals the count. Size and
        // flags are overwritten afterwards because `modul` itself takes only a position.
        Bauteil& b = f.bauteil(f.anzahl());
        b.Istbreite = t.breite;
        b.Isthoehe = t.hoehe;
        b.Loeschflag = t.geloescht ? 1 : 0;
        b.Selektiert = t.selektiert ? 1 : 0;
    }
}

// Positions start at index 1 and slot 0 is not part of the result. The vector needs at least
// `hoehen` + 1 elements, otherwise the copied range runs past its end.
std::vector<int32_t> liste(const std::vector<int32_t>& hoehe, int32_t hoehen)
{
    return std::vector<int32_t>(hoehe.begin() + 1, hoehe.begin() + 1 + hoehen);
}

} // namespace

TEST(SchienenpositionenKanten, InsetFromTwoEdgesOncePerValueInFirstComeOrder)
{
    struct Fall {
        const char* name;
        float ydiff;
        const char* ri;
        int32_t nurselected;
        std::vector<Teil> module;
        std::vector<int32_t> erwartet;
    };
    // With "S" the positions come from the top and bottom edges, with "W" from the left and right
    // ones, and the inset points into the module. At y 1000 and height 1700 an inset of 150 gives
    // 1150 and 2700 - 150 = 2550. Rounding happens after the inset: 1000.5 becomes 1000, 1001.5
    // becomes 1002 and 2699.5 becomes 2700.
    const Fall faelle[] = {
        {"rails across: top and bottom edge", 150, "S", 0, {{0, 1000, 1000, 1700}}, {1150, 2550}},
        {"half millimetre inset rounds to even (down)", 0.5f, "S", 0, {{0, 1000, 1000, 1700}}, {1000, 2700}},
        {"half millimetre inset rounds to even (up)", 0.5f, "S", 0, {{0, 1001, 1000, 1700}}, {1002, 2700}},
        {"rails up the roof from left and right edges", 100, "W", 0, {{500, 0, 1000, 1700}}, {600, 1400}},
        {"negative inset lies outside the module", -20, "W", 0, {{500, 0, 1000, 1700}}, {480, 1520}},
        {"coinciding facing lines give one rail", 0, "W", 0, {{0, 0, 1000, 1700}, {1000, 0, 1000, 1700}}, {0, 1000, 2000}},
        {"lines 1 mm apart give two rails", 0, "W", 0, {{0, 0, 1000, 1700}, {1001, 0, 1000, 1700}},
         {0, 1000, 1001, 2001}},
        {"order of the components, not sorted", 0, "W", 0, {{5000, 0, 1000, 1700}, {0, 0, 1000, 1700}},
         {5000, 6000, 0, 1000}},
        {"deleted modules never count", 0, "W", 0, {{0, 0, 1000, 1700, true}, {3000, 0, 1000, 1700}}, {3000, 4000}},
        {"only selected modules", 0, "W", 1, {{0, 0, 1000, 1700, false, true}, {3000, 0, 1000, 1700}}, {0, 1000}},
        {"every live module without the selection filter", 0, "W", 0,
         {{0, 0, 1000, 1700, false, true}, {3000, 0, 1000, 1700}}, {0, 1000, 3000, 4000}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparren(0, 5000, 2);   // not modules: never counted
        module(f, fall.module);
        std::vector<int32_t> hoehe(1);
        int32_t hoehen = 0;
        mounting::mont1_bestimmeHoehenWS(hoehe, hoehen, fall.ydiff, QString::fromLatin1(fall.ri), fall.nurselected);
        // Vector and counter have to grow together. This is an ASSERT because `liste` relies on
        // that size.
        ASSERT_EQ(hoehe.size(), static_cast<size_t>(hoehen) + 1);
        EXPECT_EQ(liste(hoehe, hoehen), fall.erwartet);
    }
}

TEST(SchienenpositionenKanten, AppendsToAGivenListWithoutRepeatingItsEntries)
{
    DachFixture f(10000, 6000);
    module(f, {{0, 0, 1000, 1700}});
    // The edges of the module are 0 and 1000. The 1000 is already listed and is not repeated, but
    // the 0 is added although slot 0 holds the same value, so that slot must stay out of the
    // search for duplicates.
    std::vector<int32_t> hoehe{0, 1000, 7000};
    int32_t hoehen = 2;
    mounting::mont1_bestimmeHoehenWS(hoehe, hoehen, 0, QStringLiteral("W"), 0);
    EXPECT_EQ(liste(hoehe, hoehen), (std::vector<int32_t>{1000, 7000, 0}));
}

TEST(SchienenpositionenKanten, AnOverflowingPositionIsLoggedAndTheOtherEdgeStillCounts)
{
    DachFixture f(10000, 6000);
    module(f, {{2147483000, 0, 100, 1700}});
    std::vector<int32_t> hoehe(1);
    int32_t hoehen = 0;
    // The negative inset moves both lines outwards. On the left 2147483000 - 1000 still fits; on
    // the right 2147483100 + 1000 exceeds the largest 32-bit value, 2147483647, and only that
    // position is dropped.
    mounting::mont1_bestimmeHoehenWS(hoehe, hoehen, -1000, QStringLiteral("W"), 0);
    EXPECT_EQ(liste(hoehe, hoehen), (std::vector<int32_t>{2147482000}));
    ASSERT_FALSE(core::protokoll().zeilen().isEmpty());
    EXPECT_TRUE(core::protokoll().zeilen().last().contains(QStringLiteral("F:mont1_bestimmeHoehenWS:Überlauf")));
}

TEST(SchienenpositionenStuetzen, EachSideSnapsToTheLastSupportOfTheFirstWindowWithOne)
{
    // Module at x 1000, 1000 wide. Left windows: 1125..1250, 1000..1125, (typ 2) 1250..1500;
    // right: 1750..1875, 1875..2000, (typ 2) 1500..1750.
    struct Fall {
        const char* name;
        int32_t typ;
        std::vector<int32_t> stuetzen;   // X centres, in component order
        std::vector<int32_t> erwartet;
        // The number of module sides without a support. One module has two sides, so 2 means that
        // neither found one.
        int32_t nix;
    };
    // The windows are tried in order, and a later one counts only if those before it are empty: of
    // 1010 and 1200 the second wins, as it lies in 1125..1250. Within a window the component order
    // decides, not the distance, so 1150 and 1200 give whichever was placed last.
    const Fall faelle[] = {
        {"support at a quarter of the width: first window, bound included", 1, {1250, 1750}, {1250, 1750}, 0},
        {"first window before the edge strip", 1, {1010, 1200, 1990, 1800}, {1200, 1800}, 0},
        {"edge strip when the first window is empty", 1, {1000, 2000}, {1000, 2000}, 0},
        {"at 0.3 of the width: not found with typ 1", 1, {1300, 1700}, {}, 2},
        {"at 0.3 of the width: window 3 with typ 2", 2, {1300, 1700}, {1300, 1700}, 0},
        {"two in one window: the later component wins", 1, {1150, 1200}, {1200}, 1},
        {"two in one window, other order", 1, {1200, 1150}, {1150}, 1},
        {"no support at all", 1, {}, {}, 2},
        {"outside every window", 2, {900, 2100}, {}, 2},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        for (int32_t x : fall.stuetzen) {
            // Type 1 looks for mounting lines, type 2 for rafters. The tables give centres, so
            // half of the width, 10 or 40, is taken off to get the left edge.
            if (fall.typ == 1)
                f.teil(QStringLiteral("MontagelinieSenkrecht"), x - 10, 0, 20, 6000);
            else
                f.teil(QStringLiteral("Sparren"), x - 40, 0, 80, 6000);
        }
        module(f, {{1000, 500, 1000, 1700}});
        std::vector<int32_t> hoehe(1);
        int32_t hoehen = 0;
        // A start value no result can have: the function has to set the counter itself, even when
        // it finds every support.
        int32_t nix = -7;
        mounting::mont1_bestimmeHoehenTrapez(fall.typ, hoehe, hoehen, 0, nix);
        EXPECT_EQ(liste(hoehe, hoehen), fall.erwartet);
        EXPECT_EQ(nix, fall.nix);
    }
}

TEST(SchienenpositionenStuetzen, SupportsOfTheOtherKindDeletedOnesAndUnselectedModulesDoNotCount)
{
    DachFixture f(10000, 6000);
    f.teil(QStringLiteral("Sparren"), 1200 - 40, 0, 80, 6000);                     // typ 2 only
    f.teil(QStringLiteral("MontagelinieSenkrecht"), 1800 - 10, 0, 20, 6000);
    // Without the deletion this line at 1800 would lie in the right window 1750..1875 of the first
    // module and be found.
    f.bauteil(f.anzahl()).Loeschflag = 1;
    f.teil(QStringLiteral("MontagelinieSenkrecht"), 2020 - 10, 0, 20, 6000);      // shared by both modules
    module(f, {{1000, 500, 1000, 1700, false, true}, {2000, 500, 1000, 1700, false, true}, {5000, 500, 1000, 1700}});
    std::vector<int32_t> hoehe(1);
    int32_t hoehen = 0;
    int32_t nix = 0;
    mounting::mont1_bestimmeHoehenTrapez(1, hoehe, hoehen, 1, nix);
    // First module: left nothing (the rafter is no mounting line), right nothing (deleted);
    // second: left 2020, right nothing. The third is not selected.
    EXPECT_EQ(liste(hoehe, hoehen), (std::vector<int32_t>{2020}));
    // Two selected modules have four sides, and only the left side of the second finds a support:
    // 2020 lies in its edge strip 2000..2125.
    EXPECT_EQ(nix, 3);

    // Without the selection filter three modules count: 2n sides, the shared support once.
    hoehe.assign(1, 0);
    // List and counter are reset together, since the function appends to what it is given. `nix`
    // keeps its old 3, and the 5 expected below, six sides less one, shows that the function
    // overwrites it instead of adding to it.
    hoehen = 0;
    mounting::mont1_bestimmeHoehenTrapez(1, hoehe, hoehen, 0, nix);
    EXPECT_EQ(liste(hoehe, hoehen), (std::vector<int32_t>{2020}));
    EXPECT_EQ(nix, 5);
}
