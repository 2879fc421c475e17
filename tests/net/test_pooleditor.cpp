// The pool editor's run and downloads against the loopback server with a server list and
// component files: what is checked, logged, written, kept and refused.
#include "NetFixture.h"
#include "Webseiten.h"
#include "common/FeindlicheAntworten.h"
#include "common/FeindlicheListen.h"
#include "common/HttpTestServer.h"
#include "common/SchlafRunden.h"
#include "core/LangeArbeit.h"
#include "net/PoolEditorLogik.h"
#include "core/Netzgrenzen.h"
#include "net/Http.h"
#include "net/ui/PoolEditor.h"
#include <QListWidget>
#include <QPushButton>
#include <QTimeZone>
#include <QTimer>
#include <ctime>

using nettest::NetTest;
using nettest::protTexte;
using testsupport::HttpTestServer;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

using nettest::Alt;
using nettest::Neu;

class PoolEditorTest : public nettest::PoolUhrTest {
protected:
    void SetUp() override
    {
        PoolUhrTest::SetUp();
        net::UListeGesendet() = 1;
        net::state().WebPfad = server.basis();
        net::state().WebFolder = "produkt";
        net::dienste().performLoading = [this] {
            aufrufe << "performLoading";
            return true;
        };
        net::dienste().Combo2Click = [this] { aufrufe << "Combo2Click"; };
        l.schliessen = [this] { aufrufe << "schliessen"; };
        QDir().mkpath(dir.file("bauteile"));
    }
    // A server list of these files (name, stamp, content) and the files themselves.
    void serverDateien(const QList<std::tuple<QString, QString, QByteArray>>& dateien)
    {
        nettest::serviereServerliste(server, "Datum;20240101000000\r\nVersion; 5 \r\n", dateien);
    }
    // A local component file with its last-change stamp.
    void lokal(const QString& name, const QByteArray& inhalt, const QString& stempel)
    {
        const QString pfad = dir.file("bauteile/" + name);
        ASSERT_TRUE(writeBytes(pfad, inhalt));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::fromString(stempel, "yyyyMMddhhmm").toTimeZone(QTimeZone::utc()).addSecs(0),
                                  QFileDevice::FileModificationTime));
    }
    void oeffnen()
    {
        l.Form_Load();
        l.StartTimer_Timer();
    }
    static QStringList texte(const std::vector<net::ListenZeile>& liste, bool mitHaken = true)
    {
        QStringList t;
        for (const auto& z : liste)
            t << (mitHaken ? (z.haken ? "[x] " : "[ ] ") : "") + z.text;
        return t;
    }

    HttpTestServer server;
    net::PoolEditorLogik l;
    QStringList aufrufe;
};

} // namespace

TEST_F(PoolEditorTest, OeffnenVergleichtUndHaktAn)
{
    serverDateien({{"a.bau", Neu, "AAAAA"}, {"b.bau", Neu, "BB"}});
    lokal("x.bau", "x", Neu);
    oeffnen();
    EXPECT_TRUE(l.Command7Aktiv);
    EXPECT_EQ(texte(l.pool.List1), QStringList({"[x] a.bau: download da fehlend", "[x] b.bau: download da fehlend"}));
    EXPECT_EQ(texte(l.pool.List5), QStringList({"[x] x.bau: -> Server da dort fehlend"}));
    EXPECT_TRUE(l.Frame1Sichtbar);
    EXPECT_FALSE(l.LInfoSichtbar);
    EXPECT_FALSE(l.gruenLinks);
    EXPECT_EQ(l.LInfo, net::LInfoText);
    EXPECT_EQ(l.LStatus, QString());
    EXPECT_TRUE(aufrufe.isEmpty());

    l.Command2_Click();
    EXPECT_EQ(l.List6, QStringList({"Ok a.bau  5 Bytes", "Ok b.bau  2 Bytes"}));
    EXPECT_EQ(readBytes(dir.file("bauteile/a.bau")), QByteArray("AAAAA"));
    EXPECT_EQ(readBytes(dir.file("bauteile/b.bau")), QByteArray("BB"));
    EXPECT_EQ(l.Picture1.farbe, 0x64FF64u);   // full: green 255
    EXPECT_EQ(ui->texts(), QStringList({net::ToolboxResetText}));
    EXPECT_EQ(aufrufe, QStringList({"performLoading", "Combo2Click", "schliessen"}));
    // The second run found the downloaded files current.
    EXPECT_TRUE(l.pool.List1.empty());
}

