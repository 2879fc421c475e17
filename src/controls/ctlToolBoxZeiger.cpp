// The tool-box panel and the pointer: hover tick, presses, clicks and moves on the title,
// the drag of a whole panel and drops on it.
#include "ControlsState.h"
#include "ToolBoxRegeln.h"
#include "Zeigerwache.h"
#include "core/Syntax.h"
#include "ctlToolBox.h"
#include "platform/Ui.h"
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>

namespace controls {

namespace {

// Only left, right and middle are mapped; other buttons give 0. Several held buttons add up in one
// value, and a single Qt::MouseButton converts to the flag set by itself.
int16_t tasteVon(Qt::MouseButtons tasten)
{
    int16_t b = 0;
    if (tasten & Qt::LeftButton)
        b |= TasteLinks;
    if (tasten & Qt::RightButton)
        b |= TasteRechts;
    if (tasten & Qt::MiddleButton)
        b |= TasteMitte;
    return b;
}

int16_t umschaltVon(Qt::KeyboardModifiers mods) { return static_cast<int16_t>(platform::modifierCode(mods)); }

// The data of this program's own drags carry MIME types of this prefix.
const QString EigeneDaten = QStringLiteral("application/x-tegrion-");

} // namespace

// Works on the remembered global pointer position, not on a fresh query. Without a widget the
// result stays in global coordinates.
int32_t ctlToolBox::MouseX(const QWidget* hwnd) const
{
    const QPoint p = gemerkteZeigerPosition();
    return hwnd ? hwnd->mapFromGlobal(p).x() : p.x();
}

int32_t ctlToolBox::MouseY(const QWidget* hwnd) const
{
    const QPoint p = gemerkteZeigerPosition();
    return hwnd ? hwnd->mapFromGlobal(p).y() : p.y();
}

// Maps the remembered pointer into this panel and acts only when the hover state differs from the
// last tick or hoverSeen is still 0. An empty result of hoverBild leaves the pictures alone, but
// the state still counts as seen.
void ctlToolBox::Timer1_Timer()
{
    const int32_t zustand = hoverZustand(Style_, MouseX(this), MouseY(this), width(), height(), tHeight_);
    if (zustand != hoverState || hoverSeen == 0) {
        if (auto bild = hoverBild(Style_, Status_, zustand))
            wegausser(*bild);
        hoverSeen = 1;
    }
    hoverState = zustand;
}

void ctlToolBox::UserControl_MouseDown(int16_t Button, int16_t Shift, float X, float Y)
{
    // Stored before anything else, because move, release and click later measure against this
    // press.
    mouseDownButton = Button;
    mouseDownX = rundeBegrenzt(X);
    mouseDownY = rundeBegrenzt(Y);
    if (Shift == platform::KeyShift) {
        // The drag runs its own loop; the host may have taken the panel away meanwhile.
        QPointer<ctlToolBox> selbst(this);
        // The drag does not end the press: if the panel survives it, the title test below still
        // runs and LabelDown may follow.
        OLEDrag();
        if (!selbst)
            return;
    }
    if (inTitelZone(Style_, X, Y, mouseDownX, mouseDownY, Width(), Height(), tHeight_)) {
        int16_t taste = Button;
        emit LabelDown(taste);
    }
}

void ctlToolBox::UserControl_MouseMove(int16_t Button, int16_t /*Shift*/, float X, float Y)
{
    // Button holds the buttons still down during the move. The stored press point is the other end
    // of the distance, so it must come from the preceding MouseDown.
    if (ziehenBeginnt(Button, X, Y, mouseDownX, mouseDownY)) {
        QPointer<ctlToolBox> selbst(this);
        OLEDrag();
        if (!selbst)
            return;
    }
    emit MouseOver();
}

void ctlToolBox::UserControl_MouseUp(int16_t Button, int16_t /*Shift*/, float X, float Y)
{
    // Both the release point and the press point go into the test, so the release position alone
    // does not decide about LabelClick.
    if (inTitelZone(Style_, X, Y, mouseDownX, mouseDownY, Width(), Height(), tHeight_)) {
        int16_t taste = Button;
        emit LabelClick(taste);
    }
}

// A click brings no button or position of its own; it is judged by what UserControl_MouseDown
// stored.
void ctlToolBox::UserControl_Click()
{
    if (titelKlickSchaltet(Style_, mouseDownButton, mouseDownX, mouseDownY, tHeight_))
        ImgToggle_Click(0);
}

void ctlToolBox::imgIcon_Click() { emit IconClick(); }

void ctlToolBox::setDragIcon(const QPixmap& bild, const QPoint& hotSpot)
{
    DragIcon_ = bild;
    DragIconHotSpot_ = hotSpot;
}

// Offers the panel under its object name, lets the host adjust data and actions through
// OLEStartDrag, then runs the drag. Callers must expect the panel to be gone afterwards.
void ctlToolBox::OLEDrag()
{
    auto* daten = new QMimeData;
    daten->setData(MimePanel, objectName().toUtf8());
    int erlaubt = 3;   // copy and move
    QPointer<ctlToolBox> selbst(this);
    // The answer in erlaubt is read straight after the signal, so a handler must run
    // synchronously. A host that sets 2 leaves only the move, 0 cancels.
    emit OLEStartDrag(daten, erlaubt);
    Qt::DropActions aktionen;
    if (erlaubt & 1)
        aktionen |= Qt::CopyAction;
    if (erlaubt & 2)
        aktionen |= Qt::MoveAction;
    // A host that allowed nothing (or took the panel away) has called the drag off.
    if (!selbst || !aktionen) {
        // No QDrag owns the data yet, so it is freed by hand; from setMimeData on the drag owns
        // it.
        delete daten;
        return;
    }
    // The panel is the drag's source and comes back as event->source() in dropEvent, where ablegen
    // needs a widget.
    auto* zug = new QDrag(this);
    zug->setMimeData(daten);
    if (!DragIcon_.isNull()) {
        zug->setPixmap(DragIcon_);
        zug->setHotSpot(DragIconHotSpot_);
    }
    if (state().ziehen) {
        state().ziehen(*zug, aktionen);
        zug->deleteLater();
    } else {
        // The drag system deletes the drag when it is over.
        zug->exec(aktionen);
    }
}

// Only a panel drag from a widget of this program becomes DragDrop. Everything else ends in a
// message: "!" when a source object exists and a format has the program's own prefix, "ole
// dragdrop" otherwise.
void ctlToolBox::ablegen(const QMimeData* daten, QObject* quelle, const QPointF& punkt)
{
    auto* quellWidget = qobject_cast<QWidget*>(quelle);
    if (daten && quellWidget && daten->hasFormat(MimePanel)) {
        emit DragDrop(quellWidget, static_cast<float>(punkt.x()), static_cast<float>(punkt.y()));
        return;
    }
    bool eigene = false;
    if (daten && quelle)
        for (const QString& format : daten->formats())
            eigene = eigene || format.startsWith(EigeneDaten);
    platform::ui().messageBox(eigene ? QStringLiteral("!") : QStringLiteral("ole dragdrop"),
                              platform::MsgButtons::Ok, platform::MsgIcon::None, QString(), 1);
}

// ---- Qt events

void ctlToolBox::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    UserControl_MouseDown(tasteVon(event->button()), umschaltVon(event->modifiers()), static_cast<float>(p.x()),
                          static_cast<float>(p.y()));
}

