/*
 * Holds the installed printer port and the bookkeeping of a print run. beginneLauf and beendeLauf
 * wrap the hooks a port overrides; between them notiereDokument counts the documents and
 * notiereFehler keeps the first reason. From both, beendeLauf decides whether the run is closed or
 * dropped.
 */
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
    // This port has an empty printer list and no current printer, so callers get an error text
    // instead of a null port.
    static ScriptedPrinterPort ohneDrucker;
    return ohneDrucker;
}

void setzeDruckerPort(PrinterPort* port)
{
    installiert() = port;
}

bool PrinterPort::beginneLauf(const QString& datei, QString* fehler)
{
    if (lauf_.offen() || dokumentOffen()) {
        if (fehler)
            *fehler = QStringLiteral("Ein Druck läuft noch");
        return false;
    }
    if (!oeffneLauf(datei, fehler))
        return false;
    // Replaced only once the hook has agreed, so a refused begin keeps the previous run's result.
    // The count and the reason start afresh.
    lauf_ = Drucklauf{Drucklauf::Stand::Offen, datei, 0, {}};
    return true;
}

const Drucklauf& PrinterPort::beendeLauf()
{
    // A second call just answers the last result again.
    if (!lauf_.offen())
        return lauf_;
    QString grund = lauf_.grund;
    // A run without documents fails too, but an earlier reason takes precedence.
    if (grund.isEmpty() && lauf_.dokumente == 0)
        grund = QStringLiteral("Es wurde keine Seite gedruckt");
    // A file holds the whole printout or is not written: a printout that failed midway would
    // pass for a complete one.
    if (!grund.isEmpty() && !lauf_.datei.isEmpty())
        verwirfLauf();
    else if (QString f; !schliesseLauf(&f) && grund.isEmpty())
        grund = f.isEmpty() ? QStringLiteral("Der Druck konnte nicht abgeschlossen werden") : f;
    lauf_.stand = Drucklauf::Stand::Beendet;
    lauf_.grund = grund;
    return lauf_;
}

void PrinterPort::notiereFehler(const QString& grund)
{
    if (lauf_.offen() && lauf_.grund.isEmpty() && !grund.isEmpty())
        lauf_.grund = grund;
}

void PrinterPort::notiereDokument()
{
    if (lauf_.offen())
        ++lauf_.dokumente;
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
        // QPageSize answers Custom for a number without a standard size; 9 (A4) passes.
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
