#include "DachAnsichtAnbindung.h"
#include "mounting/Gruppenstatistik.h"
#include "uibase/Dienste.h"
#include "Herzschlag.h"
#include "MDIForm1.h"
#include "drawing/ui/Rastergenerator.h"
#include "core/BauteilAbfragen.h"
#include "core/Syntax.h"
#include "drawing/DrawingState.h"
#include "drawing/Uebersicht.h"
#include "drawing/ui/DeskSzene.h"
#include "drawing/ui/NaviBild.h"
#include "editing/EditingState.h"
#include "panels/SeitenpanelWidgets.h"
#include "reports/Dachdruck.h"
#include "project/DachDienste.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace app {

namespace {

int32_t fuehrendeNr(const QStringList& liste, int32_t k)
{
    return k >= 0 && k < liste.size() ? fuehrendeZahlLong(liste.at(k)) : 0;
}

// The invisible frame that gives the overview its place; it re-fits the overview on resize.
class NaviRahmen : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent*) override
    {
        if (const auto& f = uibase::dienste().sizePicture2)
            f();
    }
};

// A press on List3 rebuilds the overview.
class ListeDruck : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            drawing::zeigbauteilegesamt();
        return QObject::eventFilter(o, e);
    }
};

} // namespace

void installiereDachAnsicht(MDIForm1& w)
{
    uibase::Dienste& d = uibase::dienste();
    drawing::State& ds = drawing::state();

    // The overview navigator fills the panel "Minimap" inside its frame.
    auto* rahmen = new NaviRahmen(panels::panelInhalt(w.cx[0]));
    rahmen->setObjectName(QStringLiteral("FramePicture2"));
    auto* spalte = new QVBoxLayout(panels::panelInhalt(w.cx[0]));
    spalte->setContentsMargins(4, 4, 4, 4);
    spalte->addWidget(rahmen);
    auto* zoom = new QHBoxLayout;
    zoom->setSpacing(2);
    for (QPushButton* k : w.Command5)
        zoom->addWidget(k);
    zoom->addStretch();
    spalte->addLayout(zoom);
    QPointer<drawing::NaviBild> navi = new drawing::NaviBild(rahmen);
    QPointer<QWidget> hinten = w.PictureBack;
    QPointer<QWidget> rahmenZeiger = rahmen;
    d.sizePicture2 = [navi, hinten, rahmenZeiger] {
        if (navi && hinten && rahmenZeiger)
            navi->setGeometry(drawing::naviPlatz(rahmenZeiger->rect(), hinten->size()));
    };
    ds.dienste.naviNeuZeichnen = [navi] {
        if (navi)
            navi->update();
    };

    // The roof overview in List3, rebuilt by a press on the list and after each roof load.
    QPointer<QListWidget> liste = w.List3;
    // Without a roof on the desk (a project without roofs, a roof dropped with its project) it
    // lists nothing of the components the last roof left in memory.
    ds.dienste.zeigUebersicht = [liste](const QStringList& zeilen) {
        if (!liste)
            return;
        liste->clear();
        if (dachAufDemDesk())
            liste->addItems(zeilen);
    };
    ds.dienste.statistikUebernehmen = [](const MontageSummen& s) { mounting::uebernimmDachStatistik(s); };
    w.List3->viewport()->installEventFilter(new ListeDruck(w.List3));
    project::dachDienste().zeigbauteilegesamt = [] { drawing::zeigbauteilegesamt(); };

    // The quick-info box and what the hover leaves for the heartbeat.
    QPointer<QWidget> box = w.quickInfo;
    QPointer<QLabel> text = w.quickInfoText;
    ds.dienste.zeigQuickInfo = [box, text](bool sichtbar, int32_t links, int32_t oben, const QStringList& zeilen) {
        if (!box || !text)
            return;
        if (!sichtbar) {
            box->hide();
            return;
        }
        text->setText(zeilen.join(QLatin1Char('\n')));
        box->move(links, oben);
        box->show();
        box->raise();
    };
    editing::State& es = editing::state();
    d.QuickInfoNr = &es.QuickInfoNr;
    HerzschlagDienste& hd = herzschlagDienste();
    hd.QuickInfoX = &es.QuickInfoX;
    hd.QuickInfoY = &es.QuickInfoY;
    hd.zeigInfo = [](int32_t nr, int32_t x, int32_t y) { drawing::zeigInfo(nr, x, y); };

    // Roof pictures and the printout.
    ds.dachbild.daten = [] {
        const project::State& ps = project::state();
        drawing::DachbildDaten b;
        b.projektListenNr = fuehrendeNr(ps.Combo1, ps.Combo1ListIndex);
        b.dachListenNr = fuehrendeNr(ps.Combo2, ps.Combo2ListIndex);
        b.Projektnummer = ps.projekt.Projektnummer;
        b.DachNummer = ps.dach.DachNummer;
        b.DachXmm = ps.dach.DachXmm;
        b.DachYmm = ps.dach.DachYmm;
        return b;
    };
    QPointer<drawing::DeskView> sicht = w.DeskSicht;
    ds.dachbild.deskAufnahme = [sicht](const QRect& r) { return sicht ? sicht->aufnahme(r) : QImage(); };
    ds.dachbild.drucken = reports::druckeBildAlsDokument;
    // The quick bar's buttons stay out of every picture taken of the desk.
    QPointer<MDIForm1> hf = &w;
    d.befehle.insert(QStringLiteral("m_dach_bildspeichern"), [hf](int) {
        if (hf)
            hf->ixButtonsAus();
        drawing::m_dach_bildspeichern_Click();
        if (hf)
            hf->ixButtonsAn();
    });
    project::dachDienste().savedachbild = [] { drawing::savedachbild(); };
    project::dachWechselDienste().autobildspeichern = [hf] {
        if (hf)
            hf->ixButtonsAus();
        drawing::m_dach_autobildspeichern();
        if (hf)
            hf->ixButtonsAn();
    };

    QPointer<MDIForm1> fenster = &w;
    d.zeigRastergenerator = [fenster] { zeigRastergenerator(fenster); };

    w.aktualisiereFreigaben();
    d.sizePicture2();
}

} // namespace app