// A server list that does not come says why after the server message: a 404, a closed port, a
// proxy's refusal, no data server set; a STOP says that it was stopped, not that the server has a problem. Then the
// window closes.
TEST_F(PoolEditorTest, ServerNichtErreichbarSchliesstMitGrund)
{
    const QString basis = server.basis();
    const QString zu = QStringLiteral("http://127.0.0.1:%1").arg([] {
        HttpTestServer s;
        return s.port();
    }());
    HttpTestServer proxy;
    proxy.setze((basis + "/produkt/sliste.txt").toLatin1(), "<html>Anmeldung am Proxy</html>", 407);
    // The server list that STOP ends: its first byte comes, the rest waits.
    HttpTestServer::Antwort gehalten;
    gehalten.body = "Version;5\r\n";
    gehalten.stueck = 1;
    gehalten.wartenZwischen = true;
    server.setze("/produkt/sliste.txt", gehalten);
    const QString problem = net::ServerProblemText + "\r\nGrund: ";
    struct Fall {
        const char* name;
        QString webPfad;
        QString proxy;
        bool stop;
        QString meldung;
    };
    const Fall faelle[] = {
        {"404", basis + "/fehlt", "", false, problem + "der Server antwortete mit dem Status 404"},
        {"geschlossener Port", zu, "", false,
         problem + "keine Verbindung zum Server (Rechner nicht erreichbar oder Port geschlossen)"},
        {"407 des Proxys", basis, proxy.basis(), false, problem + "der Proxy antwortete mit dem Status 407"},
        {"STOP", basis, "", true, net::AbgleichGestopptText},
        // No address is set: nothing is wrong with it, there is none.
        {"keine Adresse", "", "", false,
         problem + "es ist keine Adresse des Datenservers eingetragen (WebPfad in den „Zugangsdaten Webserver“)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ui->messages.clear();
        aufrufe.clear();
        core::resetProtokoll();
        testsupport::ohneProxy();
        if (!f.proxy.isEmpty())
            qputenv("http_proxy", f.proxy.toLatin1());
        // STOP pressed once the wait for the server list sleeps (should the press not wake it,
        // the program's clock is moved past the list's deadline).
        platform::ManualClock uhr;
        bool stop = false;
        core::langeArbeitDienste().stopGedrueckt = [&] { return stop; };
        core::langeArbeitDienste().stopZuruecksetzen = [&] { stop = false; };
        testsupport::SchlafRunden runden([&] { uhr.advance(core::netzgrenzen().FristListeMs); });
        if (f.stop)
            runden.beimSchlaf([] { return true; },
                              [&] {
                                  stop = true;
                                  core::meldeStop();
                              });
        net::state().WebPfad = f.webPfad;
        net::PoolEditorLogik neu;
        neu.schliessen = [this] { aufrufe << "schliessen"; };
        neu.Form_Load();
        neu.StartTimer_Timer();
        runden.ende();
        core::resetLangeArbeitDienste();
        EXPECT_EQ(ui->texts(), QStringList({f.meldung}));
        EXPECT_EQ(aufrufe, QStringList({"schliessen"}));
        EXPECT_EQ(protTexte().contains("F:OpenURL mit STOP abgebrochen"), f.stop);
    }
    testsupport::ohneProxy();
    EXPECT_EQ(proxy.pfade().size(), 1);
}

TEST_F(PoolEditorTest, NichtsZuLadenMaltDieGruenenFlaechen)
{
    serverDateien({{"a.bau", Alt, "AA"}});
    lokal("a.bau", "AA", "201211011200");   // both old, the user's later: current (8)
    oeffnen();
    EXPECT_TRUE(l.pool.List1.empty());
    EXPECT_TRUE(l.gruenLinks);
    EXPECT_TRUE(l.LInfoSichtbar);
    EXPECT_FALSE(l.Frame1Sichtbar);
    EXPECT_FALSE(l.List6Sichtbar);
    EXPECT_FALSE(l.Picture1.sichtbar);
    EXPECT_TRUE(l.gruenRechts);
    EXPECT_TRUE(l.LInfo2Sichtbar);
    EXPECT_FALSE(l.Frame2Sichtbar);
    // Nothing checked: the download fetches nothing and the window stays.
    l.Command2_Click();
    EXPECT_TRUE(aufrufe.isEmpty());
}

TEST_F(PoolEditorTest, DreiDateienDieZweiteFehlt)
{
    serverDateien({{"a.bau", Neu, "A"}, {"b.bau", Neu, "B"}, {"c.bau", Neu, "C"}});
    server.setze("/produkt/bauteile/b.bau", "<h1>Seite nicht gefunden</h1>", 404);
    oeffnen();
    ASSERT_EQ(l.pool.List1.size(), 3u);
    l.Command2_Click();
    EXPECT_EQ(l.List6, QStringList({"Ok a.bau  1 Bytes", "Fehler bei b.bau: der Server antwortete mit dem Status 404",
                                     "Ok c.bau  1 Bytes"}));
    EXPECT_FALSE(QFileInfo::exists(dir.file("bauteile/b.bau")));
    EXPECT_EQ(ui->texts(), QStringList({net::ToolboxResetText}));
    EXPECT_EQ(aufrufe, QStringList({"performLoading", "Combo2Click", "schliessen"}));
}

// A file that arrives empty or cut short is never logged "Ok": its line says why, and a cut file
// leaves the old one.
TEST_F(PoolEditorTest, LeereOderAbgeschnitteneDateiIstKeinOk)
{
    serverDateien({{"a.bau", Neu, "A"}, {"e.bau", Neu, ""}, {"k.bau", Neu, "KKKKKKKK"}});
    HttpTestServer::Antwort kurz;
    kurz.body = "KKKKKKKK";
    kurz.abbrechenNach = 4;
    server.setze("/produkt/bauteile/k.bau", kurz);
    lokal("k.bau", "alt-k", Alt);
    oeffnen();
    ASSERT_EQ(l.pool.List1.size(), 3u);
    l.Command2_Click();
    // The lines in the order of the list to fetch.
    const auto zeile = [this](const QString& name) {
        const QStringList z = l.List6.filter(" " + name);
        return z.size() == 1 ? z.first() : QString();
    };
    EXPECT_EQ(l.List6.size(), 3);
    EXPECT_EQ(zeile("a.bau"), "Ok a.bau  1 Bytes");
    EXPECT_TRUE(zeile("e.bau").startsWith("Fehler bei e.bau: ")) << zeile("e.bau").toStdString();
    EXPECT_EQ(zeile("k.bau"), "Fehler bei k.bau: sie ist kürzer als die angekündigten 8 Bytes");
    EXPECT_EQ(readBytes(dir.file("bauteile/k.bau")), QByteArray("alt-k"));
}

TEST_F(PoolEditorTest, AlleFehlgeschlagenBleibtOffen)
{
    serverDateien({{"a.bau", Neu, "A"}, {"b.bau", Neu, "B"}});
    server.setze("/produkt/bauteile/a.bau", "", 404);
    server.setze("/produkt/bauteile/b.bau", "", 500);
    oeffnen();
    const int vorher = static_cast<int>(server.anfragen().size());
    l.Command2_Click();
    EXPECT_EQ(l.List6, QStringList({"Fehler bei a.bau: der Server antwortete mit dem Status 404",
                                     "Fehler bei b.bau: der Server antwortete mit dem Status 500"}));
    EXPECT_TRUE(ui->texts().isEmpty());
    EXPECT_TRUE(aufrufe.isEmpty());
    // The comparison ran again: the server list was fetched once more.
    EXPECT_EQ(server.pfade().mid(vorher + 2).first(), "/produkt/sliste.txt");
    EXPECT_FALSE(QFileInfo::exists(dir.file("bauteile/a.bau")));
}

// Refused answers in the pool editor tell the user once: the downloads of a run in one message
// after it (the refused files logged as failed, the old files kept), a refused server list in the
// one message of the failed fetch.
TEST_F(PoolEditorTest, AbgewieseneAntwortenWerdenEinmalGemeldet)
{
    serverDateien({{"a.bau", Neu, "A"}, {"b.bau", Neu, "BBBBBBBB"}, {"c.bau", Neu, "CCCCCCCC"}});
    oeffnen();
    ASSERT_EQ(l.pool.List1.size(), 3u);
    core::netzgrenzen().MaxDownloadBytes = 4;
    l.Command2_Click();
    const QString grund = "sie ist größer als 4 Bytes";
    EXPECT_EQ(l.List6, QStringList({"Ok a.bau  1 Bytes", "Fehler bei b.bau: " + grund, "Fehler bei c.bau: " + grund}));
    EXPECT_EQ(ui->texts(), QStringList({net::abweisungsMeldung(net::PoolEditorLogik::serverPfad("b.bau"), grund) + "\r\n" +
                                            net::abweisungsMeldung(net::PoolEditorLogik::serverPfad("c.bau"), grund),
                                        net::ToolboxResetText}));
    EXPECT_FALSE(QFileInfo::exists(dir.file("bauteile/b.bau")));

    ui->messages.clear();
    aufrufe.clear();
    HttpTestServer::Antwort bild;
    bild.inhaltsTyp = "image/png";
    bild.body = "\x89PNG";
    server.setze("/produkt/sliste.txt", bild);
    net::PoolEditorLogik neu;
    neu.schliessen = [this] { aufrufe << "schliessen"; };
    neu.Form_Load();
    neu.StartTimer_Timer();
    EXPECT_EQ(ui->texts(), QStringList({net::abweisungsMeldung(net::serverAdresse("sliste.txt"),
                                                               "ihr Inhaltstyp „image/png“ passt nicht zu einer Textliste") +
                                        "\r\n" + net::ServerProblemText}));
    EXPECT_EQ(aufrufe, QStringList({"schliessen"}));
}

// A file answered with a web page, or with a length other than the one its server list names
// (in the head or in the bytes that come), is refused before it replaces anything: the download
// and the reset log the reason, the message after the run gives it, the old file stays byte for
// byte and nothing is logged "Ok".
TEST_F(PoolEditorTest, WebseiteOderFalscheLaengeErsetztKeinBauteil)
{
    serverDateien({{"ok1.bau", Neu, "12345"}});
    HttpTestServer::Antwort seite;
    seite.inhaltsTyp = "text/html; charset=utf-8";
    seite.body = "<html>Bitte melden Sie sich an</html>";
    // Of the expected length and named text: known by its bytes.
    HttpTestServer::Antwort seiteAlsText = seite;
    seiteAlsText.inhaltsTyp = "text/plain";
    seiteAlsText.body = "<HTML";
    HttpTestServer::Antwort seiteGleichLang = seite;
    seiteGleichLang.body = "<p/>!";
    HttpTestServer::Antwort lang;
    lang.body = QByteArray(105, 'x');
    HttpTestServer::Antwort halb;
    halb.body = "123";
    HttpTestServer::Antwort stueckeKurz = halb;
    stueckeKurz.chunked = true;
    HttpTestServer::Antwort stueckeLang = lang;
    stueckeLang.chunked = true;
    const QString webseite = "der Server sandte eine Webseite statt der Datei";
    struct Fall {
        const char* name;
        HttpTestServer::Antwort antwort;
        QString grund;
    };
    const Fall faelle[] = {
        {"Webseite", seite, webseite},
        {"Webseite der erwarteten Länge", seiteGleichLang, webseite},
        {"Webseite als Text", seiteAlsText, webseite},
        {"Kopf nennt mehr", lang, "ihr Kopf nennt 105 Bytes statt der erwarteten 5 Bytes"},
        {"Kopf nennt die Hälfte", halb, "ihr Kopf nennt 3 Bytes statt der erwarteten 5 Bytes"},
        {"Stücke zu kurz", stueckeKurz, "sie ist 3 Bytes statt der erwarteten 5 Bytes lang"},
        {"Stücke zu lang", stueckeLang, "sie ist 105 Bytes statt der erwarteten 5 Bytes lang"},
    };
    for (const Fall& f : faelle) {
        for (const bool reset : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (reset ? " Reset" : " Download"));
            lokal("ok1.bau", "alt-ok1", Alt);
            server.setze("/produkt/bauteile/ok1.bau", f.antwort);
            core::resetProtokoll();
            ui->messages.clear();
            aufrufe.clear();
            net::PoolEditorLogik neu;
            neu.schliessen = [this] { aufrufe << "schliessen"; };
            neu.Form_Load();
            neu.StartTimer_Timer();
            ASSERT_EQ(neu.pool.List1.size(), 1u);
            if (reset) {
                ui->answers = {platform::Yes};
                neu.Command8_Click();
            } else {
                neu.Command2_Click();
            }
            EXPECT_EQ(neu.List6, QStringList({"Fehler bei ok1.bau: " + f.grund}));
            const QString meldung = net::abweisungsMeldung(net::PoolEditorLogik::serverPfad("ok1.bau"), f.grund);
            EXPECT_TRUE(ui->texts().contains(meldung)) << ui->texts().join("|").toStdString();
            EXPECT_FALSE(ui->texts().contains(net::ToolboxResetText));
            EXPECT_EQ(nettest::protTexte().filter("F:"), QStringList({"F:OpenURLSaveFile abgewiesen: " + f.grund}));
            EXPECT_EQ(readBytes(dir.file("bauteile/ok1.bau")), QByteArray("alt-ok1"));
            EXPECT_EQ(QDir(dir.file("bauteile")).entryList(QDir::Files), QStringList({"ok1.bau"}));
            EXPECT_TRUE(aufrufe.isEmpty());
        }
    }
    // The length the list names, of a type that is no page, arrives.
    server.setze("/produkt/bauteile/ok1.bau", "12345");
    l.Form_Load();
    l.StartTimer_Timer();
    l.Command2_Click();
    EXPECT_EQ(l.List6, QStringList({"Ok ok1.bau  5 Bytes"}));
    EXPECT_EQ(readBytes(dir.file("bauteile/ok1.bau")), QByteArray("12345"));
}

