#pragma once

namespace app {

class MDIForm1;

// The mounting at the main window: its services for the other folders, the component-menu
// commands that select the current component's mounting group, and the overlap test of the
// button "Sperrtest". Before the roof menus, which enable what is installed.
void installiereMontageAnbindung();

// Installs the windows of the mounting results: the group overview window, the warnings
// window with its bar button, the panels "Leistung", "Montageinfo" and "Montagetyp", the
// heartbeat's statistics and summary line.
void installiereMontageFenster(MDIForm1& w);

} // namespace app
