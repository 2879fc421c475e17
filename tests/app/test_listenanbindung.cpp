// The wiring of the lists: the report's price list takes its rows from the roof's parts list
// with the names and prices of the real article and price lists, and the start-up's list
// entries are the loaders.
#include "app/ListenAnbindung.h"
#include "app/StartDienste.h"
#include "reports/Artikelliste.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "common/FeindlicheAntworten.h"
#include "common/FeindlicheListen.h"
#include "common/HttpTestServer.h"
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "net/Http.h"
#include "net/NetState.h"
#include "platform/Ui.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

// The order numbers of a loaded list's rows 1..anzahl, in order.
template <typename Zeilen>
QString bestellNummern(const Zeilen& liste, int32_t anzahl)
{
    QStringList n;
    for (int32_t i = 1; i <= anzahl; ++i)
        n << liste[static_cast<size_t>(i)].BestellNr;
    return n.join(',');
}

// Leaves the lists, the net state, the settings, the protocol and the start-up's entries as a
// fresh run has them, however the test ends.
struct ListenAufraeumen {
    ~ListenAufraeumen()
    {
        reports::resetListen();
        net::resetState();
        core::resetEinstellungen();
        core::resetProtokoll();
        reports::listenQuellen().preisTeile = {};
        reports::resetState();
        app::resetStartDienste();
    }
};

} // namespace

TEST(ListenAnbindung, PriceListRowsComeFromThePartsList)
{
    reports::resetListen();
    app::installiereListen();
    ASSERT_TRUE(reports::listenQuellen().preisTeile);
    ASSERT_TRUE(reports::dienste().machStueckliste);
    ASSERT_TRUE(reports::dienste().FormPreise);
    reports::Listen& l = reports::listen();
    l.ArtikelListe = {{}, {"4711", "MODULE", "A", "Modul 370", {}}};
    l.AnzahlArtikel = 1;
    l.PreisListe = {{}, {"4711", "139.5"}};
    l.AnzahlPreise = 1;
    l.TeileListe = {{}, {"4711", "MODULE", "A", "10", ""}, {"999", "SONS", "", "2", "manuell"}};
    l.AnzahlTeile = 2;
    const std::vector<reports::PreisTeil> teile = reports::listenQuellen().preisTeile();
    ASSERT_EQ(teile.size(), 2u);
    EXPECT_EQ(teile[0].Stueck, "10");
    EXPECT_EQ(teile[0].ArtikelName, "Modul 370");
    EXPECT_FLOAT_EQ(teile[0].Preis, 139.5F);
    EXPECT_EQ(teile[1].Kommentar, "manuell");
    EXPECT_EQ(teile[1].ArtikelName, "");
    EXPECT_FLOAT_EQ(teile[1].Preis, 0.0F);

    // The start-up's entries reach the loaders.
    app::startDienste().initKategorien();
    EXPECT_EQ(l.AnzahlKategorien, 20);
    reports::listenQuellen().preisTeile = {};
    reports::resetListen();
    reports::resetState();
    app::resetStartDienste();
}

