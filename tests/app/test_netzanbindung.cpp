// The data-server access dialog reached from the start-up and the file menu.
#include "AppTestSupport.h"
#include "app/StartDienste.h"
#include "app/ListenAnbindung.h"
#include "app/NetzAnbindung.h"
#include "app/Einzelinstanz.h"
#include "app/Splash.h"
#include "app/StartUp.h"
#include "common/HttpTestServer.h"
#include "common/TestSupport.h"
#include "core/LangeArbeit.h"
#include "net/Anfrageziel.h"
#include "net/CurlTreiber.h"
#include "net/ToteAdresse.h"
#include "platform/Clock.h"
#include "core/Protokoll.h"
#include "net/NetState.h"
#include "reports/Artikelliste.h"
#include <QTcpServer>
#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

// Closes the modal window that opens next with its close box and notes its title.
void schliesseNaechstesModalesFenster(QString& titel)
{
    QTimer::singleShot(0, [&titel] {
        if (QWidget* d = QApplication::activeModalWidget()) {
            titel = d->windowTitle();
            d->close();
        }
    });
}

class NetzAnbindungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        app::resetStartDienste();
        app::installiereNetz();
    }
    void TearDown() override
    {
        app::resetStartDienste();
        apptest::frisch();
    }
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

} // namespace

TEST_F(NetzAnbindungTest, MenueUndStartZeigenDenZugangsdialog)
{
    app::MDIForm1 w;
    w.aktualisiereFreigaben();
    QAction* eintrag = w.aktion("m_extras_optionen(2)");
    ASSERT_TRUE(eintrag && eintrag->isEnabled());
    QString titel;
    schliesseNaechstesModalesFenster(titel);
    eintrag->trigger();
    EXPECT_EQ(titel, "Zugangsdaten Webserver");

    titel.clear();
    schliesseNaechstesModalesFenster(titel);
    app::startDienste().zugangDialog();
    EXPECT_EQ(titel, "Zugangsdaten Webserver");
    // Closed by the close box: nothing taken over.
    EXPECT_EQ(net::state().WebFolder, net::StandardWebFolder);
}

namespace {

// The start-up with the data server on the loopback: the version check offers the pool editor
// only for a newer server list.
class StartMitServerTest : public NetzAnbindungTest {
protected:
    void SetUp() override
    {
        NetzAnbindungTest::SetUp();
        testsupport::ohneProxy();
        ASSERT_TRUE(testsupport::writeBytes(dir.file("bauteile/modul.bau"), "'START BAUTEIL\r\n'ENDE BAUTEIL\r\n"));
        QDir().mkpath(dir.file("projekte/pro0001"));
        // The access dialog confirms the loopback server.
        app::startDienste().zugangDialog = [this] {
            net::state().WebPfad = server.basis();
            net::state().WebFolder = "produkt";
        };
        app::startDienste().zeigPoolEditor = [this] { ++pools; };
        app::startDienste().beenden = [] {};
    }
    void TearDown() override
    {
        if (app::Splash* s = app::splashFenster())
            delete s;
        NetzAnbindungTest::TearDown();
    }
    testsupport::HttpTestServer server;
    int pools = 0;
};

} // namespace

TEST_F(StartMitServerTest, PoolNurBeiNeuererServerliste)
{
    struct Fall {
        const char* name;
        QByteArray version;
        int32_t letzte;
        bool gefragt;
    };
    const Fall faelle[] = {
        {"neuer", "Version; 8 \r\n", 7, true},
        {"gleich", "Version; 8 \r\n", 8, false},
        {"keine Versionsdatei", "", 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        ui->messages.clear();
        pools = 0;
        // The server outlives the rows: a row without a version file must take back the last row's.
        if (!f.version.isEmpty())
            server.setze("/produkt/slisteversion.txt", f.version);
        else
            server.setze("/produkt/slisteversion.txt", QByteArray(), 404);
        app::Einzelinstanz instanz(dir.file("instanz.lock"));
        app::MDIForm1 w;
        app::StartAblauf start(w, instanz, {});
        ASSERT_TRUE(start.Form_Load());
        EXPECT_NE(net::state().InternetAn, 0);   // the server's own host and port answered
        core::einstellungen().LastServerListVersion = f.letzte;
        ui->answers = {platform::Yes};
        start.Timer_load_Timer();
        EXPECT_EQ(ui->texts().contains(app::starttext::ListenUpdate), f.gefragt);
        EXPECT_EQ(pools, f.gefragt ? 1 : 0);
        if (app::Splash* s = app::splashFenster())
            delete s;
    }
}

namespace {

// Message boxes that stay open as long as a user's: the events run meanwhile, until the splash,
// which a message box of the start sends fading, has gone.
class GemaechlicheUi : public platform::ScriptedUi {
public:
    int messageBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon, const QString& title,
                   int defaultButton) override
    {
        testsupport::warteBis([] { return app::splashFenster() == nullptr; });
        return ScriptedUi::messageBox(text, buttons, icon, title, defaultButton);
    }
};

} // namespace

