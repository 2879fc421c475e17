#include "AppTestSupport.h"
#include "uibase/Dienste.h"
#include "app/Einzelinstanz.h"
#include "app/Erstlauf.h"
#include "uibase/Projektzustand.h"
#include "app/Shutdown.h"
#include "app/Sounds.h"
#include "app/Splash.h"
#include "app/StartDienste.h"
#include "app/StartUp.h"
#include "common/HttpTestServer.h"
#include "common/TestSupport.h"
#include "app/ListenAnbindung.h"
#include "app/NetzAnbindung.h"
#include "core/LangeArbeit.h"
#include "platform/Clock.h"
#include <QTcpServer>
#include <QTcpSocket>
#include "net/Http.h"
#include "net/NetState.h"
#include "reports/Artikelliste.h"
#include <QDateTime>
#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <cerrno>
#include <functional>
#include <memory>
#include "core/CoreHooks.h"
#include "platform/ui/QtUi.h"
#include <QCursor>
#include <QFileDialog>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "platform/DataPath.h"
#include "platform/TextFile.h"
#include "project/ProjektSperre.h"
#include "statics/StaticsState.h"
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QRegularExpression>
#include <archive.h>
#include <archive_entry.h>
#include "Quellordner.h"
#include "common/AlsAndererBenutzer.h"
#include "platform/Systemfehler.h"
#include <QProcess>
#include <QStandardPaths>
#include <dlfcn.h>
#include <string>
#include <vector>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void schreibeDatei(const QString& pfad, const QByteArray& inhalt)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A tar archive with the given entries (name -> content; a name ending in "/" is a folder).
void schreibeTar(const QString& pfad, const QList<QPair<QByteArray, QByteArray>>& eintraege)
{
    struct archive* a = archive_write_new();
    archive_write_set_format_gnutar(a);
    ASSERT_EQ(archive_write_open_filename(a, QFile::encodeName(pfad).constData()), ARCHIVE_OK);
    for (const auto& [name, inhalt] : eintraege) {
        struct archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, name.constData());
        const bool ordner = name.endsWith('/');
        archive_entry_set_filetype(e, ordner ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(e, ordner ? 0755 : 0644);
        archive_entry_set_size(e, ordner ? 0 : inhalt.size());
        archive_write_header(a, e);
        if (!ordner)
            archive_write_data(a, inhalt.constData(), static_cast<size_t>(inhalt.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

class StartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        apptest::frisch();
        app::resetStartDienste();
        app::startDienste().beenden = [this] { ++beendet; };
        app::startDienste().savedach = [this] {
            ++gespeichert;
            return true;
        };
        // A data folder with one component file: the library is found.
        schreibeDatei(dir.file("bauteile/modul.bau"), "'START BAUTEIL\r\n'ENDE BAUTEIL\r\n");
    }
    void TearDown() override
    {
        if (app::Splash* s = app::splashFenster())
            delete s;
        app::resetStartDienste();
        apptest::frisch();
    }
    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    int beendet = 0;
    int gespeichert = 0;
};

TEST_F(StartTest, ZweiteInstanzWirdAbgewiesen)
{
    const QString sperre = dir.file("instanz.lock");
    app::Einzelinstanz erste(sperre);
    ASSERT_TRUE(erste.belegen());
    app::Einzelinstanz zweite(sperre);
    app::MDIForm1 w;
    app::StartAblauf start(w, zweite, {});
    // The access dialog comes first, before the instance is checked.
    int zugang = 0;
    app::startDienste().zugangDialog = [&] { ++zugang; };
    EXPECT_FALSE(start.Form_Load());
    EXPECT_EQ(zugang, 1);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, app::NurEinmalText);
    // Ended before the splash and before anything else.
    EXPECT_EQ(app::splashFenster(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(dir.file("pictures")));
    EXPECT_NE(w.windowTitle(), QStringLiteral("Tegrion 4.0.12"));
}

TEST_F(StartTest, VorgabenVorDerEinstellungsdatei)
{
    // A settings file that holds only the module gap in x.
    core::einstellungen().ModulLuftX = 77;
    QStringList zeilen;
    for (const QString& z : core::einstellungsZeilen())
        if (z.startsWith(QStringLiteral("ModulLuftX"), Qt::CaseInsensitive))
            zeilen.append(z);
    ASSERT_EQ(zeilen.size(), 1);
    platform::TextFileWriter ini;
    for (const QString& z : zeilen)
        ini.line(z);
    ASSERT_TRUE(ini.save(dir.file("tegrion4.ini")));
    apptest::frisch();
    core::einstellungen().FARBSET.clear();
    core::einstellungen().ModulLuftY = 5;

    app::Einzelinstanz instanz(dir.file("instanz.lock"));
    app::MDIForm1 w;
    app::StartAblauf start(w, instanz, {});
    ASSERT_TRUE(start.Form_Load());
    const core::Einstellungen& e = core::einstellungen();
    EXPECT_EQ(e.ModulLuftX, 77);   // from the file
    EXPECT_EQ(e.ModulLuftY, 30);   // default, the file does not hold it
    EXPECT_EQ(e.FARBSET, core::FarbsetStandard);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tegrion 4.0.12"));
    EXPECT_TRUE(net::state().WebPfad.isEmpty());
    EXPECT_EQ(net::state().InternetAn, 0);
    EXPECT_TRUE(QFileInfo(dir.file("pictures")).isDir());
    EXPECT_EQ(core::optionen().xcheck(17), 1);
    // The reference velocity pressures of wind zones 1 to 4 wait for the statics.
    EXPECT_EQ(statics::state().WindzonenStaudruck, (std::array<float, 5>{0.0f, 0.32f, 0.39f, 0.47f, 0.56f}));
    EXPECT_TRUE(start.Timer_load->isActive());
    EXPECT_EQ(uibase::state().SplashAktiv, 1);
}

namespace {

void altere(const QString& pfad, qint64 sekunden)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << pfad.toStdString();
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-sekunden), QFileDevice::FileModificationTime));
}

// What a writer leaves when it is killed right before its rename: its temporary file as it lay
// beside the target at that step, put back after the writer (failed there) has cleared it away.
QStringList abgebrochen(const QString& ziel, const std::function<void()>& schreibe)
{
    const QStringList vorher = platform::schreibReste(platform::resolvePath(ziel));
    testsupport::Dateibild reste;
    platform::setFileStepFault([&](platform::FileStep schritt, const QString&) {
        if (schritt != platform::FileStep::Rename)
            return 0;
        for (const QString& rest : platform::schreibReste(ziel))
            if (!vorher.contains(rest))
                reste.insert(rest, testsupport::readBytes(rest));
        return EIO;
    });
    schreibe();
    platform::setFileStepFault({});
    for (auto it = reste.cbegin(); it != reste.cend(); ++it)
        testsupport::writeBytes(it.key(), it.value());
    return reste.keys();
}

} // namespace

// Whatever a planner keeps beside the program's files stays through a start byte for byte,
// however old and whatever its name: only a writer's temporary file bears the program's mark.
TEST_F(StartTest, StartLaesstDieDateienDerPlanerStehen)
{
    const char* const namen[] = {"bauteile/Haken.bau.backup", "bauteile/Haken.bau.orig01", "bauteile/Haken.BAU.Kopie1",
                                 "settings/tool1.def.backup", "Blendaus.dat.sicher",       "dummy.bin.Xq3Zr9",
                                 "projekte/pro1/Teile.txt.sicher", "projekte/pro1/dach1/bauteile.baz.abc123"};
    for (const char* n : namen) {
        schreibeDatei(dir.file(n), QByteArray("Inhalt von ") + n);
        altere(dir.file(n), 30 * 24 * 3600);
    }
    app::Einzelinstanz instanz(dir.file("instanz.lock"));
    app::MDIForm1 w;
    app::StartAblauf start(w, instanz, {});
    ASSERT_TRUE(start.Form_Load());
    for (const char* n : namen)
        EXPECT_EQ(testsupport::readBytes(dir.file(n)), QByteArray("Inhalt von ") + n) << n;
}

