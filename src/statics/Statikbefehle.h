#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// The statics commands of the main window without their window: the statics of the current
// component's group and of all groups, the load areas or the wind zones of one direction on
// layer 9, the overlap test of the load areas, and the lines of the load-info panel.
namespace statics {

namespace befehlstext {
inline const QString AlleBerechnet = QStringLiteral("Alle Statikwerte wurden berechnet");
inline const QString Gestoppt =
    QStringLiteral("Die Statik wurde mit STOP abgebrochen; berechnet sind %1 von %2 Gruppen.");
inline const QString KeineLastflaechen = QStringLiteral(
    "Für dieses Dach sind keine Lastflächen berechnet. Bitte zuerst die Statik einer Montagegruppe berechnen.");
} // namespace befehlstext

// "&Statik der Gruppe berechnen": the statics of the current component's group, then the
// roof shows numbers ("Zahlen" on) and comments ("keine Kommentare" off). Without a
// current component, or one outside every group: the message and nothing else.
void statikDerGruppe(int32_t aktBauteilNr);

// "&Statik aller Gruppen berechnen": every group the group search finds, by its number (not
// the numbers 1 to the count), then the message and a full redraw.
void statikAllerGruppen();

// "&Zeig Lastflächen" item k: 0 the resultant load areas, 1 to 4 the wind zones of 0, 90,
// 180, 270 degrees, in place of what layer 9 held; then layer 9 is switched on. The areas are
// those the statics computed for this roof: when it has none (no statics since it was
// loaded), a message says so and layer 9 stays as it is.
void zeigLast(int k);

// The overlapping pairs of the load areas as they are, " i/ j " for i < j in that order;
// empty when none.
QString CheckAreaX();
// "&Lastflächentest": the pairs of CheckAreaX, or nothing after the message that this roof has
// no load areas to test (no statics since it was loaded).
std::optional<QString> lastflaechenTest();

// The lines of the load-info panel for a component comment: a module's load summary (layer
// 8), a resultant load area or a wind zone of one direction (layer 9, "#..."); anything else
// gives no lines. Columns are separated by a tab.
QStringList lastinfoZeilen(const QString& kommentar, int layer, int32_t nr);
// The same for component nr of the roof (the one under the mouse); none outside the array.
QStringList lastinfoZeilen(int32_t nr);

// The direction text of a wind arrow of a load-area name ("^" from below, ...); empty for any
// other character.
QString richtungsText(QChar pfeil);

} // namespace statics
