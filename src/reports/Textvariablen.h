#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace project {
struct Dach;
struct Projekt;
} // namespace project

// Placeholders in the plan's free texts: "#" and a variable name up to the next blank, replaced
// by the value of the current project or roof (reports::dienste().holeTextVariable).
namespace reports {

// Replaces each placeholder once, from left to right; a value is never searched again, so a
// value holding its own placeholder cannot loop. After 1000 placeholders in one text the rest
// stays as it is (with a protocol line).
void parseText(QString& text);

inline constexpr int MaxPlatzhalter = 1000;

// The value of a text variable ("#projekt.KName", "dach.Dachwinkel"; one leading "#" is
// dropped, the rest compared in upper case as it stands): texts as held, whole numbers in
// plain digits, the roof angles in the German form ("22,5", "30") whatever the locale, and
// "projekt.DachNr" the project's first roof number (empty without one). Unknown: empty.
QString holeTextVariable(const QString& name, const project::Dach& dach, const project::Projekt& projekt);

// The 57 variables ("#projekt.Projektnummer" .. "#dach.Ersteller") and the 28 labelled forms
// ("Nr.:#projekt.Projektnummer" .. "Erst.:#dach.Ersteller"), in list order; nothing is cleared.
void fuelleTextVariablen(const std::function<void(const QString&)>& anhaengen);
void fuelleTextVariablen(QStringList& liste);

inline constexpr int AnzahlTextVariablen = 57;
inline constexpr int AnzahlBeschrifteteVariablen = 28;

} // namespace reports
