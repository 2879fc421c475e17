#pragma once
#include "StaticsState.h"
#include <QString>
#include <cstdint>

// The wind zones of a roof face for the four wind directions and the grid of load areas that
// all zone borders cut the face into, for flat, mono-pitch and gable or trough roofs (hip roofs:
// WindzonenWalm.h). The builders read the current roof (project::state().dach) and replace
// state().Windzonen or state().Lastflaechen. Coordinates are roof millimetres from the top left
// corner, the top edge the ridge; direction 0 is wind from the bottom edge, 90 from the left,
// 180 from the top, 270 from the right.
namespace statics {

// The names of the wind zones as the load areas carry them.
namespace zonen {
inline const QString F = QStringLiteral("F"), G = QStringLiteral("G"), Hz = QStringLiteral("H"), I = QStringLiteral("I"),
                     J = QStringLiteral("J"), K = QStringLiteral("K"), L = QStringLiteral("L"), M = QStringLiteral("M"),
                     N = QStringLiteral("N"), FH = QStringLiteral("FH"), FT = QStringLiteral("FT"), A = QStringLiteral("A"),
                     At = QStringLiteral("@");
} // namespace zonen

enum class Dachform { Flach, Pult, Sattel, Walm };

// The quantities every zone layout is made of, all in whole millimetres.
struct Zonenmasse {
    int32_t B = 0;       // roof face width and height
    int32_t H = 0;
    double h = 0;        // building height; 15000 when the roof has none
    double cosa = 1;     // cos of the pitch (with 3.14159 for π) and its inverse
    double r = 1;
    // Directions 0 and 180: e = min(B, 2h) and its quotients rounded half to even.
    int32_t e = 0, e2 = 0, e4 = 0, e10 = 0;
    // Directions 90 and 270: e' and its quotients.
    int32_t ep = 0, ep2 = 0, ep4 = 0, ep10 = 0;
    // Depths across the slope: d = e/10 · r and d' = e'/4 · r (flat roofs without r), held to
    // ±H so a pitch near 90° cannot overflow; the face clips them the same either way.
    int32_t d = 0, dp = 0;
};

// The quantities of the current roof for a roof kind.
Zonenmasse zonenmasse(Dachform form);

// A whole number of millimetres from a length in double: halves to even, NaN as 0, held to
// ±grenze so that a length that runs off to infinity stays a number of the roof's size.
int32_t begrenzteLaenge(double v, int32_t grenze);

// The zone builders: 20 zones on a flat roof, 18 on a mono-pitch roof, 14 on a gable or trough
// roof, each clipped to the face and dropped when nothing is left; then streckeWindzonen.
void machWindzonenFlach();
void machWindzonenPult();
void machWindzonenSattel();

// The load-area grid: the cells between the sorted column borders 0, e'/10, e/4, e'/2,
// B − e'/2, B − e/4, B − e'/10, B and row borders 0, d, d', H − d', H − d, H, column by column,
// named "A"; at most 35. Then streckeLastflaechen.
void machLastflaechenFlach();
void machLastflaechenPult();
void machLastflaechenSattel();

// Lengthen the distances from the top and bottom edges by 1 / cos α (1 when the option box
// "Check14" is on), no border passing the middle line. Only a roof kind spelled otherwise than
// the roof dialog does ("SATTEL", "trog") is stretched; "Flach", "Pult", "Sattel", "Trog" and
// "Walm" are left alone, their builders already lengthen their depths.
void streckeWindzonen();
void streckeLastflaechen();

// Number text of x cut to two decimals (⌊100·x + 0.2⌋ / 100): " 12.34", "0.5", "-0.26", " 2".
QString rundeNk2(double x);
// The same characters (Latin-1) into out, which holds at least ZahlZeichenMax bytes
// (core/Syntax.h); the length.
int rundeNk2Zeichen(double x, char* out);

} // namespace statics