// A save or a download killed before its rename leaves its temporary file in its target's
// folder. The next start removes every such file older than an hour from each folder the
// program writes to, with a protocol line each, and leaves a younger one: it may belong to a
// save under way on another workstation that shares the data folder.
TEST_F(StartTest, StartEntferntDieAltenResteAbgebrochenerSchreiber)
{
    testsupport::HttpTestServer server;
    server.setze("/Haken.bau", "'START BAUTEIL\r\n'ENDE BAUTEIL\r\n");
    const struct {
        const char* ziel;
        bool download;
    } faelle[] = {{"bauteile/Haken.bau", true},  {"Tegrion4Update.exe", true},          {"bauteile/Haken.bau", false},
                  {"settings/tool.def", false},  {"dummy.bin", false},                  {"Blendaus.dat", false},
                  {"projekte/pro1/projekt.pro", false}, {"projekte/pro1/dach1/bauteile.jrn", false}};
    QStringList alte, junge;
    for (const auto& f : faelle) {
        const QString ziel = dir.file(f.ziel);
        QDir().mkpath(QFileInfo(ziel).absolutePath());
        // Beside the file it was written for: without it, a temporary file is its last copy.
        schreibeDatei(ziel, "alt");
        for (const bool alt : {true, false}) {
            const QStringList reste = abgebrochen(ziel, [&] {
                if (f.download)
                    net::ladeInDatei(server.basis() + QStringLiteral("/Haken.bau"), ziel, net::ZugangSystem,
                                     QStringLiteral("OpenURLSaveFile"));
                else
                    platform::writeFileAtomic(ziel, "neu");
            });
            ASSERT_EQ(reste.size(), 1) << f.ziel;
            if (alt)
                altere(reste[0], 3600 + 60);
            (alt ? alte : junge) << QFileInfo(reste[0]).fileName();
        }
    }
    app::Einzelinstanz instanz(dir.file("instanz.lock"));
    app::MDIForm1 w;
    app::StartAblauf start(w, instanz, {});
    ASSERT_TRUE(start.Form_Load());
    QStringList da;
    for (const QString& datei : testsupport::dateien(dir.path()).keys())
        if (platform::istSchreibRest(QFileInfo(datei).fileName()))
            da << QFileInfo(datei).fileName();
    da.sort();
    junge.sort();
    EXPECT_EQ(da, junge);
    QStringList entfernt;
    for (const QString& z : core::protokoll().zeilen())
        if (z.contains("Rest einer abgebrochenen Sicherung entfernt: "))
            entfernt << QFileInfo(z.section(": ", 1)).fileName();
    entfernt.sort();
    alte.sort();
    EXPECT_EQ(entfernt, alte);
}

TEST_F(StartTest, ErsterLaufZeigtDieKachelnDerEntpacktenDaten)
{
    testsupport::ScratchDir quelle;   // becomes the current folder
    QDir::setCurrent(dir.path());
    schreibeDatei(quelle.path() + "/settings/wabe.jpg", "k");
    app::ArchivQuellen q;
    q.datenQuelle = quelle.path();
    app::Einzelinstanz instanz(dir.file("instanz.lock"));
    app::MDIForm1 w;
    // The tile service is asked again once the shipped settings folder is there.
    bool kachelnGefunden = false;
    uibase::dienste().Kacheln = [&](int) { kachelnGefunden = QFileInfo::exists(dir.file("settings/wabe.jpg")); };
    app::StartAblauf start(w, instanz, q);
    ASSERT_TRUE(start.Form_Load());
    EXPECT_TRUE(kachelnGefunden);
}

// A start-up against a data server that answers both lists with one chunk as large as 64 bits
// allow, its bytes coming without end: each list is refused by its size (not by a deadline), the
// heap stays far below 200 MB, the main window's load ends, and the user is told once.
TEST_F(StartTest, EinRiesenStueckHaeltDenStartNichtAuf)
{
    // Only this start's lines count: the fixture keeps the protocol of earlier cases.
    core::resetProtokoll();
    testsupport::ohneProxy();
    testsupport::HttpTestServer server;
    testsupport::HttpTestServer::Antwort riesig;
    riesig.kopfRoh = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "7FFFFFFFFFFFFFFF\r\n";
    riesig.endlos = true;
    server.setze("/produkt/artikelliste.asc", riesig);
    server.setze("/produkt/preise.asc", riesig);
    app::installiereListen();
    app::startDienste().zugangDialog = [&server] {
        net::state().WebPfad = server.basis();
        net::state().WebFolder = QStringLiteral("produkt");
    };
    const qint64 basis = testsupport::belegterSpeicher();
    const auto spitze = std::make_shared<std::atomic<qint64>>(basis);
    server.setzeBeobachter([spitze] {
        const qint64 jetzt = testsupport::belegterSpeicher();
        qint64 alt = spitze->load();
        while (jetzt > alt && !spitze->compare_exchange_weak(alt, jetzt)) {
        }
    });
    app::Einzelinstanz instanz(dir.file("instanz.lock"));
    app::MDIForm1 w;
    app::StartAblauf start(w, instanz, {});
    ASSERT_TRUE(start.Form_Load());
    server.setzeBeobachter({});
    // Each list was refused by its size, none by a deadline or a silence.
    const QStringList fehler = core::protokoll().zeilen().filter(QStringLiteral("F:"));
    ASSERT_EQ(fehler.size(), 2) << fehler.join(" | ").toStdString();
    for (const QString& z : fehler)
        EXPECT_TRUE(z.endsWith(QStringLiteral("F:get_html abgewiesen: sie ist größer als 4 MB"))) << z.toStdString();
    EXPECT_LT(std::max(spitze->load(), testsupport::belegterSpeicher()) - basis, 200 * 1024 * 1024);
    EXPECT_EQ(server.pfade().count("/produkt/artikelliste.asc"), 1);
    EXPECT_EQ(server.pfade().count("/produkt/preise.asc"), 1);
    EXPECT_EQ(ui->texts().filter(QStringLiteral("wurde abgewiesen: sie ist größer als 4 MB")).size(), 1);
    reports::resetListen();
}

namespace {

// A data server on loopback that takes every connection, reads the request and never answers;
// it records the path of each request.
class StummerServer : public QTcpServer {
public:
    StummerServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    const QByteArray kopf = s->property("kopf").toByteArray() + s->readAll();
                    s->setProperty("kopf", kopf);
                    if (!s->property("gezaehlt").toBool() && kopf.contains("\r\n")) {
                        s->setProperty("gezaehlt", true);
                        pfade << kopf.left(kopf.indexOf("\r\n")).split(' ').value(1);
                    }
                });
            }
        });
    }
    QString basis() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    QList<QByteArray> pfade;
};

const QByteArray LokaleArtikel = "BestellNr,Kategorie,Variante,Name\r\nA1,SONS,A,Teil\r\n";
const QByteArray LokalePreise = "BestellNr,Preis\r\nA1,12.5\r\n";

} // namespace

