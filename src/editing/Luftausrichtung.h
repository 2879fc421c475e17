#pragma once
#include <QString>
#include <cstdint>

// Adjusting a component to its nearest module: a module to the standard module gap, a
// mounting part to the module's mounting group.
namespace editing {

inline const QString AutoAusrichtenOk = QStringLiteral("Auto-Ausrichten ok");
inline const QString AutoMontagegruppe = QStringLiteral("Auto-Mont.gruppe->");

// Module nr (layer 8) whose nearest neighbour edge lies closer than LuftFangweite is set
// beside that neighbour at exactly ModulLuftX or ModulLuftY, in x and y independently. The
// overlap tests of the extents are inclusive when both gaps are above 0, strict otherwise;
// ties keep the earlier candidate. Not recorded for Undo. Tells whether it found a neighbour.
enum class LuftErgebnis { KeinModul, KeinNachbar, Ausgerichtet };
LuftErgebnis adjustLuft(int32_t nr);

// "&Abstand an Nachbar ausrichten" of the menu "Justieren": adjustLuft on the current
// component, and one German message when it could not act (no module chosen, no neighbour
// within the catch distance); run after a placement it stays silent.
void abstandAnNachbarAusrichten(int32_t nr);
QString luftMeldung(LuftErgebnis e);

// Mounting part nr (layers 2, 4, 5, 11, 12) takes the MontageNummer of the module with the
// nearest edge, however far away; module boxes count 300 mm larger to the right and bottom.
void adjustMontagegruppeNachNaechstemModul(int32_t nr);

} // namespace editing
