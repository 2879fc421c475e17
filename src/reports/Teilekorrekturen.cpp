/*
 * Registers korrekturenDerTeileliste as a service in the shared mounting state.
 */
#include "Artikelliste.h"
#include "mounting/MountingState.h"

namespace reports {

void installiereTeilekorrekturen()
{
    mounting::state().dienste.korrekturenDerTeileliste = korrekturenDerTeileliste;
}

} // namespace reports
