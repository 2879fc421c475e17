#include "PanelsState.h"

namespace panels {

ToolboxDienste ToolboxZustand::standardDienste()
{
    ToolboxDienste d;
    d.zelleNeu = [](int32_t) {};
    d.zelleAufBildschirm = [](int32_t) { return QRect(); };
    // state() runs only when the service is called; calling it while State is being built would
    // re-enter its initialisation.
    d.zeigKomponentenliste = [](const QRect&) { state().toolbox.popToolAuswahl = -1; };
    d.zeigToolEditor = [] { state().toolbox.ToolEditNr = 0; };
    d.zeigLeistung = [](int, int32_t) {};
    d.taste = [](int, int) {};
    d.setzeDeskBild = [](const QString&) {};
    return d;
}

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State(); }

} // namespace panels
