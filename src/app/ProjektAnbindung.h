#pragma once

namespace app {

class MDIForm1;

// Connects the main window with the roof switch, the roof file menu and the project dialog:
// the project buttons "+" and "Edit", the dialog itself, the roof menu's commands and the
// window services of the roof switch (lists, desk picture, view fields, redraw), the roof
// services of the data-folder dialog (core::einstellungsDienste()). The window
// shows the project and roof lists itself. Call once after the window is built; it updates
// the window's enabled items.
void installiereProjektAnbindung(MDIForm1& w);

} // namespace app
