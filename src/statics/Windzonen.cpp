/*
 * Lays out the wind zones of a roof face for four wind directions and the grid of load areas, and
 * formats numbers with two decimals. zonenmasse derives the edge distances from the roof's size,
 * height and pitch; the mach functions build rectangles from them, and anfuegen clips each to the
 * face. The finished list goes into state() together with its count and is stretched there in
 * place, so the stretching belongs once to each newly built list. Element 0 of a list is a
 * placeholder: entries start at 1 and the count is size - 1.
 */
#include "Windzonen.h"
#include "core/Hilfen.h"
#include "core/OptionenModell.h"
#include "core/Syntax.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace statics {

namespace {

constexpr int32_t OhneGebaeudeHoehe = 15000;

// Appends the candidate clipped to the face, or nothing when the face leaves nothing of it.
void anfuegen(std::vector<Lastzone>& ziel, const QString& name, int32_t richtung, int64_t x, int64_t y,
              int64_t w, int64_t hoehe, const Zonenmasse& m)
{
    // The callers work in 64 bits, so sums and differences of the roof's measures cannot overflow
    // before they are narrowed here.
    int32_t cx = alsLong(x), cy = alsLong(y), cw = alsLong(w), ch = alsLong(hoehe);
    if (!clipRechteck(cx, cy, cw, ch, m.B, m.H))
        return;
    Lastzone z;
    z.Name = name;
    z.Richtung = richtung;
    z.Rechteck = rechteckAusPunkten(cx, cy, cx + cw, cy + ch);
    ziel.push_back(std::move(z));
}

// Takes the contents of z away from the caller. The count must be set before the stretching, which
// reads it to know how far to go.
void fertigWindzonen(std::vector<Lastzone>& z)
{
    State& st = state();
    st.Windzonen = std::move(z);
    st.AnzahlWindzonen = static_cast<int32_t>(st.Windzonen.size()) - 1;
    streckeWindzonen();
}

// Creates the placeholder at index 0 and reserves room for it besides the platz entries.
std::vector<Lastzone> neu(size_t platz)
{
    std::vector<Lastzone> z(1);
    z.reserve(platz + 1);
    return z;
}

void machLastflaechenRaster(Dachform form)
{
    using namespace zonen;
    const Zonenmasse m = zonenmasse(form);
    const int64_t B = m.B, H = m.H;
    // Eight edges across and six down make 7 times 5 cells, the 35 reserved below.
    std::array<int64_t, 8> xs{0, m.ep10, m.e4, m.ep2, B - m.ep2, B - m.e4, B - m.ep10, B};
    std::array<int64_t, 6> ys{0, m.d, m.dp, H - m.dp, H - m.d, H};
    // The edges are not in order by themselves. With B = 4000 and ep2 = 5000, B - ep2 is -1000 and
    // lies left of 0; unsorted, neighbouring edges would give negative widths. What lies outside
    // the face is clipped away.
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    std::vector<Lastzone> z = neu(35);
    for (size_t i = 1; i < xs.size(); ++i)
        for (size_t j = 1; j < ys.size(); ++j)
            anfuegen(z, A, 0, xs[i - 1], ys[j - 1], xs[i] - xs[i - 1], ys[j] - ys[j - 1], m);
    State& st = state();
    st.Lastflaechen = std::move(z);
    st.AnzahlLastflaechen = static_cast<int32_t>(st.Lastflaechen.size()) - 1;
    streckeLastflaechen();
}

// Compares exactly, letter case included. A roof whose type is spelled in one of these ways is
// left unstretched by strecke.
bool dialogSchreibweise(const QString& art)
{
    for (const char* s : {"Walm", "Sattel", "Trog", "Pult", "Flach"})
        if (art == QLatin1String(s))
            return true;
    return false;
}

void strecke(std::vector<Lastzone>& liste, int32_t anzahl)
{
    const project::Dach& dach = project::state().dach;
    if (dialogSchreibweise(dach.DachArt))
        return;
    const int32_t H = dach.DachYmm;
    // Only r is used, and it depends on the pitch alone, so the form passed here makes no
    // difference.
    const double f = core::optionen().istAn(14) ? 1.0 : zonenmasse(Dachform::Sattel).r;
    const int32_t mitte = rundeBegrenzt(H / 2.0);
    const int32_t n = std::min<int32_t>(anzahl, static_cast<int32_t>(liste.size()) - 1);
    // A distance of 0 stays 0 however large f grows near 90°.
    auto mal = [f](double abstand) { return abstand == 0.0 ? 0.0 : abstand * f; };
    // Stretches the distance to the nearer edge, top or bottom, and stops at the middle so that
    // the halves never cross. With H = 6000 and f = 2, 1000 becomes 2000, 5000 becomes 4000, and
    // 2000 would become 4000 but is held at 3000. The edges 0 and 6000 stay put.
    auto dehne = [&](int32_t& v) {
        if (v > mitte)
            v = std::max(rundeBegrenzt(H - mal(static_cast<double>(H) - v)), mitte);
        else
            v = std::min(rundeBegrenzt(mal(v)), mitte);
    };
    for (int32_t i = 1; i <= n; ++i) {
        RECTL& r = liste[static_cast<size_t>(i)].Rechteck;
        dehne(r.Top);
        dehne(r.Bottom);
    }
}

} // namespace

