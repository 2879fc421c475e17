/*
 * Supplies small Qt widgets that turn raw mouse, key, resize and drop events into plain signals
 * and paint their own pictures. Bildfeld is the base: its handlers pair press and release into a
 * click, and SchnellLeiste adds dragging in front of those same handlers, then passes each event
 * on. Passbild and KlickLabel build on QLabel, IXKnopf on QToolButton. The handlers also call the
 * Qt base class, except the two drag-and-drop ones, which deal with their event completely.
 */
#include "Steuerelemente.h"
#include "uibase/Dienste.h"
#include "platform/Ui.h"
#include "core/ZiehDaten.h"
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace app {

// ---- Bildfeld ---------------------------------------------------------------------------

Bildfeld::Bildfeld(QWidget* parent) : QFrame(parent)
{
    setProperty("tegrionTyp", QStringLiteral("PICTUREBOX"));
    // Without auto-fill Qt would not paint the palette's Window colour, and setzeHintergrund would
    // have no visible effect.
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
}

void Bildfeld::setzeHintergrund(const QColor& farbe)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, farbe);
    setPalette(p);
}

QColor Bildfeld::hintergrund() const { return palette().color(QPalette::Window); }

void Bildfeld::setzeBild(const QPixmap& bild)
{
    bild_ = bild;
    update();
}

void Bildfeld::setzeRahmenLinie(bool an)
{
    rahmenLinie_ = an;
    update();
}

void Bildfeld::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (bild_.isNull() && !rahmenLinie_)
        return;
    QPainter p(this);
    if (!bild_.isNull())
        p.drawPixmap(0, 0, bild_);
    if (rahmenLinie_) {
        // The outline runs from (0, 0) to the scale size: its right and bottom edges lie
        // just outside the box, so only the top and left ones show.
        p.setPen(QColor(55, 55, 55));
        p.drawLine(0, 0, width(), 0);
        p.drawLine(0, 0, 0, height());
    }
}

void Bildfeld::mousePressEvent(QMouseEvent* event)
{
    // A press of another button while the left one is held clears the flag, so the later left
    // release is no click.
    gedrueckt_ = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void Bildfeld::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs a left press and a left release inside the box; releasing outside cancels it.
    // The flag is reset before geklickt goes out, so listeners run last and find the state
    // settled.
    const bool klick = gedrueckt_ && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    gedrueckt_ = false;
    QFrame::mouseReleaseEvent(event);
    if (klick)
        emit geklickt();
}

void Bildfeld::mouseMoveEvent(QMouseEvent* event)
{
    // Unless mouse tracking is switched on for the widget, Qt sends moves only while a button is
    // held.
    emit mausBewegt();
    QFrame::mouseMoveEvent(event);
}

void Bildfeld::keyPressEvent(QKeyEvent* event)
{
    emit tasteGedrueckt(event->key(), platform::modifierCode(event->modifiers()));
    QFrame::keyPressEvent(event);
}

void Bildfeld::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    emit groesseGeaendert();
}

// ---- Passbild ----------------------------------------------------------------------------

void Passbild::setzeBild(const QPixmap& bild)
{
    bild_ = bild;
    zeige();
}

void Passbild::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    zeige();
}

void Passbild::zeige()
{
    if (bild_.isNull() || width() <= 0 || height() <= 0) {
        clear();
        return;
    }
    // Scaling starts from the kept original, so repeated resizing does not add up losses. A
    // 400x200 picture in a 100x100 label becomes 100x50.
    setPixmap(bild_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// ---- small buttons and labels -----------------------------------------------------------

void KlickLabel::mousePressEvent(QMouseEvent* event)
{
    QLabel::mousePressEvent(event);
    const int knopf = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2
                    : event->button() == Qt::MiddleButton ? 4 : 0;
    if (knopf != 0)
        emit gedrueckt(knopf, platform::modifierCode(event->modifiers()));
}

void KlickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit geklickt();
}

IXKnopf::IXKnopf(QWidget* parent) : QToolButton(parent)
{
    setAcceptDrops(true);
    setAutoRaise(true);
    setIconSize(QSize(32, 32));
    setFixedSize(40, 40);
}

IXKnopf::Quelle IXKnopf::quelleVon(const QMimeData* daten)
{
    if (!daten)
        return AndereQuelle;
    // The order decides when data carries both formats: it then counts as Toolzelle.
    if (daten->hasFormat(core::MimeToolzelle))
        return Toolzelle;
    if (daten->hasFormat(core::MimeBauteil))
        return Bauteil;
    return AndereQuelle;
}

// Every drag is accepted whatever it carries, since Qt delivers no drop after a refused enter; the
// sorting waits until dropEvent.
void IXKnopf::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void IXKnopf::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    emit abgelegt(quelleVon(event->mimeData()));
}

// ---- SchnellLeiste ----------------------------------------------------------------------

void SchnellLeiste::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        zieht_ = true;
        griffPunkt_ = event->position().toPoint();
    }
    Bildfeld::mousePressEvent(event);
}

void SchnellLeiste::mouseMoveEvent(QMouseEvent* event)
{
    // Keeps the gripped point under the pointer. With the bar at (100, 50) and the grip at (10,
    // 5), a move to local (14, 5) maps to (114, 55) and puts the bar at (104, 50).
    if (zieht_)
        move(mapToParent(event->position().toPoint()) - griffPunkt_);
    Bildfeld::mouseMoveEvent(event);
}

void SchnellLeiste::mouseReleaseEvent(QMouseEvent* event)
{
    zieht_ = false;
    Bildfeld::mouseReleaseEvent(event);
}

} // namespace app
