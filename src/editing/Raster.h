#pragma once
#include <cstdint>

// Snapping positions and sizes of placed components to the millimetre raster.
namespace editing {

// Nearest multiple of raster; an exact half rounds up (1235 -> 1240, -1235 -> -1230, 24.9 -> 20
// in steps of 10), unlike
// the halves-to-even rounding elsewhere. A raster below 1 is first set to 1 in the caller's
// variable.
int32_t rundeAufRaster(int32_t& raster, float wert);

// Snaps component k: position to rasterPos, size to rasterTeil; a size closer than
// 2 x rasterPos to the nominal size becomes the nominal size, a size further away gives the
// component a new identifier. Returns 1 when position or size changed.
int checkRaster(int32_t& rasterPos, int32_t& rasterTeil, int32_t k);

// checkRaster with the rasters of the panel "Rasterung" (RasterX, RasterY of the options
// model); nothing while "nie rastern" is on.
int doCheckRaster(int32_t k);

// Snaps the live components 1 .. count on layers that are not off (locked layers included):
// auswahltyp -1 only the selected ones, 0 or more all, below -1 none.
void masseRastern(int32_t& rasterPos, int32_t& rasterTeil, int auswahltyp);

} // namespace editing
