#pragma once
#include <QString>
#include <cstdint>

// Keeping components inside the roof: after a drop, move or resize the caller checks the
// component against the roof rectangle (0, 0, DachBreite, DachHoehe of the view) and carries
// a correction over to the rest of the selection.
namespace editing {

namespace dachgrenze {
inline const QString Titel = QStringLiteral("Korrektur");
inline const QString Frage = QStringLiteral(
    "Das eingegebene Bauteil ragt über die Dachfläche hinaus. Dies kann automatisch korrigiert werden. Sie können "
    "den Vorghang aber auch abbrechen");
inline const QString GroesseUngueltig =
    QStringLiteral("Breite und Höhe müssen größer als 0 sein. Das Bauteil bleibt unverändert.");
} // namespace dachgrenze

// 1 when the rectangle of component nr lies within the roof; touching its edges counts as
// inside, an empty rectangle (width or height 0) as outside unless it is 0 x 0 at (0, 0).
int checkBauteilDach(int32_t nr);

// 1 when component nr lay inside the roof. Otherwise 0, after the correction: automatic
// while "Autokorrektur" is ticked, else as the question window answers (automatic, typed
// position and size, delete, cancel). The automatic correction leaves its offset in
// KorrekturDX/KorrekturDY. While "Ausrichten 'Luft'" is ticked the gap snapping follows.
int checkBauteilR(int32_t nr);
void checkBauteil(int32_t nr);

// Carries a move of component bt (size change b, h; offset x, y) over to every other live
// selected component and to the members of bt's Gruppe; nothing when bt is neither selected
// nor in a group. Each move is recorded with the carried-along mark.
void korrigiereVersatz(int32_t bt, int32_t b, int32_t h, int32_t x, int32_t y);

} // namespace editing
