/*
 * Holds the one editing state and ties editing to the library, core, project and drawing code
 * through callbacks. Calls out of editing go through state().dienste, which starts with the
 * standard entries; calls into editing go through the entries that installiereEditingDienste sets
 * in the other subsystems. Those callbacks fetch state() when they run, so they see the current
 * values even after a reset.
 */
#include "EditingState.h"
#include "project/DachWechsel.h"
#include "Anhaengen.h"
#include "Fadenkreuz.h"
#include "Justieren.h"
#include "Luftausrichtung.h"
#include "Undo.h"
#include "core/CoreHooks.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "library/LibraryState.h"
#include "project/DachBau.h"
#include "project/DachDatei.h"
#include "project/DachDienste.h"
#include "project/DachMenue.h"

namespace editing {

Dienste State::standardDienste()
{
    // Only three entries get a default. The others stay empty, and calling an empty std::function
    // throws, so callers test an entry first, as protokolliere does.
    Dienste d;
    // One counter for the whole roof: raster snapping and the roof file count on IdCount.
    d.neueBauteilID = [](int32_t n) { project::neueBauteilID(n); };
    d.prot = [](const QString& text) { ::prot(text); };
    d.Combo2Click = [] { project::Combo2Click(); };
    return d;
}

State& state()
{
    static State s;
    return s;
}

// Assigns into the same object, so references to it stay valid, but dienste also falls back to the
// standard entries and loses whatever was installed there.
void resetState() { state() = State(); }

void protokolliere(const QString& text)
{
    if (state().dienste.prot)
        state().dienste.prot(text);
}

void installiereEditingDienste()
{
    library::state().dienste.neuesBauteilAusb2 = [](int32_t autoFlag) { neuesBauteilAusb2(autoFlag); };
    core::hooks().loescheBauteilMitUndo = [](int32_t n) { loescheBauteilMitUndo(n); };
    project::dachDienste().undoLeeren = [] { undoLeeren(); };
    drawing::state().dienste.versteckeFadenkreuz = [] { versteckeFadenkreuz(); };
    project::DachMenueDienste& m = project::dachMenueDienste();
    m.aktBauteilNr = [] { return state().AktBauteilNr; };
    m.adjustSelection = [](int32_t nr, int32_t vorgabe, int32_t vorx, int32_t vory, int eng, int noSize,
                           int nurGroesse) { adjustSelection(nr, vorgabe, vorx, vory, eng, noSize, nurGroesse); };
    m.adjustLuft = [](int32_t nr) { abstandAnNachbarAusrichten(nr); };
    m.setzeBauteileJustiert = [] { state().bauteileJustiert = true; };
    project::dachBauDienste().neuesBauteilInListe = [] { NeuesBauteilInListe(); };
    // Clears only the number; the copy in AktBauteil keeps its old contents.
    drawing::state().dienste.aktBauteilNull = [] { state().AktBauteilNr = 0; };
    project::dachDienste().neueIdGemerkt = [](int32_t nr, const QString& alteId) {
        state().neueIdNr = nr;
        state().alteId = alteId;
    };
}

} // namespace editing
