/*
 * Changes brightness or contrast by computing a 256-entry table once and then replacing colour
 * values by look-up. Pictures with alpha go pixel by pixel so that transparency survives, others
 * byte by byte as 24-bit rows. The source picture is left unchanged on both paths.
 */
#include "Helligkeit.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include <cmath>

namespace drawing {

namespace {

uint8_t farbwert(float v)
{
    // Written as a negated test so that NaN also ends as 0; the limits must come before the
    // narrowing to a byte.
    if (!(v >= 0.0f))
        return 0;
    if (v > 255.0f)
        return 255;
    return rundeBegrenzt<uint8_t>(v);   // halves to even
}

} // namespace

Farbtabelle helligkeitsTabelle(int lightness)
{
    // Lightness 0 gives factor 0 and a black picture, not an unchanged one; the neutral factor 1
    // lies near 90, where e^1.8 / 5 - 0.2 is about 1.01.
    const float f = std::exp(static_cast<float>(lightness) / 50.0f) / 5.0f - 0.2f;
    Farbtabelle t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<size_t>(i)] = farbwert(static_cast<float>(i) * f);
    return t;
}

Farbtabelle kontrastTabelle(int kontrast)
{
    // Value 127 is the fixed point. Contrast 0 gives factor 0 and turns every entry into 127;
    // factor 1 is reached near 91.
    const float f = std::exp(static_cast<float>(kontrast) / 30.0f) / 20.0f - 0.05f;
    Farbtabelle t{};
    for (int i = 0; i < 256; ++i)
        t[static_cast<size_t>(i)] = farbwert(static_cast<float>(i - 127) * f + 127.0f);
    return t;
}

QImage wendeTabelleAn(const QImage& quelle, const Farbtabelle& t)
{
    if (quelle.isNull())
        return {};
    // ARGB32 is not premultiplied, so the table sees the true colour values whatever the alpha.
    QImage bild = quelle.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb p = zeile[x];
            zeile[x] = qRgba(t[static_cast<size_t>(qRed(p))], t[static_cast<size_t>(qGreen(p))],
                             t[static_cast<size_t>(qBlue(p))], qAlpha(p));
        }
    }
    return bild;
}

bool MakeBitmap(QImage& ziel, const QImage& quelle, const Farbtabelle& t)
{
    if (ziel.isNull())
        return false;
    if (ziel.format() != QImage::Format_RGB888)
        ziel.convertTo(QImage::Format_RGB888);
    const QImage q = quelle.format() == QImage::Format_RGB888 ? quelle : quelle.convertToFormat(QImage::Format_RGB888);
    // A larger source is accepted; its top left part fills the target.
    if (q.width() < ziel.width() || q.height() < ziel.height()) {
        schreibProt(QStringLiteral("F:MakeBitmap:") + QStringLiteral(" die Quelle ist kleiner als das Ziel"));
        return false;
    }
    // One table look-up per byte; rows of equal width have the same padding.
    const qsizetype bytes = ziel.bytesPerLine();
    // Rows may differ in length when the source is wider, so reading stops at the shorter one.
    const qsizetype lesbar = std::min(bytes, q.bytesPerLine());
    for (int y = 0; y < ziel.height(); ++y) {
        uchar* z = ziel.scanLine(y);
        const uchar* s = q.constScanLine(y);
        for (qsizetype x = 0; x < lesbar; ++x)
            z[x] = t[s[x]];
    }
    return true;
}

namespace {

QImage wende(const QImage& quelle, const Farbtabelle& t)
{
    // A null picture also goes this way and comes back null.
    if (quelle.isNull() || quelle.hasAlphaChannel())
        return wendeTabelleAn(quelle, t);
    // The new image starts uninitialised; equal sizes let MakeBitmap pass its size test and fill
    // it.
    QImage ziel(quelle.size(), QImage::Format_RGB888);
    MakeBitmap(ziel, quelle, t);
    return ziel;
}

} // namespace

QImage changeBrightness(const QImage& quelle, int lightness)
{
    return wende(quelle, helligkeitsTabelle(lightness));
}

QImage changeKontrast(const QImage& quelle, int kontrast)
{
    return wende(quelle, kontrastTabelle(kontrast));
}

} // namespace drawing