int32_t begrenzteLaenge(double v, int32_t grenze)
{
    // Has to come before the clamp, which would hand NaN on to the rounding.
    if (std::isnan(v))
        return 0;
    // Widened to double before the sign is dropped, since the smallest int32_t has no positive
    // counterpart of its own type.
    const double g = std::abs(static_cast<double>(grenze));
    return rundeBegrenzt(std::clamp(v, -g, g));
}

// Example for a gable roof (Sattel) with B = 12000, H = 6000, height 8000 and 60°: e is min(12000,
// 16000) = 12000, so e4 = 3000 and e10 = 1200. ep is min(6000 * 2 * 0.5, 16000) = 6000, so ep4 =
// 1500. With r = 2 the depths on the slope are d = 2400 and dp = 3000.
Zonenmasse zonenmasse(Dachform form)
{
    const project::Dach& dach = project::state().dach;
    Zonenmasse m;
    m.B = dach.DachXmm;
    m.H = dach.DachYmm;
    m.h = dach.GebaeudeHoehe == 0 ? OhneGebaeudeHoehe : dach.GebaeudeHoehe;
    m.cosa = std::cos(static_cast<double>(dach.Dachwinkel) / 180.0 * 3.14159);
    m.r = 1.0 / m.cosa;
    const double zweiH = 2.0 * m.h;

    m.e = rundeBegrenzt(std::min<double>(m.B, zweiH));
    m.e2 = rundeBegrenzt(m.e / 2.0);
    m.e4 = rundeBegrenzt(m.e / 4.0);
    m.e10 = rundeBegrenzt(m.e / 10.0);
    if (form == Dachform::Flach) {
        m.ep = rundeBegrenzt(std::min<double>(m.H, zweiH));
    } else {
        // H runs along the slope and the cosine brings it to its ground length. A Pult roof has
        // one such face, the others count two.
        const double c = form == Dachform::Pult ? 1.0 : 2.0;
        m.ep = rundeBegrenzt(std::min(rundeGerade(m.H * c * m.cosa), zweiH));
    }
    m.ep2 = rundeBegrenzt(m.ep / 2.0);
    m.ep4 = rundeBegrenzt(m.ep / 4.0);
    m.ep10 = rundeBegrenzt(m.ep / 10.0);
    if (form == Dachform::Flach) {
        m.d = m.e10;
        m.dp = m.ep4;
    } else {
        // Near 90° the inverse cosine runs off: the depths are held to the face's height
        // before they become whole millimetres.
        m.d = begrenzteLaenge(rundeGerade(m.e10 * m.r), m.H);
        m.dp = begrenzteLaenge(rundeGerade(m.ep4 * m.r), m.H);
    }
    return m;
}

