// The wiring of the lists: the report's price list takes its rows from the roof's parts list
// with the names and prices of the real article and price lists, and the start-up's list
// entries are the loaders.
#include "app/ListenAnbindung.h"
#include "app/StartDienste.h"
#include "reports/Artikelliste.h"
#include "reports/Listenzeilen.h"
#include "reports/ReportsState.h"
#include "common/FeindlicheAntworten.h"
#include "common/HttpTestServer.h"
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "net/Http.h"
#include "net/NetState.h"
#include "platform/Ui.h"
#include <QDir>
#include <gtest/gtest.h>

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
    testsupport::ohneProxy();
    testsupport::HttpTestServer server;
    testsupport::ScratchDir dir;
    const QString serverListe = QStringLiteral("BestellNr,Name\r\nS1,") + QString(100, QLatin1Char('x'));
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
    reports::resetListen();
    net::resetState();
    core::resetEinstellungen();
    core::resetProtokoll();
    reports::listenQuellen().preisTeile = {};
    reports::resetState();
    app::resetStartDienste();
}

// The start-up's lists through the program's client, against every hostile answer: the request
// ends within the list's deadline by the program's own clock (so it never holds the start
// longer), the heap never holds the answer, the local copy stays in use, and the user is told
// once, with the address (folder masked) and the reason.
TEST(ListenAnbindung, HostileAnswersLeaveTheLocalCopyInUse)
{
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
        EXPECT_LE(lauf.dauerMs, core::netzgrenzen().FristListeMs);
        EXPECT_LT(lauf.spitzeBytes, 100 * 1024 * 1024);
    }
    reports::resetListen();
    net::resetState();
    core::resetEinstellungen();
    core::resetProtokoll();
    reports::listenQuellen().preisTeile = {};
    reports::resetState();
    app::resetStartDienste();
}
