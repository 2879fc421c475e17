/*
 * Hands the drawing base class the painter, page area and resolution of the printer port, so that
 * one port serves all printer drawing.
 */
#include "DruckerFlaeche.h"
#include "Druckauftrag.h"
#include "PrinterPort.h"
#include "core/Protokoll.h"

namespace reports {

QPainter* DruckerFlaeche::maler()
{
    PrinterPort& port = druckerPort();
    // Asked before port.maler, which may itself open the document; afterwards a new one could not
    // be told.
    const bool neu = !port.dokumentOffen();
    QString fehler;
    QPainter* p = port.maler(&fehler);
    if (!p) {
        schreibProt(QStringLiteral("F:Drucker ") + fehler);
        return nullptr;
    }
    if (neu)
        schriftGeaendert();   // a new document has a new painter
    return p;
}

QSizeF DruckerFlaeche::geraet() const
{
    return druckerPort().malFlaeche().size();
}

double DruckerFlaeche::dpi() const
{
    return druckerPort().aufloesung();
}

void DruckerFlaeche::endDocument()
{
    printerenddoc();
}

} // namespace reports
