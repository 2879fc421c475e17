#pragma once
#include <QRect>
#include <cstdint>

// The arithmetic of the toolbox grid, without widgets: where each cell of the toolbox map
// stands, how high the canvas is, how the scroll bar steps, where a cell's picture and caption
// go and what a press at a point of a cell means. The grid values are library::state()'s
// ToolSpalten, ToolAbstand, ToolBreite, ToolHoehe and ToolLabelHoehe; all sizes are pixels.
// Cells touch each other, the margins lie inside the cells.
namespace library {

// ToolBreite + 2 x ToolAbstand.
int32_t toolZellenBreite();
// ToolHoehe + ToolLabelHoehe + 2 x ToolAbstand.
int32_t toolZellenHoehe();

// The column count (at least 1) and the picture width (= height) of a toolbox with the margin
// abstand across a canvas of kanvasBreite pixels: Int(kanvasBreite / spalten) - 2 x abstand.
struct ToolSpaltenMass {
    int32_t spalten = 1;
    int32_t breite = 0;
};
ToolSpaltenMass toolSpaltenMass(int32_t spalten, int32_t abstand, int32_t kanvasBreite);

// Sets ToolSpalten, ToolBreite and ToolHoehe of library::state() by toolSpaltenMass.
void setzeToolSpalten(int32_t spalten, int32_t kanvasBreite);

// Places cells 1 to AnzahlToolMap row by row into ToolMap(i).X and .Y and returns the canvas
// height: the top of the last row plus one cell height (one cell height for an empty map).
int32_t legeToolboxAus();

// The scroll bar of a canvas kanvasHoehe high shown in a bar leistenHoehe high: its maximum
// (never below 0) and its small and large steps, a sixteenth and an eighth of it rounded
// (halves to even); a step is at least 1.
struct ToolScroll {
    int32_t max = 0;
    int32_t klein = 1;
    int32_t gross = 1;
};
ToolScroll toolScrollWerte(int32_t kanvasHoehe, int32_t leistenHoehe);

// Where a picture of pw by ph pixels goes in a cell whose picture area is W by H: fitted with
// its aspect ratio kept, centred across the free direction, 7 pixels in from the left and 5
// from the top, 10 smaller than the area (a picture thinner than that keeps a strip of the
// shortfall's width). Empty when there is no picture.
QRect toolBildRechteck(int32_t pw, int32_t ph, int32_t W, int32_t H);
// The same for the current grid's picture area.
QRect toolBildRechteck(int32_t pw, int32_t ph);

// The caption band of a cell, in the cell's pixels: 2 in from the left, 6 narrower than the
// cell, ToolLabelHoehe high at the cell's bottom.
QRect toolBeschriftungRechteck();

// What a press at (x, y) of a cell means (cell pixels). The band is the top 11 pixels; on a
// module cell the band holds the power button (left half) and the turn button (its last 12
// pixels, which win where both meet).
enum class ToolZone { Zelle, Band, Leistung, Drehen };
ToolZone toolZone(int32_t x, int32_t y, bool modulZelle);

// The cell at a point of the canvas (canvas pixels) as the last layout placed it, and the
// point within it; 0 for none (beside the grid, or beyond the map's last cell).
int32_t toolZelleBei(int32_t x, int32_t y, int32_t* zelleX = nullptr, int32_t* zelleY = nullptr);

} // namespace library
