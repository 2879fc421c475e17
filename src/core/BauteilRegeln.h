#pragma once
#include "Bauteil.h"

// The completion rules every component reader applies after a record is complete:
// actual size from the nominal size, toolbox texts and bill-of-materials texts from name,
// picture and Id, and the upgrade of old part records that lack their library Id (which
// marks the current roof changed).
void ergaenzeBauteil(Bauteil& b);
// The same rules without the announcement: true when the record was upgraded, so that a loader
// announces the changed roof only once the load has succeeded.
[[nodiscard]] bool ergaenzeOhneMeldung(Bauteil& b);
