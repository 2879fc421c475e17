#include "Luftausrichtung.h"
#include "EditingState.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Layer.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "project/DachDatei.h"
#include <algorithm>
#include <cstdlib>

namespace editing {

namespace {

struct Kanten {
    int64_t L, R, T, B;
};

Kanten kanten(const Bauteil& b)
{
    return {b.PosX, static_cast<int64_t>(b.PosX) + b.Istbreite, b.PosY, static_cast<int64_t>(b.PosY) + b.Isthoehe};
}

bool istBauteil(int32_t nr)
{
    const auto& c = core::state();
    return nr >= 1 && nr <= c.AnzahlBauteile && nr < static_cast<int32_t>(c.Bauteile.size());
}

bool istMontageteil(int layerNr)
{
    return layerNr == 2 || layerNr == 4 || layerNr == 5 || layerNr == 11 || layerNr == 12;
}

// The nearest of a list of distances; an equal distance keeps the earlier candidate.
struct Naechster {
    int64_t abstand = 9999;
    int32_t nachbar = 0;
    bool vorn = false;   // left or top side

    void pruef(int64_t d, int32_t i, bool vordereSeite)
    {
        if (d < abstand) {
            abstand = d;
            nachbar = i;
            vorn = vordereSeite;
        }
    }
};

// The four edge distances of a component (edges a1 < a2) to a module (b1 < b2) along one axis,
// in the order that decides ties: near to near, far to near, near to far, far to far. The near
// edge of the component is its left or top side.
void pruefKanten(Naechster& n, int64_t a1, int64_t a2, int64_t b1, int64_t b2, int32_t i)
{
    n.pruef(std::llabs(a1 - b1), i, true);
    n.pruef(std::llabs(a2 - b1), i, false);
    n.pruef(std::llabs(a1 - b2), i, true);
    n.pruef(std::llabs(a2 - b2), i, false);
}

} // namespace

LuftErgebnis adjustLuft(int32_t nr)
{
    if (!istBauteil(nr))
        return LuftErgebnis::KeinModul;
    auto& c = core::state();
    if (c.Bauteile[static_cast<size_t>(nr)].Layer != layer::L_MODUL || c.Bauteile[static_cast<size_t>(nr)].Loeschflag != 0)
        return LuftErgebnis::KeinModul;
    const core::Einstellungen& e = core::einstellungen();
    // With a gap of 0 modules touch: touching extents must not count as side by side then.
    const bool inklusiv = e.ModulLuftX != 0 && e.ModulLuftY != 0;
    const auto zwischen = [inklusiv](int64_t a, int64_t x, int64_t b) {
        return inklusiv ? (a <= x && x <= b) : (a < x && x < b);
    };
    const Kanten k = kanten(c.Bauteile[static_cast<size_t>(nr)]);
    Naechster inX, inY;
    for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int32_t>(c.Bauteile.size()); ++i) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        if (i == nr || b.Layer != layer::L_MODUL || b.Loeschflag != 0)
            continue;
        const Kanten n = kanten(b);
        // A module lying partly on its neighbour goes out of it the short way only: one that
        // overlaps it sideways must not also jump below it, nor one from below to its side.
        const int64_t ueberX = std::min(k.R, n.R) - std::max(k.L, n.L);
        const int64_t ueberY = std::min(k.B, n.B) - std::max(k.T, n.T);
        const bool liegtAuf = ueberX > 0 && ueberY > 0;
        const bool nurSeitlich = liegtAuf && ueberX < ueberY;
        const bool nurVertikal = liegtAuf && ueberY < ueberX;
        if (!nurVertikal &&
            (zwischen(k.T, n.T, k.B) || zwischen(k.T, n.B, k.B) || zwischen(n.T, k.T, n.B) || zwischen(n.T, k.B, n.B))) {
            pruefKanten(inX, k.L, k.R, n.L, n.R, i);
        }
        if (!nurSeitlich &&
            (zwischen(k.L, n.L, k.R) || zwischen(k.L, n.R, k.R) || zwischen(n.L, k.L, n.R) || zwischen(n.L, k.R, n.R))) {
            pruefKanten(inY, k.T, k.B, n.T, n.B, i);
        }
    }

    const int32_t fang = state().LuftFangweite;
    Bauteil& b = c.Bauteile[static_cast<size_t>(nr)];
    bool angewandt = false;
    const int32_t altX = b.PosX, altY = b.PosY;
    if (inX.abstand < fang) {
        const Kanten n = kanten(c.Bauteile[static_cast<size_t>(inX.nachbar)]);
        const int64_t x = inX.vorn ? n.R + e.ModulLuftX : n.L - b.Istbreite - e.ModulLuftX;
        b.PosX = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
        angewandt = true;
    }
    if (inY.abstand < fang) {
        const Kanten n = kanten(c.Bauteile[static_cast<size_t>(inY.nachbar)]);
        const int64_t y = inY.vorn ? n.B + e.ModulLuftY : n.T - b.Isthoehe - e.ModulLuftY;
        b.PosY = static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX));
        angewandt = true;
    }
    if (b.PosX != altX || b.PosY != altY) {
        ::machBauteilRect(nr);
        drawing::state().RegionsNeu = 1;
        project::markiereDachGeaendert();
    }
    drawing::state().dienste.zeigbauteil(nr, 0, 0);
    if (angewandt)
        zeigStatus(AutoAusrichtenOk);
    return angewandt ? LuftErgebnis::Ausgerichtet : LuftErgebnis::KeinNachbar;
}

