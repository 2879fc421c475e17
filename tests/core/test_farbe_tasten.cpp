/*
 * Tests the resolving of system colours into plain ones, the splitting into red, green and blue,
 * and the key queries against a scripted keyboard state.
 */
#include "core/FarbeUndTasten.h"
#include "platform/Ui.h"
#include <gtest/gtest.h>

TEST(FarbeUndTasten, SystemColoursAndPlainColours)
{
    platform::ScopedScriptedUi ui;
    // Button face: the standard colour 240/240/240.
    EXPECT_EQ(echteFarbe(static_cast<int32_t>(0x8000000F)), 0x00F0F0F0);
    EXPECT_EQ(echteFarbe(static_cast<int32_t>(0x80000018)), 0x00E1FFFF);   // info back, stored BGR
    EXPECT_EQ(echteFarbe(static_cast<int32_t>(0x800000FF)), 0);             // unknown index
    EXPECT_EQ(echteFarbe(0x00FF8040), 0x00FF8040);
    EXPECT_EQ(echteFarbe(0x02FF8040), 0x02FF8040);   // palette reference passes unchanged
    // Red sits in the lowest byte: 0x00FF8040 splits into red 0x40, green 0x80 and blue 0xFF.
    EXPECT_EQ(rotAnteil(0x00FF8040), 0x40);
    EXPECT_EQ(gruenAnteil(0x00FF8040), 0x80);
    EXPECT_EQ(blauAnteil(0x00FF8040), 0xFF);
    // The system colour is resolved before it is split.
    EXPECT_EQ(blauAnteil(static_cast<int32_t>(0x80000018)), 0xE1);
}

TEST(FarbeUndTasten, KeyStateAnswersEitherKeyInEveryMode)
{
    platform::ScopedScriptedUi ui;
    const struct { int modifiers; bool shift, ctrl, alt; } faelle[] = {
        {0, false, false, false},
        {platform::KeyShift, true, false, false},
        {platform::KeyCtrl, false, true, false},
        {platform::KeyAlt | platform::KeyShift, true, false, true},
    };
    for (const auto& f : faelle) {
        ui->modifiers = f.modifiers;
        // The mode must not change the answer, so every mode is compared with the same expected
        // state.
        for (int modus : {0, 1, 2, 3}) {
            EXPECT_EQ(ShiftGedrueckt(modus), f.shift) << f.modifiers << " mode " << modus;
            EXPECT_EQ(CtrlGedrueckt(modus), f.ctrl) << f.modifiers << " mode " << modus;
            EXPECT_EQ(AltGedrueckt(modus), f.alt) << f.modifiers << " mode " << modus;
        }
    }
}
