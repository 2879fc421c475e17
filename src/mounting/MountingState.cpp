/*
 * Holds the single mounting state, created on the first call of state(), and enters the mounting's
 * functions into the callback tables of editing, project and the state itself.
 */
#include "MountingState.h"
#include "Montagegruppen.h"
#include "Schrittfolge.h"
#include "Sparrenlisten.h"
#include "editing/EditingState.h"
#include "project/DachDienste.h"
#include "project/DachMenue.h"
#include "project/DachWechsel.h"

namespace mounting {

State& state()
{
    static State s;
    return s;
}

// Assigning into the same object keeps references from state() valid, but it also empties dienste,
// so Montageschritte is gone until installiereMontageDienste runs again.
void resetState() { state() = State(); }

void installiereMontageDienste()
{
    // The stamp is read at each call, so a component gets the values of that moment.
    editing::state().dienste.aktMontageLauf = [] {
        return editing::MontageLauf{state().aktMontageNummer, state().aktMontageTyp};
    };
    project::dachWechselDienste().datumMontageLeeren = [] { state().DatumMontage = QDateTime(); };
    project::dachDienste().checkMontageTeileGruppen = [] { checkMontageTeileGruppen(); };
    editing::Dienste& e = editing::state().dienste;
    e.suchFreieMontageNummer = [] { return suchFreieMontageNummerInBauteilen(); };
    e.checkMontageTeileGruppen = [] { checkMontageTeileGruppen(); };
    e.alleModuleGleich = [](int32_t gruppe) { return alleModuleGleich(gruppe); };
    project::dachMenueDienste().montageTeileLoeschen = [](int32_t g) { montageTeileLoeschen(g); };
    state().dienste.Montageschritte = [](const Montagelauf& lauf) { montageSchritteGeprueft(lauf); };
}

} // namespace mounting
