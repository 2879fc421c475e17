#include "EditingAnbindung.h"
#include "Dienste.h"
#include "FrageKorrektur.h"
#include "MDIForm1.h"
#include "drawing/DrawingState.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Anhaengen.h"
#include "editing/EditingState.h"
#include "editing/Undo.h"
#include "project/DachBau.h"
#include <QListWidget>
#include <QPointer>

namespace app {

void installiereEditingAnbindung(MDIForm1& w)
{
    editing::installiereEditingDienste();
    installiereFrageKorrektur();
    project::dachBauDienste().neuesBauteilInListe = [] { editing::NeuesBauteilInListe(); };

    Dienste& d = dienste();
    d.AktBauteilNr = &editing::state().AktBauteilNr;
    d.doUndo = [](int32_t) { editing::doUndo(); };
    d.befehle.insert(QStringLiteral("m_bauteil_undo"), [](int) { editing::doUndo(); });
    d.befehle.insert(QStringLiteral("m_bauteil_redo"), [](int) { editing::doRedo(); });
    drawing::state().dienste.aktBauteilNull = [] { editing::state().AktBauteilNr = 0; };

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
