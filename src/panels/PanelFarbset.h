#pragma once
#include <array>
#include <vector>

namespace controls {
class ctlToolBox;
class Picholder;
}

namespace panels {

// The panel arrays of the main window: cx, cy, cz, cw, each in index order.
using PanelFelder = std::array<std::vector<controls::ctlToolBox*>, 4>;

// Hands the colour set (core::panelfarben()) to every panel, hidden ones included: the back
// colours of its array's first panel, the three gradients and the title colour, the Tag
// ("CX" ... "CW" and the index) and the picture holder.
void init_cxyfarben(const PanelFelder& felder, controls::Picholder* cx_ph);

} // namespace panels
