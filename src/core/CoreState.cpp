#include "CoreState.h"

namespace core {

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State(); }

} // namespace core
