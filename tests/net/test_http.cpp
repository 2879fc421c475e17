// The HTTP client against the loopback test server: what is sent, what a 2xx answer gives, and
// that nothing but a complete 2xx answer replaces a file.
#include "NetFixture.h"
#include "common/HttpTestServer.h"
#include "net/Http.h"
#include <QDateTime>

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
    void TearDown() override
    {
        net::setzeUebertragungsZeitlimit(30000);
        NetTest::TearDown();
    }
    HttpTestServer server;
    QString url(const char* pfad) const { return server.basis() + QString::fromLatin1(pfad); }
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
}

TEST_F(HttpTest, OpenURLOhneErfolgGibtNichts)
{
    HttpTestServer::Antwort kurz;
    kurz.body = muster(5000);
    kurz.abbrechenNach = 3000;
    server.setze("/kurz", kurz);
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
    const Fall faelle[] = {
        {"404-Seite", url("/fehlt"), 404},
        {"500", url("/fehler"), 500},
        {"abgeschnitten", url("/kurz"), 200},
        {"geschlossener Port", zu, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetProtokoll();
        EXPECT_EQ(net::OpenURL(f.url, net::ZugangDirekt), QString());
        if (f.status) {
            EXPECT_EQ(net::letzterStatus(), f.status);
        }
        EXPECT_EQ(protTexte(), QStringList({"OpenURL:" + f.url + " L: 0"}));
    }
}

TEST_F(HttpTest, LesenInStueckenWieEinBlockierendesLesen)
{
    HttpTestServer::Antwort a;
    a.body = muster(5000);
    a.stueck = 1000;   // arrives in five pieces
    server.setze("/datei", a);
    net::UrlAbruf abruf(url("/datei"), net::ZugangDirekt, net::AgentInet, "Test");
    ASSERT_TRUE(abruf.offen());
    EXPECT_EQ(abruf.inhaltsLaenge(), 5000);
    std::vector<qsizetype> groessen;
    for (QByteArray b = abruf.lies(); !b.isEmpty(); b = abruf.lies())
        groessen.push_back(b.size());
    EXPECT_EQ(groessen, (std::vector<qsizetype>{2048, 2048, 904}));
    EXPECT_TRUE(abruf.vollstaendig());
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
    server.setze("/gut", muster(5000));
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
        {"200 ohne Laenge", url("/ohne"), "3000", muster(3000)},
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

TEST_F(HttpTest, StockendeUebertragungLaeuftAb)
{
    HttpTestServer::Antwort a;
    a.body = muster(5000);
    a.stueck = 2048;
    a.wartenZwischen = true;   // the rest never comes
    server.setze("/stockt", a);
    net::setzeUebertragungsZeitlimit(50);
    ASSERT_TRUE(writeBytes(dir.file("ziel.bau"), "alt"));
    EXPECT_EQ(net::OpenURLSaveFile(url("/stockt"), "ziel.bau", net::ZugangSystem), QString());
    EXPECT_EQ(readBytes(dir.file("ziel.bau")), QByteArray("alt"));
    EXPECT_TRUE(protTexte().contains("F:OpenURLSaveFile Zeitüberschreitung"));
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
