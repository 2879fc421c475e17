/*
 * Builds the wind zones and the load areas of a hip roof face as lists of rectangles in state().
 * Both builders first empty their list, take the hip edge from walmgeometrie() and stop with a
 * protocol line when there is none; otherwise walmmasse() supplies the depths and widths. Sloping
 * edges become stacks of equal steps, moved sideways by a fixed amount per row. Entry 0 of a list
 * is a blank placeholder, so the counts are the size less one, and a finished list is moved into
 * the state in one go.
 */
#include "WindzonenWalm.h"
#include "Windzonen.h"
#include "StaticsState.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "project/DachDialogLogik.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <limits>

namespace statics {

namespace {

// Appends the rectangle when both its sizes are positive; the face does not clip it.
void anfuegenUngeschnitten(std::vector<Lastzone>& ziel, const QString& name, int32_t richtung, int64_t x, int64_t y, int64_t w,
              int64_t h)
{
    // Callers subtract widths without looking at the sign; a result of 0 or less simply means no
    // cell. The corner sums are formed in 64 bits and narrowed only afterwards.
    if (w <= 0 || h <= 0)
        return;
    Lastzone z;
    z.Name = name;
    z.Richtung = richtung;
    z.Rechteck = rechteckAusPunkten(alsLong(x), alsLong(y), alsLong(x + w), alsLong(y + h));
    ziel.push_back(std::move(z));
}

// The quantities of the hip roof: those of a gable face (c = 2), with the eave depth dA equal
// to t when the option box "Check14" is on.
struct Walmmasse {
    Zonenmasse z;
    int64_t B = 0, H = 0, F = 0;
    // t is e/10 and q is e/4 of directions 0 and 180; u is e'/10 and v is e'/2 of directions 90
    // and 270.
    int64_t t = 0, q = 0, dA = 0, u = 0, v = 0;
};

Walmmasse walmmasse()
{
    Walmmasse w;
    w.z = zonenmasse(Dachform::Walm);
    w.B = w.z.B;
    w.H = w.z.H;
    w.F = project::state().dach.Firstbreite;
    w.t = w.z.e10;
    w.q = w.z.e4;
    w.dA = core::optionen().istAn(14) ? w.t : w.z.d;
    w.u = w.z.ep10;
    w.v = w.z.ep2;
    return w;
}

bool pruefe(const char* routine, const Walmgeometrie& g)
{
    if (g.gueltig)
        return true;
    schreibProt(QStringLiteral("F:") + QLatin1String(routine) + QStringLiteral(" ") +
                project::dachdialogtext::FalscheFirstbreite);
    return false;
}

} // namespace

Walmgeometrie walmgeometrie()
{
    const project::Dach& d = project::state().dach;
    Walmgeometrie g;
    // The cast keeps half millimetres. A face 10000 wide and 6000 high with a ridge of 4000 gives
    // p = 3000 and k = 2. Without a hip edge k stays 0, so gueltig has to be asked before anything
    // is divided by k.
    g.p = (static_cast<double>(d.DachXmm) - d.Firstbreite) / 2.0;
    g.gueltig = g.p > 0 && d.DachYmm > 0;
    g.k = g.gueltig ? d.DachYmm / g.p : 0.0;
    return g;
}

bool machWindzonenWalm()
{
    using namespace zonen;
    State& st = state();
    const Walmgeometrie geo = walmgeometrie();
    st.Windzonen.assign(1, Lastzone());
    st.AnzahlWindzonen = 0;
    if (!pruefe("machWindzonenWalm", geo))
        return false;
    const Walmmasse w = walmmasse();
    const double p = geo.p, k = geo.k;
    const int64_t B = w.B, H = w.H, t = w.t, q = w.q, dA = w.dA, u = w.u, v = w.v;
    std::vector<Lastzone> z(1);
    z.reserve(93);

    anfuegenUngeschnitten(z, F, 0, 0, H - dA, q, dA);
    anfuegenUngeschnitten(z, G, 0, q, H - dA, B - 2 * q, dA);
    anfuegenUngeschnitten(z, F, 0, B - q, H - dA, q, dA);
    anfuegenUngeschnitten(z, Hz, 0, 0, 0, B, H - dA);

    // The K strip along the ridge ends where the hip edges cross half of t.
    const double g = p - (t / 2.0) / k;
    // With p = 3000, k = 2 and t = 800 the hip edge lies at g = 2800 at depth 400. For a width of
    // 10000 and a ridge of 4000 the K pieces join up: 2800 to 3600, 3600 to 6400, 6400 to 7200.
    const int64_t kTiefe = rundeBegrenzt(dA / 2.0);
    anfuegenUngeschnitten(z, K, 180, rundeBegrenzt(g), 0, t, kTiefe);
    anfuegenUngeschnitten(z, K, 180, int64_t(rundeBegrenzt(g)) + t, 0, rundeBegrenzt(t / k + w.F - 2.0 * t), kTiefe);
    anfuegenUngeschnitten(z, K, 180, rundeBegrenzt(B - g - t), 0, t, kTiefe);
    anfuegenUngeschnitten(z, I, 180, 0, kTiefe, B, rundeBegrenzt(H - dA / 2.0));
    // A J step starts where the hip edge is at the step's lower border. With the same numbers and
    // H = 6000 the steps are 280 high and 140 apart, from x = 2660 at y = 400 down to x = 0.
    const int64_t dy = rundeBegrenzt((H - 0.5 * t) / 20.0);
    const int64_t dx = rundeBegrenzt(dy / k);
    const int64_t s = rundeBegrenzt(g - dx);
    const int64_t y0 = rundeBegrenzt(t / 2.0);
    for (int64_t n = 0; n < 20; ++n)
        anfuegenUngeschnitten(z, J, 180, s - n * dx, y0 + n * dy, t, dy);
    for (int64_t n = 0; n < 20; ++n)
        anfuegenUngeschnitten(z, J, 180, B - s - t + n * dx, y0 + n * dy, t, dy);

    const int64_t dyL = rundeBegrenzt(H / 20.0);
    const int64_t dxL = rundeBegrenzt(dyL / k);
    const int64_t sL = rundeBegrenzt(p - dxL);
    anfuegenUngeschnitten(z, M, 90, 0, 0, v, H);
    anfuegenUngeschnitten(z, N, 90, v, 0, B - v, H);
    for (int64_t n = 0; n < 20; ++n)
        anfuegenUngeschnitten(z, L, 90, sL - n * dxL, n * dyL, u, dyL);
    anfuegenUngeschnitten(z, N, 270, 0, 0, B - v, H);
    anfuegenUngeschnitten(z, M, 270, B - v, 0, v, H);
    // The right staircase starts one step further right than the mirror of the left one.
    for (int64_t n = 0; n < 20; ++n)
        anfuegenUngeschnitten(z, L, 270, B - sL + dxL - u + n * dxL, n * dyL, u, dyL);

    st.Windzonen = std::move(z);
    st.AnzahlWindzonen = static_cast<int32_t>(st.Windzonen.size()) - 1;
    return true;
}

bool machLastflaechenWalm()
{
    using namespace zonen;
    State& st = state();
    const Walmgeometrie geo = walmgeometrie();
    st.Lastflaechen.assign(1, Lastzone());
    st.AnzahlLastflaechen = 0;
    if (!pruefe("machLastflaechenWalm", geo))
        return false;
    const Walmmasse w = walmmasse();
    const double p = geo.p, k = geo.k;
    const int64_t B = w.B, H = w.H, t = w.t, q = w.q, dA = w.dA, u = w.u, v = w.v;
    const double halb = B / 2.0;
    std::vector<Lastzone> z(1);
    z.reserve(2001);

    // Row n starts at x0 − n · dx, the hip edge at the row's lower border: H = 6000, p = 3000 and
    // k = 2 give dy = 120, dx = 60 and x0 = 2940.
    const int64_t dy = rundeBegrenzt(H / 50.0);
    const int64_t dx = rundeBegrenzt(dy / k);
    const int64_t x0 = rundeBegrenzt(p - dx);
    // The first band is as wide as the smaller depth and the second fills up to the larger one;
    // with equal depths the second has width 0 and drops out.
    const int64_t sn = std::min(t, u);
    const int64_t m = std::max(t, u);

    // The two left bands end at the middle of the face ...
    auto links = [&](const QString& name, int64_t start, int64_t breite) {
        for (int64_t n = 0; n < 50; ++n) {
            const int64_t x = start - n * dx;
            int64_t b = breite;
            if (halb < static_cast<double>(x + b))
                b = rundeBegrenzt(halb - x);
            anfuegenUngeschnitten(z, name, 0, x, n * dy, b, dy);
        }
    };
    // ... and the two right bands start there.
    auto rechts = [&](const QString& name, int64_t start, int64_t breite) {
        for (int64_t n = 0; n < 50; ++n) {
            int64_t x = start + n * dx;
            int64_t b = breite;
            if (halb > static_cast<double>(x)) {
                b = rundeBegrenzt(x + breite - halb);
                x = rundeBegrenzt(halb);
            }
            anfuegenUngeschnitten(z, name, 0, x, n * dy, b, dy);
        }
    };
    links(A, x0, sn);
    links(A, x0 + sn, m - sn);
    rechts(A, B - x0 - sn, sn);
    rechts(At, B - x0 - m, m - sn);

    for (int64_t n = 0; n < 50; ++n) {
        const int64_t y = n * dy;
        const int64_t xL = x0 + m - n * dx;
        const int64_t r = B - 2 * xL;
        if (r <= 0)
            continue;
        std::vector<int64_t> breiten;
        // The widths of each choice add up to r: B = 10000, xL = 1000 and v = 2000 give 1000, 6000
        // and 1000. Rows above the eave depth are cut at e'/2, rows within it at e/4 and, near the
        // corners, also at m.
        if (B > 2 * v && xL < v) {
            if (y < H - dA)
                breiten = {v - xL, B - 2 * v, v - xL};
            else if (xL > m)
                breiten = B >= 2 * q && xL < q ? std::vector<int64_t>{q - xL, B - 2 * q, q - xL} : std::vector<int64_t>{r};
            else
                breiten = {m - xL, q - m, B - 2 * q, q - m, m - xL};
        } else {
            const int64_t halbe = rundeBegrenzt(r / 2.0);
            breiten = {halbe, halbe};
        }
        int64_t x = xL;
        for (const int64_t b : breiten) {
            anfuegenUngeschnitten(z, A, 0, x, y, b, dy);
            x += std::max<int64_t>(b, 0);
        }
    }

    st.Lastflaechen = std::move(z);
    st.AnzahlLastflaechen = static_cast<int32_t>(st.Lastflaechen.size()) - 1;
    // Takes its input from state(), so the finished list has to be stored there first.
    streckeLastflaechen();
    return true;
}

} // namespace statics
