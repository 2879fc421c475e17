#pragma once
#include "core/BauteilAbfragen.h"
#include "core/Layer.h"
#include <array>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// The roof overview list (List3 of the panel "Dach", copied into the window "Informationen
// Montagegruppen") and the quick-info box of the component under the mouse. Both are built
// as plain values; the window shows them through drawing::Dienste.
namespace drawing {

// Groups with their own statistics in the overview; more are named in a notice line only.
inline constexpr int32_t UebersichtMaxGruppen = 100;

// What one pass over the placed components finds for the overview.
struct UebersichtZahlen {
    std::array<int32_t, layer::Anzahl> lebend{};   // live components per layer
    int32_t geloescht = 0;                         // deleted or hidden, all layers
    int32_t gesamt = 0;                            // live components
    // The distinct group numbers of the live components (0 left out) in order of their first
    // component, and the totals of the first UebersichtMaxGruppen of them.
    std::vector<int32_t> gruppen;
    std::vector<MontageSummen> gruppenSummen;
    MontageSummen alle;
};
UebersichtZahlen zaehleUebersicht();

// The statistics lines of a group (0: the whole roof): for a group a dash line and
// "Montagegruppe n" first, then power, weights, area, rail length, the sum and, with hooks,
// the weight per hook. Weights and lengths are cut to hundredths.
QStringList gruppenStatistikZeilen(int32_t gruppe, const MontageSummen& s);

// The overview lines; fills LayerZahlenText. Reads nothing but the components, the buffer
// counters and the roof list's text; changes no component.
QStringList uebersichtZeilen();

// Rebuilds the overview: the lines into List3 and the group window, the whole roof's totals
// into the roof record (through the services).
void zeigbauteilegesamt();

// The quick info of component index; x and y are the mouse position inside its image in
// twips. Drawn 250 ms after the mouse came onto the component, at once again when its size
// changed; the desk element (layer 0) hides the box.
void zeigInfo(int32_t index, int32_t x, int32_t y);
// The five lines of the box: name, width, height, position.
QStringList quickInfoZeilen(const Bauteil& b);

} // namespace drawing
