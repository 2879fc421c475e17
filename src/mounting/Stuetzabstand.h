#pragma once
#include <cstdint>
#include <vector>

// Cutting steps for roofs whose supports are not drawn: a trapezoid sheet fixed anywhere (free
// spacing) and purlins that are not on the roof (imaginary purlins). Supports are laid at even
// spacing along the stretch the modules occupy on each rail, which then goes to the splitter
// like in the other cutting steps; a rail without module is deleted.
namespace mounting {

// Rails up (resp. across) on the rail lines ydiff inside the modules' sides: supports at most
// SchienenDistanz apart from offset before the first to offset past the last module mark.
// Frei (entries 1 to Freiz) is then rebuilt to span the smallest and largest module mark of
// all rails alike; without any rail carrying a module it stays as it was. A spacing of 0 or
// less lays one interval per stretch.
void mont5_TrennVertikalSchienenModulFreiAbstand(int32_t L_MONT2, int32_t nurselected, float ydiff,
                                                 int32_t SchienenDistanz, int32_t offset, std::vector<int32_t>& Frei,
                                                 int32_t& Freiz, int32_t UeberstandMax, int32_t kragmax, int32_t off);
void mont5_TrennHorizontalSchienenModulFreiAbstand(int32_t L_MONT2, int32_t nurselected, float ydiff,
                                                   int32_t SchienenDistanz, int32_t offset, std::vector<int32_t>& Frei,
                                                   int32_t& Freiz, int32_t UeberstandMax, int32_t kragmax,
                                                   int32_t off);

// Rails up over whole modules: imaginary purlins at most Hakenabstand apart from 50 mm above
// the first to 50 mm below the last module mark (within the roof), at least one at each end;
// each is a 1 x 2 mm component on layer 10 with Test 1, centred on the rail's centre line and
// appended without picture, number, group or undo entry. The run deletes them after the hooks.
void mont5_TrennVertikalSchienenModulPhantasiePfetten(int32_t Hakenabstand, int32_t L_MONT2, int32_t nurselected,
                                                      int32_t UeberstandMax, int32_t kragmax, int32_t off);

// The number of intervals of a stretch at most `abstand` long each: at least 1, also for a
// spacing of 0 or less, so that nothing divides by zero.
int32_t intervalle(int64_t strecke, int64_t abstand);

} // namespace mounting
