#include "MontageAnbindung.h"
#include "uibase/Dienste.h"
#include "Herzschlag.h"
#include "MDIForm1.h"
#include "controls/CoolCommand.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreHooks.h"
#include "drawing/DrawingState.h"
#include "drawing/Uebersicht.h"
#include "mounting/Gruppenstatistik.h"
#include "mounting/Montageinfo.h"
#include "mounting/ui/MontageFenster.h"
#include "drawing/Bauteilbilder.h"
#include "editing/EditingState.h"
#include "editing/Sperrtest.h"
#include "mounting/Montage.h"
#include "mounting/MontageMenue.h"
#include "mounting/Schienenpruefung.h"
#include "Sounds.h"
#include "mounting/Montagegruppen.h"
#include "mounting/MountingState.h"
#include "reports/ui/ListenFenster.h"
#include "statics/Statik.h"
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <memory>

namespace app {

void installiereMontageAnbindung()
{
    mounting::installiereMontageDienste();
    uibase::Dienste& d = uibase::dienste();
    // The one entry of a mounting run; the component menu's "&Montage" shows the dialog.
    d.Montage = [](int autoModus, int noShow) { mounting::Montage(autoModus, noShow); };
    d.befehle.insert(QStringLiteral("m_bauteiMontage"), [](int) {
        if (uibase::dienste().Montage)
            uibase::dienste().Montage(0, 0);
    });
    herzschlagDienste().BlockAutoSave = &mounting::state().BlockAutoSave;
    // The statics of a group serve the menu and, through the forwarding below, the run.
    // A statics run writes the group's result file: an open statics list shows the new one.
    d.machStatik = [](int32_t g) {
        statics::machStatik(g);
        reports::ListenFenster::dachGeaendertWennOffen(reports::ListenFenster::Anlass::Statik);
    };
    mounting::Dienste& md = mounting::state().dienste;
    md.machStatik = [](int32_t g) {
        if (uibase::dienste().machStatik)
            uibase::dienste().machStatik(g);
    };
    md.spielSound = [](const QString& ereignis) { spielSound(ereignis); };
    // The menu "&Montage" and the rail-span check of "&Datei", "&Test".
    const std::pair<const char*, void (*)()> menue[] = {
        {"m_montageGruppenFreigaben", mounting::m_montageGruppenFreigaben_Click},
        {"m_montageautomatik", mounting::m_montageautomatik_Click},
        {"m_montagevollautomatik", mounting::m_montagevollautomatik_Click},
        {"m_montageGruppenZaubern", mounting::m_montageGruppenZaubern_Click},
        {"m_montageAlleGruppenMontieren", mounting::m_montageAlleGruppenMontieren_Click},
        {"m_montagealleteileloeschen", mounting::m_montagealleteileloeschen_Click},
        {"m_montageteileManuellNeuGruppieren", mounting::m_montageteileManuellNeuGruppieren_Click},
        {"m_schienenlaengentest", mounting::PruefeSchienenTragweiten},
    };
    for (const auto& [name, befehl] : menue)
        d.befehle.insert(QString::fromLatin1(name), [befehl](int) { befehl(); });
    d.befehle.insert(QStringLiteral("m_bauteil_MontagegruppeSelektieren"), [](int) {
        mounting::m_bauteil_MontagegruppeSelektieren(editing::state().AktBauteilNr);
    });
    d.befehle.insert(QStringLiteral("m_bauteil_MontagegruppeModuleSelektieren"), [](int) {
        mounting::m_bauteil_MontagegruppeModuleSelektieren(editing::state().AktBauteilNr);
    });
    // The overlap test keeps the window alive with one heartbeat; the button shows the result
    // and redraws every component.
    editing::state().dienste.herzschlag = [] { TimerAnimation_Timer(); };
    d.Sperrtest = [] {
        editing::Sperrtest(0, 0, 0);
        drawing::zeigBauteile();
    };
}

void installiereMontageFenster(MDIForm1& w)
{
    uibase::Dienste& d = uibase::dienste();
    controls::CoolCommand* knopf = w.CoolCommand1[2];
    // The warnings window lives while it is loaded: created on demand, gone when closed.
    auto fenster = std::make_shared<QPointer<Warnungsfenster>>();
    const auto setzeFett = [knopf](bool fett) {
        if (!knopf)
            return;
        QFont f = knopf->Font();
        f.setBold(fett);
        knopf->setFont(f);
    };
    d.f_warning = [fenster, setzeFett, &w]() -> QWidget* {
        if (!*fenster) {
            auto* f = new Warnungsfenster(&w);
            f->setAttribute(Qt::WA_DeleteOnClose);
            QObject::connect(f, &Warnungsfenster::geschlossen, f, [setzeFett] { setzeFett(false); });
            *fenster = f;
            setzeFett(true);
        }
        return *fenster;
    };
    core::hooks().warnungenBeachten = [knopf] {
        if (QWidget* f = uibase::dienste().f_warning ? uibase::dienste().f_warning() : nullptr)
            f->showMinimized();
        if (knopf)
            knopf->setBlinking(true);
    };

    auto* info = new InfoGruppen(&w, w.PDesk);
    drawing::state().dienste.zeigInfoGruppen = [info = QPointer<InfoGruppen>(info)](const QStringList& zeilen) {
        if (info)
            info->zeige(zeilen);
    };
    drawing::state().dienste.erneuereInfoGruppen = [info = QPointer<InfoGruppen>(info)] {
        if (info)
            info->erneuere();
    };

    // The panels "Leistung", "Montageinfo" and "Montagetyp".
    mounting::Dienste& md = mounting::state().dienste;
    QPointer<QLabel> leistung = w.Label11[0], flaeche = w.Label11[1], typ = w.Label11[5];
    QPointer<QListWidget> liste = w.List4;
    md.zeigLeistung = [leistung, flaeche](const QString& p, const QString& a) {
        if (leistung)
            leistung->setText(p);
        if (flaeche)
            flaeche->setText(a);
    };
    md.zeigMontageinfo = [liste, typ](const QStringList& zeilen, const QString& typText) {
        if (liste) {
            liste->clear();
            liste->addItems(zeilen);
        }
        if (typ)
            typ->setText(typText);
    };
    editing::state().dienste.zeigmontageinfo = [](int32_t g) { mounting::zeigmontageinfo(g); };

    // The heartbeat's refresh of stale statistics rebuilds the overview list (which takes over
    // the roof's figures): appending the roof's lines at every change let the list grow
    // without end.
    HerzschlagDienste& hd = herzschlagDienste();
    hd.Gesamtstatistik = [](int32_t) {
        const QStringList zeilen = drawing::uebersichtZeilen();
        if (const auto& f = drawing::state().dienste.zeigUebersicht)
            f(zeilen);
    };
    // The header's roof line names the roof on the desk; with none (a project without roofs, a
    // roof dropped with its project) it is empty, whatever the last roof left in memory.
    hd.zeigGruppenInfo = [](int32_t) { return dachAufDemDesk() ? mounting::zeigGruppenInfo() : QString(); };
    w.aktualisiereFreigaben();
}

} // namespace app
