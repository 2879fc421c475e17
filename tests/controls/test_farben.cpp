/*
 * Checks the path of a colour number from its 32-bit form to a usable colour. uebersetzeFarbe
 * resolves it to a plain value with red in the low byte, or to nothing. farbAnteile splits a
 * colour into its bytes, qFarbe turns one into a QColor, and pinselFarbe builds a QColor from
 * three loose components. System colours are looked up through the installed platform object, so
 * the tests that resolve them put a scripted one in place first.
 */
#include "controls/Farben.h"
#include "platform/Ui.h"
#include <gtest/gtest.h>

namespace {

// A platform whose palette answers one system colour differently.
class PalettenUi : public platform::ScriptedUi {
public:
    uint32_t systemColor(int index) override
    {
        // The three bytes differ, so exchanged channels would show: red is the low byte 0x11, blue
        // the high one 0x33.
        return index == 5 ? 0x00332211u : platform::standardSystemColor(index);
    }
};

} // namespace

TEST(Farben, TranslationOfPlainSystemAndRefusedColours)
{
    platform::ScopedScriptedUi ui;
    // The high byte picks the case. 0x80 takes the rest as a palette index up to 0x1E. 0x80010005
    // is refused although its low byte is a valid 5, so the middle bytes count too. 0x01 and 0x02
    // merely lose their high byte.
    const struct {
        uint32_t farbe;
        std::optional<uint32_t> ergebnis;
    } faelle[] = {
        {0x00C8C864u, 0x00C8C864u},
        {0x80000005u, 0x00FFFFFFu},    // window background
        {0x8000000Fu, 0x00F0F0F0u},    // button face
        {0x8000001Eu, 0x00F0F0F0u},    // menu bar, the last system colour
        {0x8000001Fu, std::nullopt},   // no such system colour
        {0x80010005u, std::nullopt},
        {0x01000010u, 0x00000010u},    // palette entry
        {0x02FF8040u, 0x00FF8040u},
        {0x40000000u, std::nullopt},
        {0xFFFFFFFFu, std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(controls::uebersetzeFarbe(static_cast<int32_t>(f.farbe)), f.ergebnis) << std::hex << f.farbe;
}

TEST(Farben, SystemColoursFollowThePlatformPalette)
{
    PalettenUi palette;
    platform::setUi(&palette);
    const auto rgb = controls::farbAnteile(static_cast<int32_t>(0x80000005u));
    // The palette is a local object, and a failing ASSERT_TRUE returns at once. Resetting first
    // keeps the platform from holding a pointer to a dead object.
    platform::setUi(nullptr);
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->rot, 0x11);
    EXPECT_EQ(rgb->gruen, 0x22);
    EXPECT_EQ(rgb->blau, 0x33);
}

TEST(Farben, SplitAndQColor)
{
    platform::ScopedScriptedUi ui;
    const auto rgb = controls::farbAnteile(controls::farbeRGB(100, 150, 200));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->rot, 100);
    EXPECT_EQ(rgb->gruen, 150);
    EXPECT_EQ(rgb->blau, 200);
    // 100 * 65536 + 100 * 256 + 100 = 6579300.
    EXPECT_EQ(controls::farbeRGB(100, 100, 100), 6579300);
    EXPECT_EQ(controls::qFarbe(controls::farbeRGB(1, 2, 3)), QColor(1, 2, 3));
    // A refused colour turns black here, while farbAnteile gives nothing. A caller that must tell
    // black from refused needs farbAnteile.
    EXPECT_EQ(controls::qFarbe(-1), QColor(0, 0, 0));
    EXPECT_FALSE(controls::farbAnteile(-1));
}

TEST(Farben, BrushComponentsOutsideTheirByteCarryIntoTheNeighbour)
{
    // The components are summed as r + 256 * g + 65536 * b and the low three bytes are kept. -3,
    // 100, 100 gives 6579197 or 0x6463FD, which reads as 253, 99, 100. A blue of 256 lands wholly
    // in the fourth byte and leaves black.
    const struct {
        int r, g, b;
        QColor farbe;
    } faelle[] = {
        {10, 20, 30, QColor(10, 20, 30)},
        {256, 0, 0, QColor(0, 1, 0)},
        {-3, 100, 100, QColor(253, 99, 100)},
        {0, 0, 256, QColor(0, 0, 0)},
        {0, -1, 0, QColor(0, 255, 255)},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(controls::pinselFarbe(f.r, f.g, f.b), f.farbe) << f.r << " " << f.g << " " << f.b;
}
