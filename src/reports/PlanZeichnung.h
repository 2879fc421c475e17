#pragma once
#include "PlanRenderer.h"
#include <QColor>
#include <QString>
#include <cstdint>
#include <vector>

// The working state of one plan drawing, shared by its steps (PlanRenderer.cpp: frame and
// components, PlanRaster.cpp: grid, logo and free texts, PlanMassketten.cpp: rail chains).
namespace reports {

class DrawingSurface;

struct PlanZeichnung {
    PlanZeichnung(DrawingSurface& flaeche, int32_t planZiel);

    DrawingSurface& s;
    int32_t ziel;
    double f = 1;                 // font factor
    PlanAbbildung A;              // the mapping every step draws through
    RECTL R{};                    // the whole-roof window (mm)
    RECTL Ansichtsrahmen{};       // R on the target
    RECTL Textrahmen{};           // Ansichtsrahmen grown by a tenth
    int32_t SW = 0, SH = 0;       // the surface's scale width and height
    int32_t H = 0;                // the height of a new text
    // 1-based; slot 0 unused.
    std::vector<PlanBeschriftung> Beschriftungen = std::vector<PlanBeschriftung>(1);
    int32_t AnzahlBeschriftungen = 0;
    int32_t AnzahlBauteilTexte = 0;
    double dx = 0, dy = 0;        // text offset, carried from one component to the next
    int32_t fc = 0;               // the fore colour, 0x00BBGGRR

    // "F:zeigbauteileblue:" and the reason; drawing goes on.
    void fehler(const QString& text);
    // Rounded halves to even into ziel; an overflow is logged and ziel kept (false).
    bool ganz(double v, int32_t& ziel);
    // The font size; a size the surface cannot take is logged and the old one stays.
    void schrift(double punkte);
    // The fore colour, which new texts take.
    void vordergrund(int32_t farbe);
    // A line or outline in its own colour; the fore colour stays.
    void linie(double x1, double y1, double x2, double y2, int32_t farbe);
    void rahmen(const RECTL& r, int32_t farbe);
    // Appends a text with its anchor, width W, the current height H and the fore colour.
    void fuegeBeschriftungAn(const QString& text, int32_t x, int32_t y, int32_t w);
    // Check3(layer) of the plan window, or the set-up's switch without it.
    bool layerAn(int layer) const;
};

QColor planFarbe(int32_t farbe);
// A whole number with a blank before it when not negative (" 12", "-3").
QString zahlN(int64_t v);

// Steps of the renderer in their own files.
void zeichneRaster(PlanZeichnung& z);
void zeichneLogo(PlanZeichnung& z);
void zeichneMassketten(PlanZeichnung& z);
void zeichneFreitexte(PlanZeichnung& z);
// Step 13: writes the texts of the list, each in its colour, inside the surface and the frame.
void schreibeBeschriftungen(PlanZeichnung& z);

} // namespace reports
