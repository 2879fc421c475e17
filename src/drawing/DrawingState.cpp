#include "DrawingState.h"
#include "core/Protokoll.h"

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
    d.zeigStatus = [](const QString&) {};
    d.dachGroesseUebernehmen = [](int32_t, int32_t) {};
    d.dachGeaendert = [] {};
    d.zeigbauteil = [](int32_t, int, int) {};
    d.versteckeBild = [](int32_t) {};
    d.bildNachVorn = [](int32_t) {};
    d.bufferREIN = [] {};
    d.bufferRAUS = [] {};
    d.zeigerVerschieben = [](bool) {};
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
