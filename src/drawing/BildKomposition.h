#pragma once
#include "core/Bauteil.h"
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

// Composing the picture of one placed component: the source picture, stretched once over the
// image or repeated as texture tiles, a secondary roof's stored picture in place of the
// library picture, and the marks on top (Markierungen.h).
namespace drawing {

struct BauteilBild;

// What composing needs of the roof and of the editing side; the stand-ins read the layer table
// and know no trapezoid sheets.
struct KompositionsDienste {
    // Rib distance and position of the first rib of the current roof's trapezoid sheets (mm).
    std::function<std::pair<int32_t, int32_t>()> trapez;
    // Whether component n's picture must not be stretched (its layer is locked).
    std::function<bool(int32_t n)> checkDontStretch;

    static KompositionsDienste standard();
};

// The layer of component n is locked (grey box).
bool checkDontStretchStandard(int32_t n);

// A tiled covering on layer 3 whose category holds "S1" (case as written): a trapezoid sheet,
// tiled on the roof's rib grid.
bool istBlechEindeckung(const Bauteil& t);

// What the preparing stages found for one rendering.
struct BildVorbereitung {
    bool gekachelt = false;        // the picture is repeated as tiles
    bool blechGekachelt = false;   // tiled on the sheet grid: the picture is made anew every time
    bool leer = false;             // the canvas stays cleared (locked layer, or too large to stretch)
    int32_t tw = 0;                // tile size in pixels
    int32_t th = 0;
    float factorX = 0;
    float factorY = 0;
    // Appended to the buffer key: what the picture depends on beyond Id and size (the sheet phase).
    QString schluesselZusatz;
};

// The source-picture stage and the tiled or stretched stage of component b, whose image I has
// its place and size already. Loads the source picture into PTemp when its name changed, takes
// a secondary roof's stored picture (Kacheln then becomes 0), and shows the status text when a
// stretched picture is not composed.
BildVorbereitung bereiteBildVor(int32_t b, Bauteil& t, const BauteilBild& I);

// The picture of component b at the size of teil: teil is the part of the whole pixel rectangle
// of size voll that the image shows (all of it unless the image was cut to the desk). Stretched
// or tiled from PTemp as prepared, or cleared; then marked.
QImage komponiereBild(int32_t b, const Bauteil& t, const BildVorbereitung& v, QSize voll, QRect teil);

// The source area of a picture of size quelle for the part teil of a whole of size voll.
QRect quellTeil(QSize quelle, QSize voll, QRect teil);

} // namespace drawing
