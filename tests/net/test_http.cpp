// The HTTP client against the loopback test server: what is sent, what a 2xx answer gives, and
// that nothing but a complete 2xx answer replaces a file.
#include "NetFixture.h"
#include "Webseiten.h"
#include "common/FeindlicheAntworten.h"
#include "common/HttpTestServer.h"
#include "common/SchlafRunden.h"
#include "common/TunnelProxy.h"
#include "net/Download.h"
#include "net/NetState.h"
#include "platform/TextFile.h"
#include "platform/StreamWrite.h"
#include <cerrno>
#include <zlib.h>
#include "core/LangeArbeit.h"
#include "core/Netzgrenzen.h"
#include "net/CurlTreiber.h"
#include "net/Http.h"
#include "net/HttpAntwort.h"
#include <QDateTime>
#include <atomic>
#include <QSet>
#include <QTimer>
#include "platform/Clock.h"

using nettest::NetTest;
using nettest::protTexte;
using testsupport::HttpTestServer;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

class HttpTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        testsupport::ohneProxy();
    }
    HttpTestServer server;
    QString url(const char* pfad) const { return server.basis() + QString::fromLatin1(pfad); }
};

// Counts the wakes of a wait for a time of curl's later than at once. Once a transfer's
// connection stands, every such time is the connect phase's (its limit of 10 s, kept armed by
// curl), which the driver lets go as it is told the connection stands: a wake for one is a wait
// that did not sleep.
struct SpaeteWecker {
    SpaeteWecker()
    {
        net::setzeZeitMelder([this](long ms) {
            if (ms > 1)
                ++anzahl;
        });
    }
    ~SpaeteWecker() { net::setzeZeitMelder({}); }
    SpaeteWecker(const SpaeteWecker&) = delete;
    SpaeteWecker& operator=(const SpaeteWecker&) = delete;
    std::atomic<int> anzahl{0};
};

QByteArray muster(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>('a' + i % 26);
    return b;
}

} // namespace

TEST_F(HttpTest, OpenURLGibtDenInhaltUndSchreibtSeineZeile)
{
    net::state().WebFolder = "produkt";
    server.setze("/produkt/seite.txt", "Gr\xfc\xdf Gott");   // Windows-1252
    EXPECT_EQ(net::OpenURL(url("/produkt/seite.txt"), net::ZugangSystem), QString::fromUtf8("Grüß Gott"));
    EXPECT_EQ(net::letzterStatus(), 200);
    // The product folder is not shown in the protocol.
    EXPECT_EQ(protTexte(), QStringList({"OpenURL:" + server.basis() + "/***/seite.txt L: 9"}));
    ASSERT_EQ(server.anfragen().size(), 1);
    const auto kopf = server.anfragen()[0].kopf;
    EXPECT_EQ(kopf.value("user-agent"), "Ziblo:INET");
    EXPECT_EQ(kopf.value("cache-control"), "no-cache");

    // Access data in the address stay out of the protocol, which "Protokoll absenden" mails.
    core::resetProtokoll();
    const QString mitZugang = server.basis().replace("http://", "http://nutzer:geheim@") + "/produkt/seite.txt";
    EXPECT_EQ(net::OpenURL(mitZugang, net::ZugangSystem), QString::fromUtf8("Grüß Gott"));
    EXPECT_EQ(protTexte(), QStringList({"OpenURL:" + server.basis() + "/***/seite.txt L: 9"}));
}

