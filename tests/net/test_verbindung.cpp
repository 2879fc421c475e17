// The connectivity check against a listening socket on 127.0.0.1: a connect stands for the echo.
// Dead addresses are loopback listeners whose queue is full, so the kernel drops every further
// connect's first packet; names are answered by the lookup seam, so none leaves the machine.
#include "NetFixture.h"
#include "ToteAdresse.h"
#include "common/Blockwache.h"
#include "core/Pruefhosts.h"
#include "net/CurlTreiber.h"
#include "net/Http.h"
#include "net/Verbindung.h"
#include "platform/Clock.h"
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

using nettest::NetTest;
using nettest::protTexte;
using nettest::geschlossenerPort;
using nettest::ToteAdresse;
using testsupport::HttpTestServer;

namespace {

// The probe against a name of dead addresses, and of a dead and a live one, on the data
// server's port: the lookup seam answers the name.
class ToteAdressenTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        testsupport::ohneProxy();
        net::state().WebFolder = "produkt";
        server.setze("/produkt/liste.asc", "Liste");
        for (const char* a : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
            tote.push_back(std::make_unique<ToteAdresse>(a, server.port()));
            if (!tote.back()->bereit())
                GTEST_SKIP() << "no dead listener at " << a << ":" << server.port();
        }
        net::setzeNamensaufloesung([this](const QString& name) {
            nachgeschlagen << name;
            if (name == "anders.test")
                return QList<QHostAddress>{QHostAddress::LocalHost};
            if (name == "umzug.test")
                return umzug;
            QList<QHostAddress> a{QHostAddress("127.0.0.2")};
            if (name == "drei-tot.test")
                a << QHostAddress("127.0.0.3") << QHostAddress("127.0.0.4");
            else
                a << QHostAddress::LocalHost;
            return a;
        });
        // Each time the probe's wait sleeps, 50 ms of the program's clock pass (one at a time):
        // the probe's time moves only while the window's events run.
        net::setzeSchlafMelder([this] {
            if (schrittGeplant)
                return;
            schrittGeplant = true;
            QTimer::singleShot(0, [this] {
                schrittGeplant = false;
                ++schritte;
                uhr.advance(50);
            });
        });
    }
    void TearDown() override
    {
        net::setzeSchlafMelder({});
        net::setzeNamensaufloesung({});
        NetTest::TearDown();
    }

    platform::ManualClock uhr;
    HttpTestServer server;
    std::vector<std::unique_ptr<ToteAdresse>> tote;
    bool schrittGeplant = false;
    int schritte = 0;
    QStringList nachgeschlagen;
    QList<QHostAddress> umzug;   // the addresses of "umzug.test"
};

class VerbindungTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        offen = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
        zu = QStringLiteral("127.0.0.1:%1").arg(geschlossenerPort());
    }
    // A connection came: taken while the probe's wait ran the event loop, or waiting still.
    bool verbunden() { return server.hasPendingConnections() || server.waitForNewConnection(0); }
    QTcpServer server;
    QString offen;
    QString zu;
};

} // namespace

TEST_F(VerbindungTest, HostAAntwortet)
{
    core::pruefhosts().PingHostA = offen;
    core::pruefhosts().PingHostB = zu;
    EXPECT_TRUE(net::JetztInternetAn());
    EXPECT_EQ(net::state().InternetAn, -1);
    EXPECT_EQ(protTexte(), QStringList({"A ok"}));
    EXPECT_TRUE(verbunden());
}

TEST_F(VerbindungTest, KeinHostAntwortet)
{
    core::pruefhosts().PingHostA = zu;
    core::pruefhosts().PingHostB = zu;
    net::state().InternetAn = -1;
    EXPECT_FALSE(net::JetztInternetAn());
    EXPECT_EQ(net::state().InternetAn, 0);
    const QStringList nix = {"checkinternet A nix", "checkinternet B nix"};
    EXPECT_EQ(protTexte(), nix + nix + nix);
    EXPECT_EQ(net::checkInternetAn(), net::pingStatus::PortUnerreichbar);
}

TEST_F(VerbindungTest, HostBImZweitenSchritt)
{
    core::pruefhosts().PingHostA = zu;
    core::pruefhosts().PingHostB = offen;
    EXPECT_EQ(net::checkInternetAn(), 0);
    EXPECT_EQ(protTexte(), QStringList({"checkinternet A nix", "B ok"}));
}

TEST_F(VerbindungTest, LeereHostsStehenFuerDenDatenserver)
{
    // No setting and no server address: nothing can be probed, which is never an answer.
    EXPECT_EQ(net::checkInternetAn(), net::pingStatus::AllgemeinerFehler);
    EXPECT_EQ(protTexte().size(), 6);
    EXPECT_FALSE(verbunden());

    core::resetProtokoll();
    net::state().WebPfad = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());
    EXPECT_EQ(net::checkInternetAn(), 0);
    EXPECT_EQ(protTexte(), QStringList({"A ok"}));

    EXPECT_EQ(net::probeAdresse(QString()), offen);
    net::state().WebPfad = "http://127.0.0.1";
    EXPECT_EQ(net::probeAdresse(QString()), "127.0.0.1:80");
    net::state().WebPfad = "https://127.0.0.1/pfad";
    EXPECT_EQ(net::probeAdresse(QString()), "127.0.0.1:443");
    net::state().WebPfad = "ftp://127.0.0.1";
    EXPECT_EQ(net::probeAdresse(QString()), std::nullopt);
    EXPECT_EQ(net::probeAdresse(" 10.0.0.1:81 "), "10.0.0.1:81");
}

