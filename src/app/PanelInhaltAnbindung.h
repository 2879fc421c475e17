#pragma once

namespace app {

class MDIForm1;

// The component lists "Bauteile" and "Bauteilinfo" as views of panels::state().infolisten:
// their widgets follow the model, a choice in List1 and a click in List2 run its handlers,
// zeigElement and List2_Click become the window's services, and the lists serve as core's
// component-list hooks.
void installiereInfolisten(MDIForm1& w);

// After the roof's components changed (every delete ends in core's checkBauteileinListe) or
// went (the main window's loescheBauteile): "Bauteilinfo", "Montageinfo" with "Montagetyp",
// "Informationen Montagegruppen", status-bar panel 2, "LastInfo" and the crosshair's corner
// name a component or group of the roof on the desk, or nothing.
void pruefeAnzeigen();

// The inputs of the panels "Rasterung" (Text7, Text8, TMass), "Layer" (Text9) and "Klonen"
// (text2): each box shows its model and hands a typed change to it.
void installierePanelEingaben(MDIForm1& w);

} // namespace app
