#include "ListenAnbindung.h"
#include "reports/Stueckliste.h"

namespace app {

void installiereListen()
{
    reports::installiereStueckliste();
}

} // namespace app
