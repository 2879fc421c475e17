/*
 * Enters the plan window into the service tables of the user interface and the project code, which
 * show, refit or redraw it without holding a pointer to it.
 */
#include "PlanAnbindung.h"
#include "MDIForm1.h"
#include "uibase/Dienste.h"
#include "project/DachWechsel.h"
#include "project/ProjektDienste.h"
#include "reports/ui/BlueForm.h"
#include <QPointer>
#include <memory>

namespace app {

void installierePlanFenster(MDIForm1& w)
{
    // The window lives from its first use until it is closed; closing ends it.
    auto fenster = std::make_shared<QPointer<reports::BlueForm>>();
    // The lambdas share one QPointer, which turns null by itself when the closed window is
    // deleted. The next call then builds a new window, and until then fitting and drawing do
    // nothing.
    uibase::dienste().zeigBauteilplan = [fenster, &w] {
        if (!*fenster) {
            auto* f = new reports::BlueForm(&w);
            f->setAttribute(Qt::WA_DeleteOnClose);
            *fenster = f;
        }
        (*fenster)->show();
        (*fenster)->raise();
    };
    project::ProjektDienste& pd = project::dienste();
    pd.planFensterGeladen = [] { return reports::blueFormGeladen(); };
    pd.planFensterAnpassen = [fenster] {
        if (*fenster) {
            (*fenster)->setv();
            (*fenster)->Form_Resize();
        }
    };
    project::DachWechselDienste& dw = project::dachWechselDienste();
    dw.planFensterBereit = [] { return reports::blueFormBereit(); };
    dw.planZeigen = [fenster] {
        if (*fenster)
            (*fenster)->zeig();
    };
}

} // namespace app
