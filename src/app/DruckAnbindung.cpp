#include "DruckAnbindung.h"
#include "StartDienste.h"
#include "mounting/MountingState.h"
#include "reports/ReportsState.h"
#include "reports/Druckauftrag.h"
#include "reports/ui/QtPrinterPort.h"

namespace app {

void installiereDruck()
{
    reports::installiereDruckerPort();
    StartDienste& d = startDienste();
    d.initPapiergroessen = [] { reports::initPapiergroessen(); };
    d.LadePrintJob = [](const QString& code) { reports::LadePrintJob(code); };
    d.applyPrintJob = [] { reports::applyPrintJob(); };
    d.SavePrintJob = [](const QString& code) { reports::SavePrintJob(code); };
    // A mounting run carries the date of the last bill of materials over its roof reload.
    mounting::Dienste& md = mounting::state().dienste;
    md.holDatumStueckliste = [] { return reports::state().DatumStueckliste; };
    md.setzeDatumStueckliste = [](const QDateTime& t) { reports::state().DatumStueckliste = t; };
}

} // namespace app
