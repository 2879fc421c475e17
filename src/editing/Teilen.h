#pragma once
#include <cstdint>

// Cutting a placed component in two: the user's cut at the right-click point from the
// component menu, and the band cuts of the mounting, which take the overlap of a rail with a
// blocking area (editing::state().SperrRechteck) out of the rail.
namespace editing {

// Cuts the right-clicked component (AktBauteil.Nummer) at roof coordinate xy: richtung 0 along
// x (a vertical cut line, "&Horizontal aufteilen"), 1 along y. The part before xy stays the
// component, the rest becomes a new component with the component's current record, which
// becomes the current one. A cut on or outside an edge would leave a part without width and is
// refused. Both changes are one Undo step. Another richtung only adds the copy.
void doSplit(int16_t richtung, int32_t xy);

// Takes the band SperrRechteck.Top .. Bottom out of component k: the component is deleted
// when it lies within the band, shortened when the band covers one end, and split in two
// (the lower piece appended) when the band lies inside. No undo entry, nothing drawn: the
// mounting run that calls it redraws. A band that does not meet the component changes nothing.
void vertikalSplit(int32_t k);
// The same along x with SperrRechteck.Left .. Right.
void HorizontalSplit(int32_t k);

} // namespace editing
