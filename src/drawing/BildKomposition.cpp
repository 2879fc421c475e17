/*
 * Builds the picture of one placed component in two steps that share PTemp, the source picture
 * last loaded. bereiteBildVor fills PTemp, chooses between tiling, stretching and a cleared
 * canvas, and returns sizes, factors and a key suffix. komponiereBild then paints from PTemp by
 * that result and adds the marks. Call them in this order for the same component with no other
 * source loaded in between, because the factors belong to the pixels PTemp held when they were
 * computed.
 */
#include "BildKomposition.h"
#include "Bauteilbilder.h"
#include "DrawingState.h"
#include "Markierungen.h"
#include "Texturkacheln.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Syntax.h"
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace drawing {

namespace {

// Pixel area limit for stretching: 2000 x 1000 is still composed, 2001 x 1000 is not. Tiled
// pictures are not measured against it.
constexpr int64_t StreckGrenze = 2000000;
constexpr int Eindeckung = 3;

void debugLog(const QString& text)
{
    if (core::einstellungen().DebugDateiAn != 0)
        core::schreibeEreignis(text);
}

KompositionsDienste& kd() { return state().komposition; }

} // namespace

bool checkDontStretchStandard(int32_t n)
{
    const auto& c = core::state();
    // An index outside the component list, like a layer outside the status table below, counts as
    // not locked.
    if (n < 0 || n >= static_cast<int32_t>(c.Bauteile.size()))
        return false;
    const int l = c.Bauteile[static_cast<size_t>(n)].Layer;
    const auto& status = state().layer.LayerStatus;
    return l >= 0 && l < static_cast<int>(status.size()) && status[static_cast<size_t>(l)] == 2;
}

KompositionsDienste KompositionsDienste::standard()
{
    KompositionsDienste d;
    // Distance 0 gives a sheet tile size 0 and factors 0, and leaves out the phase suffix.
    d.trapez = [] { return std::pair<int32_t, int32_t>{0, 0}; };
    d.checkDontStretch = [](int32_t n) { return checkDontStretchStandard(n); };
    return d;
}

bool istBlechEindeckung(const Bauteil& t)
{
    return t.Layer == Eindeckung && t.Kategorie.contains(QStringLiteral("S1"), Qt::CaseSensitive);
}

BildVorbereitung bereiteBildVor(int32_t b, Bauteil& t, const BauteilBild& I)
{
    BildVorbereitung v;
    Bilder& bb = state().deskBilder;
    auto& d = state().dienste;

    // Source picture: a secondary roof's stored picture when there is one, else the
    // component's own; loaded only when PTemp holds another. PTempBild names the picture
    // actually loaded, so a component whose own picture shares the name of a secondary-roof
    // component never gets the roof picture, nor the other way round.
    QString name = t.Bildname;
    // For project 12 and secondary roof 3 the file is pictures\pro12_dach3.jpg below NetzWerkPfad;
    // without the dachSchluessel service the project is 0.
    if (t.NebendachNummer != 0) {
        const int32_t projekt = d.dachSchluessel ? d.dachSchluessel().first : 0;
        const QString pfad = core::einstellungen().NetzWerkPfad + QStringLiteral("pictures\\pro") +
                             QString::number(projekt) + QStringLiteral("_dach") + QString::number(t.NebendachNummer) +
                             QStringLiteral(".jpg");
        if (existiertDatei(pfad)) {
            name = QStringLiteral("*") + pfad;
            // The stored roof picture is stretched from now on (saved with the roof).
            t.Kacheln = 0;
        }
    }
    if (!bb.PTempGeladen || name != bb.PTempBild) {
        bb.PTemp = d.ladeBild ? d.ladeBild(name) : QImage();
        // The name is kept even when loading gave an empty image, so the same name is not loaded
        // again while PTempGeladen stays set.
        bb.PTempBild = name;
        bb.PTempGeladen = true;
    }
    const int srcW = bb.PTemp.width();
    const int srcH = bb.PTemp.height();
    const bool nichtStrecken = kd().checkDontStretch ? kd().checkDontStretch(b) : checkDontStretchStandard(b);

    // Tested only now, since the secondary-roof step above may have cleared Kacheln in the
    // caller's component.
    if (t.Kacheln != 0) {
        v.gekachelt = true;
        const double ppm = static_cast<double>(state().ansicht.PixelProMm);
        const bool blech = istBlechEindeckung(t);
        const auto [distanz, start] = kd().trapez ? kd().trapez() : std::pair<int32_t, int32_t>{0, 0};
        // At 0.5 pixels per mm a Breite of 400 gives tw 200; a source 100 pixels wide then gets
        // factorX 2. A sheet takes the rib distance for both sides, so its tile is square.
        v.tw = rundePixel(ppm * (blech ? distanz : t.Breite));
        v.th = rundePixel(ppm * (blech ? distanz : t.Hoehe));
        // A source without pixels leaves the factors 0: nothing is tiled.
        if (srcW > 0 && srcH > 0) {
            v.factorX = static_cast<float>(v.tw) / static_cast<float>(srcW);
            v.factorY = static_cast<float>(v.th) / static_cast<float>(srcH);
        }
        // The lock comes before the sheet case, so a locked sheet gets neither blechGekachelt nor
        // a phase in its key.
        if (nichtStrecken) {
            v.leer = true;
        } else if (blech) {
            v.blechGekachelt = true;
            // The phase depends on PosX: sheets of equal Id and size can differ by position, so it
            // must be part of the key.
            if (start != 0 && distanz > 0)
                v.schluesselZusatz =
                    QStringLiteral(" P") + zahlTextL(kachelPhase(distanz, start, t.PosX));
        }
    } else {
        // 64 bits, because 50000 x 50000 would overflow a 32-bit product.
        const int64_t w = I.width;
        const int64_t h = I.height;
        if (nichtStrecken || w * h > StreckGrenze) {
            v.leer = true;
            if (d.zeigStatus)
                d.zeigStatus(QStringLiteral("Zu große Darstellungen! w:") + zahlTextL(w) + QStringLiteral(" h:") +
                             zahlTextL(h));
        }
    }
    // A cleared picture must not stand in for the composed one once the layer is unlocked.
    if (v.leer)
        v.schluesselZusatz += QStringLiteral(" L");
    return v;
}

QRect quellTeil(QSize quelle, QSize voll, QRect teil)
{
    // Also keeps the divisions below from a zero width or height.
    if (teil == QRect(QPoint(0, 0), voll) || voll.width() <= 0 || voll.height() <= 0)
        return QRect(QPoint(0, 0), quelle);
    const double sw = quelle.width();
    const double sh = quelle.height();
    const double pw = voll.width();
    const double ph = voll.height();
    // Both edges are scaled and rounded, not the width, so neighbouring parts meet without gap or
    // overlap. With a source 100 wide, a whole of 400 and a part from 100 with width 200, x1 is 25
    // and x2 is 75.
    const int x1 = rundePixel(sw * teil.left() / pw);
    const int x2 = rundePixel(sw * (teil.left() + teil.width()) / pw);
    const int y1 = rundePixel(sh * teil.top() / ph);
    const int y2 = rundePixel(sh * (teil.top() + teil.height()) / ph);
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

QImage komponiereBild(int32_t b, const Bauteil& t, const BildVorbereitung& v, QSize voll, QRect teil)
{
    if (teil.width() <= 0 || teil.height() <= 0)
        return QImage();
    QImage canvas(teil.size(), QImage::Format_RGB32);
    if (canvas.isNull())
        return canvas;
    canvas.fill(LeinwandFarbe);
    const QImage& quelle = state().deskBilder.PTemp;
    if (!v.leer) {
        if (v.gekachelt && v.blechGekachelt) {
            // Asked again, not carried in v: the service must still give the distance from which
            // factorX and factorY were computed.
            const auto [distanz, start] = kd().trapez ? kd().trapez() : std::pair<int32_t, int32_t>{0, 0};
            TileForm2(canvas, quelle, v.factorX, v.factorY, distanz, distanz, t.Istbreite, t.Isthoehe, start, t.PosX,
                      teil.topLeft());
        } else if (v.gekachelt) {
            TileForm(canvas, quelle, v.factorX, v.factorY, teil.topLeft());
        } else if (!quelle.isNull()) {
            debugLog(QStringLiteral("zeigbauteil StretchBlt") + zahlTextL(b) + zahlTextL(teil.width()) +
                     zahlTextL(teil.height()));
            const QRect q = quellTeil(quelle.size(), voll, teil);
            // A narrow part of a strongly enlarged source can round to no source pixels; the
            // canvas then keeps its fill colour.
            if (q.width() > 0 && q.height() > 0) {
                QPainter p(&canvas);
                p.setRenderHint(QPainter::SmoothPixmapTransform, true);
                p.drawImage(canvas.rect(), quelle, q);
            }
        }
    }
    // Drawn last so the marks lie on top, and on a cleared canvas too.
    zeichneMarken(canvas, b, t);
    return canvas;
}

} // namespace drawing
