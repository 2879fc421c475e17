#pragma once
#include "core/Syntax.h"
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// rundeBegrenzt for the desk edges, which a full redraw computes for every component: in the
// common range the processor's conversion rounds halves to even (its default rounding mode,
// which nothing in the program changes), without the branches on the fraction that a roof of
// mixed positions mispredicts.
inline int32_t deskPixel(double v)
{
#if defined(__SSE2__)
    if (std::fabs(v) < 1073741824.0)
        return _mm_cvtsd_si32(_mm_set_sd(v));
#endif
    return rundeBegrenzt(v);
}

} // namespace drawing
