/*
 * Hands out the roof code's callback table by reference and resets it.
 */
#include "DachDienste.h"
#include "DienstVorgabe.h"

namespace project {

DachDienste& dachDienste() { return dienstInstanz<DachDienste>(); }

void resetDachDienste() { dienstZuruecksetzen<DachDienste>(); }

} // namespace project
