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
    if (state().zeigerPosition)
        return state().zeigerPosition();
    return QCursor::pos();
}

} // namespace controls
