/*
 * Draws the component plan onto a picture or a printer page. A pass works out the visible section,
 * leaves the mapping in the plan state, and paints the grid, logo and components at once, while
 * labels are only collected in the PlanZeichnung. The component labels may then be moved apart
 * with the help of BoxRaster, the dimension chains add theirs, and the labels that lie within the
 * frame are written near the end. The steps hand on font, colour, label height and counts through
 * that context, so their order matters.
 */
#include "PlanRenderer.h"
#include "DrawingSurface.h"
#include "DruckerFlaeche.h"
#include "PlanState.h"
#include "PlanZeichnung.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/BgrFarbe.h"
#include "drawing/DrawingState.h"
#include "drawing/PlanAbbildung.h"
#include "project/ProjectState.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace reports {

namespace {

// True while a pass runs. It is one flag for all targets, so a screen pass and a printer pass also
// shut each other out.
bool gezeichnet = false;

} // namespace

bool planWirdGezeichnet() { return gezeichnet; }

// In black print every colour sent through here becomes 0, fills included; code that sets a colour
// without it keeps that colour.
int32_t sw(int32_t farbe)
{
    return plan().aktSetup.BlackPrint != 0 ? 0 : farbe;
}

// Grows or shrinks a rectangle about its centre: 0 to 1000 with faktor 1.1 becomes -50 to 1050.
// Width and height are read before an edge moves, so both sides move by the same share. A
// backwards rectangle grows outwards too, because its negative width turns the signs.
void vergroessereRect(RECTL& rect, float faktor)
{
    const float d = (faktor - 1.0f) / 2.0f;
    const double w = static_cast<double>(rect.Right) - rect.Left;
    const double h = static_cast<double>(rect.Bottom) - rect.Top;
    const double dd = d;
    rect.Left = rundeBegrenzt(rect.Left - w * dd);
    rect.Right = rundeBegrenzt(rect.Right + w * dd);
    rect.Top = rundeBegrenzt(rect.Top - h * dd);
    rect.Bottom = rundeBegrenzt(rect.Bottom + h * dd);
}

// The common part of two rectangles. Rectangles that only touch have none: the result is then all
// zeros and the answer false. The part is built in a local first, so ergebnis may be the same
// object as a or b.
bool schneideRect(RECTL& ergebnis, const RECTL& a, const RECTL& b)
{
    RECTL r;
    r.Left = std::max(a.Left, b.Left);
    r.Top = std::max(a.Top, b.Top);
    r.Right = std::min(a.Right, b.Right);
    r.Bottom = std::min(a.Bottom, b.Bottom);
    if (r.Left >= r.Right || r.Top >= r.Bottom) {
        ergebnis = RECTL{};
        return false;
    }
    ergebnis = r;
    return true;
}

// The same strict test as in schneideRect: 0 to 100 and 100 to 200 do not overlap, and a box
// without area overlaps nothing. BoxRaster relies on the latter when it leaves such boxes out.
bool ueberlappen(const RECTL& a, const RECTL& b)
{
    return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) &&
           std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

// ---- the drawing context ----

PlanZeichnung::PlanZeichnung(DrawingSurface& flaeche, int32_t planZiel) : s(flaeche), ziel(planZiel) {}

// Writes a log line and returns; the drawing goes on.
void PlanZeichnung::fehler(const QString& text)
{
    schreibProt(QStringLiteral("F:zeigbauteileblue:") + text);
}

// Rounds v into ziel when it fits. Otherwise it logs the overflow and leaves ziel as it was, so a
// caller has to look at the answer or be content with the old value.
bool PlanZeichnung::ganz(double v, int32_t& ziel)
{
    const auto r = rundePassend(v);
    if (!r) {
        fehler(QStringLiteral("Überlauf"));
        return false;
    }
    ziel = *r;
    return true;
}

void PlanZeichnung::schrift(double punkte)
{
    // Written as a negation so that a NaN is refused as well. A refused size leaves the surface
    // with the font size it had.
    if (!(punkte > 0) || punkte > 2160) {
        fehler(QStringLiteral("Ungültiger Eigenschaftswert"));
        return;
    }
    s.setFontSize(punkte);
}

