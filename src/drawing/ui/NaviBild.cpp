/*
 * Draws the navigator figure and forwards mouse input in one shared unit system, so that a click
 * meets what is painted under it. einheiten gives the extent of that system; paintEvent scales the
 * painter up or down to it, and inEinheiten applies the inverse to pointer positions. The widget
 * stores nothing itself: view and offset are read from state() at each paint.
 */
#include "NaviBild.h"
#include "drawing/DrawingState.h"
#include <QMouseEvent>
#include <QPainter>

namespace drawing {

namespace {

int knopf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return NaviLinks;
    case Qt::RightButton: return NaviRechts;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Held buttons combine as bits: left and right together give NaviLinks | NaviRechts.
int knoepfe(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? NaviLinks : 0) | (b & Qt::RightButton ? NaviRechts : 0)
           | (b & Qt::MiddleButton ? 4 : 0);
}

} // namespace

NaviBild::NaviBild(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture2"));
    setToolTip(QStringLiteral(
        "In diesem Übersichtsplan kann die Dachposition erkannt und mit der Maus verschoben werden"));
    // Qt no longer clears the widget before a paint, so the fill at the start of paintEvent must
    // cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The right button zooms by holding; no context menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

QSizeF NaviBild::einheiten() const
{
    const DeskAnsicht& a = state().ansicht;
    // A side without a desk size falls back to the widget's own, which makes its scale 1.
    return QSizeF(a.PDeskBreite > 0 ? a.PDeskBreite : width(), a.PDeskHoehe > 0 ? a.PDeskHoehe : height());
}

QPointF NaviBild::inEinheiten(QPointF p) const
{
    const QSizeF e = einheiten();
    if (width() <= 0 || height() <= 0)
        return p;
    // With a widget 200 wide and a desk 1000 wide, x = 50 becomes 250.
    return QPointF(p.x() * e.width() / width(), p.y() * e.height() / height());
}

void NaviBild::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 192));
    const QSizeF e = einheiten();
    if (e.width() <= 0 || e.height() <= 0)
        return;
    p.scale(width() / e.width(), height() / e.height());
    const Navigator& n = state().navi;
    const NaviFigur f = naviFigur(state().ansicht, n.dx, n.dy);
    const QRect r(QPoint(f.L, f.T), QPoint(f.R, f.B));
    p.fillRect(r, QColor(128, 128, 128));
    // Width 0 makes a cosmetic pen, one pixel wide at any scale.
    p.setPen(QPen(Qt::black, 0));
    p.drawRect(r);
    p.setPen(QPen(QColor(160, 160, 160), 0, Qt::DotLine));
    p.drawLine(f.L, f.T, f.R, f.B);
    p.drawLine(f.L, f.B, f.R, f.T);
    p.setPen(QPen(QColor(0, 64, 0), 0, Qt::DotLine));
    p.drawLine(f.m, f.B, f.m, f.T);
    p.drawLine(f.L, f.n, f.R, f.n);
}

void NaviBild::mousePressEvent(QMouseEvent* e)
{
    const QPointF u = inEinheiten(e->position());
    Picture2_MouseDown(knopf(e->button()), u.x(), u.y());
}

void NaviBild::mouseMoveEvent(QMouseEvent* e)
{
    const QPointF u = inEinheiten(e->position());
    // A move event names no single button, so the held ones are passed.
    Picture2_MouseMove(knoepfe(e->buttons()), u.x(), u.y(), einheiten().height());
}

void NaviBild::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF u = inEinheiten(e->position());
    Picture2_MouseUp(knopf(e->button()), u.x(), u.y());
}

} // namespace drawing
