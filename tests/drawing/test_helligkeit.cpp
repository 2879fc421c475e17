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
        SCOPED_TRACE(f.wert * 1000 + f.i);
        const drawing::Farbtabelle t = f.kontrast ? drawing::kontrastTabelle(f.wert) : drawing::helligkeitsTabelle(f.wert);
        EXPECT_EQ(t[static_cast<size_t>(f.i)], f.erwartet);
    }
}

TEST(Helligkeit, EveryChannelIsMappedAndTransparencyKept)
{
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

} // namespace
