// The download window "Internet-Download" on the loopback server: pieces, bar and counter,
// cancel by button and by the close box, an empty queue.
#include "NetFixture.h"
#include "common/HttpTestServer.h"
#include "net/Download.h"
#include "net/ui/HTTPDownloader.h"
#include "common/FeindlicheAntworten.h"
#include "core/Netzgrenzen.h"
#include "net/Http.h"
#include <QPushButton>
#include <QTimer>

using nettest::NetTest;
using nettest::protTexte;
using testsupport::HttpTestServer;
using testsupport::readBytes;

namespace {

class DownloaderTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        testsupport::ohneProxy();
        HttpTestServer::Antwort a;
        a.body = QByteArray(5000, 'x');
        server.setze("/datei.bin", a);
        a.stueck = 2048;
        a.wartenZwischen = true;
        server.setze("/gebremst.bin", a);
        net::downloadliste() = {};
    }
    void TearDown() override
    {
        net::downloadliste() = {};
        NetTest::TearDown();
    }
    void reihe(const char* pfad)
    {
        net::Downloadliste& d = net::downloadliste();
        d.Anzahl = 1;
        d.Datei[1] = "ziel.bin";
        d.Url[1] = server.basis() + pfad;
    }
    HttpTestServer server;
};

} // namespace

TEST_F(DownloaderTest, FuenftausendBytesInDreiStuecken)
{
    reihe("/datei.bin");
    net::HTTPDownloader d;
    EXPECT_EQ(d.Label1->text(), server.basis() + "/datei.bin");
    EXPECT_EQ(d.Label2->text(), "ziel.bin");
    EXPECT_EQ(d.Label5->text(), QString());
    d.exec();
    EXPECT_EQ(d.logik().stuecke, (std::vector<qint64>{2048, 2048, 904}));
    EXPECT_EQ(d.Label5->text(), " 5001");
    EXPECT_EQ(d.logik().balkenVon, 5000);
    EXPECT_EQ(d.logik().balkenBis, 5000);   // the whole width
    EXPECT_EQ(readBytes(dir.file("ziel.bin")).size(), 5000);
    EXPECT_TRUE(ui->texts().isEmpty());
}

TEST_F(DownloaderTest, AbbruchImZweitenStueckLaesstKeineDatei)
{
    struct Fall {
        const char* name;
        bool schliessfeld;
        QByteArray vorher;   // empty: no file before
    };
    for (const Fall& f : {Fall{"Knopf", false, {}}, Fall{"Schliessfeld", true, {}}, Fall{"alte Datei bleibt", false, "alt"}}) {
        SCOPED_TRACE(f.name);
        ui->messages.clear();
        QFile::remove(dir.file("ziel.bin"));
        if (!f.vorher.isEmpty())
            testsupport::writeBytes(dir.file("ziel.bin"), f.vorher);
        reihe("/gebremst.bin");
        net::HTTPDownloader d;
        d.logik().nachStueck = [&](int n) {
            if (n != 1)
                return;
            // The user cancels while the download waits for the second piece.
            QTimer::singleShot(0, &d, [&] {
                if (f.schliessfeld)
                    d.close();
                else
                    d.Command1->click();
            });
        };
        d.exec();
        // The cancel ends the download at once, not after the piece it waits for.
        EXPECT_EQ(d.logik().stuecke.size(), 1u);
        EXPECT_EQ(ui->texts(), QStringList({net::DownloadAbgebrochenText}));
        EXPECT_EQ(d.logik().DownloadAbbruch, 0);
        if (f.vorher.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(dir.file("ziel.bin")));
        } else {
            EXPECT_EQ(readBytes(dir.file("ziel.bin")), f.vorher);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), f.vorher.isEmpty() ? 0 : 1);
    }
}

// A cancel or STOP pressed while the loaded file is synced to the disk (the window's events run
// meanwhile) is what happened: the old file stays byte for byte, no temporary file is left and
// the window says the download was cancelled; unpressed, the new file replaces the old one and
// nothing is said. Never both.
TEST_F(DownloaderTest, AbbruchWaehrendDesSyncsLaesstDieAlteDatei)
{
    enum class Taste { Keine, Abbrechen, Stop };
    struct Fall {
        const char* name;
        Taste taste;
    };
    for (const Fall& f : {Fall{"Download abbrechen", Taste::Abbrechen}, Fall{"STOP", Taste::Stop}, Fall{"nichts", Taste::Keine}}) {
        SCOPED_TRACE(f.name);
        ui->messages.clear();
        ASSERT_TRUE(testsupport::writeBytes(dir.file("ziel.bin"), "alt"));
        net::DownloadLogik l;
        QString ergebnis;
        {
            nettest::DruckImSync druck([&](nettest::DruckImSync& d) {
                if (f.taste == Taste::Abbrechen) {
                    l.Command1_Click();
                } else if (f.taste == Taste::Stop) {
                    d.stop = true;
                    core::meldeStop();
                }
            });
            ergebnis = l.OpenURLSaveFileX(server.basis() + "/datei.bin", "ziel.bin", net::ZugangSystem);
            EXPECT_TRUE(druck.gedrueckt);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"ziel.bin"}));
        if (f.taste == Taste::Keine) {
            EXPECT_EQ(ergebnis, "5000");
            EXPECT_EQ(readBytes(dir.file("ziel.bin")), QByteArray(5000, 'x'));
            EXPECT_TRUE(ui->texts().isEmpty());
        } else {
            EXPECT_EQ(ergebnis, QString());
            EXPECT_EQ(readBytes(dir.file("ziel.bin")), QByteArray("alt"));
            EXPECT_EQ(ui->texts(), QStringList({net::DownloadAbgebrochenText}));
            EXPECT_FALSE(net::downloadliste().geladen);
        }
    }
}

