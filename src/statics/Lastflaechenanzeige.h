#pragma once
#include <cstdint>

// The load areas and wind zones on the roof: each record becomes an ordinary component on
// layer 9 ("Lastflächen"), sized to its rectangle, its coefficients in its comment, so the
// desk, the information panel and the component list show them like any other part. Both
// routines only add; the callers delete layer 9 first and switch it on afterwards.
namespace statics {

// Places the load areas 1..AnzahlLastflaechen in order, comment
// "#<n><name>§Druck:<nk3>§Sog10:<nk3>§Sog1:<nk3>". Returns how many were placed.
int32_t zeigeLastflaechen();
// Places the wind zones of one direction, comment "#<n>:<name> W=<direction> §Druck:<number>
// §Sog10:<number>§Sog1:<number>" with the general number text. Returns how many were placed.
int32_t zeigeWindzonen(int32_t Richtung);

// The library component a placed area copies: the first one on layer 9, else the last one;
// 0 when the library is empty.
int32_t lastflaechenVorlage();

} // namespace statics
