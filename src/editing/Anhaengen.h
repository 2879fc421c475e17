#pragma once
#include "core/Bauteil.h"
#include <cstdint>

// The one road by which code creates a placed component: fill the buffer core::state().b2,
// then call neuesBauteilAusb2.
namespace editing {

// Appends b2 as component AnzahlBauteile + 1 of the roof: its picture on the desk, its line in
// the component list, its drawing in front of the others, its rectangle and an undo entry of
// kind "add" with autoFlag (1 for the mounting steps, the distribution and the load areas,
// 0 for the new-roof command and the command lines). During a mounting run the new component
// and b2 get the run's group number, the component also its type.
//
// b2 stays filled (with its new Nummer), so a caller may change a few fields and append the
// next part at once. Loeschflag, Selektiert and Gesperrt are taken over as b2 holds them; the
// roof's changed flags are the caller's. A failing step is logged ("F:neuesBauteilAusb2 ") and
// the next one runs.
void neuesBauteilAusb2(int32_t autoFlag);

// Appends a copy of the record vorlage (which may be an element of Bauteile) as component
// AnzahlBauteile + 1 with its own desk image; the image takes the picture of image bildVon
// (none when bildVon is outside the images). The copy's Nummer is its index, which is
// returned. No undo entry, list line or drawing: the caller does those in its own order.
int32_t haengeKopieAn(const Bauteil& vorlage, int32_t bildVon);

// Adds the line of the newest component (" <index> <Bildname>") to the component list.
void NeuesBauteilInListe();

} // namespace editing
