#pragma once
#include <cstdint>

// The current component and selecting everything at once. The counters of the selection
// (firstSelected, ZahlSelected, zSelectedmodule, zModule, zMontageteile, zDelete) are core's
// (core/BauteilAbfragen.h), since they draw nothing.
namespace editing {

// Makes component n the current one: LetztesBauteilNr, AktBauteilNr and the copy AktBauteil;
// the marker Led goes to the top-left corner of its image with n printed in it. The heartbeat
// then shrinks the marker.
void clickBauteil(int32_t n);

// "Alle auswählen" (index 1) and "Alle abwählen" (index 0): every live component from index 0
// (the roof surface) on a layer that is not off, locked layers included, gets Selektiert =
// index and is drawn again; a component already in that state is left alone. The desk is
// frozen meanwhile and the busy pointer shows.
void Command10_Click(int index);

} // namespace editing
