#include "DachDienste.h"

namespace project {

DachDienste& dachDienste()
{
    static DachDienste d;
    return d;
}

void resetDachDienste() { dachDienste() = DachDienste(); }

} // namespace project
