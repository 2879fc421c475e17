#pragma once
#include <cstdint>

// The wind zones and load areas of a hip roof: a trapezoid face whose eaves run along the whole
// bottom edge, the ridge of width F centred on the top edge and the two hip edges from the
// ridge's ends down to the bottom corners. The zones along the sloping edges are staircases of
// small rectangles; nothing is clipped to the face.
namespace statics {

// The geometry of the face: p the run of a hip edge across, k its slope (mm down per mm
// across); gueltig is false when the ridge is as wide as the eaves or wider (or the face has no
// height): there is no hip edge then.
struct Walmgeometrie {
    double p = 0;
    double k = 0;
    bool gueltig = false;
};
Walmgeometrie walmgeometrie();

// At most 92 zones: F, G, F, H of 0°, the K strip along the ridge and the I zone of 180°, the
// two J staircases of 20 steps along the hip edges, M, N and the L staircase of 90° and of
// 270°; no stretching. False, with nothing built and a protocol line, when the roof has no hip
// edge (Walmgeometrie::gueltig).
bool machWindzonenWalm();

// 50 rows: four bands along the hip edges (the fourth named "@"), then the middle of each row in
// 1, 2, 3 or 5 cells; cells of width 0 are left out. Then streckeLastflaechen. False as above.
bool machLastflaechenWalm();

} // namespace statics
