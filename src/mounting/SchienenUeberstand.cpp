#include "SchienenUeberstand.h"

namespace mounting {

// No overhang rules yet: the walk goes on unchanged at these points.
void ueberstandWarnungC(SplitLauf&) {}
void ueberstandLinks(SplitLauf&) {}
void ueberstandRechts(SplitLauf&) {}
void ueberstandEnde(SplitLauf&) {}

} // namespace mounting
