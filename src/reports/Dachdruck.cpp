#include "Dachdruck.h"
#include "Druckauftrag.h"
#include "Druckvorgang.h"
#include "PrinterPort.h"
#include "core/Protokoll.h"
#include "drawing/Dachbilder.h"
#include "drawing/DeskAnsicht.h"
#include "drawing/DrawingState.h"
#include "project/ProjectState.h"
#include <QPainter>
#include <exception>

namespace reports {

namespace {

const QString DachdruckName = QStringLiteral("Dach");
const QString DachdruckTitel = QStringLiteral("Dach ausdrucken");

void dachdruckFehler(const QString& text)
{
    prot(QStringLiteral("F:m_dachausdrucken ") + text);
}

// One step of the printout: a failure is written to the protocol and the next step runs.
template <typename F>
void schritt(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        dachdruckFehler(QString::fromUtf8(e.what()));
    } catch (...) {
        dachdruckFehler(QStringLiteral("unbekannter Fehler"));
    }
}

} // namespace

DachdruckDienste& dachdruckDienste()
{
    static DachdruckDienste d;
    return d;
}

bool berechneDruckbereich(QString* fehlerText)
{
    const QSizeF seite = druckerPort().seiteTwips();
    const project::Dach& dach = project::state().dach;
    if (seite.width() <= 0 || seite.height() <= 0 || dach.DachXmm <= 0 || dach.DachYmm <= 0) {
        if (fehlerText)
            *fehlerText = seite.width() <= 0 || seite.height() <= 0 ? QStringLiteral("Kein Drucker oder keine Seite")
                                                                    : QStringLiteral("Das Dach hat keine Größe");
        return false;
    }
    const float pA = static_cast<float>(seite.height() / seite.width());
    const float rA = static_cast<float>(dach.DachYmm) / static_cast<float>(dach.DachXmm);
    const float d = pA / rA;
    float xvon0 = 0, yvon0 = 0;
    if (d > 1)
        yvon0 = (d - 1) / 2 / d;
    else
        xvon0 = (1 - d) / 2;
    drawing::Druckbereich& b = drawing::state().druckbereich;
    const float e = static_cast<float>(b.size) / 100.0f;
    b.xfaktor = e;
    b.yfaktor = e;
    // Not mirror images: the picture printing centres a tall roof across the area by itself and
    // puts a wide one at the area's top, so only the vertical offset centres the roof.
    b.xvon = (e * xvon0 + 0.5f) * (1 - e);
    b.yvon = 0.5f - e * (0.5f - yvon0);
    return true;
}

bool druckeBildInAuftrag(const QImage& bild, const drawing::Druckbereich& bereich, QString* fehlerText)
{
    PrinterPort& port = druckerPort();
    QPainter* p = port.maler(fehlerText);
    if (!p)
        return false;
    drawing::PrintPictureFitPage(*p, port.malFlaeche().size(), bild, bereich);
    return true;
}

bool druckeBildAlsDokument(const QImage& bild, const drawing::Druckbereich& bereich, QString* fehlerText)
{
    return druckeBildInAuftrag(bild, bereich, fehlerText) && druckerPort().endeDokument(fehlerText);
}

namespace {

// The printout's steps inside the run open for it.
void druckeDachImLauf(Druckvorgang& lauf)
{
    const DachdruckDienste& d = dachdruckDienste();
    schritt([&] {
        if (d.warteMitDoEvents)
            d.warteMitDoEvents(0.1f);
    });
    schritt([&] {
        if (d.ixButtonsAus)
            d.ixButtonsAus();
    });
    schritt([&] {
        if (d.neuZeichnen)
            d.neuZeichnen();
    });
    schritt([&] {
        // The picture comes from the desk; it is printed here, into the document open on the
        // port, so the printout is the one document printerenddoc ends.
        const project::Dach& dach = project::state().dach;
        const QImage bild = drawing::nimmAuf(drawing::PixelX(0), drawing::PixelY(0), drawing::PixelX(dach.DachXmm),
                                             drawing::PixelY(dach.DachYmm));
        QString grund;
        if (bild.isNull() || !druckeBildInAuftrag(bild, drawing::state().druckbereich, &grund)) {
            if (!grund.isEmpty())
                dachdruckFehler(grund);
            dachdruckFehler(QStringLiteral("Das Dach konnte nicht aufgenommen oder gedruckt werden"));
            lauf.fehler(QStringLiteral("Das Dach konnte nicht aufgenommen oder gedruckt werden"));
        }
    });
    schritt([&] {
        if (d.ixButtonsAn)
            d.ixButtonsAn();
    });
    schritt([] { printerenddoc(); });
    // The next drawing of a component loads its picture into the buffer again.
    schritt([] { drawing::vergissAufnahme(); });
}

} // namespace

void druckeDach()
{
    Druckvorgang lauf(DachdruckName, DachdruckTitel);
    if (lauf.bereit())
        druckeDachImLauf(lauf);
}

void m_dach_dachdrucken()
{
    // The file is chosen before the area is computed: a cancelled printout leaves the job's area.
    Druckvorgang lauf(DachdruckName, DachdruckTitel);
    if (!lauf.bereit())
        return;
    QString f;
    if (!berechneDruckbereich(&f))
        dachdruckFehler(f);
    druckeDachImLauf(lauf);
}

} // namespace reports
