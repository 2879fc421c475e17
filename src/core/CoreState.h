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

    // Helpers: 1 while one of the two splash-aware message boxes is open (the heartbeat
    // rests meanwhile); tick of the last non-empty status text (0: none pending).
    int16_t MsgBoxOffen = 0;
    int64_t statusZeit = 0;
    // The system version, asked once per run (WinVersionGefragt -1 once asked).
    int32_t WinHauptversion = 0;
    int32_t WinNebenversion = 0;
    int16_t WinVersionGefragt = 0;
};

State& state();
// Back to a fresh start (tests), the user (core::benutzer()) included.
void resetState();

} // namespace core
