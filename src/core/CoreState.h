#pragma once
#include "Bauteil.h"
#include <algorithm>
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
// Component i of the list; the caller holds a valid index and no reference across an append.
inline Bauteil& bt(int32_t i) { return state().Bauteile[static_cast<size_t>(i)]; }
// The placed components the list really holds: AnzahlBauteile, never past the list's end.
inline int32_t gehalteneBauteile()
{
    const State& s = state();
    return static_cast<int32_t>(std::min<int64_t>(s.AnzahlBauteile, static_cast<int64_t>(s.Bauteile.size()) - 1));
}
// Back to a fresh start (tests), the user (core::benutzer()) included.
void resetState();

} // namespace core
