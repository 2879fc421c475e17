#pragma once
#include <cstdint>

// The rail-span check: free stretches of the group rails, between the points where a part
// under the rail holds it and from each rail end to its nearest such point, that are longer
// than the user allows. Reads the components only; every over-long stretch is a warning.
namespace mounting {

// The menu command "&Schienenlängen Test": asks for the largest free length and checks the
// rails of every group by its mounting type; the total goes to the protocol and a message.
void PruefeSchienenTragweiten();

// Checks the live rails of group gruppe on layer lOben against the live parts of the group
// on layer lUnten; minimum is the largest allowed free length (mm). The number of over-long
// stretches, each reported through meldeWarnung.
int32_t pruefeSchienenTragweite(int32_t lOben, int32_t lUnten, int32_t minimum, int32_t gruppe);

} // namespace mounting
