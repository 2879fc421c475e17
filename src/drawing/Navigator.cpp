/*
 * Turns mouse input on the overview into panning and zooming of the roof, and computes where the
 * roof figure and the overview itself lie. A press stores its point and time in the shared
 * navigator state, moves update the shift or zoom in timed steps, and the release writes the new
 * origin into the desk's text fields. The figure is redrawn through an optional callback.
 */
#include "Navigator.h"
#include "DrawingState.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include <cmath>

namespace drawing {

namespace {

void neuZeichnen()
{
    if (const auto& f = state().dienste.naviNeuZeichnen)
        f();
}

} // namespace

// Converts millimetres to overview units. With mmProPixel 10, NullpunktX -200, DachBreite 1000 and
// dx 5, L is 25, R is 125 and m is 75. A scale of 0 gives an all-zero figure.
NaviFigur naviFigur(const DeskAnsicht& a, int32_t dx, int32_t dy)
{
    NaviFigur f;
    const double mpp = a.mmProPixel;
    if (mpp == 0)
        return f;
    f.L = rundeBegrenzt(-a.NullpunktX / mpp + dx);
    f.T = rundeBegrenzt(-a.NullpunktY / mpp + dy);
    f.R = rundeBegrenzt((a.DachBreite - static_cast<double>(a.NullpunktX)) / mpp + dx);
    f.B = rundeBegrenzt((a.DachHoehe - static_cast<double>(a.NullpunktY)) / mpp + dy);
    f.m = rundeBegrenzt((static_cast<double>(f.L) + f.R) / 2.0);
    f.n = rundeBegrenzt((static_cast<double>(f.T) + f.B) / 2.0);
    return f;
}

QRect naviPlatz(const QRect& rahmen, QSize pictureBack)
{
    const double fw = rahmen.width();
    const double fh = rahmen.height();
    if (pictureBack.width() <= 0 || pictureBack.height() <= 0 || fw <= 0 || fh <= 0)
        return rahmen;
    const double r = static_cast<double>(pictureBack.width()) / pictureBack.height();
    double b = fw;
    double h = fw * pictureBack.height() / pictureBack.width();
    // The frame is wider than the desk, so the height limits: a 200 by 100 frame and a square desk
    // give 100 by 100, set 50 to the right.
    if (fw / fh > r) {
        b = r * fh;
        h = fh;
    }
    const int bi = rundeBegrenzt(b);
    const int hi = rundeBegrenzt(h);
    return QRect(rahmen.left() + static_cast<int>((rahmen.width() - bi) / 2),
                 rahmen.top() + static_cast<int>((rahmen.height() - hi) / 2), bi, hi);
}

void Picture2_MouseDown(int /*button*/, double x, double y)
{
    Navigator& n = state().navi;
    n.NaviZeit = platform::tickCount();
    n.NaviGezoomt = 0;
    n.dx = 0;
    n.dy = 0;
    neuZeichnen();
    n.NaviDruckX = rundeBegrenzt(x);
    n.NaviDruckY = rundeBegrenzt(y);
}

void Picture2_MouseMove(int buttons, double x, double y, double hoehe)
{
    Navigator& n = state().navi;
    if (buttons & NaviLinks) {
        n.dx = rundeBegrenzt(x - n.NaviDruckX);
        n.dy = rundeBegrenzt(y - n.NaviDruckY);
        neuZeichnen();
    } else if (buttons & NaviRechts) {
        const int64_t jetzt = platform::tickCount();
        if (jetzt - n.NaviZeit <= 500)
            return;
        // Above the middle zooms in, below zooms out.
        m_bauteil_zoomin_Click(y < hoehe / 2.0 ? 11 : 12);
        n.NaviGezoomt = 1;
        // Dating the step 400 ms back makes the next one due after a little over 100 ms, while the
        // first needs more than 500.
        n.NaviZeit = platform::tickCount() - 400;
    }
}

void Picture2_MouseUp(int button, double x, double y)
{
    State& st = state();
    Navigator& n = st.navi;
    if (button == NaviRechts) {
        // A hold that has already zoomed must not end by fitting the whole roof.
        if (n.NaviGezoomt == 0)
            m_bauteil_zoomin_Click(3);   // the whole roof
        return;
    }
    const DeskAnsicht& a = st.ansicht;
    // Round down, so a drag by a fraction of a pixel never moves the roof the other way.
    const double nx = std::floor(zahlWert(a.Texti[3]) - (x - n.NaviDruckX) * static_cast<double>(a.mmProPixel));
    const double ny = std::floor(zahlWert(a.Texti[4]) - (y - n.NaviDruckY) * static_cast<double>(a.mmProPixel));
    setzeTexti(3, zahlTextL(rundeBegrenzt(nx)));
    setzeTexti(4, zahlTextL(rundeBegrenzt(ny)));
    n.dx = 0;
    n.dy = 0;
    st.dienste.allesneu(1);
    picture2reset();
}

// Also clears the stored press point and restarts the zoom timer.
void picture2reset() { Picture2_MouseDown(0, 0, 0); }

} // namespace drawing
