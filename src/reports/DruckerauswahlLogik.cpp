/*
 * Keeps four things in step: the dialog's values, the printer port, the current print job and the
 * print area in the drawing state. A setting goes to the port first, and for copies, bin and
 * quality the job takes what the port then reports. The area comes either from reset(), which
 * computes a default, or from the mouse through the frame corners and take(); takeJob() finally
 * gathers printer values and area into the job. The frame corners are whole preview units, the
 * area fractions of the page, so the page ratio must be current before one is turned into the
 * other. initDrucker has to run first, since printer clicks are ignored until then.
 */
#include "DruckerauswahlLogik.h"
#include "Dachdruck.h"
#include "Druckauftrag.h"
#include "PrinterPort.h"
#include "ReportsState.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "project/ProjectState.h"
#include <algorithm>

namespace reports {

namespace {

// Typed texts and paper entries are both read by their leading number; the paper list relies on
// it, as its entries have to begin with the paper's code.
int32_t wertVon(const QString& text)
{
    return rundeBegrenzt(fuehrendeZahl(text));
}

void fehler(const char* wo, const QString& text)
{
    schreibProt(QStringLiteral("F:") + QLatin1String(wo) + QLatin1Char(' ') + text);
}

} // namespace

void DruckerauswahlLogik::melde()
{
    if (geaendert)
        geaendert();
}

QSizeF DruckerauswahlLogik::vorschauGroesse() const
{
    return hochformat ? QSizeF(VorschauKurz, VorschauLang) : QSizeF(VorschauLang, VorschauKurz);
}

// Height over width: a page of 11906 x 16838 twips gives about 1.414. A port without a page size
// leaves the last ratio standing, so there is no division by zero.
void DruckerauswahlLogik::seiteNeu()
{
    const QSizeF s = druckerPort().seiteTwips();
    if (s.width() > 0)
        Seitenverhaeltnis = static_cast<float>(s.height() / s.width());
}

// The roof's ratio in the same sense, 10000 mm wide and 6000 mm high giving 0.6; a roof without
// width keeps the old value.
void DruckerauswahlLogik::dachNeu()
{
    const project::Dach& d = project::state().dach;
    if (d.DachXmm != 0)
        Dachverhaeltnis = static_cast<float>(d.DachYmm) / static_cast<float>(d.DachXmm);
}

void DruckerauswahlLogik::initDrucker()
{
    PrinterPort& port = druckerPort();
    // Each step reads the job as the steps before left it: the orientation's Reset writes the
    // job's area, which step 9 takes over again.
    PrintJob& job = state().aktPrintJob;
    const QString aktuell = port.geraeteName();
    const QStringList namen = port.druckerNamen();
    // The first option stays "kein Drucker" without printers; options made before are reused.
    for (int i = 0; i < namen.size(); ++i) {
        if (i < druckerOptionen.size())
            druckerOptionen[i] = namen[i];
        else
            druckerOptionen.append(namen[i]);
    }
    // Has to be set before optionGeklickt below, which returns at once while it is 0.
    bereit = 1;
    // Without printers no search is made: the options may still hold names from an earlier call,
    // and a hit among them would select a printer that is not there.
    const int treffer = namen.isEmpty() ? -1 : static_cast<int>(druckerOptionen.indexOf(aktuell));
    if (treffer >= 0) {
        schreibProt(QStringLiteral("Drucker gefunden: ") + aktuell);
        beiInitAuswahl = 1;
        if (gewaehlterDrucker == treffer) {
            schreibProt(QStringLiteral("Drucker init Sizes: ") + aktuell);
            initSizes();
        } else {
            schreibProt(QStringLiteral("Drucker wird ausgewählt: ") + aktuell);
            gewaehlterDrucker = treffer;
            optionGeklickt(treffer);
        }
        beiInitAuswahl = 0;
    }
    if (job.orientation == 1)
        option2Geklickt();
    else
        option3Geklickt();
    // As with the boxes below, the handler runs only when the text differs; an equal text sends
    // nothing to the printer.
    if (const QString t = QString::number(job.copies); t != text1)
        text1Geaendert(t);
    if (const QString t = QString::number(job.quelle); t != text2)
        text2Geaendert(t);
    for (int i = 0; i < papierListe.size(); ++i) {
        if (fuehrendeZahl(papierListe[i]) == job.papersize) {
            comboGeklickt(i);
            break;
        }
    }
    drawing::Druckbereich& b = drawing::state().druckbereich;
    b.xfaktor = job.xfaktor;
    b.yfaktor = job.yfaktor;
    b.xvon = job.xvon;
    b.yvon = job.yvon;
    if (const QString t = QString::number(job.quality); t != text4)
        text4Geaendert(t);
    // 0 stands for a job without a size and counts as the full 100 per cent, as in takeJob.
    if (job.size == 0)
        job.size = 100;
    // A differing size runs reset(), whose default area then replaces the one just taken from the
    // job; with an equal size that area stays.
    if (const QString t = QString::number(job.size); t != text3)
        text3Geaendert(t);
    seiteNeu();
    dachNeu();
    zeigprs();
}

void DruckerauswahlLogik::optionGeklickt(int i)
{
    if (bereit == 0)
        return;
    PrinterPort& port = druckerPort();
    QString f;
    // A refused printer ends the click here, before the job, the paper list or the other settings
    // are touched.
    if (!port.waehleDrucker(i, &f)) {
        fehler("Option1", f);
        return;
    }
    gewaehlterDrucker = i;
    const QSizeF s = port.seiteTwips();
    schreibProt(QStringLiteral("Drucker wurde auf ") + port.geraeteName() + QStringLiteral(" umgestellt"));
    schreibProt(zahlTextL(rundeKaufmaennischBegrenzt(s.width())) + zahlTextL(rundeKaufmaennischBegrenzt(s.height())));
    state().aktPrintJob.printername = port.geraeteName();
    initSizes();
    // Skipped while initDrucker selects the printer: text1Geaendert and its like write the
    // printer's answer into the job, and would overwrite the copies, bin and quality that
    // initDrucker has yet to read from it.
    if (beiInitAuswahl == 0) {
        // The dialog's values go to the new printer as if just typed.
        text1Geaendert(text1);
        text2Geaendert(text2);
        text4Geaendert(text4);
        if (hochformat)
            option2Geklickt();
        else
            option3Geklickt();
    }
    melde();
}

// Finds the printer's papers by trying: each known code is set on the port, and those it accepts
// enter the list. The trials change the printer's paper, so the job's own is set again afterwards;
// if it is not in the list, papierIndex stays -1.
void DruckerauswahlLogik::initSizes()
{
    PrinterPort& port = druckerPort();
    papierListe.clear();
    papierIndex = -1;
    const int16_t gemerkt = state().aktPrintJob.papersize;
    const State& s = state();
    // Row 0 is left out, and the count is checked against the table's real length as well, so a
    // count too large reads nothing beyond it.
    for (int r = 1; r <= s.AnzahlPapiergroessen && r < static_cast<int>(s.Papiergroessen.size()); ++r) {
        const Papiergroesse& z = s.Papiergroessen[static_cast<size_t>(r)];
        QString f;
        if (port.setze(DruckerWert::PaperSize, z.Code, &f))
            papierListe.append(papierKomboText(z));
        else
            fehler("initSizes1(printer)", f);
    }
    for (int i = 0; i < papierListe.size(); ++i) {
        if (fuehrendeZahl(papierListe[i]) == gemerkt) {
            QString f;
            papierIndex = i;
            if (!port.setze(DruckerWert::PaperSize, wertVon(papierListe[i]), &f))
                fehler("initSizes2(printer)", f);
            break;
        }
    }
    // Only now, as the page size depends on the paper the loops above have left set.
    seiteNeu();
    melde();
}

// The paper goes to the port alone; the job learns of it in takeJob, which reads it back. An index
// outside the list, such as -1 for no selection, does nothing.
void DruckerauswahlLogik::comboGeklickt(int index)
{
    if (index < 0 || index >= papierListe.size())
        return;
    papierIndex = index;
    druckerPort().setze(DruckerWert::PaperSize, wertVon(papierListe[index]), nullptr);
    zeigprs();
}

void DruckerauswahlLogik::option2Geklickt()
{
    hochformat = true;
    QString f;
    if (!druckerPort().setze(DruckerWert::Orientation, 1, &f))
        fehler("Option2", f);
    // Set even when the printer refused, so that dialog and job agree; takeJob later replaces it
    // by the orientation the port reports.
    state().aktPrintJob.orientation = 1;
    // Before reset(), which scales the frame's y values by the page ratio: with the old
    // orientation's ratio they would be wrong.
    seiteNeu();
    if (!reset())
        fehler("Option2", QStringLiteral("Druckfläche nicht berechnet"));
    zeigprs();
}

// Same steps and order as option2Geklickt, with orientation 2.
void DruckerauswahlLogik::option3Geklickt()
{
    hochformat = false;
    QString f;
    if (!druckerPort().setze(DruckerWert::Orientation, 2, &f))
        fehler("Option3", f);
    state().aktPrintJob.orientation = 2;
    seiteNeu();
    if (!reset())
        fehler("Option3", QStringLiteral("Druckfläche nicht berechnet"));
    zeigprs();
}

void DruckerauswahlLogik::text1Geaendert(const QString& text)
{
    text1 = text;
    PrinterPort& port = druckerPort();
    QString f;
    if (!port.setze(DruckerWert::Copies, wertVon(text), &f))
        fehler("text1c", f);
    // Read back whether or not the value was accepted, so the job holds the printer's count.
    // Unlike the bin and quality boxes, this one keeps the text as typed.
    if (const auto v = port.lies(DruckerWert::Copies, nullptr))
        state().aktPrintJob.copies = rundeBegrenzt<int16_t>(*v);
    melde();
}

// A value the printer refuses is reported and the box shows the printer's own; the box is
// not run again, so the handler always ends.
void DruckerauswahlLogik::text2Geaendert(const QString& text)
{
    text2 = text;
    PrinterPort& port = druckerPort();
    QString f;
    const bool ok = port.setze(DruckerWert::PaperBin, wertVon(text), &f);
    // Read after the attempt: if 7 is typed and refused while the printer stands at 1, both the
    // box and the job get 1. If the port reports nothing, both are left alone.
    const auto v = port.lies(DruckerWert::PaperBin, nullptr);
    if (!ok) {
        fehler("text2", f);
        if (v)
            text2 = QString::number(*v);
    }
    if (v)
        state().aktPrintJob.quelle = rundeBegrenzt<int16_t>(*v);
    melde();
}

// Works like text2Geaendert, with the print quality.
void DruckerauswahlLogik::text4Geaendert(const QString& text)
{
    text4 = text;
    PrinterPort& port = druckerPort();
    QString f;
    const bool ok = port.setze(DruckerWert::PrintQuality, wertVon(text), &f);
    const auto v = port.lies(DruckerWert::PrintQuality, nullptr);
    if (!ok) {
        fehler("text4c(printquality)", f);
        if (v)
            text4 = QString::number(*v);
    }
    if (v)
        state().aktPrintJob.quality = rundeBegrenzt<int16_t>(*v);
    melde();
}

void DruckerauswahlLogik::text3Geaendert(const QString& text)
{
    text3 = text;
    int32_t v = wertVon(text);
    // Holds the size within 1 to 100 and corrects the box too, because reset() reads the number
    // from text3 again: "150" becomes "100", "0" becomes "1".
    if (v > 100) {
        text3 = QStringLiteral("100");
        v = 100;
    } else if (v < 1) {
        text3 = QStringLiteral("1");
        v = 1;
    }
    // Stored before reset(), which on failure restores the area as it found it; the new size thus
    // survives.
    drawing::state().druckbereich.size = v;
    reset();
    melde();
}

bool DruckerauswahlLogik::reset()
{
    drawing::Druckbereich& b = drawing::state().druckbereich;
    // Copied before the size is written, so that a failure brings back the size along with the
    // area.
    const drawing::Druckbereich vorher = b;
    b.size = wertVon(text3);
    if (!berechneDruckbereich()) {
        b = vorher;
        zeigprs();
        return false;
    }
    const float s = Seitenverhaeltnis;
    // Fractions of the page become preview units, y stretched by the page ratio. With ratio 1.4,
    // xvon and yvon 0.05 and both factors 0.9, the corners are (5, 7) and (95, 133).
    RahmenX1 = rundeBegrenzt(static_cast<double>(b.xvon) * 100.0);
    RahmenY1 = rundeBegrenzt(static_cast<double>(b.yvon) * 100.0 * s);
    RahmenX2 = rundeBegrenzt(static_cast<double>(b.xvon + b.xfaktor) * 100.0);
    RahmenY2 = rundeBegrenzt(static_cast<double>(b.yvon + b.yfaktor) * 100.0 * s);
    // The job takes the fractions themselves, not the rounded corners.
    PrintJob& job = state().aktPrintJob;
    job.xfaktor = b.xfaktor;
    job.yfaktor = b.yfaktor;
    job.xvon = b.xvon;
    job.yvon = b.yvon;
    zeigprs();
    return true;
}

void DruckerauswahlLogik::take()
{
    // A drag to the left or up leaves the second corner before the first; ordering them keeps both
    // factors from turning negative.
    if (RahmenX2 < RahmenX1)
        std::swap(RahmenX1, RahmenX2);
    if (RahmenY2 < RahmenY1)
        std::swap(RahmenY1, RahmenY2);
    drawing::Druckbereich& b = drawing::state().druckbereich;
    const double s = Seitenverhaeltnis;
    // The displacement of a move is added here while the corners stay put: corners 10 and 60 with
    // displacement 5 give xvon 0.15 and xfaktor 0.5. The width is unaffected by it.
    b.xvon = static_cast<float>((VerschiebungX + RahmenX1) / 100.0);
    b.xfaktor = static_cast<float>((RahmenX2 - RahmenX1) / 100.0);
    // While the page ratio is unknown, y keeps its values instead of being divided by 0.
    if (s != 0) {
        b.yvon = static_cast<float>((VerschiebungY + RahmenY1) / (s * 100.0));
        b.yfaktor = static_cast<float>((RahmenY2 - RahmenY1) / (s * 100.0));
    }
    zeigprs();
}

void DruckerauswahlLogik::zeig()
{
    take();
    zeigprs();
}

void DruckerauswahlLogik::zeigprs()
{
    melde();
}

// Fits the roof into the print area without distorting it, given equal x and y factors.
QRectF DruckerauswahlLogik::gruenesRechteck() const
{
    const drawing::Druckbereich& b = drawing::state().druckbereich;
    const double S = Seitenverhaeltnis;
    const double R = Dachverhaeltnis;
    if (S <= 0)
        return {};
    // A roof steeper in shape than the page fills the height and is centred across: S 1.4 and R
    // 2.8 give f 0.25, a quarter of the width free on each side.
    if (R > S) {
        const double f = (1 - S / R) / 2;
        return QRectF(QPointF((b.xvon + b.xfaktor * f) * 100, b.yvon * 100 * S),
                      QPointF((b.xvon + b.xfaktor - b.xfaktor * f) * 100, (b.yvon + b.yfaktor) * 100 * S));
    }
    // Otherwise the roof fills the width and starts at yvon: S 1.4 and R 0.7 give m 0.5, half the
    // area's height.
    const double m = R / S;
    return QRectF(QPointF(b.xvon * 100.0, b.yvon * 100 * S),
                  QPointF((b.xvon + b.xfaktor) * 100.0, b.yvon * 100 * S + S * b.yfaktor * 100 * m));
}

bool DruckerauswahlLogik::aufFlaeche(QPointF p) const
{
    // The green box lies over the centre lines, and the preview's background is the dialog's
    // grey, not white: only a press on the box moves the area.
    const QRectF r = gruenesRechteck().normalized();
    // An empty box, as returned while the page ratio is unknown, must not catch a press at its
    // corner; the edges of a real one count as inside.
    return r.width() > 0 && r.height() > 0 && p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() &&
           p.y() <= r.bottom();
}

void DruckerauswahlLogik::mausDruck(QPointF p, bool links)
{
    // Paper or roof may have changed since the last press, and both the hit test and the drag
    // depend on these ratios.
    seiteNeu();
    dachNeu();
    if (links) {
        if (aufFlaeche(p)) {
            Ziehmodus = 1;
            ZiehStartX = rundeBegrenzt<int16_t>(p.x());
            ZiehStartY = rundeBegrenzt<int16_t>(p.y());
        } else {
            Ziehmodus = 0;
            RahmenX1 = rundeBegrenzt(p.x());
            RahmenY1 = rundeBegrenzt(p.y());
            AnkerX = RahmenX1;
            AnkerY = RahmenY1;
        }
    } else {
        zeigprs();
    }
}

void DruckerauswahlLogik::mausZug(QPointF p)
{
    if (Ziehmodus == 1) {
        // Measured from the press point each time, not from the last position, so rounding does
        // not add up during the drag.
        VerschiebungX = rundeBegrenzt<int16_t>(p.x() - ZiehStartX);
        VerschiebungY = rundeBegrenzt<int16_t>(p.y() - ZiehStartY);
    } else {
        // A new area always has the page's shape: only the mouse's x counts. It spans from the
        // press point, also after take has ordered the corners of a drag to the left or up.
        RahmenX1 = AnkerX;
        RahmenY1 = AnkerY;
        RahmenX2 = rundeBegrenzt(p.x());
        // With ratio 1.4 and anchor (10, 20), the mouse at x 60 gives y 90; at x 0 it gives y 6,
        // above the anchor, which take() then puts in order.
        RahmenY2 = rundeBegrenzt(static_cast<double>(Seitenverhaeltnis) * (RahmenX2 - RahmenX1) + RahmenY1);
    }
    zeig();
}

void DruckerauswahlLogik::mausLos(bool rechts)
{
    if (!rechts) {
        if (Ziehmodus == 1) {
            // The move becomes part of the corners, and the displacement must be 0 before zeig()
            // runs take(), which adds it again: corner 10 moved by 5 would otherwise land at 20.
            RahmenX1 += VerschiebungX;
            RahmenX2 += VerschiebungX;
            RahmenY1 += VerschiebungY;
            RahmenY2 += VerschiebungY;
            Ziehmodus = 0;
            VerschiebungX = 0;
            VerschiebungY = 0;
            zeig();
        }
        take();
    }
    // Runs for the right button too, so each release brings the job up to date.
    takeJob();
}

void DruckerauswahlLogik::takeJob()
{
    PrinterPort& port = druckerPort();
    PrintJob& job = state().aktPrintJob;
    // A value the port cannot report leaves the job's own in place.
    const auto hol = [&](DruckerWert w, int16_t& ziel) {
        if (const auto v = port.lies(w, nullptr))
            ziel = rundeBegrenzt<int16_t>(*v);
    };
    hol(DruckerWert::Copies, job.copies);
    hol(DruckerWert::Orientation, job.orientation);
    hol(DruckerWert::PaperSize, job.papersize);
    if (!port.geraeteName().isEmpty())
        job.printername = port.geraeteName();
    hol(DruckerWert::PrintQuality, job.quality);
    hol(DruckerWert::PaperBin, job.quelle);
    const drawing::Druckbereich& b = drawing::state().druckbereich;
    job.xfaktor = b.xfaktor;
    job.yfaktor = b.yfaktor;
    job.xvon = b.xvon;
    job.yvon = b.yvon;
    job.size = b.size == 0 ? 100 : b.size;
}

// takeJob comes first so that the saved job holds the final settings. A failed save is told to the
// user, yet the job is still applied to the running program.
void DruckerauswahlLogik::schliessen(const QString& benutzerkuerzel)
{
    takeJob();
    QString f;
    if (!SavePrintJob(benutzerkuerzel, &f))
        zeigMsgBoxCode(QStringLiteral("Der Druckauftrag konnte nicht gespeichert werden: ") + f, msgCode::OkOnly | msgCode::Critical,
                       QStringLiteral("Druckerauswahl"));
    applyPrintJob();
}

void DruckerauswahlLogik::vorAusdruck()
{
    takeJob();
    applyPrintJob();
}

} // namespace reports
