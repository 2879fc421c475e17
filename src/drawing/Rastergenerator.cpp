/*
 * Reads the raster settings from text, draws square tiles with two dotted rasters and writes them
 * out as a numbered series. Input is checked completely before a value set is returned, and the
 * drawing code relies on that for positive sizes and spacings. All lines, straight or slanted, go
 * through one stepping loop that sets square points clipped to the image. The series writer draws
 * each tile, shows it, then saves it twice, and stops at the first failure.
 */
#include "Rastergenerator.h"
#include "BgrFarbe.h"
#include "Dachbilder.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include "platform/TextFile.h"
#include <QPainter>

namespace drawing {

namespace {

// Sets a square of dicke pixels around (x, y). An even thickness extends to the right and down: 2
// covers x and x + 1, while 3 covers x - 1 to x + 1. The part outside the image is cut off, so
// callers may pass points beyond it.
void punkt(QImage& bild, int32_t x, int32_t y, QColor farbe, int dicke)
{
    const int d = std::max(dicke, 1);
    const QRect r = QRect(x - (d - 1) / 2, y - (d - 1) / 2, d, d).intersected(bild.rect());
    if (r.isEmpty())
        return;
    const QRgb wert = farbe.rgb();
    for (int yy = r.top(); yy <= r.bottom(); ++yy)
        for (int xx = r.left(); xx <= r.right(); ++xx)
            bild.setPixel(xx, yy, wert);
}

// A step of 0 or less would keep the point loop from ever reaching its end.
int32_t schritt(int32_t abstand) { return abstand <= 0 ? 1 : abstand; }

std::optional<int32_t> positiv(const QString& text)
{
    const auto z = rasterZahl(text);
    // The upper limit also makes the narrowing to 32 bits below lossless.
    if (!z || *z <= 0 || *z > 100000)
        return std::nullopt;
    return static_cast<int32_t>(*z);
}

} // namespace

// Hexadecimal text must be digits throughout after the prefix: "&HFF" gives 255, while "&H" alone
// gives nothing.
std::optional<int64_t> rasterZahl(const QString& text)
{
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        bool ok = false;
        const qlonglong v = t.mid(2).toLongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        return v;
    }
    if (!zahlLongPruef(t))
        return std::nullopt;
    return *zahlLongPruef(t);
}

// The checks run in a fixed order and the first failure supplies the message, so a bad stem hides
// a bad colour. meldung may be null and is left alone on success.
std::optional<RasterWerte> leseRasterWerte(const RasterTexte& t, QString* meldung)
{
    const auto fehler = [&](const QString& text) {
        if (meldung)
            *meldung = text;
        return std::nullopt;
    };
    RasterWerte w;
    w.stamm = t.stamm.trimmed();
    // The trimmed stem is tested, but the message quotes the text as entered.
    if (w.stamm.isEmpty() || !istSchlichterNamensteil(w.stamm))
        return fehler(QStringLiteral("Der Dateiname \"") + t.stamm +
                      QStringLiteral("\" ist nicht erlaubt: bitte einen Namen ohne Ordner angeben"));
    const auto groesse = positiv(t.groesse);
    if (!groesse)
        return fehler(QStringLiteral("Die Pixel Breite/Hoch muss eine Zahl von 1 bis 100000 sein"));
    const auto gross = positiv(t.rasterGross);
    const auto klein = positiv(t.rasterKlein);
    if (!gross || !klein)
        return fehler(QStringLiteral("Die Rasterabstände müssen Zahlen größer als 0 sein"));
    const auto hg = rasterZahl(t.hintergrund);
    const auto fg = rasterZahl(t.farbeGross);
    const auto fk = rasterZahl(t.farbeKlein);
    if (!hg || !fg || !fk)
        return fehler(QStringLiteral("Die Farben müssen Zahlen sein (z.B. &HA0A0A0)"));
    w.groesse = *groesse;
    w.rasterGross = *gross;
    w.rasterKlein = *klein;
    // The low byte is red, so "&HFF" is pure red.
    w.hintergrund = farbeAusBgr(*hg);
    w.farbeGross = farbeAusBgr(*fg);
    w.farbeKlein = farbeAusBgr(*fk);
    return w;
}

namespace {

// Points from (x, y), stepping (sx, sy), while the x (or, for a vertical line, the y) stays
// below its end; at least one point.
void punktReihe(QImage& bild, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t ende, QColor farbe, int dicke)
{
    // Only a step of 0 in x marks a vertical line; slanted lines are measured by x, which grows on
    // each pass and so ends the loop in both directions.
    const bool senkrecht = sx == 0;
    // Testing after the step sets the first point even when the start is already at or past the
    // end.
    do {
        punkt(bild, x, y, farbe, dicke);
        x += sx;
        y += sy;
    } while ((senkrecht ? y : x) < ende);
}

} // namespace

void xhline(QImage& bild, int32_t x0, int32_t y0, int32_t x1, int32_t, int32_t abstand, QColor farbe, int dicke)
{
    punktReihe(bild, x0, y0, schritt(abstand), 0, x1, farbe, dicke);
}

