#include "FarbeUndTasten.h"
#include "platform/Ui.h"

int32_t echteFarbe(int32_t farbe)
{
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