void machWindzonenFlach()
{
    using namespace zonen;
    const Zonenmasse m = zonenmasse(Dachform::Flach);
    const int64_t B = m.B, H = m.H;
    std::vector<Lastzone> z = neu(20);
    anfuegen(z, F, 0, 0, H - m.e10, m.e4, m.e10, m);
    anfuegen(z, G, 0, m.e4, H - m.e10, B - m.e2, m.e10, m);
    anfuegen(z, F, 0, B - m.e4, H - m.e10, m.e4, m.e10, m);
    anfuegen(z, Hz, 0, 0, H - m.e2, B, m.e2 - m.e10, m);
    anfuegen(z, I, 0, 0, 0, B, H - m.e2, m);
    anfuegen(z, F, 270, B - m.ep10, 0, m.ep10, m.ep4, m);
    anfuegen(z, G, 270, B - m.ep10, m.ep4, m.ep10, H - m.ep2, m);
    anfuegen(z, F, 270, B - m.ep10, H - m.ep4, m.ep10, m.ep4, m);
    anfuegen(z, Hz, 270, B - m.ep2, 0, m.ep2 - m.ep10, H, m);
    anfuegen(z, I, 270, 0, 0, B - m.ep2, H, m);
    anfuegen(z, F, 180, 0, 0, m.e4, m.e10, m);
    anfuegen(z, G, 180, m.e4, 0, B - m.e2, m.e10, m);
    anfuegen(z, F, 180, B - m.e4, 0, m.e4, m.e10, m);
    anfuegen(z, Hz, 180, 0, m.e10, B, m.e2 - m.e10, m);
    anfuegen(z, I, 180, 0, m.e2, B, H - m.e2, m);
    anfuegen(z, F, 90, 0, 0, m.ep10, m.ep4, m);
    anfuegen(z, G, 90, 0, m.ep4, m.ep10, H - m.ep2, m);
    anfuegen(z, F, 90, 0, H - m.ep4, m.ep10, m.ep4, m);
    anfuegen(z, Hz, 90, m.ep10, 0, m.ep2 - m.ep10, H, m);
    anfuegen(z, I, 90, m.ep2, 0, B - m.ep2, H, m);
    fertigWindzonen(z);
}

// The side winds 90 and 270 have different corner zones, FH at the top and FT at the bottom. For 0
// and 180 Hz takes all beyond the edge strip of depth d; when d reaches H, nothing is left for it.
void machWindzonenPult()
{
    using namespace zonen;
    const Zonenmasse m = zonenmasse(Dachform::Pult);
    const int64_t B = m.B, H = m.H, d = m.d, dp = m.dp;
    std::vector<Lastzone> z = neu(18);
    anfuegen(z, F, 0, 0, H - d, m.e4, d, m);
    anfuegen(z, G, 0, m.e4, H - d, B - m.e2, d, m);
    anfuegen(z, F, 0, B - m.e4, H - d, m.e4, d, m);
    anfuegen(z, Hz, 0, 0, 0, B, H - d, m);
    anfuegen(z, FH, 270, B - m.ep10, 0, m.ep10, dp, m);
    anfuegen(z, G, 270, B - m.ep10, dp, m.ep10, H - 2 * dp, m);
    anfuegen(z, FT, 270, B - m.ep10, H - dp, m.ep10, dp, m);
    anfuegen(z, Hz, 270, B - m.ep2, 0, m.ep2 - m.ep10, H, m);
    anfuegen(z, I, 270, 0, 0, B - m.ep2, H, m);
    anfuegen(z, F, 180, 0, 0, m.e4, d, m);
    anfuegen(z, G, 180, m.e4, 0, B - m.e2, d, m);
    anfuegen(z, F, 180, B - m.e4, 0, m.e4, d, m);
    anfuegen(z, Hz, 180, 0, d, B, H - d, m);
    anfuegen(z, FH, 90, 0, 0, m.ep10, dp, m);
    anfuegen(z, G, 90, 0, dp, m.ep10, H - 2 * dp, m);
    anfuegen(z, FT, 90, 0, H - dp, m.ep10, dp, m);
    anfuegen(z, Hz, 90, m.ep10, 0, m.ep2 - m.ep10, H, m);
    anfuegen(z, I, 90, m.ep2, 0, B - m.ep2, H, m);
    fertigWindzonen(z);
}

