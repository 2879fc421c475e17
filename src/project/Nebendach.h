#pragma once
#include "core/Bauteil.h"
#include <cstdint>

namespace project {

// ---- Secondary roofs --------------------------------------------------------------------
// A blocking area (layer 7, category containing "KIND") on a main roof stands for a roof of
// its own in the same project: the area holds its number in NebendachNummer, the secondary
// roof names its main roof in HauptDachNummer. The component popup offers the small menu
// "&Sperr" for such areas; the flags of State (VollesMenue, ZurueckZumHauptdachSichtbar) tell
// the window what to show.

// Whether the popup of component b is the small menu of a secondary-roof area.
bool istNebendachSperre(const Bauteil& b);

// Opens the secondary roof of area n (an index into Bauteile), or creates it: the area gets
// the lowest free roof number, the main roof is saved and the roof dialog runs for the new
// roof. Cancelling the dialog takes the number off the area again.
void oeffneNebendach(int32_t n);

// "&Nebendach bearbeiten" on area n: shows "&zurück zum Hauptdach" and opens the secondary
// roof (creating it when the area has none).
void m_sperr_nebendachbearbeitenClick(int32_t n);
// "&löschen": the component menu's delete on area n.
void m_sperr_loeschenClick(int32_t n);
// "&volles Menü": the full component menu follows the small one once.
void m_sperr_vollesmenuClick();
// "&zurück zum Hauptdach": saves the preview picture of the secondary roof and loads its main
// roof; nothing happens on a roof without main roof.
void m_zurueckzumHauptdachClick();

} // namespace project