void xvline(QImage& bild, int32_t x0, int32_t y0, int32_t, int32_t y1, int32_t abstand, QColor farbe, int dicke)
{
    punktReihe(bild, x0, y0, 0, schritt(abstand), y1, farbe, dicke);
}

void xsline(QImage& bild, int32_t x0, int32_t y0, int32_t x1, int32_t, int32_t abstand, QColor farbe, int dicke)
{
    punktReihe(bild, x0, y0, schritt(abstand), schritt(abstand), x1, farbe, dicke);
}

void xtline(QImage& bild, int32_t x0, int32_t, int32_t x1, int32_t y1, int32_t abstand, QColor farbe, int dicke)
{
    // Starts at the lower end y1 and moves up as x grows, since y counts downwards in the image.
    punktReihe(bild, x0, y1, schritt(abstand), -schritt(abstand), x1, farbe, dicke);
}

// The small raster is drawn after the large one and overwrites it where points coincide. The
// result is a null image when memory for the tile cannot be had.
QImage rasterKachel(const RasterWerte& w, int t, int p, int q, bool diagonal)
{
    const int32_t n = w.groesse;
    QImage bild(n, n, QImage::Format_RGB32);
    if (bild.isNull())
        return bild;
    bild.fill(w.hintergrund);
    const int32_t L = w.rasterGross;
    const int32_t S = w.rasterKlein;
    if (!diagonal) {
        // With n = 100 and L = 20 the rows are 0, 20 up to 100. Row 100 lies outside the tile and
        // would reach into it only from thickness 3 on.
        for (int32_t y = 0; y <= n; y += L)
            xhline(bild, 0, y, n, y, p, w.farbeGross, t);
        for (int32_t x = 0; x <= n; x += L)
            xvline(bild, x, 0, x, n, p, w.farbeGross, t);
        for (int32_t y = 0; y <= n; y += S)
            xhline(bild, 0, y, n, y, q, w.farbeKlein, 1);
        for (int32_t x = 0; x <= n; x += S)
            xvline(bild, x, 0, x, n, q, w.farbeKlein, 1);
        return bild;
    }
    // The starts reach beyond the tile so that the slanted lines cover all of it.
    for (int32_t y = -n; y <= n; y += L)
        xsline(bild, 0, y, n, y, p, w.farbeGross, t);
    for (int32_t y = -n; y <= n; y += S)
        xsline(bild, 0, y, n, y, q, w.farbeKlein, 1);
    // Rising lines need starts below the tile: with n = 100 and p = 1, the one from y = 160 enters
    // at x = 61, y = 99.
    for (int32_t y = -2 * n; y <= 2 * n; y += L)
        xtline(bild, 0, y, n, y, p, w.farbeGross, t);
    for (int32_t y = -2 * n; y <= 2 * n; y += S)
        xtline(bild, 0, y, n, y, q, w.farbeKlein, 1);
    return bild;
}

// The numbers are simply strung together: t = 1, p = 2, q = 3 give "back1123.jpg". Single digits
// keep the names distinct.
QString rasterKachelName(const QString& stamm, int t, int p, int q)
{
    return stamm + QString::number(t) + QString::number(p) + QString::number(q) + QStringLiteral(".jpg");
}

QStringList schreibeRasterSerie(const RasterWerte& w, bool diagonal, const QString& ordner, QString* fehler,
                                const std::function<void(const QImage&, int, int)>& zeige)
{
    QStringList geschrieben;
    // An empty folder stays empty instead of becoming "/", so the names are then relative to the
    // current directory.
    const QString basis = ordner.isEmpty() || ordner.endsWith(QLatin1Char('/')) || ordner.endsWith(QLatin1Char('\\'))
                              ? ordner
                              : ordner + QLatin1Char('/');
    for (int t = 1; t <= 2; ++t)
        for (int p = 1; p <= 2; ++p)
            for (int q = 1; q <= 5; ++q) {
                const QImage bild = rasterKachel(w, t, p, q, diagonal);
                if (bild.isNull()) {
                    if (fehler)
                        *fehler = QStringLiteral("Die Kachel ist zu groß für den Speicher");
                    return geschrieben;
                }
                // The preview comes before saving, so a tile whose writing fails has still been
                // shown.
                if (zeige)
                    zeige(bild, p, q);
                const QString name = rasterKachelName(w.stamm, t, p, q);
                if (!schreibeBmp(basis + name, bild, fehler))
                    return geschrieben;
                // A name is added after its write succeeded, so on an early return the list holds
                // just what was written. Those files stay on disk. A full series yields 40 names.
                geschrieben << name;
                const QByteArray kopie = bildBytes(bild, "JPG", 100);
                if (kopie.isEmpty()) {
                    if (fehler)
                        *fehler = QStringLiteral("JPEG nicht verfügbar");
                    return geschrieben;
                }
                if (!platform::writeFileAtomic(basis + QLatin1Char('_') + name, kopie, fehler))
                    return geschrieben;
                geschrieben << QLatin1Char('_') + name;
            }
    return geschrieben;
}

} // namespace drawing
