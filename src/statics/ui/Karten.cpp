/*
 * Draws the pictures held by the zone finder's logic and passes the mouse on them to it. Both
 * widgets keep a reference to the same Zonenfinder and no picture of their own. On the place map a
 * pixel first goes through kartenPunkt into map units, the logic works on it, and zeigeZustand
 * then shows the label and pointer that result. The zone maps pass pixel positions on unconverted,
 * because the colour there is looked up in the picture itself.
 */
#include "Karten.h"
#include "statics/Zonenfinder.h"
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace statics {

namespace {

// A value without a case of its own, such as Standard, becomes the arrow.
Qt::CursorShape form(Zonenfinder::Zeiger z)
{
    switch (z) {
    case Zonenfinder::Zeiger::Kreuz: return Qt::CrossCursor;
    case Zonenfinder::Zeiger::Groesse: return Qt::SizeAllCursor;
    case Zonenfinder::Zeiger::Pfeil: return Qt::ArrowCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

Ortskarte::Ortskarte(Zonenfinder& logik, QWidget* parent) : QWidget(parent), logik_(logik)
{
    setObjectName(QStringLiteral("Picture11"));
    setToolTip(QStringLiteral("Links/Rechtsclick = Ort wählen"));
    setFixedSize(logik_.Picture11.size());   // 5520 x 7320 twips
    // Without tracking, Qt sends moves only while a button is held, and the hover label would not
    // follow the mouse.
    setMouseTracking(true);
    Label8 = new QLabel(this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0)"));
    Label8->hide();
    // A click on the hover label reaches the map, whose release without movement chooses the
    // hovered place, as a click on the label does.
    Label8->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The inverse is taken anew on each call, so a changed transform counts from the next event on.
// With a plain scaling by 2, pixel (100, 40) gives (50, 20).
QPointF Ortskarte::kartenPunkt(QPointF pixel) const
{
    return logik_.transform.inverted().map(pixel);
}

void Ortskarte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, logik_.Picture11);
    p.setPen(Qt::gray);
    // One pixel less each way, or the outline's right and bottom lines would fall outside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Ortskarte::mousePressEvent(QMouseEvent* e)
{
    const QPointF k = kartenPunkt(e->position());
    logik_.picture11MouseDown(static_cast<float>(k.x()), static_cast<float>(k.y()), e->button() == Qt::RightButton);
    setCursor(form(logik_.zeiger));
}

void Ortskarte::mouseMoveEvent(QMouseEvent* e)
{
    letzterPixel_ = e->position();
    const QPointF k = kartenPunkt(e->position());
    // A move has no button of its own, so the held ones are read; neither flag set means hovering.
    logik_.picture11MouseMove(static_cast<float>(k.x()), static_cast<float>(k.y()),
                              (e->buttons() & Qt::LeftButton) != 0, (e->buttons() & Qt::RightButton) != 0);
    zeigeZustand(e->position());
}

void Ortskarte::mouseReleaseEvent(QMouseEvent* e)
{
    const QPointF k = kartenPunkt(e->position());
    logik_.picture11MouseUp(static_cast<float>(k.x()), static_cast<float>(k.y()));
    zeigeZustand(e->position());
}

void Ortskarte::zeigeZustand(QPointF mausPixel)
{
    Label8->setText(logik_.Label8);
    Label8->adjustSize();
    Label8->move(static_cast<int>(mausPixel.x()) + QFontMetrics(font()).horizontalAdvance(QLatin1Char('!')),
                 static_cast<int>(mausPixel.y()));
    Label8->setVisible(logik_.Label8Sichtbar && !logik_.Label8.isEmpty());
    setCursor(form(logik_.zeiger));
    update();
}

Zonenkarte::Zonenkarte(Zonenfinder& logik, int index, QWidget* parent) : QWidget(parent), logik_(logik), index_(index)
{
    setObjectName(QStringLiteral("Picture1(%1)").arg(index));
    setFixedSize(logik_.Picture1[static_cast<size_t>(index)].size());
    setMouseTracking(true);
}

void Zonenkarte::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, logik_.Picture1[static_cast<size_t>(index_)]);
}

// The pixel is read from the map's own picture at picture coordinates, so the screen's scaling
// never changes the colour that is compared.
void Zonenkarte::mousePressEvent(QMouseEvent* e)
{
    logik_.picture1MouseDown(index_, e->position().x(), e->position().y(), e->button() == Qt::LeftButton);
    setCursor(form(logik_.zeiger));
}

void Zonenkarte::mouseMoveEvent(QMouseEvent* e)
{
    logik_.picture1MouseMove(index_, e->position().x(), e->position().y());
}

void Zonenkarte::mouseReleaseEvent(QMouseEvent*)
{
    logik_.picture1MouseUp();
    unsetCursor();
}

} // namespace statics
