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

bool EingabeSperre::eventFilter(QObject* o, QEvent* e)
{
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
            if (laeuft)
                qApp->installEventFilter(sperre);
            else
                qApp->removeEventFilter(sperre);
        }
        project::dachVerwaltungDienste().zeigStopKnopf(laeuft);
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