TEST_F(VerbindungTest, PingAdresseNimmtNurPunktierteAdressen)
{
    struct Fall {
        QString adresse;
        int32_t status;
    };
    const Fall faelle[] = {
        {offen, 0},
        {zu, net::pingStatus::PortUnerreichbar},
        {"localhost:" + QString::number(server.serverPort()), -1},
        {"127.0.0", -1},
        {"127.0.0.256", -1},
        {"127.0.0.1:0", -1},
        {"127.0.0.1:99999", -1},
        {"127.0.0.1:", -1},
        {"", -1},
    };
    for (const Fall& f : faelle) {
        net::EchoAntwort a;
        EXPECT_EQ(net::pingAdresse(f.adresse, "test", a), f.status) << f.adresse.toStdString();
        // Only the one good address opened a connection.
        EXPECT_EQ(verbunden(), f.status == 0) << f.adresse.toStdString();
        if (server.hasPendingConnections())
            delete server.nextPendingConnection();
    }
}

TEST_F(VerbindungTest, TestAdressFuelltDieErgebnistexte)
{
    std::vector<QString> texte(11, "alt");
    EXPECT_EQ(net::TestAdress(offen, texte), 0);
    EXPECT_EQ(texte[0], "0   [ ip success ]");
    EXPECT_EQ(texte[1], "16777343");   // 127.0.0.1 as inet_addr gives it
    EXPECT_TRUE(texte[2].endsWith(" ms"));
    EXPECT_EQ(texte[3], "4 bytes");
    EXPECT_EQ(texte[4], "test");
    EXPECT_EQ(texte[6], "alt");

    // Nothing came back: text 4 stays.
    texte.assign(11, "alt");
    EXPECT_EQ(net::TestAdress(zu, texte), net::pingStatus::PortUnerreichbar);
    EXPECT_EQ(texte[0], "11005   [ ip dest port unreachable ]");
    EXPECT_EQ(texte[3], "0 bytes");
    EXPECT_EQ(texte[4], "alt");
}

