#pragma once
#include "Bauteil.h"
#include <cstdint>

namespace core {

// Puts b at index n of state().Bauteile. An index past the end appends: the record goes
// straight into place and the array grows by doubling, instead of an empty record being made
// for every append and then overwritten (for a record this large that cost a sixth of a
// mounting run). Within a long run the doubling copies the records in steps with the run's
// pause between them (platzMitTakt, LangeArbeit.h), so a pause may come inside this call.
// b is taken by value, so it may be an element of Bauteile itself.
// std::out_of_range for a negative index.
void setzeBauteil(int32_t n, Bauteil b);

// Makes room in state().Bauteile for weitere records behind the last one (platzMitTakt: within
// a run in steps with its pauses): a run that knows about how many it will append moves the
// list here, before its first step, instead of at each doubling in the middle of one. No more
// than 131 072 records are reserved ahead, so an estimate gone wild costs little; beyond the
// room the list grows by doubling again.
void machPlatzFuer(int64_t weitere);

} // namespace core