// A first start against a data server that takes the connection and never answers: the start's
// own requests (article list, price list, update page, version of the component list) hold it at
// most the list deadline together, 30 s by the program's clock, so the main window shows within
// 35 s; the article list is asked once, the local copies are used. A STOP ends all of them: the
// one under way and every later one of this start, which is not tried.
TEST_F(StartTest, StummerServerHaeltDenStartHoechstensDreissigSekunden)
{
    testsupport::ohneProxy();
    struct Fall {
        const char* name;
        bool erstlauf;
        bool stop;
        QList<QByteArray> pfade;
        QStringList protokoll;   // the lines of the start's requests
    };
    const QString keineZeit = QStringLiteral("der Programmstart hat schon 30 Sekunden auf den Datenserver gewartet");
    const QString gestoppt = QStringLiteral("beim Programmstart wurde STOP gedrückt");
    const Fall faelle[] = {
        {"erster Lauf", true, false, {"/produkt/artikelliste.asc"},
         {"F:get_html Zeitüberschreitung", "F:get_html nicht versucht: " + keineZeit,
          "F:OpenURL nicht versucht: " + keineZeit, "F:OpenURL nicht versucht: " + keineZeit}},
        {"STOP", false, true, {"/produkt/artikelliste.asc"},
         {"F:get_html mit STOP abgebrochen", "F:get_html nicht versucht: " + gestoppt,
          "F:OpenURL nicht versucht: " + gestoppt, "F:OpenURL nicht versucht: " + gestoppt}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testsupport::ScratchDir quelle;
        testsupport::ScratchDir arbeit;   // the working folder
        schreibeDatei(arbeit.file("bauteile/modul.bau"), "'START BAUTEIL\r\n'ENDE BAUTEIL\r\n");
        app::ArchivQuellen q;
        if (f.erstlauf) {
            // The local copies arrive with the unpacked data folders.
            schreibeDatei(quelle.file("bauteile/artikelliste.asc"), LokaleArtikel);
            schreibeDatei(quelle.file("bauteile/preisliste.asc"), LokalePreise);
            q.datenQuelle = quelle.path();
        } else {
            schreibeDatei(arbeit.file("bauteile/artikelliste.asc"), LokaleArtikel);
            schreibeDatei(arbeit.file("bauteile/preisliste.asc"), LokalePreise);
        }
        apptest::frisch();
        core::resetProtokoll();
        reports::resetListen();
        ui->messages.clear();
        app::installiereListen();
        app::installiereNetz();
        StummerServer server;
        app::startDienste().zugangDialog = [&server] {
            net::state().WebPfad = server.basis();
            net::state().WebFolder = QStringLiteral("produkt");
        };
        // STOP is pressed once, when the server has seen the first request.
        bool gedrueckt = false, einmal = false;
        core::langeArbeitDienste().stopGedrueckt = [&] {
            if (f.stop && !einmal && !server.pfade.isEmpty())
                gedrueckt = einmal = true;
            return gedrueckt;
        };
        core::langeArbeitDienste().stopZuruecksetzen = [&] { gedrueckt = false; };
        // The program's clock goes on by 25 ms each millisecond the start waits for the server
        // (its requests are long work), so the other steps of the start, slow under the
        // sanitizers, do not count, and a pulse of the wait (50 ms) is little more than a second.
        platform::ManualClock uhr;
        QTimer treiber;
        treiber.setInterval(1);
        QObject::connect(&treiber, &QTimer::timeout, [&] {
            if (core::langeArbeitLaeuft())
                uhr.advance(25);
        });
        treiber.start();
        const int64_t beginn = uhr.now();
        app::Einzelinstanz instanz(arbeit.file("instanz.lock"));
        app::MDIForm1 w;
        app::StartAblauf start(w, instanz, q);
        ASSERT_TRUE(start.Form_Load());
        const int64_t fensterDa = uhr.now();
        ui->answers = {platform::No};   // no new project
        start.Timer_load_Timer();
        const int64_t ende = uhr.now();
        treiber.stop();
        core::resetLangeArbeitDienste();
        EXPECT_LE(fensterDa - beginn, 35000);
        EXPECT_LE(ende - beginn, 35000);
        EXPECT_EQ(server.pfade, f.pfade);
        QStringList zeilen;
        for (const QString& z : core::protokoll().zeilen())
            if (z.contains("F:get_html") || z.contains("F:OpenURL"))
                zeilen << z.mid(9);
        EXPECT_EQ(zeilen, f.protokoll);
        // The local copies are in use.
        EXPECT_EQ(reports::listen().AnzahlArtikel, 1);
        EXPECT_EQ(reports::listen().AnzahlPreise, 1);
        EXPECT_TRUE(ui->texts().filter("Update").isEmpty());
        // The group of the start ends with its steps.
        EXPECT_EQ(net::state().abrufGruppe, nullptr);
        reports::resetListen();
        if (app::Splash* sp = app::splashFenster())
            delete sp;
    }
}

TEST_F(StartTest, TimerFuelltLayerUndMontagetypen)
{
    app::Einzelinstanz instanz(dir.file("instanz.lock"));
    app::MDIForm1 w;
    app::StartAblauf start(w, instanz, {});
    ASSERT_TRUE(start.Form_Load());
    ui->answers = {platform::No};   // no new project
    start.Timer_load_Timer();
    EXPECT_FALSE(start.Timer_load->isActive());

    const auto& z = drawing::state().layer;
    for (int l = 0; l < 13; ++l)
        EXPECT_EQ(z.LayerStatus[static_cast<size_t>(l)], l == 9 ? 0 : 1) << l;
    EXPECT_EQ(core::optionen().clayerCaption(8), QStringLiteral("8 Module"));
    EXPECT_EQ(w.Combo3->count(), 14);
    EXPECT_EQ(w.Combo3->currentIndex(), 8);
    EXPECT_EQ(w.Combo4->count(), 3);
    EXPECT_EQ(uibase::state().LayoutErlaubt, 1);

    const uibase::State& s = uibase::state();
    for (int i = 1; i <= 11; ++i) {
        EXPECT_TRUE(s.MontageTypText[static_cast<size_t>(i)].startsWith(QString::number(i))) << i;
        EXPECT_FALSE(s.MontageTypKurz[static_cast<size_t>(i)].isEmpty()) << i;
        EXPECT_FALSE(s.MontageTypArt[static_cast<size_t>(i)].isEmpty()) << i;
    }
    EXPECT_EQ(s.MontageTypText[11], QStringLiteral("11:Einfachsystem Sparren Längsschienen Mod.Waagerecht Eingerückt"));
    EXPECT_EQ(s.MontageTypKurz[7], QStringLiteral("7 Einlegesystem"));

    // No project in the data folder: its projects folder is made and a new one offered.
    EXPECT_TRUE(QFileInfo(dir.file("projekte")).isDir());
    EXPECT_TRUE(ui->texts().contains(app::starttext::NeuesProjekt));
}

TEST_F(StartTest, KeinProjektTestSchautInDenDatenordner)
{
    testsupport::ScratchDir daten;   // becomes the current folder
    QDir::setCurrent(dir.path());
    QDir().mkpath(daten.path() + "/projekte/pro0001");
    core::einstellungen().NetzWerkPfad = daten.path() + "/";
    EXPECT_TRUE(app::projektOrdnerHatProjekte());
    core::einstellungen().NetzWerkPfad.clear();
    EXPECT_FALSE(app::projektOrdnerHatProjekte());
}

TEST_F(StartTest, FehlendeBibliothekFuehrtZuNetzwerkdialogUndPool)
{
    QFile::remove(dir.file("bauteile/modul.bau"));
    int dialoge = 0, pools = 0;
    core::einstellungsDienste().netzwerkDialog = [&] { ++dialoge; return false; };
    app::startDienste().zeigPoolEditor = [&] { ++pools; };
    EXPECT_FALSE(app::ladeBauteilBibliothek());
    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(pools, 1);
    EXPECT_EQ(ui->texts(), QStringList({app::starttext::KeineBauteile, app::starttext::BauteileVomServer}));
    EXPECT_TRUE(uibase::state().MontageTypText[1].isEmpty());
}

TEST_F(StartTest, SchliessenSpeichertEinmalUndGibtSperreFrei)
{
    struct Fall {
        const char* name;
        bool ueberMenue;
    };
    for (const Fall& f : {Fall{"Schliessfeld", false}, Fall{"Menue Beenden", true}}) {
        SCOPED_TRACE(f.name);
        apptest::frisch();
        gespeichert = 0;
        beendet = 0;
        const QString pro = dir.file(QStringLiteral("projekte/pro0001/projekt.pro"));
        schreibeDatei(pro, "");
        auto& p = project::state();
        p.ProjektSperreNr = project::sperreProjektDatei(pro);
        ASSERT_GT(p.ProjektSperreNr, 0);
        p.ProjektSperrePfad = pro;
        QFile::remove(dir.file("tegrion4.ini"));
        {
            app::MDIForm1 w;
            new app::Beendenwaechter(w);
            w.show();
            if (f.ueberMenue)
                w.menuBefehl(QStringLiteral("m_dach_dateibeenden"));
            else
                w.close();
            EXPECT_EQ(gespeichert, 1);
            EXPECT_EQ(beendet, 1);
            EXPECT_EQ(p.ProjektSperreNr, 0);
            EXPECT_EQ(project::pruefeSperre(pro), project::SperrZustand::Frei);
            EXPECT_TRUE(QFileInfo::exists(dir.file("tegrion4.ini")));
            w.close();   // a second close request does nothing more
            EXPECT_EQ(gespeichert, 1);
        }
    }
}

// A run whose protocol window was never opened still leaves its lines in prot.txt, also
// those logged by the shut-down itself; other windows are closed with the main window.
TEST_F(StartTest, BeendenSchreibtDasProtokollAuchOhneFenster)
{
    core::resetProtokoll();
    {
        app::MDIForm1 w;
        new app::Beendenwaechter(w);
        w.show();
        QPointer<QWidget> anderes = new QWidget;
        anderes->setAttribute(Qt::WA_DeleteOnClose);
        anderes->show();
        schreibProt(QStringLiteral("F:lauf:vor dem Ende"));
        ASSERT_FALSE(testsupport::readBytes(dir.file("prot.txt")).contains("vor dem Ende"));
        w.close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(anderes);
        const QByteArray datei = testsupport::readBytes(dir.file("prot.txt"));
        EXPECT_TRUE(datei.contains("F:lauf:vor dem Ende\r\n"));
        EXPECT_EQ(core::protokoll().anzahl(), 0);
        // The last step of the unload has a service that closes what is left.
        EXPECT_TRUE(static_cast<bool>(core::hooks().entladeAlleFormen));
    }
    EXPECT_FALSE(static_cast<bool>(core::hooks().entladeAlleFormen));
    core::resetProtokoll();
}

// The reminder at the end of a run names the downloaded update file whatever the case of its
// letters (the download saves it as "Tegrion4Update.exe"); an empty one is no update.
TEST_F(StartTest, UpdateWirdNurGemeldetNieGestartet)
{
    for (const QString& name : {QStringLiteral("Tegrion4Update.exe"), QStringLiteral("tegrion4update.exe"),
                               QStringLiteral("TEGRION4UPDATE.EXE")}) {
        for (const QByteArray& inhalt : {QByteArray(), QByteArray("MZ...")}) {
            SCOPED_TRACE(name.toStdString() + (inhalt.isEmpty() ? " leer" : ""));
            apptest::frisch();
            ui->messages.clear();
            schreibeDatei(dir.file(name), inhalt);
            app::MDIForm1 w;
            app::Form_Unload(w);
            const QString pfad = QDir::toNativeSeparators(QFileInfo(dir.file(name)).absoluteFilePath());
            EXPECT_EQ(ui->texts(), inhalt.isEmpty() ? QStringList() : QStringList({app::UpdateHinweis.arg(pfad)}));
            EXPECT_TRUE(QFileInfo::exists(dir.file(name)));
            QFile::remove(dir.file(name));
        }
    }
}

TEST_F(StartTest, DachCursorAusDemDatenordner)
{
    // Missing in the data folder: no icon.
    core::einstellungen().NetzWerkPfad = dir.path() + "/";
    app::ladeDachCursor();
    EXPECT_TRUE(ui->screenMouseIcon().isEmpty());

    core::einstellungen().NetzWerkPfad = testsupport::quellPfad("/data/");
    app::ladeDachCursor();
    ASSERT_TRUE(ui->screenMouseIcon().endsWith("settings/dachcursorX.cur"));
    // The shipped file is a cursor with its hot spot in the middle of the cross.
    const std::optional<QCursor> c = platform::ladeCursorDatei(ui->screenMouseIcon());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->hotSpot(), QPoint(15, 15));
    EXPECT_EQ(c->pixmap().size(), QSize(32, 32));

    // A picture is no cursor: the Qt side keeps the icon it had.
    platform::QtUi qt;
    const QString bild = testsupport::quellPfad("/data/settings/wabex42a.jpg");
    EXPECT_FALSE(platform::ladeCursorDatei(bild));
    ASSERT_TRUE(qt.setScreenMouseIcon(ui->screenMouseIcon()));
    EXPECT_FALSE(qt.setScreenMouseIcon(bild));
    EXPECT_TRUE(qt.screenMouseIcon().endsWith("dachcursorX.cur"));
}