TEST_F(HttpTest, OpenURLOhneErfolgGibtNichts)
{
    server.setze("/fehler", "<html>Interner Fehler</html>", 500);
    struct Fall {
        const char* name;
        QString url;
        int status;
    };
    const QString zu = QStringLiteral("http://127.0.0.1:%1/x").arg([] {
        HttpTestServer s;
        return s.port();
    }());
    const QString keineVerbindung = "keine Verbindung zum Server (Rechner nicht erreichbar oder Port geschlossen)";
    const Fall faelle[] = {
        {"404-Seite", url("/fehlt"), 404},
        {"500", url("/fehler"), 500},
        {"geschlossener Port", zu, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetProtokoll();
        net::Abweisung w;
        EXPECT_EQ(net::OpenURL(f.url, net::ZugangDirekt, &w), QString());
        EXPECT_EQ(net::letzterStatus(), f.status);
        // One line with the reason in German, whatever failed; no refusal.
        const QString grund = f.status ? "der Server antwortete mit dem Status " + QString::number(f.status) : keineVerbindung;
        EXPECT_EQ(w.fehler, grund);
        EXPECT_FALSE(w.liegtVor());
        EXPECT_EQ(protTexte(), QStringList({"F:OpenURL " + grund, "OpenURL:" + f.url + " L: 0"}));
    }
}

TEST_F(HttpTest, LesenInStueckenWieEinBlockierendesLesen)
{
    HttpTestServer::Antwort a;
    a.body = muster(5000);
    a.stueck = 1000;   // arrives in five pieces
    server.setze("/datei", a);
    a.chunked = true;
    server.setze("/stuecke", a);
    for (const char* pfad : {"/datei", "/stuecke"}) {
        SCOPED_TRACE(pfad);
        net::UrlAbruf abruf(url(pfad), net::ZugangDirekt, net::AgentInet, "Test");
        ASSERT_TRUE(abruf.offen());
        EXPECT_EQ(abruf.inhaltsLaenge(), a.chunked && QByteArray(pfad) == "/stuecke" ? -1 : 5000);
        std::vector<qsizetype> groessen;
        QByteArray alles;
        EXPECT_TRUE(abruf.liesKoerper([&](const QByteArray& b) {
            groessen.push_back(b.size());
            alles += b;
            return true;
        }));
        EXPECT_EQ(groessen, (std::vector<qsizetype>{2048, 2048, 904}));
        EXPECT_EQ(alles, muster(5000));
        EXPECT_TRUE(abruf.vollstaendig());
    }
}

TEST_F(HttpTest, OpenURLSaveFileErsetztNurBeiVollstaendigemErfolg)
{
    const QByteArray alt("alter Inhalt");
    HttpTestServer::Antwort kurz;
    kurz.body = muster(5000);
    kurz.abbrechenNach = 3000;
    server.setze("/kurz", kurz);
    HttpTestServer::Antwort ohneLaenge;
    ohneLaenge.body = muster(3000);
    ohneLaenge.mitLaenge = false;
    server.setze("/ohne", ohneLaenge);
    HttpTestServer::Antwort stuecke = ohneLaenge;
    stuecke.chunked = true;
    stuecke.stueck = 1000;
    server.setze("/stuecke", stuecke);
    server.setze("/gut", muster(5000));
    // Nothing never replaces a file, whether the server announces it or not.
    server.setze("/null", QByteArray());
    HttpTestServer::Antwort leerGestueckelt;
    leerGestueckelt.chunked = true;
    server.setze("/leer", leerGestueckelt);
    const QString zu = QStringLiteral("http://127.0.0.1:%1/gut").arg([] {
        HttpTestServer s;
        return s.port();
    }());
    struct Fall {
        const char* name;
        QString url;
        QString ergebnis;
        QByteArray inhalt;
    };
    const Fall faelle[] = {
        {"404 behaelt die Datei", url("/fehlt"), "", alt},
        {"geschlossener Port", zu, "", alt},
        {"abgeschnitten", url("/kurz"), "", alt},
        {"200 ersetzt", url("/gut"), "5000", muster(5000)},
        {"gestueckelt ersetzt", url("/stuecke"), "3000", muster(3000)},
        {"200 ohne Laenge: nie vollstaendig", url("/ohne"), "", alt},
        {"Content-Length 0 leert nicht", url("/null"), "", alt},
        {"leer gestueckelt leert nicht", url("/leer"), "", alt},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(writeBytes(dir.file("ziel.bau"), alt));
        EXPECT_EQ(net::OpenURLSaveFile(f.url, "ziel.bau", net::ZugangSystem), f.ergebnis);
        EXPECT_EQ(readBytes(dir.file("ziel.bau")), f.inhalt);
        // No temporary file is left beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ziel.bau"}));
    }
    // Without an old file a failure creates none.
    QFile::remove(dir.file("ziel.bau"));
    EXPECT_EQ(net::OpenURLSaveFile(url("/fehlt"), "ziel.bau", net::ZugangSystem), QString());
    EXPECT_FALSE(QFileInfo::exists(dir.file("ziel.bau")));
}

// A web page is no file, whatever type its head names: a body that begins like an HTML document
// (after a byte-order mark and blanks, in pieces of any size) is refused, and so is a web page's
// type in any of the head's type fields. The old file stays byte for byte; a component's text
// under text/plain is taken.
TEST_F(HttpTest, EineWebseiteIstKeineDatei)
{
    const QByteArray seite = "<!DOCTYPE html>\r\n<html><body>Bitte melden Sie sich an</body></html>\r\n";
    const auto antwort = [](const QByteArray& typ, const QByteArray& body, int stueck = 0) {
        HttpTestServer::Antwort a;
        a.inhaltsTyp = typ;
        a.body = body;
        a.stueck = stueck;
        return a;
    };
    QByteArray utf16 = "\xff\xfe";
    for (const char c : QByteArray("\r\n<HTML lang=\"de\">"))
        utf16 += QByteArray(1, c) + '\0';
    const QByteArray programm = "MZ\x90\0\x03\0\0\0";
    const QString webseite = "der Server sandte eine Webseite statt der Datei";
    struct Fall {
        const char* name;
        HttpTestServer::Antwort antwort;
        bool webseite;
    };
    const Fall faelle[] = {
        {"ohne Typ", antwort("", seite), true},
        {"text/plain", antwort("text/plain", seite), true},
        {"application/octet-stream", antwort("application/octet-stream", seite), true},
        {"application/xhtml+xml", antwort("application/xhtml+xml", seite), true},
        {"zwei Typfelder", antwort("text/html\r\nContent-Type: application/octet-stream", seite), true},
        {"Byte-Order-Mark, Leerraum und grosse Buchstaben", antwort("text/plain", "\xef\xbb\xbf \t\r\n<HtMl>x</HtMl>"), true},
        {"nach 3000 Leerzeichen, in Stuecken von 7 Bytes", antwort("", QByteArray(3000, ' ') + seite, 7), true},
        {"UTF-16", antwort("application/octet-stream", utf16), true},
        // By its type alone: a program named a web page is no file either.
        {"xhtml-Typ, Programm", antwort("application/xhtml+xml; charset=utf-8", programm), true},
        {"Webseite im ersten von zwei Typfeldern", antwort("TEXT/HTML\r\nContent-Type: application/octet-stream", programm), true},
        {"Webseite im zweiten von zwei Typfeldern", antwort("application/octet-stream\r\nContent-Type: text/html", programm), true},
        {"Webseite in einer Typliste", antwort("application/octet-stream, text/html", programm), true},
        {"Bauteil als Text", antwort("text/plain", "Name; Haken\r\n"), false},
        {"Programm", antwort("application/octet-stream", programm), false},
        {"html erst spaeter", antwort("text/plain", "Name; <html>\r\n"), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetProtokoll();
        server.setze("/datei.bau", f.antwort);
        ASSERT_TRUE(writeBytes(dir.file("ziel.bau"), "alt"));
        const net::DateiLadung l = net::ladeInDatei(url("/datei.bau"), "ziel.bau", net::ZugangSystem, "OpenURLSaveFile");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ziel.bau"}));
        if (f.webseite) {
            EXPECT_FALSE(l.geladen);
            EXPECT_EQ(l.abweisung.grund, webseite);
            EXPECT_EQ(readBytes(dir.file("ziel.bau")), QByteArray("alt"));
            EXPECT_EQ(protTexte(), QStringList({"F:OpenURLSaveFile abgewiesen: " + webseite}));
        } else {
            EXPECT_TRUE(l.geladen) << l.fehler.toStdString();
            EXPECT_EQ(readBytes(dir.file("ziel.bau")), f.antwort.body);
        }
    }
}

// The rule of a web page's beginning, fed whole and a byte at a time: every shape of a page is
// known as one, no data file of the program's is.
TEST(WebseitenAnfang, JedeFormEinerSeiteKeineDatei)
{
    using U = net::WebseitenAnfang::Urteil;
    const auto urteil = [](const QByteArray& b, qsizetype stueck) {
        net::WebseitenAnfang a;
        for (qsizetype i = 0; i < b.size(); i += stueck)
            a.nimm(b.constData() + i, std::min(stueck, b.size() - i));
        return a.urteil();
    };
    for (const qsizetype stueck : {qsizetype(1), qsizetype(3), qsizetype(1) << 20}) {
        for (const nettest::Koerper& k : nettest::webseitenFormen()) {
            SCOPED_TRACE(std::string(k.name) + " in Stücken von " + std::to_string(stueck));
            EXPECT_EQ(urteil(k.bytes, stueck), U::Webseite);
        }
        for (const nettest::Koerper& k : nettest::dateiFormen()) {
            SCOPED_TRACE(std::string(k.name) + " in Stücken von " + std::to_string(stueck));
            EXPECT_NE(urteil(k.bytes, stueck), U::Webseite);
        }
    }
}

// Every shape of a web page, served with a type that fits a file, is refused as a component:
// the old file stays byte for byte, nothing of the download's own is left, the protocol has the
// one line; the program's own data files arrive as sent.
TEST_F(HttpTest, WebseitenJederFormErsetzenKeinBauteil)
{
    const QString webseite = "der Server sandte eine Webseite statt der Datei";
    const QByteArray alt = "'Bibliotheksbauteil alt\r\n";
    const auto lade = [&](const nettest::Koerper& k) {
        HttpTestServer::Antwort a;
        a.inhaltsTyp = "application/octet-stream";
        a.body = k.bytes;
        server.setze("/bauteile/HakenBiber.bau", a);
        core::resetProtokoll();
        EXPECT_TRUE(writeBytes(dir.file("HakenBiber.bau"), alt));
        const net::DateiLadung l = net::ladeInDatei(url("/bauteile/HakenBiber.bau"), "HakenBiber.bau", net::ZugangSystem, "OpenURLSaveFile");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"HakenBiber.bau"}));
        return l;
    };
    for (const nettest::Koerper& k : nettest::webseitenFormen()) {
        SCOPED_TRACE(k.name);
        const net::DateiLadung l = lade(k);
        EXPECT_FALSE(l.geladen);
        EXPECT_EQ(l.abweisung.grund, webseite);
        EXPECT_EQ(readBytes(dir.file("HakenBiber.bau")), alt);
        EXPECT_EQ(protTexte(), QStringList({"F:OpenURLSaveFile abgewiesen: " + webseite}));
    }
    for (const nettest::Koerper& k : nettest::dateiFormen()) {
        SCOPED_TRACE(k.name);
        const net::DateiLadung l = lade(k);
        EXPECT_TRUE(l.geladen) << l.fehler.toStdString();
        EXPECT_EQ(readBytes(dir.file("HakenBiber.bau")), k.bytes);
    }
}

