/*
 * Hands out the shared service callbacks and plugs the project list's counters into the core.
 */
#include "ProjektDienste.h"
#include "DienstVorgabe.h"
#include "ProjektListe.h"
#include "core/CoreHooks.h"

namespace project {

ProjektDienste& dienste() { return dienstInstanz<ProjektDienste>(); }

void resetDienste() { dienstZuruecksetzen<ProjektDienste>(); }

void installiereCoreHooks()
{
    // Counts stray visible files in the projects folder too.
    core::hooks().zaehleProjekte = zaehleProjekte;
    core::hooks().zaehleDaecher = zaehleDaecher;
}

} // namespace project
