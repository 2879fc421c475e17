// The HTTP client as a planner meets it on real servers: an https server that offers HTTP/2,
// answers that are no HTTP, a proxy's own refusals, addresses with blanks and umlauts, and the
// reason of every failure in German.
#include "NetFixture.h"
#include "common/HttpTestServer.h"
#include "common/TunnelProxy.h"
#include "core/Netzgrenzen.h"
#include "net/Http.h"
#include "net/NetState.h"
#include "net/Pool.h"
#include "net/Update.h"
#include "net/Verbindung.h"
#include <QTcpServer>
#include "platform/Clock.h"
#include "quellordner/Quellordner.h"
#include <QTimer>

using nettest::NetTest;
using nettest::protTexte;
using nettest::geschlossenerPort;
using testsupport::HttpTestServer;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

class HttpGruendeTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        testsupport::ohneProxy();
    }
    void TearDown() override
    {
        testsupport::ohneProxy();
        NetTest::TearDown();
    }
    HttpTestServer server;
    QString url(const char* pfad) const { return server.basis() + QString::fromLatin1(pfad); }
};

QByteArray testDatei(const char* name)
{
    QFile f(testsupport::quellPfad("/tests/net/data/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// An https server that would rather speak HTTP/2: the client asks for HTTP/1.1 only, so a list
// and a download whose bodies come in chunks, without a length, arrive whole over it.
TEST_F(HttpGruendeTest, HttpsServerMitHttp2AngebotLiefertUeberHttp11)
{
    HttpTestServer::Tls tls;
    tls.zertifikat = testDatei("https-test-zertifikat.pem");
    tls.schluessel = testDatei("https-test-schluessel.pem");
    tls.protokolle = {"h2", "http/1.1"};
    ASSERT_FALSE(tls.zertifikat.isEmpty());
    ASSERT_FALSE(tls.schluessel.isEmpty());
    HttpTestServer https(tls);
    net::state().CaDatei = testsupport::quellPfad("/tests/net/data/https-test-zertifikat.pem");
    HttpTestServer::Antwort liste;
    liste.body = QByteArray("Artikel;1\r\n").repeated(400);
    liste.inhaltsTyp = "text/plain";
    liste.chunked = true;
    liste.stueck = 1000;
    https.setze("/produkt/artikelliste.asc", liste);
    HttpTestServer::Antwort datei = liste;
    datei.body = HttpTestServer::musterBytes(0, 7000);
    datei.inhaltsTyp = "application/octet-stream";
    https.setze("/produkt/bauteile/a.bau", datei);
    net::Abweisung w;
    EXPECT_EQ(net::OpenURL(https.basis() + "/produkt/artikelliste.asc", net::ZugangSystem, &w),
              QString::fromLatin1(liste.body));
    EXPECT_EQ(w.fehler, QString());
    ASSERT_TRUE(writeBytes(dir.file("a.bau"), "alt"));
    const net::DateiLadung l =
        net::ladeInDatei(https.basis() + "/produkt/bauteile/a.bau", "a.bau", net::ZugangSystem, "OpenURLSaveFile");
    EXPECT_EQ(l.fehler, QString());
    EXPECT_TRUE(l.geladen);
    EXPECT_EQ(readBytes(dir.file("a.bau")), datei.body);
    EXPECT_EQ(https.vereinbart(), (QList<QByteArray>{"http/1.1", "http/1.1"}));
}

// Every failure has its reason in German, for the caller and in the one protocol line: a reply
// that is no HTTP, an address that is no http or https, a proxy's own status (a 407 is a proxy's
// by definition; a 502 names the proxy only when a plain proxy carried the request), a proxy
// that refuses the tunnel.
TEST_F(HttpGruendeTest, JederFehlerHatSeinenGrund)
{
    HttpTestServer proxy;
    HttpTestServer::Antwort http09;
    http09.kopfRoh = "Artikel;1 ohne Kopf\n";
    server.setze("/http09.asc", http09);
    // A TLS alert ("protocol version"), as a TLS server answers a plain request.
    HttpTestServer::Antwort tls;
    tls.kopfRoh = QByteArray::fromHex("15030300020246");
    server.setze("/tls.asc", tls);
    server.setze("/502.asc", "<html>Bad Gateway</html>", 502);
    const QByteArray ziel = url("/liste.asc").toLatin1();
    proxy.setze(ziel, "<html>Proxy-Anmeldung</html>", 407);
    proxy.setze(ziel + "?502", "<html>Bad Gateway</html>", 502);
    proxy.setze(ziel + "?503", "<html>Wartung</html>", 503);
    testsupport::TunnelProxy tunnel;
    const QString zu = QStringLiteral("http://127.0.0.1:%1/liste.asc").arg(geschlossenerPort());
    const QString lesbar = "der Server sendete keine lesbare HTTP-Antwort";
    struct Fall {
        const char* name;
        QString url;
        QString proxy;   // http_proxy
        bool tunnel;
        QString grund;
    };
    const Fall faelle[] = {
        {"HTTP/0.9", url("/http09.asc"), "", false, lesbar},
        {"TLS auf http", url("/tls.asc"), "", false, lesbar},
        {"ftp", "ftp://127.0.0.1/liste.asc", "", false, "die Adresse beginnt nicht mit http:// oder https://"},
        {"502 des Servers", url("/502.asc"), "", false, "der Server antwortete mit dem Status 502"},
        {"407 des Proxys", url("/liste.asc"), proxy.basis(), false, "der Proxy antwortete mit dem Status 407"},
        {"502 des Proxys", url("/liste.asc?502"), proxy.basis(), false, "der Proxy antwortete mit dem Status 502"},
        // A 503 through a proxy may be the server's own, relayed.
        {"503 durch den Proxy", url("/liste.asc?503"), proxy.basis(), false, "der Server antwortete mit dem Status 503"},
        {"Tunnel abgelehnt", zu, tunnel.adresse(), true, "der Proxy antwortete mit dem Status 502"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetProtokoll();
        testsupport::ohneProxy();
        if (!f.proxy.isEmpty())
            qputenv("http_proxy", f.proxy.toLatin1());
        net::state().ProxyTunnel = f.tunnel;
        net::Abweisung w;
        EXPECT_EQ(net::OpenURL(f.url, net::ZugangSystem, &w), QString());
        EXPECT_EQ(w.fehler, f.grund);
        EXPECT_EQ(protTexte().filter("F:"), QStringList({"F:OpenURL " + f.grund}));
    }
    EXPECT_EQ(proxy.pfade().size(), 3);
    EXPECT_EQ(tunnel.verbindungen().size(), 1);
}

// A 101 that nothing asked for ends the request at once, a list's and a download's alike: by
// the program's clock long before a limit, while the server still holds the rest of its answer.
TEST_F(HttpGruendeTest, UnerbetenerProtokollwechselEndetSofort)
{
    HttpTestServer::Antwort a;
    a.kopfRoh = "HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\nUpgrade: irgendwas\r\n\r\n"
                "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n";
    a.body = "abcdef";
    a.stueck = 3;
    a.wartenZwischen = true;
    server.setze("/wechsel.asc", a);
    const QString grund = "der Server wechselte das Protokoll (Status 101), ohne dass es erbeten wurde";
    ASSERT_TRUE(writeBytes(dir.file("ziel.bau"), "alt"));
    platform::ManualClock uhr;
    QTimer takt;
    takt.setInterval(1);
    QObject::connect(&takt, &QTimer::timeout, [&] { uhr.advance(50); });
    takt.start();
    for (const bool download : {false, true}) {
        SCOPED_TRACE(download ? "Download" : "Liste");
        core::resetProtokoll();
        const int64_t start = uhr.now();
        QString fehler;
        if (download) {
            const net::DateiLadung l = net::ladeInDatei(url("/wechsel.asc"), "ziel.bau", net::ZugangSystem, "OpenURLSaveFile");
            fehler = l.fehler;
            EXPECT_EQ(l.abweisung.grund, grund);
        } else {
            net::Abweisung w;
            EXPECT_EQ(net::OpenURL(url("/wechsel.asc"), net::ZugangSystem, &w), QString());
            fehler = w.fehler;
        }
        EXPECT_EQ(fehler, grund);
        EXPECT_LT(uhr.now() - start, core::netzgrenzen().MindestRateZeitMs);
        EXPECT_EQ(protTexte().filter("F:").size(), 1);
    }
    takt.stop();
    EXPECT_EQ(readBytes(dir.file("ziel.bau")), QByteArray("alt"));
    // The server never sent more than its first piece of each answer.
    EXPECT_LE(server.gesendet(), 2 * 3);
    server.weiter(10);
}

// A redirect is followed to the target as the server wrote it: an encoded blank and an encoded
// umlaut stay encoded, a relative target is taken from the address it came from.
TEST_F(HttpGruendeTest, WeiterleitungAufKodierteZiele)
{
    server.setze("/ordner/b%20c.asc", "mit Blank");
    server.setze("/ordner/%C3%A4.asc", "mit Umlaut");
    struct Fall {
        const char* ort;
        QByteArray pfad;
        QString text;
    };
    const Fall faelle[] = {
        {"/ordner/b%20c.asc", "/ordner/b%20c.asc", "mit Blank"},
        {"b%20c.asc", "/ordner/b%20c.asc", "mit Blank"},
        {"/ordner/%C3%A4.asc", "/ordner/%C3%A4.asc", "mit Umlaut"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ort);
        HttpTestServer::Antwort weiter;
        weiter.status = 302;
        weiter.umleitung = f.ort;
        server.setze("/ordner/start", weiter);
        net::Abweisung w;
        EXPECT_EQ(net::OpenURL(url("/ordner/start"), net::ZugangDirekt, &w), f.text);
        EXPECT_EQ(w.fehler, QString());
        EXPECT_EQ(server.pfade().last(), f.pfad);
    }
}

// The server's address and the product folder are joined with one "/", whether the address
// ends with one or not.
TEST_F(HttpGruendeTest, WebPfadMitUndOhneSchraegstrich)
{
    net::state().WebFolder = "produkt";
    server.setze("/produkt/liste.asc", "Liste");
    for (const QString& basis : {server.basis(), server.basis() + "/", server.basis() + "//"}) {
        SCOPED_TRACE(basis.toStdString());
        net::state().WebPfad = basis;
        EXPECT_EQ(net::serverAdresse("liste.asc"), server.basis() + "/produkt/liste.asc");
        EXPECT_EQ(net::OpenURL(net::serverAdresse("liste.asc"), net::ZugangDirekt), "Liste");
        EXPECT_EQ(server.pfade().last(), "/produkt/liste.asc");
    }
}

// A WebPfad without a scheme is read one way by every request, as an http address: the start's
// lists (through serverBasis, as the start-up hands it to them), the version of the component
// list, the pool's list, the update page and the connectivity check all reach the server, and
// nothing says that it was not asked.
TEST_F(HttpGruendeTest, WebPfadOhneSchemaIstUeberallHttp)
{
    net::state().WebFolder = "produkt";
    net::state().InternetAn = -1;
    server.setze("/produkt/artikelliste.asc", "BestellNr,Name\r\n");
    server.setze("/produkt/slisteversion.txt", "Version;7\r\n");
    server.setze("/produkt/sliste.txt", "Version; 7\r\n");
    server.setze("/produkt/tegrion4update.html", "Version:0.0.1\r\n");
    const QString ohneSchema = server.basis().mid(QStringLiteral("http://").size());
    for (const QString& basis : {ohneSchema, ohneSchema + "/"}) {
        SCOPED_TRACE(basis.toStdString());
        net::state().WebPfad = basis;
        const qsizetype vorher = server.pfade().size();
        ui->messages.clear();
        EXPECT_EQ(net::serverBasis(), server.basis());
        QString text;
        net::get_html(net::serverBasis() + "/produkt/artikelliste.asc", text);
        EXPECT_EQ(text, "BestellNr,Name\r\n");
        EXPECT_EQ(net::HolServerListeVersion(), 7);
        net::PoolModell pool;
        pool.holServerListe();
        net::checkProgrammUpdate(0);
        EXPECT_EQ(server.pfade().mid(vorher),
                  (QList<QByteArray>{"/produkt/artikelliste.asc", "/produkt/slisteversion.txt", "/produkt/sliste.txt",
                                     "/produkt/tegrion4update.html"}));
        EXPECT_EQ(net::probeAdresse(QString()), QStringLiteral("127.0.0.1:%1").arg(server.port()));
        EXPECT_TRUE(ui->texts().isEmpty()) << ui->texts().join("|").toStdString();
    }
}

// An address that is not http or https goes nowhere: the start's lists, the pool's list, its
// version and its downloads, the update page and the connectivity check neither look up its
// name nor connect (a socket listening at the host and port it names sees nothing), each request
// gives the same reason, and of the requests the program makes by itself the first says it once.
TEST_F(HttpGruendeTest, AdresseOhneHttpGehtNirgendshin)
{
    QTcpServer lauscher;
    ASSERT_TRUE(lauscher.listen(QHostAddress::LocalHost, 0));
    const QString grund = "die Adresse beginnt nicht mit http:// oder https://";
    net::state().WebFolder = "produkt";
    net::state().InternetAn = -1;
    for (const char* schema : {"ftp", "file", "gopher"}) {
        SCOPED_TRACE(schema);
        core::resetProtokoll();
        ui->messages.clear();
        net::state().AbweisungGemeldet = false;
        net::state().WebPfad = QStringLiteral("%1://localhost:%2").arg(QLatin1String(schema)).arg(lauscher.serverPort());
        const QString liste = net::serverAdresse("artikelliste.asc");

        // The start's list, as the start-up asks it and tells it.
        QString text = "vorher";
        net::Abweisung w;
        net::get_html(liste, text, &w);
        EXPECT_EQ(text, "vorher");
        EXPECT_EQ(w.fehler, grund);
        net::meldeAbweisungEinmal(w);
        net::meldeAbweisungEinmal(w);
        EXPECT_EQ(ui->texts(), QStringList({"Der Datenserver wurde nicht gefragt: " + grund + " („" +
                                            net::state().WebPfad + "/***/artikelliste.asc“)."}));
        // The version of the component list, the update page: told no more.
        EXPECT_EQ(net::HolServerListeVersion(), 0);
        net::checkProgrammUpdate(0);
        EXPECT_EQ(ui->texts().size(), 1);
        // The pool's list with its message, and a download of the pool.
        ui->messages.clear();
        net::PoolModell pool;
        pool.holServerListe();
        EXPECT_EQ(ui->texts(), QStringList({net::ServerProblemText + "\r\nGrund: " + grund}));
        ASSERT_TRUE(writeBytes(dir.file("a.bau"), "alt"));
        const net::DateiLadung l =
            net::ladeInDatei(net::serverAdresse("bauteile/a.bau"), "a.bau", net::ZugangSystem, "OpenURLSaveFile");
        EXPECT_EQ(l.fehler, grund);
        EXPECT_EQ(readBytes(dir.file("a.bau")), QByteArray("alt"));
        // Not probed either.
        EXPECT_NE(net::checkInternetAn(), 0);

        // One reason in every failure's line.
        const QStringList fehler = protTexte().filter("F:");
        EXPECT_EQ(fehler, QStringList({"F:get_html " + grund, "F:OpenURL " + grund, "F:OpenURL " + grund,
                                       "F:OpenURL " + grund, "F:OpenURLSaveFile " + grund}));
        EXPECT_FALSE(lauscher.waitForNewConnection(0));
    }
}
