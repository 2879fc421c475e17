#include "StaticsState.h"

namespace statics {

State& state()
{
    static State s;
    return s;
}

Dienste& dienste()
{
    static Dienste d;
    return d;
}

void resetState() { state() = State(); }

void resetDienste() { dienste() = Dienste(); }

} // namespace statics