// Every shape of a web page in place of a pool file, of the length the server list names, is
// logged as refused and leaves the old file byte for byte; the program's own data files arrive
// and are logged "Ok".
TEST_F(PoolEditorTest, WebseitenJederFormErsetzenKeineDateiDesPools)
{
    const QString webseite = "der Server sandte eine Webseite statt der Datei";
    const auto lade = [&](const nettest::Koerper& k) {
        lokal("ok1.bau", "alt-ok1", Alt);
        serverDateien({{"ok1.bau", Neu, k.bytes}});
        ui->messages.clear();
        net::PoolEditorLogik neu;
        neu.schliessen = [this] { aufrufe << "schliessen"; };
        neu.Form_Load();
        neu.StartTimer_Timer();
        EXPECT_EQ(neu.pool.List1.size(), 1u);
        neu.Command2_Click();
        EXPECT_EQ(QDir(dir.file("bauteile")).entryList(QDir::Files | QDir::Hidden), QStringList({"ok1.bau"}));
        return neu.List6;
    };
    for (const nettest::Koerper& k : nettest::webseitenFormen()) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(lade(k), QStringList({"Fehler bei ok1.bau: " + webseite}));
        EXPECT_EQ(readBytes(dir.file("bauteile/ok1.bau")), QByteArray("alt-ok1"));
    }
    for (const nettest::Koerper& k : nettest::dateiFormen()) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(lade(k), QStringList({"Ok ok1.bau  " + QString::number(k.bytes.size()) + " Bytes"}));
        EXPECT_EQ(readBytes(dir.file("bauteile/ok1.bau")), k.bytes);
    }
}

