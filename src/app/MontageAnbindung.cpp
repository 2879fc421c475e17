#include "MontageAnbindung.h"
#include "Dienste.h"
#include "Herzschlag.h"
#include "drawing/Bauteilbilder.h"
#include "editing/EditingState.h"
#include "editing/Sperrtest.h"
#include "mounting/Montagegruppen.h"
#include "mounting/MountingState.h"

namespace app {

void installiereMontageAnbindung()
{
    mounting::installiereMontageDienste();
    Dienste& d = dienste();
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
