#pragma once
#include "SchienenSplitter.h"

// The overhang rules of the rail splitter, at the four points of its walk where the rail's
// overhang beyond the modules is checked. Each may move the current piece's start or end and
// report a warning.
namespace mounting {

// At a module start (along X only).
void ueberstandWarnungC(SplitLauf& lauf);
// At a support after a module start.
void ueberstandLinks(SplitLauf& lauf);
// When a piece is cut between the first and second support after a module end, the end set.
void ueberstandRechts(SplitLauf& lauf);
// When the list ends with a module end followed by one support, the end set.
void ueberstandEnde(SplitLauf& lauf);

} // namespace mounting
