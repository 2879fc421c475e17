// The handlers of the main window's own menu items and of its buttons and quick actions.
#include "AboutBox.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "core/ui/FProt.h"
#include "PanelKnoepfe.h"
#include "MDIForm1.h"
#include "ToolboxAnbindung.h"
#include "project/ProjectState.h"
#include "core/ui/NetzwerkDialog.h"
#include "Menues.h"
#include "uibase/Projektzustand.h"
#include "Sample.h"
#include "uibase/Styler.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "core/EinstellungsDienste.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "drawing/Regionbilder.h"
#include "editing/MausInfo.h"
#include "core/Hilfen.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QScrollBar>

namespace app {

namespace {

// Tells whether a service slot is filled. The availability tests below use it, because a service
// that nobody has registered must grey out its item rather than be called.
bool da(const auto& f) { return static_cast<bool>(f); }

// The current component's record, or nothing when there is none to act on.
Bauteil* aktuellesBauteil()
{
    // AktBauteilNr is itself a pointer and may be null. With five records the numbers 0 to 4 pass;
    // -1 and 5 give nullptr.
    const int32_t* nr = uibase::dienste().AktBauteilNr;
    auto& bt = core::state().Bauteile;
    if (!nr || *nr < 0 || *nr >= static_cast<int32_t>(bt.size()))
        return nullptr;
    // The result points into the container itself, so do not keep it across a call that may add or
    // remove components.
    return &bt[static_cast<size_t>(*nr)];
}

// Shows a result or refusal of the handlers below in a plain box with one OK button. The answer is
// not looked at.
void meldung(const QString& text)
{
    platform::ui().messageBox(text, platform::MsgButtons::Ok, platform::MsgIcon::None,
                              QStringLiteral("Tegrion"), 1);
}

} // namespace

// Fills eigene_ with a test and an action under the name of each menu item. The lambdas fetch
// uibase::dienste() when they run, not here, so a service set after this call still counts. The
// names must match those in the menu tree letter for letter.
void MDIForm1::registriereEigeneBefehle()
{
    // Both functions get the item's index, so one entry serves a whole group of items sharing a
    // name.
    auto eigen = [this](const char* n, std::function<bool(int)> verfuegbar, std::function<void(int)> tu) {
        eigene_.insert(QString::fromUtf8(n), EigenerBefehl{std::move(verfuegbar), std::move(tu)});
    };
    // For items whose action needs no service, or checks for itself what it needs.
    auto immer = [](int) { return true; };

    // Item 0 needs the service for choosing a printer; item 1 opens the settings dialog directly
    // and is therefore available without it.
    eigen("m_datei_drucker1",
          [](int i) { return i == 1 || da(uibase::dienste().zeigDruckerauswahl); },
          [this](int i) {
              if (i == 0)
                  uibase::dienste().zeigDruckerauswahl();
              else
                  uibase::zeigDruckerDialog(this);
          });
    // Changing a window flag hides a widget that is already visible, which is Qt's rule, so show()
    // has to follow setWindowFlag().
    eigen("m_datei_protokoll", immer, [this](int) {
        FProt* f = FProt::zeige(this);
        if (f) {
            f->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            f->show();
        }
    });
    eigen("m_datei_rastergenerator", [](int) { return da(uibase::dienste().zeigRastergenerator); },
          [](int) { uibase::dienste().zeigRastergenerator(); });
    eigen("m_datei_regioneditor", [](int) { return da(uibase::dienste().zeigRegionEditor); },
          [](int) { uibase::dienste().zeigRegionEditor(); });
    eigen("m_lastflaechentest", [](int) { return da(uibase::dienste().CheckAreaX); },
          [this](int) { lastflaechenTest(); });
    // Item 2 is the one that depends on a service; items 0 and 1 stay available without it.
    eigen("m_extras_optionen",
          [](int i) { return i != 2 || da(uibase::dienste().zeigZugang); },
          [this](int i) {
              if (i == 0)
                  zeigeNetzwerkDialog(this);
              else if (i == 2)
                  uibase::dienste().zeigZugang();
              // Item 1 ("Auf Update überprüfen") does nothing.
          });
    eigen("m_Pool", [](int) { return da(uibase::dienste().zeigPoolEditor); }, [](int) { uibase::dienste().zeigPoolEditor(); });
    eigen("m_ResetToolbox", [](int) { return da(uibase::dienste().resetToolDef); }, [](int) { uibase::dienste().resetToolDef(); });
    eigen("m_ResetQuicktoolbar", immer, [this](int) { Quicktoolbar->move(4, 4); });
    // The pointer is tested because leistungsklasse() needs a current number. Whether that number
    // is in range is decided there, so the item can be enabled and still do nothing.
    eigen("m_bauteil_leistungsklasse", [](int) { return uibase::dienste().AktBauteilNr && da(uibase::dienste().zeigLeistung); },
          [this](int) { leistungsklasse(); });
    eigen("m_extras_zeigeBauteilPlan", [](int) { return da(uibase::dienste().zeigBauteilplan); },
          [](int) { uibase::dienste().zeigBauteilplan(); });
    // The order matters for what the user sees: calculate, show the statics window, then build its
    // tabs. All three services must be present before the item is offered.
    eigen("m_machstatik",
          [](int) { return uibase::dienste().AktBauteilNr && da(uibase::dienste().machStatik) && da(uibase::dienste().FStatik) && da(uibase::dienste().generateTabs); },
          [](int) {
              const Bauteil* b = aktuellesBauteil();
              if (!b)
                  return;
              // The calculation is given the component's MontageNummer, not its own number.
              uibase::dienste().machStatik(b->MontageNummer);
              // Without a window to show, the tabs are still generated.
              if (QWidget* f = uibase::dienste().FStatik())
                  f->show();
              uibase::dienste().generateTabs();
          });
    eigen("m_editor_bauteil", [](int) { return da(uibase::dienste().zeigElement) && da(uibase::dienste().List2_Click); },
          [this](int i) { editorBauteil(i); });
    // The test mirrors the switch of the action below: a case added there needs its condition
    // here, as an index not listed counts as unavailable. Item 2 combines items 0 and 1 and so
    // needs both services.
    eigen("m_extra",
          [](int i) {
              switch (i) {
              case 0: return da(uibase::dienste().loeschePuffer);
              case 1: return da(uibase::dienste().bauteilBilderLeeren);
              case 2: return da(uibase::dienste().loeschePuffer) && da(uibase::dienste().bauteilBilderLeeren);
              case 3:
              case 4: return da(uibase::dienste().closeAllFlips);
              case 5: return da(uibase::dienste().zeigTestformular);
              default: return false;
              }
          },
          [this](int i) {
              switch (i) {
              case 0: uibase::dienste().loeschePuffer(1); break;
              case 1: uibase::dienste().bauteilBilderLeeren(); break;
              case 2: AllePufferReset(); break;
              // Each item forces its own direction: "schließen" collapses, "öffnen" expands.
              case 3: uibase::dienste().closeAllFlips(1); break;
              case 4: uibase::dienste().closeAllFlips(0); break;
              case 5: uibase::dienste().zeigTestformular(); break;
              default: break;
              }
          });
    eigen("m_info1", immer, [this](int) { zeigeInfo(); });
    eigen("m_info2", [](int) { return da(uibase::dienste().zeigRules); }, [](int) { uibase::dienste().zeigRules(); });
    eigen("m_info3", [](int) { return da(uibase::dienste().zeigMomente); }, [](int) { uibase::dienste().zeigMomente(); });
    // The index is the number of the function key and also the position in FTastenTabelle: item 5
    // reads entry 5, and a 1 there opens the info window. A key beyond the end of the table, or
    // with another value in it, does nothing.
    eigen("m_f", immer, [this](int i) {
        if (i >= 1 && i < static_cast<int>(uibase::state().FTastenTabelle.size()) && uibase::state().FTastenTabelle[i] == 1)
            zeigeInfo();
    });
    // Items without an action of their own.
    for (const char* n : {"m_bauteiMontageInfo", "m_bauteil_LayerAlleAn", "m_bauteil_LayerSperren"})
        eigen(n, immer, [](int) {});
}

// ---- Menu handlers ----------------------------------------------------------------------

void MDIForm1::zeigeInfo()
{
    // The window is created once and kept in info_. Later calls run Form_Load() again so that its
    // contents are loaded afresh.
    if (!info_)
        info_ = new Info(this);
    else
        info_->Form_Load();
    // Placed before it is shown, so that it does not jump. raise() and activateWindow() also fetch
    // a window that is already open behind others.
    uibase::zentriereForm(info_);
    info_->show();
    info_->raise();
    info_->activateWindow();
}

// Empties the buffers and the component images before the redraw, so that the redraw cannot fall
// back on old contents. Either emptying is skipped when its service is not there; the redraw runs
// in both cases.
void MDIForm1::AllePufferReset()
{
    const uibase::Dienste& d = uibase::dienste();
    if (d.loeschePuffer)
        d.loeschePuffer(1);
    if (d.bauteilBilderLeeren)
        d.bauteilBilderLeeren();
    drawing::state().dienste.allesneu(0);
}

void MDIForm1::lastflaechenTest()
{
    if (!uibase::dienste().CheckAreaX)
        return;
    // Three outcomes: no value ends without a message, an empty text means that no overlaps were
    // found, and other text is shown as the list of them.
    const std::optional<QString> paare = uibase::dienste().CheckAreaX();
    if (!paare)
        return;
    meldung(paare->isEmpty() ? QStringLiteral("Keine Überdeckungen") : QStringLiteral("Überdeckungen:") + *paare);
}

// Opens the power dialog for the current component and then makes sure the roof view shows the
// powers. A non-null b also proves that AktBauteilNr is set, so it can be dereferenced below.
void MDIForm1::leistungsklasse()
{
    const uibase::Dienste& d = uibase::dienste();
    const Bauteil* b = aktuellesBauteil();
    if (!b || !d.zeigLeistung)
        return;
    // Only components on layer 8 pass; for others the user gets a message and nothing changes.
    if (b->Layer != 8) {
        meldung(QStringLiteral("Nur für Module anwendbar"));
        return;
    }
    d.zeigLeistung(0, *d.AktBauteilNr);
    // The roof view must show the powers now.
    if (core::optionen().istAn(0))
        drawing::state().dienste.allesneu(0);
    else
        core::optionen().setzeXCheck(0, 1);   // its own click hides the images and redraws
}

// Hands the number in the item's text to the editor, then runs the list's click handler to follow
// it up.
void MDIForm1::editorBauteil(int index)
{
    // The action is looked up by its full name, for index 2 "m_editor_bauteil(2)".
    QAction* a = aktion(steuerName(QStringLiteral("m_editor_bauteil"), index));
    if (!a || !uibase::dienste().zeigElement || !uibase::dienste().List2_Click)
        return;
    // The number comes from the item's current text, not from its index. The mnemonic mark is
    // removed first because it could stand in front of the digits.
    QString text = a->text();
    text.remove(QLatin1Char('&'));
    uibase::dienste().zeigElement(fuehrendeZahlLong(text));
    uibase::dienste().List2_Click();
}

// ---- Quick tool bar ---------------------------------------------------------------------

void MDIForm1::IX_Click(int index)
{
    // Apart from undo, the buttons run the commands of the menu items, so that button and menu
    // behave alike. Button 0 has extra work after the deletion.
    switch (index) {
    case 0: {
        const uibase::Dienste& d = uibase::dienste();
        // Read before the command runs, because the deletion may change the current number. 0
        // stands for no component and skips both follow-up steps.
        const int32_t geloescht = d.AktBauteilNr ? *d.AktBauteilNr : 0;
        menuBefehl(QStringLiteral("m_bauteil_loeschen"), 0);
        // The next live component of the same layer becomes the current one.
        if (geloescht > 0 && d.clickBauteil) {
            // A result of 0 or less means there is no successor, and no component is clicked.
            const int32_t naechstes = folgeBauteil(geloescht);
            if (naechstes > 0)
                d.clickBauteil(naechstes);
        }
        // The header named the deleted component (the pointer rested on it before it went to
        // the trash): it names the current one now, or none.
        if (geloescht > 0)
            editing::zeigeKopfBauteil(d.AktBauteilNr ? *d.AktBauteilNr : 0);
        break;
    }
    case 1: com_Click(0); break;
    case 2: menuBefehl(QStringLiteral("m_montageGruppenZaubern"), 0); break;
    case 3: menuBefehl(QStringLiteral("m_montageAlleGruppenMontieren"), 0); break;
    case 4: menuBefehl(QStringLiteral("m_bauteil_maxverteilen"), 0); break;
    default: break;
    }
}

// Handles a drop on a button; quelle tells what kind of thing was dragged. Button 0 deletes it,
// buttons 2 to 4 act as if clicked, and button 1 ignores the drop.
void MDIForm1::IX_DragDrop(int index, int quelle)
{
    switch (index) {
    case 0:
        // For a toolbox cell the drag itself knows which cell it was, so dragToolZelle() supplies
        // the number.
        if (quelle == IXKnopf::Toolzelle) {
            if (uibase::dienste().toolboxDelete && uibase::dienste().dragToolZelle)
                uibase::dienste().toolboxDelete(uibase::dienste().dragToolZelle(), 0);
        } else if (quelle == IXKnopf::Bauteil) {
            // The delete sets the header to the current component, or none.
            menuBefehl(QStringLiteral("m_bauteil_loeschen"), 0);
        }
        break;
    case 2:
    case 3:
    case 4:
        IX_Click(index);
        break;
    default:
        break;
    }
}

// Switches between collapsing and expanding all flips and logs how long it took.
void MDIForm1::PushButton2_Click()
{
    if (!uibase::dienste().closeAllFlips)
        return;
    const int64_t start = platform::tickCount();
    // Flips between 0 and 1. From 0 it becomes 1, which collapses everything and sets the caption
    // to "O"; the next click gives 0, which expands and shows "X".
    FlipAnAusStatus ^= 1;
    uibase::dienste().closeAllFlips(FlipAnAusStatus);
    PushButton2->setText(FlipAnAusStatus == 1 ? QStringLiteral("O") : QStringLiteral("X"));
    schreibProt(QStringLiteral("FlipAnAus:") + zahlTextL(platform::tickCount() - start));
}

// ---- Side panels and desk ---------------------------------------------------------------

void MDIForm1::com_Click(int index)
{
    if (index == 0 && uibase::dienste().doUndo)
        uibase::dienste().doUndo(0);
}

void MDIForm1::Combo4_Click()
{
    // The list counts from 0 and the brush mode from 1, so the first entry gives mode 1. Without a
    // selection the index is -1 and the mode stays as it is.
    if (uibase::dienste().PinselModus && Combo4->currentIndex() >= 0)
        *uibase::dienste().PinselModus = Combo4->currentIndex() + 1;
}

void MDIForm1::Command4_Click() { menuBefehl(QStringLiteral("m_dach_neuesdach"), 1); }

// Runs the same command as Command4_Click, but with index 0 for editing the roof instead of 1 for
// a new one.
void MDIForm1::Command6_Click()
{
    menuBefehl(QStringLiteral("m_dach_neuesdach"), 0);
    // The edited roof may have other loads: its statics count as not computed.
    project::state().dach.Lastok = 0;
}

void MDIForm1::Command15_Click()
{
    // A modal dialog on the stack: exec() returns when it is closed, and only then does the focus
    // go back to the left bar.
    Sample beispiel(this, this);
    uibase::zentriereFormMDI(&beispiel);
    beispiel.exec();
    PLeftBarSetFocus();
}

void MDIForm1::Command12_Click(int index) { sortiereProjekte(index); }

void MDIForm1::Command17_Click() { allesUndo(); }

void MDIForm1::Command18_Click() { undoListeLoeschen(); }

// Sets the stop flag and reports the stop to the core as well. The button hides itself, so one
// request cannot be repeated.
void MDIForm1::Command2_Click()
{
    uibase::state().StopGedrueckt = 1;
    core::meldeStop();
    Command2->hide();
}

void MDIForm1::Command13_Click()
{
    // repaint() draws the button at once; an update() would wait until the long redraw has
    // returned to the event loop.
    Command13->repaint();
    drawing::state().dienste.allesneu(0);
    // The redraw leaves the shaped components to the heartbeat: "Reset", and the options that
    // run it ("keine Dreiecke"), show them as the options say at once.
    drawing::regionenNachziehen();
}

void MDIForm1::Command21_Click() { core::optionen().setzeXCheck(9, 0); }

void MDIForm1::Command22_Click() { menuBefehl(QStringLiteral("m_bauteil_bearbeiten"), 0); }

// Puts the quick info away completely: the label, option 9, which controls it, and the remembered
// number, so that no component counts as shown.
void MDIForm1::quickInfo_Click()
{
    quickInfo->hide();
    core::optionen().setzeXCheck(9, 0);
    if (uibase::dienste().QuickInfoNr)
        *uibase::dienste().QuickInfoNr = 0;
}

void MDIForm1::Command23_Click()
{
    // The layout is brought up to date first, since the zoom that follows shows the whole roof in
    // it.
    Form_Resize();
    menuBefehl(QStringLiteral("m_bauteil_zoomin"), 3);
}

// The index goes straight to the menu item: 0 for the resultant, 1 to 4 for the wind directions,
// so button 2 gives 90 degrees.
void MDIForm1::Command24_Click(int index) { menuBefehl(QStringLiteral("m_zeiglast"), index); }

// Rebuilds the toolbox with another number of columns.
void MDIForm1::Command25_Click(int index)
{
    const uibase::Dienste& d = uibase::dienste();
    // Everything needed is checked before a button is disabled or the panel hidden, so an early
    // return leaves the window unchanged.
    if (!d.ToolSpalten || !d.ToolBreite || !d.ToolHoehe || !d.ToolAbstand || !d.machToolbar)
        return;
    // No second rebuild can start from these buttons while one runs.
    for (QPushButton* k : Command25)
        k->setEnabled(false);
    // Button 0 means one column, button 1 two. The width is read before the panel is hidden.
    setzeToolSpalten(index + 1, PToolBack->width());
    PToolBack->hide();
    platform::ui().setBusyCursor(true);
    d.machToolbar(1);
    PToolBack->show();
    platform::ui().setBusyCursor(false);
    for (QPushButton* k : Command25)
        k->setEnabled(true);
}

void MDIForm1::Command26_Click()
{
    if (uibase::dienste().zeigFarbsetEditor)
        uibase::dienste().zeigFarbsetEditor();
}

void MDIForm1::Command27_Click()
{
    // The labels below follow the sliders even when no service takes the values.
    if (const auto& f = core::einstellungsDienste().machHintergruende)
        f(HScroll2->value(), HScroll3->value());
    Label21[0]->setText(QString::number(HScroll2->value()));
    Label21[1]->setText(QString::number(HScroll3->value()));
}

// One handler for two sets of swatches: 10 to 13 choose tiles 0 to 3, so index 12 gives tile 2,
// and 0 to 9 choose a background colour. Other indexes change nothing.
void MDIForm1::Picture7_Click(int index)
{
    const uibase::Dienste& d = uibase::dienste();
    core::Einstellungen& e = core::einstellungen();
    if (index >= 10 && index <= 13) {
        if (!d.Kacheln)
            return;
        e.Kachelindex = static_cast<int16_t>(index - 10);
        d.Kacheln(e.Kachelindex);
        return;
    }
    if (index < 0 || index > 9)
        return;
    e.Farbindex = static_cast<int16_t>(index);
    // Stored before the windows are recoloured and the toolbox is rebuilt, so that those steps can
    // already read the new colour.
    e.Backcolor = uibase::bgrWert(Picture7[index]->hintergrund());
    // Top-level widgets also include popups and tooltips, so only real windows and dialogs are
    // recoloured.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType typ = w->windowType();
        if (typ == Qt::Window || typ == Qt::Dialog)
            uibase::setzeFormFarben(w, 0);
    }
    if (d.machToolbar)
        d.machToolbar(1);
    if (d.sizePicture2)
        d.sizePicture2();
    menuBefehl(QStringLiteral("m_bauteil_zoomin"), 6);
    if (d.fListeReset)
        d.fListeReset();
}

