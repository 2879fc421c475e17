#pragma once

namespace app {

class MDIForm1;

// Installs the window side of deleting, refreshing, exporting, importing and browsing roofs:
// the open-file dialog of the import, the STOP button of the project-wide refresh and the
// main window's menu commands "&Projekt löschen", "&Projekt Bauteile neu abgleichen ...",
// "&Dach exportieren", "&Dach per EMail senden", "&Dach importieren" and "&Leere Dächer
// löschen". Called once at start-up with the main window.
void installiereDachVerwaltung(MDIForm1* hauptfenster);

} // namespace app