// The installed fetch is the program's HTTP client: against a loopback server the article list
// comes from the server's copy, and an error page longer than 100 characters is no list, so the
// local copy serves and the protocol names the status.
TEST(ListenAnbindung, ArticleListThroughTheHttpClientFromALoopbackServer)
{
    const ListenAufraeumen aufraeumen;
    testsupport::ohneProxy();
    testsupport::HttpTestServer server;
    testsupport::ScratchDir dir;
    const QString serverListe = QStringLiteral("BestellNr,Kategorie,Variante,Name\r\nS1,MODULE,A,") + QString(100, QLatin1Char('x'));
    const QByteArray fehlerSeite = "<html><body>" + QByteArray(200, '-') + "</body></html>";
    struct Fall {
        const char* name;
        QByteArray body;
        int status;
        QString erster;
        bool httpZeile;
    };
    const Fall faelle[] = {
        {"the server's list", serverListe.toLatin1(), 200, "S1", false},
        {"a long 404 page", fehlerSeite, 404, "L1", true},
        {"a long 500 page", fehlerSeite, 500, "L1", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        reports::resetListen();
        net::resetState();
        core::resetEinstellungen();
        core::resetProtokoll();
        app::installiereListen();
        core::einstellungen().NetzWerkPfad = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkpath(QStringLiteral("bauteile"));
        testsupport::writeBytes(dir.file(QStringLiteral("bauteile/artikelliste.asc")), "BestellNr,Name\r\nL1,Lokal");
        net::state().WebPfad = server.basis();
        net::state().WebFolder = QStringLiteral("produkt");
        server.setze("/produkt/artikelliste.asc", f.body, f.status);
        reports::LadeArtikelListe();
        ASSERT_EQ(reports::listen().AnzahlArtikel, 1);
        EXPECT_EQ(reports::listen().ArtikelListe[1].BestellNr, f.erster);
        bool httpZeile = false;
        for (const QString& z : core::protokoll().zeilen())
            httpZeile = httpZeile || z.endsWith(QStringLiteral("LadeArtikelListe HTTP ") + QString::number(f.status));
        EXPECT_EQ(httpZeile, f.httpZeile);
    }
}

// The start-up's lists through the program's client, against every hostile answer: the request
// ends within the list's deadline by the program's own clock (so it never holds the start
// longer), the heap never holds the answer, the local copy stays in use, and the user is told
// once, with the address (folder masked) and the reason.
TEST(ListenAnbindung, HostileAnswersLeaveTheLocalCopyInUse)
{
    const ListenAufraeumen aufraeumen;
    testsupport::ohneProxy();
    testsupport::HttpTestServer server;
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    const auto faelle = testsupport::serviereFeindlicheAntworten(server, "/produkt");
    for (const testsupport::FeindlicheAntwort& f : faelle) {
        SCOPED_TRACE(f.name);
        reports::resetListen();
        net::resetState();
        core::resetEinstellungen();
        core::resetProtokoll();
        testsupport::setzeKleineGrenzen();
        app::installiereListen();
        ui->messages.clear();
        core::einstellungen().NetzWerkPfad = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkpath(QStringLiteral("bauteile"));
        testsupport::writeBytes(dir.file(QStringLiteral("bauteile/artikelliste.asc")), "BestellNr,Name\r\nL1,Lokal");
        net::state().WebPfad = server.basis();
        net::state().WebFolder = QStringLiteral("produkt");
        server.setze("/produkt/artikelliste.asc", f.antwort);
        const auto lauf = testsupport::runFeindlich(server, f.tropft, [] { reports::LadeArtikelListe(); });
        ASSERT_EQ(reports::listen().AnzahlArtikel, 1);
        EXPECT_EQ(reports::listen().ArtikelListe[1].BestellNr, "L1");
        EXPECT_EQ(ui->texts(), QStringList({net::abweisungsMeldung(net::serverAdresse("artikelliste.asc"), f.grund)}));
        EXPECT_FALSE(ui->texts().join(QString()).contains("produkt"));
        EXPECT_FALSE(lauf.fristVerpasst);
        EXPECT_LT(lauf.spitzeBytes, 100 * 1024 * 1024);
    }
}

// Answers the client takes whole that are no list (an HTML page with 200, a NUL byte, a list cut
// short by its Content-Length) are refused for the article and the price list alike: the local
// copy is in use and stays byte for byte, the protocol gives the reason in one line, the user
// is told once. A good list ending in CR LF is taken without an empty row.
TEST(ListenAnbindung, ServerTextsThatAreNoListsLeaveTheLocalCopyInUse)
{
    const ListenAufraeumen aufraeumen;
    testsupport::ohneProxy();
    testsupport::HttpTestServer server;
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    struct Liste {
        const char* name;
        QByteArray pfad;
        QString datei;
        QByteArray lokal;
        QByteArray gut;
        qint64 schnitt;
        void (*laden)();
        QString (*erste)();   // the order numbers loaded
        QString prot;
        QString meldung;
        QStringList gruende;   // by the cases of feindlicheListen
    };
    const QByteArray artikel = "'BestellNr,Kategorie,Variante,Name\r\n"
                               "2102,SCHI,AB,\"Montageschiene 40x40 Alu, l=4200\"\r\n"
                               "2110,VVER,AB,Schienenverbinder 40 mit Schrauben\r\n"
                               "3101,HHAK,AB,Dachhaken Ziegel verstellbar\r\n"
                               "4101,VHUT,AB,Endklemme 35 mm silber\r\n";
    const QByteArray preise = "BestellNr,Preis\r\n1102,139.00\r\n1101,118.50\r\n1103,172.00\r\n1199,95.00\r\n"
                              "2102,7.80\r\n2101,7.80\r\n2201,9.10\r\n2110,3.60\r\n3101,6.40\r\n";
    const QString html = QStringLiteral("ihre Kopfzeile „<!DOCTYPE html>“ nennt nicht die Spalten ");
    const QString nul = QStringLiteral("sie enthält Nullzeichen (Binärdaten)");
    const Liste listen[] = {
        {"Artikelliste", "/produkt/artikelliste.asc", "bauteile/artikelliste.asc", "BestellNr,Name\r\nL1,Lokal", artikel,
         artikel.indexOf("3101,HHAK,") + 10, &reports::LadeArtikelListe,
         [] { return bestellNummern(reports::listen().ArtikelListe, reports::listen().AnzahlArtikel); },
         "F:LadeArtikelListe abgewiesen: ", "Die Artikelliste vom Server konnte nicht gelesen werden: ",
         {html + "„BestellNr“, „Kategorie“, „Variante“, „Name“", nul,
          "Zeile 4 „3101,HHAK,“ hat 3 Felder, die Kopfzeile verlangt 4"}},
        {"Preisliste", "/produkt/preise.asc", "bauteile/preisliste.asc", "BestellNr,Preis\r\nL1,1.00", preise,
         preise.indexOf("2110,3.60") + 7, &reports::LadePreisListe,
         [] { return bestellNummern(reports::listen().PreisListe, reports::listen().AnzahlPreise); },
         "F:LadePreisListe abgewiesen: ", "Die Preisliste vom Server konnte nicht gelesen werden: ",
         {html + "„BestellNr“, „Preis“", nul, "Zeile 9: der Preis „3.“ ist keine Zahl"}},
    };
    const auto frisch = [&](const Liste& l) {
        reports::resetListen();
        net::resetState();
        core::resetEinstellungen();
        core::resetProtokoll();
        app::installiereListen();
        ui->messages.clear();
        core::einstellungen().NetzWerkPfad = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkpath(QStringLiteral("bauteile"));
        testsupport::writeBytes(dir.file(l.datei), l.lokal);
        net::state().WebPfad = server.basis();
        net::state().WebFolder = QStringLiteral("produkt");
    };
    for (const Liste& l : listen) {
        const auto faelle = testsupport::feindlicheListen(l.gut, l.schnitt);
        ASSERT_EQ(faelle.size(), l.gruende.size());
        for (qsizetype i = 0; i < faelle.size(); ++i) {
            SCOPED_TRACE(std::string(l.name) + " " + faelle[i].name);
            frisch(l);
            server.setze(l.pfad, faelle[i].antwort);
            l.laden();
            EXPECT_EQ(l.erste(), "L1");
            EXPECT_EQ(testsupport::readBytes(dir.file(l.datei)), l.lokal);
            QStringList gruende;
            for (const QString& z : core::protokoll().zeilen())
                if (z.mid(9).startsWith(l.prot))
                    gruende << z.mid(9 + l.prot.size());
            EXPECT_EQ(gruende, QStringList({l.gruende[i]}));
            EXPECT_EQ(ui->texts(), QStringList({l.meldung + l.gruende[i] + ".\r\nDie Liste im Bauteilordner wird verwendet."}));
            // Told once a run: the next load of a refused copy says nothing more.
            l.laden();
            EXPECT_EQ(ui->texts().size(), 1);
        }
        SCOPED_TRACE(std::string(l.name) + " endet mit CR LF");
        frisch(l);
        server.setze(l.pfad, l.gut);
        l.laden();
        EXPECT_EQ(l.erste(), l.name == std::string("Artikelliste") ? "2102,2110,3101,4101"
                                                                   : "1102,1101,1103,1199,2102,2101,2201,2110,3101");
        EXPECT_TRUE(ui->texts().isEmpty());
    }
}
