#pragma once
#include <QImage>
#include <QString>
#include <functional>

namespace drawing {
struct Druckbereich;
} // namespace drawing

// The roof printout: the roof as the desk shows it, on one page, inside the working print area.
namespace reports {

// The default print area for the current roof and printer: the roof's picture as large as the
// dialog's percentage of the page allows, a wide roof centred on the page's height. False (and
// the area unchanged, the reason in fehler) for a roof or page without width or height.
bool berechneDruckbereich(QString* fehler = nullptr);

// The window steps of a roof printout, installed by the main window; empty ones are skipped.
struct DachdruckDienste {
    std::function<void(float sekunden)> warteMitDoEvents;
    std::function<void()> ixButtonsAus;
    std::function<void()> ixButtonsAn;
    std::function<void()> neuZeichnen;
};
DachdruckDienste& dachdruckDienste();

// Prints the roof into the current print area and ends the document, in a print run of its own:
// buttons of the quick bar hidden around the capture, every step guarded ("F:m_dachausdrucken"),
// so the buttons come back, the document ends and the capture is forgotten also when a step
// fails. The picture is the desk's (drawing::nimmAuf), painted into the document open on the
// printer port, so the printout is one document that printerenddoc ends.
void druckeDach();

// Paints a picture into the print area on the current page of the document open on the printer
// port (the port begins one on first use); the document stays open for printerenddoc.
bool druckeBildInAuftrag(const QImage& bild, const drawing::Druckbereich& bereich, QString* fehler);
// The same as a document of its own: one page, ended at once (the picture printing's default).
bool druckeBildAlsDokument(const QImage& bild, const drawing::Druckbereich& bereich, QString* fehler);

// "&Dach ausdrucken": the default area, then the printout, in one print run.
void m_dach_dachdrucken();

} // namespace reports
