#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <cstdint>

// The supports under a mounting group as the mounting dialog lists them, and the check
// whether all modules of a group have one size.
namespace mounting {

// The rectangle of all live components of the group (any layer); (999999, 999999, 0, 0) for
// a group without any.
void gibGruppenRechteck(int32_t gruppe, RECTL& r);

// The live supports of the layer overlapping the group rectangle, ordered along X (rafters
// side by side) resp. Y (purlins one above the other), as " 12; 15; 18"; plus the support
// before the first one when that one does not start more than 50 mm before the group, and
// the one after the last one when that one does not end more than 50 mm past it. anzahl gets
// the number of entries; an empty text for none.
QString gibSparrenListeX(int32_t gruppe, int32_t& anzahl, int32_t layer);
QString gibSparrenListeY(int32_t gruppe, int32_t& anzahl, int32_t layer);

// The live component of the layer with the next smaller PosX (above -1000), the next greater
// PosX (below 999 999) resp. the next smaller PosY (above 0) than component n; the lowest
// index among equal positions; 0 when none.
int32_t vorigesBauteilInX(int32_t n, int32_t layer);
int32_t naechstesBauteilInX(int32_t n, int32_t layer);
int32_t vorigesBauteilInY(int32_t n, int32_t layer);

// 1 when all not-deleted modules of the group (blocked ones count) have one size, also for a
// group without modules; 2 when widths and heights differ by under 10 mm; 0 otherwise.
int alleModuleGleich(int32_t gruppe);

} // namespace mounting
