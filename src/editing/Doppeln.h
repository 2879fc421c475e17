#pragma once
#include <QString>
#include <cstdint>

// Cloning the current component next to itself: the menu "&Klonen" and the "+" buttons of the
// panel "Klonen". Copies go at the module gaps; a copy is kept only where its place is free
// (Sperrliste.h) and inside the roof, and copies that had to go are reported.
namespace editing {

// Clones editing::state().AktBauteil in direction typ, with the repeat counts DoppelAnzahl
// (x, y; a count of 0 becomes 1) and the gaps ModulLuftX, ModulLuftY:
//   0 "&doppeln": DoppelAnzahl[1] copies shifted by a fifth of the width and height;
//   1 left, 2 up, 3 right, 4 down: DoppelAnzahl[0] (1, 3) or [1] (2, 4) copies in a row;
//   5 up-left, 6 up-right, 7 down-left, 8 down-right: a block of (DoppelAnzahl[0] + 1) x
//     (DoppelAnzahl[1] + 1) cells that includes the source's own place, column by column.
// Each copy is appended with an undo entry and deleted again with one when its place is
// covered or it did not lie inside the roof. Afterwards the last kept copy (or the source) is
// the current component. Nothing when no component is current.
//
// What became of the copies, so that the command can say why it changed nothing: the status
// line's "Teilweise nicht möglich !" alone is missed when no copy stayed.
struct DoppelErgebnis {
    bool keinBauteil = false;   // no live current component: nothing was tried
    int32_t kopien = 0;         // copies appended
    int32_t behalten = 0;       // of them kept
    int32_t gedeckt = 0;        // removed: their place was covered
    int32_t ausserhalb = 0;     // removed: not inside the roof
    DoppelErgebnis& operator+=(const DoppelErgebnis& b);
};
DoppelErgebnis doDoppeln(int16_t typ);

// One German message when the command changed nothing, with the reason; nothing otherwise
// (a partly kept run has the status line). The panel sums the runs of a selection first.
void meldeDoppelErgebnis(const DoppelErgebnis& e);
// The message's text; empty when there is nothing to say.
QString doppelMeldung(const DoppelErgebnis& e);

} // namespace editing
