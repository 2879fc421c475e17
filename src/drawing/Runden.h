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

} // namespace drawing