TEST_F(PoolEditorTest, AlleAnAusUndPrivateDateien)
{
    serverDateien({{"a.bau", Neu, "A"}, {"b.bau", Neu, "B"}});
    lokal("x.bau", "x", Neu);
    lokal("y.bau", "y", Neu);
    ASSERT_TRUE(writeBytes(dir.file("PRIVATEFILES.TXT"), "X.BAU\r\n\r\n"));
    oeffnen();
    EXPECT_EQ(texte(l.pool.List5), QStringList({"[ ] x.bau: privat markiert", "[x] y.bau: -> Server da dort fehlend"}));
    EXPECT_TRUE(l.checkPrivate("x.Bau"));
    l.Command10_Click();
    EXPECT_EQ(texte(l.pool.List1), QStringList({"[ ] a.bau: download da fehlend", "[ ] b.bau: download da fehlend"}));
    l.Command10_Click();
    EXPECT_EQ(texte(l.pool.List1), QStringList({"[x] a.bau: download da fehlend", "[x] b.bau: download da fehlend"}));
    // The admin list: first entry unchecked, so every entry but the private one is checked.
    l.Command13_Click();
    EXPECT_EQ(texte(l.pool.List5), QStringList({"[ ] x.bau: privat markiert", "[x] y.bau: -> Server da dort fehlend"}));
    l.pool.List5[0].haken = true;
    l.Command13_Click();
    EXPECT_EQ(texte(l.pool.List5), QStringList({"[ ] x.bau: privat markiert", "[ ] y.bau: -> Server da dort fehlend"}));
}