// Keeps the colour in fc besides setting it: linie and rahmen go back to fc, and new labels take
// it as theirs.
void PlanZeichnung::vordergrund(int32_t farbe)
{
    fc = farbe;
    s.setForeColor(drawing::farbeAusBgr(farbe));
}

// Draws in a colour of its own and then returns to fc, so the colour of the texts that follow is
// not disturbed.
void PlanZeichnung::linie(double x1, double y1, double x2, double y2, int32_t farbe)
{
    s.setForeColor(drawing::farbeAusBgr(farbe));
    s.line(x1, y1, x2, y2);
    s.setForeColor(drawing::farbeAusBgr(fc));
}

void PlanZeichnung::rahmen(const RECTL& r, int32_t farbe)
{
    s.setForeColor(drawing::farbeAusBgr(farbe));
    s.rectangle(r.Left, r.Top, r.Right, r.Bottom);
    s.setForeColor(drawing::farbeAusBgr(fc));
}

// Takes colour and height from fc and H at the moment of the call; the caller has measured w in
// the font it wants. List and count grow together, and since readers start at index 1, the list
// needs an entry 0 in front.
void PlanZeichnung::fuegeBeschriftungAn(const QString& text, int32_t x, int32_t y, int32_t w)
{
    PlanBeschriftung b;
    b.Text = text;
    b.Rahmen = RECTL{x, y, x + w, y + H};
    b.Farbe = fc;
    Beschriftungen.push_back(std::move(b));
    ++AnzahlBeschriftungen;
}

// The layerAn service, when set, decides alone. Only without it does the set-up count, where a
// layer outside the list is off.
bool PlanZeichnung::layerAn(int layer) const
{
    const PlanDienste& d = plan().dienste;
    if (d.layerAn)
        return d.layerAn(layer);
    const auto& an = plan().aktSetup.LayerAn;
    return layer >= 0 && layer < static_cast<int>(an.size()) && an[static_cast<size_t>(layer)] != 0;
}

