#include "LangeArbeitAnbindung.h"
#include "MDIForm1.h"
#include "uibase/AppState.h"
#include "core/LangeArbeit.h"
#include "core/ui/FortschrittFenster.h"
#include "project/DachVerwaltungDienste.h"
#include <QApplication>
#include <QEvent>
#include <QWindow>
#include <algorithm>
#include <utility>

namespace app {

namespace {

bool istEingabe(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
        return true;
    default:
        return false;
    }
}

bool istTaste(QEvent::Type t)
{
    return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride;
}

// An input that begins something: during a refresh it ends the refresh. A move or a release
// only waits with the rest.
bool beginntEtwas(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::DragEnter:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

bool istZiehen(QEvent::Type t)
{
    return t == QEvent::DragEnter || t == QEvent::DragMove || t == QEvent::Drop;
}

} // namespace

bool EingabeSperre::erlaubt(const QObject* o) const
{
    // A message box or dialog that the run itself opened takes its answer (Qt keeps the
    // input from every other window while it is open), and so does a popup of it.
    QList<QPointer<QWidget>> liste = erlaubt_ + fenster_;
    liste.append(QApplication::activeModalWidget());
    liste.append(QApplication::activePopupWidget());
    for (const QPointer<QWidget>& w : liste) {
        if (!w)
            continue;
        if (const auto* widget = qobject_cast<const QWidget*>(o); widget && (widget == w || w->isAncestorOf(widget)))
            return true;
        if (const auto* fenster = qobject_cast<const QWindow*>(o); fenster && w->isWindow() && fenster == w->windowHandle())
            return true;
    }
    return false;
}

bool EingabeSperre::waehrendAuffrischung(QObject* o, QEvent* e)
{
    const QEvent::Type t = e->type();
    // The same input as for a command is kept from the program, the shortcut override aside: it
    // only asks the focus widget whether it wants the key itself and starts nothing.
    const bool eingabe = t == QEvent::Shortcut
                         || (e->spontaneous() && (t == QEvent::Close || (istEingabe(t) && t != QEvent::ShortcutOverride)));
    if (!eingabe || erlaubt(o))
        return false;
    if (beginntEtwas(t))
        core::unterbrichAuffrischung();
    // A drag from another program waits for its answer now, and its data go with it: it is
    // refused, and its next move after the refresh is taken.
    if (istZiehen(t))
        return true;
    // Kept where the window system handed it, the window first: handed on there it takes the
    // road it would have taken (the widget under the pointer, the focus widget).
    gehalten_.push_back({o, std::unique_ptr<QEvent>(e->clone())});
    return true;
}

void EingabeSperre::liefereGehalteneEingaben()
{
    if (core::langeArbeitLaeuft()) {
        // Handed on when this run ends; a refresh gives way to them at once.
        core::unterbrichAuffrischung();
        return;
    }
    // One after the other, each handled to its end: a click that starts a command holds the
    // next input back until the command is done, as it would have.
    std::vector<Gehalten> liste = std::exchange(gehalten_, {});
    for (Gehalten& g : liste)
        if (g.ziel)
            QCoreApplication::sendEvent(g.ziel, g.ereignis.get());
}

bool EingabeSperre::eventFilter(QObject* o, QEvent* e)
{
    if (core::auffrischungLaeuft())
        return waehrendAuffrischung(o, e);
    const QEvent::Type t = e->type();
    // A menu item's shortcut reaches its action without passing a widget.
    if (t == QEvent::Shortcut)
        return true;
    if (!e->spontaneous())
        return false;
    // Closing a window from outside would end or unload what the run is working on; a
    // dialog the run opened, or a window of its own, may be closed (its answer is then its
    // cancel).
    if (t == QEvent::Close) {
        const bool eigenes = std::any_of(fenster_.begin(), fenster_.end(), [o](const QPointer<QWidget>& w) {
            return w && (o == w || o == w->windowHandle());
        });
        return !(eigenes || (QApplication::activeModalWidget() && erlaubt(o)));
    }
    if (!istEingabe(t) || erlaubt(o))
        return false;
    // The window system hands input to a window first, which passes it to the widget under
    // the pointer (checked there) or, for keys, to the shortcuts and the focus widget.
    if (qobject_cast<QWindow*>(o))
        return istTaste(t);
    return o->isWidgetType();
}

void installiereLangeArbeit(MDIForm1& hauptfenster)
{
    QPointer<MDIForm1> haupt(&hauptfenster);
    QPointer<FortschrittFenster> fenster = new FortschrittFenster(&hauptfenster);
    QPointer<EingabeSperre> sperre = new EingabeSperre(&hauptfenster);
    sperre->erlaube(hauptfenster.Command2);
    sperre->erlaube(fenster);

    core::LangeArbeitDienste& d = core::langeArbeitDienste();
    // One STOP for every long run: the flag of the main window's button, also polled by the
    // project-wide refresh.
    d.stopGedrueckt = [] { return project::dachVerwaltungDienste().stopGedrueckt(); };
    d.stopZuruecksetzen = [] { project::dachVerwaltungDienste().stopZuruecksetzen(); };
    d.laufGeaendert = [sperre](bool laeuft) {
        if (sperre && qApp) {
            if (laeuft) {
                qApp->installEventFilter(sperre);
            } else {
                qApp->removeEventFilter(sperre);
                // From the event loop: the run's caller finishes first.
                if (sperre->gehalten() > 0)
                    QMetaObject::invokeMethod(sperre, &EingabeSperre::liefereGehalteneEingaben, Qt::QueuedConnection);
            }
        }
        // A refresh ends at the planner's first click: it shows no STOP.
        project::dachVerwaltungDienste().zeigStopKnopf(laeuft && !core::auffrischungLaeuft());
    };
    d.zeigFortschritt = [fenster](const QString& text) {
        if (fenster)
            fenster->zeig(text);
    };
    d.fensterDesLaufs = [sperre](QObject* f, bool nimmtEingabe) {
        auto* w = qobject_cast<QWidget*>(f);
        if (!sperre || !w)
            return;
        if (nimmtEingabe)
            sperre->erlaubeFenster(w);
        else
            sperre->entferneFenster(w);
    };
    QObject::connect(&hauptfenster, &QObject::destroyed, [] { core::resetLangeArbeitDienste(); });
}

} // namespace app
