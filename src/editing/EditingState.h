#pragma once
#include "core/Bauteil.h"
#include <QPoint>
#include <QRect>
#include <array>
#include <climits>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace editing {

// One recorded edit of a placed component (Undo.h). Twelve 32-bit values, in this order.
struct UndoEintrag {
    int32_t Auto = 0;   // the caller's flag, kept and not used by undo or redo
    int32_t Zeit = 0;   // tick count (ms, low 32 bits) when the entry was made
    int32_t Art = 0;    // UndoVerschieben, UndoLoeschen or UndoNeu
    int32_t Nr = 0;     // index in Bauteile
    int32_t NeuX = 0;
    int32_t NeuY = 0;
    int32_t NeuBreite = 0;
    int32_t NeuHoehe = 0;
    int32_t AltX = 0;
    int32_t AltY = 0;
    int32_t AltBreite = 0;
    int32_t AltHoehe = 0;
};

inline constexpr int32_t UndoVerschieben = 0;
inline constexpr int32_t UndoLoeschen = 1;
inline constexpr int32_t UndoNeu = 2;

// The mounting group and type of the mounting run under way; nummer 0 outside a run.
struct MontageLauf {
    int32_t nummer = 0;
    int32_t typ = 0;
};

// The answer of the question window "Korrektur" about a component that sticks out of the roof.
struct KorrekturAntwort {
    // 0 cancel, 1 automatic correction, 2 manual correction, 3 delete.
    int antwort = 0;
    // "Immer Autok.": the automatic correction now and from now on.
    bool immerAutokorrektur = false;
    // The typed position and size of the manual correction, mm.
    int32_t X = 0, Y = 0, Breite = 0, Hoehe = 0;
};

// The blocking list of the candidate test (Sperrliste.h): entries 1 .. SperrAnzahl, element 0
// unused. The lists grow with the roof; there is no fixed bound.
struct SperrListe {
    // Index of the blocking component in Bauteile; -m: row rectangle m of ReihenRechtecke;
    // 0: an entry that is skipped.
    std::vector<int32_t> SperrNr = std::vector<int32_t>(1);
    // 2: blocks every candidate; 3: only a candidate on the module layer.
    std::vector<int16_t> SperrArt = std::vector<int16_t>(1);
    // The blocker's RegionType when it has a region, else empty.
    std::vector<QString> SperrForm = std::vector<QString>(1);
    int32_t SperrAnzahl = 0;

    // Taken from the blocker when the list is built (the list is a snapshot the callers
    // rebuild after changes): its rectangle (for a row entry the row rectangle) and whether
    // its category holds "BG". The test reads these in one pass instead of the records.
    std::vector<RECTL> SperrRect = std::vector<RECTL>(1);
    std::vector<uint8_t> SperrBG = std::vector<uint8_t>(1);

    // A grid over the entries' rectangles that finds the entries a candidate may overlap
    // without passing the whole list (baueSperrIndex, Sperrliste.h). Built on request for the
    // list as it stands; building or changing the list drops it.
    struct Index {
        bool gebaut = false;
        int32_t anzahl = 0;            // SperrAnzahl it was built for
        int64_t x0 = 0, y0 = 0;        // the grid's top-left corner, mm
        int64_t zelle = 1;             // side of a cell, mm
        int32_t spalten = 0, zeilen = 0;
        std::vector<int32_t> anfang;   // per cell, its first position in eintraege (+1 past the last cell)
        std::vector<int32_t> eintraege;   // list positions per cell, ascending
        std::vector<int32_t> immer;    // entries too large for the grid, tested for every candidate
        std::vector<int32_t> letzterGeprueft[2];   // per position, the last examined at or before it (other layers, modules)
        std::vector<uint32_t> marke;   // per entry, the query that last found it
        uint32_t abfrage = 0;
        std::vector<int32_t> gefunden; // the entries of the last query
    } index;
};

// The displays of the main window that the hover over the desk writes (MausInfo.h).
enum class Anzeige {
    StatusPanel2,                                   // status bar, panel 2
    Li0, Li1, Li2,                                  // the upper information strip li(0..2)
    Label3_0, Label3_1,                             // pointer coordinates, panel "Minimap"
    Label3_2, Label3_3, Label3_4,                   // corner, distances, their meaning ("Fadenkreuz")
};

