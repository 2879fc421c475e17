#include "ProjektAnbindung.h"
#include "panels/Infolisten.h"
#include "uibase/AppState.h"
#include "uibase/Dienste.h"
#include "MDIForm1.h"
#include "core/EinstellungsDienste.h"
#include "project/ui/ProjektDialog.h"
#include "drawing/DrawingState.h"
#include "library/Bibliothek.h"
#include "project/DachDatei.h"
#include "project/DachDienste.h"
#include "project/DachMenue.h"
#include "project/DachWechsel.h"
#include "project/ProjectState.h"
#include "project/ProjektDialogLogik.h"
#include "project/ProjektLoeschen.h"
#include <QAction>
#include <QListWidget>
#include <QPushButton>

namespace app {

namespace {

void registriereMenue()
{
    QHash<QString, std::function<void(int)>>& b = uibase::dienste().befehle;
    b.insert(QStringLiteral("m_dach_dachoeffnen"), [](int) { project::m_dach_dachoeffnenClick(); });
    b.insert(QStringLiteral("m_dach_dachspeichern"), [](int) { project::m_dach_dachspeichernClick(); });
    b.insert(QStringLiteral("m_dach_dachspeichernSiko"), [](int) { project::m_dach_dachspeichernSikoClick(); });
    b.insert(QStringLiteral("m_dach_dachspeichernunter"), [](int) { project::m_dach_dachspeichernunterClick(); });
    b.insert(QStringLiteral("m_dach_loeschen"), [](int) { project::m_dach_loeschenClick(); });
    b.insert(QStringLiteral("m_dach_neuesprojekt"), [](int) { project::m_dach_neuesprojektClick(); });
    b.insert(QStringLiteral("m_dach_projektoeffnen"), [](int) { project::m_dach_projektoeffnenClick(); });
    b.insert(QStringLiteral("m_dach_dateibeenden"), [](int) {
        if (uibase::state().BeendenLaeuft || !project::m_dach_dateibeendenClick())
            return;
        // The closing handler must not run the exit command a second time.
        uibase::state().BeendenLaeuft = 1;
        if (uibase::state().Hauptfenster)
            uibase::state().Hauptfenster->close();
    });

    // Commands whose work lies with another subsystem: present once its service is.
    const project::DachMenueDienste& d = project::dachMenueDienste();
    if (d.dachexportieren && d.zeigEMail)
        b.insert(QStringLiteral("m_dach_dachperemailsenden"), [](int) { project::m_dach_dachperemailsendenClick(); });
    if (d.LeereDaecherLoeschen)
        b.insert(QStringLiteral("m_dach_leereloeschen"), [](int) { project::m_dach_leereloeschenClick(); });
    if (d.montageTeileLoeschen)
        b.insert(QStringLiteral("m_dach_montageteiledergruppeloeschen"),
                 [](int) { project::m_dach_montageteiledergruppeloeschenClick(); });
    if (d.adjustSelection && d.adjustLuft && d.setzeBauteileJustiert)
        b.insert(QStringLiteral("m_dach_justieren"), [](int i) { project::m_dach_justierenClick(i); });
    if (d.zeigListe)
        b.insert(QStringLiteral("m_dach_Stueckliste"), [](int i) { project::m_dach_StuecklisteClick(i); });
}

} // namespace

void installiereProjektAnbindung(MDIForm1& w)
{
    project::installiereDachWechsel();
    for (int i = 0; i < 2; ++i)
        QObject::connect(w.Command3[static_cast<size_t>(i)], &QPushButton::clicked, &w,
                         [i] { project::MachNeuesProjekt(i); });

    project::projektDialogDienste().zeigProjektDialog = [&w] { zeigProjektDialog(&w); };
    // A new project gets its first roof through the menu's "&Neues Dach".
    project::projektDialogDienste().neuesDach = [&w](int i) { w.menuBefehl(QStringLiteral("m_dach_neuesdach"), i); };

    project::DachWechselDienste& d = project::dachWechselDienste();
    d.leereListen = [] { panels::leereInfolisten(); };
    // A refreshing load takes every component's library fields from the library as it is now.
    d.aktualisiereAusTool = [](int32_t i) { return ::aktualisiereAusTool(i); };
    d.zeigPictureBack = [&w] { w.PictureBack->show(); };
    d.hauptdachMenueGeaendert = [&w] {
        if (QAction* a = w.aktion(QStringLiteral("m_zurückzumHauptdach")))
            a->setVisible(project::state().ZurueckZumHauptdachSichtbar);
    };
    d.texti = [](int i) {
        const auto& t = drawing::state().ansicht.Texti;
        return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : QString();
    };
    d.setzeTexti = [](int i, const QString& t) { drawing::setzeTexti(i, t); };
    d.ansichtSperre = [](bool an) { drawing::state().ansicht.AnsichtSperre = an ? 1 : 0; };
    d.machDeskGanzesDach = [](float f) { drawing::machDeskGanzesDach(f); };
    d.machxy = [] { drawing::machxy(); };
    d.allesneu = [](int i) { drawing::state().dienste.allesneu(i); };

    // The roof size of the view and its two change rules (the hidden roof width and height fields).
    drawing::Dienste& z = drawing::state().dienste;
    z.dachGroesseUebernehmen = [](int32_t breite, int32_t hoehe) {
        project::Dach& dach = project::state().dach;
        dach.DachXmm = breite;
        dach.DachYmm = hoehe;
        project::markiereDachGeaendert();
    };
    z.dachGeaendert = [] { project::markiereDachGeaendert(); };
    project::DachDienste& dd = project::dachDienste();
    dd.dachBreite = [] { return drawing::state().ansicht.DachBreite; };
    dd.dachHoehe = [] { return drawing::state().ansicht.DachHoehe; };

    // The data-folder dialog saves a changed roof before it opens, leaves the project before
    // the folder changes and lets the roof go before the library is reloaded.
    core::EinstellungsDienste& e = core::einstellungsDienste();
    e.dachGeaendert = [] { return project::dienste().dachGeaendert(); };
    e.savedach = [] { return project::dienste().savedach(); };
    e.aenderungenVerwerfen = [] { return project::aenderungenVerwerfen(); };
    e.dachLoslassen = [] { project::dachLoslassen(); };
    e.projektLoslassen = [] { project::projektLoslassen(); };

    // What points at this window goes back to the stand-ins with it.
    QObject::connect(&w, &QObject::destroyed, [] {
        project::DachWechselDienste& dw = project::dachWechselDienste();
        dw.leereListen = [] {};
        dw.zeigPictureBack = [] {};
        dw.hauptdachMenueGeaendert = [] {};
        project::projektDialogDienste().neuesDach = [](int) {};
        // Without a window the dialog cannot be answered: that is a cancel.
        project::projektDialogDienste().zeigProjektDialog = [] {
            project::state().ProjektEingabe.Projektnummer = -1;
            project::state().ProjektEingabe.Dirty = 0;
        };
    });

    registriereMenue();
    w.aktualisiereFreigaben();
}

} // namespace app
