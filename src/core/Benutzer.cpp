/*
 * Hands out one function-local user, built on first call and shared by reference.
 */
#include "Benutzer.h"

namespace core {

Benutzer& benutzer()
{
    static Benutzer b;
    return b;
}

} // namespace core
