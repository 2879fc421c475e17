#include "MountingState.h"
#include "editing/EditingState.h"

namespace mounting {

State& state()
{
    static State s;
    return s;
}

void resetState() { state() = State(); }

void installiereMontageDienste()
{
    editing::state().dienste.aktMontageLauf = [] {
        return editing::MontageLauf{state().aktMontageNummer, state().aktMontageTyp};
    };
}

} // namespace mounting
