// Whole rails laid over the roof at the rail positions, at free positions and along supports.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "editing/EditingState.h"
#include "mounting/MountingState.h"
#include "mounting/VolleSchienen.h"
#include <gtest/gtest.h>
#include <vector>

using montagetest::DachFixture;

namespace {

// Position and size of one rail. The defaulted comparison lets a whole vector of them be checked
// at once, so order and number of the rails count as well as their measures.
struct SchienenLage {
    int32_t x, y, breite, hoehe;
    bool operator==(const SchienenLage&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SchienenLage. Without it a failed comparison prints raw bytes.
void PrintTo(const SchienenLage& l, std::ostream* os) { *os << "(" << l.x << ", " << l.y << ", " << l.breite << " x " << l.hoehe << ")"; }

// Position and size of the components from index ab on.
std::vector<SchienenLage> lagenAb(DachFixture& f, int32_t ab)
{
    std::vector<SchienenLage> l;
    // Component indices start at 1 and anzahl() is the last one. With ab one past the end the list
    // stays empty, which is what the cases without positions expect.
    for (int32_t i = ab; i <= f.anzahl(); ++i) {
        const Bauteil& b = f.bauteil(i);
        l.push_back({b.PosX, b.PosY, b.Istbreite, b.Isthoehe});
    }
    return l;
}

// The rails and the hook of these tests, without copying the sample folder.
QStringList schienen()
{
    return {QStringLiteral("Schiene40"), QStringLiteral("Schiene40L"), QStringLiteral("Schiene40UQ"),
            QStringLiteral("Ziegelhaken")};
}

// Hands out a reference into the shared toolbox, so whatever a test writes through it changes the
// template itself, not a copy.
Bauteil& werkzeugMitId(const QString& id) { return core::state().ToolBauteile[static_cast<size_t>(DachFixture::tool(id))]; }

} // namespace

// Runs four ways of laying rails through one table. Rails across start at x 0 and are 10000 long,
// rails up the roof start at y 0 and are 6000 long; only the other coordinate depends on the
// position.
TEST(VolleSchienen, PositionRailsSpanTheRoofCentredOnEachPosition)
{
    enum Schritt { ObenQuer, ObenLaengs, FreiQuer, FreiLaengs };
    struct Fall {
        const char* name;
        Schritt schritt;
        int32_t querschnitt;   // the rail's extent across its length
        std::vector<int32_t> positionen;
        std::vector<SchienenLage> erwartet;
    };
    // The half is rounded after the subtraction: 1001 - 20.5 = 980.5 gives 980 and 1002 - 20.5 =
    // 981.5 gives 982. Halving 41 to 20 first would give 981 for the first rail. The unsorted list
    // 1000, 3000, 2000 shows that rails are laid in list order.
    const Fall faelle[] = {
        {"upper rails across", ObenQuer, 40, {1000, 3000, 2000},
         {{0, 980, 10000, 40}, {0, 2980, 10000, 40}, {0, 1980, 10000, 40}}},
        {"odd cross-section rounds the half to even", ObenQuer, 41, {1001, 1002}, {{0, 980, 10000, 41}, {0, 982, 10000, 41}}},
        {"upper rails up the roof", ObenLaengs, 40, {500, 7000}, {{480, 0, 40, 6000}, {6980, 0, 40, 6000}}},
        {"cross rails across at free positions", FreiQuer, 41, {1001}, {{0, 980, 10000, 41}}},
        {"cross rails up the roof at free positions", FreiLaengs, 41, {1001}, {{980, 0, 41, 6000}}},
        {"no positions lay no rail", ObenQuer, 40, {}, {}},
        {"no free positions lay no rail", FreiLaengs, 40, {}, {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.modulFeld(1000, 1000, 2, 1).bibliothek(schienen());
        mounting::installiereMontageDienste();
        // Number and type differ from each other, so the checks below notice if the two are
        // swapped on the new rails.
        mounting::state().aktMontageNummer = 3;
        mounting::state().aktMontageTyp = 2;
        const bool quer = fall.schritt == ObenQuer || fall.schritt == FreiQuer;
        const QString id = fall.schritt == ObenQuer ? QStringLiteral("Schiene40")
                           : fall.schritt == ObenLaengs ? QStringLiteral("Schiene40L")
                           : quer ? QStringLiteral("Schiene40UQ") : QStringLiteral("Schiene40L");
        // The cross-section is the template's height for a rail across and its width for a rail up
        // the roof. It has to be set before the laying step runs.
        Bauteil& vorlage = werkzeugMitId(id);
        (quer ? vorlage.Isthoehe : vorlage.Istbreite) = fall.querschnitt;
        // The two mont6 steps get no tool argument, so their rail is chosen here.
        mounting::state().Montageparameter.SchienenUnten = DachFixture::tool(id);
        mounting::state().Montageparameter.SchienenOben = 0;   // the upper steps take theirs as an argument

        // Position lists count from 1: entry 0 is a filler and n leaves it out. A case without
        // positions therefore passes a list of one entry and n = 0.
        std::vector<int32_t> pos{0};
        pos.insert(pos.end(), fall.positionen.begin(), fall.positionen.end());
        const auto n = static_cast<int32_t>(fall.positionen.size());
        // Taken after the modules are placed, so that only the components added by the step are
        // compared.
        const int32_t vorher = f.anzahl();
        switch (fall.schritt) {
        case ObenQuer: mounting::mont2_volleSchienenQuer(pos, n, DachFixture::tool(id)); break;
        case ObenLaengs: mounting::mont2_volleSchienenLaengs(pos, n, DachFixture::tool(id)); break;
        case FreiQuer: mounting::mont6_volleSchienenQuerAufFreifeld(pos, n); break;
        case FreiLaengs: mounting::mont6_volleSchienenLaengsAufFreifeld(pos, n); break;
        }
        EXPECT_EQ(lagenAb(f, vorher + 1), fall.erwartet);
        for (int32_t i = vorher + 1; i <= f.anzahl(); ++i) {
            const Bauteil& b = f.bauteil(i);
            EXPECT_EQ(b.Id, vorlage.Id);
            EXPECT_EQ(b.Layer, vorlage.Layer);
            EXPECT_EQ(b.MontageNummer, 3);
            EXPECT_EQ(b.MontageTyp, 2);
            // The rectangle has to agree with position and size, as both describe the same rail.
            EXPECT_EQ(b.Rechteck.Right, b.PosX + b.Istbreite);
            EXPECT_EQ(b.Rechteck.Bottom, b.PosY + b.Isthoehe);
        }
        const auto& ed = editing::state();
        // Each rail adds one undo entry, and laying none adds none. UndoPos is the index of the
        // newest entry, which must name the last rail.
        ASSERT_EQ(ed.UndoPos, n);
        if (n > 0) {
            EXPECT_EQ(ed.UndoListe[static_cast<size_t>(ed.UndoPos)].Auto, 1);
            EXPECT_EQ(ed.UndoListe[static_cast<size_t>(ed.UndoPos)].Nr, f.anzahl());
        }
    }
}

// Here the supports give both place and length: each rail is centred on its support and takes over
// that support's start and extent up the roof.
TEST(VolleSchienen, CrossRailsAlongUprightSupportsOfTheLayerOnly)
{
    struct Fall {
        const char* name;
        int32_t layer;
        std::vector<SchienenLage> erwartet;
    };
    // With a rail 41 wide, 440 - 20.5 = 419.5 rounds to 420, 1240 - 20.5 = 1219.5 to 1220 and 3010
    // - 20.5 = 2989.5 to 2990.
    const Fall faelle[] = {
        // Rafters 80 wide at 400 and 1200 (centres 440, 1240), 6000 high; the rail 41 wide.
        {"rafters", layer::L_SPARREN, {{420, 0, 41, 6000}, {1220, 0, 41, 6000}}},
        // The upright mounting line at 3000 (centre 3010) counts, the crosswise one lacks "R1".
        {"mounting lines", layer::L_MONTAGELINIE, {{2990, 500, 41, 4000}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparren(400, 800, 3).bibliothek(schienen());
        // The rafters were placed first and hold indices 1 to 3. The third, at 2000, is marked
        // deleted and must get no rail.
        f.bauteil(3).Loeschflag = 1;
        f.teil(QStringLiteral("Pfette"), 0, 2000, 10000, 100);             // layer 1, "R2"
        f.teil(QStringLiteral("MontagelinieSenkrecht"), 3000, 500, 20, 4000);
        f.teil(QStringLiteral("Montagelinie"), 0, 3000, 10000, 20);
        werkzeugMitId(QStringLiteral("Schiene40L")).Istbreite = 41;
        mounting::state().Montageparameter.SchienenUnten = DachFixture::tool(QStringLiteral("Schiene40L"));
        const int32_t vorher = f.anzahl();
        mounting::mont6_volleSchienenLaengsAufSparren(fall.layer);
        EXPECT_EQ(lagenAb(f, vorher + 1), fall.erwartet);
    }
}

TEST(VolleSchienen, CrossRailsOnPurlinsShiftByTheHookOffsetOnlyForSheetOnPurlinsWithType4)
{
    struct Fall {
        const char* name;
        int32_t eindeckung, typ;
        int32_t erwartetY;
    };
    // Purlin at y 2000, 101 high: centre rounded(2050.5) = 2050; hook YOffset 30; rail 40 high.
    const Fall faelle[] = {
        {"tiles, type 4: on the centre line", 0, 4, 2030},
        {"sheet on purlins, type 2: on the centre line", 1, 2, 2030},
        {"sheet on purlins, type 4: shifted", 1, 4, 2060},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.pfettendach().eindeckung(fall.eindeckung).pfetten(2000, 1500, 1, 101).bibliothek(schienen());
        f.teil(QStringLiteral("Sparren"), 500, 0, 80, 6000);     // upright: no "R2"
        // A second purlin, marked deleted at once, must not add a rail to the single one expected.
        f.pfetten(4000, 1000, 1);
        f.bauteil(f.anzahl()).Loeschflag = 1;
        // The purlin is made shorter than the roof, so a rail laid from 0 over the full 10000
        // would fail: start 700 and length 8000 have to come from the purlin.
        f.bauteil(1).PosX = 700;
        f.bauteil(1).Istbreite = 8000;
        mounting::state().aktMontagerecord.Montagetyp = static_cast<int16_t>(fall.typ);
        auto& mp = mounting::state().Montageparameter;
        mp.SchienenUnten = DachFixture::tool(QStringLiteral("Schiene40UQ"));
        mp.Dachhaken = DachFixture::tool(QStringLiteral("Ziegelhaken"));
        werkzeugMitId(QStringLiteral("Schiene40UQ")).Isthoehe = 40;
        werkzeugMitId(QStringLiteral("Ziegelhaken")).YOffset = 30;
        const int32_t vorher = f.anzahl();
        mounting::mont6_volleSchienenQuerAufPfetten();
        EXPECT_EQ(lagenAb(f, vorher + 1), (std::vector<SchienenLage>{{700, fall.erwartetY, 8000, 40}}));
    }
}
