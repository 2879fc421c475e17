#pragma once
#include "core/Layer.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// The changeable side of the 13 layers: their states, the drawing order by roof covering and
// what the layer boxes CLayer(0..12) of the "Layer" panel do. Keys, display names and the
// parts flag are the fixed table of core/Layer.h; the box values, their captions and tool tips
// and CLayerIgnorieren live in the options model (core/OptionenModell.h).
namespace drawing {

enum LayerWert : int16_t { LayerAus = 0, LayerAn = 1, LayerGesperrt = 2 };

struct LayerZustand {
    // 0 off (components hidden), 1 on, 2 locked (shown, picture not stretched). All 0 until
    // the start-up fills the tables.
    std::array<int16_t, layer::Anzahl> LayerStatus{};
    // Position -> layer (position 0 drawn lowest), and layer -> position.
    std::array<int16_t, layer::Anzahl> LayerOrder{};
    std::array<int16_t, layer::Anzahl> LayerOrderInvers{};
    // The layer drawn above all others, 0 for none; taken from Text9 by its change handler.
    int16_t obersteLayer = 0;
    // While set, a change of Text9 only stores the top layer and stacks nothing.
    int16_t sperrZordern = 0;
    // A guard of the layer pass; the layer buttons clear it.
    int16_t sperrLayerSichtbar = 0;
    int16_t letzterFall = 0;

    // Button of the last mouse press on a layer box: 1 left, 2 right.
    int16_t LayerMausTaste = 0;
    // The box whose right press is being applied; only the click it causes locks the layer.
    int32_t rechtsDruckBox = -1;

    // Text box "Superlayer" and the brush's layer filter (list index, -1 for no selection).
    QString Text9 = QStringLiteral("08");
    int32_t Combo3Index = -1;
};

// The delayed start-up: all layers on except the load areas (as the boxes start), box
// captions, filter on "Module ", drawing order for tiled roofs; from then on the layer boxes
// act through CLayer_Click and the options model's layer pass is layerSichtbar.
void fuelleLayerTabellen();

// Caption of box i: its number, a blank and the display name, trimmed.
QString layerBoxText(int i);
// The 13 display names and "Alle Montageteile" (list index = layer number, 13 = all mounting parts).
QStringList layerFilterEintraege();
// 1 when layer l passes the brush's layer filter.
int inCombo3(int l);

// Drawing order for the roof covering: fall 0 tiles with hooks, 1 sheet coverings (the
// covering above the holders, or the other way round); other values leave it. allesneu not 0
// redraws afterwards. A repeated case does nothing.
void machLayerOrder(int fall, int allesneu);

// The order in which zordern brings component images to the front: by drawing position
// (never the desk layer), the top layer last; within a layer by index.
std::vector<int32_t> zorderFolge();
void zordern();
// The same with the layers of components 0 .. n as a pass over them read them (layer[i] is
// component i's), so that the redraw does not read 20 000 records once more.
std::vector<int32_t> zorderFolge(const std::vector<int16_t>& layer);
void zordern(const std::vector<int16_t>& layer);

// Shows or hides the components after layer `which` changed to `anaus`.
void layerSichtbar(int anaus, int which);

// Sets box l to an (0, 1 or 2); a changed value runs the box's click handler.
void schalteLayerAnAus(int l, int an);
// Handlers of the layer boxes; the click reads the box's value from the options model.
void CLayer_Click(int index);
void CLayer_MouseDown(int index, int button);
// The panel buttons "AN" (0), "AUS" (1) and "SPERR" (2): every box on (except the load
// areas), off or locked.
void Command16_Click(int index);
// Text box "Superlayer": takes the top layer from the text and re-stacks the images unless
// sperrZordern is set.
void setzeText9(const QString& text);
void Text9_Change();

} // namespace drawing
