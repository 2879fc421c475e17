#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace library {

// The user code that keeps the test components of the component folder in the library.
// Not a secret: it only decides whether components marked as tests are offered.
inline const QString EntwicklerKuerzel = QStringLiteral("TGENTW");

// What the library needs of other folders. Each entry starts as a stand-in that does the
// least the library needs; the owning folders install theirs.
struct Dienste {
    // Appends the new-component buffer core::state().b2 to the roof as a new component
    // (marker 0 for command lines, 1 for the distribution). The stand-in appends the record
    // with its number and rectangle and keeps pBauteilMax equal to the count.
    std::function<void(int32_t marker)> neuesBauteilAusb2;
    // Rebuilds the toolbox grid from the map (noBigPics as the grid takes it). Stand-in: none.
    std::function<void(int noBigPics)> machToolbar;
    // Puts library component `bauteil` into toolbox cell `zelle`, redraws the cell and writes
    // the tool definition file. The stand-in fills the map entry and writes the file.
    std::function<void(int32_t zelle, int32_t bauteil)> toolboxChange;
    // Draws toolbox cell k anew from its library component. Stand-in: nothing.
    std::function<void(int32_t zelle)> zelleNeu;
    // Matches the components of the current roof with the library again. Stand-in: nothing.
    std::function<void()> bauteilabgleich;
    // Drops every buffered picture of a placed component. Stand-in: nothing.
    std::function<void()> allePufferReset;
    // Shows the clone dialog modally for component n of the roof (typ 0) or of the library
    // (typ 1). Stand-in: nothing.
    std::function<void(int32_t n, int typ)> zeigKlonDialog;
};

// The shared state of the component library's toolbox: one UI thread reads and changes it.
struct State {
    // Toolbox map: element 0 unused, cell i is element i (1..AnzahlToolMap).
    std::vector<ToolRef> ToolMap = std::vector<ToolRef>(1);
    int32_t AnzahlToolMap = 0;

    // Toolbox grid in pixels (ToolboxGitter.h): cells per row, the margin round a cell's
    // picture, the picture area of a cell and the caption band below it. The start-up and the
    // column buttons set columns, width and height from the canvas width.
    int32_t ToolSpalten = 3;
    int32_t ToolAbstand = 2;
    int32_t ToolBreite = 0;
    int32_t ToolHoehe = 0;
    int32_t ToolLabelHoehe = 19;

    // Component command lines: element 0 holds no command; a batch starts by resetting the
    // list to that one element (starteBauteilBefehle).
    QStringList BauteilBefehle = QStringList(QString());

    // The power-class list that the list builder "Leistungen" handed back; empty after
    // "abbrechen".
    QString LeistungenErgebnis;

    // The last UserToolDef setting reported as no plain file name (told once, not per use).
    QString gemeldeterToolDefName;

    Dienste dienste = standardDienste();
    static Dienste standardDienste();
};

State& state();
// Back to a fresh start (tests): empty map, empty command list, stand-in services.
void resetState();

} // namespace library