void ctlToolBox::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no causing button, so the set of held buttons is passed instead of
    // button().
    const QPointF p = event->position();
    UserControl_MouseMove(tasteVon(event->buttons()), umschaltVon(event->modifiers()), static_cast<float>(p.x()),
                          static_cast<float>(p.y()));
}

void ctlToolBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = event->position();
    QPointer<ctlToolBox> selbst(this);
    UserControl_MouseUp(tasteVon(event->button()), umschaltVon(event->modifiers()), static_cast<float>(p.x()),
                        static_cast<float>(p.y()));
    // A click is a press and a release on the panel; the second press of a double click
    // makes none.
    const bool klick = !doppelklick_ && rect().contains(p.toPoint());
    doppelklick_ = false;
    // Any button's release can get here; titelKlickSchaltet sorts them by the remembered press
    // button.
    if (selbst && klick)
        UserControl_Click();
}

// Qt sends this in place of the second press, so the stored press data stay those of the first.
// The flag makes the next release skip its click and is cleared there.
void ctlToolBox::mouseDoubleClickEvent(QMouseEvent* /*event*/) { doppelklick_ = true; }

// Accepts every format, as otherwise no drop would arrive; ablegen does the sorting.
void ctlToolBox::dragEnterEvent(QDragEnterEvent* event) { event->acceptProposedAction(); }

void ctlToolBox::dragMoveEvent(QDragMoveEvent* event) { event->acceptProposedAction(); }

void ctlToolBox::dropEvent(QDropEvent* event)
{
    event->acceptProposedAction();
    ablegen(event->mimeData(), event->source(), event->position());
}

// Handles the mouse for the toggle and icon pictures. Returning true keeps these events from the
// panel's own handlers, which would otherwise treat them as presses on the panel.
bool ctlToolBox::eventFilter(QObject* objekt, QEvent* event)
{
    const bool toggle = objekt == ImgToggle[0];
    if (!toggle && objekt != imgIcon)
        return QWidget::eventFilter(objekt, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return true;
    case QEvent::MouseButtonDblClick:
        doppelklick_ = true;
        return true;
    case QEvent::MouseButtonRelease: {
        auto* maus = static_cast<QMouseEvent*>(event);
        auto* bild = static_cast<QWidget*>(objekt);
        // Taken and cleared before the tests, so a release outside the picture or with another
        // button also ends the double click.
        const bool zweiter = doppelklick_;
        doppelklick_ = false;
        if (!zweiter && maus->button() == Qt::LeftButton && bild->rect().contains(maus->position().toPoint())) {
            if (toggle)
                ImgToggle_Click(0);
            else
                imgIcon_Click();
        }
        return true;
    }
    case QEvent::MouseMove:
        // No ziehenBeginnt here: a move over the pictures reports the pointer but starts no panel
        // drag.
        emit MouseOver();
        return true;
    default:
        return QWidget::eventFilter(objekt, event);
    }
}

} // namespace controls