// What editing needs of the window and of later subsystems. An empty entry does the least:
// nothing, or what its comment says.
struct Dienste {
    // A new identifier for component n: the part of its Id before "@", "@" and the roof's
    // next identifier number. Standard: the roof's own counter (project::neueBauteilID).
    std::function<void(int32_t n)> neueBauteilID;
    // Protocol line.
    std::function<void(const QString&)> prot;
    // The mounting run under way, installed by mounting. Empty: no run.
    std::function<MontageLauf()> aktMontageLauf;
    // Appends a line to the main window's component list box. Empty: no list.
    std::function<void(const QString& zeile)> bauteilListeZeile;
    // A point in desk pixels as a point on the screen. Empty: the same point.
    std::function<QPoint(QPoint desk)> deskAufBildschirm;
    // One pass of the main window's heartbeat (after the overlap test). Empty: nothing.
    std::function<void()> herzschlag;
    // The question window "Korrektur" about component nr, shown modally. Empty: cancel.
    std::function<KorrekturAntwort(int32_t nr)> frageKorrektur;
    // The program sound of an event ("Bauteil Dragdrop"). Empty: silent.
    std::function<void(const QString& ereignis)> spielSound;
    // Shows component nr in the component lists of the side panels. Empty: nothing.
    std::function<void(int32_t nr)> zeigElement;
    // The panels "Montageinfo" and "Montagetyp" for the group of the component under the mouse.
    std::function<void(int32_t gruppe)> zeigmontageinfo;
    // The marker Led of the current component: 24 x 24 pixels with its top-left corner at the
    // desk point, n printed into it. Empty: no marker.
    std::function<void(QPoint obenLinks, int32_t n)> setzeLed;
    // Moves the marker to the desk point as it is. Empty: nothing.
    std::function<void(QPoint obenLinks)> bewegeLed;
    // Selects the last line of the component list. Empty: nothing.
    std::function<void()> letzteListenzeileWaehlen;
    // The desk element's picture name (DeskBild). Empty: nothing.
    std::function<void(const QString& bildname)> setzeDeskBild;
    // Hides the marker. Empty: nothing.
    std::function<void()> versteckeLed;
    // Shows the rubber band as its four strips (desk pixels, inverted over what lies under
    // them), or hides it when streifen is empty. Empty: no band is seen.
    std::function<void(const std::vector<QRect>& streifen)> zeigeGummiband;
    // The property editor of component nr, modal. Empty: nothing.
    std::function<void(int32_t nr)> zeigEditor;
    // Opens the popup menu of the main window with that name (m_bauteil, m_sperr, m_editor)
    // at the pointer and returns once it is closed. Empty: nothing.
    std::function<void(const QString& menue)> zeigMenue;
    // The check mark of a menu item. Empty: nothing.
    std::function<void(const QString& item, bool an)> setzeHaken;
    // Shows a menu item with the caption or hides it. Empty: nothing.
    std::function<void(const QString& item, bool sichtbar, const QString& text)> setzeMenuePunkt;
    // The status panel li(1). Empty: nothing.
    std::function<void(const QString& text)> zeigeLi1;
    // The editor of the component the lists show (List2.Click). Empty: nothing.
    std::function<void()> List2_Click;
    // Deletes the selected live components on layers that are not off, or the current one
    // when none is selected; true when one of them had a region. Empty: editing's own
    // deletion with undo (selektierteBauteileLoeschenStandard).
    std::function<bool()> selektierteBauteileLoeschen;
    // Rebuilds the region pictures. Empty: nothing.
    std::function<void()> updateRegions;

    // ---- What the module distribution needs of the window ----
    // The STOP button of long runs: shown or hidden, pressed since the run began, its flag
    // cleared. Empty: no button, never pressed.
    std::function<void(bool sichtbar)> zeigStopKnopf;
    std::function<bool()> stopGedrueckt;
    std::function<void()> stopZuruecksetzen;
    // Hides or shows the quick-info box of the desk. Empty: nothing.
    std::function<void(bool sichtbar)> zeigQuickInfo;
    // The texts of the gap fields "Luft zwischen Modulen" X (0) and Y (1) of the panel
    // "Rasterung", and writing them. Empty: the settings ModulLuftX and ModulLuftY as texts.
    std::function<QString(int i)> luftFeld;
    std::function<void(int i, const QString& text)> setzeLuftFeld;
    // Lets pending window events run once (the STOP button is pressed here). Empty:
    // machDoEvents.
    std::function<void()> ereignisseAbarbeiten;

    // ---- Hover information (MausInfo.h) ----
    // A display of the main window gets the text. Empty: nothing shown.
    std::function<void(Anzeige, const QString& text)> zeigeText;
    // Label3(2), the nearest corner, becomes visible. Empty: nothing.
    std::function<void()> zeigeEcke;
    // Empties the mounting-information list List4. Empty: nothing.
    std::function<void()> leereMontageinfo;
    // The one-line information on the roof and its group for li(0) (mounting). Empty: li(0)
    // stays.
    std::function<QString(int32_t gruppe)> zeigGruppenInfo;
    // Refreshes the resource line. Empty: nothing.
    std::function<void()> zeiglabel32;

