#include "ListenAnbindung.h"
#include "Herzschlag.h"
#include "StartDienste.h"
#include "uibase/AppState.h"
#include "net/Http.h"
#include "net/NetState.h"
#include "reports/Artikelliste.h"
#include "reports/Listenzeilen.h"
#include "reports/Stueckliste.h"
#include "reports/ui/FormPreise.h"
#include "reports/ui/ListenFenster.h"

namespace app {

void installiereListen()
{
    reports::installiereStueckliste();
    reports::installiereFormPreise();
    reports::ListenDienste& ld = reports::listen().dienste;
    ld.webPfad = [] { return net::serverBasis(); };
    ld.webFolder = [] { return net::state().WebFolder; };
    // The lists come through the program's one HTTP client; a status of 0 means no answer came.
    ld.holeText = [](const QString& url) {
        reports::Abruf a;
        net::Abweisung abweisung;
        net::get_html(url, a.text, &abweisung);
        net::meldeAbweisungEinmal(abweisung);
        a.status = net::letzterStatus();
        a.beantwortet = a.status != 0;
        return a;
    };
    // The report's price list prints the roof's parts list with the article's name and price.
    reports::listenQuellen().preisTeile = reports::preisTeileDerTeileListe;
    StartDienste& d = startDienste();
    d.LadeArtikelListe = [] { reports::LadeArtikelListe(); };
    d.initKategorien = [] { reports::initKategorien(); };
    d.LadePreisListe = [] { reports::LadePreisListe(); };
    d.LadeArtikelListeWennLeer = [] { reports::LadeArtikelListeWennLeer(); };
}

void installiereListenFenster(QWidget& hauptfenster)
{
    reports::installiereListenFenster(&hauptfenster);
    // Every change of the roof reaches the heartbeat's statistics step (the roof marked changed,
    // a roof made, loaded, switched or reloaded, a mounting run ended, the project's data
    // edited): an open list of the roof as it was is built again once the roof has rested, so
    // that "Ausdruck" never prints the order of another mounting beside the weights of this one,
    // nor a statics list of another site.
    herzschlagDienste().dachGeaendert = [] { reports::ListenFenster::dachGeaendertWennOffen(); };
}

} // namespace app
