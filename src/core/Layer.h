#pragma once
#include <QString>
#include <array>

// The fixed layer table: 13 layers, each with a key written into the component files in
// place of its number, a display name and whether its components are parts.
namespace layer {

constexpr int Anzahl = 13;
enum : int {
    L_DESK = 0, L_SPARREN = 1, L_MONT0 = 2, L_EINDECKUNG = 3, L_MONT1 = 4, L_MONT2 = 5,
    L_NUTZ = 6, L_SPERR = 7, L_MODUL = 8, L_AREA = 9, L_MONTAGELINIE = 10, L_MONT3 = 11, L_MONT4 = 12,
};

const std::array<QString, Anzahl>& LayerKeys();
const std::array<QString, Anzahl>& LayerNamenStandard();
// 1 for the layers whose components count as parts (2, 4, 5, 8, 11, 12).
int LayerMitTeilen(int nr);

} // namespace layer

// The layer number whose key equals the given key exactly; "L_MONTAGEBAND" is first renamed
// to "L_MONTAGELINIE" (in the caller's variable too); an unknown key gives 0.
int LayerNrAusKey(QString& key);
