#pragma once
#include "drawing/Schriften.h"

namespace controls {

// The controls take their faces by the program's one rule (drawing/Schriften.h).
using drawing::installierteFamilie;
using drawing::windowsSchrift;

} // namespace controls
