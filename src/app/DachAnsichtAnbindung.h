#pragma once

namespace app {

class MDIForm1;

// Connects the roof views with the main window: the overview navigator Picture2 in the panel
// "Minimap", the roof overview in List3, the quick-info box, the roof pictures and printout
// of the roof menu, the thumbnail after a save, the preview picture before a roof is left and
// the raster generator. Call once after the window is built.
void installiereDachAnsicht(MDIForm1& w);

} // namespace app
