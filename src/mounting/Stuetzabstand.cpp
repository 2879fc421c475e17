/*
 * Lays supports at even spacing along the stretch that the module marks occupy on a rail and hands
 * the extended mark list to the splitter. schnittLauf calls the given function with a rail's index
 * and its marks; the function measures the span first, then appends the support positions to the
 * same list, then splits. The two free-spacing steps share one routine that differs in direction
 * and also collects the positions in Frei, rebuilt at the end over the span of the whole group.
 * The imaginary-purlin step works out its positions itself and appends a component for each of
 * them.
 */
#include "Stuetzabstand.h"
#include "MontageSchritt.h"
#include "Schnittlauf.h"
#include "core/BauteilAblage.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace mounting {

namespace {

// How far the imaginary purlins reach beyond the module marks, in mm.
constexpr int32_t pfettenRand = 50;

// Kept in 64 bits so that differences and added offsets cannot leave the range of the 32-bit
// positions.
struct Spanne {
    int64_t kleinste = 0;
    int64_t groesste = 0;
};

// Reads marks 1 to anzahl(). Without marks the inverted start values come back and their
// difference would overflow, so callers test for an empty list first. It must run before supports
// are appended, or they would count as module marks.
Spanne spanne(const Schienenmarken& sm)
{
    Spanne s{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
    for (int32_t k = 1; k <= sm.anzahl(); ++k) {
        s.kleinste = std::min<int64_t>(s.kleinste, sm.marken[static_cast<size_t>(k)].Pos);
        s.groesste = std::max<int64_t>(s.groesste, sm.marken[static_cast<size_t>(k)].Pos);
    }
    return s;
}

// Positions from von on in steps of (bis - von) / intervals, while not past bis; the step is
// at least 1 mm, so a stretch of length 0 still ends.
template <typename F>
void gleichmaessig(int64_t von, int64_t bis, int32_t n, F&& f)
{
    // The division truncates: from 0 to 1000 with n = 3 the step is 333, giving 0, 333, 666 and
    // 999, so the last position can fall short of bis. n must be at least 1.
    const int64_t schritt = std::max<int64_t>(1, (bis - von) / n);
    for (int64_t h = von; h <= bis; h += schritt)
        f(rundeOderUeberlauf(static_cast<double>(h)));
}

void freiAbstand(bool quer, int32_t L_MONT2, int32_t nurselected, float ydiff, int32_t SchienenDistanz,
                 int32_t offset, std::vector<int32_t>& Frei, int32_t& Freiz, int32_t UeberstandMax, int32_t kragmax,
                 int32_t off)
{
    const Schnittart art{
        .band = quer ? Modulband::LinienpaarQuer : Modulband::LinienpaarHoch, .nurselected = nurselected, .ydiff = ydiff};
    // Tells whether gruppe holds real marks or still its inverted start values.
    bool modulGesehen = false;
    Spanne gruppe{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
    schnittLauf(L_MONT2, art, [&](int32_t schiene, Schienenmarken& sm) {
        if (sm.anzahl() == 0) {
            core::state().Bauteile.at(static_cast<size_t>(schiene)).Loeschflag = 1;
            return;
        }
        const Spanne s = spanne(sm);
        modulGesehen = true;
        gruppe.kleinste = std::min(gruppe.kleinste, s.kleinste);
        gruppe.groesste = std::max(gruppe.groesste, s.groesste);
        const int32_t n = intervalle(s.groesste - s.kleinste, SchienenDistanz);
        // Entry 0 is a filler, as positions count from 1. The list restarts for each rail with
        // modules.
        Frei.assign(1, 0);
        Freiz = 0;
        gleichmaessig(s.kleinste - offset, s.groesste + offset, n, [&](int32_t h) {
            // The position goes to the splitter as a mark and to Frei as a plain number.
            sm.marken.push_back({h, artS(), 0});
            Frei.push_back(h);
            ++Freiz;
        });
        if (quer)
            SplitBauteilX(schiene, sm.marken, sm.anzahl(), UeberstandMax, kragmax, off);
        else
            SplitBauteilY(schiene, sm.marken, sm.anzahl(), UeberstandMax, kragmax, off);
    });
    if (!modulGesehen)
        return;
    // The cross rails run under the whole group, not only under the last rail's modules.
    const int32_t a = intervalle(gruppe.groesste - gruppe.kleinste, SchienenDistanz);
    // Replaces what the last rail left in Frei.
    Frei.assign(1, 0);
    Freiz = 0;
    gleichmaessig(gruppe.kleinste - offset, gruppe.groesste + offset, a, [&](int32_t h) {
        Frei.push_back(h);
        ++Freiz;
    });
}

// An imaginary purlin: a bare record with its rectangle, layer and test mark only.
void phantasiePfette(int32_t x, int32_t y)
{
    core::State& cs = core::state();
    Bauteil p;
    p.Layer = layer::L_MONTAGELINIE;
    p.Test = 1;
    p.Rechteck = RECTL{x, y - 1, x + 1, y + 1};
    // The record is stored at the next free index before the count is raised to include it.
    const int32_t n = cs.AnzahlBauteile + 1;
    core::setzeBauteil(n, std::move(p));
    cs.AnzahlBauteile = n;
}

} // namespace

int32_t intervalle(int64_t strecke, int64_t abstand)
{
    if (abstand <= 0)
        return 1;
    // Rounds up, except that an excess below a hundredth of the spacing opens no further interval:
    // 2005 at spacing 1000 gives 2, 2020 gives 3.
    const double n = std::floor(static_cast<double>(strecke) / static_cast<double>(abstand) + 0.99);
    if (n < 1)
        return 1;
    // Limited before the cast, since converting a double outside the int32_t range is undefined.
    return n > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(n);
}

void mont5_TrennVertikalSchienenModulFreiAbstand(int32_t L_MONT2, int32_t nurselected, float ydiff,
                                                 int32_t SchienenDistanz, int32_t offset, std::vector<int32_t>& Frei,
                                                 int32_t& Freiz, int32_t UeberstandMax, int32_t kragmax, int32_t off)
{
    freiAbstand(false, L_MONT2, nurselected, ydiff, SchienenDistanz, offset, Frei, Freiz, UeberstandMax, kragmax, off);
}

void mont5_TrennHorizontalSchienenModulFreiAbstand(int32_t L_MONT2, int32_t nurselected, float ydiff,
                                                   int32_t SchienenDistanz, int32_t offset, std::vector<int32_t>& Frei,
                                                   int32_t& Freiz, int32_t UeberstandMax, int32_t kragmax,
                                                   int32_t off)
{
    freiAbstand(true, L_MONT2, nurselected, ydiff, SchienenDistanz, offset, Frei, Freiz, UeberstandMax, kragmax, off);
}

void mont5_TrennVertikalSchienenModulPhantasiePfetten(int32_t Hakenabstand, int32_t L_MONT2, int32_t nurselected,
                                                      int32_t UeberstandMax, int32_t kragmax, int32_t off)
{
    const Schnittart art{.band = Modulband::GanzesModul, .nurselected = nurselected};
    const int64_t dachHoehe = project::state().dach.DachYmm;
    schnittLauf(L_MONT2, art, [&](int32_t schiene, Schienenmarken& sm) {
        if (sm.anzahl() == 0) {
            core::state().Bauteile.at(static_cast<size_t>(schiene)).Loeschflag = 1;
            return;
        }
        const Spanne s = spanne(sm);
        // Clamped to the roof, so the margin adds nothing above 0 or beyond the roof height.
        const int64_t lo = std::max<int64_t>(0, s.kleinste - pfettenRand);
        const int64_t hi = std::min(dachHoehe, s.groesste + pfettenRand);
        // At least one purlin at each end; without a spacing none between them.
        int32_t n = 2;
        // Counts purlins, one more than intervals, hence the added spacing. For 2100 mm at spacing
        // 800, 2900 / 800 gives 4 purlins, 700 mm apart. The minimum of 2 keeps n - 1 from being
        // zero below.
        if (Hakenabstand > 0)
            n = std::max(2, intervalle(Hakenabstand + hi - lo, Hakenabstand));
        const int32_t schritt = rundeOderUeberlauf(static_cast<double>(hi - lo) / (n - 1));
        // Taken as a plain number before the loop, because the purlins appended there may move the
        // component array.
        const int32_t x = mittelstreifen(core::state().Bauteile.at(static_cast<size_t>(schiene)).Rechteck, false).Left;
        int64_t y = lo;
        for (int32_t k = 0; k < n; ++k, y += schritt) {
            sm.marken.push_back({rundeOderUeberlauf(static_cast<double>(y)), artS(), 0});
            phantasiePfette(x, rundeOderUeberlauf(static_cast<double>(y)));
        }
        SplitBauteilY(schiene, sm.marken, sm.anzahl(), UeberstandMax, kragmax, off);
    });
}

} // namespace mounting
