// Parts at crossings: hooks where rails cross supports and along cross rails, screws where
// lower rails cross the group's upper rails.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "editing/EditingState.h"
#include "mounting/Kreuzungsteile.h"
#include <gtest/gtest.h>
#include <vector>

using montagetest::DachFixture;

namespace {

struct TeilLage {
    int32_t x, y;
    bool operator==(const TeilLage&) const = default;
};

void PrintTo(const TeilLage& l, std::ostream* os) { *os << "(" << l.x << ", " << l.y << ")"; }

// The positions of the components appended after `vorher`.
std::vector<TeilLage> neue(DachFixture& f, int32_t vorher)
{
    std::vector<TeilLage> l;
    for (int32_t i = vorher + 1; i <= f.anzahl(); ++i)
        l.push_back({f.bauteil(i).PosX, f.bauteil(i).PosY});
    return l;
}

Bauteil& werkzeugNr(int32_t index) { return core::state().ToolBauteile.at(static_cast<size_t>(index)); }

} // namespace

// Hook "Ziegelhaken": 40 x 180, anchor (20, 30).
TEST(HakenAnKreuzungen, OneHookPerCrossingNoneWhereOnlyTouching)
{
    DachFixture f(10000, 6000);
    f.bibliothek().sparren(1000, 1000, 4).teil(QStringLiteral("Schiene40"), 0, 1000, 4000, 40);
    const int32_t haken = DachFixture::tool(QStringLiteral("Ziegelhaken"));
    const int32_t vorher = f.anzahl();
    mounting::mont9_setzBauteilanSchnittLayerLayer(1500, layer::L_SPARREN, layer::L_MONT2, haken, 0);
    // The rafter at 4000 only touches the rail's end.
    EXPECT_EQ(neue(f, vorher), (std::vector<TeilLage>{{1020, 990}, {2020, 990}, {3020, 990}}));
    EXPECT_EQ(f.bauteil(vorher + 1).Layer, layer::L_MONT0);
}

// The purlin rule on upright supports (mounting lines of a sheet roof, rafters): their top is
// the roof's edge, so the hooks stay on the crossings instead of moving up to it.
TEST(HakenAnKreuzungen, PurlinRuleKeepsHooksOnUprightSupportsAtTheirCrossings)
{
    for (const int16_t typPfetten : {0, 1}) {
        SCOPED_TRACE(typPfetten);
        DachFixture f(10000, 6000);
        f.bibliothek().sparren(1000, 1000, 3).teil(QStringLiteral("Schiene40"), 0, 1000, 4000, 40);
        const int32_t vorher = f.anzahl();
        mounting::mont9_setzBauteilanSchnittLayerLayer(1500, layer::L_SPARREN, layer::L_MONT2,
                                                       DachFixture::tool(QStringLiteral("Ziegelhaken")), typPfetten);
        EXPECT_EQ(neue(f, vorher), (std::vector<TeilLage>{{1020, 990}, {2020, 990}, {3020, 990}}));
    }
}

// A purlin (the support) from y 2000 crossing a rail up at x 500-540.
TEST(HakenAnKreuzungen, AnchorUpTheRoofAndThePurlinRule)
{
    struct Fall {
        const char* name;
        int32_t pfettenHoehe;
        int32_t yOffset;
        int16_t typPfetten;
        int32_t posY;
    };
    const Fall faelle[] = {
        {"40 high, YOffset 30: half the height", 40, 30, 0, 2000},
        {"40 high, YOffset 10: the anchor on the centre", 40, 10, 0, 2010},
        {"100 high, YOffset 30", 100, 30, 0, 2020},
        {"purlin rule: the purlin's top", 100, 30, 1, 2000},
        {"purlin rule whatever the offset", 100, 10, 1, 2000},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.bibliothek().pfetten(2000, 1000, 1, fall.pfettenHoehe).teil(QStringLiteral("Schiene40L"), 500, 0, 40, 6000);
        const int32_t haken = DachFixture::tool(QStringLiteral("Ziegelhaken"));
        werkzeugNr(haken).YOffset = fall.yOffset;
        const int32_t vorher = f.anzahl();
        mounting::mont9_setzBauteilanSchnittLayerLayer(0, layer::L_SPARREN, layer::L_MONT1, haken, fall.typPfetten);
        EXPECT_EQ(neue(f, vorher), (std::vector<TeilLage>{{500, fall.posY}}));
    }
}

