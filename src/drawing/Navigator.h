#pragma once
#include "DeskAnsicht.h"
#include <QRect>
#include <QSize>
#include <cstdint>

// The overview navigator Picture2 of the panel "Minimap": the visible desk as a whole, the
// roof as a grey figure at its place in it. One overview unit is one desk pixel; the widget
// scales units to its own size. Left drag pans the roof, holding the right button zooms in
// steps, a right click fits the whole roof. The steps change the view model only, so tests
// drive them without a widget.
namespace drawing {

// Mouse buttons as the handlers number them.
inline constexpr int NaviLinks = 1;
inline constexpr int NaviRechts = 2;

// The roof figure for a shift (dx, dy) in overview units: its rectangle and the centre lines
// at m (vertical) and n (horizontal).
struct NaviFigur {
    int32_t L = 0, T = 0, R = 0, B = 0;
    int32_t m = 0, n = 0;
};
NaviFigur naviFigur(const DeskAnsicht& a, int32_t dx, int32_t dy);

// sizePicture2: the overview's place inside its frame with the proportions of the desk
// container (its width and height), centred.
QRect naviPlatz(const QRect& rahmen, QSize pictureBack);

// The state between the overview's mouse events.
struct Navigator {
    int32_t NaviDruckX = 0;
    int32_t NaviDruckY = 0;
    int64_t NaviZeit = 0;
    int16_t NaviGezoomt = 0;
    // The shift of the figure being dragged; (0, 0) after a reset.
    int32_t dx = 0;
    int32_t dy = 0;
};

// Handlers of Picture2 in overview units; hoehe is the overview's height in units (the
// desk's height), for the zoom direction.
void Picture2_MouseDown(int button, double x, double y);
void Picture2_MouseMove(int buttons, double x, double y, double hoehe);
void Picture2_MouseUp(int button, double x, double y);
// Draws the figure unshifted (after every full redraw and after a pan).
void picture2reset();

} // namespace drawing
