#pragma once
#include <cstdint>

// The blocking list and the candidate test: before a component is laid down automatically
// (distribution, duplicating, splitting, the overlap test, mounting), its place in the buffer
// core::state().b2 is tested against everything it may not cover. The list is built once per
// batch of candidates and tested many times; it lives in editing::state().Sperrliste, the
// overlap found in editing::state().SperrRechteck.
namespace editing {

// Builds the list for a candidate on the layer of component nr: every live component 1 ..
// bisNr (all when bisNr is 0) on another layer whose Stoertyp is 2 (kind 2) or 3 (kind 3), and,
// when nurSperr is 0, every live component on nr's own layer as kind 2. An nr outside Bauteile
// lists only the blockers of other layers; a bisNr beyond the roof stops at its last component.
void machASperr(int32_t nr, int16_t nurSperr, int32_t bisNr);

// Tests b2 (its Rechteck, Nummer and Layer) against the list: 0 when the place is free, else
// the position in the list of the entry that covers it. Plain rectangles, the four right
// triangles and user outlines block; two rectangles that only share an edge do not overlap.
// A candidate on layer 0, 1, 3, 7, 9 or 10 is never blocked. Writes SperrRechteck: the overlap
// with the last entry examined, cut at the hypotenuse of a covering triangle.
int32_t pruefSperreAusB2();

// Builds a grid over the list as it stands, so that pruefSperreAusB2 looks only at the entries
// a candidate may overlap, in list order, and gives the same answer as the whole pass. For
// callers that test many candidates against one list (the distribution); machASperr and
// ImproveAsperr drop it, and a list whose length changed otherwise is tested in full.
void baueSperrIndex();

// Merges rows of modules in the list (same top and bottom, gaps under 100 mm) into the row
// rectangles ReihenRechtecke, joins rows lying under 100 mm above or below the newest row
// rectangle with the same left and right edges, and compacts the list. For a list built with
// all components.
void ImproveAsperr();

} // namespace editing
