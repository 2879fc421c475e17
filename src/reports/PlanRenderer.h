#pragma once
#include "core/Bauteil.h"
#include "reports/PlanAbbildung.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// The component plan's renderer: one call draws the plan of the current roof onto one target,
// the plan window's picture (2) or the printer (4), in twips on a DrawingSurface.
namespace reports {

class DrawingSurface;

// One text of the plan: its box in target units (left/top is where it is written) and colour.
struct PlanBeschriftung {
    QString Text;
    RECTL Rahmen;
    int32_t Farbe = 0;   // 0x00BBGGRR
};

// The plan's targets.
inline constexpr int PlanZielBild = 2;
inline constexpr int PlanZielDrucker = 4;

// Draws the plan onto the target: 2 the plan window's picture (plan().dienste.bild), 4 the
// printer, whose document is ended. NurRandLinie != 0 ends after the frame line. A call while
// another draws returns at once. Failures write "F:zeigbauteileblue:" and drawing goes on.
void zeigbauteileblue(int32_t& PlanZiel, int16_t& NurRandLinie);
// The same onto a given surface (tests, pictures without the window).
void zeigbauteileblue(DrawingSurface& flaeche, int32_t PlanZiel, int16_t NurRandLinie = 0);

// Set while a call draws.
bool planWirdGezeichnet();

// The colour, or black when the set-up prints in black.
int32_t sw(int32_t farbe);
// Grows the rectangle about its centre by the factor (a single-precision value, as stored).
void vergroessereRect(RECTL& rect, float faktor);
// Rectangle intersection: right and bottom exclusive, a rectangle without area is
// empty. False (and an empty result) when the two share no area.
bool schneideRect(RECTL& ergebnis, const RECTL& a, const RECTL& b);
// Whether two boxes share an area (touching edges do not).
bool ueberlappen(const RECTL& a, const RECTL& b);

// Moves overlapping texts 1..n of the 1-based list next to each other: for each pair (a, b)
// with a < b that overlaps, a tries above b, below it, right and left of it (h: text height)
// and takes the first try no other text overlaps. fortschritt(a) is called every so many texts.
void optimiereBeschriftungen(std::vector<PlanBeschriftung>& liste, int32_t n, int32_t h,
                             const std::function<void(int32_t)>& fortschritt = {});

} // namespace reports
