#include "Steuerelemente.h"
#include "Dienste.h"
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
        p.setPen(QColor(55, 55, 55));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Bildfeld::mousePressEvent(QMouseEvent* event)
{
    gedrueckt_ = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void Bildfeld::mouseReleaseEvent(QMouseEvent* event)
{
    const bool klick = gedrueckt_ && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    gedrueckt_ = false;
    QFrame::mouseReleaseEvent(event);
    if (klick)
        emit geklickt();
}

void Bildfeld::mouseMoveEvent(QMouseEvent* event)
{
    emit mausBewegt();
    QFrame::mouseMoveEvent(event);
}

void Bildfeld::keyPressEvent(QKeyEvent* event)
{
    int shift = 0;
    if (event->modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event->modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event->modifiers() & Qt::AltModifier)
        shift |= 4;
    emit tasteGedrueckt(event->key(), shift);
    QFrame::keyPressEvent(event);
}

void Bildfeld::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    emit groesseGeaendert();
}

// ---- LeistenHalter ----------------------------------------------------------------------

LeistenHalter::LeistenHalter(Griff griff, int offeneGroesse, QWidget* parent)
    : QFrame(parent), griff_(griff), offeneGroesse_(offeneGroesse)
{
    setProperty("tegrionTyp", QStringLiteral("CTLFLIP"));
    setAutoFillBackground(true);
    if (quer())
        resize(width(), offeneGroesse_);
    else
        resize(offeneGroesse_, height());
}

void LeistenHalter::setStatus(int status)
{
    status = status ? 1 : 0;
    if (status == status_)
        return;
    status_ = status;
    const int groesse = status_ ? GriffBreite : offeneGroesse_;
    if (quer())
        resize(width(), groesse);
    else
        resize(groesse, height());
    for (QObject* o : children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            w->setVisible(status_ == 0);
    update();
    emit flipDone();
}

void LeistenHalter::doBlink(bool an)
{
    blinkt_ = an;
    update();
}

void LeistenHalter::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QRect streifen;
    switch (griff_) {
    case Griff::Links: streifen = QRect(0, 0, GriffBreite, height()); break;
    case Griff::Rechts: streifen = QRect(width() - GriffBreite, 0, GriffBreite, height()); break;
    case Griff::Oben: streifen = QRect(0, 0, width(), GriffBreite); break;
    case Griff::Unten: streifen = QRect(0, height() - GriffBreite, width(), GriffBreite); break;
    }
    QPainter p(this);
    p.fillRect(streifen, blinkt_ ? QColor(251, 182, 0) : QColor(70, 70, 70));
    // A small arrow in the middle of the strip points the way the bar collapses.
    const QPointF m = QRectF(streifen).center();
    QPainterPath pfeil;
    const bool zu = status_ == 0;
    switch (griff_) {
    case Griff::Links:
    case Griff::Rechts: {
        const bool nachLinks = (griff_ == Griff::Links) == zu;
        const double d = nachLinks ? -1 : 1;
        pfeil.moveTo(m.x() - 2 * d, m.y() - 4);
        pfeil.lineTo(m.x() + 2 * d, m.y());
        pfeil.lineTo(m.x() - 2 * d, m.y() + 4);
        break;
    }
    case Griff::Oben:
    case Griff::Unten: {
        const bool nachOben = (griff_ == Griff::Oben) == zu;
        const double d = nachOben ? -1 : 1;
        pfeil.moveTo(m.x() - 4, m.y() - 2 * d);
        pfeil.lineTo(m.x(), m.y() + 2 * d);
        pfeil.lineTo(m.x() + 4, m.y() - 2 * d);
        break;
    }
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 1.5));
    p.drawPath(pfeil);
}

// ---- PanelPlatzhalter -------------------------------------------------------------------

PanelPlatzhalter::PanelPlatzhalter(const QString& titel, QSize designGroesse, QWidget* parent)
    : QFrame(parent), titel_(titel), designGroesse_(designGroesse)
{
    setProperty("tegrionTyp", QStringLiteral("CTLTOOLBOX"));
    setFrameShape(QFrame::NoFrame);
    titelLabel_ = new QLabel(titel, this);
    titelLabel_->setObjectName(QStringLiteral("Titel"));
    titelLabel_->setProperty("tegrionTyp", QStringLiteral("PANELTITEL"));
    titelLabel_->setAutoFillBackground(true);
    QPalette tp = titelLabel_->palette();
    tp.setColor(QPalette::Window, QColor(44, 44, 44));
    tp.setColor(QPalette::WindowText, QColor(251, 182, 0));
    titelLabel_->setPalette(tp);
    titelLabel_->setIndent(6);
    QFont f = titelLabel_->font();
    f.setBold(true);
    titelLabel_->setFont(f);
    inhalt_ = new QWidget(this);
    inhalt_->setObjectName(QStringLiteral("Inhalt"));
    resize(designGroesse_);
}

void PanelPlatzhalter::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    titelLabel_->setGeometry(0, 0, width(), TitelHoehe);
    inhalt_->setGeometry(0, TitelHoehe, width(), qMax(0, height() - TitelHoehe));
}

// ---- small buttons and labels -----------------------------------------------------------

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
    if (daten->hasFormat(MimeToolzelle))
        return Toolzelle;
    if (daten->hasFormat(MimeBauteil))
        return Bauteil;
    return AndereQuelle;
}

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
