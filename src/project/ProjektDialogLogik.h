#pragma once
#include "ProjectState.h"
#include "core/Hilfen.h"
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace project {

// ---- New and edited projects ------------------------------------------------------------
// One modal dialog creates a project or edits the open one. It works on the edit copy
// ProjektEingabe; MachNeuesProjekt then writes it, and a new project is added to the project
// list, opened and given its first roof by the new-roof wizard.

namespace projektdialog {
inline const QString TitelNeu = QStringLiteral("Neues Projekt");
inline const QString TitelBearbeiten = QStringLiteral("Projekt bearbeiten");
inline const QString ZonenPruefen = QStringLiteral("Prüfen Sie bitte die Schneelast/Windzonen/Meereshöhe nach !");
inline const QString NummerBelegt =
    QStringLiteral("Diese Projektnummer existiert bereits.Bitte andere Nummer wählen oder Abbrechen!");
inline const QString AndereNummer = QStringLiteral("Bitte eine andere Nummer wählen oder Abbrechen!");
inline const QString NummerBereich = QStringLiteral("Die Projektnummer muß zwischen 1 und 9999 liegen !");
inline const QString KeinProjekt = QStringLiteral("Es muß zuerst ein Projekt geladen werden !");
} // namespace projektdialog

// The altitudes of a building site in metres that the project takes (the dialog's box and the
// zone finder's transfer): from below the lowest land to above the highest settled places.
constexpr int32_t MinMeereshoehe = -500;
constexpr int32_t MaxMeereshoehe = 5000;

// What the project dialog and MachNeuesProjekt need of the windows and of other subsystems.
// The defaults do the least the project logic needs, so it runs without a window.
struct ProjektDialogDienste {
    // Shows the project dialog modally (State::ProjektBearbeiten tells the mode). Default: no
    // window, which counts as "&Abbruch".
    std::function<void()> zeigProjektDialog;
    // The wind and snow zone finder "Wind und Schneelastzonen", modal, on ProjektEingabe.
    // Default: no finder, which leaves ProjektEingabe as it was, as closing the finder does.
    std::function<void()> zeigWindSnow;
    // The new-roof wizard ("&Neues Dach", index 1). Default: nothing.
    std::function<void(int)> neuesDach;
    // The stand-ins the one instance starts with (DienstVorgabe.h).
    static ProjektDialogDienste standard();
};

ProjektDialogDienste& projektDialogDienste();
// Back to the defaults (tests).
void resetProjektDialogDienste();

// The check of the site data: each failing check adds its message and its value: 1 location
// class (empty or one of 0, 1, 2), 2 wind zone (exactly one of 1 to 4), 4 snow-load zone
// (exactly one of 1, 1a, 2, 2a, 3), 8 altitude (above 0). Surrounding blanks do not count. 0 when
// all pass. Without a list each message shows in its own box; with one they are only collected.
int pruefeZonen(const Projekt& p, QStringList* meldungen = nullptr);


// Creates a project (flag 0) or edits the open one (flag != 0) through the project dialog. An
// edit that changes the project's data (its site among them, also as the zone finder left it)
// marks the roof's statistics step, DirtyStatistik, so an open list and the statics' checks
// follow it.
void MachNeuesProjekt(int flag);

// The project dialog's logic; the form shows Text1 and forwards its buttons.
class ProjektDialogLogik {
public:
    static constexpr int AnzahlFelder = 13;
    // The caption of entry field i (Label1(i)).
    static QString beschriftung(int i);

    // Form_Load: caption, in new mode the lowest project number whose folder is not there, the
    // fields from ProjektEingabe.
    void laden();
    // Copies the fields into ProjektEingabe: numbers read and rounded, texts as typed. In edit
    // mode the project number is kept: it names the folder the project lives in.
    void take();
    // "&OK": true when the dialog closes. Otherwise it stays open and ProjektEingabe is as it
    // was: one message box lists every wrong field (texts, numbers outside their range, zones),
    // followed by the hint to check the zones when a zone failed. A new project's number is
    // refused where its project exists or where its folder stands without a projekt.pro (the
    // message names what that folder holds).
    bool ok();
    // "&Abbruch" and the window's close box: ProjektEingabe counts as cancelled.
    void abbruch();
    // "Wind und Schneezonen...": the zone finder on the fields, then fields 4, 5 and 7 to 10
    // show what it left in ProjektEingabe.
    void windUndSchneezonen();

    bool bearbeiten() const { return bearbeiten_; }
    // The project number can be typed only for a new project.
    bool nummerAenderbar() const { return !bearbeiten_; }

    QString titel;
    std::array<QString, AnzahlFelder> Text1;

private:
    void uebertrage(Projekt& p) const;
    bool bearbeiten_ = false;
};

} // namespace project
