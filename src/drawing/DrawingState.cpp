#include "DrawingState.h"
#include "core/Hilfen.h"
#include "core/Protokoll.h"
#include "platform/Ui.h"

namespace drawing {

Dienste State::standardDienste()
{
    Dienste d;
    d.allesneu = [](int) {
        // Until the full redraw exists: it would start by recomputing the scale.
        if (!state().ansicht.AnsichtSperre)
            state().ansicht.machxy();
    };
    d.hideBauteile = [] {};
    d.zeigePDesk = [] {};
    d.zeigStatus = [](const QString& text) { ::zeigStatus(text); };
    d.dachGroesseUebernehmen = [](int32_t, int32_t) {};
    d.dachGeaendert = [] {};
    d.zeigbauteil = [](int32_t, int, int) {};
    d.versteckeBild = [](int32_t) {};
    d.bildNachVorn = [](int32_t) {};
    d.bufferREIN = [] {};
    d.bufferRAUS = [] {};
    // 15: the four-way arrow.
    d.zeigerVerschieben = [](bool an) { platform::ui().setScreenPointer(an ? 15 : 0); };
    d.lastinfoupdate = [] {};
    d.windrichtungsKnoepfe = [](bool) {};
    d.prot = [](const QString& text) { schreibProt(text); };
    return d;
}

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State(); }

} // namespace drawing