TEST_F(HttpTest, StockendeUebertragungLaeuftAb)
{
    HttpTestServer::Antwort a;
    a.body = muster(5000);
    a.stueck = 2048;
    a.wartenZwischen = true;   // the rest never comes
    server.setze("/stockt", a);
    core::netzgrenzen().StilleMs = 50;
    ASSERT_TRUE(writeBytes(dir.file("ziel.bau"), "alt"));
    // The program's clock goes on by the silence once the first piece is on the disk.
    platform::ManualClock uhr;
    platform::setFileStepFault([&](platform::FileStep step, const QString&) {
        if (step == platform::FileStep::Write)
            uhr.advance(50);
        return 0;
    });
    EXPECT_EQ(net::OpenURLSaveFile(url("/stockt"), "ziel.bau", net::ZugangSystem), QString());
    platform::setFileStepFault({});
    EXPECT_EQ(readBytes(dir.file("ziel.bau")), QByteArray("alt"));
    EXPECT_EQ(protTexte().filter("F:"),
              QStringList({"F:OpenURLSaveFile abgewiesen: der Server hat 50 Millisekunden lang nichts gesendet"}));

    // An answer that had begun and then falls silent is refused, by the program's clock.
    net::UrlAbruf abruf(url("/stockt"), net::ZugangDirekt, net::AgentInet, "Test");
    ASSERT_TRUE(abruf.offen());
    std::vector<qsizetype> groessen;
    EXPECT_FALSE(abruf.liesKoerper([&](const QByteArray& b) {
        groessen.push_back(b.size());
        QTimer::singleShot(0, [&] { uhr.advance(50); });
        return true;
    }));
    EXPECT_EQ(groessen, std::vector<qsizetype>{2048});
    EXPECT_TRUE(abruf.abgewiesen());
    EXPECT_EQ(abruf.abweisungsGrund(), "der Server hat 50 Millisekunden lang nichts gesendet");
    server.weiter(10);
}

