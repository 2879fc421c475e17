#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// The raster tile generator: square background tiles with a large and a small dotted raster,
// written as a series of 20 per button (two line thicknesses of the large raster, two dot
// pitches of the large and five of the small one). Each tile is written as a BMP under its
// ".jpg" name and once more as a real JPEG of quality 100 under "_" and the same name.
namespace drawing {

// The window's values, already read as numbers.
struct RasterWerte {
    QString stamm = QStringLiteral("back1");
    int32_t groesse = 100;     // tile width = height, pixels
    int32_t rasterGross = 20;  // spacing of the large raster's lines
    int32_t rasterKlein = 10;  // spacing of the small raster's lines
    QColor hintergrund;
    QColor farbeGross;
    QColor farbeKlein;
};

// The window's texts as values; the message that refuses them when they are unusable: a
// size or spacing of 0 or less or no number, a colour that is no number, a stem that is
// empty or more than a plain file name.
struct RasterTexte {
    QString stamm, groesse, rasterGross, rasterKlein, hintergrund, farbeGross, farbeKlein;
};
std::optional<RasterWerte> leseRasterWerte(const RasterTexte& t, QString* meldung);

// A number as the window's text boxes give it: "&H" introduces hexadecimal digits, else the
// leading number; nothing when the text holds no number.
std::optional<int64_t> rasterZahl(const QString& text);

// Dotted lines of width dicke: single points every `abstand` pixels (0 counts as 1), at least
// one. xhline along x at y = y0; xvline along y at x = x0; xsline falling to the right from
// (x0, y0); xtline rising to the right from (x0, y1). Each stops before x1 (or y1).
void xhline(QImage& bild, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t abstand, QColor farbe, int dicke);
void xvline(QImage& bild, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t abstand, QColor farbe, int dicke);
void xsline(QImage& bild, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t abstand, QColor farbe, int dicke);
void xtline(QImage& bild, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t abstand, QColor farbe, int dicke);

// One tile: thickness t of the large raster, dot pitches p (large) and q (small).
QImage rasterKachel(const RasterWerte& w, int t, int p, int q, bool diagonal);
// "back1" + t + p + q + ".jpg".
QString rasterKachelName(const QString& stamm, int t, int p, int q);

// Writes the 20 tiles of a series and their JPEG copies into ordner; the names written, in
// order. Stops at the first file that cannot be written, with the reason in fehler. zeige
// (may be empty) gets every tile as it is drawn.
QStringList schreibeRasterSerie(const RasterWerte& w, bool diagonal, const QString& ordner, QString* fehler,
                                const std::function<void(const QImage&, int p, int q)>& zeige = {});

} // namespace drawing