// The import's file dialog shows Qt's own parts (columns, tool tips) in German too. With
// TEGRION_BILDSCHIRMFOTO_DATEIDIALOG set to a file name the dialog is saved as a picture there.
TEST(QtUebersetzungTest, QtsEigeneTexteSindDeutsch)
{
    ASSERT_TRUE(app::ladeQtUebersetzung());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");

    testsupport::ScratchDir ordner;
    QStringList spalten;
    QString zurueck;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "kein Dateidialog";
            if (QWidget* m = QApplication::activeModalWidget())
                m->close();
            return;
        }
        if (auto* baum = d->findChild<QTreeView*>())
            for (int i = 0; i < baum->model()->columnCount(); ++i)
                spalten << baum->model()->headerData(i, Qt::Horizontal).toString();
        if (auto* knopf = d->findChild<QToolButton*>(QStringLiteral("backButton")))
            zurueck = knopf->toolTip();
        const QString foto = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO_DATEIDIALOG");
        if (!foto.isEmpty()) {
            EXPECT_TRUE(d->grab().save(foto));
        }
        d->reject();
    });
    QString name;
    uibase::zeigDateiDialog(QStringLiteral("Dach importieren"), ordner.path(), QStringLiteral("Export (*.exp)|*.exp"), name, 0,
                         nullptr);
    EXPECT_TRUE(spalten.contains(QStringLiteral("Größe"))) << spalten.join(',').toStdString();
    EXPECT_EQ(zurueck, QStringLiteral("Zurück"));
    // The other tests keep Qt's own texts.
    qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
}

// ---- First run ----------------------------------------------------------------------------

class ErstlaufTest : public ::testing::Test {
protected:
    void SetUp() override { apptest::frisch(); }
    testsupport::ScratchDir quelle;
    testsupport::ScratchDir arbeit;   // the current folder
    platform::ScopedScriptedUi ui;
    app::ArchivQuellen quellen() const
    {
        app::ArchivQuellen q;
        q.ordner = {arbeit.path(), quelle.path()};
        return q;
    }
    // A fresh working folder for the next row of a table, made the current folder.
    QString neuerFall()
    {
        const QString hier = arbeit.file(QStringLiteral("fall") + QString::number(++fallNr_));
        EXPECT_TRUE(QDir().mkpath(hier));
        EXPECT_TRUE(QDir::setCurrent(hier));
        return hier;
    }

private:
    int fallNr_ = 0;
};

TEST_F(ErstlaufTest, ArchiveWerdenEntpacktUndMarkiert)
{
    schreibeTar(quelle.path() + "/settings.tar", {{"settings/", {}}, {"settings/tool.def", "x"}});
    schreibeTar(quelle.path() + "/bauteile.tar", {{"bauteile/a.bau", "y"}});
    bool entpackt = false;
    ASSERT_TRUE(app::ersterLaufEntpacken(quellen(), &entpackt));
    EXPECT_TRUE(entpackt);
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("settings/tool.def")));
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("bauteile/a.bau")));
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("ok2.dat")));
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("ok3.dat")));
    EXPECT_FALSE(QFileInfo::exists(arbeit.file("ok1.dat")));   // no pictures archive
    EXPECT_TRUE(ui->messages.isEmpty());

    // The marker holds the archive's name followed by date and time.
    QByteArray marker;
    ASSERT_TRUE(platform::readFileBytes(arbeit.file("ok2.dat"), marker));
    EXPECT_TRUE(QRegularExpression(R"(^settings\.tar\d\d-\d\d-\d{4} \d\d:\d\d:\d\d\r\n$)").match(QString::fromLatin1(marker)).hasMatch());

    // A marked archive is not unpacked again: a file removed by the user stays removed.
    QFile::remove(arbeit.file("settings/tool.def"));
    ASSERT_TRUE(app::ersterLaufEntpacken(quellen(), &entpackt));
    EXPECT_FALSE(entpackt);
    EXPECT_FALSE(QFileInfo::exists(arbeit.file("settings/tool.def")));
}

TEST_F(ErstlaufTest, FehlgeschlagenesEntpackenSetztKeinenMarker)
{
    schreibeDatei(quelle.path() + "/pictures.tar", QByteArray(700, 'z'));
    // An archive that does not create its folder is no success either.
    schreibeTar(quelle.path() + "/projekte.tar", {{"anderes/x.txt", "1"}});
    ASSERT_TRUE(app::ersterLaufEntpacken(quellen()));
    EXPECT_FALSE(QFileInfo::exists(arbeit.file("ok1.dat")));
    EXPECT_FALSE(QFileInfo::exists(arbeit.file("ok4.dat")));
    EXPECT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[0].text.startsWith(app::erstlauftext::ArchivProblem));
}

TEST_F(ErstlaufTest, EintraegeAusserhalbDesZielsWerdenUebersprungen)
{
    schreibeTar(quelle.path() + "/boese.tar",
                {{"../draussen.txt", "1"}, {"/tmp/tegrion_absolut.txt", "2"}, {"bauteile/ok.bau", "3"}});
    QString fehler;
    ASSERT_TRUE(app::entpackeArchiv(quelle.path() + "/boese.tar", arbeit.path() + "/ziel", &fehler)) << fehler.toStdString();
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("ziel/bauteile/ok.bau")));
    EXPECT_FALSE(QFileInfo::exists(arbeit.file("draussen.txt")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/tegrion_absolut.txt")));
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("ziel/tmp/tegrion_absolut.txt")) ||
                !QFileInfo::exists(arbeit.file("ziel/tmp")));
}

