#pragma once
#include "core/LangeArbeit.h"
#include "reports/Vorlage.h"
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class QPushButton;
class QScrollArea;

namespace reports {

// The list viewer "Liste": one non-modal window that shows the list of ListenArt page by page
// on the interpreter's preview pages, prints it ("Ausdruck") and builds it again ("Neu"). It is
// rendered again once a resize has rested, never inside the resize event (the rendering of a bill
// of materials opens the modal parts form) nor inside another run. The pages keep their drawing
// steps and are painted when shown; the page buttons stand in a bar that scrolls, with "<" and
// ">" beside it, so every page of a long list is reached.
class ListenFenster : public QWidget {
    Q_OBJECT
public:
    explicit ListenFenster(QWidget* parent = nullptr);
    ~ListenFenster() override;

    // Sizes the pages to the window and draws the current list again, as a long run
    // (core::LangeArbeit): the event loop runs between its steps, and STOP ends it, leaving the
    // pages shown before and the list stale. The new pages replace the old ones once complete.
    // The planner's command ("Ausdruck", a list chosen, the palette).
    void reset();
    // "Ausdruck": the list shown, on the printer (a rendering still due runs first).
    void ausdruck();
    // "Neu": no bill-of-materials date, then the list again.
    void neu();
    // What changed: the roof (a mounting run ended, a roof was switched, made, loaded or
    // reloaded, components were added, deleted or moved, the project's site data were edited)
    // or the statics results of a statics run.
    enum class Anlass { Dach, Statik };
    // The pages are of another state of the roof. The list is built again once the roof has
    // rested for RuheMs on the program's clock with no mouse button held (a drag gives one
    // rebuild, at its end) and nothing runs (no run, no modal window, no message box, no open
    // menu); "Ausdruck" builds it first when it comes before. That rebuild is a refresh
    // (core::LaufArt::Auffrischung): the planner's first click or key ends it, the pages before
    // stay, stale, and it comes again once he has rested RuheMs. A bill of materials (its rendering opened
    // the parts form) is closed instead, of this roof or another: built anew its form would come
    // up unasked. A statics run leaves a bill alone.
    void dachGeaendert(Anlass anlass = Anlass::Dach);
    // How long the roof must have been quiet before a stale list is built again.
    static constexpr int64_t RuheMs = 300;
    // The look the window's timer takes every 100 ms while the list is stale or its size changed:
    // builds it again (or closes a bill) when the roof has rested and nothing runs, else looks
    // again later; a list the planner chose is built as soon as nothing runs.
    void baueWennRuhig();
    // The list shown is of a roof as it no longer is.
    bool veraltet() const { return veraltet_; }
    // Page button i.
    void zeigeSeite(int i);
    // The number of pages of the last rendering.
    int seitenzahl() const;
    // The pages no longer shown that are still to be freed.
    int seitenImAbbau() const;

    QPushButton* Command1 = nullptr;                 // "Ausdruck"
    QPushButton* Command3 = nullptr;                 // "Neu"
    QPushButton* zurueck = nullptr;                  // "<": the page before
    QPushButton* vor = nullptr;                      // ">": the next page
    QScrollArea* seitenLeiste = nullptr;       // the bar of page buttons
    std::vector<QPushButton*> Command2;              // page buttons, at least ten
    std::unique_ptr<BildVorschau> vorschau;          // the pages of the last rendering
    int aktuelleSeite = 0;
    int renderungen = 0;
    bool imResize = false;                           // set while a resize event runs (tests)

    // The one viewer, or null when it is not open.
    static ListenFenster* offen();
    // Sets the kind, shows the window (creating it) and brings it to the front; an open window
    // builds the list anew, the same kind too (a new bill of materials, with its parts form).
    static void zeige(int listenArt, QWidget* parent = nullptr);
    // dachGeaendert of the open viewer; nothing when none is open.
    static void dachGeaendertWennOffen(Anlass anlass = Anlass::Dach);

signals:
    void gerendert();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // reset() as the planner's command or as a refresh.
    void baue(core::LaufArt art);
    // A list chosen or "Neu": built shortly, as the planner's command.
    void waehle();
    void knoepfe(int anzahl);
    // Frees the pages no longer shown after the run, in steps on the event loop (baueAb).
    void gibSpaeterFrei(std::unique_ptr<BildVorschau> seiten);
    void baueAb();
    void ordneKopfzeile();
    void markiereSeite();
    bool gleichesDach() const;
    QWidget* knopfStreifen_ = nullptr;   // the page buttons side by side, inside the bar
    bool eingepasst_ = false;            // fitted into the main window's area at its first show
    int gezeigteArt_ = -1;               // the ListenArt of the pages shown
    int32_t gezeigtProjekt_ = 0;         // project and roof of the pages shown
    int32_t gezeigtDach_ = 0;
    bool veraltet_ = false;
    bool rendert_ = false;               // reset() under way (the parts form may be open)
    bool mitFormular_ = false;           // the last rendering opened the parts form
    bool schliessen_ = false;            // a change of the roof closes it rather than rebuilds it
    bool gewaehlt_ = false;              // chosen or "Neu": to be built as the planner's command
    bool neueGroesse_ = false;           // resized since the last rendering
    int64_t letzteAenderung_ = 0;        // tick of the last change told or resize
    QTimer nachAenderung_;               // looks whether the roof has rested after a change
    std::vector<std::unique_ptr<BildVorschau>> abbau_;   // pages to be freed, in steps
    QTimer abbauTakt_;                   // the next step of freeing them
};

// The menu's five list items (the window belongs to the main window) and the colour palette's
// redraw while the viewer is open.
void installiereListenFenster(QWidget* hauptfenster);

} // namespace reports
