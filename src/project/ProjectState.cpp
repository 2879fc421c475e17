/*
 * Holds the one shared State, built on first use.
 */
#include "ProjectState.h"
#include "ProjektSperre.h"

namespace project {

State& state()
{
    static State s;
    return s;
}

void resetState()
{
    // Comes first, as the reset zeroes this handle.
    gebeSperreFrei(state().ProjektSperreNr);
    state() = State();
}

} // namespace project
