#pragma once
#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

// The outline of a shaped component as its region string "w/h/x1/y1/x2/y2/...": w and h are
// the outer size of the outline editor's picture area in pixels, the points are pixels of the
// picture. The outline editor's point operations work on the plain point list; point numbers
// are 1-based as the editor's list shows them.
namespace editing {

// At most this many fields of a region string are read (w, h and 499 points).
inline constexpr int UmrissMaxFelder = 1000;

// The points of a region string; w and h are skipped, a missing y reads 0.
std::vector<QPoint> leseUmriss(const QString& regionString);
// The region string of an outline made in a picture area of outer size w x h.
QString machUmrissString(int32_t w, int32_t h, const std::vector<QPoint>& punkte);
// The nearest point to (x, y), 0 when there is none or all are 999999 squared pixels or more
// away; the lower number wins a tie.
int32_t suchUmrissPunkt(const std::vector<QPoint>& punkte, int32_t x, int32_t y);
// Inserts after point k the midpoint of k and the next point; after the last point the next
// one is the first, since the outline closes there. Nothing with fewer than two points or no k.
// Returns the number of the new point, 0 when none was inserted.
int32_t fuegeUmrissPunktEin(std::vector<QPoint>& punkte, int32_t k);
// Removes point k; false when there is none.
bool loescheUmrissPunkt(std::vector<QPoint>& punkte, int32_t k);
// Appends a copy of point 1 (nothing without points).
void schliesseUmriss(std::vector<QPoint>& punkte);
// The frame of the whole picture area: (0,0), (0,h), (w,h), (w,0), (0,0).
void umrissRahmen(std::vector<QPoint>& punkte, int32_t w, int32_t h);
// A point row of the editor's list: x and y, each with a leading blank when not negative.
QString umrissZeile(const QPoint& p);

} // namespace editing
