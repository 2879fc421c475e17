#include "Einstellungen.h"

namespace core {

Einstellungen& einstellungen()
{
    static Einstellungen e;
    return e;
}

void resetEinstellungen() { einstellungen() = Einstellungen(); }

} // namespace core
