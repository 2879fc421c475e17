// The face arithmetic of the drawn button: channels read through the hex text, 16-bit
// gradient vertices, edges ring by ring, the icon box and the caption's place.
#include "controls/KnopfFlaeche.h"
#include <QImage>
#include <gtest/gtest.h>

namespace {

using namespace controls;

TEST(KnopfFlaeche, UnRGBReadsChannelsFromTheHexText)
{
    struct Fall {
        int32_t farbe;
        int32_t teil;
        int32_t erwartet;
    };
    // Part 0 is the last pair of hex digits and part 2 the first, so 0x123456 gives 0x56, 0x34,
    // 0x12. Without the padding 0x0000FF would have no digits for part 2. Parts outside 0 to 2
    // give 0.
    const Fall faelle[] = {
        {0x123456, 0, 0x56}, {0x123456, 1, 0x34}, {0x123456, 2, 0x12}, {0x123456, 3, 0},
        {0x0000FF, 0, 255},  {0x0000FF, 2, 0},    // padded to six digits
        {-1, 0, 255},        {-1, 1, 255},        {-1, 2, 255},   // unresolvable paints white
        {0xFF0000, 2, 255},  {0, 1, 0},           {0x00AB00, -1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QString::number(f.farbe, 16).toStdString() + " part " + std::to_string(f.teil));
        EXPECT_EQ(UnRGB(f.farbe, f.teil), f.erwartet);
    }
}

TEST(KnopfFlaeche, VertexChannelKeepsTheByteAsItsHighByte)
{
    struct Fall {
        int c;
        uint16_t v;
    };
    // Up to 127 the low byte repeats the channel, 127 giving 0x7F7F. From 128 on it is one less:
    // 128 gives 0x807F and 255 gives 0xFFFE, so white stops one short of 65535.
    const Fall faelle[] = {{0, 0}, {1, 257}, {127, 32639}, {128, 32895}, {200, 51399}, {255, 65534}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(vertexKanal(f.c), f.v) << f.c;
        // The gradient takes the high byte back out, so an unmixed colour must return exactly as
        // it went in.
        EXPECT_EQ(vertexKanal(f.c) >> 8, f.c) << f.c;
    }
}

// The mask drops the alpha byte, so the result compares with a plain 0xRRGGBB number. Expected
// values made with qRgb carry alpha 255 and need the same mask.
QRgb pixelRgb(const QImage& b, int x, int y) { return b.pixel(x, y) & 0xFFFFFF; }

TEST(KnopfFlaeche, GradientRunsFromTheFirstColourAtTheStartEdge)
{
    // Red to blue over 100 columns (rows): the 16-bit channels are mixed, the high byte taken.
    struct Fall {
        bool horizontal;
        int pos;
        QRgb erwartet;
    };
    // The weight is pos / 100, so the second colour is never fully reached. At 1, red is 65534 *
    // 0.99 = 64878, high byte 253, and blue is 655, high byte 2. At 50 both are 32767, high byte
    // 127.
    const Fall faelle[] = {
        {true, 0, qRgb(255, 0, 0)},  {true, 1, qRgb(253, 0, 2)},  {true, 50, qRgb(127, 0, 127)},
        {true, 99, qRgb(2, 0, 253)}, {false, 0, qRgb(255, 0, 0)}, {false, 99, qRgb(2, 0, 253)},
    };
    for (const Fall& f : faelle) {
        QImage bild(f.horizontal ? QSize(100, 7) : QSize(7, 100), QImage::Format_RGB32);
        bild.fill(Qt::black);
        // Colour numbers hold red in the low byte, so 0x0000FF is red and 0xFF0000 is blue, the
        // reverse of qRgb.
        fuelleVerlauf(bild, bild.rect(), 0x0000FF, 0xFF0000, f.horizontal);
        SCOPED_TRACE(std::to_string(f.horizontal) + " at " + std::to_string(f.pos));
        // Each pixel across the run must match, since the colour may change only along the
        // gradient's direction.
        for (int quer = 0; quer < 7; ++quer) {
            const int x = f.horizontal ? f.pos : quer;
            const int y = f.horizontal ? quer : f.pos;
            EXPECT_EQ(pixelRgb(bild, x, y), f.erwartet & 0xFFFFFF);
        }
    }
}

TEST(KnopfFlaeche, UnresolvableGradientColourPaintsWhite)
{
    QImage bild(10, 10, QImage::Format_RGB32);
    // The image starts with undefined contents, so the white read below can only come from the
    // fill.
    fuelleVerlauf(bild, bild.rect(), -1, -1, false);
    EXPECT_EQ(pixelRgb(bild, 3, 3), 0xFFFFFFu);
}

TEST(KnopfFlaeche, EdgesDrawTheirRingsWithTheFarCornersInTheBottomRightColour)
{
    // Four distinct greys, so a pixel's value names the edge colour that painted it. The
    // background 9 is none of them.
    const KantenFarben f{QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3), QColor(4, 4, 4)};
    const QRgb hinten = qRgb(9, 9, 9);
    struct Fall {
        const char* name;
        bool erhaben;
        bool voll;
        // outer ring top-left / bottom-right, inner ring top-left / bottom-right (0: untouched)
        int aussenOL, aussenUR, innenOL, innenUR;
    };
    // A thin edge draws the outer ring only. For a full edge, sunken is not raised with its two
    // sides exchanged: raised uses 2 and 4 outside with 1 and 3 inside, sunken 3 and 1 outside
    // with 4 and 2 inside.
    const Fall faelle[] = {
        {"thin raised", true, false, 1, 3, 0, 0},
        {"thin sunken", false, false, 3, 1, 0, 0},
        {"full raised", true, true, 2, 4, 1, 3},
        {"full sunken", false, true, 3, 1, 4, 2},
    };
    const auto grau = [&](int g) { return g == 0 ? hinten : qRgb(g, g, g); };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        QImage bild(10, 6, QImage::Format_RGB32);
        bild.fill(hinten);
        zeichneKante(bild, bild.rect(), c.erhaben, c.voll, f);
        EXPECT_EQ(bild.pixel(0, 0), grau(c.aussenOL));
        // In the 10 by 6 image the outer ring ends at column 9 and row 5, so (8, 0) and (0, 4) are
        // the last pixels before the far corners.
        EXPECT_EQ(bild.pixel(8, 0), grau(c.aussenOL));
        EXPECT_EQ(bild.pixel(0, 4), grau(c.aussenOL));
        EXPECT_EQ(bild.pixel(9, 0), grau(c.aussenUR));   // far corner
        EXPECT_EQ(bild.pixel(0, 5), grau(c.aussenUR));
        EXPECT_EQ(bild.pixel(9, 5), grau(c.aussenUR));
        EXPECT_EQ(bild.pixel(1, 1), grau(c.innenOL));
        EXPECT_EQ(bild.pixel(7, 1), grau(c.innenOL));
        EXPECT_EQ(bild.pixel(8, 4), grau(c.innenUR));
        // The inner ring spans columns 1 to 8 and rows 1 to 4. Its upper right corner follows the
        // same rule as the outer one and takes the bottom-right colour.
        EXPECT_EQ(bild.pixel(8, 1), grau(c.innenUR));
        // The area inside both rings stays as it was, so the face has to be filled separately.
        EXPECT_EQ(bild.pixel(4, 2), hinten);
    }
}

