#pragma once
#include <QString>
#include <cstdint>

// The bookkeeping of mounting groups: the components with the same MontageNummer (0 = none)
// are one group, its modules and the mounting parts placed for them. Finding the numbers in
// use, a free one, the group of the selection, selecting a group, removing a group's mounting
// parts and the check on load that removes mounting parts whose modules are gone.
// "Live" is Loeschflag 0; "not deleted" is Loeschflag 0 or 2 (blocked for a mounting run).
namespace mounting {

// True for the mounting-part layers 2, 4, 5, 11 and 12.
bool istMontageLayer(int32_t layer);

// Rebuilds Montagegruppen / MontagegruppenTyp (entry 0 holds 0, then the numbers of the live
// components in the order they first occur, with the MontageTyp of the first one met),
// AnzahlMontagegruppen and LetzteGruppenzahl.
void sucheMontagegruppen();
// Empties the group list and gives every component, deleted ones too, group 0; the roof is
// marked changed.
void resetMontagegruppen();
// The smallest number from 1 that no component carries except deleted ones: a component
// blocked for a run holds its number.
int32_t suchFreieMontageNummerInBauteilen();
// The group of the first not-deleted component with a group; 0 when none.
int32_t suchErsteMontageNummerInBauteilen();
// The group of the live selected component with a group and the highest index; 0 when none.
int32_t sucheMontageNummerAusSelektion();
// How many not-deleted modules of group g are not selected.
int32_t checkSelektionMontageNr(int32_t g);
// Selects every live unselected module of group g (and asks for its redraw).
void fillSelektionMontageNr(int32_t g);
// Selects every live module without a group (and asks for its redraw).
void selektiereUnselektierteModuleOhneMontagegruppe();
// The first live selected module: 1 when its category holds "R1" (upright), else 2; 0 when
// no live module is selected.
int ModulTypAusSelektion();

// Marks deleted the live, automatically placed mounting parts of group g and remembers them
// in EntfernteMontageteile, so that a cancelled run can bring them back. Hand-placed parts stay.
void entferneMontageteileAusAltmontage(int32_t g);
// Deletes the live mounting parts of group g (only the automatically placed ones) or, for g
// 0, all of them, each with an undo entry; then the roof is saved and loaded again, so the
// parts are gone from its files too.
void montageTeileLoeschen(int32_t g);
// Deletes the automatically placed mounting parts whose group has no live module (with a
// protocol line) and asks whether the hand-placed ones without modules are to go too.
void checkMontageTeileGruppen();

// The component-menu commands for the group of the current component: every live component
// of the group, resp. its modules, selected; for group 0 every live module without a group.
void m_bauteil_MontagegruppeSelektieren(int32_t aktBauteil);
void m_bauteil_MontagegruppeModuleSelektieren(int32_t aktBauteil);

} // namespace mounting
