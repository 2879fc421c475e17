#pragma once
#include <cstdint>

// Colour values of controls and the state of the modifier keys.

// A colour whose highest byte is 0x80 names a system colour by its lowest byte; any other
// value is a colour 0x00BBGGRR (a highest byte other than 0x80 is passed through unchanged).
int32_t echteFarbe(int32_t farbe);
uint8_t rotAnteil(int32_t farbe);
uint8_t gruenAnteil(int32_t farbe);
uint8_t blauAnteil(int32_t farbe);

// Whether Shift, Ctrl or Alt is held down now. Mode 0 asks for both keys, 1 the left, 2 the
// right, any other mode either key. The keyboard layer here cannot tell the left key from the
// right one, so every mode answers "either key is down".
bool ShiftGedrueckt(int32_t modus);
bool CtrlGedrueckt(int32_t modus);
bool AltGedrueckt(int32_t modus);

// The key code a key press has on the keyboard handlers of the desk: letters and digits as
// their upper-case character, Delete 46, the arrows 37 to 40, F1 to F12 112 to 123, ...
int tastenCode(int qtTaste);