TEST_F(ErstlaufTest, DatenquelleAlsOrdnerWirdKopiert)
{
    schreibeDatei(quelle.path() + "/bauteile/b.bau", "z");
    app::ArchivQuellen q = quellen();
    q.datenQuelle = quelle.path();
    ASSERT_TRUE(app::ersterLaufEntpacken(q));
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("bauteile/b.bau")));
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("ok3.dat")));
}

TEST_F(ErstlaufTest, ProgrammordnerFehlenNachEntpackenBeendet)
{
    schreibeTar(arbeit.path() + "/daten.tar", {{"settings/a.txt", "1"}});
    ui->answers = {platform::Yes};
    EXPECT_FALSE(app::ersterLaufEntpacken(quellen()));
    EXPECT_EQ(ui->texts(), QStringList({app::erstlauftext::DatenFrage, app::erstlauftext::Problem}));
    EXPECT_TRUE(QFileInfo::exists(arbeit.file("daten_.tar")));
    EXPECT_FALSE(QFileInfo::exists(arbeit.file("daten.tar")));
}

namespace {

// The file systems the first run meets: a local disk; one without files without a name (the
// seam's answer for O_TMPFILE, as a FUSE file system gives it); one that has neither those nor
// the rename that replaces nothing (the Linux NFS client's answers).
struct ErstlaufDateisystem {
    const char* fall;
    int ohneNamen;   // what making a file without a name answers; 0: made
    int exklusiv;    // what the rename that replaces nothing answers; 0: renamed
};
constexpr ErstlaufDateisystem kErstlaufDateisysteme[] = {
    {"lokale Platte", 0, 0},
    {"ohne Dateien ohne Namen", EINVAL, 0},
    {"ohne Dateien ohne Namen und ohne Umbenennen ohne Ersetzen", EOPNOTSUPP, EINVAL},
};

// The seam's answer for a step on such a file system: 0 but for the two calls it lacks.
int erstlaufFehlt(const ErstlaufDateisystem& d, platform::FileStep schritt)
{
    return schritt == platform::FileStep::CreateUnnamed ? d.ohneNamen
         : schritt == platform::FileStep::RenameExclusive ? d.exklusiv
                                                           : 0;
}

// The files below a folder that bear a writer's mark.
QStringList erstlaufReste(const QString& ordner)
{
    QStringList reste;
    for (const QString& datei : testsupport::dateien(ordner).keys())
        if (platform::istSchreibRest(QFileInfo(datei).fileName()))
            reste << datei;
    return reste;
}

} // namespace

// A first start killed at any step of its unpacking (the disk as it stood then), then a start:
// every file of the archives is whole, none short or empty, on both roads (an archive, a folder
// of the data source), on every file system; a run to its end leaves no temporary name. And the
// unpacking puts its files on the disk together: each file it made synced once, each folder it
// wrote to once per round (the files, then the markers), not a folder's sync for every file; what
// the file system lacks (files without a name, the rename that replaces nothing) is asked once,
// at its first file, not again for every file.
TEST_F(ErstlaufTest, AbgebrochenerErsterLaufLaesstKeineHalbenDateien)
{
    const QByteArray gross(300000, 'g');
    schreibeTar(quelle.path() + "/settings.tar",
                {{"settings/", {}}, {"settings/tool.def", "x"}, {"settings/Plan1.ini", gross}});
    schreibeTar(quelle.path() + "/bauteile.tar", {{"bauteile/a.bau", "yy"}, {"bauteile/unter/b.bau", gross}});
    schreibeDatei(quelle.path() + "/projekte/pro1/projekt.pro", gross);
    const QMap<QString, QByteArray> soll{{"settings/tool.def", "x"},    {"settings/Plan1.ini", gross},
                                         {"bauteile/a.bau", "yy"},      {"bauteile/unter/b.bau", gross},
                                         {"projekte/pro1/projekt.pro", gross}};
    app::ArchivQuellen q = quellen();
    q.datenQuelle = quelle.path();
    for (const ErstlaufDateisystem& d : kErstlaufDateisysteme) {
        SCOPED_TRACE(d.fall);
        const QString hier = neuerFall();
        q.ordner = {hier, quelle.path()};
        std::vector<testsupport::Dateibild> bilder;
        int dateiSyncs = 0, ordnerSyncs = 0, ohneNamenFragen = 0, exklusivFragen = 0;
        platform::setFileStepFault([&](platform::FileStep schritt, const QString&) {
            dateiSyncs += schritt == platform::FileStep::Sync;
            ordnerSyncs += schritt == platform::FileStep::SyncFolder;
            ohneNamenFragen += schritt == platform::FileStep::CreateUnnamed;
            exklusivFragen += schritt == platform::FileStep::RenameExclusive;
            // Steps that change nothing on the disk give the same picture once.
            if (testsupport::Dateibild bild = testsupport::dateien(hier); bilder.empty() || bilder.back() != bild)
                bilder.push_back(std::move(bild));
            return erstlaufFehlt(d, schritt);
        });
        const bool ok = app::ersterLaufEntpacken(q);
        // The starts after the kill run on the same file system.
        platform::setFileStepFault([&](platform::FileStep schritt, const QString&) { return erstlaufFehlt(d, schritt); });
        ASSERT_TRUE(ok);
        EXPECT_EQ(erstlaufReste(hier), QStringList());
        // Made: the five files and the markers ok2, ok3 and ok4.
        EXPECT_EQ(dateiSyncs, 8);
        // Written to: the working folder (twice), settings, bauteile, bauteile/unter, projekte,
        // projekte/pro1.
        EXPECT_EQ(ordnerSyncs, 7);
        // Asked for each of the eight files where the file system has it, once where it lacks it;
        // the rename only on the road without files without a name.
        EXPECT_EQ(ohneNamenFragen, d.ohneNamen ? 1 : 8);
        EXPECT_EQ(exklusivFragen, !d.ohneNamen ? 0 : d.exklusiv ? 1 : 8);
        EXPECT_GT(bilder.size(), soll.size());
        for (size_t k = 0; k < bilder.size(); ++k) {
            SCOPED_TRACE("Abbruch bei Schritt " + std::to_string(k));
            testsupport::stelleHer(hier, bilder[k]);
            ASSERT_TRUE(QDir::setCurrent(hier));   // the folder was made anew
            ASSERT_TRUE(app::ersterLaufEntpacken(q));
            for (auto it = soll.cbegin(); it != soll.cend(); ++it)
                EXPECT_EQ(testsupport::readBytes(hier + '/' + it.key()), it.value()) << it.key().toStdString();
        }
        platform::setFileStepFault({});
    }
    ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
}