// A data server's address that is not http or https: the start asks nothing of it (the lists,
// the connectivity check, the version of the component list), neither its name nor its host and
// port (a socket listening there sees nothing), and says so once, like its other failures of the
// lists; every request's protocol line has the same reason. The start goes on after the message
// though the splash faded while it was open.
TEST_F(StartMitServerTest, AdresseOhneHttpWirdEinmalGemeldet)
{
    GemaechlicheUi gemaechlich;
    platform::setUi(&gemaechlich);
    QTcpServer lauscher;
    ASSERT_TRUE(lauscher.listen(QHostAddress::LocalHost, 0));
    const QString adresse = QStringLiteral("ftp://localhost:%1").arg(lauscher.serverPort());
    app::startDienste().zugangDialog = [&adresse] {
        net::state().WebPfad = adresse;
        net::state().WebFolder = "produkt";
    };
    app::installiereListen();
    core::resetProtokoll();
    app::Einzelinstanz instanz(dir.file("instanz.lock"));
    app::MDIForm1 w;
    app::StartAblauf start(w, instanz, {});
    const bool geladen = start.Form_Load();
    platform::setUi(&ui.get());
    ASSERT_TRUE(geladen);
    EXPECT_EQ(net::state().InternetAn, 0);
    start.Timer_load_Timer();
    const QString grund = "die Adresse beginnt nicht mit http:// oder https://";
    EXPECT_EQ(gemaechlich.texts().filter("nicht gefragt"),
              QStringList({"Der Datenserver wurde nicht gefragt: " + grund + " („" + adresse + "/***/artikelliste.asc“)."}));
    QStringList fehler;
    for (const QString& z : core::protokoll().zeilen())
        if (z.contains("F:get_html") || z.contains("F:OpenURL"))
            fehler << z.mid(9);
    EXPECT_EQ(fehler, QStringList({"F:get_html " + grund, "F:get_html " + grund, "F:OpenURL " + grund}));
    EXPECT_FALSE(lauscher.waitForNewConnection(0));
    reports::resetListen();
}

namespace {

// The start-up against a data server whose name has dead addresses (loopback listeners with a
// full queue on the server's port; the name answered by the lookup seam), with or without the
// live server's address after them. The program's clock moves 50 ms each time the check's wait
// sleeps, one step at a time, so the check's time is its waiting for the addresses alone. A
// request's wait does not move it: a live server's thread answers after a time of the machine's,
// not the program's. A request sent to a dead address is seen by the server's paths and the
// protocol instead.
class StartMitTotenAdressenTest : public StartMitServerTest {
protected:
    void SetUp() override
    {
        StartMitServerTest::SetUp();
        server.setze("/produkt/artikelliste.asc", "BestellNr,Kategorie,Variante,Name\r\nA1,SONS,A,Teil\r\n");
        server.setze("/produkt/slisteversion.txt", "Version; 1 \r\n");
        for (const char* a : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
            tote.push_back(std::make_unique<nettest::ToteAdresse>(a, server.port()));
            if (!tote.back()->bereit())
                GTEST_SKIP() << "no dead listener at " << a << ":" << server.port();
        }
        app::startDienste().zugangDialog = [this] {
            net::state().WebPfad = QStringLiteral("http://daten.test:%1").arg(server.port());
            net::state().WebFolder = "produkt";
        };
        net::setzeNamensaufloesung([this](const QString& name) {
            nachgeschlagen << name;
            return adressen;
        });
        net::setzeSchlafMelder([this] {
            if (schrittGeplant || !inPruefung)
                return;
            schrittGeplant = true;
            QTimer::singleShot(0, [this] {
                schrittGeplant = false;
                if (inPruefung)
                    uhr.advance(50);
            });
        });
        app::installiereListen();
        // The check's end on the program's clock.
        const auto pruefe = app::startDienste().checkInternetAn;
        app::startDienste().checkInternetAn = [this, pruefe] {
            inPruefung = true;
            const int r = pruefe();
            inPruefung = false;
            pruefungEnde = uhr.now();
            return r;
        };
    }
    void TearDown() override
    {
        net::setzeSchlafMelder({});
        net::setzeNamensaufloesung({});
        reports::resetListen();
        StartMitServerTest::TearDown();
    }

