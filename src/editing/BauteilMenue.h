#pragma once
#include <QString>
#include <cstdint>

// The handlers of the component menu "&Bauteil" (menu bar and the popup of a right press) and
// of "&Dach Bauteilabgleich", without windows: the window registers them under their items'
// names. Items bound to one component act on the current one (state().AktBauteilNr); when
// there is none, or it has been deleted since, they only say so (KeinBauteilText).
namespace editing {

inline const QString KeinBauteilText = QStringLiteral("Bitte zuerst ein Bauteil anklicken.");

// The current component when it is a live placed component (1 or more); otherwise 0, after
// the short message.
int32_t aktuellesBauteilFuerMenue();

// "&Bearbeiten im Editor": the component in the lists, its editor; a region it gained there
// makes a full redraw.
void m_bauteil_bearbeiten_Click();
// "&Löschen": the current component, on request its Gruppe or every target area, and
// whatever was selected.
void m_bauteil_loeschen_Click();
// "Sele&ktieren".
void m_bauteil_selektionan_Click();
// "&sperren/entsperren": toggles the current component's own lock and its check mark.
void m_bauteil_sperren_Click();
// "&Anzahl" item with caption i: both repeat counts, their fields and the submenu's caption.
void m_bauteil_anzahlen_Click(int i);
// "&Einziges Bauteil auf Layer": deletes the other live components of the current one's layer.
void m_bauteil_einzigesauflayer_Click();
// "&Layer komplett löschen": the current component's layer, then the roof saved and reloaded.
void m_bauteil_Layerkomplettloeschen_Click();
// "&Layer selektieren": selects the live components of the current one's layer, full redraw.
void m_bauteil_Layerselektieren_Click();
// "&Bauteil nach vorne" / "&Bauteil nach hinten": the current image in front of / behind the
// other component images.
void m_bauteil_nachvorne_Click();
void m_bauteil_nachhinten_Click();
// "&Layer nach oben holen", "&Layer unsichtbar", "&Layer normal".
void m_bauteil_Layernachoben_Click();
void m_bauteil_Layerunsichtbar_Click();
void m_bauteil_Layernormal_Click();
// "&Montage": mounts the selected modules, with the protocol line "Montage: T: <ms>".
void m_bauteiMontage_Click();
// "&Als neue Montagegruppe zusammenfassen": the selection becomes a new mounting group; the
// status line names it. Without a selected module it says how to select one.
inline const QString KeineModuleAusgewaehlt =
    QStringLiteral("Es sind keine Module ausgewählt: Module mit Umschalt+Klick auswählen, dann zusammenfassen.");
void m_bauteiMontageGruppeZusammenfassen_Click();
// "&Dach Bauteilabgleich": the roof saved and loaded again with every component refreshed
// from the library (AbgleichLaeuft set during the load), then saved with those values (a
// failed save leaves it marked changed); the components the library no longer holds are named.
// Where the save before fails, the planner is asked whether to refresh without his changes.
void m_dach_bauteilabgleich_Click();

} // namespace editing
