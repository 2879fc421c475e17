#pragma once
#include <cstdint>

namespace app {

class MDIForm1;

// Connects the toolbox with the main window and the library: the grid values behind the
// column buttons, the grid's layout and cell commands as the window's and the library's
// services, and what the toolbox needs of the window (the power-class window, the key
// handler, the desk picture). Call once after the window is built; it updates the window's
// enabled items.
void installiereToolbox(MDIForm1& w);

// Lays the toolbox grid behind the window's services (Dienste::ToolSpalten, ToolBreite,
// ToolHoehe, ToolAbstand) out in `spalten` columns across kanvasBreite pixels, as
// library::toolSpaltenMass computes it; false, changing nothing, while they are not installed.
bool setzeToolSpalten(int32_t spalten, int32_t kanvasBreite);

} // namespace app
