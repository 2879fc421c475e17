#pragma once

namespace drawing {
class DeskSzene;
}

// The editing side of the desk's events: installs the scene's handlers, which hand the events
// to the windowless logic of the editing folder.
namespace editing {

// Drops on the bare desk and on component images. A drop is handled once the drag has ended,
// so the question window "Korrektur" never opens inside the drag; the dragged data are
// copied for it.
void installiereDeskBedienung(drawing::DeskSzene& szene);

} // namespace editing
