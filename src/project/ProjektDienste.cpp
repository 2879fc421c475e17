#include "ProjektDienste.h"

namespace project {

ProjektDienste& dienste()
{
    static ProjektDienste d;
    return d;
}

void resetDienste() { dienste() = ProjektDienste(); }

} // namespace project
