#include "PrinterPort.h"
#include "ScriptedPrinterPort.h"
#include <QPageSize>

namespace reports {

namespace {

PrinterPort*& installiert()
{
    static PrinterPort* p = nullptr;
    return p;
}

} // namespace

PrinterPort& druckerPort()
{
    if (PrinterPort* p = installiert())
        return *p;
    static ScriptedPrinterPort ohneDrucker;
    return ohneDrucker;
}

void setzeDruckerPort(PrinterPort* port)
{
    installiert() = port;
}

LaufBericht& laufBericht()
{
    static LaufBericht b;
    return b;
}

void notiereDokument()
{
    if (laufBericht().aktiv)
        ++laufBericht().dokumente;
}

void notiereDruckFehler(const QString& grund)
{
    LaufBericht& b = laufBericht();
    if (b.aktiv && b.fehler.isEmpty() && !grund.isEmpty())
        b.fehler = grund;
}

QString druckerWertName(DruckerWert wert)
{
    switch (wert) {
    case DruckerWert::Orientation:
        return QStringLiteral("orientation");
    case DruckerWert::PaperSize:
        return QStringLiteral("papersize");
    case DruckerWert::PaperBin:
        return QStringLiteral("paperbin");
    case DruckerWert::PrintQuality:
        return QStringLiteral("quality");
    case DruckerWert::Copies:
        return QStringLiteral("copies");
    }
    return {};
}

bool wertMoeglich(DruckerWert wert, int32_t code)
{
    switch (wert) {
    case DruckerWert::Orientation:
        return code == 1 || code == 2;
    case DruckerWert::PaperSize:
        return code > 0 && code <= 0xFFFF && QPageSize::id(code) != QPageSize::Custom;
    case DruckerWert::PaperBin:
        return code >= 1 && code <= 15;
    case DruckerWert::PrintQuality:
        return (code >= -4 && code <= -1) || (code >= 72 && code <= 2400);
    case DruckerWert::Copies:
        return code >= 1 && code <= 9999;
    }
    return false;
}

} // namespace reports
