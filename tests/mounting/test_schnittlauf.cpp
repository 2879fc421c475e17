// The cutting steps at supports: marks from the group's modules and the supports under each
// rail, the rail handed to the splitter or deleted, and the free-position list.
#include "DachFixture.h"
#include "Schnittmarken.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "mounting/MountingState.h"
#include "mounting/Schnittlauf.h"
#include <gtest/gtest.h>
#include <vector>

using montagetest::DachFixture;
using montagetest::Stueck;
using mounting::Modulband;
using mounting::Schnittmarke;

namespace {

struct Marke {
    int32_t pos;
    const char* art;
    int32_t breite = 0;
    bool operator==(const Marke& o) const { return pos == o.pos && QLatin1String(art) == QLatin1String(o.art) && breite == o.breite; }
};

void PrintTo(const Marke& m, std::ostream* os) { *os << m.art << " " << m.pos << "/" << m.breite; }

// A rail of the sample library: across (Schiene40, 40 mm high, layer 5) with its centre line at
// y, or up (Schiene40L, 40 mm wide, layer 4) with its centre line at x, over the whole roof.
int32_t schieneQuer(DachFixture& f, int32_t y)
{
    f.teil(QStringLiteral("Schiene40"), 0, y - 20, f.dach().DachXmm, 40);
    return f.letzte().first();
}

int32_t schieneHoch(DachFixture& f, int32_t x)
{
    f.teil(QStringLiteral("Schiene40L"), x - 20, 0, 40, f.dach().DachYmm);
    return f.letzte().first();
}

std::vector<Marke> markenDerSchiene(int32_t layer, const mounting::Schnittart& art, bool* modul = nullptr)
{
    std::vector<Marke> ergebnis;
    mounting::schnittLauf(layer, art, [&](int32_t, mounting::Schienenmarken& sm) {
        for (int32_t k = 1; k <= sm.anzahl(); ++k) {
            const Schnittmarke& s = sm.marken[static_cast<size_t>(k)];
            static const char* arten[] = {"M1", "M0", "S"};
            const char* a = "?";
            for (const char* x : arten)
                if (s.Art == QLatin1String(x))
                    a = x;
            ergebnis.push_back({s.Pos, a, s.Breite});
        }
        if (modul)
            *modul = sm.modul;
    });
    return ergebnis;
}

Stueck quer(const Bauteil& b) { return {b.PosX, b.Istbreite}; }
Stueck hoch(const Bauteil& b) { return {b.PosY, b.Isthoehe}; }

} // namespace