    platform::ManualClock uhr;
    std::vector<std::unique_ptr<nettest::ToteAdresse>> tote;
    QList<QHostAddress> adressen;
    QStringList nachgeschlagen;
    bool schrittGeplant = false;
    bool inPruefung = false;
    int64_t pruefungEnde = -1;
};

} // namespace

// Three dead addresses before the live one: the check finds the live one at once, the first
// window stands within the check's first probe, and every request of the start goes to the live
// address, without a lookup of its own. Only dead addresses: the check gives up after its three
// passes (3 s), no request of the start is sent, the planner is told once that the server cannot
// be reached, and the main window stands at the check's end. A STOP in the check ends the start's
// requests as a STOP of one of them does, and tells nothing: the planner pressed it.
TEST_F(StartMitTotenAdressenTest, ToteAdressenHaltenDenStartNicht)
{
    const QString nichtVersucht = "nicht versucht: der Datenserver war beim Programmstart nicht erreichbar";
    const QString gestoppt = "nicht versucht: beim Programmstart wurde STOP gedrückt";
    struct Fall {
        const char* name;
        bool lebendig;
        bool stop;   // pressed while the check runs
        int64_t pruefungMax;   // the check's end, at most
        QStringList pfade;
        QStringList meldungen;
        QStringList fehler;   // the protocol lines of the start's requests
    };
    const Fall faelle[] = {
        {"three dead, one live", true, false, 500,
         {"/produkt/artikelliste.asc", "/produkt/preise.asc", "/produkt/tegrion4update.html",
          "/produkt/slisteversion.txt"},
         {},
         {"F:get_html der Server antwortete mit dem Status 404", "F:OpenURL der Server antwortete mit dem Status 404"}},
        {"only dead", false, false, 3000, {}, {app::starttext::ServerNichtErreichbar},
         {"F:get_html " + nichtVersucht, "F:get_html " + nichtVersucht, "F:OpenURL " + nichtVersucht}},
        {"STOP in the check", false, true, 500, {}, {},
         {"F:get_html " + gestoppt, "F:get_html " + gestoppt, "F:OpenURL " + gestoppt}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        adressen = {QHostAddress("127.0.0.2"), QHostAddress("127.0.0.3"), QHostAddress("127.0.0.4")};
        if (f.lebendig)
            adressen << QHostAddress::LocalHost;
        core::langeArbeitDienste().stopGedrueckt = [&] { return f.stop && inPruefung; };
        nachgeschlagen.clear();
        ui->messages.clear();
        core::resetProtokoll();
        const qsizetype vorher = server.pfade().size();
        const int64_t beginn = uhr.now();
        app::Einzelinstanz instanz(dir.file("instanz.lock"));
        app::MDIForm1 w;
        app::StartAblauf start(w, instanz, {});
        ASSERT_TRUE(start.Form_Load());
        const int64_t fensterDa = uhr.now();
        start.Timer_load_Timer();
        const int64_t ende = uhr.now();
        EXPECT_LE(pruefungEnde - beginn, f.pruefungMax);
        EXPECT_EQ(fensterDa, pruefungEnde);
        EXPECT_EQ(ende, pruefungEnde);
        EXPECT_EQ(net::state().InternetAn != 0, f.lebendig);
        // Only the check looked the name up.
        EXPECT_EQ(nachgeschlagen, QStringList({"daten.test"}));
        // The price list's name carries the user's.
        QStringList pfade;
        for (const QByteArray& p : server.pfade().mid(vorher))
            pfade << (p.startsWith("/produkt/preise") ? QStringLiteral("/produkt/preise.asc") : QString::fromLatin1(p));
        EXPECT_EQ(pfade, f.pfade);
        EXPECT_EQ(ui->texts().filter(app::starttext::ServerNichtErreichbar), f.meldungen);
        QStringList fehler;
        for (const QString& z : core::protokoll().zeilen())
            if (z.contains("F:get_html") || z.contains("F:OpenURL"))
                fehler << z.mid(9);
        EXPECT_EQ(fehler, f.fehler);
        if (app::Splash* sp = app::splashFenster())
            delete sp;
    }
    core::resetLangeArbeitDienste();
}