namespace {

// Step 9: rectangles and texts of the live components, in the order of Bauteile.
void zeichneBauteile(PlanZeichnung& z)
{
    PlanState& ps = plan();
    PlanSetup& st = ps.aktSetup;
    const core::State& cs = core::state();
    const int32_t dachY = project::state().dach.DachYmm;
    // Components are counted from 1; the cap keeps a count larger than the list from reading past
    // its end.
    const int32_t anzahl = std::min<int32_t>(cs.AnzahlBauteile, static_cast<int32_t>(cs.Bauteile.size()) - 1);

    // The width and height of "12" in twips at the scale font's points (what a printer holds
    // at this step), the same for screen and printer and without asking a printer.
    const double schriftVorher = z.s.fontSize();
    z.schrift(st.PrintFontSize3);
    const double TW12 = z.s.textWidth(QStringLiteral("12"));
    const double TH12 = z.s.textHeight(QStringLiteral("12"));
    // Back to the earlier size, because the label widths in the loop are measured with it.
    z.s.setFontSize(schriftVorher);

    for (int32_t k = 1; k <= anzahl; ++k) {
        const Bauteil& bt = cs.Bauteile[static_cast<size_t>(k)];
        // Deleted components are passed over but keep their place, so the number shown after "#"
        // is the position in Bauteile.
        if (bt.Loeschflag != 0)
            continue;
        const int layer = bt.Layer;
        // Checked before the layer is used as an index into the per-layer settings.
        if (layer < 0 || layer > 12) {
            z.fehler(IndexFehlerText);
            continue;
        }
        const size_t L = static_cast<size_t>(layer);
        if (!z.layerAn(layer))
            continue;
        int32_t w = bt.Istbreite, h = bt.Isthoehe, x = bt.PosX, y = bt.PosY;
        // A component below the minimum on both axes is drawn at the minimum size about its own
        // centre: 100 wide at x 1000 with MinX 300 becomes 300 wide at x 900. A long narrow one
        // stays as it is, since one axis is large enough.
        if (st.UseMin[L] != 0 && w < st.MinX && h < st.MinY) {
            int32_t nx = x, ny = y;
            // Both new positions have to fit before either is taken; otherwise the component keeps
            // its real place and size.
            if (z.ganz(x - (static_cast<double>(st.MinX) - w) / 2.0, nx) &&
                z.ganz(y - (static_cast<double>(st.MinY) - h) / 2.0, ny)) {
                x = nx;
                y = ny;
                w = st.MinX;
                h = st.MinY;
            }
        }
        // The far edges are added in 64 bits and clamped, since a position near the 32-bit limit
        // plus a size could overflow.
        const RECTL roh{x, y, static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} + w, INT32_MIN, INT32_MAX)),
                        static_cast<int32_t>(std::clamp<int64_t>(int64_t{y} + h, INT32_MIN, INT32_MAX))};
        RECTL r;
        // Only the part inside the whole-roof window is drawn. The label texts below still use the
        // unclipped position and size.
        if (!schneideRect(r, roh, z.R))
            continue;
        RECTL P;
        rectAufBild(r, P, z.A);
        // The set-up's own entry is passed by reference, so a width not above 0 is corrected there
        // as well.
        z.s.setLineWidth(planLinienDicke(z.ziel, st.Dicke[L]));

        const int32_t farbe = sw(ps.BC[L]);
        if (layer == 7 || layer == 8) {
            // Either a filled area with a black label, or an outline in the layer's colour, with
            // both diagonals if wanted.
            if (st.ZeigFlaeche != 0) {
                z.s.fill(P.Left, P.Top, P.Right, P.Bottom, drawing::farbeAusBgr(farbe));
                z.vordergrund(sw(0));
            } else {
                z.vordergrund(farbe);
                z.s.rectangle(P.Left, P.Top, P.Right, P.Bottom);
                if (st.ZeigFlaecheKreuz != 0) {
                    z.s.line(P.Left, P.Top, P.Right, P.Bottom);
                    z.s.line(P.Right, P.Top, P.Left, P.Bottom);
                }
            }
        } else if (layer != 9) {
            // Layer 9 gets no rectangle and sets no colour, so its label takes the one last set.
            z.vordergrund(farbe);
            z.s.rectangle(P.Left, P.Top, P.Right, P.Bottom);
        }

        // The height of the label boxes from here on, and later the row step of
        // optimiereBeschriftungen.
        z.H = rundeBegrenzt(TH12);

        QString text;
        const QString& abk = st.Text[L];
        // A leading apostrophe hides the abbreviation only; number, position and length may still
        // follow.
        if (!abk.startsWith(QLatin1Char('\'')))
            text += abk;
        if (st.ZeigNummer[L] != 0)
            text += QStringLiteral("#") + zahlN(k);
        if (st.ZeigXy[L] != 0) {
            // With Y swapped the value counts from the opposite edge: y 3000 on a roof of 8000
            // shows 5000.
            const int64_t yy = st.YTausch != 0 ? int64_t{dachY} - y : y;
            text += zahlN(x) + QStringLiteral(":") + QString::number(yy);
        }
        if (st.ZeigLaenge != 0 && (layer == 4 || layer == 5))
            text += QStringLiteral(" L") + QString::number(h >= w ? h : w);

        switch (layer) {
        // The offset from the top left corner differs by layer, so that labels of components at
        // one place fall on different rows: layer 2 one row up, 1 level, 4 one row down, 5 two
        // rows down.
        case 1: z.dx = TW12; z.dy = 0; break;
        case 2: z.dx = TW12; z.dy = -TH12; break;
        case 4: z.dx = TW12; z.dy = TH12; break;
        case 5: z.dx = TW12; z.dy = 2 * TH12; break;
        case 6: case 7: case 8: case 9:
            // Half the box less half the text centres the label horizontally; its top starts at
            // the middle of the height.
            z.dx = (static_cast<double>(P.Right) - P.Left) / 2 - z.s.textWidth(text) / 2;
            z.dy = (static_cast<double>(P.Bottom) - P.Top) / 2;
            break;
        case 11: case 12: z.dx = TW12; z.dy = -TH12 / 2; break;
        default: break;   // 0, 3 and 10 keep the offset of the component texted before
        }
        // Comes after the switch on purpose of order: a component without text still sets the
        // offset that layers 0, 3 and 10 take over.
        if (text.isEmpty())
            continue;
        int32_t ax = 0, ay = 0, W = 0;
        // A label whose place or width does not fit 32 bits is left out; its rectangle is already
        // drawn.
        if (!z.ganz(P.Left + z.dx, ax) || !z.ganz(P.Top + z.dy, ay) || !z.ganz(z.s.textWidth(text), W))
            continue;
        // Only the label's top left corner has to lie on the target; schreibeBeschriftungen deals
        // with the rest of the width.
        if (z.A.BildMinX <= ax && ax <= z.A.BildMaxX && z.A.BildMinY <= ay && ay <= z.A.BildMaxY)
            z.fuegeBeschriftungAn(text, ax, ay, W);
    }
}

