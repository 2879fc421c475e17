/*
 * Wires the toolbox panel, the library and the main window together by filling their service
 * records with pointers and small callbacks. The grid's four measures live in the library's state;
 * the window's services hold pointers to them, so setzeToolSpalten writes straight into that
 * state. Run installiereToolbox before setzeToolSpalten, which otherwise returns false.
 */
#include "ToolboxAnbindung.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "library/ui/KlonFenster.h"
#include "library/ui/LeistungFenster.h"
#include "MDIForm1.h"
#include "library/ui/ToolEditorFenster.h"
#include "drawing/Bauteilbilder.h"
#include "library/Klonen.h"
#include "library/LibraryState.h"
#include "library/ToolDef.h"
#include "library/ToolboxGitter.h"
#include "panels/PanelsState.h"
#include "panels/SeitenpanelWidgets.h"
#include "panels/Toolbox.h"
#include <QVBoxLayout>

namespace app {

bool setzeToolSpalten(int32_t spalten, int32_t kanvasBreite)
{
    const uibase::Dienste& d = uibase::dienste();
    if (!d.ToolSpalten || !d.ToolBreite || !d.ToolHoehe || !d.ToolAbstand)
        return false;
    // The column count stored is the one the library returns, not the argument; width and height
    // take the same value, which keeps the cells square.
    const library::ToolSpaltenMass m = library::toolSpaltenMass(spalten, *d.ToolAbstand, kanvasBreite);
    *d.ToolSpalten = m.spalten;
    *d.ToolBreite = m.breite;
    *d.ToolHoehe = m.breite;
    return true;
}

void installiereToolbox(MDIForm1& w)
{
    panels::installiereToolbox();

    uibase::Dienste& d = uibase::dienste();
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
    // The service is looked up at the call, not here, since zeigLeistung is installed further
    // down; while it is empty the call does nothing.
    t.zeigLeistung = [](int art, int32_t nr) {
        if (const auto& f = uibase::dienste().zeigLeistung)
            f(art, nr);
    };
    t.taste = [](int tastenCode, int shift) {
        if (const auto& f = uibase::dienste().checkkey)
            f(static_cast<int16_t>(tastenCode), static_cast<int16_t>(shift));
    };
    t.setzeDeskBild = [](const QString& bildname) { uibase::state().DeskBild = bildname; };
    t.zeigToolEditor = [] { zeigToolEditor(); };
    d.zeigLeistung = [](int typ, int32_t nr) { zeigLeistung(typ, nr); };
    d.klonBauteil = [](int32_t nr) { library::klonBauteil(nr); };

    library::Dienste& ld = lib.dienste;
    ld.zelleNeu = [](int32_t zelle) { panels::loadAndInitTool(zelle); };
    // The command is found by name when the library asks for it; a name that is not registered
    // gives an empty function and nothing happens.
    ld.bauteilabgleich = [] {
        if (const auto abgleich = uibase::dienste().befehle.value(QStringLiteral("m_dach_bauteilabgleich")))
            abgleich(0);
    };
    ld.allePufferReset = [] { drawing::AllePufferReset(); };
    ld.zeigKlonDialog = [](int32_t n, int typ) { zeigKlonDialog(n, typ); };

    // The clone field fills the body of the panel "Klonen".
    if (QWidget* inhalt = panels::panelInhalt(w.cw[2])) {
        // Both objects belong to inhalt through Qt's parent link and go with it.
        auto* feld = new KlonFeld(inhalt);
        auto* spalte = new QVBoxLayout(inhalt);
        spalte->setContentsMargins(2, 2, 2, 2);
        spalte->addWidget(feld);
    }

    w.aktualisiereFreigaben();
}

} // namespace app
