#include "AppState.h"

namespace app {

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State(); }

} // namespace app
