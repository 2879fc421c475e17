/*
 * Builds one screen-sized picture out of a small tile and hands it to the desk and the bars as
 * their shared background. Loading a tile and changing lightness or contrast both end in
 * machHintergruende, which derives wabe[1] and wabe[2] afresh from wabe[0], tiles the result and
 * distributes it. Other code reaches both entry points through the services that the constructor
 * installs and the destructor removes.
 */
#include "Hintergrund.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "MDIForm1.h"
#include "Steuerelemente.h"
#include "uibase/Styler.h"
#include "core/EinstellungsDienste.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "drawing/BgrFarbe.h"
#include "drawing/Helligkeit.h"
#include "drawing/ui/DeskSzene.h"
#include "platform/Clock.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include <QGuiApplication>
#include <QPainter>
#include <QPolygonF>
#include <QScreen>
#include <cmath>

namespace app {

namespace {

// HIMETRIC units per inch and twips per inch.
constexpr double HimetricProZoll = 2540.0;
constexpr double TwipsProZoll = 1440.0;

int kachelMass(int pixel, int twipsProPixel)
{
    // Without a usable resolution the tile keeps its pixel size. Otherwise the step comes out at
    // about 0.88 of it: 90 pixels at 15 twips give 2381 HIMETRIC, and 2381 / 15 / 2 is 79.4, so
    // 79.
    if (twipsProPixel <= 0)
        return pixel;
    // The picture's size in HIMETRIC at the screen's resolution, whole units.
    const double himetric = rundeGerade(pixel * HimetricProZoll * twipsProPixel / TwipsProZoll);
    return rundeBegrenzt(himetric / twipsProPixel / 2.0);
}

// The tile the window starts with until a tile file is loaded: a dark honeycomb.
QImage standardWabe()
{
    // Four cells of 16 pixels fill the width of 64, and four rows of 1.5 * r, about 13.86 pixels,
    // fill the height of 55; with an even number of rows the half-cell shift of the odd rows meets
    // again at the seam.
    constexpr double r = 9.2376;   // 16 pixels across the flats: four cells per row
    QImage bild(64, 55, QImage::Format_RGB32);
    bild.fill(qRgb(52, 52, 60));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 70, 78));
    // Starting at -1 and running past the far edge draws the cells that the border cuts, so that
    // the copies join.
    for (int zeile = -1; zeile < 6; ++zeile)
        for (int spalte = -1; spalte < 6; ++spalte) {
            const double cx = spalte * 16.0 + (zeile % 2 ? 8.0 : 0.0);
            const double cy = zeile * 1.5 * r;
            QPolygonF sechseck;
            for (int i = 0; i < 6; ++i) {
                const double winkel = (60.0 * i + 30.0) * M_PI / 180.0;
                sechseck << QPointF(cx + (r - 1.3) * std::cos(winkel), cy + (r - 1.3) * std::sin(winkel));
            }
            p.drawPolygon(sechseck);
        }
    return bild;
}

} // namespace

const std::array<Kachel, 4>& kachelTabelle()
{
    // Index 2 takes the file ending in "d", index 3 the one ending in "c".
    static const std::array<Kachel, 4> t = {{
        {"settings\\wabex42a.jpg", 90, 87},
        {"settings\\wabex42b.jpg", 100, 90},
        {"settings\\wabex42d.jpg", 93, 95},
        {"settings\\wabex42c.jpg", 93, 95},
    }};
    return t;
}

QSize kachelSchritt(QSize pixel, int twipsProPixelX, int twipsProPixelY)
{
    return {kachelMass(pixel.width(), twipsProPixelX), kachelMass(pixel.height(), twipsProPixelY)};
}