TEST(KnopfFlaeche, IconBoxBySizeAndAlignment)
{
    const QSize knopf(120, 30);
    struct Fall {
        int16_t groesse;
        int16_t ausrichtung;
        QSizeF box;
        QPointF lage;
    };
    // Sizes 1 and 2 are fixed squares, 3 is the icon's own 21 by 11, 4 is the whole button and 0
    // is empty. Centred, 16 pixels in 120 by 30 give 52 and 7, while 32 pixels give a top of -1
    // without clamping. Right alignment is 120 - 21 - 5 = 94, bottom 30 - 11 - 5 = 14. Halves such
    // as 9.5 are kept, not rounded.
    const Fall faelle[] = {
        {1, 0, {16, 16}, {52, 7}},     {2, 0, {32, 32}, {44, -1}},   {3, 1, {21, 11}, {5, 9.5}},
        {3, 2, {21, 11}, {94, 9.5}},   {3, 3, {21, 11}, {49.5, 5}},  {3, 4, {21, 11}, {49.5, 14}},
        {4, 0, {120, 30}, {0, 0}},     {0, 0, {0, 0}, {60, 15}},     {1, 9, {16, 16}, {-7, -7}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.groesse) + "/" + std::to_string(f.ausrichtung));
        const QSize box = icoGroesse(f.groesse, 21, 11, knopf);
        EXPECT_EQ(QSizeF(box), f.box);
        // The last argument is the fallback place: alignment 9 is unknown and returns it
        // unchanged.
        EXPECT_EQ(icoLage(f.ausrichtung, knopf, box, 5, QPointF(-7, -7)), f.lage);
    }
}

TEST(KnopfFlaeche, CaptionPlaceByAlignmentRoundsHalvesToEven)
{
    struct Fall {
        int16_t ausrichtung;
        int tw, th;
        QPoint erwartet;
    };
    const QSize knopf(120, 30);
    // The aligned edge keeps 4 pixels free: right is 120 - 40 - 4 = 76, bottom 30 - 13 - 4 = 13.
    // The unknown alignment 7 starts at x 2 and is centred only vertically.
    const Fall faelle[] = {
        {0, 40, 13, {40, 8}},   // 15 - 6.5 = 8.5 -> 8
        {0, 41, 15, {40, 8}},   // 39.5 -> 40, 7.5 -> 8
        {0, 43, 13, {38, 8}},   // 38.5 -> 38
        {1, 40, 13, {4, 8}},    {2, 40, 13, {76, 8}},   {3, 41, 13, {40, 4}},
        {4, 40, 13, {40, 13}},  {7, 40, 13, {2, 8}},    {0, 200, 13, {-40, 8}},   // wider than the button
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.ausrichtung) + " " + std::to_string(f.tw));
        EXPECT_EQ(beschriftungsPunkt(f.ausrichtung, knopf, f.tw, f.th), f.erwartet);
    }
}

TEST(KnopfFlaeche, MulDivRoundsHalvesAwayFromZero)
{
    // 8 * 96 / 72 is 10.67 and gives 11, and 8 * 120 / 72 is 13.33 and gives 13.
    EXPECT_EQ(mulDiv(8, 96, 72), 11);
    EXPECT_EQ(mulDiv(8, 120, 72), 13);
    EXPECT_EQ(mulDiv(3, 1, 2), 2);
    EXPECT_EQ(mulDiv(-3, 1, 2), -2);
    // A zero divisor answers -1 instead of dividing.
    EXPECT_EQ(mulDiv(5, 5, 0), -1);
}

} // namespace
