#pragma once
#include "Montageinfo.h"
#include "Montagerecord.h"
#include "core/Bestellkorrektur.h"
#include <QStringList>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace mounting {

// The values of one mounting run that the step pipeline and the finishing read.
struct Montagelauf {
    int32_t G = 0;             // the group being mounted
    int16_t nurselected = 1;   // only the selected modules form the group
    int16_t Slow = 0;          // step mode (option "slow"): pause after every marked step
};

// A row of the roof's parts list that the planner set by hand (core/Bestellkorrektur.h).
using core::Bestellkorrektur;

// What the mounting run needs of windows and of later subsystems; empty entries are skipped.
struct Dienste {
    // The mounting-parameter dialog "Montageparameter", shown modally for the group of
    // aktMontagerecord on the request Montageparameter; it returns when "Montage !" filled the
    // request or "Abbruch" set its Abbruch to 1. Empty: the request stays as the run copied it.
    std::function<void()> MontageNeu;
    // The step pipeline: places rails, hooks, clamps and screws of the group for the request
    // Montageparameter. Empty: no steps.
    std::function<void(const Montagelauf&)> Montageschritte;
    // The statics of group g, which leave their verdict for the verdict window; the verdict
    // window itself, shown without waiting.
    std::function<void(int32_t g)> machStatik;
    std::function<void()> FMeldung;
    // The date of the last bill of materials, which a run carries over its reload.
    std::function<QDateTime()> holDatumStueckliste;
    std::function<void(const QDateTime&)> setzeDatumStueckliste;
    // The rows of the current roof's parts list (Teile.txt) marked "korrigiert" or "manuell",
    // which the run tells the planner about when it deletes the list.
    std::function<std::vector<Bestellkorrektur>()> korrekturenDerTeileliste;
    // The sound of a program event ("Neue Gruppen").
    std::function<void(const QString&)> spielSound;
    // The panel "Leistung": power and module area texts.
    std::function<void(const QString& leistung, const QString& flaeche)> zeigLeistung;
    // The panels "Montageinfo" (the group file's lines) and "Montagetyp".
    std::function<void(const QStringList& zeilen, const QString& typ)> zeigMontageinfo;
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
    // 1 while a run is under way: the heartbeat skips its work (it reads the flag through
    // its pointer), and a second call of the run returns at once.
    int16_t BlockAutoSave = 0;
    bool laufAktiv = false;
    // Not 0 while a menu-started automatic run calls the mounting: the dialog confirms itself.
    int16_t AutoMontage = 0;
    // When the request was last confirmed in the dialog.
    QDateTime DatumMontage;
    // Notes of the run that a command mounting several groups in turn tells once: while
    // hinweiseSammeln is set, a note told already goes to the protocol only. A run outside
    // such a command forgets them at its start.
    bool hinweiseSammeln = false;
    QStringList gesagteHinweise;

    Dienste dienste;

    // The group numbers of the live components in the order they first occur, entry 0
    // holding 0, with the mounting type of each (sucheMontagegruppen); any number of groups.
    std::vector<int32_t> Montagegruppen{0};
    std::vector<int32_t> MontagegruppenTyp{0};
    int32_t AnzahlMontagegruppen = 0;
    int32_t LetzteGruppenzahl = 0;
    EntfernteTeile EntfernteMontageteile;
    MontageinfoAnzeige montageinfo;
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
