#include "ToolboxAnbindung.h"
#include "AppState.h"
#include "Dienste.h"
#include "MDIForm1.h"
#include "library/LibraryState.h"
#include "library/ToolDef.h"
#include "panels/PanelsState.h"
#include "panels/Toolbox.h"

namespace app {

void installiereToolbox(MDIForm1& w)
{
    panels::installiereToolbox();

    Dienste& d = dienste();
    library::State& lib = library::state();
    d.ToolSpalten = &lib.ToolSpalten;
    d.ToolBreite = &lib.ToolBreite;
    d.ToolHoehe = &lib.ToolHoehe;
    d.ToolAbstand = &lib.ToolAbstand;
    d.machToolbar = [](int noBigPics) { panels::machToolbar(noBigPics); };
    d.toolboxDelete = [](int32_t zelle, int noMach) { toolboxDelete(zelle, noMach); };
    d.dragToolZelle = [] { return panels::state().toolbox.dragToolZelle; };
    d.resetToolDef = [] { resetToolDef(); };

    panels::ToolboxDienste& t = panels::state().toolbox.dienste;
    t.zeigLeistung = [](int art, int32_t nr) {
        if (const auto& f = dienste().zeigLeistung)
            f(art, nr);
    };
    t.taste = [](int tastenCode, int shift) {
        if (const auto& f = dienste().checkkey)
            f(static_cast<int16_t>(tastenCode), static_cast<int16_t>(shift));
    };
    t.setzeDeskBild = [](const QString& bildname) { state().DeskBild = bildname; };

    w.aktualisiereFreigaben();
}

} // namespace app
