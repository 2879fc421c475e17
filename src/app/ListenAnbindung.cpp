#include "ListenAnbindung.h"
#include "StartDienste.h"
#include "app/basis/AppState.h"
#include "reports/Artikelliste.h"
#include "reports/Stueckliste.h"
#include "reports/ui/FormPreise.h"
#include "reports/ui/ListenFenster.h"

namespace app {

void installiereListen()
{
    reports::installiereStueckliste();
    reports::installiereFormPreise();
    reports::ListenDienste& ld = reports::listen().dienste;
    ld.benutzerName = [] { return state().BenutzerName; };
    ld.webPfad = [] { return state().WebPfad; };
    ld.webFolder = [] { return state().WebFolder; };
    StartDienste& d = startDienste();
    d.LadeArtikelListe = [] { reports::LadeArtikelListe(); };
    d.initKategorien = [] { reports::initKategorien(); };
    d.LadePreisListe = [] { reports::LadePreisListe(); };
    d.LadeArtikelListeWennLeer = [] { reports::LadeArtikelListeWennLeer(); };
}

void installiereListenFenster(QWidget& hauptfenster)
{
    reports::installiereListenFenster(&hauptfenster);
}

} // namespace app
