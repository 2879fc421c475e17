#pragma once
#include "Dach.h"
#include "core/Bauteil.h"
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace project {

// ---- Building a new roof ----------------------------------------------------------------
// One routine creates and edits roofs: it prepares the edit buffer DachEingabe, shows the
// roof dialog on it and then places what follows from the answers: the hip triangles of a
// hipped roof, the rafters or purlins and the mounting lines of a sheet covering. Each is a
// copy of a library component of core::state().ToolBauteile.

// What the roof builder and the secondary roofs need of the windows and of editing, beyond the
// services of the roof switching (DachWechselDienste: captured desk picture, preview picture,
// full redraw, the "&zurück zum Hauptdach" item). The owners install their own; the defaults
// do the least the roof code needs, so the builder runs without a window.
struct DachBauDienste {
    // Shows the roof dialog modally on DachEingabe; it sets DachDialogAbbruch. Default: no
    // window, which counts as "&Abbruch".
    std::function<void()> zeigDachDialog;
    // The newest component's line in the main window's component list.
    std::function<void()> neuesBauteilInListe;
    // Secondary roofs: deselect every component ("Alle abwählen"), and the component menu's
    // delete on component n (default: its deleted mark).
    std::function<void()> alleAbwaehlen;
    std::function<void(int32_t n)> bauteilLoeschen;
    // The stand-ins the one instance starts with (DienstVorgabe.h).
    static DachBauDienste standard();
};

DachBauDienste& dachBauDienste();
// Back to the defaults (tests).
void resetDachBauDienste();

// The components a roof record asks for, each a filled copy of its library component.
struct DachBauteilPlan {
    std::vector<Bauteil> walm;     // left ("DOL") and right ("DOR") hip triangle
    std::vector<Bauteil> traeger;  // rafters or purlins
    std::vector<Bauteil> linien;   // mounting lines
};

// Works out the components of roof d against the library: hip triangles when d.DachArt is
// "Walm", rafters or purlins when d.PfettenAuto is set, mounting lines for a sheet covering
// when d.TrapezAuto is set. Positions are accumulated exactly and rounded when stored, halves
// to the even neighbour. A count that cannot be formed (spacing 0) is logged and counts as 0;
// a member or line component that the library does not hold places nothing and is logged.
// Reads the library, changes nothing.
DachBauteilPlan planeDachBauteile(const Dach& d);

// How many components planeDachBauteile(d) places at most, worked out without building them:
// a roof's size and spacing can ask for more members than the roof can hold, and the dialog
// refuses such a roof before anything is placed.
struct DachBauteilZahl {
    int64_t walm = 0;
    int64_t traeger = 0;
    int64_t linien = 0;
    int64_t summe() const { return walm + traeger + linien; }
};
DachBauteilZahl zaehleDachBauteile(const Dach& d);

// Rafter or purlin positions (before rounding) for length laenge, start, spacing, member
// thickness dicke; ausmitteln spreads the members so that the last one ends at laenge - start.
// fehler receives the reason when a division could not be done (the member at start is kept).
std::vector<double> traegerPositionen(int32_t laenge, int32_t start, int32_t distanz, int32_t dicke,
                                      bool ausmitteln, QString* fehler = nullptr);

// The menu command "&Dach bearbeiten" (index 0), "&Neues Dach" (1) and the new secondary roof
// from a blocking area (2, NebendachSperrNr names the area): dialog, rebuild, save and reload.
// Where the save fails or is stopped, the roof stays on the desk with its changes and is not
// reloaded; the roof list names it (a new roof without a file too) and has it chosen.
void m_dach_neuesdachClick(int32_t index);

} // namespace project
