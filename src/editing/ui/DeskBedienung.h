#pragma once
#include <cstdint>
#include <functional>

class QDrag;

namespace drawing {
class DeskSzene;
}

// The editing side of the desk's events: installs the scene's handlers, which hand the events
// to the windowless logic of the editing folder.
namespace editing {

// Drops on the bare desk and on component images, drags over them, and the mouse on the
// images and the bare desk. A drop is handled once the drag has ended, so the question window
// "Korrektur" never opens inside the drag; the dragged data are copied for it. A release
// belongs to the image that was pressed, as the press captured the mouse.
void installiereDeskBedienung(drawing::DeskSzene& szene);

// Drags component index's image (a move armed by a press in its move zone) with the grip
// point as the hot spot.
void starteBauteilZug(drawing::DeskSzene& szene, int32_t index);

// Runs a drag the desk started; tests replace it. Standard: QDrag::exec.
std::function<void(QDrag&)>& deskZiehen();

} // namespace editing
