#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// What a statics result of a mounting group rests on, so that every place that shows the
// result can tell whether the roof moved on since the run that wrote it: the group's modules
// with its rails and fasteners (their weights are the group's dead load), its hooks, the
// project's site and the roof's data the loads and zones are built from. The run writes it as
// the result file's last lines; the statics list and the statics window ask statikWarnung.
namespace project {

// Four check values, each over what one part of the warning names. Weights (a rail's per metre
// of its length), the roof's angles and the modules' power count as the roof's text file
// writes them (seven digits), so a roof saved and loaded again, from its binary or its text
// file, is the same, and a rail's weight changed by a fraction of a gram per metre, which the
// run multiplies by the rail's length, is seen; places count, the components' order and
// selection do not.
struct StatikGrundlage {
    int32_t module = 0;        // live modules of the group
    uint64_t belegung = 0;     // their place, size, count, weight and power; the rails' sizes,
                               // counts and weights, the fasteners' counts and weights
    int32_t haken = 0;         // live hooks of the group
    uint64_t hakenWert = 0;    // their place, capacity (Maxlast), count and weight
    uint64_t standort = 0;     // wind zone, snow-load zone, terrain category, altitude
    uint64_t dach = 0;         // roof kind, pitches, parameter type, width, length, building
                               // height, snow guard, ridge width
    bool operator==(const StatikGrundlage&) const = default;
};
StatikGrundlage statikGrundlage(int32_t G);

// The result file's last lines, in this order, none beginning with a section tag:
// "Belegung: <n> Module, Prüfwert <16 hex digits>", "Haken: <n> Haken, Prüfwert <…>",
// "Standortdaten, Prüfwert <…>", "Dachdaten, Prüfwert <…>".
QStringList statikGrundlageZeilen(const StatikGrundlage& g);

// Which parts differ between the result file's lines and group G of the current roof now.
struct StatikAenderungen {
    bool belegung = false;
    bool haken = false;
    bool standort = false;
    bool dach = false;
    bool irgendeine() const { return belegung || haken || standort || dach; }
    bool operator==(const StatikAenderungen&) const = default;
};
// A file whose modules' and hooks' values count the weights to the gram (the version before)
// is judged so. A file of an earlier version ends with the modules' line alone, its check
// value over the modules' places, sizes and exact weights: only that is compared. A file
// without it (an early stop writes the header lines only) is judged by its "2 Anzahl Module:"
// count, and without that as unchanged: nothing in it says the roof moved on.
StatikAenderungen statikAenderungen(int32_t G, const QStringList& zeilen);

// "Achtung: Die Belegung wurde nach dieser Statikberechnung geändert – bitte die Statik neu
// berechnen.", naming every part that changed ("die Belegung", "die Haken", "die
// Standortdaten", "die Dachdaten", joined by ", " and " und "); empty when none did.
QString statikWarnung(const StatikAenderungen& a);
// The warning for group G's result file lines against the roof now.
QString statikWarnung(int32_t G, const QStringList& zeilen);
// The warning cut at blanks into lines that each fit (passt; a word that fits alone on no line
// stands alone), for a page or a list column that does not wrap by itself.
QStringList statikWarnungZeilen(const QString& warnung, const std::function<bool(const QString&)>& passt);

} // namespace project
