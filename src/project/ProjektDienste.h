#pragma once
#include <cstdint>
#include <functional>

namespace project {

// What opening a project needs of the main window, the roof record, the roof combo and the
// plan window. Each subsystem installs its part; the defaults do nothing, so the project
// logic runs without a window.
struct ProjektDienste {
    // The current roof has unsaved changes (dach.Dirty) / save it (savedach): false when it
    // could not be saved (the planner was told why; the roof stays marked changed).
    std::function<bool()> dachGeaendert = [] { return false; };
    std::function<bool()> savedach = [] { return true; };
    // Main window: the state without a project (also clears the roof's number and flag) and
    // the state with a project.
    std::function<void()> setzeKeinprojekt = [] {};
    std::function<void()> setzeEinprojekt = [] {};
    // Before a project is read: empty the component and information lists, show the desk.
    std::function<void()> leereListenZeigeDesk = [] {};
    // Hide the desk: the project has no roof.
    std::function<void()> versteckeDesk = [] {};
    // The roof combo chose a roof by code: load it (index into Combo2).
    std::function<void(int32_t)> dachGewaehlt = [](int32_t) {};
    // Plan window loaded (BlueFormGeladen), and its new layout for the opened project.
    std::function<bool()> planFensterGeladen = [] { return false; };
    std::function<void()> planFensterAnpassen = [] {};
    // Focus back to the left bar.
    std::function<void()> leftBarFokus = [] {};
    // The project list or the roof list (items or selection) changed: the window shows the
    // model again with its change signals blocked.
    std::function<void()> projektListeGeaendert = [] {};
    std::function<void()> dachListeGeaendert = [] {};
};

ProjektDienste& dienste();
// Back to the defaults (tests).
void resetDienste();

} // namespace project

namespace project {

// Gives the core routines the project counts of the support text (core::hooks()); called once
// at start-up.
void installiereCoreHooks();

} // namespace project
