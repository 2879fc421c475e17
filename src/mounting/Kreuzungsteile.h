#pragma once
#include <cstdint>

// Parts placed where rails cross what holds them: a roof hook at every crossing of a rail
// with a support and at even spacing along cross rails, a screw or connector at every
// crossing of a lower rail with an upper rail of the group. Each part is a copy of a library
// record appended through neuesBauteilAusb2 (auto 1), so it carries the run's group and type;
// its XOffset/YOffset name the point of the part that lies on the wanted place. The library
// index must name a library record (std::out_of_range otherwise).
namespace mounting {

// The smaller of two Longs.
int32_t min_l(int32_t a, int32_t b);

// One hook (library record GL_MontageTypDachhaken) per overlapping pair of a support on Layer1
// and a rail on Layer2, centred on the crossing across; up the roof the anchor lies on the
// crossing's centre unless YOffset exceeds half the support's height, and with TypPfetten not
// 0 the hook's top is the top of a support running across (a purlin); on an upright support
// the hook stays on the crossing. Hakenabstand is not used: crossings alone count.
void mont9_setzBauteilanSchnittLayerLayer(int32_t Hakenabstand, int32_t Layer1, int32_t Layer2,
                                          int32_t GL_MontageTypDachhaken, int16_t TypPfetten);
// Hooks along every rail of Layer1 at most abstand apart, kept inside the roof; a spacing of
// 0 or less places none.
void mont9_setzBauteilAufLayer(int32_t Layer1, int32_t abstand, int32_t GL_MontageTypDachhaken);

// One part (library record GL_MontageTypSchraube, Traegerwert 1) centred on each crossing of
// a live rail of Layer1 with a live rail of Layer2 in group MGruppe; none for a mounting type
// outside 1..999. SelektionsListe ends holding a copy of every part placed.
void mont11_setzSchraubeanSchnittLayerLayer(int32_t Layer1, int32_t Layer2, int32_t GL_MontageTypSchraube,
                                            int32_t MTyp, int32_t MGruppe);

} // namespace mounting
