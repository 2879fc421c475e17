#pragma once
#include "Montagerecord.h"
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace mounting {

// What the mounting run needs of windows; empty entries are skipped.
struct Dienste {
    // The mounting-parameter dialog "Montageparameter", shown modally for the group of
    // aktMontagerecord on the request Montageparameter; it returns when "Montage !" filled the
    // request or "Abbruch" set its Abbruch to 1. Empty: the request stays as the run copied it.
    std::function<void()> MontageNeu;
};

// The mounting parts that the last removal of a group's previous mounting took away: their
// numbers in increasing order joined by ";", and how many.
struct EntfernteTeile {
    QString Liste;
    int32_t Anzahl = 0;
};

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
    // Not 0 while a menu-started automatic run calls the mounting: the dialog confirms itself.
    int16_t AutoMontage = 0;
    // When the request was last confirmed in the dialog.
    QDateTime DatumMontage;

    Dienste dienste;

    // The group numbers of the live components in the order they first occur, entry 0
    // holding 0, with the mounting type of each (sucheMontagegruppen); any number of groups.
    std::vector<int32_t> Montagegruppen{0};
    std::vector<int32_t> MontagegruppenTyp{0};
    int32_t AnzahlMontagegruppen = 0;
    int32_t LetzteGruppenzahl = 0;
    EntfernteTeile EntfernteMontageteile;
};

State& state();
// Back to a fresh start (tests).
void resetState();

// Installs the mounting where other folders ask for it: the run stamp that every append
// during a run puts on the new component (editing), the check of the mounting parts on every
// roof load and the deletion of a group's parts for the roof menu (project). Called once at
// start-up, before the roof menus.
void installiereMontageDienste();

} // namespace mounting
