/*
 * Keeps one shared hook table; a reset assigns empty entries in place, so references stay valid.
 */
#include "CoreHooks.h"

namespace core {

Hooks& hooks()
{
    static Hooks h;
    return h;
}

void resetHooks() { hooks() = Hooks(); }

} // namespace core
