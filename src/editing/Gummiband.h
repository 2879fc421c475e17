#pragma once
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

// Resizing a component by the grab handles of its picture, and the zoom frame on the roof
// surface. A press near a corner or an edge starts a grab: the pointer is put onto the grabbed
// corner and, while the button is held, the desk's moves drag a rubber band from the fixed
// corner. The release arms Timer1; its one pass (on the event loop, after the release has been
// handled) turns the band into the component's new place and size. A press inside the picture
// or with Ctrl hands over to moving by drag and drop. All points are desk pixels.
namespace editing {

// The four strips of thickness d of the band r once ordered: top, bottom, left, right.
std::vector<QRect> gummibandStreifen(QRect r, int d);
// Shows the band r with strips of thickness d on the desk (zeigeGummiband).
void zeichneGummiband(QRect r, int d);

// The picture of component nr on the desk, desk pixels (right and bottom exclusive):
// bild "regionPic" takes the component's region picture, anything else its image.
QRect bildRechteck(int32_t nr, const QString& bild);

// A press on the picture bild ("pBauteil" or "regionPic") of component nr at the desk point.
// Starts a grab for an edge or corner zone; for the zone "MM" (inside, Ctrl, a fixed-size
// module, FixX and FixY as far as they reach) it arms the move instead. Returns at once while
// a finished band waits for Timer1, for a button other than the left, and while a grab runs.
void greifGriffe(int32_t nr, const QString& bild, int button, int shift, QPointF desk);
// A move of the pointer while the button is held: the moving corner follows it, kept on the
// zone's fixed x or y, and the band is drawn anew when the corner moved.
void gummibandBewegung(QPointF desk);
// The release: the grab ends and the band disappears.
void gummibandLos();
// A grab is under way.
bool gummibandGreift();

// The release of a left press without keys on component nr's picture: the band waits for
// Timer1, which is armed. While a band already waits, it stays with its own component.
void armeGummiband(int32_t nr, const QString& bild);
// Timer1's pass: applies a waiting band once. On the roof surface the band is a zoom frame
// (frames narrower than 2 pixels are ignored); else the component takes the band's place and
// size in whole millimetres with one undo entry, snaps to the raster, carries an edge over to
// the other selected components and is kept inside the roof. A band that never left the
// grabbed corner changes nothing.
void Timer1_Timer();

} // namespace editing
