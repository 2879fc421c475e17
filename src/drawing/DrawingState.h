#pragma once
#include "BildKomposition.h"
#include "BildLader.h"
#include "DeskAnsicht.h"
#include "LayerTabellen.h"
#include "PlanAbbildung.h"
#include "Bauteilbilder.h"
#include "Regionbilder.h"
#include <QImage>
#include <utility>
#include <QString>
#include <functional>

namespace drawing {

// What the desk logic needs from the window side, the full redraw, the roof record and the
// option boxes. Each entry starts as a stand-in that does the least the desk needs; the
// folders that own the real work install theirs.
struct Dienste {
    // Full redraw of the roof; returns at once while AnsichtSperre is set. The stand-in only
    // recomputes the scale.
    std::function<void(int)> allesneu;
    // Hides every component image (HScroll1 change).
    std::function<void()> hideBauteile;
    // Shows the desk picture box (end of initform).
    std::function<void()> zeigePDesk;
    // Status line text (zeigStatus).
    std::function<void(const QString&)> zeigStatus;
    // Roof width field changed: copy the roof size into the roof record and mark it changed.
    std::function<void(int32_t breite, int32_t hoehe)> dachGroesseUebernehmen;
    // Roof height field changed: mark the roof and its statistics changed.
    std::function<void()> dachGeaendert;

    // Component images on the desk.
    std::function<void(int32_t i, int a, int b)> zeigbauteil;
    std::function<void(int32_t i)> versteckeBild;
    std::function<void(int32_t i)> bildNachVorn;
    // Freeze and unfreeze the desk while many images change.
    std::function<void()> bufferREIN;
    std::function<void()> bufferRAUS;
    // Four-way arrow pointer on (true) and back to the default (false).
    std::function<void(bool)> zeigerVerschieben;

    // Layer switch side effects: the load information list and the five wind-direction buttons.
    std::function<void()> lastinfoupdate;
    std::function<void(bool)> windrichtungsKnoepfe;

    // Protocol line.
    std::function<void(const QString&)> prot;

    // The full redraw's needs of the roof: the current project and roof numbers, the desk
    // element into Bauteile(0), the roof combo's text.
    std::function<std::pair<int32_t, int32_t>()> dachSchluessel;
    std::function<void()> setzeDeskBauteil;
    std::function<QString()> dachComboText;
    // Source picture of a picture name (null image when there is none).
    std::function<QImage(const QString& bildname)> ladeBild;
    // The desk stops (true) and resumes (false) showing changes while a pass runs.
    std::function<void(bool)> deskEinfrieren;
    // After a full redraw: the overview navigator and the resource line.
    std::function<void()> nachAllesneu;
    // Resets the current component (AktBauteilNr = 0).
    std::function<void()> aktBauteilNull;
};

// The shared state of the roof drawing: one UI thread reads and changes it in place.
struct State {
    DeskAnsicht ansicht;
    LayerZustand layer;
    PlanAbbildung plan;
    // The region pictures must be rebuilt (set by every change of a component's geometry,
    // shape or layer and by the layer switches).
    int16_t RegionsNeu = 0;
    Bilder deskBilder;
    // The region pictures of shaped components (Regionbilder.h).
    RegionBilder regionBilder;
    Dienste dienste = standardDienste();
    // Component pictures loaded so far and the picture substitute table (BildLader.h).
    BildSpeicher bilder;
    // What composing a component picture needs of the roof and the editing side.
    KompositionsDienste komposition = KompositionsDienste::standard();

    static Dienste standardDienste();
};

State& state();
// Back to a fresh start (tests): default view, layer tables not yet filled, stand-in services.
void resetState();

} // namespace drawing
