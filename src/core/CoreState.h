#pragma once
#include "Bauteil.h"
#include <vector>

namespace core {

// The shared module-level state of the component records: one UI thread reads and changes
// it in place. Indices are 32-bit; element 0 of Bauteile is the desk element (roof surface),
// element 0 of ToolBauteile stays empty and element 1 is the roof surface of the library.
struct State {
    std::vector<Bauteil> Bauteile = std::vector<Bauteil>(1);
    int32_t AnzahlBauteile = 0;
    std::vector<Bauteil> ToolBauteile = std::vector<Bauteil>(1);
    int32_t AnzahlToolBauteile = 0;
    Bauteil geladenesBauteil;
    Bauteil b2;
    int32_t pBauteilMax = 0;
};

State& state();
// Back to a fresh start (tests).
void resetState();

} // namespace core
