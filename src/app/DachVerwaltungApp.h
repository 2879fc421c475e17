#pragma once

namespace app {

class MDIForm1;

// Installs the window side of deleting, refreshing, exporting, importing and browsing roofs:
// the open-file dialog of the import, the STOP button of the project-wide refresh, the roof
// file menu's deletion and export services, and the main window's menu commands "&Projekt
// löschen", "&Projekt Bauteile neu abgleichen ...", "&Dach exportieren", "&Dach importieren",
// "&Leere Dächer löschen" (and "&Dach per EMail senden" once the mail dialog is there). Called
// once at start-up with the main window, after the project services.
void installiereDachVerwaltung(MDIForm1* hauptfenster);

} // namespace app
