#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace editing {

// What editing needs of routines that are not built yet. Each entry starts as a stand-in that
// does the least the callers here rely on; the real work installs its own.
struct Dienste {
    // Position and size with an undo entry; refused for a locked component. The stand-in
    // stores them without an undo entry (see verschiebeBauteil).
    std::function<void(int32_t n, int32_t x, int32_t y, int32_t breite, int32_t hoehe, int32_t marker)>
        verschiebeBauteilMitUndo;
    // A new identifier for component n: the part of its Id before "@", "@" and the roof's next
    // identifier number.
    std::function<void(int32_t n)> neueBauteilID;
    // Protocol line.
    std::function<void(const QString&)> prot;
};

// The shared state of editing on the roof: one UI thread reads and changes it in place.
// The raster texts and the options "nie rastern" and "Module fixe Größe" are those of the
// options model (core/OptionenModell.h).
struct State {
    // Identifier counter of the stand-in for neueBauteilID until the roof record holds it.
    int32_t IdCountErsatz = 0;
    Dienste dienste = standardDienste();

    static Dienste standardDienste();
};

State& state();
void resetState();

// Stores position and size of component n: the width stays under FixX, the height under FixY,
// both for a module while "Module fixe Größe" is on; the rectangle follows. No undo entry.
void verschiebeBauteil(int32_t n, int32_t x, int32_t y, int32_t breite, int32_t hoehe);

} // namespace editing
