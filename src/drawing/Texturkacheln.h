#pragma once
#include <QImage>
#include <QPoint>
#include <QRgb>
#include <cstdint>

// Texture tiles: a component picture filled by repeating one scaled copy of its source picture.
// Only the first tile is scaled; every further tile is a copy of it.
namespace drawing {

// The colour of a cleared canvas (the picture box's button-face back colour).
constexpr QRgb LeinwandFarbe = qRgb(240, 240, 240);

// Clears target (its size stays) and fills it with tiles of round(factorX x source width) by
// round(factorY x source height) pixels from its top-left corner. A tile of 0 pixels leaves it
// cleared. versatz: where target's corner lies in the whole picture when target shows only a
// part of it (a component cut to the desk), so the texture does not shift with the cut.
void TileForm(QImage& target, const QImage& source, float factorX, float factorY, QPoint versatz = {});

// Tiling on a millimetre grid (pitches and extents in mm, converted by the view's PixelProMm
// position by position). With a phaseStart other than 0 and a pitchX above 0 the first tile
// starts in phase with the grid that has a rib at phaseStart, for a component whose left edge
// lies at positionX. The grid is repeated only when both pitches are above 0; otherwise the
// first tile stands alone.
void TileForm2(QImage& target, const QImage& source, float factorX, float factorY, int32_t pitchX, int32_t pitchY,
               int32_t extentX, int32_t extentY, int32_t phaseStart, int32_t positionX, QPoint versatz = {});

// The phase of TileForm2 in millimetres (0 <= result <= pitchX): phaseStart reduced by whole
// pitches, less positionX, raised by whole pitches until not negative. pitchX must be above 0.
int32_t kachelPhase(int32_t pitchX, int32_t phaseStart, int32_t positionX);

} // namespace drawing
