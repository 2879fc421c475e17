#pragma once
#include "Bauteil.h"
#include <cstdint>

namespace core {

// Puts b at index n of state().Bauteile. An index past the end appends: the record goes
// straight into place and the array grows by doubling, instead of an empty record being made
// for every append and then overwritten (for a record this large that cost a sixth of a
// mounting run). b is taken by value, so it may be an element of Bauteile itself.
// std::out_of_range for a negative index.
void setzeBauteil(int32_t n, Bauteil b);

} // namespace core
