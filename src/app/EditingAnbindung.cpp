#include "EditingAnbindung.h"
#include "Dienste.h"
#include "FrageKorrektur.h"
#include "MDIForm1.h"
#include "drawing/DrawingState.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/EditingState.h"
#include "editing/Undo.h"
#include <QListWidget>
#include <QPointer>

namespace app {

void installiereEditingAnbindung(MDIForm1& w)
{
    editing::installiereEditingDienste();
    installiereFrageKorrektur();

    Dienste& d = dienste();
    d.AktBauteilNr = &editing::state().AktBauteilNr;
    d.doUndo = [](int32_t) { editing::doUndo(); };
    d.befehle.insert(QStringLiteral("m_bauteil_undo"), [](int) { editing::doUndo(); });
    d.befehle.insert(QStringLiteral("m_bauteil_redo"), [](int) { editing::doRedo(); });

    // The window may go before the services are reset: they then do nothing.
    editing::Dienste& e = editing::state().dienste;
    QPointer<QListWidget> liste = w.List1;
    e.bauteilListeZeile = [liste](const QString& zeile) {
        if (liste)
            liste->addItem(zeile);
    };
    QPointer<drawing::DeskView> sicht = w.DeskSicht;
    e.deskAufBildschirm = [sicht](QPoint p) {
        return sicht ? sicht->viewport()->mapToGlobal(sicht->mapFromScene(QPointF(p))) : p;
    };
    if (w.DeskSicht)
        w.DeskSicht->viewport()->setMouseTracking(true);

    w.aktualisiereFreigaben();
}

} // namespace app
