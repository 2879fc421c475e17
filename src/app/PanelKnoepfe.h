#pragma once
#include "editing/Doppeln.h"
#include <cstdint>
#include <functional>

// What the command buttons of the side panels do, without their widgets: the deletion of the
// selection and of everything, locking all, the clone buttons, the zoom buttons, the project
// sort, undoing everything and clearing the undo list, "Masse Rastern" and "Sperrtest".
// What other subsystems do is reached through uibase::dienste(); questions and messages go
// through platform::ui().
namespace app {

// Deletes the selected live components on layers that are shown (with none selected: the
// current component); asks first when more than one is selected and dontAsk is 0. Selected
// components on layers that are off stay and are reported. hatteRegion becomes 1 when a
// deleted component had a shape. Returns whether anything was deleted.
bool selektierteBauteileLoeschen(int dontAsk, int16_t& hatteRegion);
// "Alle löschen": after a Yes every live component on a shown layer.
void alleLoeschen();
// "Alle entsperren" (0) and "Alle sperren" (1).
void alleSperren(int index);
// The clone buttons 1..8 (1 left, 2 up, 3 right, 4 down, 5 up left, 6 up right, 7 down left,
// 8 down right).
void klonen(int index);
// What the clone buttons run: the clone of the current component in direction typ 0..8 (left,
// up, right, down, the four diagonal blocks; editing/Doppeln.h), installed with the
// distribution (installiereVerteilen); empty: the buttons are disabled. Tests put a recorder in.
struct KlonDienste {
    std::function<editing::DoppelErgebnis(int16_t typ)> doDoppeln;
};
KlonDienste& klonDienste();
void resetKlonDienste();
// The zoom buttons of "Minimap": 0 centre, 1 in, 2 out, 3 whole roof.
void zoomKnopf(int index);
// "Sort abc" (0) and "Sort Nr" (1): the project list in that order, the current project kept.
void sortiereProjekte(int index);
// Undo every entry of the undo list; clearing the list after a Yes.
void allesUndo();
void undoListeLoeschen();
// "Masse Rastern" with the raster of Text7 and Text8, then the full redraw.
void masseRasternKnopf();
// "Sperrtest": the overlap test, then every component drawn.
void sperrtestKnopf();

// Makes selektierteBauteileLoeschen the deletion of the Delete key (editing) and of the
// component menu (uibase::dienste()).
void installierePanelKnoepfe();

} // namespace app