// ---- the text optimisation, through a grid of the boxes ----

// The boxes of the texts in cells, so that a box is tested only against its neighbours. The
// answers are those of testing every text in list order: which boxes overlap does not depend
// on the order they are found in, and the pairs are still taken in the order a < b.
class BoxRaster {
public:
    // Cells are as large as the average box that has an area, and at least 1, so a usual box
    // touches only a few. The list is held by reference: it must outlive the grid, and a box may
    // only change between entfernen and einfuegen.
    BoxRaster(const std::vector<PlanBeschriftung>& liste, int32_t n) : liste_(liste)
    {
        double sw = 0, sh = 0;
        int32_t m = 0;
        for (int32_t i = 1; i <= n; ++i) {
            const RECTL& r = liste[static_cast<size_t>(i)].Rahmen;
            if (r.Right > r.Left && r.Bottom > r.Top) {
                sw += static_cast<double>(r.Right) - r.Left;
                sh += static_cast<double>(r.Bottom) - r.Top;
                ++m;
            }
        }
        cw_ = m > 0 ? std::max(1.0, sw / m) : 1.0;
        ch_ = m > 0 ? std::max(1.0, sh / m) : 1.0;
        for (int32_t i = 1; i <= n; ++i)
            einfuegen(i);
    }

    // Enters text i in each cell its box touches, or in gross_ if there would be too many.
    void einfuegen(int32_t i) { besuche(liste_[static_cast<size_t>(i)].Rahmen, [&](std::vector<int32_t>& z) { z.push_back(i); }, i); }
    void entfernen(int32_t i)
    {
        // Finds the cells from the present box, so it has to run before that box is changed;
        // otherwise the old cells would keep the entry.
        besuche(liste_[static_cast<size_t>(i)].Rahmen, [&](std::vector<int32_t>& z) {
            auto it = std::find(z.begin(), z.end(), i);
            if (it != z.end()) {
                *it = z.back();
                // The last entry has filled the gap, which is quick but loses the order within the
                // cell; callers that need an order have to sort.
                z.pop_back();
            }
        }, i);
    }

    // Every text whose box may overlap r (each once, unsorted), the oversized ones included.
    void kandidaten(const RECTL& r, std::vector<int32_t>& aus)
    {
        aus.clear();
        // A new mark for each query makes all earlier ones stale, so gesehen_ need not be cleared.
        // A text lying in several cells is then still reported once.
        ++marke_;
        if (gesehen_.size() < liste_.size())
            gesehen_.resize(liste_.size(), 0);
        auto nimm = [&](int32_t k) {
            if (gesehen_[static_cast<size_t>(k)] != marke_) {
                gesehen_[static_cast<size_t>(k)] = marke_;
                aus.push_back(k);
            }
        };
        // Oversized boxes lie in no cell, so they are candidates for every query.
        for (int32_t k : gross_)
            nimm(k);
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            return;
        int64_t x0, x1, y0, y1;
        zellen(r, x0, x1, y0, y1);
        // For a very large r it is cheaper to go through the occupied cells than to look up each
        // cell it covers. The extra candidates do no harm, as callers test the overlap themselves.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > MaxZellen) {
            for (auto& [schluessel, z] : zellen_)
                for (int32_t k : z)
                    nimm(k);
            return;
        }
        for (int64_t cy = y0; cy <= y1; ++cy)
            for (int64_t cx = x0; cx <= x1; ++cx) {
                // Looked up with find, because operator[] would create an empty cell for each
                // miss.
                auto it = zellen_.find(schluessel(cx, cy));
                if (it != zellen_.end())
                    for (int32_t k : it->second)
                        nimm(k);
            }
    }

