#pragma once
#include "core/Syntax.h"
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace drawing {

// Sets a Long field to the value rounded (halves to even) only when the value fits; otherwise
// the field keeps its old value, as the program does after an overflow.
inline void setzeLong(int32_t& feld, double v)
{
    if (auto r = rundePassend(v))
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
