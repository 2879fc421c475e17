#pragma once
#include <cstdint>

namespace mounting {

// Cuts every live rail of `Layer` out of each blocking component on another layer (the
// candidate test of editing/Sperrliste.h decides what blocks a rail and where): the stretch
// over the blocker leaves the rail along its axis (upright "R1" rails with vertikalSplit, all
// others with HorizontalSplit), repeated while the rail's remaining first part is still
// blocked. Pieces appended by a cut are visited by the same pass. `result` grows by 1 per
// cut. A cut that leaves the rail as it was (a blocker the split cannot take out) ends the
// repeat for that rail with a protocol line, since repeating would never end.
void mont37_schneideAnSperrflaechen(int32_t Layer, int32_t& result);

} // namespace mounting
