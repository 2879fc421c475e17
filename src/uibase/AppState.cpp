/*
 * Keeps the one shared State, built on first use.
 */
#include "AppState.h"

namespace uibase {

State& state()
{
    static State s;
    return s;
}

// Assigns in place, so held references stay valid.
void resetState() { state() = State(); }

} // namespace uibase
