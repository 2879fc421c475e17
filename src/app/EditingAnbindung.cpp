#include "EditingAnbindung.h"
#include "HerzschlagAnbindung.h"
#include "panels/PanelsState.h"
#include "PanelKnoepfe.h"
#include "uibase/Dienste.h"
#include "editing/ui/EditorFenster.h"
#include "editing/ui/FrageKorrektur.h"
#include "MDIForm1.h"
#include "editing/ui/RegionEditorFenster.h"
#include "uibase/AppState.h"
#include "Sounds.h"
#include "Herzschlag.h"
#include "core/CoreState.h"
#include "core/FarbeUndTasten.h"
#include "Steuerelemente.h"
#include "drawing/DrawingState.h"
#include "drawing/ui/DeskSzene.h"
#include "editing/Auswahl.h"
#include "editing/DeskMaus.h"
#include "editing/Doppeln.h"
#include "editing/EditingState.h"
#include "editing/Formen.h"
#include "editing/Teilen.h"
#include "editing/Verteilen.h"
#include "project/DachVerwaltungDienste.h"
#include "editing/ui/DeskBedienung.h"
#include "controls/Ereigniscodes.h"
#include "platform/Ui.h"
#include "editing/Undo.h"
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QListWidget>
#include <QPointer>

namespace app {

namespace {

// The plan panel's mouse: its hit list and hit menu.
class PlanMaus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            const auto* m = static_cast<QMouseEvent*>(e);
            const QPointF p = m->position();
            const int shift = platform::modifierCode(m->modifiers());
            if (e->type() == QEvent::MouseButtonPress)
                editing::PBlue_MouseDown(controls::knopfNummer(m->button()), shift, static_cast<float>(p.x()),
                                         static_cast<float>(p.y()));
            else if (e->type() == QEvent::MouseMove)
                editing::PBlue_MouseMove(controls::knopfMaske(m->buttons()), shift, static_cast<float>(p.x()),
                                         static_cast<float>(p.y()));
            else
                editing::PBlue_MouseUp();
            break;
        }
        case QEvent::MouseButtonDblClick: editing::PBlue_DblClick(); break;
        default: break;
        }
        return QObject::eventFilter(o, e);
    }
};

// The distribution ("&Maximal auf Dach/Zielfläche verteilen", Ctrl+M, the button IX(4) and the
// form "Sample" run the command) and the duplicating (the five items of "&Klonen" and the
// panel's "+" buttons through doDoppeln). The run uses the STOP button of the long runs.
void installiereVerteilen(MDIForm1& w)
{
    uibase::Dienste& d = uibase::dienste();
    d.befehle.insert(QStringLiteral("m_bauteil_maxverteilen"), [](int) { editing::m_bauteil_maxverteilen_Click(); });
    d.befehle.insert(QStringLiteral("m_bauteil_doppeln"),
                     [](int i) { editing::meldeDoppelErgebnis(editing::doDoppeln(static_cast<int16_t>(i))); });
    klonDienste().doDoppeln = [](int16_t typ) { return editing::doDoppeln(typ); };

    editing::Dienste& e = editing::state().dienste;
    e.zeigStopKnopf = [](bool an) { project::dachVerwaltungDienste().zeigStopKnopf(an); };
    e.stopGedrueckt = [] { return project::dachVerwaltungDienste().stopGedrueckt(); };
    e.stopZuruecksetzen = [] { project::dachVerwaltungDienste().stopZuruecksetzen(); };
    QPointer<QWidget> info = w.quickInfo;
    e.zeigQuickInfo = [info](bool an) {
        if (info)
            info->setVisible(an);
    };
}

} // namespace

