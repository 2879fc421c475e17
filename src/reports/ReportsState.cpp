/*
 * Keeps the one State, built on first use; resetState overwrites it in place, so references to it
 * stay valid.
 */
#include "ReportsState.h"

namespace reports {

State& state()
{
    static State s;
    return s;
}

void resetState()
{
    state() = State{};
}

} // namespace reports
