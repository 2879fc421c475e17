#pragma once
#include "core/Panelfarben.h"
#include <QColor>
#include <cstdint>
#include <optional>

// The one colour translation of the own controls. A control colour is 0x00BBGGRR (red in the
// low byte); a value 0x800000nn names the system colour nn, which the platform's table
// resolves onto the palette (`platform::ui().systemColor`).

namespace controls {

// 0x00BBGGRR from red, green and blue.
constexpr int32_t farbeRGB(int rot, int gruen, int blau)
{
    return rot + 256 * gruen + 65536 * blau;
}

// The system colours the controls start from.
constexpr int32_t Fensterhintergrund = static_cast<int32_t>(0x80000005u);
constexpr int32_t Schaltflaeche = static_cast<int32_t>(0x8000000Fu);
constexpr int32_t Schaltflaechentext = static_cast<int32_t>(0x80000012u);

// The plain colour of a control colour: a system colour as its present RGB, a palette entry
// (high byte 1 or 2) as its low three bytes, a plain colour unchanged. Nothing for any other
// high byte or an unknown system colour, which the colour translation refuses.
std::optional<uint32_t> uebersetzeFarbe(int32_t farbe);

// Red, green and blue of the translated colour; nothing when the translation fails.
std::optional<core::PanelRGB> farbAnteile(int32_t farbe);

// The translated colour as a QColor; black when the translation fails.
QColor qFarbe(int32_t farbe);

// The colour of a brush given as blue × 65536 + green × 256 + red with components that are
// not held to 0..255: a component beyond its byte carries into its neighbour, and the brush
// takes the low three bytes of the sum.
QColor pinselFarbe(int rot, int gruen, int blau);

} // namespace controls
