#pragma once
#include "Bauteil.h"

// The completion rules every component reader applies after a record is complete.
void ergaenzeBauteil(Bauteil& b);
