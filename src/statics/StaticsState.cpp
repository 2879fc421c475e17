/*
 * Gives access to the module's State and Dienste and ties the zone tables to a roof. leereZonen
 * stamps the emptied tables with the current DachFolge, and zonenDesAktuellenDachs compares that
 * stamp before it answers, so zones of another roof are dropped on the first query.
 */
#include "StaticsState.h"
#include "core/Modulzustand.h"
#include "project/ProjectState.h"

namespace statics {

State& state() { return core::modulzustand<State>(); }

Dienste& dienste() { return core::modulzustand<Dienste>(); }

void resetState() { state() = State(); }

void resetDienste() { dienste() = Dienste(); }

void leereZonen()
{
    State& s = state();
    // Element 0 stays in place because the records count from 1.
    s.Windzonen.assign(1, Lastzone());
    s.AnzahlWindzonen = 0;
    s.Lastflaechen.assign(1, Lastzone());
    s.AnzahlLastflaechen = 0;
    s.ZonenDachFolge = project::state().DachFolge;
}

bool zonenDesAktuellenDachs()
{
    State& s = state();
    if (s.ZonenDachFolge != project::state().DachFolge)
        leereZonen();
    return s.AnzahlLastflaechen > 0 || s.AnzahlWindzonen > 0;
}

} // namespace statics
