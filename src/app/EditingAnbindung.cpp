#include "EditingAnbindung.h"
#include "Dienste.h"
#include "EditorFenster.h"
#include "FrageKorrektur.h"
#include "MDIForm1.h"
#include "RegionEditorFenster.h"
#include "AppState.h"
#include "Sounds.h"
#include "core/CoreState.h"
#include "drawing/DrawingState.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Auswahl.h"
#include "editing/EditingState.h"
#include "editing/ui/DeskBedienung.h"
#include "editing/Undo.h"
#include <QLabel>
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
    if (w.DeskSicht) {
        w.DeskSicht->viewport()->setMouseTracking(true);
        editing::installiereDeskBedienung(*w.DeskSicht->szene());
    }

    // The current component, its marker and "Alle auswählen" / "Alle abwählen".
    d.clickBauteil = [](int32_t n) { editing::clickBauteil(n); };
    d.befehle.insert(QStringLiteral("Command10"), [](int i) { editing::Command10_Click(i); });
    // The marker belongs to the heartbeat, which may come later.
    QPointer<QWidget> desk = w.PDesk;
    const auto led = [desk]() -> QLabel* { return desk ? desk->findChild<QLabel*>(QStringLiteral("Led")) : nullptr; };
    e.setzeLed = [led](QPoint p, int32_t n) {
        if (QLabel* l = led()) {
            l->setGeometry(p.x(), p.y(), 24, 24);
            l->setText(QString::number(n));
        }
    };
    e.bewegeLed = [led](QPoint p) {
        if (QLabel* l = led())
            l->move(p);
    };
    e.letzteListenzeileWaehlen = [liste] {
        if (liste)
            liste->setCurrentRow(liste->count() - 1);
    };
    e.spielSound = [](const QString& ereignis) { spielSound(ereignis); };
    e.zeigElement = [](int32_t n) {
        if (dienste().zeigElement)
            dienste().zeigElement(n);
    };
    e.setzeDeskBild = [](const QString& bild) { state().DeskBild = bild; };

    w.aktualisiereFreigaben();
}

} // namespace app