private:
    static constexpr int64_t MaxZellen = 4096;
    // Packs both cell numbers into one key, cx in the upper half and cy in the lower: 2 and 3 give
    // 0x200000003. The mask keeps the sign bits of a negative cy out of the upper half.
    static int64_t schluessel(int64_t cx, int64_t cy) { return (cx << 32) ^ (cy & 0xFFFFFFFF); }
    void zellen(const RECTL& r, int64_t& x0, int64_t& x1, int64_t& y0, int64_t& y1) const
    {
        // floor and not a cast, so that -50 with cells of 100 falls into cell -1 and not into 0.
        // The far edge is exclusive, hence the - 1: a box from 0 to 100 stays in cell 0 alone.
        x0 = static_cast<int64_t>(std::floor(r.Left / cw_));
        x1 = static_cast<int64_t>(std::floor((static_cast<double>(r.Right) - 1) / cw_));
        y0 = static_cast<int64_t>(std::floor(r.Top / ch_));
        y1 = static_cast<int64_t>(std::floor((static_cast<double>(r.Bottom) - 1) / ch_));
    }
    template <class F> void besuche(const RECTL& r, F f, int32_t i)
    {
        if (r.Right <= r.Left || r.Bottom <= r.Top)
            return;   // a box without area overlaps nothing
        int64_t x0, x1, y0, y1;
        zellen(r, x0, x1, y0, y1);
        // The choice depends on the box alone, so entfernen finds an unchanged box where einfuegen
        // put it.
        if ((x1 - x0 + 1) * (y1 - y0 + 1) > MaxZellen) {
            f(gross_);
            (void)i;
            return;
        }
        for (int64_t cy = y0; cy <= y1; ++cy)
            for (int64_t cx = x0; cx <= x1; ++cx)
                f(zellen_[schluessel(cx, cy)]);
    }

    const std::vector<PlanBeschriftung>& liste_;
    double cw_ = 1, ch_ = 1;
    std::unordered_map<int64_t, std::vector<int32_t>> zellen_;
    std::vector<int32_t> gross_;
    // Per text, the mark of the last query that reported it.
    std::vector<uint32_t> gesehen_;
    uint32_t marke_ = 0;
};

} // namespace

// Step 13: every text in its colour, kept inside the surface and dropped outside the frame.
void schreibeBeschriftungen(PlanZeichnung& z)
{
    const PlanSetup& st = plan().aktSetup;
    for (int32_t i = 1; i <= z.AnzahlBeschriftungen; ++i) {
        PlanBeschriftung& b = z.Beschriftungen[static_cast<size_t>(i)];
        // The first text after the component texts belongs to the dimension chains, which have a
        // font size of their own. The texts before it use the size the caller has set.
        if (i == z.AnzahlBauteilTexte + 1)
            z.schrift(st.PrintFontSize2 * z.f);
        z.vordergrund(b.Farbe);
        RECTL& r = b.Rahmen;
        // Moves a text that runs past the right edge back by its width: 950 to 1100 on a surface
        // of 1000 starts at 850. A text wider than the surface would start below 0 and is put at 0
        // next.
        if (r.Right > z.SW)
            r.Left = z.SW - (r.Right - r.Left);
        if (r.Left < 0)
            r.Left = 0;
        z.s.CurrentX = r.Left;
        z.s.CurrentY = r.Top;
        const double tw = z.s.textWidth(b.Text);
        if (r.Top >= z.Textrahmen.Top && r.Top + z.s.textHeight(QStringLiteral("9")) <= z.Textrahmen.Bottom &&
            r.Left >= z.Textrahmen.Left && r.Right + tw <= z.Textrahmen.Right)
            z.s.drawText(b.Text);
    }
}

