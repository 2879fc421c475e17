#pragma once
#include "core/Syntax.h"
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace drawing {

// A floating-point value rounded (halves to even) into a Long field; nothing when the value
// does not fit, so the caller keeps the field's old value as the program does after an
// overflow.
inline std::optional<int32_t> alsLong(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const double r = rundeGerade(v);
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(r);
}

// Sets the field only when the value fits.
inline void setzeLong(int32_t& feld, double v)
{
    if (auto r = alsLong(v))
        feld = *r;
}

// Rounded to the nearest pixel or millimetre, held to the Long range (a point far off the
// desk stays far off instead of wrapping around).
inline int32_t rundeBegrenzt(double v)
{
    if (std::isnan(v))
        return 0;
    if (std::fabs(v) < 1073741824.0) {
        // The common case of a pixel or millimetre, rounded in integers: every pixel of every
        // component of a redraw goes through here.
        const int64_t ganz = static_cast<int64_t>(v);   // towards zero
        const double rest = v - static_cast<double>(ganz);   // exact
        if (rest > 0.5 || (rest == 0.5 && (ganz & 1) != 0))
            return static_cast<int32_t>(ganz + 1);
        if (rest < -0.5 || (rest == -0.5 && (ganz & 1) != 0))
            return static_cast<int32_t>(ganz - 1);
        return static_cast<int32_t>(ganz);
    }
    const double r = rundeGerade(v);
    if (r <= std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    if (r >= std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

} // namespace drawing