QString luftMeldung(LuftErgebnis e)
{
    switch (e) {
    case LuftErgebnis::KeinModul: return QStringLiteral("Bitte zuerst ein Modul anklicken: nur Module werden am Nachbarmodul ausgerichtet.");
    case LuftErgebnis::KeinNachbar:
        return QStringLiteral("Kein Nachbarmodul näher als ") + QString::number(state().LuftFangweite)
               + QStringLiteral(" mm: Das Modul bleibt, wo es ist.");
    case LuftErgebnis::Ausgerichtet: break;
    }
    return {};
}

void abstandAnNachbarAusrichten(int32_t nr)
{
    const QString text = luftMeldung(adjustLuft(nr));
    if (!text.isEmpty())
        zeigMsgBoxCode(text, msgCode::OkOnly, programmTitel());
}

void adjustMontagegruppeNachNaechstemModul(int32_t nr)
{
    if (!istBauteil(nr))
        return;
    auto& c = core::state();
    if (!istMontageteil(c.Bauteile[static_cast<size_t>(nr)].Layer))
        return;
    const Kanten k = kanten(c.Bauteile[static_cast<size_t>(nr)]);
    Naechster seitlich, uebereinander;
    for (int32_t i = 1; i <= c.AnzahlBauteile && i < static_cast<int32_t>(c.Bauteile.size()); ++i) {
        const Bauteil& b = c.Bauteile[static_cast<size_t>(i)];
        if (i == nr || b.Layer != layer::L_MODUL || b.Loeschflag != 0)
            continue;
        // The module's box reaches 300 mm further to the right and to the bottom.
        Kanten n = kanten(b);
        n.R += 300;
        n.B += 300;
        if ((n.T - 300 <= k.T && k.T <= n.B + 300) || (k.T <= n.T && n.T <= k.B) || (k.T <= n.B && n.B <= k.B) ||
            (n.T - 300 <= k.B && k.B <= n.B + 300)) {
            pruefKanten(seitlich, k.L, k.R, n.L, n.R, i);
        }
        if ((n.L - 300 <= k.L && k.L <= n.R + 300) || (k.L <= n.L && n.L <= k.R) || (k.L <= n.R && n.R <= k.R) ||
            (n.L - 300 <= k.R && k.R <= n.R + 300)) {
            pruefKanten(uebereinander, k.T, k.B, n.T, n.B, i);
        }
    }
    Bauteil& b = c.Bauteile[static_cast<size_t>(nr)];
    if (seitlich.abstand >= uebereinander.abstand) {
        if (uebereinander.nachbar != 0)
            b.MontageNummer = c.Bauteile[static_cast<size_t>(uebereinander.nachbar)].MontageNummer;
    } else if (seitlich.nachbar != 0) {
        b.MontageNummer = c.Bauteile[static_cast<size_t>(seitlich.nachbar)].MontageNummer;
    }
    drawing::state().dienste.zeigbauteil(nr, 0, 0);
    zeigStatus(AutoMontagegruppe + zahlTextL(b.MontageNummer));
}

} // namespace editing
