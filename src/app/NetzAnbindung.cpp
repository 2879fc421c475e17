#include "NetzAnbindung.h"
#include "StartDienste.h"
#include "uibase/AppState.h"
#include "core/EinstellungsDienste.h"
#include "net/Pool.h"
#include "net/Update.h"
#include "net/Verbindung.h"
#include "net/ui/Zugang.h"
#include "project/DachWechsel.h"

namespace app {

void installiereNetz()
{
    net::installiereNetzFenster();
    StartDienste& d = startDienste();
    d.checkInternetAn = [] { return static_cast<int>(net::checkInternetAn()); };
    d.checkProgrammUpdate = [](int auchWennAktuell) { net::checkProgrammUpdate(static_cast<int16_t>(auchWennAktuell)); };
    d.HolServerListeVersion = [] { return net::HolServerListeVersion(); };
    // The reload clears the desk: the roof on it is saved first and let go, so that no later
    // save writes the emptied desk over its file; where the planner keeps it after a failed
    // save, nothing is reloaded.
    net::dienste().performLoading = [] {
        if (!project::dachDarfGehen())
            return false;
        project::dachLoslassen();
        if (const auto& f = core::einstellungsDienste().performLoading)
            f();
        return true;
    };
    net::dienste().Combo2Click = [] { project::Combo2Click(); };
}

} // namespace app
