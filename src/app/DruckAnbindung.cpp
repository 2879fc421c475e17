#include "DruckAnbindung.h"
#include "StartDienste.h"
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
}

} // namespace app
