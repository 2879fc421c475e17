#include "Benutzer.h"
#include "CoreHooks.h"

namespace core {

Benutzer& benutzer()
{
    static Benutzer b;
    return b;
}

QString aktBenutzerName()
{
    const auto& h = hooks().benutzerName;
    return h ? h() : benutzer().BenutzerName;
}

} // namespace core
