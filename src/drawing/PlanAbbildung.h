#pragma once
#include "core/Bauteil.h"
#include <cstdint>

// Mapping of roof rectangles (mm) onto the component plan's panel and the printer page.
namespace drawing {

// The last mapping, read back by the plan renderer and by the panel's mouse handling
// (mm = pixel / PlanFaktor + PlanOffsetX).
struct PlanAbbildung {
    int32_t PlanOffsetX = 0;   // panel: mm at the left edge; page: units added after scaling
    int32_t PlanOffsetY = 0;
    float PlanFaktor = 0;      // drawing units per mm
};

// The roof (DachHoehe of the desk view) starts 500 mm from the panel's top left corner and its
// height plus that margin fills the panel's height. False (nothing changed) for a roof whose
// height plus the margin is 0.
bool rectAufPBlue(const RECTL& src, RECTL& dst, float pBlueScaleHeight);

// The roof fitted to the page, zoomed by planZoomProzent and centred. A roof or page size of
// 0 or less gives an empty rectangle and false: there is nothing to print.
bool rectAufDrucker(const RECTL& src, RECTL& dst, float druckerBreite, float druckerHoehe,
                    float planZoomProzent);

// The millimetre window a plan zoomed by planZoomProzent and panned by dx, dy shows around
// the centre of rect, in rect's proportions. druck tells printer from panel; the window is
// the same. An edge that cannot be computed keeps its value.
void planAusschnitt(const RECTL& rect, RECTL& ausschnitt, int druck, int32_t dx, int32_t dy,
                    float planZoomProzent);

} // namespace drawing
