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
    t.Layer = static_cast<Int16>(layer);
    t.PosX = x;
    t.PosY = y;
    t.Istbreite = b;
    t.Isthoehe = h;
    t.Stoertyp = static_cast<Int16>(stoertyp);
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

// A mounting group of portrait modules, spalten x zeilen from (200, 200), luft mm apart, with
// two rails across each row einzug inside its top and bottom edges; the roof leaves 200 mm
// around the field.
struct Modulfeld {
    int32_t spalten = 25;
    int32_t zeilen = 20;
    int32_t modulB = 1038;
    int32_t modulH = 1755;
    int32_t luft = 20;
    int32_t einzug = 300;
    int32_t breite() const { return 200 + spalten * (modulB + luft) + 200; }
    int32_t hoehe() const { return 200 + zeilen * (modulH + luft) + 200; }
};

// Appends the modules of the field, row by row, in group `gruppe`.
inline void legeModule(std::vector<Bauteil>& b, const Modulfeld& f, int32_t gruppe = 0)
{
    for (int32_t z = 0; z < f.zeilen; ++z)
        for (int32_t s = 0; s < f.spalten; ++s) {
            b.push_back(bauteilAuf(8, 200 + s * (f.modulB + f.luft), 200 + z * (f.modulH + f.luft), f.modulB, f.modulH));
            b.back().MontageNummer = gruppe;
        }
}

// Appends the rails across (layer 5, 40 mm high, from x over laenge) on the field's rail lines.
inline void legeQuerschienen(std::vector<Bauteil>& b, const Modulfeld& f, int32_t x, int32_t laenge, int32_t gruppe = 0)
{
    for (int32_t z = 0; z < f.zeilen; ++z) {
        const int32_t oben = 200 + z * (f.modulH + f.luft);
        for (const int32_t linie : {oben + f.einzug, oben + f.modulH - f.einzug}) {
            b.push_back(bauteilAuf(5, x, linie - 20, laenge, 40));
            b.back().MontageNummer = gruppe;
            b.back().Kategorie = QStringLiteral("R2SCHIENE");
        }
    }
}

// A tile hook of group gruppe under module m (its capacity 150 kg), as the statics count it.
inline Bauteil hakenUnter(const Bauteil& m, int32_t gruppe)
{
    Bauteil h = bauteilAuf(2, m.PosX + 200, m.PosY + 400, 40, 180);
    h.Id = QStringLiteral("Ziegelhaken");
    h.MontageNummer = gruppe;
    h.Maxlast = 150;
    return h;
}

} // namespace bench
