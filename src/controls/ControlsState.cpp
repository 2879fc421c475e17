#include "ControlsState.h"

namespace controls {

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State{}; }

void meldeFehler(const QString& text)
{
    if (state().fehlerAufzeichner)
        state().fehlerAufzeichner(text);
}

} // namespace controls