// Every hostile answer is refused by both list routines within the list's limits: nothing comes
// back, the caller gets the reason and the message naming the address without its access data,
// the client itself shows nothing, the protocol holds one line with the reason, the request
// ended within its deadline by the program's own clock, and the heap never held more than the
// limit and a small margin.
TEST_F(HttpTest, FeindlicheAntwortenWerdenAbgewiesen)
{
    testsupport::setzeKleineGrenzen();
    net::state().WebFolder = "produkt";
    const auto faelle = testsupport::serviereFeindlicheAntworten(server, "/produkt");
    struct Routine {
        const char* name;
        std::function<QString(const QString&, net::Abweisung&)> hole;
    };
    const Routine routinen[] = {
        {"OpenURL", [](const QString& u, net::Abweisung& w) { return net::OpenURL(u, net::ZugangDirekt, &w); }},
        {"get_html",
         [](const QString& u, net::Abweisung& w) {
             QString e = "vorher";
             net::get_html(u, e, &w);
             return e == "vorher" ? QString() : e;
         }},
    };
    const QString mitZugang = QStringLiteral("http://nutzer:geheim@127.0.0.1:%1/produkt").arg(server.port());
    for (const Routine& r : routinen) {
        for (const testsupport::FeindlicheAntwort& f : faelle) {
            SCOPED_TRACE(std::string(r.name) + " " + f.name);
            ui->messages.clear();
            core::resetProtokoll();
            QString ergebnis = "x";
            net::Abweisung w;
            const auto lauf = testsupport::runFeindlich(server, f.tropft, [&] { ergebnis = r.hole(mitZugang + f.pfad, w); });
            EXPECT_EQ(ergebnis, QString());
            EXPECT_EQ(w.grund, f.grund);
            EXPECT_EQ(w.meldung, "Die Antwort des Servers auf " + server.basis() + "/***" + f.pfad +
                                     " wurde abgewiesen: " + f.grund + ".");
            EXPECT_TRUE(ui->texts().isEmpty());
            EXPECT_EQ(protTexte().filter("abgewiesen"), QStringList({QString("F:") + r.name + " abgewiesen: " + f.grund}));
            EXPECT_FALSE(protTexte().join("\n").contains("geheim"));
            EXPECT_FALSE(lauf.fristVerpasst);
            EXPECT_LT(lauf.spitzeBytes, core::netzgrenzen().MaxListeBytes + 8 * 1024 * 1024);
            EXPECT_TRUE(lauf.fensterDrehtSich()) << lauf.runden << " Runden, " << lauf.gesendet << " Bytes";
        }
    }
    // A redirect loop was asked at its start and then once per redirect allowed, no further.
    QSet<QByteArray> schleife;
    for (const QByteArray& p : server.pfade())
        if (p.startsWith("/produkt/schleife.asc"))
            schleife.insert(p);
    EXPECT_EQ(schleife, (QSet<QByteArray>{"/produkt/schleife.asc", "/produkt/schleife.asc?1",
                                          "/produkt/schleife.asc?2", "/produkt/schleife.asc?3"}));
    EXPECT_EQ(core::netzgrenzen().MaxUmleitungen, 3);
}

// The same hostile answers to a download: each refused with its reason for the caller, the old
// file byte for byte and no file of the download, one protocol line, the heap within the limit
// and a margin, the window's events running. (A picture is a download like any other.)
TEST_F(HttpTest, FeindlicheAntwortenLassenDieDateiStehen)
{
    testsupport::setzeKleineGrenzen();
    core::Netzgrenzen& g = core::netzgrenzen();
    g.MaxDownloadBytes = g.MaxListeBytes;
    g.FristDownloadMs = g.FristListeMs;
    const auto faelle = testsupport::serviereFeindlicheAntworten(server, "/produkt");
    const QByteArray alt = "alter Inhalt\r\n";
    for (const testsupport::FeindlicheAntwort& f : faelle) {
        if (f.grund.contains("Inhaltstyp"))
            continue;
        SCOPED_TRACE(f.name);
        core::resetProtokoll();
        ASSERT_TRUE(writeBytes(dir.file("HakenBiber.bau"), alt));
        net::DateiLadung l;
        const auto lauf = testsupport::runFeindlich(
            server, f.tropft, [&] { l = net::ladeInDatei(url("/produkt") + f.pfad, "HakenBiber.bau", net::ZugangSystem, "OpenURLSaveFile"); },
            g.FristDownloadMs);
        EXPECT_FALSE(l.geladen);
        EXPECT_FALSE(l.abgebrochen);
        EXPECT_EQ(l.fehler, f.grund);
        EXPECT_EQ(l.abweisung.grund, f.grund);
        EXPECT_EQ(readBytes(dir.file("HakenBiber.bau")), alt);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"HakenBiber.bau"}));
        EXPECT_EQ(protTexte().filter("F:"), QStringList({"F:OpenURLSaveFile abgewiesen: " + f.grund}));
        EXPECT_FALSE(lauf.fristVerpasst);
        EXPECT_LT(lauf.spitzeBytes, g.MaxDownloadBytes + 8 * 1024 * 1024);
        EXPECT_TRUE(lauf.fensterDrehtSich()) << lauf.runden << " Runden, " << lauf.gesendet << " Bytes";
    }
}

