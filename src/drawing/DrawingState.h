#pragma once
#include "BildKomposition.h"
#include "BildLader.h"
#include "DeskAnsicht.h"
#include "LayerTabellen.h"
#include "PlanAbbildung.h"
#include "Bauteilbilder.h"
#include "Regionbilder.h"
#include "Dachbilder.h"
#include "Navigator.h"
#include "core/BauteilAbfragen.h"
#include <QImage>
#include <QRect>
#include <utility>
#include <QString>
#include <QStringList>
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
    // Text9 ("Superlayer") was set by code: its box shows the new text.
    std::function<void()> text9Geaendert;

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
    // Hides the crosshair marks over the desk; the full redraw calls it. Empty: nothing.
    std::function<void()> versteckeFadenkreuz;

    // The overview navigator paints its figure anew (Navigator.h).
    std::function<void()> naviNeuZeichnen;
    // The roof overview: the lines into List3, and into the window "Informationen
    // Montagegruppen", which it shows; the whole roof's totals into the roof record.
    std::function<void(const QStringList&)> zeigUebersicht;
    std::function<void(const QStringList&)> zeigInfoGruppen;
    // After the roof's components changed or went: the window "Informationen Montagegruppen",
    // while it is open, lists the roof as it is now (nothing while no component is on the
    // desk); a closed window stays closed. Empty: nothing.
    std::function<void()> erneuereInfoGruppen;
    std::function<void(const MontageSummen&)> statistikUebernehmen;
    // The quick-info box: shown at (links, oben) in desk pixels with its lines, or hidden.
    std::function<void(bool sichtbar, int32_t links, int32_t oben, const QStringList& zeilen)> zeigQuickInfo;
};

// What the roof pictures need of the window side (Dachbilder.h). Empty entries: no numbers,
// no capture, no printer. The quick tool bar lies over the desk, not in its scene, so no
// capture ever shows it.
struct DachbildDienste {
    std::function<DachbildDaten()> daten;
    // The desk rectangle (desk pixels) rendered as the desk shows it; null when there is none.
    std::function<QImage(const QRect&)> deskAufnahme;
    // Prints the picture on one page into the area and ends the job; false with the reason.
    std::function<bool(const QImage&, const Druckbereich&, QString* fehler)> drucken;
};

// What the quick info remembers between calls (Uebersicht.h).
struct QuickInfoZustand {
    int32_t infoLetzteNr = -1;
    int64_t infoStartZeit = 0;
    bool infoGezeigt = false;
    int32_t infoLetzteBreite = 0;
    int32_t infoLetzteHoehe = 0;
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
    // The overview navigator between its mouse events.
    Navigator navi;
    // The per-layer lines of the last roof overview, each followed by a blank.
    QString LayerZahlenText;
    QuickInfoZustand quickInfo;
    DachbildDienste dachbild;
    // The working print area of the roof printout.
    Druckbereich druckbereich;

    static Dienste standardDienste();
};

State& state();
// Back to a fresh start (tests): default view, layer tables not yet filled, stand-in services.
void resetState();
// A protocol line through the drawing services; nothing when no hook is set.
void protokolliere(const QString& text);

} // namespace drawing
