#include "Mausrad.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "MDIForm1.h"
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QWheelEvent>

namespace app {

void zoomBefehl(MDIForm1& w, int index)
{
    uibase::State& s = uibase::state();
    s.zoomAktiv = 1;
    // Cleared also when the command fails: a stuck flag would leave the wheel dead.
    struct Ende {
        ~Ende() { uibase::state().zoomAktiv = 0; }
    } ende;
    w.menuBefehl(QStringLiteral("m_bauteil_zoomin"), index);
    if (const auto& z = uibase::dienste().zeiglabel32)
        z();
}

namespace {

// Widgets that use the wheel themselves: lists, text boxes, scroll bars, spin and combo boxes.
bool hatEigenesRad(const QWidget* w)
{
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w);
}

} // namespace

MausradRouter::MausradRouter(MDIForm1& w) : QObject(&w), w_(w)
{
    setObjectName(QStringLiteral("Mausrad"));
    desk_ = w.PictureBack1;
    // Seen where the turn is first delivered, whether or not it would travel up to the desk.
    qApp->installEventFilter(this);
}

MausradRouter::~MausradRouter() { qApp->removeEventFilter(this); }

bool MausradRouter::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::Wheel || !objekt->isWidgetType() || !desk_)
        return QObject::eventFilter(objekt, ereignis);
    // Over the desk area, unless a widget on it between the pointer and the desk background
    // scrolls by itself.
    bool ueberDesk = false;
    for (const QWidget* x = static_cast<QWidget*>(objekt); x; x = x->parentWidget()) {
        if (x == desk_.data()) {
            ueberDesk = true;
            break;
        }
        // The desk's own view is the desk.
        if (hatEigenesRad(x) && !qobject_cast<const QGraphicsView*>(x))
            break;
    }
    auto* rad = static_cast<QWheelEvent*>(ereignis);
    const int delta = rad->angleDelta().y();
    if (!ueberDesk || delta == 0)
        return QObject::eventFilter(objekt, ereignis);
    rad->accept();
    if (uibase::state().zoomAktiv)
        return true;
    zoomBefehl(w_, delta > 0 ? 5 : 4);
    return true;
}

} // namespace app