QPixmap kachelLogoPicture(const QImage& kachel, QSize ziel, int twipsProPixelX, int twipsProPixelY)
{
    QPixmap bild(ziel);
    bild.fill(Qt::black);
    const QSize schritt = kachelSchritt(kachel.size(), twipsProPixelX, twipsProPixelY);
    // A null tile has the size 0 x 0 and so an empty step; the picture then stays black.
    if (kachel.isNull() || schritt.isEmpty())
        return bild;
    const QPixmap einzeln =
        QPixmap::fromImage(kachel.scaled(schritt, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QPainter p(&bild);
    p.drawTiledPixmap(QRect(QPoint(0, 0), ziel), einzeln);
    return bild;
}

Hintergrund::Hintergrund(MDIForm1& w) : QObject(&w), w_(w)
{
    setObjectName(QStringLiteral("Hintergrund"));
    wabe[0] = standardWabe();
    uibase::dienste().Kacheln = [this](int i) { Kacheln(i); };
    core::einstellungsDienste().machHintergruende = [this](int l, int k) { machHintergruende(l, k); };
    farbtest();
}

Hintergrund::~Hintergrund()
{
    // Both functions hold this object, so they must go with it. w_ is left alone here: when the
    // window deletes its children, MDIForm1's own destructor has already run.
    uibase::dienste().Kacheln = nullptr;
    core::einstellungsDienste().machHintergruende = nullptr;
}

void Hintergrund::farbtest()
{
    uibase::State& s = uibase::state();
    s.Farbpalette = uibase::FarbpaletteStandard();
    for (size_t i = 0; i < w_.Picture7.size(); ++i)
        if (Bildfeld* b = w_.Picture7[i])
            b->setzeHintergrund(drawing::farbeAusBgr(s.Farbpalette[i]));
}

void Hintergrund::Kacheln(int i)
{
    if (i < 0 || i > 3)
        return;
    const Kachel& k = kachelTabelle()[static_cast<size_t>(i)];
    const QString pfad = core::einstellungen().NetzWerkPfad + QString::fromLatin1(k.datei);
    if (!existiertDatei(pfad))
        return;
    // Read through the platform's walk, decoded from memory.
    QImage bild;
    // Decoded into a local image, so a file that fails to decode leaves the tile in use untouched.
    QByteArray bytes;
    if (!platform::readFileBytes(platform::resolvePath(pfad), bytes) || !bild.loadFromData(bytes))
        return;
    wabe[0] = bild;
    machHintergruende(k.lightness, k.kontrast);
}

void Hintergrund::machHintergruende(int lightness, int kontrast)
{
    if (wabe[0].isNull())
        return;
    // Both stages start from the unchanged wabe[0], so repeated changes do not add up.
    wabe[1] = drawing::changeBrightness(wabe[0], lightness);
    wabe[2] = drawing::changeKontrast(wabe[1], kontrast);

    const int64_t start = platform::tickCount();
    QSize schirm(1280, 1024);
    if (const QScreen* s = w_.screen() ? w_.screen() : QGuiApplication::primaryScreen())
        schirm = s->size();
    const uibase::State& st = uibase::state();
    KachelContainer = kachelLogoPicture(wabe[2], schirm, st.TwipsProPixelX, st.TwipsProPixelY);
    // The time covers the tiling alone, not the two colour changes; counting the run before
    // dividing keeps the average defined on the first one.
    const int64_t dauer = platform::tickCount() - start;
    ++KachelnAnzahl;
    KachelnDauer += dauer;
    prot(QStringLiteral("Kacheln:") + QStringLiteral(" T:") + zahlTextL(dauer) +
         zahlTextL(KachelnDauer / KachelnAnzahl));

    // One picture, shared: resizing or repainting a bar never tiles again.
    for (Bildfeld* b : {w_.PDesk, w_.PLeftbar, w_.PRightbar, w_.PTopbar, w_.PDownBar, w_.Picture3, w_.FlipOben})
        if (b)
            b->setzeBild(KachelContainer);
    // The roof is drawn on the desk's view, whose background is the same picture.
    if (w_.DeskSicht)
        w_.DeskSicht->setBackgroundBrush(QBrush(KachelContainer));
}

} // namespace app