    // ---- The crosshair (Fadenkreuz.h) ----
    // (Re)starts the single-shot 300 ms timer FDKTimer, which then calls FDKTimer_Timer.
    // Empty: no timer, the marks never show.
    std::function<void()> fdkTimerStarten;
    // The label's fore colour turns blue (a new hand-over is pending). Empty: nothing.
    std::function<void()> fdkLabelBlau;
    // Shows the two lines crossing at (x, y) desk pixels and the label at (x + 6, y + 6) with
    // the caption, above every image, on a white label. Empty: nothing.
    std::function<void(int32_t x, int32_t y, const QString& text)> zeigeFadenkreuz;
    // Hides the lines and the label. Empty: nothing.
    std::function<void()> versteckeFadenkreuz;

    // ---- The component menu (BauteilMenue.h) ----
    // A menu item's caption ("m_bauteil_anzahl"). Empty: nothing.
    std::function<void(const QString& item, const QString& text)> setzeMenueText;
    // The repeat-count field Text2(i) of the panel "Klonen". Empty: nothing.
    std::function<void(int i, const QString& text)> setzeText2;
    // The mounting of the selected modules with its dialog (auto, noShow). Empty: nothing.
    std::function<void(int, int)> Montage;
    // The smallest mounting group number from 1 up that no component carries (mounting).
    // Empty: one above the highest number carried.
    std::function<int32_t()> suchFreieMontageNummer;
    // Removes orphaned mounting parts (mounting). Empty: nothing.
    std::function<void()> checkMontageTeileGruppen;
    // 1 when the group's modules are alike in size within 9 mm (mounting). Empty: 1.
    std::function<int(int32_t gruppe)> alleModuleGleich;
    // Saves the changed roof and loads it again (the roof list's choice). Standard: the roof
    // switch's Combo2Click.
    std::function<void()> Combo2Click;
};

// The shared state of editing on the roof: one UI thread reads and changes it in place.
// The raster texts and the options "nie rastern" and "Module fixe Größe" are those of the
// options model (core/OptionenModell.h).
struct State {
    // The current component: target of the component menu and most commands; 0 none. Its
    // copy taken when it became current, and the component last touched (the marker sits on
    // it).
    int32_t AktBauteilNr = 0;
    Bauteil AktBauteil;
    int32_t LetztesBauteilNr = 0;

    // ---- The desk's drag and drop ----
    // Where the dragged object was gripped, pixels from its top-left corner.
    int32_t GreifpunktX = 0;
    int32_t GreifpunktY = 0;
    // Tick count of the last drop: the release that belongs to a drop is ignored.
    int64_t letzteDropZeit = 0;
    // The roof-pan mode: the next drop of a component image pans the roof. Every drop ends it.
    bool DachVerschiebenModus = false;
    // Set while a rubber band is being applied: drops on component images wait for it.
    bool GummibandLaeuft = false;
    bool& griffTimerLaeuft() { return GummibandLaeuft; }
    // Where the last right press on a component hit the roof, mm.
    int32_t KlickXmm = 0;
    int32_t KlickYmm = 0;

    // ---- The mouse on the component images ----
    // Grab zone under the pointer at the last move, and at the last left press.
    QString GriffZone;
    QString GriffZoneGedrueckt;
    QString& MausZoneBeimDruck() { return GriffZoneGedrueckt; }
    // A left press in the move zone armed a move of this component (its picture: "pBauteil" or
    // "regionPic"): the desk starts its drag once the pointer leaves the drag distance with
    // the button held. 0: none.
    int32_t zugBauteilNr = 0;
    QString zugBild;

    // ---- Grab handles and the rubber band (Gummiband.h) ----
    // The band's fixed and moving corner, desk pixels.
    QPoint GummibandAnker;
    QPoint GummibandEnde;
    // A finished band waits for Timer1 to apply it to this component and picture.
    bool GummibandWartet = false;
    bool& griffAnstehend() { return GummibandWartet; }
    int32_t GummibandBauteilNr = 0;
    QString GummibandBild;
    // Depth of the grab: raised by a press that starts one, lowered when it ends.
    int16_t greifTiefe = 0;
    // A grab is under way: the desk's moves drive the band until the release.
    bool gummibandGriff = false;
    // The moving corner left the grabbed corner during the last grab: the band has something
    // to apply. A press without a band (a move, a click) leaves it false.
    bool gummibandGezogen = false;
    // Where the zone fixes the moving corner's x or y (INT32_MIN: free).
    int32_t gummibandFestX = INT32_MIN;
    int32_t gummibandFestY = INT32_MIN;
    // Added to the pointer when it could not be put onto the grabbed corner.
    QPoint gummibandVersatz;
    // Timer1 is armed.
    bool timer1Aktiv = false;
    // A left press on the roof surface: the band becomes a zoom frame. The next press clears it.
    int16_t ZoomRahmenModus = 0;
    // The brush of a mouse move with Shift or Ctrl: 1 select, 2 lock, 3 off.
    int32_t PinselModus = 1;
    // The key handler's debounce: when it last took a key and when it last finished.
    int64_t letzteTasteZeit = INT32_MIN;
    int64_t letzteTasteEnde = INT32_MIN;

