/*
 * Resolves control colours in a chain: uebersetzeFarbe decides by the high byte, farbAnteile
 * splits its result into channels and qFarbe wraps those as a QColor. A refused colour travels up
 * as an empty optional until qFarbe turns it into black. pinselFarbe stands apart and packs raw
 * components without that translation.
 */
#include "Farben.h"
#include "drawing/BgrFarbe.h"
#include "platform/Ui.h"

namespace controls {

namespace {
// The highest system colour index the translation knows (the menu bar).
constexpr uint32_t LetzteSystemfarbe = 30;
} // namespace

std::optional<uint32_t> uebersetzeFarbe(int32_t farbe)
{
    const uint32_t u = static_cast<uint32_t>(farbe);
    switch (u >> 24) {
    case 0x00:
        return u;
    case 0x01:
    case 0x02:
        return u & 0xFFFFFFu;
    case 0x80: {
        const uint32_t index = u & 0xFFFFFFu;
        if (index > LetzteSystemfarbe)
            return std::nullopt;
        return platform::ui().systemColor(static_cast<int>(index)) & 0xFFFFFFu;
    }
    default:
        return std::nullopt;
    }
}

std::optional<core::PanelRGB> farbAnteile(int32_t farbe)
{
    const auto c = uebersetzeFarbe(farbe);
    if (!c)
        return std::nullopt;
    core::PanelRGB rgb;
    rgb.rot = static_cast<int16_t>(*c & 0xFF);
    rgb.gruen = static_cast<int16_t>((*c >> 8) & 0xFF);
    rgb.blau = static_cast<int16_t>((*c >> 16) & 0xFF);
    return rgb;
}

QColor qFarbe(int32_t farbe)
{
    const auto rgb = farbAnteile(farbe);
    if (!rgb)
        return QColor(0, 0, 0);
    return QColor(rgb->rot, rgb->gruen, rgb->blau);
}

QColor pinselFarbe(int rot, int gruen, int blau)
{
    // Red 300 with green and blue 0 sums to 0x12C, so the brush gets red 44 and green 1.
    const uint32_t wert = static_cast<uint32_t>(static_cast<int64_t>(blau) * 65536 +
                                                static_cast<int64_t>(gruen) * 256 + rot);
    return drawing::farbeAusBgr(wert);
}

} // namespace controls
