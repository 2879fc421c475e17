/*
 * Renders rectangles of the roof desk through an installed callback and turns the image into a BMP
 * file, a thumbnail or a printout. The two picture commands run through speichereDachbereich,
 * DoCaptureWindow and nimmAuf down to deskBild; savedachbild calls deskBild directly and so leaves
 * PTemp alone. nimmAuf parks its result in the shared PTemp, which is why both picture commands
 * end with vergissAufnahme. Roof numbers, desk capture and printing come from callbacks in
 * state().dachbild, and a missing one leads to a logged failure, not to a crash.
 */
#include "Dachbilder.h"
#include "DrawingState.h"
#include "Regionbilder.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <algorithm>

namespace drawing {

namespace {

// Without an installed callback all numbers and sizes are 0; the capture rectangle is then empty
// and nothing gets written.
DachbildDaten daten()
{
    const auto& f = state().dachbild.daten;
    return f ? f() : DachbildDaten{};
}

// Builds the common file stem: p = 12 and d = 3 give "pro12_dach3".
QString roofName(int32_t p, int32_t d)
{
    return QStringLiteral("pro") + QString::number(p) + QStringLiteral("_dach") + QString::number(d);
}

// The desk holds the roof only once a drawing pass has shown it: until then a picture would be
// the background alone, and the file keeps its last picture instead.
bool dachGezeichnet(const QString& marke)
{
    if (state().deskBilder.dachGezeigt)
        return true;
    protokolliere(marke + QStringLiteral(" kein Bild: das Dach ist nicht gezeichnet"));
    return false;
}

// The one capture of the desk every roof picture takes. A redraw leaves the region pictures to
// the heartbeat, and until it runs a shaped component (a hip roof's hip area) shows its whole
// rectangle: a picture taken right after a redraw (the mounting run's) brings them up first.
QImage deskBild(const QRect& rechteck)
{
    // Callers must expect a null image: for a rectangle without area, and also when no capture
    // callback is installed.
    const auto& aufnahme = state().dachbild.deskAufnahme;
    if (rechteck.width() <= 0 || rechteck.height() <= 0 || !aufnahme)
        return {};
    regionenNachziehen();
    return aufnahme(rechteck);
}

} // namespace

void vergissAufnahme()
{
    // Only the name and the loaded flag are reset; the pixels in PTemp stay until something
    // overwrites them.
    Bilder& b = state().deskBilder;
    b.PTempBild.clear();
    b.PTempGeladen = false;
}

// Compares the proportions of picture and page to find the side that limits the size. On a 1000 x
// 1000 page with the full area, a 400 x 200 picture (ratio 2) becomes 1000 x 500 at the top left
// corner; a 200 x 400 picture (ratio 0.5) becomes 500 x 1000 and starts at x = 250. The picture
// keeps its proportions as long as xfaktor and yfaktor are equal.
QRectF druckRechteck(QSizeF bild, QSizeF seite, const Druckbereich& b)
{
    if (bild.width() <= 0 || bild.height() <= 0 || seite.width() <= 0 || seite.height() <= 0)
        return {};
    const double picRatio = bild.width() / bild.height();
    const double W = seite.width();
    const double H = seite.height();
    const double pageRatio = W / H;
    if (picRatio >= pageRatio)
        return QRectF(b.xvon * W, b.yvon * H, b.xfaktor * W, b.yfaktor * H * pageRatio / picRatio);
    return QRectF((b.xvon + b.xfaktor * (1 - picRatio / pageRatio) / 2) * W, b.yvon * H,
                  b.xfaktor * W * picRatio / pageRatio, b.yfaktor * H);
}

void PrintPictureFitPage(QPainter& drucker, QSizeF seite, const QImage& bild, const Druckbereich& bereich)
{
    const QRectF ziel = druckRechteck(bild.size(), seite, bereich);
    // Also catches a null image, whose size is 0 x 0, and an area with a factor of 0.
    if (ziel.isEmpty())
        return;
    // Saving and restoring keeps the smoothing hint from staying set on the caller's painter.
    drucker.save();
    drucker.setRenderHint(QPainter::SmoothPixmapTransform);
    drucker.drawImage(ziel, bild);
    drucker.restore();
}

QByteArray bildBytes(const QImage& bild, const char* format, int qualitaet)
{
    QByteArray bytes;
    QBuffer puffer(&bytes);
    puffer.open(QIODevice::WriteOnly);
    // A failed encoding may already have put bytes into the buffer, so an empty array is returned
    // instead of a partial picture. A quality of -1 selects Qt's default.
    if (bild.isNull() || !bild.save(&puffer, format, qualitaet))
        return {};
    return bytes;
}

bool schreibeBmp(const QString& pfad, const QImage& bild, QString* fehler)
{
    const QByteArray bytes = bildBytes(bild, "BMP");
    // An empty array stands for a null image as well as for a failed encoding; both get the same
    // message.
    if (bytes.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("Das Bild ist leer");
        return false;
    }
    return platform::writeFileAtomic(pfad, bytes, fehler);
}

QImage nimmAuf(int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    State& st = state();
    const DeskAnsicht& a = st.ansicht;
    // The start is only cut at 0 and the end is cut to 0 up to the desk size. On a desk 1000
    // pixels wide, -50 to 1200 becomes 0 to 1000, while 1100 to 1200 becomes 1100 to 1000: a
    // negative width, which deskBild answers with a null image.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(std::max(x1, 0), a.PDeskBreite);
    y1 = std::min(std::max(y1, 0), a.PDeskHoehe);
    const QRect rechteck(x0, y0, x1 - x0, y1 - y0);
    const QImage bild = deskBild(rechteck);
    Bilder& b = st.deskBilder;
    // PTemp is replaced even when the capture is null, so the earlier content is gone in either
    // case.
    b.PTemp = bild;
    b.PTempBild = QStringLiteral("CAPTURE_PDESK");
    b.PTempGeladen = true;
    if (bild.isNull())
        protokolliere(QStringLiteral("F:DoCaptureWindow") + QStringLiteral(" kein Bild vom Dach (leerer Bereich)"));
    return bild;
}

bool DoCaptureWindow(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const QString& zweck, const QString& param)
{
    const QImage bild = nimmAuf(x0, y0, x1, y1);
    if (bild.isNull())
        return false;
    const State& st = state();
    QString fehler;
    // Any other purpose only captures and counts as success once there is a picture.
    if (zweck == QLatin1String("SAVE")) {
        if (!schreibeBmp(param, bild, &fehler)) {
            protokolliere(QStringLiteral("F:DoCaptureWindow ") + param + QStringLiteral(": ") + fehler);
            return false;
        }
    } else if (zweck == QLatin1String("PRINT")) {
        const auto& drucke = st.dachbild.drucken;
        if (!drucke) {
            protokolliere(QStringLiteral("F:DoCaptureWindow kein Drucker"));
            return false;
        }
        if (!drucke(bild, st.druckbereich, &fehler)) {
            protokolliere(QStringLiteral("F:DoCaptureWindow ") + fehler);
            return false;
        }
    }
    return true;
}

bool speichereDachbereich(const QString& pfad)
{
    if (!dachGezeichnet(QStringLiteral("F:DoCaptureWindow ") + pfad))
        return false;
    const DachbildDaten d = daten();
    // The corners are roof millimetres converted with the current view, so the zoom decides the
    // resolution, and roof parts outside the desk are cut off by nimmAuf.
    return DoCaptureWindow(PixelX(0), PixelY(0), PixelX(d.DachXmm), PixelY(d.DachYmm), QStringLiteral("SAVE"), pfad);
}

void m_dach_bildspeichern_Click()
{
    const DachbildDaten d = daten();
    bool abgebrochen = false;
    const QString name = platform::ui()
                             .inputBox(QStringLiteral("Wählen Sie einen Dateinamen (ohne Endung)"),
                                       QStringLiteral("Dateiname"), roofName(d.projektListenNr, d.dachListenNr),
                                       &abgebrochen)
                             .trimmed();
    // Leaving here needs no vergissAufnahme, as nothing has been captured yet.
    if (abgebrochen || name.isEmpty())
        return;
    // The name goes into a path of the data folder: a plain file name, nothing more.
    if (!istSchlichterNamensteil(name) || name.startsWith(QLatin1Char('.'))) {
        zeigMsgBoxCode(QStringLiteral("Der Dateiname \"") + name +
                           QStringLiteral("\" ist nicht erlaubt: bitte nur einen Namen ohne Ordner angeben"),
                       msgCode::OkOnly | msgCode::Exclamation, programmTitel());
        protokolliere(QStringLiteral("F:SavePicture ungültiger Name ") + name);
        return;
    }
    // The parts are joined without a separator, so NetzWerkPfad has to end with one.
    const QString pfad = core::einstellungen().NetzWerkPfad + QStringLiteral("pictures\\") + name + QStringLiteral(".jpg");
    // The resolved path serves the messages and the log only; writing uses pfad.
    const QString echt = QDir::toNativeSeparators(platform::resolvePath(pfad));
    if (speichereDachbereich(pfad)) {
        protokolliere(QStringLiteral("OK:SavePicture") + name);
        zeigMsgBoxCode(QStringLiteral("Das Bild wurde in ") + echt + QStringLiteral(" gespeichert"), msgCode::OkOnly,
                       programmTitel());
    } else {
        protokolliere(QStringLiteral("F:SavePicture ") + echt);
        zeigMsgBoxCode(QStringLiteral("Das Bild konnte nicht in ") + echt +
                           QStringLiteral(" gespeichert werden (Grund im Protokoll)"),
                       msgCode::OkOnly | msgCode::Critical, programmTitel());
    }
    vergissAufnahme();
}

void m_dach_autobildspeichern()
{
    const int64_t start = platform::tickCount();
    const DachbildDaten d = daten();
    // Uses DachNummer, whereas the name suggested by m_dach_bildspeichern_Click uses the number
    // from the roof list.
    const QString name = roofName(d.projektListenNr, d.DachNummer);
    const QString pfad = core::einstellungen().NetzWerkPfad + QStringLiteral("pictures\\") + name + QStringLiteral(".jpg");
    if (speichereDachbereich(pfad)) {
        protokolliere(QStringLiteral("OK:SavePicture") + name + QStringLiteral(" ") + zahlTextL(platform::tickCount() - start));
        // A secondary roof that shows this picture loads the new file on its next drawing.
        removeFromImgNames(pfad);
    } else {
        protokolliere(QStringLiteral("F:SavePicture ") + name);
    }
    vergissAufnahme();
}

void savedachbild()
{
    State& st = state();
    const DachbildDaten d = daten();
    // Must come before the ratio below, which divides by DachYmm and is itself a divisor.
    if (d.DachXmm <= 0 || d.DachYmm <= 0) {
        protokolliere(QStringLiteral("F:savedachbild kein Vorschaubild: das Dach hat keine Größe"));
        return;
    }
    if (!dachGezeichnet(QStringLiteral("F:savedachbild")))
        return;
    const double ratio = static_cast<double>(d.DachXmm) / d.DachYmm;
    const double ppm = st.ansicht.PixelProMm;
    // The roof's zero point lies at -Nullpunkt times the scale: with 0.05 pixels per mm and a zero
    // point of -2000 the source starts at pixel 100, and a 16000 mm roof is 800 pixels wide.
    // Unlike in nimmAuf the rectangle is not cut to the desk.
    const QRect quelle(rundeBegrenzt(ppm * -st.ansicht.NullpunktX), rundeBegrenzt(ppm * -st.ansicht.NullpunktY),
                       rundeBegrenzt(ppm * d.DachXmm), rundeBegrenzt(ppm * d.DachYmm));
    // A roof of 16000 x 8000 gives 300 x 150. A very flat one, such as 200000 x 200, comes to 0.3
    // and rounds to no height, so no picture is taken.
    const int hoehe = rundeBegrenzt(DaumenBreite / ratio);
    const QImage bild = hoehe > 0 ? deskBild(quelle) : QImage();
    const QString pfad = core::einstellungen().NetzWerkPfad + QStringLiteral("projekte\\pro") +
                         QString::number(d.Projektnummer) + QStringLiteral("\\dach") + QString::number(d.DachNummer) +
                         QStringLiteral(".jpg");
    if (bild.isNull()) {
        protokolliere(QStringLiteral("F:savedachbild kein Bild vom Dach"));
        return;
    }
    // The aspect ratio may be ignored because hoehe already follows from the roof's own
    // proportions.
    const QImage daumen = bild.scaled(DaumenBreite, hoehe, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QString fehler;
    if (!schreibeBmp(pfad, daumen, &fehler))
        protokolliere(QStringLiteral("F:savedachbild ") + pfad + QStringLiteral(": ") + fehler);
}

} // namespace drawing