TEST_F(PoolEditorTest, BauteileResetNeinUndJa)
{
    serverDateien({{"a.bau", Neu, "AAA"}, {"b.bau", Alt, "B"}});
    server.setze("/produkt/bauteile/b.bau", "", 404);
    lokal("b.bau", "lokal", Alt);
    oeffnen();
    const int vorher = static_cast<int>(server.anfragen().size());
    ui->answers = {platform::No};
    l.Command8_Click();
    EXPECT_EQ(ui->texts(), QStringList({"Wirklich alle  2 Dateien laden ?"}));
    EXPECT_EQ(ui->messages[0].title, "Laden");
    EXPECT_EQ(server.anfragen().size(), vorher);
    EXPECT_TRUE(l.List6.isEmpty());

    ui->messages.clear();
    ui->answers = {platform::Yes};
    l.Command8_Click();
    EXPECT_EQ(l.List6, QStringList({"Ok a.bau  3 Bytes", "Fehler bei b.bau: der Server antwortete mit dem Status 404"}));
    EXPECT_EQ(ui->texts().last(), net::LadevorgangBeendetText);
    EXPECT_EQ(l.Picture1.farbe, 0x00FF00u);
    EXPECT_EQ(readBytes(dir.file("bauteile/b.bau")), QByteArray("lokal"));
    EXPECT_TRUE(aufrufe.isEmpty());   // the window stays open
}

TEST_F(PoolEditorTest, EqualFilesWirdNeuGeschrieben)
{
    // u2: both new and equal (2); u8: both old, the user's later (8); u10: both old, equal (10);
    // gleich: unsure, confirmed by the file (8).
    serverDateien({{"u2.bau", Neu, "2"}, {"u8.bau", Alt, "8"}, {"u10.bau", "201211011200", "10"},
                   {"gleich.bau", "201212011200", "G"}});
    lokal("u2.bau", "2", Neu);
    lokal("u8.bau", "8", "201211011200");
    lokal("u10.bau", "10", "201211011200");
    lokal("gleich.bau", "G", Neu);
    const QString gleich = "gleich.bau;" + Neu + ";201212011200";
    ASSERT_TRUE(writeBytes(dir.file("EqualFiles.txt"),
                           ("'Kommentar\r\n\r\nalt.bau;1;2\r\n" + gleich + "\r\n" + gleich + "\r\n").toUtf8()));
    oeffnen();
    std::vector<int> flags;
    for (const auto& u : l.pool.UListFiles)
        flags.push_back(u.Flags);
    EXPECT_EQ(flags, (std::vector<int>{8, 10, 2, 8}));   // gleich, u10, u2, u8 (by name)
    EXPECT_EQ(readBytes(dir.file("EqualFiles.txt")),
              (gleich + "\r\nu2.bau;" + Neu + ";" + Neu + "\r\nu8.bau;201211011200;" + Alt + "\r\n").toUtf8());
    EXPECT_FALSE(QFileInfo::exists(dir.file("dummy.dat")));
}