// Moves overlapping texts apart, one pass in list order. For each text a it looks for later texts
// b under it and tries four places around b; the first one free of other texts is taken. If none
// is free, a stays where it is and the overlap remains.
void optimiereBeschriftungen(std::vector<PlanBeschriftung>& liste, int32_t n, int32_t H,
                             const std::function<void(int32_t)>& fortschritt)
{
    // The list is 1-based, so n may be at most size - 1; an empty list ends up at 0 and nothing is
    // done.
    n = std::min<int32_t>(n, static_cast<int32_t>(liste.size()) - 1);
    if (n < 2)
        n = std::max<int32_t>(n, 0);
    // The step between progress reports: every 10 texts up to 500, above that about 50 reports in
    // all, so 1000 texts report every 20.
    const int32_t s = n >= 501 ? rundeBegrenzt(n / 50.0) : 10;
    BoxRaster raster(liste, n);
    std::vector<int32_t> kand, probe;

    auto box = [&](int32_t i) -> RECTL& { return liste[static_cast<size_t>(i)].Rahmen; };
    // The test of a try: does any text but a and b overlap it?
    auto trifft = [&](const RECTL& C, int32_t a, int32_t b) {
        // Uses a list of its own, because kand is still being walked through while a place is
        // tested.
        raster.kandidaten(C, probe);
        for (int32_t k : probe)
            if (k != a && k != b && k <= n && ueberlappen(C, box(k)))
                return true;
        return false;
    };

    for (int32_t a = 1; a <= n; ++a) {
        if (s > 0 && a % s == 0 && fortschritt)
            fortschritt(a);
        // The texts after a that overlap a's box, in order; asked again when a's box moves.
        auto suche = [&](int32_t nach) {
            raster.kandidaten(box(a), kand);
            // The grid only says which boxes may overlap, so the real test follows here. Texts up
            // to nach are dropped, which keeps each pair to a < b.
            std::erase_if(kand, [&](int32_t k) { return k <= nach || k > n || !ueberlappen(box(a), box(k)); });
            std::sort(kand.begin(), kand.end());
        };
        suche(a);
        for (size_t j = 0; j < kand.size(); ++j) {
            const int32_t b = kand[j];
            const RECTL& rb = box(b);
            RECTL C = box(a);
            // First try, the row directly above b, with a keeping its own left edge: with H 200
            // and b at 1000 that is 800 to 1000.
            C.Top = rb.Top - H;
            C.Bottom = rb.Top;
            bool hit = trifft(C, a, b);
            if (hit) {
                // Second try, one row below b: 1200 to 1400 in the same example.
                C.Top = rb.Top + H;
                C.Bottom = C.Top + H;
                hit = trifft(C, a, b);
            }
            const int32_t w = C.Right - C.Left;
            if (hit) {
                // Third and fourth try, right and left of b. Top and bottom are still those of the
                // second try, so both places lie on the row below b.
                C.Left = rb.Right;
                C.Right = rb.Right + w;
                hit = trifft(C, a, b);
            }
            if (hit) {
                C.Left = rb.Left - w;
                C.Right = rb.Left;
                hit = trifft(C, a, b);
            }
            if (!hit) {
                // The order is fixed: out of the cells while the old box still stands, then the
                // new box, then in again.
                raster.entfernen(a);
                box(a) = C;
                raster.einfuegen(a);
                // The new box may overlap other texts, so the search is repeated, but only for
                // those after b. The lower bound rises with each move, so the loop comes to an
                // end.
                suche(b);
                // Wraps to 0 with the loop's ++j, so the new candidate list is read from its
                // start.
                j = static_cast<size_t>(-1);
            }
        }
    }
}

