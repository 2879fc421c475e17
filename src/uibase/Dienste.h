#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace uibase {

// The services of other folders that the main window's menus, buttons and small windows
// call. The main window links every folder, but those folders come into being one after
// another: each installs its services here, and a menu item or button whose service is
// missing stays present but disabled. After installing, call
// MDIForm1::aktualisiereFreigaben() so that the window enables what is now there.
struct Dienste {
    // The full redraw, the option boxes and the background pictures are reached through the
    // roof drawing (drawing::state().dienste), the options model (core::optionen()) and the
    // settings services (core::einstellungsDienste()).

    // ---- Menu commands handled elsewhere, by the name of their menu item ----
    // The handler gets the item's index in its control array (0 for a single item), e.g.
    // befehle["m_dach_dachspeichern"], befehle["m_dach_Stueckliste"] (0..4),
    // befehle["m_bauteil_zoomin"] (0..6). Registered commands also serve the buttons that
    // run a menu command (the quick tool bar, the quick-info box, the roof "+" button).
    QHash<QString, std::function<void(int)>> befehle;

    // ---- Side panels ----
    // Lays out the panels of all four bars; empty: the window stacks its stand-in panels.
    std::function<void()> check_cx_alle;
    // 1 collapses every side panel of the four bars, 0 expands them all.
    std::function<void(int)> closeAllFlips;
    // Refreshes the load-information list (statics); the text is not used.
    std::function<void(QString&)> SpecialInfo;
    // Shows component nr in the component lists; then the editor of the info list.
    std::function<void(int32_t)> zeigElement;
    std::function<void()> List2_Click;
    // The colour-set editor of the panels (non-modal).
    std::function<void()> zeigFarbsetEditor;
    // Hands the colour set (core::panelfarben()) to every side panel.
    std::function<void()> init_cxyfarben;

    // ---- Roof drawing ----
    std::function<void()> sizePicture2;              // overview navigator to the roof's shape
    std::function<void(int)> loeschePuffer;          // 1: also unload the buffer images
    std::function<void()> bauteilBilderLeeren;       // pictures of components 1..count cleared
    std::function<void()> zeigRastergenerator;
    std::function<void(int)> Kacheln;                // background tile 0..3

    // ---- Editing on the roof ----
    int32_t* AktBauteilNr = nullptr;   // the current component, 0 = none
    int32_t* PinselModus = nullptr;    // brush of Shift-moving: 1 Select, 2 Sperr, 3 Aus
    int32_t* QuickInfoNr = nullptr;    // component of the quick-info box, 0 = none
    std::function<void(int32_t)> doUndo;
    // Deletes the selection (the component menu: dontAsk 1); the answer is 1 when a deleted
    // component had a shape. Installed by the panel buttons.
    std::function<int16_t(int dontAsk)> selektierteBauteileLoeschen;
    std::function<void(int16_t keyCode, int16_t shift)> checkkey;
    std::function<void(int32_t)> clickBauteil;      // makes the component the current one
    std::function<void()> zeigRegionEditor;
    // The property editor of component nr, modal; the component is redrawn afterwards. For the
    // info list, double clicks and the shaped-component pictures.
    std::function<void(int32_t nr)> zeigEditor;

    // ---- Component library and toolbox ----
    std::function<void()> resetToolDef;
    std::function<void(int)> machToolbar;             // 1: without large pictures
    std::function<void(int32_t, int)> toolboxDelete;  // cell, noMach
    std::function<int32_t()> dragToolZelle;           // the toolbox cell being dragged
    // The toolbox grid values of the library (columns, cell width and height, gap; pixels).
    int32_t* ToolSpalten = nullptr;
    int32_t* ToolBreite = nullptr;
    int32_t* ToolHoehe = nullptr;
    int32_t* ToolAbstand = nullptr;
    // The power-class window for a placed (0) or library (1) component, shown modally.
    std::function<void(int, int32_t)> zeigLeistung;
    // The clone dialog for placed component nr (item "&Klonen" of the component menu).
    std::function<void(int32_t nr)> klonBauteil;

    // ---- Automatic mounting and its configuration ----
    std::function<void(int, int)> Montage;       // auto, noShow
    std::function<void()> Sperrtest;             // the button "Sperrtest": the overlap test with messages
    std::function<QWidget*()> f_warning;         // the warnings window (created on demand)
    std::function<void()> zeigRules;             // general conditions, modal, read only
    std::function<void()> zeigMomente;           // tightening torques, modal

    // ---- Loads and statics ----
    // Overlapping load zones "1/2 ..."; nothing when the roof has none to test (said already).
    std::function<std::optional<QString>()> CheckAreaX;
    std::function<void(int32_t)> machStatik;     // statics of one mounting group
    std::function<QWidget*()> FStatik;           // the statics window (created on demand)
    std::function<void()> generateTabs;

    // ---- Reports, printing, plan ----
    std::function<void()> zeigDruckerauswahl;
    std::function<void()> fListeReset;           // renders the list viewer again when open
    std::function<void()> zeigBauteilplan;

    // ---- Server exchange and diagnostics ----
    std::function<void()> zeiglabel32;           // the resource line
    std::function<void()> zeigZugang;            // access data, modal
    std::function<void()> zeigPoolEditor;        // component pool, modal
    std::function<void()> zeigTestformular;

    // ---- Heartbeat and own controls ----
    std::function<void()> checkBlinkerei;
    std::function<void(QWidget*)> InitToolTipsForm;
};

Dienste& dienste();
// Back to the services that are there from the start (tests).
void resetDienste();

} // namespace uibase
