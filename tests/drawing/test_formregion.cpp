#include "drawing/Formregion.h"
#include <QPoint>
#include <gtest/gtest.h>
#include <vector>

// The pixel region of every shape code: which pixels a shaped component shows and takes
// clicks on.

using drawing::machFormRegion;

TEST(Formregion, JedeFormDecktIhrePixel)
{
    struct Fall {
        const char* code;
        RECTL r;
        const char* umriss;
        std::vector<QPoint> innen;
        std::vector<QPoint> aussen;
    };
    const Fall faelle[] = {
        {"DUL", {0, 0, 100, 50}, "", {{5, 45}, {0, 49}}, {{90, 5}, {100, 49}}},
        {"DUR", {0, 0, 100, 50}, "", {{95, 45}, {99, 1}}, {{5, 5}}},
        {"DOL", {0, 0, 100, 50}, "", {{5, 5}, {0, 48}}, {{95, 45}}},
        {"DOR", {0, 0, 100, 50}, "", {{95, 5}}, {{5, 45}}},
        {"DUL versetzt", {10, 10, 110, 60}, "", {{15, 55}}, {{15, 5}, {5, 55}}},
        // Bars 4 pixels wide, the block in the upper right, the gap at the lower left.
        {"RUF", {0, 0, 100, 50}, "", {{1, 25}, {50, 1}, {98, 25}, {50, 48}, {90, 10}, {3, 47}, {5, 47}},
         {{50, 25}, {4, 47}, {80, 10}}},
        // Head over the full width down to y2 = 20, shaft from x1 = 10 to x5 = 50.
        {"RUX", {0, 0, 60, 70}, "", {{30, 3}, {5, 19}, {12, 60}, {49, 69}}, {{5, 60}, {55, 60}, {2, 2}}},
        {"USER", {0, 0, 200, 100}, "100/100/0/0/0/100/100/100", {{10, 90}}, {{190, 10}}},
        // 1 x 10 / 4 = 2.5 rounds to the even 2.
        {"USER", {0, 0, 10, 10}, "4/4/1/0/1/4/4/4", {{2, 9}}, {{1, 9}}},
    };
    for (const auto& f : faelle) {
        const QString code = QString::fromUtf8(f.code).section(QLatin1Char(' '), 0, 0);
        const auto region = machFormRegion(code, f.r, QString::fromUtf8(f.umriss));
        ASSERT_TRUE(region.has_value()) << f.code;
        for (const QPoint& p : f.innen)
            EXPECT_TRUE(region->contains(p)) << f.code << " " << p.x() << "," << p.y();
        for (const QPoint& p : f.aussen)
            EXPECT_FALSE(region->contains(p)) << f.code << " " << p.x() << "," << p.y();
    }
}

TEST(Formregion, UnbekannteCodesUndUnskalierbareUmrisse)
{
    const RECTL r{0, 0, 100, 50};
    for (const char* code : {"", "XYZ", "dul", "RECHTECK"}) {
        const auto region = machFormRegion(QString::fromUtf8(code), r, QString());
        ASSERT_TRUE(region.has_value()) << code;
        EXPECT_TRUE(region->isEmpty()) << code;
    }
    for (const char* umriss : {"", "0/100/0/0/0/100/100/100", "100/0/0/0/0/100/100/100", "x/y/1/2"})
        EXPECT_FALSE(machFormRegion(QStringLiteral("USER"), r, QString::fromUtf8(umriss)).has_value()) << umriss;
    // Fewer than three points enclose nothing.
    const auto strich = machFormRegion(QStringLiteral("USER"), r, QStringLiteral("100/50/0/0/100/50"));
    ASSERT_TRUE(strich.has_value());
    EXPECT_TRUE(strich->isEmpty());
}
