#pragma once
#include "core/Bauteil.h"
#include <QStringList>
#include <cstdint>

// The component plan's view mapping: which millimetre section of the roof is drawn onto which
// rectangle of the target (plan picture or printer page), and the helpers that map through it.
// Not the main window's plan panel mapping (drawing::PlanAbbildung); the two stay apart.
namespace reports {

struct PlanAbbildung {
    // The whole-roof window the renderer frames and zooms (mm); set by setzeGesamtFenster
    // and then moved by the plan window's navigation.
    int32_t GesamtMinX = 0;
    int32_t GesamtMaxX = 0;
    int32_t GesamtMinY = 0;
    int32_t GesamtMaxY = 0;
    // The roof section being drawn (mm).
    int32_t AusschnittMinX = 0;
    int32_t AusschnittMaxX = 0;
    int32_t AusschnittMinY = 0;
    int32_t AusschnittMaxY = 0;
    // Where the section's edges fall on the target (target units); a range may run backwards.
    int32_t BildMinX = 0;
    int32_t BildMaxX = 0;
    int32_t BildMinY = 0;
    int32_t BildMaxY = 0;

    bool operator==(const PlanAbbildung&) const = default;
};

struct PlanPunkt {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const PlanPunkt&) const = default;
};

// Roof mm onto the target and back, exact (multiply before divide, halves to even). A
// coordinate that cannot be computed (a section or target of zero extent, a result outside
// 32 bits) comes out as 0; the other coordinate is still computed.
void punktAufBild(const PlanPunkt& punkt, PlanPunkt& bild, const PlanAbbildung& a);
void punktAufDach(const PlanPunkt& bild, PlanPunkt& punkt, const PlanAbbildung& a);
// Corner by corner; edges are not reordered, so a backwards target range gives top below bottom.
void rectAufBild(const RECTL& rechteck, RECTL& bildRechteck, const PlanAbbildung& a);
void rectAufDach(const RECTL& bildRechteck, RECTL& rechteck, const PlanAbbildung& a);

// The whole-roof window for a roof of dachX by dachY mm on a page of shape seitenForm
// (page width / height): the roof widened on one axis to the page's shape, centred on the
// roof. Sets the four Gesamt fields only; a value that cannot be computed becomes 0.
void setzeGesamtFenster(PlanAbbildung& a, int32_t dachX, int32_t dachY, float seitenForm);

// The line width of a layer on a target (1 main window's panel, 2 plan picture, 3 and 4
// printer): a width not above 0 becomes 1 in the set-up too; screens draw at most 3.
int32_t planLinienDicke(int ziel, int16_t& dicke);

// The distinct centres of the live rails (layers 4 and 5) of a mounting group (0: all), as
// number texts sorted by value: rails whose category holds "R1" by their horizontal centre
// into liste1, the others by their vertical centre into liste2. Lists are 1-based.
void sammleSchienenMitten(int32_t& anzahl1, QStringList& liste1, int32_t& anzahl2, QStringList& liste2,
                          int32_t gruppe);
// Drops entries equal to the one before them from a sorted 1-based list.
void entferneDoppelte(int32_t& anzahl, QStringList& liste);

} // namespace reports
