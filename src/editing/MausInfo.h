#pragma once
#include <QPointF>
#include <QString>
#include <cstdint>

// What the main window tells while the mouse moves over the desk: the status panel, the
// information strip li(0..2), the pointer in roof millimetres, the distances (to the roof's
// corner, to the component's corner with Shift, to the Alt reference point) and the nearest
// corner, which it hands over to the crosshair (Fadenkreuz.h). The texts go to the window
// through Dienste::zeigeText, so tests read them without one.
namespace editing {

// The one-line description of component index: "Nr. 3 MOD250 B: 1000 H: 1700 X: 3000 Y:
// 1000  L:Module " and " MGruppe: 4" or " unmontiert". A layer outside 0..12 leaves out the
// part from " X:" to the layer name.
QString bauteilBeschreibung(int32_t index);

// The header's component lines li(1) and li(2) for component nr: its description and its
// comment. A number that is no live component of the roof on the desk names none (both lines
// empty). Every delete and the roof's components leaving call it, so the header never names a
// component that is gone or one of another roof.
void zeigeKopfBauteil(int32_t nr);

// The hover step of pBauteil.MouseMove (its first step): index the image under the pointer
// (0 the roof surface), shift the key state (1 Shift, 2 Ctrl, 4 Alt), p the point in the
// image in pixels.
void zeigMausInfo(int32_t index, int shift, QPointF p);

// After the roof's components changed or went: status panel 2, the header (li(1), li(2)), the
// crosshair's corner (Label3(2) and the marks) and the quick-info box that name a component no
// longer of the roof on the desk (beyond the count, deleted, no roof on the desk) show nothing
// and forget it; the load information "LastInfo" is built anew for the component under the
// mouse.
void pruefeMausInfo();

// PDesk.MouseMove: the pointer over the bare desk in roof millimetres ("D" before x), the
// default pointer and the crosshair hidden; nothing while a button is held. p: desk pixels.
void PDesk_MouseMove(int button, int shift, QPointF p);

} // namespace editing
