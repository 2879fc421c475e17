#pragma once

namespace app {

class MDIForm1;

// The statics at the main window: the statics window (created on first use, minimised) for
// the bar button "Statik", the menu and the statics run; the verdict message after a mounting
// run; the statics commands of the menus and the buttons "R", "0" ... "270"; the overlap test
// of the load areas; and the load-info panel "LastInfo".
void installiereStatikAnbindung(MDIForm1& w);

} // namespace app
