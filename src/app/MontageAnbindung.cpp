#include "MontageAnbindung.h"
#include "Dienste.h"
#include "Herzschlag.h"
#include "drawing/Bauteilbilder.h"
#include "editing/EditingState.h"
#include "editing/Sperrtest.h"
#include "mounting/Montage.h"
#include "mounting/MontageMenue.h"
#include "mounting/Schienenpruefung.h"
#include "Sounds.h"
#include "mounting/Montagegruppen.h"
#include "mounting/MountingState.h"

namespace app {

void installiereMontageAnbindung()
{
    mounting::installiereMontageDienste();
    Dienste& d = dienste();
    // The one entry of a mounting run; the component menu's "&Montage" shows the dialog.
    d.Montage = [](int autoModus, int noShow) { mounting::Montage(autoModus, noShow); };
    d.befehle.insert(QStringLiteral("m_bauteiMontage"), [](int) {
        if (dienste().Montage)
            dienste().Montage(0, 0);
    });
    herzschlagDienste().BlockAutoSave = &mounting::state().BlockAutoSave;
    // The statics install their work in the window's services; the run reaches it there.
    mounting::Dienste& md = mounting::state().dienste;
    md.machStatik = [](int32_t g) {
        if (dienste().machStatik)
            dienste().machStatik(g);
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

} // namespace app