// A file another program puts at a name after the first run looked (between its listing and
// the link) is kept byte for byte on every file system: the new file is never linked, renamed or
// written over it, and its temporary name goes.
TEST_F(ErstlaufTest, WasInzwischenAmNamenStehtBleibt)
{
    schreibeTar(quelle.path() + "/settings.tar", {{"settings/", {}}, {"settings/tool.def", "neu"}, {"settings/b.def", "b"}});
    for (const ErstlaufDateisystem& d : kErstlaufDateisysteme) {
        SCOPED_TRACE(d.fall);
        const QString hier = neuerFall();
        const QString kollege = hier + "/settings/tool.def";
        platform::setFileStepFault([&](platform::FileStep schritt, const QString& pfad) {
            if (schritt == platform::FileStep::Rename && pfad.endsWith("/settings/tool.def") && !QFileInfo::exists(kollege))
                testsupport::writeBytes(kollege, "vom Kollegen");
            return erstlaufFehlt(d, schritt);
        });
        app::ArchivQuellen q;
        q.ordner = {hier, quelle.path()};
        const bool ok = app::ersterLaufEntpacken(q);
        platform::setFileStepFault({});
        ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
        ASSERT_TRUE(ok);
        EXPECT_EQ(testsupport::readBytes(kollege), "vom Kollegen");
        EXPECT_EQ(testsupport::readBytes(hier + "/settings/b.def"), "b");
        EXPECT_TRUE(QFileInfo::exists(hier + "/ok2.dat"));
        EXPECT_EQ(erstlaufReste(hier), QStringList());
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
}

// Only a file system's "not here" answers send a file the other road: any other failure of making
// it without a name or of the rename that replaces nothing fails the file, and the archive is
// told with the reason, not marked, nothing left at the name or under a temporary one.
TEST_F(ErstlaufTest, AndereFehlerDerNeuenDateiWerdenGemeldet)
{
    schreibeTar(quelle.path() + "/settings.tar", {{"settings/", {}}, {"settings/tool.def", "x"}});
    const ErstlaufDateisystem faelle[] = {
        {"Datei ohne Namen: Ein-/Ausgabefehler", EIO, 0},
        {"Umbenennen ohne Ersetzen: kein Platz", EOPNOTSUPP, ENOSPC},
    };
    for (const ErstlaufDateisystem& d : faelle) {
        SCOPED_TRACE(d.fall);
        const QString hier = neuerFall();
        ui->messages.clear();
        platform::setFileStepFault([&](platform::FileStep schritt, const QString&) { return erstlaufFehlt(d, schritt); });
        app::ArchivQuellen q;
        q.ordner = {hier, quelle.path()};
        const bool ok = app::ersterLaufEntpacken(q);
        platform::setFileStepFault({});
        ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
        EXPECT_TRUE(ok);
        ASSERT_EQ(ui->messages.size(), 1) << ui->texts().join('|').toStdString();
        EXPECT_TRUE(ui->messages[0].text.startsWith(app::erstlauftext::ArchivProblem + QStringLiteral("settings.tar")));
        EXPECT_TRUE(ui->messages[0].text.endsWith(platform::systemFehlerText(d.ohneNamen == EIO ? EIO : d.exklusiv)))
            << ui->messages[0].text.toStdString();
        EXPECT_FALSE(QFileInfo::exists(hier + "/settings/tool.def"));
        EXPECT_FALSE(QFileInfo::exists(hier + "/ok2.dat"));
        EXPECT_EQ(erstlaufReste(hier), QStringList());
    }
}

namespace {

// The files and folders whose sync the system answers with an input/output error here, as a disk
// that lost the bytes or a network share that went away answers it: a real failure of the call,
// not the seam's. Off: every sync is the system's own.
std::vector<std::string>& erstlaufKaputteSyncs()
{
    static std::vector<std::string> pfade;
    return pfade;
}
std::atomic<bool> erstlaufSyncsKaputt{false};

bool erstlaufSyncScheitert(int fd)
{
    if (!erstlaufSyncsKaputt.load())
        return false;
    struct stat offen {};
    if (::fstat(fd, &offen) != 0)
        return false;
    for (const std::string& pfad : erstlaufKaputteSyncs()) {
        struct stat dort {};
        if (::lstat(pfad.c_str(), &dort) == 0 && dort.st_dev == offen.st_dev && dort.st_ino == offen.st_ino)
            return true;
    }
    return false;
}

// While on: a sync of a file or folder below unter waits until erwartet syncs there have begun,
// that is until every sync of the unpacking's first round is under way at once; one that waits in
// vain gives up after a limit (a loaded machine, not the expected time), marks verfehlt and lets
// the rest go.
struct ErstlaufRunde {
    std::mutex m;
    std::condition_variable begonnenSignal;
    std::string unter;
    int erwartet = 0;
    int begonnen = 0;
    bool verfehlt = false;
};
ErstlaufRunde& erstlaufRunde()
{
    static ErstlaufRunde runde;
    return runde;
}
std::atomic<bool> erstlaufRundeAn{false};

void erstlaufSyncBeginnt(int fd)
{
    if (!erstlaufRundeAn.load())
        return;
    char ziel[PATH_MAX] = {};
    const std::string fdPfad = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = ::readlink(fdPfad.c_str(), ziel, sizeof ziel - 1);
    ErstlaufRunde& r = erstlaufRunde();
    if (n <= 0 || std::string(ziel, static_cast<size_t>(n)).rfind(r.unter, 0) != 0)
        return;
    std::unique_lock<std::mutex> sperre(r.m);
    ++r.begonnen;
    r.begonnenSignal.notify_all();
    if (!r.begonnenSignal.wait_for(sperre, std::chrono::seconds(10), [&r] { return r.begonnen >= r.erwartet; })) {
        r.verfehlt = true;
        r.erwartet = 0;
        r.begonnenSignal.notify_all();
    }
}

template <typename Aufruf>
Aufruf erstlaufEcht(const char* name)
{
    return reinterpret_cast<Aufruf>(::dlsym(RTLD_NEXT, name));
}

} // namespace

// The test program's own fsync and fdatasync: the system's (echt), but for the files named above.
extern "C" int fsync(int fd)
{
    static const auto echt = erstlaufEcht<int (*)(int)>("fsync");
    erstlaufSyncBeginnt(fd);
    return erstlaufSyncScheitert(fd) ? (errno = EIO, -1) : echt(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto echt = erstlaufEcht<int (*)(int)>("fdatasync");
    erstlaufSyncBeginnt(fd);
    return erstlaufSyncScheitert(fd) ? (errno = EIO, -1) : echt(fd);
}

// A file or a folder of the first run that the system cannot put on the disk (its sync fails):
// the planner is told with that file or folder and the reason, on both roads (the data archives
// with their markers, an archive unpacked on its own), and the archive is not marked: the next
// start unpacks it again, keeping what stands. The file stands all the same.
TEST_F(ErstlaufTest, GescheiterterSyncWirdGemeldet)
{
    schreibeTar(quelle.path() + "/settings.tar", {{"settings/", {}}, {"settings/tool.def", "x"}});
    const struct {
        const char* fall;
        const char* kaputt;   // below the working folder
    } faelle[] = {{"Datei", "settings/tool.def"}, {"Ordner", "settings"}, {"Arbeitsordner", ""}};
    int nr = 0;
    for (const auto& f : faelle) {
        for (const bool allein : {false, true}) {
            SCOPED_TRACE(std::string(f.fall) + (allein ? ", Archiv allein" : ", Datenarchive"));
            const QString hier = arbeit.file(QStringLiteral("fall") + QString::number(++nr));
            ASSERT_TRUE(QDir().mkpath(hier));
            ASSERT_TRUE(QDir::setCurrent(hier));
            const QString kaputt = *f.kaputt ? hier + '/' + f.kaputt : hier;
            erstlaufKaputteSyncs() = {QFile::encodeName(kaputt).toStdString()};
            ui->messages.clear();
            app::ArchivQuellen q;
            q.ordner = {hier, quelle.path()};
            QString fehler;
            erstlaufSyncsKaputt = true;
            const bool ok = allein ? app::entpackeArchiv(quelle.path() + "/settings.tar", hier, &fehler)
                                   : app::ersterLaufEntpacken(q);
            erstlaufSyncsKaputt = false;
            ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
            const QString grund = kaputt + QStringLiteral(": ") + platform::systemFehlerText(EIO);
            if (allein) {
                EXPECT_FALSE(ok);
                EXPECT_TRUE(fehler.contains(grund)) << fehler.toStdString();
            } else {
                EXPECT_TRUE(ok);
                ASSERT_EQ(ui->messages.size(), 1) << ui->texts().join('|').toStdString();
                const QString text = ui->messages[0].text;
                EXPECT_TRUE(text.startsWith(app::erstlauftext::ArchivProblem + QStringLiteral("settings.tar"))) << text.toStdString();
                EXPECT_TRUE(text.contains(grund)) << text.toStdString();
                EXPECT_FALSE(QFileInfo::exists(hier + "/ok2.dat"));
            }
            EXPECT_EQ(testsupport::readBytes(hier + "/settings/tool.def"), "x");
        }
    }
    erstlaufKaputteSyncs().clear();
}

// The syncs of a round go to the disk together, not one after the other: every sync of the first
// round (the two files, settings and the working folder) has begun before any of them ends, so a
// disk whose syncs are slow makes the first start wait about once per round, not once per file.
TEST_F(ErstlaufTest, SyncsEinerRundeLaufenZugleich)
{
    schreibeTar(quelle.path() + "/settings.tar", {{"settings/", {}}, {"settings/tool.def", "x"}, {"settings/b.def", "b"}});
    const QString hier = neuerFall();
    ErstlaufRunde& r = erstlaufRunde();
    {
        const std::lock_guard<std::mutex> sperre(r.m);
        r.unter = QFile::encodeName(QFileInfo(hier).canonicalFilePath()).toStdString();
        r.erwartet = 4;
        r.begonnen = 0;
        r.verfehlt = false;
    }
    app::ArchivQuellen q;
    q.ordner = {hier, quelle.path()};
    erstlaufRundeAn = true;
    const bool ok = app::ersterLaufEntpacken(q);
    erstlaufRundeAn = false;
    ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
    ASSERT_TRUE(ok);
    EXPECT_FALSE(r.verfehlt);
    // Then the marker and the working folder once more.
    EXPECT_EQ(r.begonnen, 6);
    EXPECT_TRUE(QFileInfo::exists(hier + "/ok2.dat"));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
}

// A working folder on a FUSE file system (bindfs), which has neither files without a name nor
// the rename that replaces nothing: every file unpacked whole, byte for byte, on both roads, a
// file that stands at its name kept as it is, no temporary name left.
TEST_F(ErstlaufTest, AufEinerFuseFreigabeWirdJedeDateiGanz)
{
    const QString bindfs = QStandardPaths::findExecutable(QStringLiteral("bindfs"));
    const QString aushaengen = QStandardPaths::findExecutable(QStringLiteral("fusermount3")).isEmpty()
                                   ? QStandardPaths::findExecutable(QStringLiteral("fusermount"))
                                   : QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
    if (bindfs.isEmpty() || aushaengen.isEmpty())
        GTEST_SKIP() << "bindfs fehlt (Debian-Paket bindfs): keine FUSE-Freigabe in diesem Test.";
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        GTEST_SKIP() << "Kein /dev/fuse hier (ein Container ohne FUSE): keine FUSE-Freigabe in diesem Test.";
    const QString unten = arbeit.file("unten"), hier = arbeit.file("freigabe");
    ASSERT_TRUE(QDir().mkpath(unten));
    ASSERT_TRUE(QDir().mkpath(hier));
    if (QProcess::execute(bindfs, {unten, hier}) != 0)
        GTEST_SKIP() << "bindfs konnte keine Freigabe einhängen (keine Rechte für FUSE).";
    struct Aushaengen {
        QString programm, ordner;
        ~Aushaengen() { QProcess::execute(programm, {QStringLiteral("-u"), ordner}); }
    } aushaengen_{aushaengen, hier};

    QByteArray gross(700000, '\0');
    for (qsizetype i = 0; i < gross.size(); ++i)
        gross[i] = char(i * 7 + i / 251);
    schreibeTar(quelle.path() + "/settings.tar",
                {{"settings/", {}}, {"settings/tool.def", "neu"}, {"settings/Plan1.ini", gross}, {"settings/leer.txt", ""}});
    schreibeTar(quelle.path() + "/pictures.tar", {{"pictures/a/b/bild.jpg", gross.left(12345)}});
    schreibeDatei(quelle.path() + "/bauteile/a.bau", "yy");
    schreibeDatei(quelle.path() + "/bauteile/unter/b.bau", gross.right(4097));
    testsupport::writeBytes(hier + "/settings/tool.def", "steht schon");
    app::ArchivQuellen q;
    q.ordner = {hier, quelle.path()};
    q.datenQuelle = quelle.path();
    ASSERT_TRUE(QDir::setCurrent(hier));
    const bool ok = app::ersterLaufEntpacken(q);
    ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
    const QMap<QString, QByteArray> soll{{"settings/tool.def", "steht schon"}, {"settings/Plan1.ini", gross},
                                         {"settings/leer.txt", ""},             {"pictures/a/b/bild.jpg", gross.left(12345)},
                                         {"bauteile/a.bau", "yy"},              {"bauteile/unter/b.bau", gross.right(4097)}};
    for (auto it = soll.cbegin(); it != soll.cend(); ++it) {
        EXPECT_EQ(testsupport::readBytes(hier + '/' + it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(testsupport::readBytes(unten + '/' + it.key()), it.value()) << it.key().toStdString();
    }
    for (const char* marker : {"ok1.dat", "ok2.dat", "ok3.dat"})
        EXPECT_TRUE(QFileInfo::exists(hier + '/' + marker)) << marker;
    EXPECT_EQ(erstlaufReste(unten), QStringList());
}

namespace {

// A folder's mode bits (no link followed).
mode_t erstlaufRechte(const QString& pfad)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0)
        return 07777;
    return st.st_mode & 07777;
}

// Every entry of a folder, hidden ones too.
QStringList erstlaufEintraege(const QString& ordner)
{
    return QDir(ordner).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

// What the first run makes is a new file of the planner's: his umask, or the working folder's
// default list where it has one, decides its rights on both roads (an archive, a folder of the
// data source), never the shipped file's own rights (0644 here).
TEST_F(ErstlaufTest, NeueDateienTragenUmaskUndVorgabelisteDesOrdners)
{
    schreibeTar(quelle.path() + "/settings.tar", {{"settings/", {}}, {"settings/tool.def", "x"}});
    schreibeDatei(quelle.path() + "/bauteile/a.bau", "y");
    ASSERT_EQ(::chmod(QFile::encodeName(quelle.file("bauteile/a.bau")).constData(), 0644), 0);
    const struct {
        const char* fall;
        mode_t umaske;
        const char* vorgabe;   // the working folder's default list; nullptr: none
        mode_t datei;
        mode_t ordner;
    } faelle[] = {
        {"umask 077", 077, nullptr, 0600, 0700},
        {"umask 027", 027, nullptr, 0640, 0750},
        {"Vorgabeliste other::---", 0, "u::rwx,g::r-x,o::---", 0640, 0750},
    };
    int nr = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        const QString hier = arbeit.file(QStringLiteral("fall") + QString::number(++nr));
        ASSERT_TRUE(QDir().mkpath(hier));
        if (f.vorgabe) {
            acl_t liste = ::acl_from_text(f.vorgabe);
            ASSERT_NE(liste, nullptr);
            const int gesetzt = ::acl_set_file(QFile::encodeName(hier).constData(), ACL_TYPE_DEFAULT, liste);
            ::acl_free(liste);
            if (gesetzt != 0)
                GTEST_SKIP() << "Das Dateisystem der Tests kennt keine Zugriffslisten.";
        }
        ASSERT_TRUE(QDir::setCurrent(hier));
        app::ArchivQuellen q;
        q.ordner = {hier, quelle.path()};
        q.datenQuelle = quelle.path();
        const mode_t vorher = ::umask(f.umaske);
        const bool ok = app::ersterLaufEntpacken(q);
        ::umask(vorher);
        ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
        ASSERT_TRUE(ok);
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->texts().join('|').toStdString();
        for (const char* datei : {"settings/tool.def", "bauteile/a.bau", "ok2.dat", "ok3.dat"})
            EXPECT_EQ(erstlaufRechte(hier + '/' + datei), f.datei) << datei;
        for (const char* ordner : {"settings", "bauteile"})
            EXPECT_EQ(erstlaufRechte(hier + '/' + ordner), f.ordner) << ordner;
    }
}

namespace {

constexpr uid_t kErstlaufPlaner = 4761;
constexpr uid_t kErstlaufMitglied = 4762;
constexpr gid_t kErstlaufTeam = 4760;

bool erstlaufGehoert(const QString& pfad, uid_t uid, gid_t gid, mode_t rechte)
{
    const QByteArray p = QFile::encodeName(pfad);
    return ::lchown(p.constData(), uid, gid) == 0 && ::chmod(p.constData(), rechte) == 0;
}

} // namespace

// The planner's first run in a working folder others may write (2770 for his team, 1777, 0775),
// where a member planted a link for "settings" into a folder of his own, or a link that leads
// nowhere (into the planner's own folder) in the place of a file an archive holds: on both roads
// nothing of the planner's is made in the member's folder or in his own folder elsewhere; the
// archive is refused, told with its reason, and not marked; the other archives unpack as before.
TEST_F(ErstlaufTest, GepflanzteVerweiseImGeteiltenOrdnerFuehrenNirgendwohin)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Nur als root kann der Test als Planer und als Mitglied arbeiten.";
    ASSERT_EQ(::chmod(QFile::encodeName(arbeit.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(quelle.path()).constData(), 0755), 0);
    const QString archive = quelle.file("archive"), ordner = quelle.file("ordner");
    ASSERT_TRUE(QDir().mkpath(archive));
    schreibeTar(archive + "/settings.tar", {{"settings/", {}}, {"settings/tool.def", "x"}});
    schreibeTar(archive + "/pictures.tar", {{"pictures/", {}}, {"pictures/bild.jpg", "b"}});
    schreibeDatei(ordner + "/settings/tool.def", "x");
    schreibeDatei(ordner + "/pictures/bild.jpg", "b");
    for (const QString& p : {archive, archive + "/settings.tar", archive + "/pictures.tar", ordner, ordner + "/settings",
                             ordner + "/settings/tool.def", ordner + "/pictures", ordner + "/pictures/bild.jpg"})
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), QFileInfo(p).isDir() ? 0755 : 0644), 0);
    {
        testsupport::AlsAndererBenutzer als(kErstlaufPlaner, kErstlaufTeam, {kErstlaufTeam});
        if (::access(QFile::encodeName(archive + "/settings.tar").constData(), R_OK) != 0)
            GTEST_SKIP() << "Der Ordner der Tests ist für einen anderen Benutzer nicht erreichbar.";
    }
    const struct {
        const char* fall;
        bool settingsVerweis;   // else a link that leads nowhere at pictures/bild.jpg
        const char* refused;    // the archive or folder told
        const char* marker;     // its marker, which stays away
    } faelle[] = {
        {"Verweis des Mitglieds fuer settings", true, "settings", "ok2.dat"},
        {"Verweis ins Leere fuer pictures/bild.jpg", false, "pictures", "ok1.dat"},
    };
    int nr = 0;
    for (const mode_t modus : {mode_t(02770), mode_t(01777), mode_t(0775)}) {
        for (const auto& f : faelle) {
            for (const bool ausArchiv : {true, false}) {
                SCOPED_TRACE(std::string(f.fall) + (ausArchiv ? ", Archiv" : ", Ordner der Datenquelle") + ", Modus 0" +
                             QString::number(modus, 8).toStdString());
                const QString fall = arbeit.file(QStringLiteral("fall") + QString::number(++nr));
                const QString hier = fall + "/arbeit", planer = fall + "/planer", mitglied = fall + "/mitglied";
                for (const QString& o : {fall, hier, planer, mitglied})
                    ASSERT_TRUE(QDir().mkpath(o));
                ASSERT_TRUE(erstlaufGehoert(fall, 0, 0, 0755));
                ASSERT_TRUE(erstlaufGehoert(hier, kErstlaufPlaner, kErstlaufTeam, modus));
                ASSERT_TRUE(erstlaufGehoert(planer, kErstlaufPlaner, kErstlaufPlaner, 0700));
                // The member's folder is open to all: a planner's file led there would land.
                ASSERT_TRUE(erstlaufGehoert(mitglied, kErstlaufMitglied, kErstlaufTeam, 0777));
                const QString verweis = f.settingsVerweis ? hier + "/settings" : hier + "/pictures/bild.jpg";
                if (!f.settingsVerweis) {
                    ASSERT_TRUE(QDir().mkpath(hier + "/pictures"));
                    ASSERT_TRUE(erstlaufGehoert(hier + "/pictures", kErstlaufMitglied, kErstlaufTeam, 0777));
                }
                ASSERT_EQ(::symlink(QFile::encodeName(f.settingsVerweis ? mitglied : planer + "/gemacht.jpg").constData(),
                                    QFile::encodeName(verweis).constData()),
                          0);
                ASSERT_EQ(::lchown(QFile::encodeName(verweis).constData(), kErstlaufMitglied, kErstlaufTeam), 0);

                app::ArchivQuellen q;
                q.ordner = {hier};
                if (ausArchiv)
                    q.ordner.append(archive);
                else
                    q.datenQuelle = ordner;
                ui->messages.clear();
                ASSERT_TRUE(QDir::setCurrent(hier));
                bool ok = false;
                {
                    testsupport::AlsAndererBenutzer als(kErstlaufPlaner, kErstlaufTeam, {kErstlaufTeam});
                    ok = app::ersterLaufEntpacken(q);
                }
                ASSERT_TRUE(QDir::setCurrent(arbeit.path()));
                EXPECT_TRUE(ok);
                EXPECT_EQ(erstlaufEintraege(mitglied), QStringList());
                EXPECT_EQ(erstlaufEintraege(planer), QStringList());
                EXPECT_TRUE(QFileInfo(verweis).isSymLink());
                EXPECT_FALSE(QFileInfo::exists(hier + '/' + f.marker));
                // The other archive unpacked and was marked.
                EXPECT_TRUE(QFileInfo::exists(hier + (f.settingsVerweis ? "/ok1.dat" : "/ok2.dat")));
                EXPECT_EQ(ui->messages.size(), 1) << ui->texts().join('|').toStdString();
                const QString text = ui->messages.isEmpty() ? QString() : ui->messages[0].text;
                EXPECT_TRUE(text.startsWith(app::erstlauftext::ArchivProblem + f.refused)) << text.toStdString();
                // The reason follows on its own line.
                EXPECT_GT(text.section(QStringLiteral("\r\n"), 1).trimmed().size(), 0) << text.toStdString();
            }
        }
    }
}

