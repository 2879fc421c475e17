/*
 * Checks the lookup tables for brightness and contrast, first entry by entry and then through the
 * image functions that apply them. Single table values are pinned by numbers, and the image tests
 * take their expected pixels mostly from the same tables, so a wrong formula and a wrong pixel
 * loop fail in different tests. Pictures with alpha keep it, while those without come back as
 * 24-bit RGB888.
 */
#include "core/Protokoll.h"
#include "drawing/Helligkeit.h"
#include <gtest/gtest.h>

namespace {

TEST(Helligkeit, TablesFollowTheirFormulas)
{
    struct Fall {
        int wert;
        bool kontrast;
        int i;
        int erwartet;
    };
    const Fall faelle[] = {
        {50, false, 255, 88},   // factor about 0.344
        {50, false, 100, 34},
        {90, false, 100, 101},  // factor about 1
        {93, false, 10, 11},
        {93, false, 200, 217},
        {150, false, 100, 255}, // capped
        {150, false, 0, 0},
        {1, true, 0, 127},      // almost uniform grey
        {1, true, 255, 127},
        {87, true, 0, 18},
        {87, true, 200, 190},
        {95, true, 10, 0},      // clamped at 0
        {95, true, 200, 210},
        {200, true, 127, 127},  // the pivot stays
        {200, true, 200, 255},
    };
    for (const Fall& f : faelle) {
        // Names the failing row by one number: wert 93 with index 200 shows as 93200.
        SCOPED_TRACE(f.wert * 1000 + f.i);
        const drawing::Farbtabelle t = f.kontrast ? drawing::kontrastTabelle(f.wert) : drawing::helligkeitsTabelle(f.wert);
        EXPECT_EQ(t[static_cast<size_t>(f.i)], f.erwartet);
    }
}

TEST(Helligkeit, EveryChannelIsMappedAndTransparencyKept)
{
    // The second pixel is partly transparent, so its alpha of 80 would change if alpha went
    // through the table too.
    QImage bild(2, 1, QImage::Format_ARGB32);
    bild.setPixel(0, 0, qRgba(10, 100, 200, 255));
    bild.setPixel(1, 0, qRgba(0, 255, 127, 80));
    const QImage hell = drawing::changeBrightness(bild, 93);
    const drawing::Farbtabelle t = drawing::helligkeitsTabelle(93);
    EXPECT_EQ(hell.pixel(0, 0), qRgba(t[10], t[100], t[200], 255));
    EXPECT_EQ(qAlpha(hell.pixel(1, 0)), 80);
    EXPECT_EQ(qBlue(hell.pixel(1, 0)), t[127]);
    EXPECT_TRUE(drawing::changeKontrast(QImage(), 95).isNull());
}

TEST(Helligkeit, MakeBitmapMapsEveryByteOverTheTargetsSize)
{
    // A 3 x 2 picture without alpha: 24 bits, rows of 9 bytes padded to 12.
    QImage quelle(3, 2, QImage::Format_RGB32);
    // Red 40 * x + y differs in all six pixels, so a wrong row stride or a swapped channel shows
    // up.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            quelle.setPixel(x, y, qRgb(40 * x + y, 100 + x, 250 - 30 * y));
    const drawing::Farbtabelle t = drawing::kontrastTabelle(200);
    QImage ziel(2, 2, QImage::Format_RGB32);   // smaller target: its size decides
    ASSERT_TRUE(drawing::MakeBitmap(ziel, quelle, t));
    EXPECT_EQ(ziel.format(), QImage::Format_RGB888);
    EXPECT_EQ(ziel.size(), QSize(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            // Same x and y in both pictures: the source is cropped to its upper left part, not
            // scaled.
            const QRgb q = quelle.pixel(x, y);
            EXPECT_EQ(ziel.pixel(x, y), qRgb(t[qRed(q)], t[qGreen(q)], t[qBlue(q)]));
        }
    // kontrast 200: below 124 to 0, above 130 to 255.
    EXPECT_EQ(qRed(ziel.pixel(0, 1)), 0);
    EXPECT_EQ(qBlue(ziel.pixel(1, 1)), 255);

    // The brightness of a picture without alpha goes the same road.
    const QImage hell = drawing::changeBrightness(quelle, 150);
    EXPECT_EQ(hell.format(), QImage::Format_RGB888);
    EXPECT_EQ(hell.pixel(2, 0), qRgb(255, 255, 255));   // 150 turns every byte of 67 or more into 255
    // Red 0 stays 0 under a factor, while green 100 and blue 250 are capped.
    EXPECT_EQ(hell.pixel(0, 0), qRgb(0, 255, 255));
}

TEST(Helligkeit, MakeBitmapRefusesASourceSmallerThanTheTarget)
{
    // Emptied first so that the entry found below comes from this call, and again at the end so
    // that it does not reach later tests.
    core::resetProtokoll();
    QImage ziel(4, 4, QImage::Format_RGB888);
    ziel.fill(Qt::white);
    const QImage vorher = ziel;
    // One missing column is enough for the refusal, although the heights match.
    EXPECT_FALSE(drawing::MakeBitmap(ziel, QImage(3, 4, QImage::Format_RGB888), drawing::helligkeitsTabelle(50)));
    EXPECT_EQ(ziel, vorher);
    EXPECT_TRUE(core::protokoll().zeilen().join(QLatin1Char('\n')).contains(QStringLiteral("F:MakeBitmap:")));
    core::resetProtokoll();
}

} // namespace
