#pragma once

namespace app {

class MDIForm1;

// The component menu "&Bauteil" and "&Dach Bauteilabgleich" registered under their items'
// names, the hover displays (Label3(0..4) in the panels "Minimap" and "Fadenkreuz", li(0..2),
// status panel 2, List4), the crosshair box CheckFDK and the crosshair marks on the desk.
void installiereBauteilMenue(MDIForm1& w);

} // namespace app
