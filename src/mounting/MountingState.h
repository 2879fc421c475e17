#pragma once
#include "Montagerecord.h"
#include <cstdint>

namespace mounting {

// The shared state of the automatic mounting: one UI thread reads and changes it in place.
struct State {
    // The record of the group being mounted: the mounting file is read into it and written
    // from it.
    Montagerecord aktMontagerecord;
    // The mounting request: the dialog fills it, the run copies it back into aktMontagerecord.
    Montagerecord Montageparameter;

    // The run stamp: group number and mounting type of the run in progress (0: no run).
    // Every component appended meanwhile carries them.
    int32_t aktMontageNummer = 0;
    int32_t aktMontageTyp = 0;
};

State& state();
// Back to a fresh start (tests).
void resetState();

// Installs the mounting where other folders ask for it: the run stamp that every append
// during a run puts on the new component (editing). Called once at start-up.
void installiereMontageDienste();

} // namespace mounting
