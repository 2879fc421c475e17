#pragma once
#include "core/Bauteil.h"
#include "core/CoreState.h"
#include <cstdint>
#include <vector>

// Roofs for the benchmarks, built in code: plain records with their rectangles, laid into the
// placed components again before each timed run.
namespace bench {

inline Bauteil bauteilAuf(int32_t layer, int32_t x, int32_t y, int32_t b, int32_t h, int stoertyp = 0)
{
    Bauteil t;
    t.Layer = static_cast<VbInteger>(layer);
    t.PosX = x;
    t.PosY = y;
    t.Istbreite = b;
    t.Isthoehe = h;
    t.Stoertyp = static_cast<VbInteger>(stoertyp);
    t.Rechteck = RECTL{x, y, x + b, y + h};
    return t;
}

// The records 1 to n of vorlage (entry 0 unused) as the placed components.
inline void legeDach(const std::vector<Bauteil>& vorlage)
{
    core::State& c = core::state();
    c.Bauteile = vorlage;
    c.AnzahlBauteile = static_cast<int32_t>(vorlage.size()) - 1;
    c.pBauteilMax = c.AnzahlBauteile;
}

} // namespace bench