TEST_F(DownloaderTest, LeereReiheSchliesstSofort)
{
    net::HTTPDownloader d;
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_TRUE(server.anfragen().isEmpty());
    EXPECT_TRUE(d.logik().stuecke.empty());
}

// A download of 50 MB goes to its file piece by piece: the heap never holds it, the bar follows
// it to the end, and the cancel button stops it at once (the old file stays, no temporary file is
// left, and the server did not have to send the rest).
TEST_F(DownloaderTest, FuenfzigMegabyteStroemenInDieDateiUndLassenSichStoppen)
{
    constexpr qint64 groesse = 50 * 1024 * 1024;
    constexpr qint64 mb100 = 100 * 1024 * 1024;
    HttpTestServer::Antwort a;
    a.erzeugt = groesse;
    server.setze("/gross.bin", a);
    struct Fall {
        const char* name;
        qint64 stopBei;   // -1: not stopped
    };
    for (const Fall& f : {Fall{"ganz", -1}, Fall{"gestoppt bei 10 MB", 10 * 1024 * 1024}}) {
        SCOPED_TRACE(f.name);
        ui->messages.clear();
        ASSERT_TRUE(testsupport::writeBytes(dir.file("ziel.bin"), "alt"));
        net::DownloadLogik l;
        const qint64 gesendetVorher = server.gesendet();
        const auto lauf = testsupport::runFeindlich(server, false, [&] {
            l.nachStueck = [&](int) {
                if (f.stopBei >= 0 && l.balkenBis >= f.stopBei)
                    l.Command1_Click();
            };
            l.OpenURLSaveFileX(server.basis() + "/gross.bin", "ziel.bin", net::ZugangSystem);
        });
        EXPECT_LT(lauf.spitzeBytes, mb100);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ziel.bin"}));
        if (f.stopBei < 0) {
            EXPECT_EQ(QFileInfo(dir.file("ziel.bin")).size(), groesse);
            EXPECT_EQ(l.balkenVon, groesse);
            EXPECT_EQ(l.balkenBis, groesse);
            QFile datei(dir.file("ziel.bin"));
            ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
            ASSERT_TRUE(datei.seek(groesse - 100));
            EXPECT_EQ(datei.read(100), HttpTestServer::musterBytes(groesse - 100, 100));
            EXPECT_TRUE(ui->texts().isEmpty());
        } else {
            EXPECT_EQ(readBytes(dir.file("ziel.bin")), QByteArray("alt"));
            EXPECT_EQ(ui->texts(), QStringList({net::DownloadAbgebrochenText}));
            EXPECT_LT(server.gesendet() - gesendetVorher, groesse);
        }
    }
}

// A download's own limits: larger than allowed (told by its length or not) or slower than its
// deadline is refused (the least rate: the pool editor's tests), the old file stays, and the window leaves the
// message to its caller; a picture is a download like any other, since only a list must be text.
TEST_F(DownloaderTest, DownloadGrenzen)
{
    core::Netzgrenzen& g = core::netzgrenzen();
    g.MaxDownloadBytes = 1024 * 1024;
    g.FristDownloadMs = 2000;
    HttpTestServer::Antwort gross;
    gross.erzeugt = 2 * 1024 * 1024;
    server.setze("/gross.bin", gross);
    gross.mitLaenge = false;
    server.setze("/gross-ohne.bin", gross);
    HttpTestServer::Antwort tropfen;
    tropfen.endlos = true;
    tropfen.stueck = 1;
    tropfen.wartenZwischen = true;
    server.setze("/tropfen.bin", tropfen);
    HttpTestServer::Antwort bild;
    bild.inhaltsTyp = "image/jpeg";
    bild.body = "\xff\xd8\xff\xe0" + QByteArray(1000, 'j');
    server.setze("/bild.jpg", bild);
    struct Fall {
        const char* pfad;
        bool tropft;
        QString grund;   // empty: it arrives
    };
    const Fall faelle[] = {
        {"/gross.bin", false, "sie ist größer als 1 MB"},
        {"/gross-ohne.bin", false, "sie ist größer als 1 MB"},
        {"/tropfen.bin", true, "sie kam nicht innerhalb von 2 Sekunden vollständig an"},
        {"/bild.jpg", false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.pfad);
        ui->messages.clear();
        core::resetProtokoll();
        ASSERT_TRUE(testsupport::writeBytes(dir.file("ziel.bin"), "alt"));
        net::DownloadLogik l;
        const QString url = server.basis() + f.pfad;
        QString ergebnis;
        const auto lauf = testsupport::runFeindlich(
            server, f.tropft, [&] { ergebnis = l.OpenURLSaveFileX(url, "ziel.bin", net::ZugangSystem); },
            g.FristDownloadMs);
        EXPECT_FALSE(lauf.fristVerpasst);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"ziel.bin"}));
        if (f.grund.isEmpty()) {
            EXPECT_EQ(ergebnis, "1004");
            EXPECT_TRUE(ui->texts().isEmpty());
        } else {
            EXPECT_EQ(ergebnis, QString());
            EXPECT_EQ(readBytes(dir.file("ziel.bin")), QByteArray("alt"));
            EXPECT_TRUE(ui->texts().isEmpty());
            EXPECT_EQ(net::downloadliste().abweisung, net::abweisungsMeldung(url, f.grund));
            EXPECT_EQ(protTexte().filter("abgewiesen"), QStringList({"F:OpenURLSaveFileX abgewiesen: " + f.grund}));
        }
    }
}
