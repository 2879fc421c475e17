#pragma once

namespace app {

class MDIForm1;

// The plan window beside the main window: the menu item "&Zeige Bauteilplan" creates it on first
// use and shows it; after a project change it fits itself (while loaded), after a roof load it
// draws the new roof (while ready).
void installierePlanFenster(MDIForm1& w);

} // namespace app
