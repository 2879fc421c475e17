#pragma once
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>

namespace core {

// Services of other folders that the core routines call. core links no other subsystem, so
// the owning folder installs its implementation at start-up; an empty entry means the
// service is not there yet, and the core routine then does the least it needs.
struct Hooks {
    // Marks the current roof changed: dach.Dirty and dach.DirtyStatistik become 1.
    std::function<void()> dachGeaendert;

    // Entries of the projects folder and roofs over all projects, counted afresh.
    std::function<int32_t()> zaehleProjekte;
    std::function<int32_t()> zaehleDaecher;
    // Size of the screen in pixels.
    std::function<QSize()> bildschirmGroesse;

    // The main window's component list: its number of lines, and its refill with one line
    // per live component.
    std::function<int32_t()> bauteilListeZeilen;
    std::function<void()> alleBauteileInListe;
    // After the roof's components changed (a delete): the displays that name a component or a
    // mounting group check it against the roof on the desk and show nothing for one that is gone.
    std::function<void()> anzeigenPruefen;
    // Whether a roof is on the desk: false while the main window hides the desk (a project
    // without roofs, no project), whatever components stay in memory. Empty: always.
    std::function<bool()> dachAufDemDesk;
    // Deletes one component with an undo entry and hides its picture.
    // Without it only the component's deleted mark is set.
    std::function<void(int32_t)> loescheBauteilMitUndo;

    // Draws the user's attention to the warnings window (blinking button and bottom bar).
    std::function<void()> warnungenBeachten;

    // The main window's status label: shows the text and repaints at once.
    std::function<void(const QString&)> statusText;
    // The splash window: whether it is loaded, closing it, starting its fade-out.
    std::function<bool()> splashAktiv;
    std::function<void()> stopSplash;
    std::function<void()> splashAusblenden;
    // Closes every loaded window of the program.
    std::function<void()> entladeAlleFormen;
};

Hooks& hooks();
// Removes every installed service (tests).
void resetHooks();

} // namespace core
