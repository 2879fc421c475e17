#include "MountingState.h"

namespace mounting {

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State(); }

} // namespace mounting
