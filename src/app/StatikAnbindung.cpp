#include "StatikAnbindung.h"
#include "MDIForm1.h"
#include "uibase/Dienste.h"
#include "controls/CoolCommand.h"
#include "controls/ctlFlip.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "mounting/MountingState.h"
#include "reports/Listenzeilen.h"
#include "reports/ui/ListenFenster.h"
#include "statics/StatikAnzeige.h"
#include "statics/StaticsState.h"
#include "statics/Statikbefehle.h"
#include "statics/ui/FMeldung.h"
#include "statics/ui/FStatik.h"
#include <QComboBox>
#include <QListWidget>
#include <QPointer>
#include <memory>

namespace app {

void installiereStatikAnbindung(MDIForm1& w)
{
    uibase::Dienste& d = uibase::dienste();
    QPointer<controls::CoolCommand> knopf = w.CoolCommand1[0];
    QPointer<controls::ctlFlip> leiste = w.pDownbarHolder;
    QPointer<QComboBox> projekt = w.Combo1, dach = w.Combo2;
    // The services outlive a main window in tests: they hold it weakly.
    QPointer<MDIForm1> haupt = &w;

    // The statics window lives with the main window: created on first use, minimised.
    auto fenster = std::make_shared<QPointer<statics::FStatik>>();
    auto hole = [fenster, haupt, knopf, projekt, dach]() -> statics::FStatik* {
        if (!*fenster) {
            auto* f = new statics::FStatik(haupt);
            f->projektDachText = [projekt, dach] {
                return (projekt ? projekt->currentText() : QString()) + QStringLiteral("/") +
                       (dach ? dach->currentText() : QString());
            };
            f->setWindowState(Qt::WindowMinimized);
            if (knopf) {
                QFont schrift = knopf->Font();
                schrift.setBold(true);
                knopf->setFont(schrift);
            }
            *fenster = f;
        }
        return *fenster;
    };
    d.FStatik = [hole]() -> QWidget* { return hole(); };
    d.generateTabs = [hole] { hole()->generateTabs(); };

    // The end of a statics run: the window on the group, minimised, the bar button blinking.
    statics::Dienste& sd = statics::dienste();
    sd.zeigeFStatik = [hole] { hole()->show(); };
    sd.generateTabs = [hole] { hole()->generateTabs(); };
    sd.showUp = [hole](int32_t g) { hole()->showUp(g); };
    sd.minimiereFStatik = [hole] { hole()->showMinimized(); };
    sd.setBlinking = [knopf](bool an) {
        if (knopf)
            knopf->setBlinking(an);
    };
    sd.doBlink = [leiste](int an) {
        if (leiste)
            leiste->doBlink(static_cast<int16_t>(an));
    };

    // The verdict after a mounting run: a new message each time, gone by itself.
    mounting::state().dienste.FMeldung = [haupt] { new statics::FMeldung(haupt); };
    // The statics lists read a verdict as the statics window does: UNBESTIMMT once the roof or
    // the site moved on since the run.
    reports::listenQuellen().statikUrteil = statics::zeilenMitUrteilJetzt;

    // The commands of the menus "&Bauteil" and "&Montage" and the buttons Command24(0..4).
    // A statics run writes the groups' result files: an open statics list shows the new ones.
    d.befehle.insert(QStringLiteral("m_statik"), [](int) {
        statics::statikDerGruppe(editing::state().AktBauteilNr);
        reports::ListenFenster::dachGeaendertWennOffen(reports::ListenFenster::Anlass::Statik);
    });
    const auto alle = [](int) {
        statics::statikAllerGruppen();
        reports::ListenFenster::dachGeaendertWennOffen(reports::ListenFenster::Anlass::Statik);
    };
    d.befehle.insert(QStringLiteral("m_statikAlleGruppen"), alle);
    d.befehle.insert(QStringLiteral("m_statikAlleGruppen2"), alle);
    d.befehle.insert(QStringLiteral("m_statikfensterzeigen"), [hole](int) {
        statics::FStatik* f = hole();
        f->generateTabs();
        f->setWindowState(f->windowState() & ~Qt::WindowMinimized);
        f->show();
        f->raise();
    });
    d.befehle.insert(QStringLiteral("m_zeiglast"), [](int k) { statics::zeigLast(k); });
    d.CheckAreaX = [] { return statics::lastflaechenTest(); };

    // The load-info panel follows the component under the mouse.
    QPointer<QListWidget> liste = w.LastInfoList;
    drawing::state().dienste.lastinfoupdate = [liste] {
        if (!liste)
            return;
        liste->clear();
        liste->addItems(statics::lastinfoZeilen(editing::state().MausBauteilNr));
    };
    d.SpecialInfo = [](QString&) { drawing::state().dienste.lastinfoupdate(); };
    w.aktualisiereFreigaben();
}

} // namespace app
