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
// ties keep the earlier candidate. Not recorded for Undo.
void adjustLuft(int32_t nr);

// Mounting part nr (layers 2, 4, 5, 11, 12) takes the MontageNummer of the module with the
// nearest edge, however far away; module boxes count 300 mm larger to the right and bottom.
void adjustMontagegruppeNachNaechstemModul(int32_t nr);

} // namespace editing