// A server list the client takes whole that is no server list (an HTML page with 200, a NUL
// byte, cut short by its Content-Length, a version or a length that is no number) is not
// read: the user is told why, the window closes, no version is taken over and nothing is
// fetched; the protocol gives the reason in one line.
TEST_F(PoolEditorTest, EineServerlisteDieKeineIstWirdAbgewiesen)
{
    const QByteArray gut = "Datum;20240101000000\r\nVersion; 5 \r\nFile;a.bau;0;201501011200;5\r\n"
                           "File;b.bau;0;201501011200;2\r\n";
    QList<testsupport::FeindlicheListe> faelle = testsupport::feindlicheListen(gut, gut.indexOf("File;b.bau;0;2015") + 17);
    QStringList gruende = {"sie hat keine Zeile „Version;<Nummer>“", "sie enthält Nullzeichen (Binärdaten)",
                           "Zeile 4 „File;b.bau;0;2015“ hat 4 der 5 Felder einer Datei"};
    HttpTestServer::Antwort text;
    text.body = "Datum;20240101000000\r\nVersion;fuenf\r\nFile;a.bau;0;201501011200;5\r\n";
    faelle.append({"Version ohne Zahl", text});
    gruende << "Zeile 2 „Version;fuenf“ nennt keine Versionsnummer";
    text.body = "Datum;20240101000000\r\nVersion;5\r\nFile;a.bau;0;201501011200;5 Bytes\r\n";
    faelle.append({"Laenge ohne Zahl", text});
    gruende << "Zeile 3 „File;a.bau;0;201501011200;5 Bytes“: die Länge „5 Bytes“ ist keine Zahl";
    server.setze("/produkt/bauteile/a.bau", "AAAAA");
    server.setze("/produkt/bauteile/b.bau", "BB");
    lokal("a.bau", "alt", Alt);
    for (qsizetype i = 0; i < faelle.size(); ++i) {
        SCOPED_TRACE(faelle[i].name);
        core::resetProtokoll();
        ui->messages.clear();
        aufrufe.clear();
        core::einstellungen().LastServerListVersion = 3;
        server.setze("/produkt/sliste.txt", faelle[i].antwort);
        net::PoolEditorLogik neu;
        neu.schliessen = [this] { aufrufe << "schliessen"; };
        neu.Form_Load();
        neu.StartTimer_Timer();
        EXPECT_EQ(ui->texts(), QStringList({"Die Serverliste sliste.txt konnte nicht gelesen werden: " + gruende[i] +
                                            ".\r\n" + net::ServerProblemText}));
        EXPECT_EQ(aufrufe, QStringList({"schliessen"}));
        EXPECT_EQ(neu.pool.ServerlisteFehlt, 1);
        EXPECT_TRUE(neu.pool.SListFiles.empty());
        EXPECT_EQ(core::einstellungen().LastServerListVersion, 3);
        EXPECT_EQ(readBytes(dir.file("bauteile/a.bau")), QByteArray("alt"));
        EXPECT_EQ(nettest::protTexte().filter("abgewiesen"), QStringList({"F:holServerListe abgewiesen: " + gruende[i]}));
    }
    EXPECT_FALSE(server.pfade().contains("/produkt/bauteile/a.bau"));
}

// A pool entry named like one of the program's own lists in the component folder, in any case
// of its letters, is neither offered nor fetched, by the run, the reset or a direct download:
// the local list stays byte for byte and the protocol names the entry once.
TEST_F(PoolEditorTest, EintraegeMitDemNamenEinerLokalenListeWerdenNichtGeladen)
{
    serverDateien({{"artikelliste.asc", Neu, "<html>fremd</html>"},
                   {"PreisListe.ASC", Neu, "<html>fremd</html>"},
                   {"uliste.txt", Neu, "File;x;0;0;0"},
                   {"a.bau", Neu, "AAA"}});
    lokal("artikelliste.asc", "BestellNr,Name\r\nL1,Lokal", Alt);
    lokal("preisliste.asc", "BestellNr,Preis\r\nL1,1.00", Alt);
    oeffnen();
    EXPECT_EQ(texte(l.pool.List1), QStringList({"[x] a.bau: download da fehlend"}));
    const QString grund = " ist eine Liste des Programms im Bauteilordner und wird nicht vom Server geladen";
    EXPECT_EQ(nettest::protTexte().filter("abgewiesen"),
              QStringList({"F:SplitServerListe abgewiesen: artikelliste.asc" + grund,
                           "F:SplitServerListe abgewiesen: PreisListe.ASC" + grund,
                           "F:SplitServerListe abgewiesen: uliste.txt" + grund}));
    ui->answers = {platform::Yes};
    l.Command8_Click();
    EXPECT_EQ(ui->texts().first(), "Wirklich alle  1 Dateien laden ?");
    EXPECT_EQ(l.List6, QStringList({"Ok a.bau  3 Bytes"}));
    EXPECT_EQ(l.ladeBauteil("ARTIKELLISTE.ASC"), 0);
    EXPECT_EQ(l.ladeBauteil("preisliste.asc"), 0);
    EXPECT_EQ(readBytes(dir.file("bauteile/artikelliste.asc")), QByteArray("BestellNr,Name\r\nL1,Lokal"));
    EXPECT_EQ(readBytes(dir.file("bauteile/preisliste.asc")), QByteArray("BestellNr,Preis\r\nL1,1.00"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("bauteile/uliste.txt")));
    for (const QByteArray& p : server.pfade())
        EXPECT_FALSE(p.toLower().contains("liste.asc") || p.toLower().endsWith("uliste.txt")) << p.toStdString();
}