TEST(PingStatusText, TabelleUndBeispiele)
{
    struct Fall {
        int32_t code;
        const char* text;
    };
    const Fall faelle[] = {
        {0, "0   [ ip success ]"},
        {500, "500   [ ping timeout ]"},
        {11002, "11002   [ ip dest net unreachable ]"},
        {11003, "11003   [ ip dest host unreachable ]"},
        {11005, "11005   [ ip dest port unreachable ]"},
        {11010, "11010   [ ip req timed out ]"},
        {11023, "11023   [ ip addr added ]"},
        {11050, "11050   [ ip general failure ]"},
        {11255, "11255   [ ip pending ]"},
        {-1, "-1   [ inet_addr: bad IP format ]"},
        {42, "42   [ unknown  msg returned ]"},
        {11024, "11024   [ unknown  msg returned ]"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(net::pingStatusText(f.code), QString::fromUtf8(f.text));
}

TEST_F(NetTest, LDateiLoeschtNurWasDaIst)
{
    ASSERT_TRUE(testsupport::writeBytes(dir.file("weg.txt"), "x"));
    net::LDatei("weg.txt");
    EXPECT_FALSE(QFileInfo::exists(dir.file("weg.txt")));
    net::LDatei("nicht-da.txt");
    EXPECT_TRUE(nettest::protTexte().isEmpty());
}

TEST_F(NetTest, PruefhostsInDerEinstellungsdatei)
{
    const QStringList ohne = core::einstellungsZeilen();
    EXPECT_FALSE(ohne.join("\n").contains("PingHost"));
    core::leseEinstellungsZeilen({"PingHostA;127.0.0.1:8080", "PingHostB;10.0.0.1:81"});
    EXPECT_EQ(core::pruefhosts().PingHostA, "127.0.0.1:8080");
    EXPECT_EQ(core::einstellungsZeilen(), ohne + QStringList({"PingHostA;127.0.0.1:8080", "PingHostB;10.0.0.1:81"}));
    core::resetEinstellungen();
    EXPECT_TRUE(core::pruefhosts().PingHostB.isEmpty());
}

// Three dead addresses: every probe lasts its limit (500 ms) of the program's clock, which moves
// only while the event loop sleeps: the window's events ran all along, and the check of three
// passes over both hosts ends after 3 s however many addresses the name has. That clock cannot
// see a call that blocks the thread between two turns (a connect that waits for its answer):
// the watch can, however loaded the machine.
TEST_F(ToteAdressenTest, DreiToteAdressenHaltenDasFensterNicht)
{
    net::state().WebPfad = QStringLiteral("http://drei-tot.test:%1").arg(server.port());
    testsupport::Blockwache wache;
    if (!wache.verfuegbar())
        GTEST_SKIP() << "the kernel tells no thread's waiting time (/proc/thread-self/schedstat)";
    const int64_t beginn = uhr.now();
    EXPECT_EQ(net::checkInternetAn(), net::pingStatus::Zeitueberschreitung);
    EXPECT_EQ(uhr.now() - beginn, 6 * 500);
    EXPECT_EQ(schritte, 6 * 10);
    const QStringList nix = {"checkinternet A nix", "checkinternet B nix"};
    EXPECT_EQ(protTexte(), nix + nix + nix);
    // Half the probe's limit: a connect that blocks until its answer or its limit blocks 500 ms.
    EXPECT_LT(wache.laengsterSchlafMs(), 250);
}

// A dead address before a live one: the probe tries them at once and finds the live one without
// waiting out the dead one's limit. The request after it tries the address that answered first
// (curl alone never reaches a live address behind a dead one), without a lookup of its own; a
// request to another name, or to another port of the same name, is looked up as before.
TEST_F(ToteAdressenTest, ToteVorLebendigerAdresse)
{
    net::state().WebPfad = QStringLiteral("http://tot-und-lebendig.test:%1").arg(server.port());
    EXPECT_EQ(net::checkInternetAn(), 0);
    EXPECT_EQ(protTexte(), QStringList({"A ok"}));
    EXPECT_LT(uhr.now() - 1000, 500);

    struct Fall {
        QString adresse;
        const char* text;
        QStringList lookups;
    };
    const QString port = QString::number(server.port());
    const Fall faelle[] = {
        {net::serverAdresse("liste.asc"), "Liste", {}},
        {"http://TOT-und-lebendig.test:" + port + "/produkt/liste.asc", "Liste", {}},
        {"http://anders.test:" + port + "/produkt/liste.asc", "Liste", {"anders.test"}},
        // Nothing listens at the other port, at the dead address neither: refused at once.
        {QStringLiteral("http://tot-und-lebendig.test:%1/produkt/liste.asc").arg(geschlossenerPort()), "",
         {"tot-und-lebendig.test"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.adresse.toStdString());
        nachgeschlagen.clear();
        const qsizetype vorher = server.pfade().size();
        net::Abweisung w;
        EXPECT_EQ(net::OpenURL(f.adresse, net::ZugangDirekt, &w), QString::fromUtf8(f.text));
        EXPECT_EQ(nachgeschlagen, f.lookups);
        EXPECT_EQ(server.pfade().size() - vorher, *f.text ? 1 : 0) << w.fehler.toStdString();
    }
}

// A server that moved after the check reached it: the request to the address the check
// remembered gets no answer, and the next one looks the name up again and reaches the server
// where it is now; a request with an answer, even a refusal, keeps what the check remembered.
TEST_F(ToteAdressenTest, EineStummeGemerkteAdresseWirdNeuNachgeschlagen)
{
    QTcpServer alt;
    ASSERT_TRUE(alt.listen(QHostAddress("127.0.0.5"), server.port()));
    umzug = {QHostAddress("127.0.0.5")};
    net::state().WebPfad = QStringLiteral("http://umzug.test:%1").arg(server.port());
    EXPECT_EQ(net::checkInternetAn(), 0);
    EXPECT_EQ(net::state().erreicht.adressen, umzug);
    // The server moves: nothing listens at the old address any more.
    alt.close();
    umzug = {QHostAddress::LocalHost};
    nachgeschlagen.clear();

    struct Fall {
        const char* name;
        const char* pfad;
        const char* text;
        QStringList lookups;
        bool gemerkt;   // the check's addresses are still remembered after it
    };
    const Fall faelle[] = {
        {"the remembered address does not answer", "liste.asc", "", {}, false},
        {"the name looked up again", "liste.asc", "Liste", {"umzug.test"}, false},
        {"looked up each time until the next check", "liste.asc", "Liste", {"umzug.test"}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        nachgeschlagen.clear();
        const qsizetype vorher = server.pfade().size();
        net::Abweisung w;
        EXPECT_EQ(net::OpenURL(net::serverAdresse(f.pfad), net::ZugangDirekt, &w), QString::fromUtf8(f.text));
        EXPECT_EQ(nachgeschlagen, f.lookups);
        EXPECT_EQ(server.pfade().size() - vorher, *f.text ? 1 : 0) << w.fehler.toStdString();
        EXPECT_EQ(!net::state().erreicht.adressen.isEmpty(), f.gemerkt);
    }

    // Checked anew at the server's new place: a 404 is an answer and keeps the address.
    EXPECT_EQ(net::checkInternetAn(), 0);
    nachgeschlagen.clear();
    EXPECT_EQ(net::OpenURL(net::serverAdresse("fehlt.asc"), net::ZugangDirekt), QString());
    EXPECT_EQ(net::state().erreicht.adressen, umzug);
    EXPECT_EQ(net::OpenURL(net::serverAdresse("liste.asc"), net::ZugangDirekt), "Liste");
    EXPECT_TRUE(nachgeschlagen.isEmpty());
}
