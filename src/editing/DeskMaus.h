#pragma once
#include <QPointF>
#include <QString>
#include <cstdint>

class QMimeData;

// The mouse on the component images and the bare desk, the brush, the Delete key and the plan
// panel's hit list, without windows: the desk scene's handlers (editing/ui) and the main
// window call these with the image's index, the button (1 left, 2 right), the key state
// (1 Shift, 2 Ctrl, 4 Alt, summed) and the point in pixels.
namespace editing {

// Screen pointers of the grab zones (the platform's pointer numbers).
inline constexpr int ZeigerKreuz = 2;
inline constexpr int ZeigerVerschieben = 5;
inline constexpr int ZeigerNOSW = 6;
inline constexpr int ZeigerNS = 7;
inline constexpr int ZeigerNWSO = 8;
inline constexpr int ZeigerWO = 9;
inline constexpr int ZeigerEigen = 99;

inline const QString DachCursorDatei = QStringLiteral("settings\\dachcursorX.cur");
inline const QString NebendachCursorDatei = QStringLiteral("settings\\nebendach3.cur");
inline const QString DachVerschiebenText = QStringLiteral("Dach verschieben");
// The plan panel's hit list holds this many; further hits are ignored.
inline constexpr int32_t PlanTrefferMax = 1000;
inline constexpr int TasteEntf = 46;

// The grab zone of image index at the desk point p with the given key state: the 6-pixel
// handles (2 below 18 pixels), "MM" for a module while "Module fixe Größe" is on and with Ctrl.
QString griffZoneBei(int32_t index, QPointF desk, int shift);

// pBauteil.MouseMove: the hover information (MausInfo.h), grab zone and pointer, then by the
// keys the component lists (none), the cross (Alt) or the brush (Shift or Ctrl). p: the point
// in the image, pixels.
void pBauteil_MouseMove(int32_t index, int button, int shift, QPointF p);
// pBauteil.MouseDown. A plain or Ctrl left press goes to the grab handles (Gummiband.h), which
// arm the move (state().zugBauteilNr) or start a rubber band; on the roof surface it also
// starts the pan mode and makes the band a zoom frame.
void pBauteil_MouseDown(int32_t index, int button, int shift, QPointF p);
// pBauteil.MouseUp: ignored within 500 ms of a drop; a left release without keys arms Timer1
// unless the layer or the component is locked.
void pBauteil_MouseUp(int32_t index, int button, int shift, QPointF p);
// pBauteil.DblClick: the component in the lists, then its editor.
void pBauteil_DblClick(int32_t index);
// pBauteil.DragOver: "Dach verschieben" in the status line while the roof is panned.
void pBauteil_DragOver(int32_t index);

// The region picture of shaped component nr (the component, not its slot); desk points.
// MouseDown: left grabs the handles, right opens the component menu and then applies the desk
// sizes ("Reset"), right with Shift, Ctrl or Alt opens the property editor.
void regionPic_MouseDown(int32_t nr, int button, int shift, QPointF desk);
// The zone and its pointer (Ctrl: "move"), the roof and sub-roof icons, the info on Shift.
void regionPic_MouseMove(int32_t nr, int button, int shift, QPointF desk);
// A left release without keys: modules count as not aligned; the band waits for Timer1 unless
// the layer or the component is locked.
void regionPic_MouseUp(int32_t nr, int button, int shift);
// The property editor of the current component.
void regionPic_DblClick();
// A drop on it: the move of a component, unless the quick tool bar (herkunft: the name of the
// dragged control) was dropped.
void regionPic_DragDrop(int32_t nr, const QMimeData* daten, const QString& herkunft, QPointF desk);
inline const QString QuickToolbarName = QStringLiteral("Quicktoolbar");

// Carries an edge resize of b (zone po: "LM", "RM", "MO", "MU") over to the other selected
// live components on layers that are not off.
void changeMovement(const QString& po, int32_t b);

// The brush of a mouse move with Shift (select or lock, by PinselModus) or Ctrl (erase).
void pinsel(int32_t index, int shift);

// PDesk.MouseDown: the right button deselects all and opens the component menu.
void PDesk_MouseDown(int button, int shift, QPointF p);

// The key handler of the desk, the bars and the panels: keys within 500 ms of the last one's
// end are ignored; Delete deletes the selection.
void checkkey(int keyCode, int shift);
// Deletes, with undo, the selected live components on layers that are not off, or the current
// component when none is selected; true when one of them had a region. It serves until the
// panels' delete command is installed (Dienste::selektierteBauteileLoeschen).
bool selektierteBauteileLoeschenStandard();

// The plan panel: the hit list under the pointer (x, y in the panel's pixels), the hit menu of
// a right press, the editor of the lowest hit on a double click.
void PBlue_MouseMove(int button, int shift, float x, float y);
void PBlue_MouseDown(int button, int shift, float x, float y);
void PBlue_DblClick();
void PBlue_MouseUp();

} // namespace editing
