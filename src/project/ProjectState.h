#pragma once
#include <cstdint>
#include <functional>
#include <QString>

namespace project {

// ---- Project record ---------------------------------------------------------------------
// (filled in by the project file code; see Projekt.h once it lands)
struct Projekt {
    int32_t Nr = 0;
};

// ---- Roof record ------------------------------------------------------------------------
// The roof record Dach lives in its own header of this folder and is added to State below.

// The shared module-level state of projects and roofs: one UI thread reads and changes it in
// place.
struct State {
    // -- project --
    Projekt projekt;          // the open project
    Projekt ProjektEingabe;   // edit copy of the project dialog
    int32_t ProjektSperreNr = 0;   // number of the project whose lock this instance holds
    QString ProjektSperrePfad;     // path of the locked project file

    // -- roof (Dach / dach): add the roof fields here --
};

State& state();
// Back to a fresh start (tests). Releases no lock; tests release what they take.
void resetState();

} // namespace project