void machWindzonenSattel()
{
    using namespace zonen;
    const Zonenmasse m = zonenmasse(Dachform::Sattel);
    const int64_t B = m.B, H = m.H, d = m.d, dp = m.dp;
    std::vector<Lastzone> z = neu(14);
    anfuegen(z, F, 0, 0, H - d, m.e4, d, m);
    anfuegen(z, G, 0, m.e4, H - d, B - 2 * int64_t(m.e4), d, m);
    anfuegen(z, F, 0, B - m.e4, H - d, m.e4, d, m);
    anfuegen(z, Hz, 0, 0, 0, B, H - d, m);
    // Side winds have a single corner zone here, F at the bottom; G runs from there to the top
    // edge.
    anfuegen(z, G, 90, 0, 0, m.ep10, H - dp, m);
    anfuegen(z, F, 90, 0, H - dp, m.ep10, dp, m);
    anfuegen(z, Hz, 90, m.ep10, 0, m.ep2 - m.ep10, H, m);
    anfuegen(z, I, 90, m.ep2, 0, B - m.ep2, H, m);
    anfuegen(z, J, 180, 0, 0, B, d, m);
    anfuegen(z, I, 180, 0, d, B, H - d, m);
    anfuegen(z, G, 270, B - m.ep10, 0, m.ep10, H - dp, m);
    anfuegen(z, F, 270, B - m.ep10, H - dp, m.ep10, dp, m);
    anfuegen(z, Hz, 270, B - m.ep2, 0, m.ep2 - m.ep10, H, m);
    anfuegen(z, I, 270, 0, 0, B - m.ep2, H, m);
    fertigWindzonen(z);
}

void machLastflaechenFlach() { machLastflaechenRaster(Dachform::Flach); }
void machLastflaechenPult() { machLastflaechenRaster(Dachform::Pult); }
void machLastflaechenSattel() { machLastflaechenRaster(Dachform::Sattel); }

void streckeWindzonen()
{
    State& st = state();
    strecke(st.Windzonen, st.AnzahlWindzonen);
}

void streckeLastflaechen()
{
    State& st = state();
    strecke(st.Lastflaechen, st.AnzahlLastflaechen);
}

// Writes no closing zero: the returned length tells where the text ends, and out needs room for
// one character more than the number routines write.
int rundeNk2Zeichen(double x, char* out)
{
    // Rounds up only from about eight tenths of a hundredth: 1.239 gives 124 hundredths, 1.237
    // gives 123.
    const double hundertstel = std::floor(x * 100.0 + 0.2);
    // Below 10^15 hundredths the digits are those of the whole number (false for NaN).
    const int n = std::fabs(hundertstel) < 1e15 ? zahlZeichenFestkomma(static_cast<int64_t>(hundertstel), 2, out)
                                                : zahlZeichenD(hundertstel / 100.0, out);
    // " .5" and "-.5" get their 0 before the point, the first in place of its blank.
    if (n >= 2 && out[0] == ' ' && out[1] == '.') {
        out[0] = '0';
        return n;
    }
    if (n >= 2 && out[0] == '-' && out[1] == '.') {
        // Moves from the back so that no character is overwritten before it is copied: "-.5"
        // becomes "-0.5", and the length grows from 3 to 4.
        for (int i = n; i > 1; --i)
            out[i] = out[i - 1];
        out[1] = '0';
        return n + 1;
    }
    return n;
}

QString rundeNk2(double x)
{
    char t[ZahlZeichenMax];
    // The call fills t while the arguments are evaluated, so the characters are in place when
    // fromLatin1 reads them.
    return QString::fromLatin1(t, rundeNk2Zeichen(x, t));
}

} // namespace statics
