#pragma once
#include "core/Bauteil.h"
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>

// The toolbox of the side panel "Bauteile", without its widgets: drawing the cells of the
// toolbox map into pictures that the grid window shows, turning a module, what a press, a drop
// or a caption click on a cell does, the component list's store and putting a component into a
// cell. Cells are addressed by their number in the map (1 to AnzahlToolMap); the grid window
// (ToolboxZellen) turns mouse events into these calls. Mouse buttons: 1 left, 2 right.
namespace panels {

// ---- Cells --------------------------------------------------------------------------------

// The font of the captions: "Arial Narrow" 8.25 pt, else the nearest installed narrow sans.
QFont toolBeschriftungsSchrift();

// Draws into zelle the picture of a cell showing library component c at the grid's cell size:
// the component's picture fitted into the picture area, on a module its power ("<power> W",
// black with a light grey shadow) and the turn button "D", the grey grid lines along the top
// and left edge and the blue caption in the bottom band. A picture of the cell size is drawn
// over in place.
void zeichneToolZelle(const Bauteil& c, QImage& zelle);
// The power of a module cell: the blank-signed number, a blank and "W" (" 250 W").
QString toolLeistungsText(float leistung);
// Draws cell k from ToolMap(k) into its picture and tells the grid window. noBigPics has no
// effect.
void loadAndInitTool(int32_t k, int noBigPics = 0);
// Lays the grid out (cell positions and canvas height) and tells the grid window; the cells
// are drawn as the grid shows them (toolZellenBild).
void machToolbar(int noBigPics);
// The picture of cell k, drawn first when the current layout has not drawn it yet; an empty
// picture for a cell the map lacks.
const QImage& toolZellenBild(int32_t k);

// Turns a component record a quarter turn in place: "@" put before or taken from its picture
// name (the picture loader shows "@name" turned), width and height and the actual sizes
// exchanged, and a module's category "R1..." (upright) and "R2..." (across) exchanged. The
// library record changes in memory only.
void dreheBauteil(Bauteil& b);

// A drag hovers over the scroll bar at y of its height (pixels): at most every 100 ms one
// small step up in its upper half or down in its lower half, held within min and max. The new
// value, or nothing when no step is due.
std::optional<int32_t> TScroll_DragOver(int32_t y, int32_t hoehe, int32_t wert, int32_t min, int32_t max,
                                        int32_t klein);

// ---- Mouse on cells -----------------------------------------------------------------------

// A press on cell index at (x, y) of the cell. A press in the top band works the buttons of a
// module cell (turn, power class); a right press below it switches the layer of the cell's
// component on or off (a locked layer stays locked). True when a left press below the band
// must start a drag: only while a project and a roof are open.
bool pToolbox_MouseDown(int32_t index, int button, int32_t x, int32_t y);

// The drag proxy: the component's picture at its nominal size at the desk's scale, and the
// point of it under the pointer.
struct ToolProxy {
    QImage bild;
    QPoint hotSpot;
};
// The side a proxy picture keeps at most; a larger proxy is cut round its centre, since no
// screen shows more of it.
constexpr int32_t ProxyGrenze = 2048;
// Prepares the drag of cell l pressed at the screen point start: the drag values, the
// picture size in the library record, the proxy, and the component's layer switched on so
// that the dropped component shows. Nothing when the cell does not exist.
std::optional<ToolProxy> setupPTool(int32_t l, QPoint start);

// Something dropped on cell index (0 beside the cells) at the screen point p. vomProxy: it is
// a toolbox cell's drag; anything else is refused with "Das ist nicht erlaubt !". A drop with
// Ctrl on the cell it came from inserts a copy there; a drop on another cell moves the dragged
// cell there; a drop within 4 pixels of the press does nothing.
void pToolbox_DragDrop(int32_t index, bool vomProxy, bool ctrl, QPoint p);

// A press on the caption of cell index: the right button opens the toolbox editor, the left
// the component list of the cell's group.
void Label1_MouseDown(int32_t index, int button);
// The toolbox editor for cell index; a chosen component goes into the cell. The tool
// definition file is written in any case.
void zeigToolEdit(int32_t index);

// ---- Component list -----------------------------------------------------------------------

// Fills the list store with the library components of layer (-1: every layer) that are not
// hidden, "B<i> <Name> <Id>" each, and checks the one that cell index shows.
void machM_Toolbox(int32_t layer, int32_t index);
// Shows the component list beside cell index and puts the chosen component into the current
// cell.
void newToolPopup(int32_t layer, int32_t index);
// Puts the component of list item i into the current cell (ToolEditNr).
void m_toolbox_1_Click(int32_t i);
// Where the component list of a window of the given size opens beside a cell (screen
// pixels): at the cell's right edge level with its top, or, when its bottom would come within
// 40 pixels of the screen's bottom, level with the cell's bottom.
QPoint popToolPosition(const QRect& zelle, QSize fenster, int32_t bildschirmHoehe);

// Puts library component editNr into cell zelle, draws the cell and writes the tool
// definition file. A component of the desk layer also becomes the desk's picture at once.
void ToolboxChange(int32_t zelle, int32_t editNr);

// Makes ToolboxChange and machToolbar the library's services for its map operations.
void installiereToolbox();

} // namespace panels
