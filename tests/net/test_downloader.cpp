// The download window "Internet-Download" on the loopback server: pieces, bar and counter,
// cancel by button and by the close box, an empty queue.
#include "NetFixture.h"
#include "common/HttpTestServer.h"
#include "net/Download.h"
#include "net/ui/HTTPDownloader.h"
#include <QPushButton>
#include <QTimer>

using nettest::NetTest;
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
            // The user cancels while the second piece is on its way; then it arrives.
            QTimer::singleShot(0, &d, [&] {
                if (f.schliessfeld)
                    d.close();
                else
                    d.Command1->click();
                server.weiter(2);
            });
        };
        d.exec();
        EXPECT_EQ(d.logik().stuecke.size(), 2u);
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

TEST_F(DownloaderTest, LeereReiheSchliesstSofort)
{
    net::HTTPDownloader d;
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_TRUE(server.anfragen().isEmpty());
    EXPECT_TRUE(d.logik().stuecke.empty());
}