namespace {

// A gzip stream of n zero bytes, made in steps: about a thousandth of n on the wire.
QByteArray gzipNullen(qint64 n)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const QByteArray nullen(1024 * 1024, '\0');
    QByteArray aus;
    char puffer[64 * 1024];
    for (qint64 rest = n; rest > 0 || z.avail_in > 0;) {
        if (z.avail_in == 0) {
            const qint64 k = std::min<qint64>(rest, nullen.size());
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(nullen.constData()));
            z.avail_in = static_cast<uInt>(k);
            rest -= k;
        }
        z.next_out = reinterpret_cast<Bytef*>(puffer);
        z.avail_out = sizeof puffer;
        deflate(&z, rest > 0 ? Z_NO_FLUSH : Z_FINISH);
        aus.append(puffer, static_cast<qsizetype>(sizeof puffer - z.avail_out));
    }
    int r = Z_OK;
    while (r != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(puffer);
        z.avail_out = sizeof puffer;
        r = deflate(&z, Z_FINISH);
        aus.append(puffer, static_cast<qsizetype>(sizeof puffer - z.avail_out));
    }
    deflateEnd(&z);
    return aus;
}

} // namespace

// A download answered by a gzip bomb of 1 GB decoded, at a download limit of 256 MB: nothing
// compressed was asked for, so it is refused by its head before its body is read; the heap grows
// by less than 64 MB and the window's event loop keeps turning.
TEST_F(HttpTest, GzipBombeImDownload)
{
    core::netzgrenzen().MaxDownloadBytes = 256 * 1024 * 1024;
    const QByteArray bombe = gzipNullen(1024LL * 1024 * 1024);
    ASSERT_LT(bombe.size(), 2 * 1024 * 1024);
    HttpTestServer::Antwort a;
    a.kodierung = "gzip";
    a.erzeugt = bombe.size();
    a.quelle = [bombe](qint64 pos, qint64 n) { return bombe.mid(pos, n); };
    server.setze("/Tegrion4Update.exe", a);
    ASSERT_TRUE(writeBytes(dir.file("Tegrion4Update.exe"), "alt"));
    net::DateiLadung l;
    const auto lauf = testsupport::runFeindlich(server, false, [&] {
        l = net::ladeInDatei(url("/Tegrion4Update.exe"), "Tegrion4Update.exe", net::ZugangSystem, "OpenURLSaveFileX");
    });
    EXPECT_FALSE(l.geladen);
    EXPECT_EQ(l.fehler, "sie ist komprimiert („gzip“), doch es wurde nichts Komprimiertes erbeten");
    EXPECT_EQ(readBytes(dir.file("Tegrion4Update.exe")), QByteArray("alt"));
    EXPECT_LT(lauf.spitzeBytes, 64 * 1024 * 1024);
    EXPECT_TRUE(lauf.fensterDrehtSich()) << lauf.runden << " Runden, " << lauf.gesendet << " Bytes";
    EXPECT_FALSE(server.anfragen().value(0).kopf.contains("accept-encoding"));
}

