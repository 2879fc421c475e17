#pragma once
#include "Windzonen.h"
#include <QString>
#include <cstdint>
#include <vector>

// The wind coefficients: every zone takes its coefficients from the wind table by direction
// key, zone name, parameter type and pitch; every load area the most unfavourable ones of the
// zones that overlap it. The statics run calls both, in this order, after the builders.
namespace statics {

namespace beiwertetext {
// "Fehler weil die Parameterart '" + type + "' nicht gefunden wurde"
QString typFehlt(const QString& typ);
} // namespace beiwertetext

// The zones that found no usable row: those whose name, key and type the table lacks, and
// the file lines of refused rows (state().DachParameterVerworfen) that were meant for a zone.
struct ZonenOhneZeile {
    int32_t ohneZeile = 0;
    std::vector<int32_t> verworfeneZeilen;   // ascending, each once
};

// Four passes, one per wind direction d = 0, 90, 180, 270, each with the direction key and the
// pitch of the roof kind (a hip roof's pitch of a direction is Dachwinkel90 and so on, 0 meaning
// Dachwinkel). A zone takes the first row of its name, key and the roof's VariablenTyp whose
// Winkel reaches the pitch and the row before it, interpolated linearly; before the first row
// or after the last one that row's values (no extrapolation). A zone without any row keeps 0
// and shows the message of the missing type, at most once per call and never for an empty
// type. A zone for which the table held a row that was refused for a damaged number has no
// usable row either, whatever other rows it has: it keeps 0 without that message, and its
// refused lines go to `fehlend`. Returns the number of zones without a usable row (0: the
// table served every zone).
int32_t beiwerteDerZonen(Dachform form, ZonenOhneZeile* fehlend = nullptr);

// For every load area the largest pressure and the suctions of largest magnitude over the
// zones of all directions that overlap it (touching is not overlapping; ties keep the earlier
// zone), and its name extended by those zones: "A:d^Fs10>Gs1^F" ("^" 0°, ">" 90°, "v" 180°,
// "<" 270°). An area no zone raises keeps 0 and empty zone texts.
void beiwerteDerLastflaechen();

} // namespace statics