void MDIForm1::Label16_Click() { FProt::zeige(this); }

// Works like a task bar button: an open window is minimised, a hidden or minimised one is restored
// and brought to the front.
void MDIForm1::zeigeFensterUmschalten(QWidget* fenster)
{
    if (!fenster)
        return;
    if (fenster->isVisible() && !(fenster->windowState() & Qt::WindowMinimized)) {
        fenster->showMinimized();
    } else {
        fenster->setWindowState(fenster->windowState() & ~Qt::WindowMinimized);
        fenster->showNormal();
        fenster->raise();
    }
}

// Opens or minimises the statics window (0) or the warning window (2) and ends the blinking of its
// button, as the user has now reacted to it. Other indexes, or a missing service, return before
// the blink check.
void MDIForm1::CoolCommand1_Click(int index)
{
    const uibase::Dienste& d = uibase::dienste();
    if (index == 0 && d.FStatik && d.generateTabs) {
        zeigeFensterUmschalten(d.FStatik());
        CoolCommand1[0]->setBlinking(false);
        d.generateTabs();
    } else if (index == 2 && d.f_warning) {
        zeigeFensterUmschalten(d.f_warning());
        CoolCommand1[2]->setBlinking(false);
    } else {
        return;
    }
    // Runs after setBlinking(false), so the check sees the new state of the button.
    if (d.checkBlinkerei)
        d.checkBlinkerei();
}

void MDIForm1::PictureBack_Click() { PDesk->show(); }

void MDIForm1::PLeftBarSetFocus()
{
    // The focus is moved only while this window is active, so that a dialog or another window in
    // front is left alone.
    if (QApplication::activeWindow() == this)
        PLeftbar->setFocus();
}

// Hides the quick buttons together with the flip button; ixButtonsAn() is the counterpart. Empty
// places in IX are skipped.
void MDIForm1::ixButtonsAus()
{
    for (IXKnopf* k : IX)
        if (k)
            k->hide();
    PushButton2->hide();
}

void MDIForm1::ixButtonsAn()
{
    for (IXKnopf* k : IX)
        if (k)
            k->show();
    PushButton2->show();
}

} // namespace app
