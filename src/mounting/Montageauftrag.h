#pragma once
#include "Montagerecord.h"
#include <QString>
#include <cstdint>
#include <span>

// The one check of a mounting request. Every road into a run goes through it before the
// first step (the dialog's "Montage !", a group file, a default file, the mounting of all
// groups, a run again), so a request the dialog refuses never reaches the steps from a file
// either: a valid type, the rails and the hook the type places, and every length within the
// range of its field. Its reasons name the field by the dialog's caption.
namespace mounting {

namespace auftragtext {
inline const QString UngueltigerTyp = QStringLiteral("Ungültiger Montagetyp:");
inline const QString SchieneOben = QStringLiteral("Schienen Obere Lage: keine Schiene der oberen Lage gewählt");
inline const QString SchieneUnten = QStringLiteral("Schienen Untere Lage: keine Schiene der unteren Lage gewählt");
inline const QString Haken = QStringLiteral("Dachhaken/Verbinder: kein Dachhaken oder Verbinder gewählt");
inline const QString NichtInBibliothek = QStringLiteral("steht nicht in der Bibliothek");
} // namespace auftragtext

// The largest length any field takes, in mm: the longest roof a building has (200 m).
inline constexpr int32_t LaengeMaxMm = 200000;

// One length field of the request: its box in the dialog (Text<box>), the caption the user
// sees beside it, the record field, and the range it takes in mm.
struct Laengenfeld {
    int box;
    const char* titel;
    int32_t Montagerecord::*feld;
    int32_t min;
    int32_t max;
    // Shown in the dialog and used by the steps only for cross mounting (istKreuzmontage).
    bool nurKreuz;
};

// The length fields in the dialog's order. The carried rail length of the upper layer (never
// shown, never used by a run) is not among them.
std::span<const Laengenfeld> laengenfelder();

// Cross mounting (two rail layers; "Kreuz" in the type's list text): types 1 to 4, 7 and 9.
// The dialog then shows the lower rail, its length and the rail spacing "Soll Abstand".
bool istKreuzmontage(int32_t typ);

// "<caption>: erlaubt sind <min> bis <max> mm".
QString bereichText(const Laengenfeld& f);

// Why the request cannot be mounted, naming the field; empty when it can. Rails and hook
// must be library components of their layer; the lower rail and the rail spacing count only
// for cross mounting.
QString pruefeMontageauftrag(const Montagerecord& r);

// The same for a request read from a file, with what reading it found: a rail or hook line
// whose identifier names no library component is refused (the lookup would have taken the
// layer's first component instead).
QString pruefeMontageauftrag(const Montagerecord& r, const Leseergebnis& gelesen);

// How many components a run of request r would append for the selected live modules of the
// current roof, estimated before any part is placed from the steps of its plan, the group's
// lines of modules and their runs, the supports under it and the spacings: a little above the
// parts the steps place (a group of 10 000 modules: 1.01 times), so that a spacing that would
// flood the roof is refused before it does, and the run makes room for its parts at once.
int64_t geschaetzteTeile(const Montagerecord& r);

// The message when the roof's components and the estimate together pass the component
// bound; empty when they do not.
QString pruefeTeilezahl(const Montagerecord& r);

} // namespace mounting
