#include "Texturkacheln.h"
#include "DrawingState.h"
#include "core/Einstellungen.h"
#include "core/Syntax.h"
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>

namespace drawing {

namespace {

// Above this many pixels a tile is not kept as a picture of its own but drawn scaled at each
// place; the painter then scales only the part that lands on the target.
constexpr int64_t GrosseKachel = 4000000;

QString zahl(double v) { return zahlTextD(v); }

void kachelDebugLog(const QString& text)
{
    if (core::einstellungen().DebugDateiAn != 0)
        core::schreibeEreignis(text);
}

void kachelFehler(const std::exception& e)
{
    protokolliere(QStringLiteral("F:TileForm:") + QString::fromUtf8(e.what()));
}

void glatt(QPainter& p)
{
    // Smooth scaling stands in for the half-tone stretch mode.
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    p.setCompositionMode(QPainter::CompositionMode_Source);
}

// First index k >= 0 with k * schritt + laenge > versatz, i.e. the first tile that reaches into
// the target when the target starts at versatz.
int64_t ersterIndex(double schritt, int64_t laenge, int64_t versatz)
{
    if (schritt <= 0 || versatz <= 0)
        return 0;
    return std::max<int64_t>(0, static_cast<int64_t>(std::floor((versatz - laenge) / schritt)));
}

} // namespace

int32_t kachelPhase(int32_t pitchX, int32_t phaseStart, int32_t positionX)
{
    if (pitchX <= 0)
        return 0;
    const int64_t t = pitchX;
    int64_t p = phaseStart;
    if (p > t)
        p -= ((p - t + t - 1) / t) * t;
    p -= positionX;
    if (p < 0)
        p += ((-p + t - 1) / t) * t;
    // A component left of the roof's zero point would leave more than one pitch; it is reduced
    // like the start so the first tile stays one tile.
    if (p > t)
        p -= ((p - t + t - 1) / t) * t;
    return static_cast<int32_t>(p);
}

namespace {

// The tile both tilings start from: round(factor x source) pixels each way.
struct Kachel {
    int sw = 0, sh = 0;   // the source picture's size
    int tw = 0, th = 0;   // the tile's size
};

// Runs a tiling: clears the target, measures the tile and, when it has pixels and both pictures
// are there, lets kacheln fill the target; a failure on the way goes to the protocol.
template <typename Kacheln>
void kachle(QImage& target, const QImage& source, float factorX, float factorY, Kacheln&& kacheln)
{
    try {
        target.fill(LeinwandFarbe);
        Kachel k;
        k.sw = source.width();
        k.sh = source.height();
        k.tw = rundePixel(static_cast<double>(factorX * static_cast<float>(k.sw)));
        k.th = rundePixel(static_cast<double>(factorY * static_cast<float>(k.sh)));
        if (k.tw <= 0 || k.th <= 0 || source.isNull() || target.isNull())
            return;
        kacheln(k);
    } catch (const std::exception& e) {
        kachelFehler(e);
    }
}

} // namespace

void TileForm(QImage& target, const QImage& source, float factorX, float factorY, QPoint versatz)
{
    kachle(target, source, factorX, factorY, [&](const Kachel& k) {
        const int tw = k.tw;
        const int th = k.th;
        kachelDebugLog(QStringLiteral("TileForm StretchBlt") + zahlTextL(tw) + zahlTextL(th));
        QPainter p(&target);
        glatt(p);
        if (static_cast<int64_t>(tw) * th <= GrosseKachel) {
            const QImage kachel = source.scaled(tw, th, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                      .convertToFormat(QImage::Format_RGB32);
            p.setBrushOrigin(-versatz);
            p.fillRect(target.rect(), QBrush(kachel));
            return;
        }
        const int64_t x0 = ersterIndex(tw, tw, versatz.x());
        const int64_t y0 = ersterIndex(th, th, versatz.y());
        for (int64_t i = x0; i * tw - versatz.x() < target.width(); ++i)
            for (int64_t j = y0; j * th - versatz.y() < target.height(); ++j)
                p.drawImage(QRect(static_cast<int>(i * tw - versatz.x()), static_cast<int>(j * th - versatz.y()), tw, th),
                            source);
    });
}

void TileForm2(QImage& target, const QImage& source, float factorX, float factorY, int32_t pitchX, int32_t pitchY,
               int32_t extentX, int32_t extentY, int32_t phaseStart, int32_t positionX, QPoint versatz)
{
    kachle(target, source, factorX, factorY, [&](const Kachel& k) {
        const int sw = k.sw;
        const int sh = k.sh;
        const int tw = k.tw;
        const int th = k.th;
        // The first tile, one pixel larger than the pitch so neighbouring tiles leave no seam.
        std::function<void(QPainter&, QPoint)> erste;
        if (phaseStart == 0 || pitchX <= 0) {
            kachelDebugLog(QStringLiteral("TileForm2 StretchBlt") + zahlTextL(tw + 1) + zahlTextL(th + 1));
            erste = [&](QPainter& p, QPoint o) { p.drawImage(QRect(o.x(), o.y(), tw + 1, th + 1), source); };
        } else {
            const float v = static_cast<float>(kachelPhase(pitchX, phaseStart, positionX)) / static_cast<float>(pitchX);
            const float w = 1.0f - v;
            const QRect rechtsQ(rundePixel(static_cast<double>(w * static_cast<float>(sw))), 0,
                                rundePixel(static_cast<double>(v * static_cast<float>(sw))), sh);
            const QRect linksQ(0, 0, rundePixel(static_cast<double>(w * static_cast<float>(sw))), sh);
            const int vBreite = rundePixel(static_cast<double>(v * static_cast<float>(tw)));
            const int wBreite = rundePixel(static_cast<double>(w * static_cast<float>(tw)));
            kachelDebugLog(QStringLiteral("TileForm2 StretchBlt1") + zahl(static_cast<double>(v * static_cast<float>(tw))) +
                     zahlTextL(th));
            kachelDebugLog(QStringLiteral("TileForm2 StretchBlt2") + zahl(static_cast<double>(w * static_cast<float>(tw))) +
                     zahlTextL(th));
            erste = [=, &source](QPainter& p, QPoint o) {
                if (vBreite > 0 && rechtsQ.width() > 0)
                    p.drawImage(QRect(o.x(), o.y(), vBreite, th), source, rechtsQ);
                if (wBreite > 0 && linksQ.width() > 0)
                    p.drawImage(QRect(o.x() + vBreite, o.y(), wBreite, th), source, linksQ);
            };
        }

        QPainter p(&target);
        glatt(p);
        QImage kachel;
        if (static_cast<int64_t>(tw + 1) * (th + 1) <= GrosseKachel) {
            kachel = QImage(tw + 1, th + 1, QImage::Format_RGB32);
            kachel.fill(LeinwandFarbe);
            QPainter k(&kachel);
            glatt(k);
            erste(k, QPoint(0, 0));
        }
        auto setze = [&](QPoint o) {
            if (kachel.isNull())
                erste(p, o);
            else
                p.drawImage(o, kachel);
        };
        setze(-versatz);

        // The grid runs only on positive pitches; any other pitch would never reach the extent.
        if (pitchX <= 0 || pitchY <= 0)
            return;
        const double ppm = static_cast<double>(state().ansicht.PixelProMm);
        const int64_t i0 = ersterIndex(pitchX * ppm, tw + 1, versatz.x());
        const int64_t j0 = ersterIndex(pitchY * ppm, th + 1, versatz.y());
        for (int64_t i = i0; i * pitchX <= extentX; ++i) {
            // Each position is converted by itself, not by adding pixel steps.
            const int px = rundePixel(static_cast<double>(i * pitchX) * ppm) - versatz.x();
            if (px >= target.width())
                break;
            for (int64_t j = j0; j * pitchY <= extentY; ++j) {
                const int py = rundePixel(static_cast<double>(j * pitchY) * ppm) - versatz.y();
                if (py >= target.height())
                    break;
                if (i == 0 && j == 0)
                    continue;
                kachelDebugLog(QStringLiteral("TileForm2 StretchBlt3") + zahlTextL(tw + 1) + zahlTextL(th + 1));
                setze(QPoint(px, py));
            }
        }
    });
}

} // namespace drawing