    // ---- The plan panel's hit list ----
    // Components under the pointer, highest index first (1000 at most), their number, the
    // lowest of them and the last pointer position.
    std::vector<int32_t> PlanTreffer;
    int32_t PlanTrefferZahl = 0;
    int32_t PlanBauteilNr = 0;
    int32_t PlanMausX = INT32_MIN;
    int32_t PlanMausY = INT32_MIN;

    // The component that got a new identifier last and the identifier it had before: an edge
    // resize carried over gives the new identifier to the components that had the old one.
    int32_t neueIdNr = 0;
    QString alteId;
    // The components count as aligned: the next mounting run keeps their size and position.
    bool bauteileJustiert = false;

    // Undo list of the open roof: element 0 is never written; UndoAnzahl is the newest entry,
    // UndoPos the newest one in force (0 <= UndoPos <= UndoAnzahl).
    std::vector<UndoEintrag> UndoListe = std::vector<UndoEintrag>(1);
    int32_t UndoAnzahl = 0;
    int32_t UndoPos = 0;

    // Working copies of the selected components, entries 1 .. SelektionsZahl (element 0
    // stays empty); each copy's Nummer is its index in Bauteile. The alignment and the clamp
    // and screw steps of a mounting run use it.
    std::vector<Bauteil> SelektionsListe = std::vector<Bauteil>(1);
    int32_t SelektionsZahl = 0;
    // Catch distance of the gap snapping to the neighbour module, mm.
    int32_t LuftFangweite = 200;
    // The component the question window "Korrektur" asks about, its last answer and values.
    int32_t FrageKorrekturNr = 0;
    int16_t FrageKorrekturAntwort = 0;
    KorrekturAntwort KorrekturEingabe;
    // The offset the last keep-inside check applied to its component's position, mm.
    int32_t KorrekturDX = 0;
    int32_t KorrekturDY = 0;
    // The component the property editor shows (set by its caller; -1 after "&Abbrechen") and
    // the one the outline editor stores into (0: none, the picture comes from a file dialog).
    int32_t EditorBauteilNr = 0;
    int32_t RegionEditorBauteilNr = 0;
    // Which custom mouse icon the screen holds: 0 the roof icon, 1 the sub-roof icon, any
    // other value neither (the mounting dialog sets -1 on opening, so the icon is loaded again).
    int16_t mausZustand = 0;

    // The blocking list, the module rows merged by ImproveAsperr (1 .. ReihenZahl, element 0
    // unused) and the overlap the last candidate test found (Sperrliste.h).
    SperrListe Sperrliste;
    std::vector<RECTL> ReihenRechtecke = std::vector<RECTL>(1);
    int32_t ReihenZahl = 0;
    RECTL SperrRechteck;
    // The repeat counts of the duplicating, x (0) and y (1); kept between calls.
    std::array<int16_t, 2> DoppelAnzahl{1, 1};
    // The module distribution: the place from which its next step is taken, and whether a
    // run is under way (a second start from the event pump of a run is refused).
    Bauteil Kandidat;
    bool VerteilenLaeuft = false;

    // The component of the pending quick-info box (0: none) and the pointer inside its image
    // (twips); the hover over a component image sets them, the heartbeat shows the box.
    int32_t QuickInfoNr = 0;
    int32_t QuickInfoX = 0;
    int32_t QuickInfoY = 0;

    // ---- Hover information and the crosshair ----
    // The component under the mouse at the last move over an image.
    int32_t MausBauteilNr = 0;
    // Reference point of the Alt distances, roof mm; (0, 0) is none.
    int32_t BezugspunktX = 0;
    int32_t BezugspunktY = 0;
    // The pending crosshair point in desk pixels, and the hand-over text of the label (its
    // Tag): index ";" "x: X y: Y", maybe " (ex)".
    int32_t FadenkreuzX = 0;
    int32_t FadenkreuzY = 0;
    QString FDKTag;
    // The component whose nearest corner Label3(2) shows (0: none).
    int32_t EckeBauteilNr = 0;
    // The component the header (li(1), li(2)) describes (-1: none; 0 the roof surface).
    int32_t KopfBauteilNr = -1;

    Dienste dienste = standardDienste();

    static Dienste standardDienste();
};

State& state();
void resetState();

// A protocol line through the editing services.
void protokolliere(const QString& text);

// Installs editing where the other folders call it: the library's and the roof builder's
// append, the roof builder's list line, the deletion with undo of core, the emptying of the
// undo list by the roof load, the reset of the current component by the full redraw, and the
// alignment commands of the roof menu "Justieren".
void installiereEditingDienste();

} // namespace editing
