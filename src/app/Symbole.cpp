/*
 * Draws toolbar icons and the program picture with QPainter at run time, so no image files are
 * needed. Each symbol function hands a painting lambda to zeichne, which owns the canvas and wraps
 * the result in a QIcon. programmBild prepares its own canvas because its size is variable.
 * Nothing is cached: every call paints afresh, and because QPixmap is used, the application object
 * must already exist.
 */
#include "Symbole.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace app {

namespace {

// Edge length of the icon canvas in pixels; the coordinates in the lambdas are written for 32 and
// do not follow a change here.
constexpr int G = 32;

QIcon zeichne(const std::function<void(QPainter&)>& maler)
{
    QPixmap bild(G, G);
    // A new pixmap has undefined content, so it is cleared before painting.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    maler(p);
    // Painting must be finished before the pixmap is handed to the icon.
    p.end();
    return QIcon(bild);
}

const QColor Hell(230, 230, 230);
const QColor Gelb(251, 182, 0);

} // namespace

QIcon symbolPapierkorb()
{
    return zeichne([](QPainter& p) {
        p.setPen(QPen(Hell, 2));
        p.drawLine(7, 8, 25, 8);
        p.drawLine(13, 8, 13, 5);
        p.drawLine(13, 5, 19, 5);
        p.drawLine(19, 5, 19, 8);
        QPainterPath eimer;
        eimer.moveTo(9, 11);
        eimer.lineTo(11, 27);
        eimer.lineTo(21, 27);
        eimer.lineTo(23, 11);
        // The path stays open at the top and no brush is set, so only the sides and bottom are
        // stroked.
        p.drawPath(eimer);
        p.setPen(QPen(Hell, 1.5));
        for (int x : {13, 16, 19})
            p.drawLine(x, 13, x, 24);
    });
}

QIcon symbolUndo()
{
    return zeichne([](QPainter& p) {
        p.setPen(QPen(Hell, 2.5, Qt::SolidLine, Qt::RoundCap));
        QPainterPath bogen;
        bogen.moveTo(9, 13);
        bogen.cubicTo(15, 6, 27, 8, 26, 18);
        bogen.cubicTo(25, 25, 18, 27, 13, 25);
        p.drawPath(bogen);
        p.setBrush(Hell);
        p.setPen(Qt::NoPen);
        // The arrowhead covers the arc's starting point (9, 13), hiding the line's end.
        QPolygonF spitze({QPointF(5, 8), QPointF(13, 8), QPointF(7, 17)});
        p.drawPolygon(spitze);
    });
}

QIcon symbolVerteilen()
{
    return zeichne([](QPainter& p) {
        p.setPen(QPen(QColor(20, 40, 90), 1));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                p.setBrush(r == 0 && c == 0 ? Gelb : QColor(60, 110, 190));
                // Steps of 8.5 and 8 against cells of 7.5 by 7 leave one-pixel gaps; the last cell
                // ends at (28.5, 28), inside the canvas.
                p.drawRect(QRectF(4 + c * 8.5, 5 + r * 8, 7.5, 7));
            }
    });
}

QIcon symbolGruppen()
{
    return zeichne([](QPainter& p) {
        p.setPen(QPen(QColor(20, 40, 90), 1));
        p.setBrush(QColor(60, 110, 190));
        for (int c = 0; c < 2; ++c)
            p.drawRect(QRectF(6 + c * 10, 9, 9, 13));
        // With the blue brush still set, the frame would be filled and cover the two rectangles.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Gelb, 2, Qt::DashLine));
        p.drawRoundedRect(QRectF(3, 6, 26, 19), 3, 3);
    });
}

QIcon symbolMontieren()
{
    return zeichne([](QPainter& p) {
        p.setPen(QPen(QColor(20, 40, 90), 1));
        p.setBrush(QColor(60, 110, 190));
        p.drawRect(QRectF(5, 5, 10, 14));
        p.drawRect(QRectF(17, 5, 10, 14));
        // Drawn after the rectangles so that both bars run across them.
        p.setPen(QPen(Gelb, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(3, 10, 29, 10);
        p.drawLine(3, 16, 29, 16);
        p.setPen(QPen(Hell, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(9, 22, 9, 28);
        p.drawLine(23, 22, 23, 28);
    });
}

QPixmap programmBild(int groesse)
{
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // All shapes below use a 100 by 100 grid. At groesse 50 the factor is 0.5, and the sun's
    // centre (82, 18) lands on (41, 9).
    p.scale(groesse / 100.0, groesse / 100.0);
    // The roof: a red-brown gable with a chimney.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 60, 40));
    p.drawPolygon(QPolygonF({QPointF(5, 55), QPointF(50, 12), QPointF(95, 55), QPointF(88, 62),
                             QPointF(50, 26), QPointF(12, 62)}));
    p.setBrush(QColor(230, 225, 210));
    p.drawPolygon(QPolygonF({QPointF(18, 60), QPointF(50, 30), QPointF(82, 60), QPointF(82, 92),
                             QPointF(18, 92)}));
    // Two rows of modules on the gable.
    p.setPen(QPen(QColor(230, 230, 240), 1));
    p.setBrush(QColor(40, 80, 160));
    // The cells span x 27 to 73 and y 58 to 84, which keeps them within the wall polygon painted
    // before.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRect(QRectF(27 + c * 16, 58 + r * 14, 14, 12));
    // The sun.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(251, 182, 0));
    p.drawEllipse(QPointF(82, 18), 11, 11);
    p.end();
    return bild;
}

} // namespace app