// ---- Splash and sounds --------------------------------------------------------------------

TEST(SplashTest, AusblendenLaeuftBisNullUndSchliesst)
{
    uibase::resetState();
    auto* s = new app::Splash();
    EXPECT_EQ(uibase::state().SplashAktiv, 1);
    EXPECT_EQ(s->Timer2->interval(), 49);
    QPointer<app::Splash> p(s);
    QList<int> werte;
    for (int i = 0; i < 60 && p && uibase::state().SplashAktiv; ++i) {
        s->Timer2_Timer();
        werte.append(s->SplashAlpha);
    }
    ASSERT_EQ(werte.size(), 51);
    EXPECT_EQ(werte.first(), 250);
    EXPECT_EQ(werte.last(), 0);
    EXPECT_EQ(uibase::state().SplashAktiv, 0);
    EXPECT_EQ(app::splashFenster(), nullptr);
    delete p.data();
}

TEST(SplashTest, TransparenzHinUndZurueck)
{
    QWidget w;
    app::setzeTransparenz(&w, 255);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
    app::setzeTransparenz(&w, 128);
    EXPECT_NEAR(w.windowOpacity(), 128.0 / 255.0, 0.01);
    app::setzeTransparenz(&w, 255);
    EXPECT_DOUBLE_EQ(w.windowOpacity(), 1.0);
}

