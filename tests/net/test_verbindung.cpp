// The connectivity check against a listening socket on 127.0.0.1: a connect stands for the echo.
#include "NetFixture.h"
#include "core/Pruefhosts.h"
#include "net/Verbindung.h"
#include <QTcpServer>
#include <QTcpSocket>

using nettest::NetTest;
using nettest::protTexte;
using nettest::geschlossenerPort;

namespace {

class VerbindungTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        offen = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
        zu = QStringLiteral("127.0.0.1:%1").arg(geschlossenerPort());
    }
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
    EXPECT_TRUE(server.waitForNewConnection(0));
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
    EXPECT_FALSE(server.waitForNewConnection(0));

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
        EXPECT_EQ(server.waitForNewConnection(0), f.status == 0) << f.adresse.toStdString();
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