TEST_F(PoolEditorTest, NamenWerdenNurAlsEinfacheDateinamenZuPfaden)
{
    server.setze("/produkt/sliste.txt", "Version;1\r\nFile;../x;0;201501011200;1\r\nFile;..\\y;0;201501011200;1\r\n");
    server.setze("/produkt/bauteile/../x", "X");
    oeffnen();
    EXPECT_TRUE(l.pool.List1.empty());
    EXPECT_EQ(l.ladeBauteil("../x"), 0);
    EXPECT_EQ(l.ladeBauteil("..\\y"), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.file("x")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("y")));
    EXPECT_EQ(QDir(dir.file("bauteile")).entryList(QDir::Files), QStringList());
    // A plain name with a blank is sent as one encoded path segment.
    EXPECT_EQ(net::PoolEditorLogik::serverPfad("a b#c.bau"), server.basis() + "/produkt/bauteile/a%20b%23c.bau");
}

// While a download runs no second action can start; STOP shows in the place of the reset;
// "Ende", Esc and the close box leave the window once the file under way has ended (no new
// comparison), and the files that arrived are still taken into the toolbox.
TEST_F(PoolEditorTest, WaehrendDesDownloadsIstAllesGesperrtUndEndeWartetAufDieDatei)
{
    HttpTestServer::Antwort a;
    a.body = QByteArray(5000, 'a');
    a.stueck = 2048;
    a.wartenZwischen = true;
    serverDateien({{"a.bau", Neu, a.body}, {"b.bau", Neu, "B"}});
    server.setze("/produkt/bauteile/a.bau", a);
    net::PoolEditor fenster;
    fenster.logik().schliessen = [&] {
        aufrufe << "schliessen";
        fenster.done(QDialog::Accepted);
    };
    fenster.show();
    ASSERT_TRUE(testsupport::warteBis([&] { return fenster.logik().Command7Aktiv && !fenster.logik().aktionLaeuft(); }));
    ASSERT_EQ(fenster.List1->count(), 2);
    const int vorher = static_cast<int>(server.anfragen().size());
    bool gesperrt = false;
    QTimer::singleShot(0, &fenster, [&] {
        gesperrt = fenster.logik().aktionLaeuft() && !fenster.Command2->isEnabled() && !fenster.Command7->isEnabled() &&
                   !fenster.Command8->isVisible() && fenster.STOP->isVisible() && fenster.Command11->isEnabled();
        fenster.close();
        fenster.reject();
        gesperrt = gesperrt && fenster.isVisible() && !fenster.logik().Command11_Click();
        // A second download inside the first is refused.
        fenster.logik().Command2_Click();
        server.weiter(2);
    });
    fenster.Command2->click();
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(fenster.logik().List6, QStringList({"Ok a.bau  5000 Bytes"}));
    EXPECT_EQ(aufrufe, QStringList({"schliessen", "performLoading", "Combo2Click", "schliessen"}));
    // Neither b.bau nor a new server list was asked for.
    EXPECT_EQ(server.pfade().mid(vorher), QList<QByteArray>{"/produkt/bauteile/a.bau"});
    EXPECT_FALSE(fenster.isVisible());
}

