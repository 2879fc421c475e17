#pragma once
#include <QString>
#include <cstdint>
#include <functional>

namespace project {

// ---- Switching roofs --------------------------------------------------------------------
// The roof list (State::Combo2) names the roofs of the open project. dachLadenCombo2 is the
// one road to another roof: it saves the current roof when it has unsaved changes, clears the
// components, loads the roof named by the selected list entry and redraws. Code that changed
// a roof in bulk marks it changed and calls Combo2Click to save and reload it.

// What the switch needs of the main window, the roof desk and the other subsystems. Each
// owner installs its own; the defaults do the least the switch needs, so it runs without a
// window.
struct DachWechselDienste {
    // Empty the main window's component list and information list.
    std::function<void()> leereListen;
    // Forget the date of the last mounting-dialog confirmation and of the last bill of
    // materials.
    std::function<void()> datumMontageLeeren;
    std::function<void()> datumStuecklisteLeeren;
    // Save the roof's preview picture (pictures\pro<P>_dach<D>.jpg).
    std::function<void()> autobildspeichern;
    // Refresh the library-owned fields of placed component i from the library (the main
    // window installs the library's); false when the library no longer holds its component.
    std::function<bool(int32_t)> aktualisiereAusTool;
    // The menu item "&zurück zum Hauptdach" is to be shown (State::ZurueckZumHauptdachSichtbar).
    std::function<void()> hauptdachMenueGeaendert;

    // The roof view: the view fields Texti(1..6), the guard that keeps their change handlers
    // quiet, the whole-roof zoom, the scale and the full redraw. Default: the fields are plain
    // values held here, the rest does nothing.
    std::function<QString(int)> texti;
    std::function<void(int, const QString&)> setzeTexti;
    std::function<void(bool)> ansichtSperre;
    std::function<void(float)> machDeskGanzesDach;
    std::function<void()> machxy;
    std::function<void(int)> allesneu;

    // Feedback of a choice in the roof list: show the captured desk picture, stop the layer
    // blinking, the sound of an event, the plan window (ready, redraw).
    std::function<void()> zeigPictureBack;
    std::function<void()> blinkenaus;
    std::function<void(const QString&)> spielSound;
    std::function<bool()> planFensterBereit;
    std::function<void()> planZeigen;
    // The stand-ins the one instance starts with (DienstVorgabe.h).
    static DachWechselDienste standard();
};

DachWechselDienste& dachWechselDienste();
// Back to the defaults (tests); the plain view fields are emptied.
void resetDachWechselDienste();

// Every road that leaves the roof on the desk (another roof, another project, a new roof or
// project, closing) saves a changed roof first and reads the result: where the save failed or
// was stopped, the road stops and the roof stays with its changes, unless the planner, asked,
// drops them. No road marks changes clean without that word. A road that leaves the project
// (another or a new project, deleting it, the data-folder change, closing) does the same for
// the roof and the project record together: projektDarfGehen, one question for both.

// The question after a failed or stopped save: true when the planner drops the changes. It
// names what the road does next: load another roof, load the roof on the desk again from its
// file, or load it again refreshed from the library ("&Dach Bauteilabgleich").
enum class DachZiel { Anderes, Dasselbe, Abgleich };
bool aenderungenVerwerfen(DachZiel ziel = DachZiel::Anderes);
QString dachVerwerfenFrage(DachZiel ziel);
// The end of a refresh that met components the library no longer holds; their Ids follow.
inline const QString OhneBibliothekText =
    QStringLiteral("Diese Bauteile gibt es nicht mehr in der Bibliothek; sie wurden nicht abgeglichen und sind "
                   "geblieben, wie sie waren:\r\n");
// Saves the roof on the desk when it has unsaved changes (ProjektDienste::dachGeaendert,
// savedach). True when the road may leave it: nothing to save, saved, or the save failed and
// the planner dropped the changes (they are still in memory and still marked: the road that
// leaves the roof lets it go). False: the road stops, the roof stays as it is. For roads that
// keep the project (a library reload); the roads that leave it take projektDarfGehen.
bool dachDarfGehen();

// The question of the roads that leave the project (Projekt) or the program (Programmende)
// after a save failed or was stopped, naming what is lost: the roof, the project record or both.
enum class Weggang { Projekt, Programmende };
QString verwerfenFrage(bool dachFehlt, bool satzFehlt, Weggang weg);
// Saves a changed project record (projekt.Dirty) into its own project's file; the edit copy
// ProjektEingabe is not touched. True when nothing is left unsaved; false when the save
// failed (the planner was told why; the record stays marked changed).
bool projektsatzSichern();
// The step of every road that leaves the project: saves a changed roof and a changed project
// record, and where either save failed or was stopped asks once (verwerfenFrage). True: the
// road may go on and lets both go (dachLoslassen, projektsatzLoslassen or projektLoslassen).
// False: the road stops; roof and record stay in memory with their changes and marks.
bool projektDarfGehen();
// The same step for closing the program, whose roof save the caller ran already (closing saves
// the roof whatever its mark): dachGesichert is that save's result.
bool programmDarfEnden(bool dachGesichert);
// Lets the project record go unsaved, after projektDarfGehen: the record in memory becomes what
// its file holds (the list names that name again), so that no later save writes the dropped
// changes. Nothing happens to a record without changes.
void projektsatzLoslassen();
// Lets the roof on the desk go unsaved, after dachDarfGehen (or once its files are deleted): it
// is marked clean and names no roof of its project, so no later save writes it anywhere, also
// not into the folder of another project of its number (the data folder changes, the library
// reload clears the desk). Its components and the undo list go with it, so nothing shows or
// undoes them once no roof or another one is on the desk; what was computed for it is no longer
// taken for the roof on the desk (State::DachFolge). The one step of every road that lets a roof
// go without loading another in its place.
void dachLoslassen();

// Leaves the current roof (saving it when it has unsaved changes) and loads the roof whose
// number leads the selected entry of the roof list, with backup copy siko of its components
// (0 = the current components). noShow != 0 skips the final redraw. When the changed roof
// cannot be saved, the user decides whether to drop the changes; otherwise the current roof
// stays with its component and information lists and the list selects it again.
void dachLadenCombo2(int noShow, int siko);
// The roof list's choice handler: loads the chosen roof with the usual feedback.
void Combo2Click();
// Select the first roof list entry whose leading number is nr, which loads that roof; nothing
// happens when no entry has it.
void SucheundLadeDach(int32_t num);
void sucheDach(int32_t nr);
// The lowest roof number from 1 that no roof holds: not among projekt.DachNr(1..Dachz), not the
// roof on the desk (saved or not), neither a roof file nor a roof folder of the open project, and
// no number that a split roof or a waiting renumbering holds (gehalteneDachnummern).
int32_t sucheneueDachnummer();
// The position of the first roof list entry whose leading number is nr; -1 when none.
int32_t dachListenPosition(int32_t nr);

// Clears the components and their pictures (the desk's loescheBauteile; without a desk
// Bauteile keeps element 0 only). dach is not touched.
void leereDachBauteile();

// Gives the project opening its roof services: a changed roof is saved before another
// project opens, and a roof chosen in the list is loaded (ProjektDienste).
void installiereDachWechsel();

} // namespace project