TEST(HakenAufSchienen, EvenSpacingInsideTheRoof)
{
    struct Fall {
        const char* name;
        bool quer;
        int32_t von, bis;      // the rail along its axis
        int32_t abstand;
        int32_t xOffset;
        std::vector<TeilLage> haken;
    };
    const Fall faelle[] = {
        // Anchors at 1000, 2333, 3666 and 4999: the last 1 mm before the end.
        {"across, 1000 to 5000 every 1500", true, 1000, 5000, 1500, 20,
         {{980, 990}, {2313, 990}, {3646, 990}, {4979, 990}}},
        {"up, 1000 to 5000 every 1500", false, 1000, 5000, 1500, 20,
         {{1000, 970}, {1000, 2303}, {1000, 3636}, {1000, 4969}}},
        // From the zero line: the first anchor at XOffset, the hook at 0.
        {"from the zero line", true, 0, 3000, 1500, 25, {{0, 990}, {1487, 990}, {2974, 990}}},
        // To the roof's edge: the last hook ends at the edge (10000 - 40 + 20 = 9980).
        {"to the roof's edge", true, 7000, 10000, 1500, 20, {{6980, 990}, {8470, 990}, {9960, 990}}},
        {"spacing 0", true, 1000, 5000, 0, 20, {}},
        {"negative spacing", true, 1000, 5000, -1500, 20, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 10000);
        f.bibliothek();
        if (fall.quer)
            f.teil(QStringLiteral("Schiene40"), fall.von, 1000, fall.bis - fall.von, 40);
        else
            f.teil(QStringLiteral("Schiene40L"), 1000, fall.von, 40, fall.bis - fall.von);
        const int32_t haken = DachFixture::tool(QStringLiteral("Ziegelhaken"));
        werkzeugNr(haken).XOffset = fall.xOffset;
        const int32_t vorher = f.anzahl();
        mounting::mont9_setzBauteilAufLayer(f.bauteil(vorher).Layer, fall.abstand, haken);
        EXPECT_EQ(neue(f, vorher), fall.haken);
    }
}

// Lower rails (layer 4, up) and upper rails (layer 5, across) of group 2; the part "UKlemm"
// with its anchor set to (20, 20).
TEST(Schrauben, OnePartCentredOnEachCrossingOfTheGroup)
{
    struct Fall {
        const char* name;
        int32_t unten, oben;        // rails of each layer
        int32_t untenGruppe, obenGruppe;
        int32_t typ;
        int32_t teile;
    };
    const Fall faelle[] = {
        {"3 x 4 crossings", 3, 4, 2, 2, 3, 12},
        {"a lower rail of another group", 1, 1, 7, 2, 3, 1},
        {"an upper rail of another group", 1, 1, 2, 7, 3, 0},
        {"single-layer mounting", 0, 4, 2, 2, 3, 0},
        {"mounting type 0", 3, 4, 2, 2, 0, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 10000);
        f.bibliothek();
        for (int32_t k = 0; k < fall.unten; ++k)
            f.teil(QStringLiteral("Schiene40L"), 1000 + k * 2000, 0, 40, 10000).gruppe(fall.untenGruppe);
        for (int32_t k = 0; k < fall.oben; ++k)
            f.teil(QStringLiteral("Schiene40"), 0, 1000 + k * 2000, 10000, 40).gruppe(fall.obenGruppe);
        const int32_t teil = DachFixture::tool(QStringLiteral("UKlemm"));
        werkzeugNr(teil).XOffset = 20;
        werkzeugNr(teil).YOffset = 20;
        const int32_t vorher = f.anzahl();
        mounting::mont11_setzSchraubeanSchnittLayerLayer(layer::L_MONT1, layer::L_MONT2, teil, fall.typ, 2);
        ASSERT_EQ(f.anzahl() - vorher, fall.teile);
        EXPECT_EQ(editing::state().SelektionsZahl, fall.teile);
        for (int32_t i = vorher + 1; i <= f.anzahl(); ++i) {
            const Bauteil& s = f.bauteil(i);
            EXPECT_EQ(s.Traegerwert, 1);
            EXPECT_EQ(s.Layer, layer::L_MONT4);
            // Centred on a crossing: (1020 + 2000 k, 1020 + 2000 m) minus the anchor.
            EXPECT_EQ((s.PosX - 1000) % 2000, 0) << s.PosX;
            EXPECT_EQ((s.PosY - 1000) % 2000, 0) << s.PosY;
        }
        if (fall.teile == 12) {
            EXPECT_EQ(f.bauteil(vorher + 1).PosX, 1000);
            EXPECT_EQ(f.bauteil(vorher + 1).PosY, 1000);
            EXPECT_EQ(editing::state().SelektionsListe.at(12).PosX, f.bauteil(vorher + 12).PosX);
        }
    }
}

TEST(Schrauben, RailsTouchingAtTheirEndsGetNone)
{
    DachFixture f(10000, 10000);
    f.bibliothek().teil(QStringLiteral("Schiene40L"), 1000, 1040, 40, 5000).gruppe(2);
    f.teil(QStringLiteral("Schiene40"), 0, 1000, 1000, 40).gruppe(2);
    const int32_t vorher = f.anzahl();
    mounting::mont11_setzSchraubeanSchnittLayerLayer(layer::L_MONT1, layer::L_MONT2,
                                                     DachFixture::tool(QStringLiteral("UKlemm")), 3, 2);
    EXPECT_EQ(f.anzahl(), vorher);
}
