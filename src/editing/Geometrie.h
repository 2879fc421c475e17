#pragma once
#include "core/Bauteil.h"
#include <QPoint>
#include <QString>
#include <cstdint>

// Small geometry and selection helpers of the editing code. The rectangle of a component in
// millimetres is core's machBauteilRect, raster rounding is Raster.h, and whether a picture is
// stretched is the drawing's checkDontStretch.
namespace editing {

// Grab zone of point p in rectangle r with a margin of rand pixels: "L"/"M"/"R" for the
// horizontal band, then "O"/"M"/"U" for the vertical one ("MM" inside, "LO" top left, ...).
// Strict comparisons; a point outside gets the letter of the nearer side. Callers pass 6, or 2
// when the rectangle is narrower or lower than 18 pixels.
QString griffZone(QPoint p, const RECTL& r, int16_t rand);

// The screen rectangle of component image i (pBauteil(i)): its desk rectangle mapped through
// the desk view to screen pixels, right and bottom exclusive (Left + width). An image that is
// not there gives an empty rectangle at 0.
void holBildschirmRect(int32_t i, RECTL& r);

// i names a component of Bauteile (0 the desk element .. AnzahlBauteile).
bool istBauteilNr(int32_t i);

// Clears the selection of every live component on a visible layer (a hidden layer keeps its
// selection) and asks for its redraw; all components are drawn again once when one changed.
void deselectAll();

} // namespace editing
