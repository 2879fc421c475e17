/*
 * Reduces colours and Qt key presses to plain numbers. A colour passes through echteFarbe before
 * one of its channels is cut out, so a system colour is looked up afresh on each call and nothing
 * is cached. The modifier queries share one helper that reads the current keyboard state, while
 * tastenCode is a pure table lookup.
 */
#include "FarbeUndTasten.h"
#include "platform/Ui.h"
#include <Qt>

int32_t echteFarbe(int32_t farbe)
{
    // Unsigned, because a colour such as 0x8000000F is negative as int32_t and its right shift
    // would drag the sign along instead of giving 0x80. Here the lowest byte, 15, goes to
    // systemColor.
    const uint32_t u = static_cast<uint32_t>(farbe);
    if ((u >> 24) == 0x80)
        return static_cast<int32_t>(platform::ui().systemColor(static_cast<int>(u & 0xFF)));
    return farbe;
}

uint8_t rotAnteil(int32_t farbe) { return static_cast<uint8_t>(static_cast<uint32_t>(echteFarbe(farbe)) & 0xFF); }
uint8_t gruenAnteil(int32_t farbe) { return static_cast<uint8_t>((static_cast<uint32_t>(echteFarbe(farbe)) >> 8) & 0xFF); }
uint8_t blauAnteil(int32_t farbe) { return static_cast<uint8_t>((static_cast<uint32_t>(echteFarbe(farbe)) >> 16) & 0xFF); }

namespace {

// Left and right keys are one modifier here: the mode cannot narrow the answer.
bool taste(int modifier, int32_t /*modus*/)
{
    return (platform::ui().keyboardModifiers() & modifier) != 0;
}

} // namespace

bool ShiftGedrueckt(int32_t modus) { return taste(platform::KeyShift, modus); }
bool CtrlGedrueckt(int32_t modus) { return taste(platform::KeyCtrl, modus); }
bool AltGedrueckt(int32_t modus) { return taste(platform::KeyAlt, modus); }

int tastenCode(int taste)
{
    // Qt numbers these keys by their character (A is 65, 0 is 48), so they need no translation.
    if ((taste >= Qt::Key_A && taste <= Qt::Key_Z) || (taste >= Qt::Key_0 && taste <= Qt::Key_9))
        return taste;
    // Relies on Qt's function keys being consecutive: F5 gives 112 + 4 = 116.
    if (taste >= Qt::Key_F1 && taste <= Qt::Key_F24)
        return 112 + (taste - Qt::Key_F1);
    switch (taste) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    // 0 means that the key has no code here.
    default: return 0;
    }
}
