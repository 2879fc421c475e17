/*
 * Lists the supports of one layer under a mounting group as a text of component numbers, and
 * compares the sizes of the group's modules. The list starts from the group's rectangle, takes the
 * live parts of the layer that overlap it, sorts them along X or Y and may add one neighbour at
 * either end. The X and Y entry points share this path and differ only in the axis.
 */
#include "Sparrenlisten.h"
#include "Schnittlauf.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include <algorithm>
#include <vector>

namespace mounting {

namespace {

// How far the outer supports may lie beyond the group before the neighbour is not looked for.
constexpr int32_t nachbarFenster = 50;

// Entry 0 is not visited, and the smaller of count and list size limits the loop. f gets a
// reference into the list, so it must not append components.
template <typename F>
void jedesMitNummer(F&& f)
{
    const core::State& cs = core::state();
    const int32_t n = std::min<int64_t>(cs.AnzahlBauteile, static_cast<int64_t>(cs.Bauteile.size()) - 1);
    for (int32_t i = 1; i <= n; ++i)
        f(i, cs.Bauteile[static_cast<size_t>(i)]);
}

const Bauteil& sparrenTeil(int32_t i) { return core::state().Bauteile.at(static_cast<size_t>(i)); }

QString sparrenListe(int32_t gruppe, int32_t& anzahl, int32_t layer, bool inX)
{
    RECTL g;
    gibGruppenRechteck(gruppe, g);
    std::vector<int32_t> liste;
    jedesMitNummer([&](int32_t i, const Bauteil& b) {
        if (istLebend(b) && b.Layer == layer && ueberlappen(b.Rechteck, g))
            liste.push_back(i);
    });
    const auto pos = [&](int32_t i) { return inX ? sparrenTeil(i).PosX : sparrenTeil(i).PosY; };
    // The sort is stable, so supports at the same position keep their component order.
    std::stable_sort(liste.begin(), liste.end(), [&](int32_t a, int32_t b) { return pos(a) < pos(b); });
    if (!liste.empty()) {
        const Bauteil& erster = sparrenTeil(liste.front());
        // With Left 1000, a first support at 950 or beyond brings in its predecessor, while one at
        // 949 already reaches far enough out. A result of 0 means there is no neighbour.
        if (int64_t{inX ? erster.PosX : erster.PosY} >= int64_t{inX ? g.Left : g.Top} - nachbarFenster) {
            const int32_t v = inX ? vorigesBauteilInX(liste.front(), layer) : vorigesBauteilInY(liste.front(), layer);
            if (v != 0)
                liste.insert(liste.begin(), v);
        }
        const Bauteil& letzter = sparrenTeil(liste.back());
        // At the far end the support's outer edge counts, not its position: with Right 5000, a
        // support at 4990 that is 60 wide ends at 5050 and still brings in the next one.
        const int64_t ende = inX ? int64_t{letzter.PosX} + letzter.Istbreite : int64_t{letzter.PosY} + letzter.Isthoehe;
        if (ende <= int64_t{inX ? g.Right : g.Bottom} + nachbarFenster) {
            const int32_t n = inX ? naechstesBauteilInX(liste.back(), layer) : naechstesBauteilInY(liste.back(), layer);
            if (n != 0)
                liste.push_back(n);
        }
    }
    QString text;
    for (const int32_t i : liste) {
        if (!text.isEmpty())
            text += QLatin1Char(';');
        text += zahlTextL(i);
    }
    anzahl = static_cast<int32_t>(liste.size());
    return text;
}

} // namespace

void gibGruppenRechteck(int32_t gruppe, RECTL& r)
{
    // A group without live components leaves left at 999999 and right at 0; such a rectangle
    // overlaps nothing, so its support list is empty.
    int64_t links = 999999, oben = 999999, rechts = 0, unten = 0;
    jedesMitNummer([&](int32_t, const Bauteil& b) {
        if (!istLebend(b) || b.MontageNummer != gruppe)
            return;
        links = std::min<int64_t>(links, b.PosX);
        oben = std::min<int64_t>(oben, b.PosY);
        rechts = std::max<int64_t>(rechts, int64_t{b.PosX} + b.Istbreite);
        unten = std::max<int64_t>(unten, int64_t{b.PosY} + b.Isthoehe);
    });
    r = RECTL{alsLong(links), alsLong(oben), alsLong(rechts), alsLong(unten)};
}

QString gibSparrenListeX(int32_t gruppe, int32_t& anzahl, int32_t layer) { return sparrenListe(gruppe, anzahl, layer, true); }

QString gibSparrenListeY(int32_t gruppe, int32_t& anzahl, int32_t layer) { return sparrenListe(gruppe, anzahl, layer, false); }

int32_t vorigesBauteilInX(int32_t n, int32_t layer) { return nachbarBauteil(n, layer, true, false, -1000); }

int32_t naechstesBauteilInX(int32_t n, int32_t layer) { return nachbarBauteil(n, layer, true, true, 999999); }

int32_t vorigesBauteilInY(int32_t n, int32_t layer) { return nachbarBauteil(n, layer, false, false, 0); }

int alleModuleGleich(int32_t gruppe)
{
    bool erstes = true;
    int32_t minB = 0, maxB = 0, minH = 0, maxH = 0;
    jedesMitNummer([&](int32_t, const Bauteil& b) {
        if (b.Loeschflag == 1 || b.Layer != layer::L_MODUL || b.MontageNummer != gruppe)
            return;
        if (erstes) {
            minB = maxB = b.Istbreite;
            minH = maxH = b.Isthoehe;
            erstes = false;
            return;
        }
        minB = std::min(minB, b.Istbreite);
        maxB = std::max(maxB, b.Istbreite);
        minH = std::min(minH, b.Isthoehe);
        maxH = std::max(maxH, b.Isthoehe);
    });
    // The result is 1 for equal sizes, also when the group has no module, 0 when either spread
    // reaches 10, and 2 in between: widths 1000 and 1009 give 2, 1000 and 1010 give 0.
    const int64_t spreizB = int64_t{maxB} - minB;
    const int64_t spreizH = int64_t{maxH} - minH;
    if (spreizB == 0 && spreizH == 0)
        return 1;
    if (spreizB >= 10 || spreizH >= 10)
        return 0;
    return 2;
}

} // namespace mounting
