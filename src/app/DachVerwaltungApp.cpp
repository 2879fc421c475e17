#include "DachVerwaltungApp.h"
#include "AbgleichStopFenster.h"
#include "Dienste.h"
#include "MDIForm1.h"
#include "Projektzustand.h"
#include "project/DachExport.h"
#include "project/DachVerwaltungDienste.h"
#include "project/ProjektLoeschen.h"
#include <QFileDialog>
#include <QPointer>

namespace app {

void installiereDachVerwaltung(MDIForm1* hauptfenster)
{
    QPointer<MDIForm1> fenster(hauptfenster);
    project::DachVerwaltungDienste& d = project::dachVerwaltungDienste();
    // The chosen files as a list: a path may hold any character, also the ";" that joined them.
    d.dateiDialog = [fenster](const QString& titel, const QString& ordner, const QString& filter) {
        return QFileDialog::getOpenFileNames(fenster, titel, ordner, qtDateiFilter(filter));
    };
    d.leftBarFokus = [fenster] {
        if (fenster)
            fenster->PLeftBarSetFocus();
    };
    installiereAbgleichStop(hauptfenster);

    auto& befehle = dienste().befehle;
    befehle[QStringLiteral("m_projekt_löschen")] = [](int) { project::m_projekt_loeschenClick(); };
    befehle[QStringLiteral("m_Projektabgleich")] = [](int) { project::m_ProjektabgleichClick(); };
    befehle[QStringLiteral("m_dach_dachexportieren")] = [](int) { project::m_dach_dachexportierenClick(); };
    befehle[QStringLiteral("m_dach_dachperemailsenden")] = [](int) { project::m_dach_dachperemailsendenClick(); };
    befehle[QStringLiteral("m_dach_dachimportieren")] = [](int) { project::m_dach_dachimportierenClick(); };
    befehle[QStringLiteral("m_dach_leereloeschen")] = [](int) { project::LeereDaecherLoeschen(); };
    if (hauptfenster)
        hauptfenster->aktualisiereFreigaben();
}

} // namespace app
