#pragma once
#include "Infolisten.h"
#include "Seitenleisten.h"
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace panels {

// One item of the component list's store: its caption ("B<index> <Name> <Id>", or "-" when
// the group offers nothing) and whether it bears the check mark of the cell's component.
struct ToolboxEintrag {
    QString Caption;
    bool Checked = false;
};

// What the toolbox needs of windows and of other subsystems. Each entry starts as a stand-in
// that does the least the toolbox needs; the grid window and the main window install theirs.
struct ToolboxDienste {
    // The grid window draws cell k anew from its picture (-1: the whole grid was laid out
    // anew). Stand-in: nothing.
    std::function<void(int32_t k)> zelleNeu;
    // Cell k's rectangle on the screen in pixels. Stand-in: an empty rectangle.
    std::function<QRect(int32_t k)> zelleAufBildschirm;
    // Shows the component list beside the cell rectangle, modally; it leaves the chosen line
    // (0-based) or -1 in popToolAuswahl. Stand-in: chooses nothing.
    std::function<void(const QRect& zelle)> zeigKomponentenliste;
    // Shows the toolbox editor modally for the cell in ToolEditNr; it leaves there the
    // library index chosen, or 0. Stand-in: chooses nothing.
    std::function<void()> zeigToolEditor;
    // The power-class window for a placed (0) or library (1) component, modal.
    // Stand-in: nothing.
    std::function<void(int art, int32_t nr)> zeigLeistung;
    // A key pressed on the toolbox, for the main window's key handler: its key code
    // (tastenCode) and the shift state (1 Shift, 2 Ctrl, 4 Alt). Stand-in: nothing.
    std::function<void(int tastenCode, int shift)> taste;
    // The picture name of the desk element (the desk's background). Stand-in: nothing.
    std::function<void(const QString& bildname)> setzeDeskBild;
};

// The toolbox's shared state: one UI thread reads and changes it.
struct ToolboxZustand {
    // The last drag of a cell: the library index dragged, the cell it came from, the proxy's
    // hot spot (half its size at the desk's scale), its whole size and the press position on
    // the screen. They keep their values after the drop until the next drag.
    int32_t dragToolNr = 0;
    int32_t dragToolZelle = 0;
    int32_t dragToolHotX = 0;
    int32_t dragToolHotY = 0;
    int32_t dragToolBreite = 0;
    int32_t dragToolHoehe = 0;
    QPoint dragToolStart;
    // The current cell: whose caption was pressed last or where the last drop landed; the
    // toolbox editor hands back in it the library index chosen (0 for none).
    int32_t ToolEditNr = 0;
    // While the component list is open the cell it serves, afterwards the chosen line or -1.
    int32_t popToolAuswahl = -1;
    // The layer the component list offers.
    int32_t popToolLayer = 0;
    // The component list's store; item 0 always exists.
    std::vector<ToolboxEintrag> m_toolbox_1 = std::vector<ToolboxEintrag>{{QStringLiteral("-"), false}};
    // Tick of the last automatic scroll step during a drag over the scroll bar.
    int64_t letzterScrollTick = 0;

    // The picture of each cell as last drawn (element 0 unused) and the canvas height of the
    // last layout: what the grid window shows. A layout draws no cell; a cell is drawn when the
    // grid first shows it (toolZellenBild), so a library of thousands of cells costs what the
    // screen shows. zelleGezeichnet says which pictures belong to the current layout.
    std::vector<QImage> zellenBilder = std::vector<QImage>(1);
    std::vector<char> zelleGezeichnet = std::vector<char>(1, 0);
    int32_t kanvasHoehe = 0;

    ToolboxDienste dienste = standardDienste();
    static ToolboxDienste standardDienste();
};

struct State {
    ToolboxZustand toolbox;
    // The component lists "Bauteile" and "Bauteilinfo" of the right bar.
    Infolisten infolisten;
    // The side panels, bars and holders of the main window while it exists.
    Seitenleisten seitenleisten;
};

State& state();
// Back to a fresh start (tests): empty toolbox pictures, stand-in services.
void resetState();

} // namespace panels
