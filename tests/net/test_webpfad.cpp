// One reading of the data server's address (WebPfad) for every request and for the
// connectivity check: each spelling either reaches the server, with curl handed exactly the
// host and port the probe asks, or is refused by both with one reason, before any name lookup.
// Loopback servers only, and no name leaves the machine: the probe and the requests look names up
// through the seam, and curl answers "localhost" and "*.localhost" itself (so the probe asks no
// one for them either).
#include "NetFixture.h"
#include "common/HttpTestServer.h"
#include "net/Anfrageziel.h"
#include "net/Http.h"
#include "net/Verbindung.h"
#include "core/Netzgrenzen.h"
#include <QTcpServer>
#include <QTcpSocket>

using nettest::NetTest;
using testsupport::HttpTestServer;

namespace {

// An HTTP server on the IPv6 loopback address, run by the test's own thread (a request's wait
// runs the thread's events): each request gets "Liste v6", then the connection closes. Its port
// is never nicht, so that a name standing for both loopback addresses reaches one server only.
class V6Datenserver {
public:
    explicit V6Datenserver(quint16 nicht)
    {
        if (!server_.listen(QHostAddress::LocalHostIPv6, 0))
            return;
        if (server_.serverPort() == nicht) {
            server_.close();
            QTcpServer besetzt;   // holds the port while another is chosen
            besetzt.listen(QHostAddress::LocalHostIPv6, nicht);
            if (!server_.listen(QHostAddress::LocalHostIPv6, 0))
                return;
        }
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray kopf = s->property("kopf").toByteArray() + s->readAll();
                    s->setProperty("kopf", kopf);
                    if (!kopf.contains("\r\n\r\n"))
                        return;
                    pfade << kopf.split(' ').value(1);
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 8\r\n"
                             "Connection: close\r\n\r\nListe v6");
                    s->disconnectFromHost();
                });
            }
        });
    }
    bool laeuft() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    QList<QByteArray> pfade;

private:
    QTcpServer server_;
};

const char* const NichtHttp = "die Adresse beginnt nicht mit http:// oder https://";
const char* const Ungueltig = "die Adresse des Servers ist ungültig";
const char* const FrageOderAnker = "die Adresse des Servers enthält „?“ oder „#“";

class WebPfadTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        testsupport::ohneProxy();
        net::state().WebFolder = "produkt";
        server.setze("/produkt/liste.asc", "Liste");
        server.setze("/x/produkt/liste.asc", "Liste x");
        net::setzeUebergabeMelder([this](const net::Anfrageziel& z) { uebergaben << z.hostUndPort(); });
        // The probe's lookups are answered here, so no name leaves the machine.
        net::setzeNamensaufloesung([this](const QString& name) {
            nachgeschlagen << name;
            return QList<QHostAddress>{QHostAddress::LocalHost};
        });
    }
    void TearDown() override
    {
        net::setzeUebergabeMelder({});
        net::setzeNamensaufloesung({});
        NetTest::TearDown();
    }
    // %1 the IPv4 server's port, %2 the IPv6 server's.
    QString mitPorts(const char* text) const
    {
        return QString::fromUtf8(text).replace("%1", QString::number(server.port())).replace("%2", QString::number(v6.port()));
    }

    HttpTestServer server;
    V6Datenserver v6{server.port()};
    QStringList uebergaben;
    QStringList nachgeschlagen;
};

} // namespace

