// The update's download window over the main window, as a user meets it: the progress window
// that comes after a second lies beside the window, never over its "Download abbrechen", and
// the three buttons that end a download (the window's own, the progress window's STOP, the main
// window's STOP), clicked through the window system as a user's clicks come, and the window's
// close box each end a download whose server has gone silent at once; the old file stays byte
// for byte and the user reads that the download was cancelled.
#include "AppTestSupport.h"
#include "app/DachVerwaltungApp.h"
#include "app/LangeArbeitAnbindung.h"
#include "common/HttpTestServer.h"
#include "common/SchlafRunden.h"
#include "common/TestSupport.h"
#include "core/LangeArbeit.h"
#include "core/Netzgrenzen.h"
#include "core/ui/FortschrittFenster.h"
#include "net/CurlTreiber.h"
#include "net/Download.h"
#include "net/ui/HTTPDownloader.h"
#include "platform/Clock.h"
#include "project/DachVerwaltungDienste.h"
#include <QCloseEvent>
#include "WieDerNutzer.h"
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>

namespace {

// The close box as the window system reports it.
void schliesseWieDerNutzer(QWidget* fenster)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(fenster->windowHandle(), &e);
}

} // namespace

TEST(DownloadFenster, JederWegZumAbbrechenBeendetDenDownloadSofort)
{
    apptest::frisch();
    project::resetDachVerwaltungDienste();
    core::resetLangeArbeitDienste();
    testsupport::ohneProxy();
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    platform::ManualClock uhr;
    testsupport::HttpTestServer server;
    testsupport::HttpTestServer::Antwort still;
    still.erzeugt = 1000000;
    still.stueck = 10000;   // four pieces handed on, then nothing
    still.wartenZwischen = true;
    server.setze("/Tegrion4Update.exe", still);
    {
        app::MDIForm1 w;
        auto* fortschritt = apptest::zeigeMitStop(w);
        ASSERT_NE(fortschritt, nullptr);
        enum class Knopf { Abbrechen, FortschrittStop, HauptStop, Schliessfeld };
        for (const Knopf knopf : {Knopf::Abbrechen, Knopf::FortschrittStop, Knopf::HauptStop, Knopf::Schliessfeld}) {
            SCOPED_TRACE(static_cast<int>(knopf));
            ui->messages.clear();
            ASSERT_TRUE(testsupport::writeBytes(dir.file("Tegrion4Update.exe"), "alt"));
            net::Downloadliste& liste = net::downloadliste();
            liste = {};
            liste.Anzahl = 1;
            liste.Datei[1] = "Tegrion4Update.exe";
            liste.Url[1] = server.basis() + "/Tegrion4Update.exe";
            const int64_t start = uhr.now();
            bool getrennt = false;
            // Should the click not end the download, the clock goes past every limit, too late.
            testsupport::SchlafRunden runden([&] { uhr.advance(core::netzgrenzen().StilleMs); });
            // Once the wait sleeps after the first pieces: a second passes, the progress shows;
            // at its next sleep the button is clicked.
            net::HTTPDownloader* d = nullptr;
            runden.beimSchlaf(
                [&] {
                    d = apptest::offenesFenster<net::HTTPDownloader>();
                    if (!d || d->logik().stuecke.size() < 4)
                        return false;
                    if (!fortschritt->isVisible()) {
                        QTimer::singleShot(0, [&] { uhr.advance(core::LangeArbeit::kZeigenNachMs); });
                        return false;
                    }
                    getrennt = !fortschritt->frameGeometry().intersects(d->frameGeometry());
                    return true;
                },
                [&] {
                    if (knopf == Knopf::Schliessfeld)
                        schliesseWieDerNutzer(d);
                    else
                        apptest::klickeWieDerNutzer(knopf == Knopf::Abbrechen         ? d->Command1
                                           : knopf == Knopf::FortschrittStop ? fortschritt->Command1
                                                                             : w.Command2);
                });
            net::zeigDownloader();
            runden.ende();
            server.verwirfFreigaben();
            ASSERT_GE(runden.runden, 0) << "the download window's wait never slept with the progress shown";
            EXPECT_TRUE(getrennt) << "the progress window covers the download window";
            EXPECT_LE(runden.runden, 5);
            EXPECT_EQ(uhr.now() - start, core::LangeArbeit::kZeigenNachMs);
            EXPECT_EQ(ui->texts(), QStringList({net::DownloadAbgebrochenText}));
            EXPECT_TRUE(liste.abgebrochen);
            EXPECT_EQ(testsupport::readBytes(dir.file("Tegrion4Update.exe")), QByteArray("alt"));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Tegrion4Update.exe"}));
            EXPECT_FALSE(fortschritt->isVisible());
            EXPECT_EQ(apptest::offenesFenster<net::HTTPDownloader>(), nullptr);
            EXPECT_EQ(uibase::state().StopGedrueckt, 0) << "the next run begins without STOP";
        }
    }
    net::downloadliste() = {};
    core::resetLangeArbeitDienste();
    project::resetDachVerwaltungDienste();
    uibase::resetDienste();
}
