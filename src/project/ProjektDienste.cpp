#include "ProjektDienste.h"
#include "ProjektListe.h"
#include "core/CoreHooks.h"

namespace project {

ProjektDienste& dienste()
{
    static ProjektDienste d;
    return d;
}

void resetDienste() { dienste() = ProjektDienste(); }

void installiereCoreHooks()
{
    core::hooks().zaehleProjekte = zaehleProjekte;
    core::hooks().zaehleDaecher = zaehleDaecher;
}

} // namespace project
