// Evenly spaced supports: free spacing on trapezoid sheets with its free-position list, and
// the imaginary purlins of purlin roofs whose purlins are not drawn.
#include "DachFixture.h"
#include "Schnittmarken.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "mounting/Stuetzabstand.h"
#include <gtest/gtest.h>
#include <vector>

using montagetest::DachFixture;
using montagetest::Stueck;

namespace {

using Liste = std::vector<int32_t>;

// The entries 1 to count of a position list.
Liste eintraege(const Liste& l, int32_t anzahl)
{
    EXPECT_EQ(static_cast<int32_t>(l.size()), anzahl + 1);
    return Liste(l.begin() + 1, l.begin() + std::min<int64_t>(static_cast<int64_t>(l.size()), anzahl + 1));
}

} // namespace

// Module stretches on a rail: rails across carry modules by their rows' rail lines (inset
// 300), rails up by their columns'; supports from offset (50) before the first to offset past
// the last mark, the free-position list spanning all rails.
TEST(FreiAbstand, SupportsAtEvenSpacingAlongEachRailAndOneListForTheGroup)
{
    struct Stretch {
        int32_t von, bis;
    };
    struct Fall {
        const char* name;
        std::vector<Stretch> schienen;   // one module per rail, its extent along the rail
        int32_t distanz;
        Liste frei;                      // the list after the pass
        Stueck ersteSchiene;             // across; up it is off (30) longer
    };
    const Fall faelle[] = {
        {"worked example: 2000 to 8400 every 800", {{2000, 8400}}, 800,
         {1950, 2762, 3574, 4386, 5198, 6010, 6822, 7634, 8446}, {1950, 6496}},
        {"one ordinary module: two intervals", {{1000, 2038}}, 800, {950, 1519, 2088}, {950, 1138}},
        // The group's list spans 2000 to 8400 although the last rail spans 3000 to 8400.
        {"the list spans all rails", {{2000, 4000}, {3000, 8400}}, 800,
         {1950, 2762, 3574, 4386, 5198, 6010, 6822, 7634, 8446}, {1950, 2100}},
        // A spacing of 0 or less, or a stretch under 1 % of it, counts as one interval.
        {"spacing 0", {{2000, 8400}}, 0, {1950, 8450}, {1950, 6500}},
        {"negative spacing", {{2000, 8400}}, -800, {1950, 8450}, {1950, 6500}},
        {"a stretch under 1 % of the spacing", {{1000, 1005}}, 800, {950, 1055}, {950, 105}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        for (const bool quer : {true, false}) {
            SCOPED_TRACE(quer ? "across" : "up");
            DachFixture f(12000, 12000);
            QList<int32_t> schienen;
            int32_t zeile = 0;
            for (const Stretch& s : fall.schienen) {
                const int32_t quer0 = 1000 + 2000 * zeile++;
                if (quer) {
                    f.teil(QStringLiteral("Modul370"), s.von, quer0, s.bis - s.von, 1755);
                    f.teil(QStringLiteral("Schiene40"), 0, quer0 + 300 - 20, 12000, 40);
                } else {
                    f.teil(QStringLiteral("Modul370"), quer0, s.von, 1038, s.bis - s.von);
                    f.teil(QStringLiteral("Schiene40L"), quer0 + 300 - 20, 0, 40, 12000);
                }
                schienen.append(f.letzte().first());
            }
            Liste frei{0, 77};
            int32_t freiz = 1;
            const int32_t layer = f.bauteil(schienen.first()).Layer;
            if (quer)
                mounting::mont5_TrennHorizontalSchienenModulFreiAbstand(layer, 0, 300, fall.distanz, 50, frei, freiz,
                                                                        600, 250, 30);
            else
                mounting::mont5_TrennVertikalSchienenModulFreiAbstand(layer, 0, 300, fall.distanz, 50, frei, freiz,
                                                                      600, 250, 30);
            EXPECT_EQ(eintraege(frei, freiz), fall.frei);
            const Bauteil& b = f.bauteil(schienen.first());
            if (quer)
                EXPECT_EQ((Stueck{b.PosX, b.Istbreite}), fall.ersteSchiene);
            else
                EXPECT_EQ((Stueck{b.PosY, b.Isthoehe}), (Stueck{fall.ersteSchiene.start, fall.ersteSchiene.laenge + 30}));
            EXPECT_TRUE(core::protokoll().zeilen().isEmpty());
        }
    }
}

TEST(FreiAbstand, WithoutAnyCarryingRailTheListStaysAndTheRailsGo)
{
    DachFixture f(12000, 12000);
    f.modul(1000, 1000).teil(QStringLiteral("Schiene40"), 0, 5000, 12000, 40);
    const int32_t schiene = f.letzte().first();
    Liste frei{0, 77, 78};
    int32_t freiz = 2;
    mounting::mont5_TrennHorizontalSchienenModulFreiAbstand(layer::L_MONT2, 0, 300, 800, 50, frei, freiz, 600, 250, 30);
    EXPECT_EQ(frei, (Liste{0, 77, 78}));
    EXPECT_EQ(freiz, 2);
    EXPECT_EQ(f.bauteil(schiene).Loeschflag, 1);
}

// Rails up through whole modules; purlins from 50 mm above the first to 50 mm below the last
// module mark, within the roof, at most Hakenabstand apart.
TEST(PhantasiePfetten, PurlinsAlongTheModulesWithinTheRoof)
{
    struct Fall {
        const char* name;
        int32_t dachHoehe;
        int32_t von, bis;        // the module's extent up the roof
        int32_t hakenabstand;
        Liste pfetten;           // their centres
    };
    const Fall faelle[] = {
        {"worked example", 8000, 1000, 5000, 1500, {950, 2317, 3684, 5051}},
        {"bounded by 0 and the roof height", 8000, 30, 7980, 1500, {0, 1333, 2666, 3999, 5332, 6665, 7998}},
        // No spacing lays one at each end and none between.
        {"spacing 0", 8000, 1000, 5000, 0, {950, 5050}},
        {"negative spacing", 8000, 1000, 5000, -1500, {950, 5050}},
        {"one interval: still both ends", 8000, 1000, 5000, 10000, {950, 5050}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(8000, fall.dachHoehe);
        f.teil(QStringLiteral("Modul370"), 1000, fall.von, 1038, fall.bis - fall.von).gruppe(3, 2);
        f.teil(QStringLiteral("Schiene40L"), 1480, 0, 40, fall.dachHoehe).gruppe(3, 2);
        const int32_t schiene = f.letzte().first();
        const int32_t vorher = f.anzahl();
        const auto bilder = drawing::state().deskBilder.pBauteil.size();
        const int32_t undo = editing::state().UndoPos;
        mounting::mont5_TrennVertikalSchienenModulPhantasiePfetten(fall.hakenabstand, f.bauteil(schiene).Layer, 0,
                                                                   600, 250, 30);
        ASSERT_EQ(f.anzahl(), vorher + static_cast<int32_t>(fall.pfetten.size()));
        for (size_t k = 0; k < fall.pfetten.size(); ++k) {
            SCOPED_TRACE(k);
            const Bauteil& p = f.bauteil(vorher + 1 + static_cast<int32_t>(k));
            const int32_t y = fall.pfetten[k];
            EXPECT_EQ(p.Layer, layer::L_MONTAGELINIE);
            EXPECT_EQ(p.Test, 1);
            EXPECT_EQ(p.Rechteck.Left, 1500);
            EXPECT_EQ(p.Rechteck.Right, 1501);
            EXPECT_EQ(p.Rechteck.Top, y - 1);
            EXPECT_EQ(p.Rechteck.Bottom, y + 1);
            EXPECT_EQ(p.Nummer, 0);
            EXPECT_EQ(p.MontageNummer, 0);
            EXPECT_EQ(p.PosX, 0);
            EXPECT_TRUE(p.Id.isEmpty());
        }
        // The rail starts at the first purlin and ends off (30) past the last one.
        EXPECT_EQ(f.bauteil(schiene).PosY, fall.pfetten.front());
        EXPECT_EQ(f.bauteil(schiene).Isthoehe, fall.pfetten.back() - fall.pfetten.front() + 30);
        EXPECT_EQ(drawing::state().deskBilder.pBauteil.size(), bilder);
        EXPECT_EQ(editing::state().UndoPos, undo);
    }
}

TEST(PhantasiePfetten, NoPurlinsForARailWithoutModule)
{
    DachFixture f(8000, 8000);
    f.modul(3000, 1000).teil(QStringLiteral("Schiene40L"), 1480, 0, 40, 8000);
    const int32_t schiene = f.letzte().first();
    mounting::mont5_TrennVertikalSchienenModulPhantasiePfetten(1500, layer::L_MONT1, 0, 600, 250, 30);
    EXPECT_EQ(f.anzahl(), schiene);
    EXPECT_EQ(f.bauteil(schiene).Loeschflag, 1);
}

// A roof without height puts both ends at 0: two purlins, no division by zero.
TEST(PhantasiePfetten, EndsAtOnePointStillGiveTwoPurlins)
{
    DachFixture f(8000, 8000);
    f.teil(QStringLiteral("Modul370"), 1000, 30, 1038, 1000).teil(QStringLiteral("Schiene40L"), 1480, 0, 40, 8000);
    f.dach().DachYmm = 0;
    const int32_t vorher = f.anzahl();
    mounting::mont5_TrennVertikalSchienenModulPhantasiePfetten(1500, layer::L_MONT1, 0, 600, 250, 30);
    ASSERT_EQ(f.anzahl(), vorher + 2);
    EXPECT_EQ(f.bauteil(vorher + 1).Rechteck.Top, -1);
    EXPECT_EQ(f.bauteil(vorher + 2).Rechteck.Top, -1);
}