// A trickling file ends with STOP (the rest of the run too) or by the least rate (the run goes
// on): the old file stays byte for byte, the protocol says why in one line, a refusal is told.
TEST_F(PoolEditorTest, TroepfelnderDownloadEndetMitSTOPOderDerMindestrate)
{
    HttpTestServer::Antwort tropfen;
    tropfen.body = QByteArray(5000, 't');
    tropfen.stueck = 1;
    tropfen.wartenZwischen = true;
    struct Fall {
        const char* name;
        bool stop;
        QStringList log;
        QString grund;   // empty: stopped
    };
    const Fall faelle[] = {
        {"STOP", true, {"Fehler bei a.bau: mit STOP abgebrochen"}, ""},
        {"Mindestrate", false,
         {"Fehler bei a.bau: sie kam langsamer als 1 KB je Sekunde über 1 Sekunde an", "Ok b.bau  1 Bytes"},
         "sie kam langsamer als 1 KB je Sekunde über 1 Sekunde an"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetEinstellungen();
        core::resetProtokoll();
        ui->messages.clear();
        QFile::remove(dir.file("bauteile/b.bau"));
        lokal("a.bau", "alt-a", Alt);
        serverDateien({{"a.bau", Neu, tropfen.body}, {"b.bau", Neu, "B"}});
        server.setze("/produkt/bauteile/a.bau", tropfen);
        core::Netzgrenzen& g = core::netzgrenzen();
        g.MindestRateZeitMs = 1000;
        if (f.stop)
            g.MindestBytesProSekunde = 0;
        net::PoolEditorLogik l2;
        l2.Form_Load();
        l2.StartTimer_Timer();
        ASSERT_EQ(l2.pool.List1.size(), 2u);
        const qint64 vorher = server.gesendet();
        // STOP is pressed once, when three bytes have trickled; the end of the run clears it.
        bool gedrueckt = false, einmal = false;
        core::langeArbeitDienste().stopGedrueckt = [&] {
            if (f.stop && !einmal && server.gesendet() - vorher >= 3)
                gedrueckt = einmal = true;
            return gedrueckt;
        };
        core::langeArbeitDienste().stopZuruecksetzen = [&] { gedrueckt = false; };
        // The program's clock goes on by 400 ms with each byte that trickles, however slowly the
        // machine runs.
        platform::ManualClock uhr;
        const int64_t start = uhr.now();
        qint64 gezaehlt = server.gesendet();
        QTimer treiber;
        treiber.setInterval(1);
        QObject::connect(&treiber, &QTimer::timeout, [&] {
            if (server.gesendet() > gezaehlt) {
                gezaehlt = server.gesendet();
                uhr.advance(400);
            }
            server.weiter();
        });
        treiber.start();
        l2.Command2_Click();
        treiber.stop();
        server.verwirfFreigaben();
        core::resetLangeArbeitDienste();
        EXPECT_EQ(l2.List6, f.log);
        EXPECT_EQ(readBytes(dir.file("bauteile/a.bau")), QByteArray("alt-a"));
        // Within a few stretches of the least rate by the program's clock (the whole run: the
        // file, the next one and the comparison after them), far before the download deadline.
        EXPECT_LT(uhr.now() - start, 5 * g.MindestRateZeitMs);
        EXPECT_LT(server.gesendet() - vorher, 1000);
        if (f.stop) {
            EXPECT_TRUE(protTexte().contains("F:OpenURLSaveFile mit STOP abgebrochen"));
            EXPECT_EQ(ui->texts(), QStringList());
            EXPECT_FALSE(QFileInfo::exists(dir.file("bauteile/b.bau")));
        } else {
            EXPECT_EQ(protTexte().filter("abgewiesen"), QStringList({"F:OpenURLSaveFile abgewiesen: " + f.grund}));
            EXPECT_EQ(ui->texts(), QStringList({net::abweisungsMeldung(net::PoolEditorLogik::serverPfad("a.bau"), f.grund),
                                                net::ToolboxResetText}));
        }
        EXPECT_EQ(QDir(dir.file("bauteile")).entryList(QDir::Files).filter("a.bau"), QStringList({"a.bau"}));
    }
}

namespace {

QStringList zeilenDer(const QListWidget* w)
{
    QStringList z;
    for (int i = 0; i < w->count(); ++i)
        z << w->item(i)->text();
    return z;
}

} // namespace

// The window's logs show the logic's lines: a log that grew keeps the lines it showed and gets
// the new ones (the list measures only those), a new run's log or another log of as many lines
// is shown anew.
TEST_F(PoolEditorTest, DieLogsZeigenIhreZeilenUndEinGewachsenesBehaeltSie)
{
    net::PoolEditor fenster;
    auto& logik = fenster.logik();
    logik.List6 = {"Ok a.bau  5 Bytes"};
    logik.neuZeichnen();
    fenster.List6->item(0)->setData(Qt::UserRole, 7);   // marks the line the list showed
    logik.List6 << "Fehler bei b.bau: der Server antwortete mit dem Status 404";
    logik.neuZeichnen();
    EXPECT_EQ(zeilenDer(fenster.List6), logik.List6);
    EXPECT_EQ(fenster.List6->item(0)->data(Qt::UserRole), QVariant(7));

    logik.List6 = {"Ok c.bau  1 Bytes", "Ok d.bau  2 Bytes"};
    logik.neuZeichnen();
    EXPECT_EQ(zeilenDer(fenster.List6), logik.List6);
    logik.List6.clear();
    logik.neuZeichnen();
    EXPECT_EQ(fenster.List6->count(), 0);

    logik.List7 = {"a.bau gelöscht", "b.bau gelöscht"};
    logik.neuZeichnen();
    logik.List7 = {"a.bau gelöscht", "c.bau gelöscht"};
    logik.neuZeichnen();
    EXPECT_EQ(zeilenDer(fenster.List7), logik.List7);
}
