#pragma once
#include "reports/PlanAbbildung.h"
#include "reports/PlanSetup.h"
#include <array>
#include <cstdint>

namespace reports {

// The component plan's shared state; one UI thread changes it in place.
struct PlanState {
    // Slot n is the content of settings\Plan<n>.ini; the window uses 1 to 5, 0 is "none chosen".
    std::array<PlanSetup, 6> PlanSetups{};
    PlanSetup aktSetup;
    // Plan colours 0x00BBGGRR: one per layer 0 to 12, and the six text colours 1 to 6 (0 unused).
    // One copy for the whole program; every set-up file carries it.
    std::array<int32_t, 13> BC{};
    std::array<int32_t, 7> FC{};
    PlanAbbildung abbildung;
};

PlanState& plan();
// Everything zero again (tests).
void resetPlan();

} // namespace reports
