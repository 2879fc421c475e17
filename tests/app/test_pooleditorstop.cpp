// The pool editor over the main window, as a user meets it: it is modal, yet while a download of
// it waits for a server gone silent, each STOP the user sees (the editor's own, the progress
// window's that comes after a second, the main window's), clicked through the window system as
// a user's clicks come, ends the download at once; the old component file stays byte for byte,
// and the editor is modal again afterwards.
#include "AppTestSupport.h"
#include "app/DachVerwaltungApp.h"
#include "app/LangeArbeitAnbindung.h"
#include "common/HttpTestServer.h"
#include "common/SchlafRunden.h"
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/LangeArbeit.h"
#include "core/Netzgrenzen.h"
#include "core/ui/FortschrittFenster.h"
#include "net/NetState.h"
#include "net/Pool.h"
#include "net/ui/PoolEditor.h"
#include "platform/Clock.h"
#include "project/DachVerwaltungDienste.h"
#include "WieDerNutzer.h"
#include <QPushButton>
#include <QTest>
#include <QTimer>

TEST(PoolEditorFenster, JederSichtbareSTOPBeendetDenDownloadSofort)
{
    apptest::frisch();
    project::resetDachVerwaltungDienste();
    core::resetLangeArbeitDienste();
    testsupport::ohneProxy();
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    platform::ManualClock uhr;
    testsupport::HttpTestServer server;
    // The server's list names one component file, newer than the local one; the file comes in
    // a few pieces, then the server falls silent.
    server.setze("/produkt/sliste.txt", "Datum;20240101000000\r\nVersion; 5 \r\nFile;a.bau;0;201501011200;1000000\r\n");
    testsupport::HttpTestServer::Antwort still;
    still.erzeugt = 1000000;
    still.stueck = 10000;
    still.wartenZwischen = true;
    server.setze("/produkt/bauteile/a.bau", still);
    net::state().WebPfad = server.basis();
    net::state().WebFolder = "produkt";
    net::UListeGesendet() = 1;
    QDir().mkpath(dir.file("bauteile"));
    {
        app::MDIForm1 w;
        auto* fortschritt = apptest::zeigeMitStop(w);
        ASSERT_NE(fortschritt, nullptr);
        enum class Knopf { EditorStop, FortschrittStop, HauptStop };
        for (const Knopf knopf : {Knopf::EditorStop, Knopf::FortschrittStop, Knopf::HauptStop}) {
            SCOPED_TRACE(static_cast<int>(knopf));
            ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile/a.bau"), "alt"));
            {
                QFile f(dir.file("bauteile/a.bau"));
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2012, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
            }
            const int64_t start = uhr.now();
            // The user starts the download once the first comparison has shown it, and leaves
            // the editor once the download has ended.
            bool geladen = false, modalNachher = false;
            QStringList log;
            QTimer nutzer;
            nutzer.setInterval(1);
            QObject::connect(&nutzer, &QTimer::timeout, [&] {
                net::PoolEditor* e = apptest::offenesFenster<net::PoolEditor>();
                if (!e || e->logik().aktionLaeuft() || !e->logik().Command7Aktiv)
                    return;
                if (!geladen) {
                    if (e->List1->count() != 1 || !e->Command2->isVisible())
                        return;
                    geladen = true;
                    apptest::klickeWieDerNutzer(e->Command2);
                    return;
                }
                log = e->logik().List6;
                modalNachher = e->isModal();
                nutzer.stop();
                apptest::klickeWieDerNutzer(e->Command11);
            });
            nutzer.start();
            // Should the click not end the download, the clock goes past every limit, too late.
            testsupport::SchlafRunden runden([&] { uhr.advance(core::netzgrenzen().StilleMs); });
            // Once the download's wait sleeps: a second passes, the progress shows; at its next
            // sleep the button is clicked.
            net::PoolEditor* e = nullptr;
            int nachStop = -1;
            runden.beimSchlaf(
                [&] {
                    e = apptest::offenesFenster<net::PoolEditor>();
                    if (!e || !e->logik().LInfo.startsWith(QStringLiteral("Lade ")) || server.gesendet() == 0)
                        return false;
                    if (!fortschritt->isVisible()) {
                        QTimer::singleShot(0, [&] { uhr.advance(core::LangeArbeit::kZeigenNachMs); });
                        return false;
                    }
                    return true;
                },
                [&] {
                    // The turns are counted until the download has ended, not through the
                    // comparison after it.
                    e->logik().neuZeichnen = [&, zeichnen = e->logik().neuZeichnen] {
                        if (nachStop < 0 && !e->logik().List6.isEmpty()) {
                            nachStop = runden.runden;
                            runden.ende();
                        }
                        zeichnen();
                    };
                    apptest::klickeWieDerNutzer(knopf == Knopf::EditorStop        ? e->STOP
                                    : knopf == Knopf::FortschrittStop ? fortschritt->Command1
                                                                      : w.Command2);
                });
            net::zeigPoolEditor();
            runden.ende();
            nutzer.stop();
            server.verwirfFreigaben();
            ASSERT_GE(runden.runden, 0) << "the download's wait never slept with the progress shown";
            EXPECT_GE(nachStop, 0) << "the download did not end";
            EXPECT_LE(nachStop, 5);
            EXPECT_EQ(uhr.now() - start, core::LangeArbeit::kZeigenNachMs);
            EXPECT_EQ(log, QStringList({"Fehler bei a.bau: mit STOP abgebrochen"}));
            EXPECT_TRUE(modalNachher) << "the editor is no longer modal once the download has ended";
            EXPECT_EQ(testsupport::readBytes(dir.file("bauteile/a.bau")), QByteArray("alt"));
            EXPECT_EQ(QDir(dir.file("bauteile")).entryList(QDir::Files | QDir::Hidden), QStringList({"a.bau"}));
            EXPECT_FALSE(fortschritt->isVisible());
            EXPECT_EQ(apptest::offenesFenster<net::PoolEditor>(), nullptr);
            EXPECT_EQ(uibase::state().StopGedrueckt, 0) << "the next run begins without STOP";
        }
    }
    core::resetLangeArbeitDienste();
    project::resetDachVerwaltungDienste();
    uibase::resetDienste();
    net::resetState();
}
