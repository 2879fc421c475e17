#pragma once
#include "core/Bauteil.h"
#include <cstdint>

// Moving, deleting and adding placed components with their record in the undo list of the
// open roof (editing::state().UndoListe), and undo and redo of those records.
//
// Every edit of a placed component goes through these routines, so that the user can take it
// back. Undo takes back a burst of entries closer together than 1000 ms as one step; redo puts
// back one entry per call. Recording a new entry drops the entries that could be redone.
namespace editing {

// Makes room for a new entry: UndoPos + 1 becomes the newest entry, the entries after it are
// dropped. Returns the index of the new (zeroed) entry.
int32_t undoPlatz();

// Position and size of component n without an undo entry, for a component whose addition is
// recorded already. The width stays under FixX, the height under FixY, both for a module while
// "Module fixe Größe" is on; the R1/R2 category follows the new shape. Ignores Gesperrt and
// does not redraw.
void verschiebeBauteil(int32_t n, int32_t x, int32_t y, int32_t breite, int32_t hoehe);

// The same with an undo entry (kind move). A locked component (Gesperrt) is left as it is and
// nothing is recorded. autoFlag: 1 when the component is carried along with another one.
// Does not redraw.
void verschiebeBauteilMitUndo(int32_t n, int32_t x, int32_t y, int32_t breite, int32_t hoehe,
                              int32_t autoFlag = 0);

// Marks component n deleted, hides its picture and records the deletion.
void loescheBauteilMitUndo(int32_t n);

// Records the addition of the newest component (AnzahlBauteile), for code that appended it
// itself. neuesBauteilAusb2 records its own.
void merkUndoNeu(int32_t autoFlag = 0);

// Records that component n, which the caller changed itself, went from the place and size of
// `vorher` to its present ones (kind move), at tick `zeit`, so one Undo takes it back together
// with the entries of the same tick.
void merkUndoLage(int32_t n, const Bauteil& vorher, int32_t zeit);

// Undoes the newest group of entries and redraws what it changed; "Kein weiteres Undo
// möglich" when nothing is left to undo. Marks the roof changed when a component changed.
void doUndo();
// Redoes one entry; nothing at the end of the list. Marks the roof changed.
void doRedo();

// Empties the list (roof load, the list's delete button) and clears bauteileJustiert.
void undoLeeren();

} // namespace editing
