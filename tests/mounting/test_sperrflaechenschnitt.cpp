// Rails cut out of blocking components.
#include "DachFixture.h"
#include "Schnittmarken.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "mounting/Sperrflaechenschnitt.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

using montagetest::DachFixture;
using montagetest::Stueck;

namespace {

// Reduces each rail to its start and length along its own direction: y and height if the category
// contains R1, otherwise x and width. Deleted rails are left out. The order is that of the part
// numbers, so pieces appended by a cut come last.
std::vector<Stueck> stuecke(DachFixture& f, int32_t layerNr)
{
    std::vector<Stueck> l;
    for (int32_t i = 1; i <= f.anzahl(); ++i) {
        const Bauteil& b = f.bauteil(i);
        if (b.Layer != layerNr || b.Loeschflag != 0)
            continue;
        const bool hoch = b.Kategorie.contains(QLatin1String("R1"));
        l.push_back(hoch ? Stueck{b.PosY, b.Isthoehe} : Stueck{b.PosX, b.Istbreite});
    }
    return l;
}

} // namespace

// Rail "Schiene40" across at y 1000 (40 high), 0 .. 8000 on the upper rail layer; upright
// "Schiene40OL" at x 1000, 0 .. 6000.
TEST(SperrflaechenSchnitt, CutsRailsOutOfBlockingComponents)
{
    // hoch picks the rail to be laid, blocker adds the obstacles to the finished roof, and
    // schnitte is what the call must add to its counter.
    struct Fall {
        const char* name;
        bool hoch;
        std::function<void(DachFixture&)> blocker;
        std::vector<Stueck> stuecke;
        int32_t schnitte;
    };
    // In the first case the areas cover 2000 to 2500 and 5000 to 5500. The rail keeps 0 to 2000,
    // the appended rest 2500 to 8000 is cut again at 5000, and 5500 to 8000 is appended: two cuts.
    // Deleting a covered rail also counts as one.
    const std::vector<Fall> faelle = {
        {"two areas: three pieces, the appended one cut by the same pass", false,
         [](DachFixture& f) { f.sperrflaeche(2000, 900, 500, 300).sperrflaeche(5000, 900, 500, 300); },
         {{0, 2000}, {2500, 2500}, {5500, 2500}}, 2},
        {"an area over the rail's start: the rest stays", false,
         [](DachFixture& f) { f.sperrflaeche(0, 900, 500, 300); }, {{500, 7500}}, 1},
        {"the rail wholly inside one area is deleted", false,
         [](DachFixture& f) { f.sperrflaeche(0, 500, 9000, 1000); }, {}, 1},
        {"touching the rail's edge does not cut", false,
         [](DachFixture& f) { f.sperrflaeche(2000, 1040, 500, 300); }, {{0, 8000}}, 0},
        {"interference kind 0 does not cut", false,
         [](DachFixture& f) {
             // The same area as the first one in the two-area case, which does cut, so the
             // interference kind alone makes the difference.
             f.sperrflaeche(2000, 900, 500, 300);
             f.bauteil(f.letzte().first()).Stoertyp = 0;
         },
         {{0, 8000}}, 0},
        {"interference kind 1 does not cut", false,
         [](DachFixture& f) {
             f.sperrflaeche(2000, 900, 500, 300);
             f.bauteil(f.letzte().first()).Stoertyp = 1;
         },
         {{0, 8000}}, 0},
        {"a blocker on the rail's own layer does not cut", false,
         [](DachFixture& f) {
             // It crosses the rail and has neither of the kinds 0 and 1, so only the shared layer
             // can spare the rail. Being on that layer, it appears in the result itself, as {0,
             // 3000}.
             f.teil(QStringLiteral("Schiene40OL"), 3000, 0, 40, 3000);
             f.bauteil(f.letzte().first()).Stoertyp = 2;
         },
         {{0, 8000}, {0, 3000}}, 0},
        {"an upright rail is cut along y", true,
         [](DachFixture& f) { f.sperrflaeche(500, 2000, 1000, 1000); }, {{0, 2000}, {3000, 3000}}, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        // Laid before the blockers, so the rail has the lowest number and its first piece heads
        // the list.
        if (fall.hoch)
            f.teil(QStringLiteral("Schiene40OL"), 1000, 0, 40, 6000);
        else
            f.teil(QStringLiteral("Schiene40"), 0, 1000, 8000, 40);
        fall.blocker(f);
        int32_t result = 0;
        mounting::mont37_schneideAnSperrflaechen(layer::L_MONT2, result);
        EXPECT_EQ(stuecke(f, layer::L_MONT2), fall.stuecke);
        EXPECT_EQ(result, fall.schnitte);
    }
}

// A rail whose rectangle reaches a blocking area its position and length do not: the split
// takes nothing out, so repeating would never end.
TEST(SperrflaechenSchnitt, UnsplittableRailEndsItsRepeatWithAProtocolLine)
{
    DachFixture f(10000, 6000);
    f.teil(QStringLiteral("Schiene40"), 0, 1000, 1000, 40).sperrflaeche(2000, 900, 500, 300);
    // Only the rectangle is stretched: it now meets the area at 2000 to 2500, while position and
    // width still describe a rail from 0 to 1000.
    f.bauteil(1).Rechteck.Right = 3000;
    // Starting from 5 shows that the call adds to the counter and does not reset it. The attempt
    // that removes nothing still counts once, giving 6.
    int32_t result = 5;
    mounting::mont37_schneideAnSperrflaechen(layer::L_MONT2, result);
    EXPECT_EQ(result, 6);
    EXPECT_EQ(stuecke(f, layer::L_MONT2), (std::vector<Stueck>{{0, 1000}}));
    // A single line shows that the rail was given up after one report. The check must stop the
    // test, as first() needs an entry.
    ASSERT_EQ(core::protokoll().zeilen().size(), 1);
    EXPECT_TRUE(core::protokoll().zeilen().first().contains(QStringLiteral("nicht teilbar")));
}
