#pragma once
#include <cstdint>

// The overlap test of the whole roof: every live component that another one covers (a module
// on a blocking area or on another module, a mounting part on a blocking component) is
// counted by layer, and exact duplicates (same place, size and layer) are deleted, the later
// copy each time. The button "Sperrtest" runs it with messages; a mounting run runs it quietly
// for the modules only and reports the count itself.
namespace editing {

// Msgtyp 0 shows the result; Nurmodule not 0 tests only modules; dontSave not 0 keeps the
// roof from being saved and reloaded after duplicates were deleted. Returns the number of
// covered components; the selection is the one before the test.
int32_t Sperrtest(int16_t Msgtyp, int16_t Nurmodule, int16_t dontSave);

} // namespace editing
