#pragma once
#include <cstdint>
#include <optional>
#include <vector>

// The rules of a tool-box panel's pointer handling, toggling and size animation as plain
// functions: the panel asks them, tests call them directly.

namespace controls {

// Mouse buttons as the panel's events hand them on (keys: platform::KeyShift and its kin).
enum Maustaste : int16_t { TasteLinks = 1, TasteRechts = 2, TasteMitte = 4 };

// The sizes (twips) of the frames of a size animation from `von` to `bis`: nothing unless
// typ is 1; else single-precision steps of (bis − von) / 10 (0 taken as 1) from `von` while
// the running value has not passed `bis`. That makes 10 frames, 11 when the running sum meets
// `bis` exactly, and one frame when von equals bis.
std::vector<float> sizemeBilder(float von, float bis, int16_t typ);

// The hover state of a pointer at (mx, my) pixels of a panel breite × hoehe pixels with a
// title t pixels thick: 3 over the title band, else 0. Style 0 looks at the band along the
// top, every other Style at the strip along the left edge.
int32_t hoverZustand(int16_t style, int32_t mx, int32_t my, int breite, int hoehe, int t);

// The toggle picture for a hover state: the not-hovered picture (0 or 2) plus the state,
// the base by Style and Status; nothing for a Status other than 0 and 1.
std::optional<int16_t> hoverBild(int16_t style, uint8_t status, int32_t zustand);

// Whether a press at (downX, downY) and the point (x, y) lie in the title zone that raises
// LabelDown and LabelClick. wTwips and hTwips are the panel's own size in twips, compared
// with pixel positions as the panel always has, so the right and bottom limits hardly bite.
bool inTitelZone(int16_t style, float x, float y, int32_t downX, int32_t downY, float wTwips, float hTwips,
                 int t);

// Whether a move with these buttons has gone far enough from the press to start a drag:
// the left button alone and more than 5 pixels in either direction.
bool ziehenBeginnt(int16_t button, float x, float y, int32_t downX, int32_t downY);

// Whether a click whose press was (button, downX, downY) toggles the panel: the left button
// on the title band (Style 0: downY < t) or strip (Styles 1 and 2: downX < t).
bool titelKlickSchaltet(int16_t style, int16_t button, int32_t downX, int32_t downY, int t);

// The toggle picture after a toggle (aufgeklappt: the panel is now expanded) and after the
// re-application of a Status; nothing for a Style outside 0 to 2.
std::optional<int16_t> bildNachUmschalten(int16_t style, bool aufgeklappt);
std::optional<int16_t> bildNachReToggle(int16_t style, bool aufgeklappt);

// A placement or size in whole pixels, halves to the even neighbour; 0 beyond the range of
// an Integer.
int ganzePixel(double pixel);

} // namespace controls
