#include "controls/ToolBoxRegeln.h"
#include <gtest/gtest.h>
#include <cmath>

using namespace controls;

TEST(ToolBoxRegeln, SizeAnimationFrames)
{
    const struct {
        float von, bis;
        int16_t typ;
        size_t anzahl;
        float erstes, letztes, schritt;
    } faelle[] = {
        {300, 300, 1, 1, 300, 300, 0},          // one frame at that size
        {1500, 270, 1, 11, 1500, 270, -123},    // the steps reach bis exactly
        {270, 1500, 1, 11, 270, 1500, 123},
        {2400, 270, 1, 11, 2400, 270, -213},
        {0, 1, 1, 10, 0, 0.9f, 0.1f},           // the running sum passes 1 just above it
        {100, 200, 2, 0, 0, 0, 0},              // typ other than 1: none
        {100, 200, 0, 0, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        const auto bilder = sizemeBilder(f.von, f.bis, f.typ);
        ASSERT_EQ(bilder.size(), f.anzahl) << f.von << " -> " << f.bis << " typ " << f.typ;
        if (bilder.empty())
            continue;
        EXPECT_FLOAT_EQ(bilder.front(), f.erstes);
        EXPECT_NEAR(bilder.back(), f.letztes, 1e-5);
        if (bilder.size() > 1) {
            EXPECT_NEAR(bilder[1] - bilder[0], f.schritt, 1e-5);
        }
    }
}

TEST(ToolBoxRegeln, HoverStateLooksAtTheTitleBandOnly)
{
    // A panel 100 × 200 pixels with an 18-pixel title.
    const struct {
        int16_t style;
        int32_t mx, my, zustand;
    } faelle[] = {
        {0, 50, 9, 3},     // on the title bar, not only on the toggle picture
        {0, 1, 1, 3},
        {0, 0, 9, 0},      // column 0
        {0, 50, 0, 0},     // row 0
        {0, 50, 18, 0},    // the first pixel below the bar
        {0, 100, 9, 0},    // beyond the right edge
        {0, 50, 150, 0},   // on the body
        {0, -5, 9, 0},
        {1, 9, 100, 3},    // the strip at the left
        {1, 18, 100, 0},
        {1, 9, 0, 0},
        {1, 9, 200, 0},
        {2, 9, 100, 3},    // Style 2 looks at the left strip too
        {2, 95, 100, 0},
        {7, 9, 100, 3},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(hoverZustand(f.style, f.mx, f.my, 100, 200, 18), f.zustand)
            << "style " << f.style << " at " << f.mx << "," << f.my;
}

TEST(ToolBoxRegeln, HoverPicturesByStyleAndStatus)
{
    const struct {
        int16_t style;
        uint8_t status;
        int16_t ruhig, hover;
    } faelle[] = {
        {0, 0, 0, 3},
        {0, 1, 2, 5},
        {1, 0, 2, 5},
        {1, 1, 0, 3},
        {2, 0, 2, 5},
        {2, 1, 0, 3},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(hoverBild(f.style, f.status, 0), f.ruhig) << f.style << "/" << int(f.status);
        EXPECT_EQ(hoverBild(f.style, f.status, 3), f.hover) << f.style << "/" << int(f.status);
    }
    EXPECT_FALSE(hoverBild(0, 2, 3).has_value());
}

TEST(ToolBoxRegeln, TitleZoneOfLabelDownAndLabelClick)
{
    // 100 × 200 pixels: 1500 × 3000 twips, compared with pixel positions.
    const float W = 1500, H = 3000;
    const struct {
        int16_t style;
        float x, y;
        int32_t downX, downY;
        bool drin;
    } faelle[] = {
        {0, 50, 9, 50, 9, true},
        {0, 10, 9, 10, 9, false},      // on the toggle picture
        {0, 18, 9, 18, 9, false},
        {0, 19, 9, 19, 9, true},
        {0, 95, 9, 95, 9, true},       // the icon end: W − t is in twips and does not exclude it
        {0, 50, 18, 50, 18, true},     // the last row counts (≤ t)
        {0, 50, 19, 50, 19, false},
        {0, 50, 9, 50, 40, false},     // press below, release on the bar
        {0, 50, 40, 50, 9, false},     // and the reverse
        {1, 9, 50, 9, 50, true},
        {1, 9, 10, 9, 10, false},
        {1, 30, 50, 30, 50, false},
        {1, 9, 190, 9, 190, true},
        {2, 50, 50, 50, 50, true},     // x ≤ W − t in twips: the whole width
        {2, 50, 5, 50, 5, false},
        {3, 50, 9, 50, 9, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(inTitelZone(f.style, f.x, f.y, f.downX, f.downY, W, H, 18), f.drin)
            << "style " << f.style << " at " << f.x << "," << f.y << " pressed " << f.downX << "," << f.downY;
}

TEST(ToolBoxRegeln, DragThreshold)
{
    const struct {
        int16_t button;
        float x, y;
        bool zieht;
    } faelle[] = {
        {TasteLinks, 56, 50, true},
        {TasteLinks, 44, 50, true},
        {TasteLinks, 50, 56, true},
        {TasteLinks, 50, 44, true},
        {TasteLinks, 55, 50, false},   // exactly 5 pixels
        {TasteLinks, 50, 45, false},
        {TasteLinks, 55.5f, 50, true},
        {TasteRechts, 70, 50, false},
        {TasteLinks | TasteRechts, 70, 50, false},   // the left button alone only
        {0, 70, 50, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(ziehenBeginnt(f.button, f.x, f.y, 50, 50), f.zieht) << f.button << " " << f.x << "," << f.y;
}

TEST(ToolBoxRegeln, TitleClickToggles)
{
    const struct {
        int16_t style, button;
        int32_t downX, downY;
        bool schaltet;
    } faelle[] = {
        {0, TasteLinks, 50, 17, true},
        {0, TasteLinks, 50, 18, false},
        {0, TasteRechts, 50, 5, false},
        {1, TasteLinks, 17, 150, true},
        {1, TasteLinks, 18, 5, false},
        {2, TasteLinks, 5, 150, true},
        {3, TasteLinks, 5, 5, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(titelKlickSchaltet(f.style, f.button, f.downX, f.downY, 18), f.schaltet)
            << f.style << " " << f.button << " " << f.downX << "," << f.downY;
}

TEST(ToolBoxRegeln, TogglePictures)
{
    const struct {
        int16_t style;
        bool offen;
        std::optional<int16_t> umschalten, reToggle;
    } faelle[] = {
        {0, true, 0, 9}, {0, false, 2, 0}, {1, true, 2, 0}, {1, false, 0, 9},
        {2, true, 2, 0}, {2, false, 0, 9}, {3, true, std::nullopt, std::nullopt},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(bildNachUmschalten(f.style, f.offen), f.umschalten) << f.style << f.offen;
        EXPECT_EQ(bildNachReToggle(f.style, f.offen), f.reToggle) << f.style << f.offen;
    }
}
