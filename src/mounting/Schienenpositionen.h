#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// The first rail step of a mounting run: the positions of the group's full-length rails,
// derived from the module edges. A position list holds entries 1 to its count (index 0 is
// never used); the steps only append, each value once, in the order they first come up.
namespace mounting {

// One rail position a fixed inset ydiff inside each of two opposite edges of every live module
// (only the selected ones when nurselected is not 0): ri "S" gives Y positions from the top and
// bottom edges, anything else X positions from the left and right edges. A negative inset
// puts the line outside the module. Failures are logged "F:mont1_bestimmeHoehenWS:".
void mont1_bestimmeHoehenWS(std::vector<int32_t>& Hoehe, int32_t& hoehen, float ydiff, const QString& ri,
                            int32_t nurselected);

// Each module side snapped to a support line near it: typ 1 the mounting lines, typ 2 the
// rafters and purlins (with a third, wider window). X positions only. nix counts the sides
// without a support. Failures are logged "F:mont1_bestimmeHoehenTrapez:".
void mont1_bestimmeHoehenTrapez(int32_t typ, std::vector<int32_t>& Hoehe, int32_t& hoehen, int32_t nurselected,
                                int32_t& nix);

// Appends v as entry hoehen + 1 unless an entry 1 to hoehen equals it.
void fuegeHoeheAn(std::vector<int32_t>& Hoehe, int32_t& hoehen, int32_t v);

} // namespace mounting
