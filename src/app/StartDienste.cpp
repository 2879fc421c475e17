#include "StartDienste.h"
#include "uibase/Dienste.h"
#include "core/Einstellungen.h"
#include "core/Panelfarben.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/DeskAnsicht.h"
#include "drawing/BildLader.h"
#include "library/Bibliothek.h"
#include "library/ToolDef.h"
#include "project/ProjektDienste.h"
#include "reports/PlanSetup.h"
#include <QCoreApplication>

namespace app {

namespace {

// Every member must be filled here, since callers invoke them unchecked and an empty std::function
// throws when called.
StartDienste standIns()
{
    StartDienste d;
    d.zugangDialog = [] {
        // Looked up at each call, so a dialog registered after this table was built is still
        // found.
        if (const auto& f = uibase::dienste().zeigZugang)
            f();
    };
    // Without the exchange subsystem the data server counts as unreachable.
    d.checkInternetAn = [] { return 1; };
    d.checkProgrammUpdate = [](int) {};
    // 0 is not above a saved list version of 0 or more, so the start-up offers no update.
    d.HolServerListeVersion = [] { return int32_t{0}; };
    d.zeigPoolEditor = [] {
        if (const auto& f = uibase::dienste().zeigPoolEditor)
            f();
    };
    d.LadeArtikelListe = [] {};
    d.initKategorien = [] {};
    d.LadePreisListe = [] {};
    d.LadeArtikelListeWennLeer = [] {};
    d.initPapiergroessen = [] {};
    d.LadePrintJob = [](const QString&) {};
    d.applyPrintJob = [] {};
    d.SavePrintJob = [](const QString&) {};
    d.setzePlanFarben = [] { reports::setzePlanFarben(); };
    d.ladeBauteileTool = [] { return ::ladeBauteileTool() != 0; };
    // The library picks the personal or the shared definition file itself.
    d.LadeToolRef = [](const QString&) { ::LadeToolRef(); };
    d.machToolbar = [](int art) {
        if (const auto& f = uibase::dienste().machToolbar)
            f(art);
    };
    d.resetToolDef = [] {
        // Unlike machToolbar, this has a fallback: without a registered service the library's own
        // reset runs.
        if (const auto& f = uibase::dienste().resetToolDef)
            f();
        else
            ::resetToolDef();
    };
    d.loescheBauteile = [] { drawing::loescheBauteile(); };
    d.initform = [] { drawing::initform(); };
    d.LoadErsatzBilder = [] { ::LoadErsatzBilder(); };
    d.dachGeaendert = [] { return project::dienste().dachGeaendert(); };
    d.savedach = [] { return project::dienste().savedach(); };
    d.belegeContainerGrund = [] {};
    d.fuelleLeistenContainer = [] {};
    d.startColors = [] { core::startColors(); };
    d.check_czlisten = [] {};
    d.beenden = [] { QCoreApplication::quit(); };
    return d;
}

} // namespace

StartDienste& startDienste()
{
    static StartDienste d = standIns();
    return d;
}

void resetStartDienste() { startDienste() = standIns(); }

} // namespace app
