#include "DruckAnbindung.h"
#include "MDIForm1.h"
#include "StartDienste.h"
#include "core/Hilfen.h"
#include "mounting/MountingState.h"
#include "reports/Artikelliste.h"
#include "reports/Dachdruck.h"
#include "reports/Druckauftrag.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "reports/ui/Druckerauswahl.h"
#include "reports/Textvariablen.h"
#include "reports/ui/QtPrinterPort.h"
#include <QListWidget>
#include <QPointer>

namespace app {

void installiereDruck(MDIForm1& w)
{
    QPointer<MDIForm1> fenster = &w;
    reports::DachdruckDienste& dd = reports::dachdruckDienste();
    dd.warteMitDoEvents = [](float s) { warteMitDoEvents(s); };
    dd.ixButtonsAus = [fenster] {
        if (fenster)
            fenster->ixButtonsAus();
    };
    dd.ixButtonsAn = [fenster] {
        if (fenster)
            fenster->ixButtonsAn();
    };
    dd.neuZeichnen = [fenster] {
        if (fenster)
            fenster->repaint();
    };
    reports::installiereDruckerauswahl(&w);
    // The price, info and statics lists of the reports; the info list reads the roof overview
    // as the window shows it.
    reports::installiereListenzeilen();
    QPointer<QListWidget> uebersicht = w.List3;
    reports::listenQuellen().infoZeilen = [uebersicht] {
        QStringList zeilen;
        for (int i = 0; uebersicht && i < uebersicht->count(); ++i)
            zeilen << uebersicht->item(i)->text();
        return zeilen;
    };
    reports::installiereDruckerPort();
    StartDienste& d = startDienste();
    d.initPapiergroessen = [] { reports::initPapiergroessen(); };
    d.LadePrintJob = [](const QString& code) { reports::LadePrintJob(code); };
    d.applyPrintJob = [] { reports::applyPrintJob(); };
    d.SavePrintJob = [](const QString& code) { reports::SavePrintJob(code); };
    // The placeholders of printed texts take the values of the current project and roof.
    reports::dienste().holeTextVariable = reports::holeTextVariable;
    // A mounting run carries the date of the last bill of materials over its roof reload.
    mounting::Dienste& md = mounting::state().dienste;
    md.holDatumStueckliste = [] { return reports::state().DatumStueckliste; };
    md.setzeDatumStueckliste = [](const QDateTime& t) { reports::state().DatumStueckliste = t; };
    // It tells the planner which hand-set rows of the roof's parts list went with its deletion.
    reports::installiereTeilekorrekturen();
}

} // namespace app
