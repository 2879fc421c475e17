#pragma once
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <cstdint>

// The arithmetic of the drawn command button's face: channels of a colour, the two-vertex
// gradient, the 3D edges, the icon box and the caption's place. Plain functions on a QImage,
// so that tests check them pixel by pixel without a window.
namespace controls {

// One channel of an RGB value 0x00BBGGRR, read the way the button always has: from the value's
// upper-case hexadecimal text, padded with "0" to six digits (a negative value gives its eight
// two's-complement digits). Channel 0 is red, 1 green, 2 blue; any other channel reads 0. -1 reads 255 in
// every channel, so a colour that cannot be resolved paints white.
int32_t UnRGB(int32_t colorVal, int32_t part);

// An 8-bit channel as a 16-bit gradient vertex channel: round(c * 65534 / 255), whose high
// byte is always c.
uint16_t vertexKanal(int c);

// One channel of a two-vertex gradient at pos of len steps (0 gives v1), as 8 bits: the 16-bit
// channels are mixed in proportion and the high byte taken.
int verlaufKanal(uint16_t v1, uint16_t v2, int pos, int len);

// Fills the rectangle with a gradient from c1 to c2: horizontal runs c1 at the left edge to c2
// at the right, vertical c1 at the top to c2 at the bottom. c1 and c2 are resolved RGB values
// (0x00BBGGRR, -1 for unresolvable), split through UnRGB.
void fuelleVerlauf(QImage& bild, const QRect& r, int32_t c1, int32_t c2, bool horizontal);

// The four colours a 3D edge is drawn with.
struct KantenFarben {
    QColor licht;          // highlight: top-left of a raised inner line
    QColor halbLicht;      // light: top-left of a raised outer line
    QColor schatten;       // shadow: bottom-right of a raised inner line
    QColor dunkelSchatten; // dark shadow: bottom-right of a raised outer line
};

// Draws a raised or sunken edge round r on all four sides. Thin is one line (the raised or
// sunken inner border alone, as the single line at the rectangle's edge), full is two lines.
// The top-left line of each ring stops one pixel short of the far corners, which take the
// bottom-right colour.
void zeichneKante(QImage& bild, const QRect& r, bool erhaben, bool voll, const KantenFarben& farben);

// Size of the icon box by IconSize: 1 16 x 16, 2 32 x 32, 3 custom, 4 the whole button,
// anything else empty.
QSize icoGroesse(int16_t iconSize, int32_t iconWidth, int32_t iconHeight, QSize knopf);
// Top-left corner of an icon box of size w x h by IconAlign (0 centre, 1 left, 2 right, 3 top,
// 4 bottom) at distance d from its edge; any other alignment keeps alt. Halves are kept.
QPointF icoLage(int16_t iconAlign, QSize knopf, QSize box, int32_t d, QPointF alt);

// Where the caption's text cell starts, by TextAlign (0 centre, 1 left, 2 right, 3 top,
// 4 bottom; any other value: x 2, vertically centred), rounded half to even.
QPoint beschriftungsPunkt(int16_t textAlign, QSize knopf, int tw, int th);

// a * b / c rounded half away from zero, as the platform's MulDiv; -1 when c is 0.
int32_t mulDiv(int32_t a, int32_t b, int32_t c);

} // namespace controls