// Each spelling of WebPfad: what a request brings (or its reason, which the planner is told),
// what curl was handed, what the probe asks and whether it connects, and how many names the
// request and the probe looked up.
TEST_F(WebPfadTest, EineLesungFuerAnfrageUndProbe)
{
    struct Fall {
        const char* webPfad;
        const char* fehler;   // what every request and the probe say; nullptr: the server is reached
        const char* text;     // what the request brings
        const char* ziel;     // the host and port curl is handed and the probe asks
        int lookups;          // names the request and the probe looked up
        bool v6;
    };
    const Fall faelle[] = {
        {"http://127.0.0.1:%1", nullptr, "Liste", "127.0.0.1:%1", 0, false},
        {"HTTP://127.0.0.1:%1/", nullptr, "Liste", "127.0.0.1:%1", 0, false},
        {"127.0.0.1:%1", nullptr, "Liste", "127.0.0.1:%1", 0, false},
        {"127.0.0.1:%1/x", nullptr, "Liste x", "127.0.0.1:%1", 0, false},
        // curl answers these names itself, with 127.0.0.1 and ::1: the probe asks no one either.
        {"localhost:%1", nullptr, "Liste", "localhost:%1", 0, false},
        {"http://foo.localhost:%1", nullptr, "Liste", "foo.localhost:%1", 0, false},
        {"Daten.LocalHost:%1/x", nullptr, "Liste x", "Daten.LocalHost:%1", 0, false},
        // Any other name: asked once by the request and once by the probe, both through the seam.
        {"http://daten.test:%1", nullptr, "Liste", "daten.test:%1", 2, false},
        // A scheme without its colon would have "http://" put in front and look up "http",
        // "ftp" or "file".
        {"http//127.0.0.1:%1", NichtHttp, "", "", 0, false},
        {"https//127.0.0.1:%1", NichtHttp, "", "", 0, false},
        {"HTTPS//daten.test:%1", NichtHttp, "", "", 0, false},
        {"ftp//127.0.0.1:%1", NichtHttp, "", "", 0, false},
        {"FTPS//daten.test:%1", NichtHttp, "", "", 0, false},
        {"file//etc", NichtHttp, "", "", 0, false},
        // A query or fragment would take in every request's folder and file.
        {"http://127.0.0.1:%1/?x=1", FrageOderAnker, "", "", 0, false},
        {"127.0.0.1:%1#x", FrageOderAnker, "", "", 0, false},
        // curl cannot read it: neither asked nor probed (not port 80 in its place).
        {"127.0.0.1:%1 /x", Ungueltig, "", "", 0, false},
        {"http://127.0.0.1:%1 /x", Ungueltig, "", "", 0, false},
        // A scheme with one slash: curl would read the host after it, and "http://" in front
        // would look up "http", "ftp" or "file".
        {"http:/127.0.0.1:%1", NichtHttp, "", "", 0, false},
        {"https:/127.0.0.1:%1", NichtHttp, "", "", 0, false},
        {"ftp:/127.0.0.1:%1", NichtHttp, "", "", 0, false},
        {"file:/etc", NichtHttp, "", "", 0, false},
        {"ftp://127.0.0.1:%1", NichtHttp, "", "", 0, false},
        // An IPv6 address connects as it stands.
        {"[::1]:%2", nullptr, "Liste v6", "[::1]:%2", 0, true},
        {"http://[::1]:%2/", nullptr, "Liste v6", "[::1]:%2", 0, true},
    };
    bool ohneV6 = false;
    for (const Fall& f : faelle) {
        if (f.v6 && !v6.laeuft()) {
            ohneV6 = true;
            continue;
        }
        const QString webPfad = mitPorts(f.webPfad);
        SCOPED_TRACE(webPfad.toStdString());
        net::state().WebPfad = webPfad;
        uebergaben.clear();
        nachgeschlagen.clear();
        const qsizetype vorher = server.pfade().size() + v6.pfade.size();

        net::Abweisung w;
        const QString text = net::OpenURL(net::serverAdresse("liste.asc"), net::ZugangDirekt, &w);
        QString grund = "vorher";
        const std::optional<QString> probe = net::probeAdresse(QString(), &grund);
        const int16_t status = net::checkInternetAn();
        if (f.fehler) {
            EXPECT_EQ(text, QString());
            EXPECT_EQ(w.fehler, QString::fromUtf8(f.fehler));
            EXPECT_TRUE(w.adresseFalsch);
            EXPECT_EQ(uebergaben, QStringList());
            EXPECT_EQ(probe, std::nullopt);
            EXPECT_EQ(grund, QString::fromUtf8(f.fehler));
            EXPECT_EQ(status, net::pingStatus::AllgemeinerFehler);
            EXPECT_EQ(server.pfade().size() + v6.pfade.size(), vorher);
        } else {
            EXPECT_EQ(text, QString::fromUtf8(f.text));
            EXPECT_EQ(w.fehler, QString());
            EXPECT_EQ(uebergaben, QStringList({mitPorts(f.ziel)}));
            EXPECT_EQ(probe, mitPorts(f.ziel));
            EXPECT_EQ(grund, QString());
            EXPECT_EQ(status, 0);
        }
        EXPECT_EQ(nachgeschlagen.size(), f.lookups) << nachgeschlagen.join(", ").toStdString();
    }
    if (ohneV6)
        GTEST_SKIP() << "the IPv6 rows need ::1, which this machine does not offer";
}

// A redirect's target is read the same way: one with a single slash after its scheme is
// refused, and so is one to the other scheme at the same host and port (a plain HTTP server
// never answers the TLS greeting): at once, curl handed nothing after the first request.
TEST_F(WebPfadTest, WeiterleitungenDieNirgendshinFuehren)
{
    // Should a refusal not come at once, the request ends at this deadline instead of 30 s.
    core::netzgrenzen().FristListeMs = 5000;
    const QString ungueltig = QStringLiteral("eine Weiterleitung auf eine ungültige Adresse: ") + NichtHttp;
    struct Fall {
        const char* ziel;
        QString grund;
    };
    const Fall faelle[] = {
        {"http:/127.0.0.1:%1/produkt/liste.asc", ungueltig},
        {"https://127.0.0.1:%1/produkt/liste.asc",
         "eine Weiterleitung auf https an denselben Server und Port, der eben mit http antwortete"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ziel);
        uebergaben.clear();
        const qsizetype vorher = server.pfade().size();
        HttpTestServer::Antwort weiter;
        weiter.status = 302;
        weiter.umleitung = mitPorts(f.ziel).toLatin1();
        server.setze("/start", weiter);
        const QString start = server.basis() + "/start";
        net::Abweisung w;
        EXPECT_EQ(net::OpenURL(start, net::ZugangDirekt, &w), QString());
        EXPECT_EQ(w.grund, f.grund);
        EXPECT_EQ(w.meldung, net::abweisungsMeldung(start, f.grund));
        EXPECT_EQ(uebergaben, QStringList({mitPorts("127.0.0.1:%1")}));
        EXPECT_EQ(server.pfade().mid(vorher), QList<QByteArray>{"/start"});
    }
}
