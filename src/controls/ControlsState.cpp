/*
 * Holds the controls' shared state in one static object, built at first use, and routes failure
 * texts and pointer questions through its replaceable callbacks.
 */
#include "ControlsState.h"
#include <QCursor>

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

QPoint zeigerPosition()
{
    State& s = state();
    s.zeiger.position = s.zeigerPosition ? s.zeigerPosition() : QCursor::pos();
    s.zeiger.veraltet = false;
    return s.zeiger.position;
}

} // namespace controls
