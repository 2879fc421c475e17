#pragma once
#include "Windzonen.h"
#include <QString>
#include <cstdint>

// The wind coefficients: every zone takes its coefficients from the wind table by direction
// key, zone name, parameter type and pitch; every load area the most unfavourable ones of the
// zones that overlap it. The statics run calls both, in this order, after the builders.
namespace statics {

namespace beiwertetext {
// "Fehler weil die Parameterart '" + type + "' nicht gefunden wurde"
QString typFehlt(const QString& typ);
} // namespace beiwertetext

// Four passes, one per wind direction d = 0, 90, 180, 270, each with the direction key and the
// pitch of the roof kind (a hip roof's pitch of a direction is Dachwinkel90 and so on, 0 meaning
// Dachwinkel). A zone takes the first row of its name, key and the roof's VariablenTyp whose
// Winkel reaches the pitch and the row before it, interpolated linearly; before the first row
// or after the last one that row's values (no extrapolation). A zone without any row keeps 0
// and shows the message of the missing type, at most once per call and never for an empty
// type. Returns the number of zones that found no row (0: the table served every zone).
int32_t beiwerteDerZonen(Dachform form);

// For every load area the largest pressure and the suctions of largest magnitude over the
// zones of all directions that overlap it (touching is not overlapping; ties keep the earlier
// zone), and its name extended by those zones: "A:d^Fs10>Gs1^F" ("^" 0°, ">" 90°, "v" 180°,
// "<" 270°). An area no zone raises keeps 0 and empty zone texts.
void beiwerteDerLastflaechen();

} // namespace statics