void zeigbauteileblue(DrawingSurface& flaeche, int32_t PlanZiel, int16_t NurRandLinie)
{
    PlanState& ps = plan();
    PlanSetup& st = ps.aktSetup;
    // 1, 2
    double f = PlanZiel == PlanZielDrucker ? 1.0 : st.Bildfaktor;
    // A factor of 0 would make every font size 0, which schrift refuses.
    if (f == 0)
        f = 1;
    // A call that arrives while a plan is being drawn does nothing and is not made up for later.
    if (gezeichnet)
        return;
    gezeichnet = true;

    PlanZeichnung z(flaeche, PlanZiel);
    z.f = f;
    DrawingSurface& s = flaeche;
    const bool bildschirm = PlanZiel != PlanZielDrucker;

    // 3
    s.setFontName(QStringLiteral("Arial"));
    if (bildschirm)
        s.clear();
    z.schrift(st.PrintFontSize * f);
    z.vordergrund(ps.FC[1]);

    // 4
    z.A = ps.abbildung;
    z.R = RECTL{z.A.GesamtMinX, z.A.GesamtMinY, z.A.GesamtMaxX, z.A.GesamtMaxY};
    RECTL ausschnitt{z.A.AusschnittMinX, z.A.AusschnittMinY, z.A.AusschnittMaxX, z.A.AusschnittMaxY};
    // Without a zoom the section cannot be worked out; the error is logged and the section from
    // the mapping is used as it stands.
    if (st.Zoom == 0)
        z.fehler(QStringLiteral("Division durch Null"));
    else
        drawing::planAusschnitt(z.R, ausschnitt, bildschirm ? 0 : 1, st.XOff, st.YOff, st.Zoom);
    z.A.AusschnittMinX = ausschnitt.Left;
    z.A.AusschnittMaxX = ausschnitt.Right;
    z.A.AusschnittMinY = ausschnitt.Top;
    z.A.AusschnittMaxY = ausschnitt.Bottom;
    z.A.BildMinX = 0;
    z.A.BildMinY = 0;
    // If the surface size does not fit, the edge from the previous mapping stays.
    z.ganz(s.scaleWidth(), z.A.BildMaxX);
    z.ganz(s.scaleHeight(), z.A.BildMaxY);
    // Stored before anything is drawn, so the navigation gets a current mapping even when only the
    // frame is asked for.
    ps.abbildung = z.A;

    // 5
    rectAufBild(z.R, z.Ansichtsrahmen, z.A);
    z.Textrahmen = z.Ansichtsrahmen;
    // Texts may stand a little outside the view: the frame that limits them is a tenth larger,
    // half of it on each side.
    vergroessereRect(z.Textrahmen, 1.1f);

    // 6
    if (bildschirm) {
        s.setLineWidth(1);
        z.rahmen(z.Ansichtsrahmen, 0xC0C0C0);
    }
    if (NurRandLinie != 0) {
        // Every way out after the flag was set has to clear it, or no plan would be drawn again.
        gezeichnet = false;
        return;
    }

    zeichneRaster(z);   // 7
    zeichneLogo(z);     // 8
    zeichneBauteile(z); // 9
    if (st.Textverteil == 1) {   // 10
        const PlanDienste& d = ps.dienste;
        const int32_t n = z.AnzahlBeschriftungen;
        if (d.fortschrittLeeren)
            d.fortschrittLeeren(n == 0 ? 1 : n);
        // Only component texts are in the list at this point, so the dimension texts are neither
        // moved nor avoided.
        optimiereBeschriftungen(z.Beschriftungen, n, z.H, d.fortschritt);
        if (d.fortschrittLeeren)
            d.fortschrittLeeren(n == 0 ? 1 : n);
    }
    // Has to be noted before the chains add their texts, because it marks where the font changes.
    z.AnzahlBauteilTexte = z.AnzahlBeschriftungen;   // 11
    zeichneMassketten(z);                             // 12
    // The grid and the chains have changed font and colour, so both are set again for the
    // component texts.
    z.schrift(st.PrintFontSize * f);                  // 13
    z.vordergrund(ps.FC[1]);
    schreibeBeschriftungen(z);
    zeichneFreitexte(z);   // 14
    s.setLineWidth(1);     // 15
    if (!bildschirm)
        s.endDocument();
    gezeichnet = false;   // 16
}

void zeigbauteileblue(int32_t& PlanZiel, int16_t& NurRandLinie)
{
    // Chooses the surface for the target. The printer surface lives only for this call, while the
    // picture belongs to the plan window and is only borrowed.
    if (PlanZiel == PlanZielDrucker) {
        DruckerFlaeche drucker;
        zeigbauteileblue(drucker, PlanZiel, NurRandLinie);
        return;
    }
    const PlanDienste& d = plan().dienste;
    DrawingSurface* bild = d.bild ? d.bild() : nullptr;
    // Without a plan window there is nothing to draw on; the call is logged and dropped.
    if (!bild) {
        schreibProt(QStringLiteral("F:zeigbauteileblue:Kein Planfenster"));
        return;
    }
    zeigbauteileblue(*bild, PlanZiel, NurRandLinie);
}

// A blank takes the place of the minus sign: 5 gives " 5" and -5 gives "-5". Labels joined from
// several numbers rely on it as their separator.
QString zahlN(int64_t v)
{
    return v < 0 ? QString::number(v) : QStringLiteral(" ") + QString::number(v);
}

} // namespace reports
