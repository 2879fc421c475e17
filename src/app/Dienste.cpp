#include "Dienste.h"

namespace app {

Dienste& dienste()
{
    static Dienste d;
    return d;
}

void resetDienste() { dienste() = Dienste(); }

} // namespace app
