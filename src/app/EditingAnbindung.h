#pragma once

namespace app {

class MDIForm1;

// Connects the main window with editing on the roof: the append, deletion and undo services
// of the other folders, "&Undo", "&Redo" and the "UNDO" button, the current component, the
// component list box and the desk's screen mapping, the alignment commands of the roof menu and
// the question window "Korrektur", and mouse tracking over the desk (hover, grab zones and the
// crosshair need it). Call once after the window is built and before the roof menus are
// registered (installiereProjektAnbindung); it updates the window's enabled items.
void installiereEditingAnbindung(MDIForm1& w);

} // namespace app