// A disk slower than the line: each write of a piece takes 2 ms of the program's clock (about
// 1 MB a second), and the line is always ahead of it (the disk waits for the server to have sent
// 64 KB more than it wrote, so the socket never runs dry). The transfer writes for at most a few
// tens of milliseconds in one turn of the event loop and waits for the next, so the window turns
// at least once in every 50 ms of writing (a socket that stayed readable once kept curl reading
// and the window waiting for 1.6 s of writing); STOP or "Download abbrechen", pressed in the middle, end the
// download within half a second of writing and leave the old file.
TEST_F(HttpTest, LangsamePlatteHaeltDasFensterNicht)
{
    constexpr qint64 MB = 1024 * 1024;
    HttpTestServer::Antwort gross;
    gross.erzeugt = 4 * MB;
    server.setze("/gross.bau", gross);
    platform::ManualClock uhr;
    qint64 gesendetVorher = 0, geschrieben = 0;
    platform::setFileStepFault([&](platform::FileStep step, const QString&) {
        if (step == platform::FileStep::Write) {
            server.warteBisGesendet(gesendetVorher + std::min(gross.erzeugt, geschrieben + 64 * 1024));
            geschrieben += 2048;
            uhr.advance(2);
        }
        return 0;
    });
    bool stop = false;
    core::langeArbeitDienste().stopGedrueckt = [&] { return stop; };
    core::langeArbeitDienste().stopZuruecksetzen = [&] { stop = false; };
    enum class Knopf { Keiner, Stop, Abbrechen };
    struct Fall {
        const char* name;
        Knopf knopf;
    };
    const Fall faelle[] = {{"ganz", Knopf::Keiner}, {"STOP", Knopf::Stop}, {"Download abbrechen", Knopf::Abbrechen}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ui->messages.clear();
        ASSERT_TRUE(writeBytes(dir.file("ziel.bau"), "alt"));
        gesendetVorher = server.gesendet();
        geschrieben = 0;
        net::DownloadLogik fenster;
        // The button is pressed in a turn of the event loop once a second of writing has passed.
        const int64_t start = uhr.now();
        int64_t gedruecktBei = -1;
        fenster.nachStueck = [&](int) {
            if (f.knopf == Knopf::Keiner || gedruecktBei >= 0 || uhr.now() - start < 1000)
                return;
            gedruecktBei = 0;
            QTimer::singleShot(0, [&] {
                gedruecktBei = uhr.now();
                if (f.knopf == Knopf::Stop) {
                    stop = true;
                    core::meldeStop();
                } else {
                    fenster.Command1_Click();
                }
            });
        };
        // A timer without interval runs once in every turn of the event loop: the most writing
        // between two turns, by the program's clock.
        int64_t letzteRunde = start, laengsteStrecke = 0;
        QTimer runde;
        runde.setInterval(0);
        QObject::connect(&runde, &QTimer::timeout, [&] {
            laengsteStrecke = std::max(laengsteStrecke, uhr.now() - letzteRunde);
            letzteRunde = uhr.now();
        });
        runde.start();
        const QString laenge = fenster.OpenURLSaveFileX(url("/gross.bau"), "ziel.bau", net::ZugangSystem);
        runde.stop();
        laengsteStrecke = std::max(laengsteStrecke, uhr.now() - letzteRunde);
        // At least one turn in every 50 ms of writing (25 pieces).
        EXPECT_LE(laengsteStrecke, 50);
        if (f.knopf == Knopf::Keiner) {
            EXPECT_EQ(laenge, QString::number(4 * MB));
        } else {
            ASSERT_GT(gedruecktBei, 0);
            EXPECT_EQ(laenge, QString());
            EXPECT_LE(uhr.now() - gedruecktBei, 500);
            EXPECT_EQ(readBytes(dir.file("ziel.bau")), QByteArray("alt"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ziel.bau"}));
            EXPECT_EQ(ui->texts(), QStringList({net::DownloadAbgebrochenText}));
        }
    }
    platform::setFileStepFault({});
    core::resetLangeArbeitDienste();
}

// A download whose server sent its first piece and then nothing: STOP, or "Download abbrechen",
// pressed once the wait has fallen asleep, ends it within a few turns of the event loop while the
// program's clock stands still; the old file stays byte for byte, and the user reads that the
// download was cancelled, not a server's fault. (Should the press not wake the wait, the turns
// go on until the clock is moved past every limit, which wakes it too late.)
TEST_F(HttpTest, StopUndAbbrechenWeckenEinSchlafendesWarten)
{
    HttpTestServer::Antwort still;
    still.erzeugt = 1000000;
    still.stueck = 10000;   // four pieces of 2048 bytes handed on, the rest of it held
    still.wartenZwischen = true;
    server.setze("/still.bin", still);
    platform::ManualClock uhr;
    bool stop = false;
    core::langeArbeitDienste().stopGedrueckt = [&] { return stop; };
    core::langeArbeitDienste().stopZuruecksetzen = [&] { stop = false; };
    enum class Knopf { Stop, Abbrechen };
    for (const Knopf knopf : {Knopf::Stop, Knopf::Abbrechen}) {
        SCOPED_TRACE(knopf == Knopf::Stop ? "STOP" : "Download abbrechen");
        ui->messages.clear();
        core::resetProtokoll();
        ASSERT_TRUE(writeBytes(dir.file("ziel.bin"), "alt"));
        const int64_t start = uhr.now();
        net::DownloadLogik fenster;
        int stuecke = 0;
        fenster.nachStueck = [&](int n) { stuecke = n; };
        testsupport::SchlafRunden runden([&] { uhr.advance(core::netzgrenzen().StilleMs); });
        SpaeteWecker wecker;
        runden.beimSchlaf([&] { return stuecke >= 4; },
                          [&] {
                              if (knopf == Knopf::Stop) {
                                  stop = true;
                                  core::meldeStop();
                              } else {
                                  fenster.Command1_Click();
                              }
                          });
        const QString laenge = fenster.OpenURLSaveFileX(url("/still.bin"), "ziel.bin", net::ZugangSystem);
        runden.ende();
        server.verwirfFreigaben();
        ASSERT_GE(runden.runden, 0) << "the wait never fell asleep";
        EXPECT_LE(runden.runden, 3);
        EXPECT_EQ(wecker.anzahl, 0) << "woken for the connect phase's limit after the connection stood";
        EXPECT_EQ(uhr.now(), start);
        EXPECT_EQ(laenge, QString());
        EXPECT_EQ(readBytes(dir.file("ziel.bin")), QByteArray("alt"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ziel.bin"}));
        EXPECT_EQ(ui->texts(), QStringList({net::DownloadAbgebrochenText}));
        EXPECT_TRUE(net::downloadliste().abweisung.isEmpty());
        EXPECT_TRUE(protTexte().filter("abgewiesen").isEmpty());
    }
    core::resetLangeArbeitDienste();
}

// The program's clock, moved by a test from a timer while a wait sleeps and nothing else
// happens, wakes the wait, which then sees its limit passed: a list whose server fell silent
// after its first piece ends refused within a few turns of the event loop.
TEST_F(HttpTest, DieUhrDesTestsWecktEinSchlafendesWarten)
{
    HttpTestServer::Antwort still;
    still.inhaltsTyp = "text/plain";
    still.erzeugt = 100000;
    still.stueck = 10000;
    still.wartenZwischen = true;
    server.setze("/still.asc", still);
    core::netzgrenzen().StilleMs = 5000;
    platform::ManualClock uhr;
    net::UrlAbruf abruf(url("/still.asc"), net::ZugangDirekt, net::AgentInet, "Test");
    ASSERT_TRUE(abruf.offen());
    int stuecke = 0;
    // Should the wait not see the clock move: woken otherwise, too late.
    testsupport::SchlafRunden runden([] { core::meldeAbbruch(); });
    SpaeteWecker wecker;
    runden.beimSchlaf([&] { return stuecke >= 4; }, [&] { uhr.advance(core::netzgrenzen().StilleMs); });
    EXPECT_FALSE(abruf.liesKoerper([&](const QByteArray&) {
        ++stuecke;
        return true;
    }));
    runden.ende();
    server.verwirfFreigaben();
    ASSERT_GE(runden.runden, 0) << "the wait never fell asleep";
    EXPECT_LE(runden.runden, 3);
    EXPECT_EQ(wecker.anzahl, 0) << "woken for the connect phase's limit after the connection stood";
    EXPECT_EQ(abruf.abweisungsGrund(), "der Server hat 5 Sekunden lang nichts gesendet");
}

// A download whose head trickles a line every 700 ms (by the program's clock): the least rate
// counts from the request's start, so it is refused after its first stretch, far before the
// download's deadline of 30 minutes.
TEST_F(HttpTest, TropfenderKopfEinesDownloads)
{
    const core::Netzgrenzen& g = core::netzgrenzen();
    HttpTestServer::Antwort a;
    a.kopfRoh = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 3000; ++i)
        a.kopfRoh += "X-Zeile: " + QByteArray::number(i) + "\r\n";
    a.kopfRoh += "Content-Length: 3\r\n\r\nabc";
    a.kopfTropft = true;
    server.setze("/tropft.bau", a);
    ASSERT_TRUE(writeBytes(dir.file("ziel.bau"), "alt"));
    platform::ManualClock uhr;
    const int64_t start = uhr.now();
    QTimer takt;
    takt.setInterval(1);
    QObject::connect(&takt, &QTimer::timeout, [&] {
        uhr.advance(700);
        server.weiter();
    });
    takt.start();
    const net::DateiLadung l = net::ladeInDatei(url("/tropft.bau"), "ziel.bau", net::ZugangSystem, "OpenURLSaveFile");
    takt.stop();
    server.verwirfFreigaben();
    const QString grund = "sie kam langsamer als 1 KB je Sekunde über 20 Sekunden an";
    EXPECT_EQ(l.fehler, grund);
    EXPECT_EQ(readBytes(dir.file("ziel.bau")), QByteArray("alt"));
    EXPECT_EQ(protTexte().filter("F:"), QStringList({"F:OpenURLSaveFile abgewiesen: " + grund}));
    EXPECT_GE(uhr.now() - start, g.MindestRateZeitMs);
    EXPECT_LT(uhr.now() - start, 2 * g.StilleMs);
}

// Through a proxy that tunnels with CONNECT, the proxy's "200 Connection established" is no
// answer: the server's 404 saves nothing, its 200 replaces the file.
TEST_F(HttpTest, DurchDenProxyTunnelZaehltDieAntwortDesServers)
{
    testsupport::TunnelProxy proxy;
    qputenv("http_proxy", proxy.adresse().toLatin1());
    net::state().ProxyTunnel = true;
    server.setze("/da.bau", "Inhalt vom Server");
    struct Fall {
        const char* name;
        const char* pfad;
        QString ergebnis;
        QByteArray inhalt;
        QString fehler;
    };
    const Fall faelle[] = {
        {"404", "/fehlt.bau", "", "alt", "der Server antwortete mit dem Status 404"},
        {"200", "/da.bau", "17", "Inhalt vom Server", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetProtokoll();
        ASSERT_TRUE(writeBytes(dir.file("ziel.bau"), "alt"));
        const net::DateiLadung l = net::ladeInDatei(url(f.pfad), "ziel.bau", net::ZugangSystem, "OpenURLSaveFile");
        EXPECT_EQ(l.geladen ? QString::number(l.laenge) : QString(), f.ergebnis);
        EXPECT_EQ(l.fehler, f.fehler);
        EXPECT_EQ(readBytes(dir.file("ziel.bau")), f.inhalt);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ziel.bau"}));
        EXPECT_EQ(protTexte().filter("F:").size(), f.fehler.isEmpty() ? 0 : 1);
    }
    ASSERT_EQ(proxy.verbindungen().size(), 2);
    EXPECT_TRUE(proxy.verbindungen()[0].startsWith("CONNECT 127.0.0.1:" + QByteArray::number(server.port())));
    testsupport::ohneProxy();
}

// Failures without a refusal have their reason in German too, in one protocol line: a closed
// port, and a full disk in the middle of a download, which is no cancel of the user's (the
// download window says nothing of "Download abgebrochen") and leaves the old file.
TEST_F(HttpTest, FehlerOhneAbweisungHabenIhrenGrund)
{
    const QString zu = QStringLiteral("http://127.0.0.1:%1/gut.bau").arg([] {
        HttpTestServer s;
        return s.port();
    }());
    HttpTestServer::Antwort gross;
    gross.erzeugt = 100 * 1024;
    gross.stueck = 8 * 1024;
    server.setze("/gross.bau", gross);
    const QString ziel = QDir(dir.path()).filePath("ziel.bau");
    int schreibSchritte = 0;
    platform::setFileStepFault([&](platform::FileStep step, const QString&) {
        return step == platform::FileStep::Write && ++schreibSchritte > 3 ? ENOSPC : 0;
    });
    struct Fall {
        const char* name;
        QString url;
        QString fehler;
    };
    const Fall faelle[] = {
        {"geschlossener Port", zu, "keine Verbindung zum Server (Rechner nicht erreichbar oder Port geschlossen)"},
        {"Platte voll", url("/gross.bau"),
         "die Datei „ziel.bau“ konnte nicht geschrieben werden: kein Platz auf dem Datenträger"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetProtokoll();
        ui->messages.clear();
        schreibSchritte = 0;
        ASSERT_TRUE(writeBytes(dir.file("ziel.bau"), "alt"));
        net::DownloadLogik fenster;
        EXPECT_EQ(fenster.OpenURLSaveFileX(f.url, "ziel.bau", net::ZugangSystem), QString());
        EXPECT_TRUE(ui->texts().isEmpty());
        EXPECT_EQ(protTexte().filter("F:"), QStringList({"F:OpenURLSaveFileX " + f.fehler}));
        const net::DateiLadung l = net::ladeInDatei(f.url, "ziel.bau", net::ZugangSystem, "OpenURLSaveFile");
        EXPECT_EQ(l.fehler, f.fehler);
        EXPECT_FALSE(l.abgebrochen);
        EXPECT_EQ(readBytes(dir.file("ziel.bau")), QByteArray("alt"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ziel.bau"}));
    }
    platform::setFileStepFault({});
    (void)ziel;
}

// A list of the size allowed, of a text type, and a redirect or two on the way, still arrive.
TEST_F(HttpTest, ListenInnerhalbDerGrenzenKommenAn)
{
    testsupport::setzeKleineGrenzen();
    const qint64 grenze = core::netzgrenzen().MaxListeBytes;
    HttpTestServer::Antwort a;
    a.erzeugt = grenze;
    a.inhaltsTyp = "text/plain; charset=windows-1252";
    server.setze("/voll.asc", a);
    a.chunked = true;
    a.inhaltsTyp.clear();
    server.setze("/ohne-typ.asc", a);
    HttpTestServer::Antwort weiter;
    weiter.status = 301;
    weiter.umleitung = "/zwei";
    server.setze("/eins", weiter);
    weiter.umleitung = "/voll.asc";
    server.setze("/zwei", weiter);
    for (const char* pfad : {"/voll.asc", "/ohne-typ.asc", "/eins"}) {
        SCOPED_TRACE(pfad);
        EXPECT_EQ(net::OpenURL(url(pfad), net::ZugangDirekt).size(), grenze);
    }
    EXPECT_TRUE(ui->texts().isEmpty());
}

// The limits are settings of tegrion4.ini: a value in its range is taken, anything else gives
// the default, and only a value that differs from its default is written back.
TEST_F(HttpTest, GrenzenInDerEinstellungsdatei)
{
    const QStringList ohne = core::einstellungsZeilen();
    EXPECT_FALSE(ohne.join("\n").contains("Http"));
    core::leseEinstellungsZeilen({"HttpMaxListe;1024", "HttpStille; 500", "HttpUmleitungen;51", "HttpFristListe;0",
                                  "HttpMaxDownload;-5", "HttpFristDownload;99999999999", "HttpUmleitungen;0",
                                  "HttpMindestRate;0", "HttpMindestRateZeit;0"});
    const core::Netzgrenzen& g = core::netzgrenzen();
    const core::Netzgrenzen standard;
    EXPECT_EQ(g.MaxListeBytes, 1024);
    EXPECT_EQ(g.StilleMs, 500);
    EXPECT_EQ(g.MaxUmleitungen, 0);
    EXPECT_EQ(g.FristListeMs, standard.FristListeMs);
    EXPECT_EQ(g.MaxDownloadBytes, standard.MaxDownloadBytes);
    EXPECT_EQ(g.FristDownloadMs, standard.FristDownloadMs);
    // A least rate of 0 switches the floor off; its stretch must be at least a millisecond.
    EXPECT_EQ(standard.MindestBytesProSekunde, 1024);
    EXPECT_EQ(g.MindestBytesProSekunde, 0);
    EXPECT_EQ(g.MindestRateZeitMs, standard.MindestRateZeitMs);
    EXPECT_EQ(core::einstellungsZeilen(),
              ohne + QStringList({"HttpMaxListe;1024", "HttpStille;500", "HttpUmleitungen;0", "HttpMindestRate;0"}));
    // No redirect allowed: the first one is refused.
    HttpTestServer::Antwort weiter;
    weiter.status = 302;
    weiter.umleitung = "/ziel";
    server.setze("/start", weiter);
    server.setze("/ziel", "angekommen");
    net::Abweisung w;
    EXPECT_EQ(net::OpenURL(url("/start"), net::ZugangDirekt, &w), QString());
    EXPECT_EQ(w.meldung, net::abweisungsMeldung(url("/start"), "mehr als 0 Weiterleitungen"));
}

TEST_F(HttpTest, GetHtmlErgaenztDasSchemaUndLaesstFehlerStehen)
{
    server.setze("/liste.asc", "Artikel");
    const QString ohneSchema = url("/liste.asc").mid(7);   // "127.0.0.1:port/liste.asc"
    struct Fall {
        const char* name;
        QString url;
        QString ergebnis;
    };
    const Fall faelle[] = {
        {"ohne Schema", ohneSchema, "Artikel"},
        {"HTTP gross", "HTTP://" + ohneSchema, "Artikel"},
        {"404 laesst das Ergebnis", url("/fehlt"), "vorher"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QString ergebnis = "vorher";
        net::get_html(f.url, ergebnis);
        EXPECT_EQ(ergebnis, f.ergebnis);
        EXPECT_EQ(server.anfragen().last().kopf.value("user-agent"), "FTP Demo");
    }
    EXPECT_EQ(platform::ui().screenPointer(), 0);
}

TEST(NetHilfen, DatumZeitTextUndUpload)
{
    EXPECT_EQ(net::DatumZeitText(QDateTime(QDate(2013, 3, 5), QTime(7, 4, 9))), "20130305070409");
    QString a = "x", b = "y", c = "z", d;
    int32_t n = 1, m = 2;
    EXPECT_EQ(net::UploadDatei(a, b, c, n, d, m), 0);
}