// One module 1038 x 1755 at (1000, 1000), a rafter at x 1500 (80 wide, the whole roof high),
// a purlin at y 2000 (100 high, the whole roof wide) and a short rafter that ends on the line
// y 1280 where the across rails begin; inset 300: the rail lines are y 1300 / 2455 and x 1300 / 1738.
TEST(SchnittLauf, MarksOfOneRailByModuleBand)
{
    struct Fall {
        const char* name;
        Modulband band;
        int32_t mitte;          // the rail's centre line (y for across, x for up)
        int32_t stuetzLayer;
        bool stuetzBreite;
        double versatz;
        int32_t nurselected;
        bool modulSelektiert;
        std::vector<Marke> marken;
    };
    const Fall faelle[] = {
        // The short rafter only touches the rail's edge: no mark.
        {"line pair across, upper line", Modulband::LinienpaarQuer, 1300, layer::L_SPARREN, true, 0, 0, false,
         {{1000, "M1"}, {2038, "M0"}, {1540, "S", 80}}},
        {"line pair across, lower line", Modulband::LinienpaarQuer, 2455, layer::L_SPARREN, true, 0, 0, false,
         {{1000, "M1"}, {2038, "M0"}, {1540, "S", 80}}},
        {"line pair across, 1 mm off the line", Modulband::LinienpaarQuer, 1301, layer::L_SPARREN, true, 0, 0, false,
         {{1540, "S", 80}}},
        {"line pair up, left line", Modulband::LinienpaarHoch, 1300, layer::L_SPARREN, false, 0, 0, false,
         {{1000, "M1"}, {2755, "M0"}, {2050, "S"}}},
        {"line pair up, 1 mm off", Modulband::LinienpaarHoch, 1299, layer::L_SPARREN, false, 0, 0, false,
         {{2050, "S"}}},
        {"whole module", Modulband::GanzesModul, 1200, layer::L_SPARREN, false, 0, 0, false,
         {{1000, "M1"}, {2755, "M0"}, {2050, "S"}}},
        {"whole module, support centre shifted", Modulband::GanzesModul, 1200, layer::L_SPARREN, false, 30, 0, false,
         {{1000, "M1"}, {2755, "M0"}, {2080, "S"}}},
        {"whole module: the rail's centre on the module's right edge", Modulband::GanzesModul, 2038, -1, false, 0, 0,
         false, {}},
        {"tolerance up: centre at left - 55", Modulband::ToleranzHoch, 945, -1, false, 0, 0, false,
         {{1000, "M1"}, {2455, "M0"}}},
        {"tolerance up: centre at left - 56", Modulband::ToleranzHoch, 944, -1, false, 0, 0, false, {}},
        {"tolerance up: centre at right + 54", Modulband::ToleranzHoch, 2092, -1, false, 0, 0, false,
         {{1000, "M1"}, {2455, "M0"}}},
        {"tolerance up: centre at right + 55", Modulband::ToleranzHoch, 2093, -1, false, 0, 0, false, {}},
        {"tolerance across: centre at top - 55", Modulband::ToleranzQuer, 945, -1, false, 0, 0, false,
         {{1000, "M1"}, {1738, "M0"}}},
        {"tolerance across: centre at top - 56", Modulband::ToleranzQuer, 944, -1, false, 0, 0, false, {}},
        {"tolerance across: centre at bottom + 54", Modulband::ToleranzQuer, 2809, -1, false, 0, 0, false,
         {{1000, "M1"}, {1738, "M0"}}},
        {"tolerance across: centre at bottom + 55", Modulband::ToleranzQuer, 2810, -1, false, 0, 0, false, {}},
        // Supports count whatever their selection; unselected modules never do.
        {"only selected: the module unselected", Modulband::LinienpaarQuer, 1300, layer::L_SPARREN, true, 0, 1, false,
         {{1540, "S", 80}}},
        {"only selected: the module selected", Modulband::LinienpaarQuer, 1300, layer::L_SPARREN, true, 0, 1, true,
         {{1000, "M1"}, {2038, "M0"}, {1540, "S", 80}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.modul(1000, 1000);
        if (fall.modulSelektiert)
            f.selektiert();
        f.sparren(1500, 800, 1).pfetten(2000, 1000, 1).teil(QStringLiteral("Sparren"), 3000, 0, 80, 1280);
        const bool istQuer = mounting::istQuer(fall.band);
        const int32_t schiene = istQuer ? schieneQuer(f, fall.mitte) : schieneHoch(f, fall.mitte);
        mounting::Schnittart art;
        art.band = fall.band;
        art.nurselected = fall.nurselected;
        art.ydiff = 300;
        art.XToleranz = 55;
        art.stuetzLayer = fall.stuetzLayer;
        art.stuetzBreite = fall.stuetzBreite;
        art.stuetzVersatz = fall.versatz;
        bool modul = false;
        EXPECT_EQ(markenDerSchiene(f.bauteil(schiene).Layer, art, &modul), fall.marken);
        EXPECT_EQ(modul, !fall.marken.empty() && fall.marken.front().art != std::string("S"));
    }
}

TEST(SchnittLauf, RectanglesOverlapOnlyWithArea)
{
    struct Fall {
        const char* name;
        RECTL a, b;
        bool ueberlappen;
    };
    const Fall faelle[] = {
        {"inside", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
        {"touching along an edge", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
        {"touching at a corner", {0, 0, 10, 10}, {10, 10, 20, 20}, false},
        {"1 mm overlap", {0, 0, 10, 10}, {9, 9, 20, 20}, true},
        {"no width", {5, 0, 5, 10}, {0, 0, 10, 10}, false},
        {"no height", {0, 5, 10, 5}, {0, 0, 10, 10}, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(mounting::ueberlappen(fall.a, fall.b), fall.ueberlappen);
        EXPECT_EQ(mounting::ueberlappen(fall.b, fall.a), fall.ueberlappen);
    }
}

// Modules 1000-2038 and 2058-3096, then 5000-6038; rafters 80 wide from x 400 every 800 mm.
// The rail is cut between the rafters at 3640 and 4440; the appended piece is cut again by the
// same pass and then ends at the centre of the rafter after its module.
TEST(SchnittLauf, RafterStepSplitsCarryingRailsRevisitsPiecesAndDeletesTheRest)
{
    DachFixture f(10000, 6000);
    f.sparrendach().sparren(400, 800, 12).modulFeld(1000, 1000, 2, 1).modul(5000, 1000);
    const int32_t schiene = schieneQuer(f, 1300);
    const int32_t daneben = schieneQuer(f, 1301);
    const int32_t ohneModul = schieneQuer(f, 5000);
    const int32_t vorher = f.anzahl();

    mounting::mont5_TrennHorizontalSchienenModulSparren(layer::L_MONT2, 0, 300, 600, 250, 30, layer::L_SPARREN);

    ASSERT_EQ(f.anzahl(), vorher + 1);
    EXPECT_EQ(quer(f.bauteil(schiene)), (Stueck{400, 3280}));
    EXPECT_EQ(f.bauteil(schiene).Loeschflag, 0);
    EXPECT_EQ(quer(f.bauteil(vorher + 1)), (Stueck{4400, 1640}));
    EXPECT_EQ(f.bauteil(vorher + 1).Loeschflag, 0);
    EXPECT_EQ(f.bauteil(daneben).Loeschflag, 1);
    EXPECT_EQ(f.bauteil(ohneModul).Loeschflag, 1);
    EXPECT_EQ(f.bauteil(ohneModul).Istbreite, 10000);
    EXPECT_TRUE(core::warnungen().zeilen().isEmpty());
    EXPECT_TRUE(core::protokoll().zeilen().isEmpty());
}

TEST(SchnittLauf, OnlySelectedModulesKeepARail)
{
    for (const bool selektiert : {false, true}) {
        SCOPED_TRACE(selektiert ? "selected" : "unselected");
        DachFixture f(10000, 6000);
        f.sparren(400, 800, 12).modul(1000, 1000);
        if (selektiert)
            f.selektiert();
        const int32_t schiene = schieneQuer(f, 1300);
        mounting::mont5_TrennHorizontalSchienenModulSparren(layer::L_MONT2, 1, 300, 600, 250, 30, layer::L_SPARREN);
        EXPECT_EQ(f.bauteil(schiene).Loeschflag, selektiert ? 0 : 1);
    }
}

// The tolerance bands of the two steps for rails at a fixed support type: which rails keep a
// module, at the band's edges.
TEST(SchnittLauf, ToleranceStepsKeepRailsWithinTheirBands)
{
    struct Fall {
        const char* name;
        bool hoch;
        int32_t mitte;
        bool bleibt;
    };
    // Module (1000, 1000)-(2038, 2755); XToleranz 100 up, 55 across.
    const Fall faelle[] = {
        {"up, left - 100", true, 900, true},   {"up, left - 101", true, 899, false},
        {"up, right + 99", true, 2137, true},  {"up, right + 100", true, 2138, false},
        {"across, top - 55", false, 945, true}, {"across, top - 56", false, 944, false},
        {"across, bottom + 54", false, 2809, true}, {"across, bottom + 55", false, 2810, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.montagelinien(500, 700, 10, !fall.hoch).modul(1000, 1000);
        const int32_t schiene = fall.hoch ? schieneHoch(f, fall.mitte) : schieneQuer(f, fall.mitte);
        if (fall.hoch)
            mounting::mont5x8_TrennVertikalSchienenModulPfetten(f.bauteil(schiene).Layer, 0, 300, 600, 250, 30,
                                                                layer::L_MONTAGELINIE, 100);
        else
            mounting::mont5x8_TrennHorizontalSchienenModulSparren(f.bauteil(schiene).Layer, 0, 300, 600, 250, 30,
                                                                  layer::L_MONTAGELINIE);
        EXPECT_EQ(f.bauteil(schiene).Loeschflag, fall.bleibt ? 0 : 1);
    }
}

// On a sheet roof (covering 1) with mounting type 4 the hook hangs YOffset (30) off the purlin.
// Purlins 100 high from y 2000 every 1000; module 3000-4755: the rail reaches from the first
// purlin to the cut between the purlins after the module (first piece 2 x off longer).
TEST(SchnittLauf, PurlinMarksShiftByTheHookOffsetOnSheetRoofsOfType4)
{
    struct Fall {
        const char* name;
        int32_t eindeckung;
        int16_t montagetyp;
        Stueck schiene;
    };
    const Fall faelle[] = {
        {"covering 1, type 4", 1, 4, {2080, 3060}},
        {"covering 0, type 4", 0, 4, {2050, 3060}},
        {"covering 1, type 3", 1, 3, {2050, 3060}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(8000, 8000);
        f.pfettendach().eindeckung(fall.eindeckung).bibliothek();
        f.pfetten(2000, 1000, 5).modul(1000, 3000);
        mounting::state().aktMontagerecord.Montagetyp = fall.montagetyp;
        mounting::state().aktMontagerecord.Dachhaken = DachFixture::tool(QStringLiteral("Ziegelhaken"));
        ASSERT_NE(mounting::state().aktMontagerecord.Dachhaken, 0);
        const int32_t schiene = schieneHoch(f, 1500);
        mounting::mont5_TrennVertikalSchienenModulPfetten(f.bauteil(schiene).Layer, 0, 10000, 250, 30);
        EXPECT_EQ(hoch(f.bauteil(schiene)), fall.schiene);
    }
}

TEST(SchnittLauf, FreePositionsAreTheSupportCentresWithinTheModulesWidened)
{
    // Module marks 2000 to 9000, TrapezDistanz 200: centres from 1801 to 9199, in component
    // order, equal ones twice; 2 mm wide rafters with centres 9199, 1800, 5001, 1801, 9200, 5001.
    DachFixture f(12000, 6000);
    f.dach().TrapezDistanz = 200;
    for (const int32_t x : {9198, 1799, 5000, 1800, 9199, 5000})
        f.teil(QStringLiteral("Sparren"), x, 0, 2, 6000);
    f.teil(QStringLiteral("Modul370"), 2000, 1000, 7000, 1755);
    schieneQuer(f, 1300);
    std::vector<int32_t> frei{0, 77};
    int32_t freiz = 1;
    mounting::mont5_TrennHorizontalSchienenModulSparrenFreifeld(layer::L_MONT2, 0, 300, 600, 250, 30,
                                                                layer::L_SPARREN, frei, freiz);
    EXPECT_EQ(freiz, 4);
    EXPECT_EQ(frei, (std::vector<int32_t>{0, 9199, 5001, 1801, 5001}));
}

TEST(SchnittLauf, FreePositionsEmptyWithoutModulesAndGrowingPastAThousand)
{
    {
        SCOPED_TRACE("no rail carries a module");
        DachFixture f(10000, 6000);
        f.sparren(400, 800, 12).modul(1000, 1000);
        schieneQuer(f, 5000);
        std::vector<int32_t> frei{0, 77};
        int32_t freiz = 1;
        mounting::mont5_TrennHorizontalSchienenModulSparrenFreifeld(layer::L_MONT2, 0, 300, 600, 250, 30,
                                                                    layer::L_SPARREN, frei, freiz);
        EXPECT_EQ(freiz, 0);
        EXPECT_EQ(frei, std::vector<int32_t>{0});
    }
    {
        SCOPED_TRACE("1500 supports under the modules");
        DachFixture f(20000, 3000);
        f.sparren(1000, 10, 1500, 2);
        f.teil(QStringLiteral("Modul370"), 1000, 1000, 15000, 1755);
        schieneQuer(f, 1300);
        std::vector<int32_t> frei;
        int32_t freiz = 0;
        mounting::mont5_TrennHorizontalSchienenModulSparrenFreifeld(layer::L_MONT2, 0, 300, 600, 250, 30,
                                                                    layer::L_SPARREN, frei, freiz);
        ASSERT_EQ(freiz, 1500);
        ASSERT_EQ(frei.size(), 1501u);
        EXPECT_EQ(frei[1], 1001);
        EXPECT_EQ(frei[1500], 1000 + 1499 * 10 + 1);
    }
}

// The crossing cut: cross rails (layer 4) cut at the upper rails (layer 5) they meet, the
// upright ones also at modules within 50 mm beside them; a cross rail meeting nothing goes.
TEST(SchnittLauf, CrossRailsCutAtTheUpperRailsAndNearModules)
{
    struct Fall {
        const char* name;
        bool hoch;
        std::vector<int32_t> oben;   // centre lines of the upper rails across (hoch) or up
        int32_t modulX;              // left edge of a module beside an upright cross rail; 0 none
        bool bleibt;
        Stueck schiene;
    };
    // The cross rail: up at x 1000-1040, or across at y 1000-1040, over the whole roof.
    const Fall faelle[] = {
        {"up, two upper rails: from the first to the last", true, {1020, 3020}, 0, true, {1020, 2000}},
        {"up, meeting nothing", true, {}, 0, false, {0, 8000}},
        {"up, a module 50 mm beside: no mark", true, {}, 1090, false, {0, 8000}},
        {"up, a module 49 mm beside: its vertical centre", true, {}, 1089, true, {2878, 0}},
        {"across, two upper rails", false, {2020, 5020}, 0, true, {2020, 3000}},
        {"across, modules never count", false, {}, 1089, false, {0, 8000}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(8000, 8000);
        const int32_t schiene = fall.hoch ? schieneHoch(f, 1020) : schieneQuer(f, 1020);
        f.bauteil(schiene).Layer = layer::L_MONT1;
        for (const int32_t m : fall.oben) {
            const int32_t k = fall.hoch ? schieneQuer(f, m) : schieneHoch(f, m);
            f.bauteil(k).Layer = layer::L_MONT2;
        }
        if (fall.modulX != 0)
            f.modul(fall.modulX, 2000);
        if (fall.hoch)
            mounting::mont8_TrennSchienenSchienenSW(layer::L_MONT1, layer::L_MONT2, 600, 250, 30);
        else
            mounting::mont8_TrennSchienenSchienenWS(layer::L_MONT1, layer::L_MONT2, 600, 250, 30);
        const Bauteil& b = f.bauteil(schiene);
        EXPECT_EQ(b.Loeschflag, fall.bleibt ? 0 : 1);
        EXPECT_EQ(fall.hoch ? hoch(b) : quer(b), fall.schiene);
    }
}
