#include "ProjectState.h"

namespace project {

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State(); }

} // namespace project
