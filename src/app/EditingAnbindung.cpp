#include "EditingAnbindung.h"
#include "Dienste.h"
#include "EditorFenster.h"
#include "FrageKorrektur.h"
#include "MDIForm1.h"
#include "RegionEditorFenster.h"
#include "core/CoreState.h"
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

    // The property editor and the outline editor. Item 1 of "m_bauteil_bearbeiten" ("&Klonen")
    // stays with whoever installed the command before.
    QPointer<MDIForm1> fenster = &w;
    d.zeigEditor = [fenster](int32_t nr) { zeigEditor(nr, fenster); };
    d.zeigRegionEditor = [fenster] { zeigRegionEditor(false, fenster); };
    const auto vorher = d.befehle.value(QStringLiteral("m_bauteil_bearbeiten"));
    d.befehle.insert(QStringLiteral("m_bauteil_bearbeiten"), [vorher](int i) {
        if (i == 0) {
            const int32_t nr = editing::state().AktBauteilNr;
            if (nr > 0 && nr <= core::state().AnzahlBauteile)
                dienste().zeigEditor(nr);
        } else if (vorher) {
            vorher(i);
        }
    });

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