TEST(SoundTest, EreignisseUndIhreDateien)
{
    testsupport::ScratchDir dir;
    core::resetEinstellungen();
    struct Fall {
        const char* ereignis;
        const char* datei;
    };
    for (const Fall& f : {Fall{"lade dach", "dibbldibb.wav"}, Fall{"Kill Bauteil", "trash.wav"},
                          Fall{"MODULE VERTEILEN", "sparcle.wav"}, Fall{"Bauteil Dragdrop", "dibbldibb.wav"},
                          Fall{"Neue Gruppen", "success.wav"}, Fall{"bipp", ""}, Fall{"sonstwas", ""}})
        EXPECT_EQ(app::wavDatei(QString::fromUtf8(f.ereignis)), QString::fromUtf8(f.datei)) << f.ereignis;

    QStringList gespielt;
    auto alt = app::wavAbspieler();
    app::wavAbspieler() = [&](const QString& d) { gespielt.append(QFileInfo(d).fileName()); };
    app::spielSound(QStringLiteral("bipp"));
    app::spielSound(QStringLiteral("lade dach"));   // no file anywhere: silent
    EXPECT_TRUE(gespielt.isEmpty());
    schreibeDatei(dir.file("dibbldibb.wav"), "RIFF");
    EXPECT_EQ(app::soundPfad(QStringLiteral("lade dach")), QStringLiteral("dibbldibb.wav"));
    schreibeDatei(dir.file("daten/settings/dibbldibb.wav"), "RIFF");
    core::einstellungen().NetzWerkPfad = dir.path() + "/daten/";
    EXPECT_EQ(app::soundPfad(QStringLiteral("Lade Dach")), dir.file("daten/settings/dibbldibb.wav"));
    app::spielSound(QStringLiteral("Lade Dach"));
    EXPECT_EQ(gespielt, QStringList{QStringLiteral("dibbldibb.wav")});
    app::wavAbspieler() = alt;
    core::resetEinstellungen();
}

} // namespace