void installiereEditingAnbindung(MDIForm1& w)
{
    editing::installiereEditingDienste();
    installiereFrageKorrektur();

    uibase::Dienste& d = uibase::dienste();
    d.AktBauteilNr = &editing::state().AktBauteilNr;
    d.doUndo = [](int32_t) { editing::doUndo(); };
    d.befehle.insert(QStringLiteral("m_bauteil_undo"), [](int) { editing::doUndo(); });
    d.befehle.insert(QStringLiteral("m_bauteil_redo"), [](int) { editing::doRedo(); });

    // The property editor and the outline editor. Item 1 of "m_bauteil_bearbeiten" ("&Klonen")
    // is the library's clone dialog, else whoever installed the command before.
    QPointer<MDIForm1> fenster = &w;
    d.zeigEditor = [fenster](int32_t nr) { zeigEditor(nr, fenster); };
    d.zeigRegionEditor = [fenster] { zeigRegionEditor(false, fenster); };
    const auto vorher = d.befehle.value(QStringLiteral("m_bauteil_bearbeiten"));
    d.befehle.insert(QStringLiteral("m_bauteil_bearbeiten"), [vorher](int i) {
        if (i == 0) {
            const int32_t nr = editing::state().AktBauteilNr;
            if (nr > 0 && nr <= core::state().AnzahlBauteile)
                uibase::dienste().zeigEditor(nr);
        } else if (i == 1 && uibase::dienste().klonBauteil) {
            uibase::dienste().klonBauteil(editing::state().AktBauteilNr);
        } else if (vorher) {
            vorher(i);
        }
    });

    // The shape menu and the two cuts of the component menu: at the right-click point, along x
    // for "&Horizontal aufteilen", along y for "&Vertikal aufteilen".
    d.befehle.insert(QStringLiteral("m_datei_indreieck"), [](int i) {
        editing::machdreieckneu(editing::state().AktBauteilNr, 50, static_cast<int16_t>(i));
    });
    d.befehle.insert(QStringLiteral("m_datei_keindreieck"), [](int) { editing::keinDreieck(editing::state().AktBauteilNr); });
    d.befehle.insert(QStringLiteral("m_bauteil_teilhorizontal"), [](int) { editing::doSplit(0, editing::state().KlickXmm); });
    d.befehle.insert(QStringLiteral("m_bauteil_teilvertikal"), [](int) { editing::doSplit(1, editing::state().KlickYmm); });

    // The window may go before the services are reset: they then do nothing.
    editing::Dienste& e = editing::state().dienste;
    e.bauteilListeZeile = [](const QString& zeile) { panels::list1Anhaengen(zeile); };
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
    e.setzeLed = [led, fenster](QPoint p, int32_t n) {
        if (QLabel* l = led()) {
            l->setGeometry(p.x(), p.y(), 24, 24);
            l->setText(QString::number(n));
            l->show();
            l->raise();
        }
        // The frame round the component that just became current, without waiting for a tick.
        if (auto* h = fenster ? fenster->findChild<HerzschlagAnbindung*>(QStringLiteral("Herzschlag")) : nullptr)
            h->herzschlag().aktRahmen();
    };
    e.versteckeLed = [led] {
        if (QLabel* l = led())
            l->hide();
    };
    e.bewegeLed = [led](QPoint p) {
        if (QLabel* l = led())
            l->move(p);
    };
    e.letzteListenzeileWaehlen = [] { panels::waehleList1(static_cast<int32_t>(panels::state().infolisten.List1.size()) - 1); };
    e.spielSound = [](const QString& ereignis) { spielSound(ereignis); };
    e.zeigElement = [](int32_t n) {
        if (uibase::dienste().zeigElement)
            uibase::dienste().zeigElement(n);
    };
    e.setzeDeskBild = [](const QString& bild) { uibase::state().DeskBild = bild; };

    // The mouse on the desk: the menus open at the pointer, the brush's mode is Combo4's.
    d.PinselModus = &editing::state().PinselModus;
    d.checkkey = [](int16_t taste, int16_t shift) { editing::checkkey(taste, shift); };
    e.zeigMenue = [fenster](const QString& name) {
        if (QMenu* m = fenster ? fenster->menue(name) : nullptr)
            m->exec(QCursor::pos());
    };
    e.setzeHaken = [fenster](const QString& name, bool an) {
        if (QAction* a = fenster ? fenster->aktion(name) : nullptr) {
            a->setCheckable(true);
            a->setChecked(an);
        }
    };
    e.setzeMenuePunkt = [fenster](const QString& name, bool sichtbar, const QString& text) {
        if (QAction* a = fenster ? fenster->aktion(name) : nullptr) {
            a->setVisible(sichtbar);
            if (sichtbar)
                a->setText(text);
        }
    };
    e.zeigeLi1 = [fenster](const QString& text) {
        if (fenster)
            fenster->li[1]->setText(text);
    };
    e.zeigEditor = [](int32_t nr) {
        if (uibase::dienste().zeigEditor)
            uibase::dienste().zeigEditor(nr);
    };
    e.List2_Click = [] {
        if (uibase::dienste().List2_Click)
            uibase::dienste().List2_Click();
    };
    e.updateRegions = [] {
        if (herzschlagDienste().updateRegions)
            herzschlagDienste().updateRegions();
    };
    installiereVerteilen(w);
    if (w.PBlue) {
        w.PBlue->setMouseTracking(true);
        w.PBlue->installEventFilter(new PlanMaus(w.PBlue));
    }
    // The keys of the desk and the plan panel.
    for (Bildfeld* feld : {w.PDesk, w.PBlue})
        if (feld)
            QObject::connect(feld, &Bildfeld::tasteGedrueckt, feld, [](int taste, int shift) {
                editing::checkkey(tastenCode(taste), shift);
            });

    w.aktualisiereFreigaben();
}

} // namespace app
