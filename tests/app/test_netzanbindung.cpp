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
