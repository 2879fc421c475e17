#include "DachVerwaltungApp.h"
#include "project/ui/AbgleichStopFenster.h"
#include "project/ui/DachBrowserFenster.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "MDIForm1.h"
#include "uibase/Projektzustand.h"
#include "project/DachExport.h"
#include "project/DachMenue.h"
#include "project/DachVerwaltungDienste.h"
#include "project/ProjektLoeschen.h"
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>

namespace app {

void installiereDachVerwaltung(MDIForm1* hauptfenster)
{
    QPointer<MDIForm1> fenster(hauptfenster);
    project::DachVerwaltungDienste& d = project::dachVerwaltungDienste();
    // The chosen files as a list: a path may hold any character, also the ";" that joined them.
    d.dateiDialog = [fenster](const QString& titel, const QString& ordner, const QString& filter) {
        return QFileDialog::getOpenFileNames(fenster, titel, ordner, uibase::qtDateiFilter(filter));
    };
    // The long runs stop at the STOP button of the panel "Fadenkreuz"; without the main
    // window at a small window of its own.
    if (hauptfenster) {
        d.zeigStopKnopf = [fenster](bool sichtbar) {
            if (fenster)
                fenster->Command2->setVisible(sichtbar);
        };
        d.stopGedrueckt = [] { return uibase::state().StopGedrueckt != 0; };
        d.stopZuruecksetzen = [] { uibase::state().StopGedrueckt = 0; };
    } else {
        installiereAbgleichStop(nullptr);
    }
    project::installiereDachVerwaltung();

    auto& befehle = uibase::dienste().befehle;
    befehle[QStringLiteral("m_projekt_löschen")] = [](int) { project::m_projekt_loeschenClick(); };
    befehle[QStringLiteral("m_Projektabgleich")] = [](int) { project::m_ProjektabgleichClick(); };
    befehle[QStringLiteral("m_dach_dachexportieren")] = [](int) { project::m_dach_dachexportierenClick(); };
    befehle[QStringLiteral("m_dach_dachimportieren")] = [](int) { project::m_dach_dachimportierenClick(); };
    befehle[QStringLiteral("m_dach_leereloeschen")] = [](int) { project::m_dach_leereloeschenClick(); };
    // Mailing the export waits for the mail dialog.
    if (project::dachMenueDienste().zeigEMail)
        befehle[QStringLiteral("m_dach_dachperemailsenden")] = [](int) { project::m_dach_dachperemailsendenClick(); };
    if (hauptfenster) {
        // The main window's button "Dachbrowser" is kept hidden on the form; clicking it (by
        // code or an accessibility tool) shows the roof browser without blocking.
        auto* knopf = new QPushButton(QStringLiteral("Dachbrowser"), hauptfenster);
        knopf->setObjectName(QStringLiteral("Command1"));
        knopf->hide();
        QObject::connect(knopf, &QPushButton::clicked, hauptfenster, [fenster] { zeigDachBrowser(fenster); });
        hauptfenster->aktualisiereFreigaben();
    }
}

} // namespace app
