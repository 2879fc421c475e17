#include "NetzAnbindung.h"
#include "StartDienste.h"
#include "net/Verbindung.h"
#include "net/ui/Zugang.h"

namespace app {

void installiereNetz()
{
    net::installiereNetzFenster();
    StartDienste& d = startDienste();
    d.checkInternetAn = [] { return static_cast<int>(net::checkInternetAn()); };
}

} // namespace app
