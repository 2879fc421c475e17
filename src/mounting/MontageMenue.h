#pragma once
#include <QString>

// The commands of the menu "&Montage" that start mounting runs, build groups and clear the
// mounting of the whole roof, and the rail-span check of "&Datei", "&Test".
namespace mounting {

namespace montagemenuetext {
inline const QString TeileLoeschen = QStringLiteral("Sollen die Montageteile nun auch gleich gelöscht werden ?");
inline const QString GruppenBilden = QStringLiteral("Sollen nun gleich neue Montagegruppen gebildet werden ?");
inline const QString AlleMontieren =
    QStringLiteral("Soll nun eine vollautomatische Montage aller Gruppen stattfinden ?");
} // namespace montagemenuetext

// "&Komplette Montage aller Gruppen neu vornehmen": every component loses its group, then the
// questions whether to delete the mounting parts, build new groups and mount them all.
void m_montageGruppenFreigaben_Click();
// "&Gruppe Automatisch montieren": the selected group with the self-confirming dialog.
void m_montageautomatik_Click();
// "&Gruppe Vollautomatisch montieren": the same without the dialog.
void m_montagevollautomatik_Click();
// "&Automatisch Montagegruppen bilden".
void m_montageGruppenZaubern_Click();
// "&Alle Montagegruppen montieren": all mounting parts deleted, every group mounted.
void m_montageAlleGruppenMontieren_Click();
// "&Alle Montageteile löschen".
void m_montagealleteileloeschen_Click();
// "&Manuelle Montageteile neu gruppieren": hand-placed parts take their nearest module's group.
void m_montageteileManuellNeuGruppieren_Click();

} // namespace mounting
