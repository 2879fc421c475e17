#pragma once
#include "Seitenleisten.h"
#include <QString>

// Moving side panels between bars by drag and drop, and the panel-alone mode of a bar.

namespace panels {

// What a drop did: whether panels moved (the window then places and lays them out again and
// re-applies `anwenden`), or why it failed (the dragged object is no side panel).
struct DropErgebnis {
    bool bewegt = false;
    QString fehler;
    SeitenPanel* anwenden = nullptr;
};

// A panel dropped on another panel: in another bar it stands in front of it, in its own bar
// the two change places. A hidden source or target does nothing; a source that is no panel
// (nullptr) fails.
DropErgebnis c_dragdrop(Seitenleisten& s, SeitenPanel& ziel, SeitenPanel* quelle);
// A panel dropped on the free area of bar `ziel` (1 to 4): it goes to the end of that bar,
// also when it stands in it already.
DropErgebnis legeAnsEnde(Seitenleisten& s, int ziel, SeitenPanel* quelle);
// The move itself on the lists: cvon/ivon the source bar's list and place, cnach/inach the
// target's. Same bar: the two panels change places; else the dragged panel is inserted at
// inach (with `anhaengen` appended at the end) and taken out of its source list. Returns the
// panel that stands at place inach of the target bar afterwards (before the lists are rebuilt,
// the dragged one after a swap or an insertion, the one dropped on after an append).
SeitenPanel* schieb2(std::vector<SeitenPanel*>& cvon, int ivon, std::vector<SeitenPanel*>& cnach, int inach,
                     bool anhaengen);

// A right click on the title of the panel at (ziel, reihe): the first makes it the only
// expanded panel of its bar and records the states before; one on another panel of the bar
// moves the mode on; a second one on the same panel gives back the recorded states. Then the
// bar is laid out. A place outside the bar is remembered all the same.
void check_FlipAllein(Seitenleisten& s, int ziel, int reihe);

} // namespace panels
