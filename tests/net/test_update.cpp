// The program update check against a test page on the loopback server, with a running version
// of 4.0.224. The update program arrives through the download window and is never run.
#include "NetFixture.h"
#include "Webseiten.h"
#include "common/HttpTestServer.h"
#include "net/Download.h"
#include "net/Update.h"
#include "net/ui/HTTPDownloader.h"
#include "core/Netzgrenzen.h"
#include "net/Http.h"
#include "platform/TextFile.h"
#include <cerrno>

using nettest::NetTest;
using nettest::protTexte;
using testsupport::HttpTestServer;
using testsupport::readBytes;

namespace {

// The version text ends at the line feed, so a CR before it stays in the message.
const QString Neuer = QString::fromUtf8("Es ist eine neuere Version 4.1.2\r von Tegrion verfügbar!\r\nDiese wird nun automatisch geladen...");

class UpdateTest : public NetTest {
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        testsupport::ohneProxy();
        net::state().WebPfad = server.basis();
        net::state().WebFolder = "produkt";
        net::state().InternetAn = -1;
        net::dienste().laufendeVersion = [] { return ProgrammVersion{4, 0, 224}; };
        net::dienste().zeigDownloader = [] { net::zeigDownloader(); };
        server.setze("/dl/update.exe", "MZ-update");
    }
    void seite(const QString& text) { server.setze("/produkt/tegrion4update.html", text.toLatin1()); }
    QString link() const { return server.basis() + "/dl/update.exe"; }
    QString pfad() const { return QDir::toNativeSeparators(QFileInfo(dir.file("Tegrion4Update.exe")).absoluteFilePath()); }
    HttpTestServer server;
};

} // namespace

TEST_F(UpdateTest, NeuereVersionWirdUeberDasFensterGeladen)
{
    seite("<p>Version:4.1.2\r\nLink:" + link() + "\r\n</p>");
    net::checkProgrammUpdate(0);
    EXPECT_EQ(ui->texts().join("|").toStdString(), QStringList({Neuer, net::UpdateHinweis.arg(pfad())}).join("|").toStdString());
    EXPECT_EQ(readBytes(dir.file("Tegrion4Update.exe")), QByteArray("MZ-update"));
    EXPECT_EQ(server.pfade(), (QList<QByteArray>{"/produkt/tegrion4update.html", "/dl/update.exe"}));
    const QStringList p = protTexte();
    EXPECT_EQ(p.first(), "Suche und beende Update hc: 0");
    EXPECT_TRUE(p.contains("Lade von:" + link() + " nach Tegrion4Update.exe"));
    EXPECT_EQ(p.last(), QString::fromUtf8("Ladebesetätigung gemeldet"));
    EXPECT_FALSE(p.contains("L=0 -> Alternativer Download ..."));
}

TEST_F(UpdateTest, SeitenUndVersionen)
{
    struct Fall {
        const char* name;
        QString seite;
        int16_t flag;
        QStringList meldungen;
        bool geladen;
    };
    const QString Fehler = net::UpdateLadefehler;
    const QString KeinLink = "\r\nGrund: die Adresse beginnt nicht mit http:// oder https://";
    const Fall faelle[] = {
        {"Blank nach Version:", "Version: 4.1.2\r\nLink:" + link(), 1,
         {QString::fromUtf8("Es ist keine neuere Tegrion-Version als 4.0.224 verfügbar")}, false},
        {"gleich ohne Flag", "Version:4.0.224\r\nLink:" + link(), 0, {}, false},
        {"gleich mit Flag", "Version:4.0.224\r\nLink:" + link(), 1,
         {QString::fromUtf8("Es ist keine neuere Tegrion-Version als 4.0.224 verfügbar")}, false},
        {"Seite nicht gefunden", "<h1>SEITE nicht GEFUNDEN</h1>Version:9.0.0", 1, {}, false},
        {"ohne Version", "Link:" + link(), 1, {}, false},
        {"Blank nach Link:", "Version:4.1.2\r\nLink: " + link(), 0, {Neuer, Fehler + KeinLink}, false},
        {"Link am Seitenende", "version:4.1.2\r\nlink:" + link(), 0, {Neuer}, true},
        {"Link ohne http", "Version:4.1.2\r\nLink:file:///bin/sh", 0, {Neuer, Fehler + KeinLink}, false},
        {"Teilversion", "Version:4.1\nLink:" + link(), 0, {QString(Neuer).replace("4.1.2\r", "4.1")}, true},
        // 4000 × 1 000 000 is beyond 32 bits and still newer than 4.0.224.
        {"Hauptversion 4000", "Version:4000\nLink:" + link(), 0, {QString(Neuer).replace("4.1.2\r", "4000")}, true},
        {"Zahl zu gross", "Version:99999999999\nLink:" + link(), 1,
         {QString::fromUtf8("Es ist keine neuere Tegrion-Version als 4.0.224 verfügbar")}, false},
        {"Teil zu gross", "Version:5.99999999999.0\nLink:" + link(), 0, {}, false},
    };
    for (Fall f : faelle) {
        SCOPED_TRACE(f.name);
        ui->messages.clear();
        QFile::remove(dir.file("Tegrion4Update.exe"));
        seite(f.seite);
        net::checkProgrammUpdate(f.flag);
        if (f.geladen)
            f.meldungen << net::UpdateHinweis.arg(pfad());
        EXPECT_EQ(ui->texts().join("|").toStdString(), f.meldungen.join("|").toStdString());
        EXPECT_EQ(QFileInfo::exists(dir.file("Tegrion4Update.exe")), f.geladen);
    }
}

TEST_F(UpdateTest, FehlgeschlagenerDownloadVersuchtEsDirektUndMeldet)
{
    seite("Version:5.0.0\nLink:" + server.basis() + "/fehlt.exe");
    testsupport::writeBytes(dir.file("tegrion4update.exe"), "alt");
    net::checkProgrammUpdate(0);
    // The old file was deleted first; nothing arrived.
    EXPECT_FALSE(QFileInfo::exists(dir.file("tegrion4update.exe")));
    EXPECT_EQ(ui->texts().last(), net::UpdateLadefehler + "\r\nGrund: der Server antwortete mit dem Status 404");
    const QStringList p = protTexte();
    EXPECT_TRUE(p.contains("L=0 -> Alternativer Download ..."));
    EXPECT_TRUE(p.contains("hilft auch nichts"));
    EXPECT_EQ(p.last(), "Ladefehler gemeldet");
}

// A download that the user stops, or whose answer is refused (a web page among them), is not
// fetched a second time behind the user's back; a refusal is told once, with the failure.
TEST_F(UpdateTest, GestoppterOderAbgewiesenerDownloadWirdNichtWiederholt)
{
    HttpTestServer::Antwort gross;
    gross.erzeugt = 5000;
    gross.stueck = 2048;
    server.setze("/dl/gross.exe", gross);
    // A head without a length, then the end: no answer that could be whole, and no empty file.
    HttpTestServer::Antwort leer;
    leer.mitLaenge = false;
    server.setze("/dl/leer.exe", leer);
    // A portal's login page in place of the program.
    HttpTestServer::Antwort portal;
    portal.inhaltsTyp = "text/html";
    portal.body = "<html><form>Anmeldung</form></html>";
    server.setze("/dl/seite.exe", portal);
    // The same page with no type at all: known by its bytes.
    HttpTestServer::Antwort ohneTyp;
    ohneTyp.inhaltsTyp = "";
    ohneTyp.body = "\r\n<!doctype html><html><form>Anmeldung</form></html>";
    server.setze("/dl/ohnetyp.exe", ohneTyp);
    struct Fall {
        const char* name;
        const char* pfad;
        bool stoppen;
        QString meldung;
    };
    const Fall faelle[] = {
        {"gestoppt", "/dl/gross.exe", true, net::DownloadAbgebrochenText},
        {"zu gross", "/dl/gross.exe", false,
         net::UpdateLadefehler + "\r\n" + net::abweisungsMeldung(server.basis() + "/dl/gross.exe", "sie ist größer als 4 KB")},
        {"ohne Laenge leer", "/dl/leer.exe", false,
         net::UpdateLadefehler + "\r\n" +
             net::abweisungsMeldung(server.basis() + "/dl/leer.exe", "der Server hat ihre Länge nicht angegeben")},
        {"Webseite", "/dl/seite.exe", false,
         net::UpdateLadefehler + "\r\n" +
             net::abweisungsMeldung(server.basis() + "/dl/seite.exe", "der Server sandte eine Webseite statt der Datei")},
        {"Webseite ohne Typ", "/dl/ohnetyp.exe", false,
         net::UpdateLadefehler + "\r\n" +
             net::abweisungsMeldung(server.basis() + "/dl/ohnetyp.exe", "der Server sandte eine Webseite statt der Datei")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        seite("Version:4.1.2\r\nLink:" + server.basis() + f.pfad);
        core::resetEinstellungen();
        core::resetProtokoll();
        ui->messages.clear();
        const qsizetype vorher = server.anfragen().size();
        if (!f.stoppen)
            core::netzgrenzen().MaxDownloadBytes = 4096;
        // The window's work, with its cancel button pressed after the first piece.
        net::dienste().zeigDownloader = [&f] {
            net::DownloadLogik l;
            l.Form_Load();
            l.nachStueck = [&](int) {
                if (f.stoppen)
                    l.Command1_Click();
            };
            l.Timer1_Timer();
        };
        net::checkProgrammUpdate(0);
        EXPECT_EQ(ui->texts(), QStringList({Neuer, f.meldung}));
        EXPECT_TRUE(net::findeUpdateDatei().isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter("update", Qt::CaseInsensitive), QStringList());
        // The page and the one download, no second try.
        EXPECT_EQ(server.anfragen().size(), vorher + 2);
        EXPECT_FALSE(protTexte().contains("L=0 -> Alternativer Download ..."));
    }
}

// The window's cancel pressed while the update file is synced to the disk: the user hears that
// the download was cancelled and nothing else, and no update file is there; unpressed, the
// update is announced and no cancel is told.
TEST_F(UpdateTest, AbbruchBeimSyncWirdNichtAlsGeladenGemeldet)
{
    seite("Version:4.1.2\r\nLink:" + link());
    for (const bool abbrechen : {true, false}) {
        SCOPED_TRACE(abbrechen);
        ui->messages.clear();
        core::resetProtokoll();
        QFile::remove(dir.file("Tegrion4Update.exe"));
        net::DownloadLogik l;
        net::dienste().zeigDownloader = [&l] {
            l.Form_Load();
            l.Timer1_Timer();
        };
        {
            nettest::DruckImSync druck([&](nettest::DruckImSync&) {
                if (abbrechen)
                    l.Command1_Click();
            });
            net::checkProgrammUpdate(0);
            EXPECT_TRUE(druck.gedrueckt);
        }
        if (abbrechen) {
            EXPECT_EQ(ui->texts(), QStringList({Neuer, net::DownloadAbgebrochenText}));
            EXPECT_TRUE(net::findeUpdateDatei().isEmpty());
            EXPECT_EQ(protTexte().last(), "Download abgebrochen");
        } else {
            EXPECT_EQ(ui->texts(), QStringList({Neuer, net::UpdateHinweis.arg(pfad())}));
            EXPECT_EQ(readBytes(dir.file("Tegrion4Update.exe")), QByteArray("MZ-update"));
        }
    }
}

// Every shape of a web page in place of the update program is refused and told with the
// failure; no update file is left and none is offered.
TEST_F(UpdateTest, WebseiteJederFormIstKeinUpdate)
{
    for (const nettest::Koerper& k : nettest::webseitenFormen()) {
        SCOPED_TRACE(k.name);
        HttpTestServer::Antwort a;
        a.inhaltsTyp = "application/octet-stream";
        a.body = k.bytes;
        server.setze("/dl/portal.exe", a);
        seite("Version:4.1.2\r\nLink:" + server.basis() + "/dl/portal.exe");
        ui->messages.clear();
        net::checkProgrammUpdate(0);
        EXPECT_EQ(ui->texts(), QStringList({Neuer, net::UpdateLadefehler + "\r\n" +
                                                       net::abweisungsMeldung(server.basis() + "/dl/portal.exe",
                                                                              "der Server sandte eine Webseite statt der Datei")}));
        EXPECT_TRUE(net::findeUpdateDatei().isEmpty());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter("update", Qt::CaseInsensitive), QStringList());
    }
}

// Only a file this check has just loaded, and that holds something, is offered for installing:
// an empty answer leaves no file, an answer cut short none either, and an old update file that
// could not be deleted before the download is never taken for the new one. The user hears why.
TEST_F(UpdateTest, NurEinGanzGeladenesUpdateWirdAngeboten)
{
    HttpTestServer::Antwort leer;   // "Content-Length: 0"
    server.setze("/dl/leer.exe", leer);
    HttpTestServer::Antwort kurz;
    kurz.body = QByteArray(3000, 'u');
    kurz.abbrechenNach = 1500;
    server.setze("/dl/kurz.exe", kurz);
    struct Fall {
        const char* name;
        const char* pfad;
        bool altBleibt;   // the old file cannot be removed
        QString grund;
    };
    const Fall faelle[] = {
        {"leer", "/dl/leer.exe", false, "\r\n" + net::abweisungsMeldung(server.basis() + "/dl/leer.exe", "sie ist leer")},
        {"abgeschnitten", "/dl/kurz.exe", false,
         "\r\n" + net::abweisungsMeldung(server.basis() + "/dl/kurz.exe", "sie ist kürzer als die angekündigten 3.000 Bytes")},
        {"alte Datei bleibt, 404", "/dl/fehlt.exe", true, "\r\nGrund: der Server antwortete mit dem Status 404"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ui->messages.clear();
        QFile::remove(dir.file("tegrion4update.exe"));
        QFile::remove(dir.file("Tegrion4Update.exe"));
        if (f.altBleibt) {
            ASSERT_TRUE(testsupport::writeBytes(dir.file("tegrion4update.exe"), "alt"));
            platform::setFileStepFault([](platform::FileStep schritt, const QString& pfad) {
                return schritt == platform::FileStep::Remove && pfad.endsWith("tegrion4update.exe") ? EACCES : 0;
            });
        }
        seite("Version:4.1.2\r\nLink:" + server.basis() + f.pfad);
        net::checkProgrammUpdate(0);
        platform::setFileStepFault({});
        EXPECT_EQ(ui->texts(), QStringList({Neuer, net::UpdateLadefehler + f.grund}));
        EXPECT_EQ(protTexte().last(), "Ladefehler gemeldet");
        EXPECT_FALSE(QFileInfo::exists(dir.file("Tegrion4Update.exe")));
        EXPECT_EQ(QFileInfo::exists(dir.file("tegrion4update.exe")), f.altBleibt);
    }
}

// A page whose version is too large for any program is dropped as no version, and the protocol
// names it.
TEST_F(UpdateTest, UngueltigeVersionStehtImProtokoll)
{
    seite("Version:99999999999\nLink:" + link());
    net::checkProgrammUpdate(0);
    EXPECT_TRUE(ui->texts().isEmpty());
    EXPECT_TRUE(protTexte().contains(
        QString::fromUtf8("F:checkProgrammUpdate: die Update-Seite nennt keine gültige Version: 99999999999")));
    EXPECT_EQ(server.pfade(), QList<QByteArray>{"/produkt/tegrion4update.html"});
}

TEST_F(UpdateTest, OhneInternetGeschiehtNichts)
{
    seite("Version:5.0.0\nLink:" + link());
    net::state().InternetAn = 0;
    net::checkProgrammUpdate(1);
    EXPECT_TRUE(server.anfragen().isEmpty());
    EXPECT_TRUE(ui->texts().isEmpty());
    EXPECT_TRUE(protTexte().isEmpty());
}

TEST(UpdateSeite, VersionUndLink)
{
    struct Fall {
        const char* seite;
        int64_t version;
        const char* text;
        const char* link;
    };
    const Fall faelle[] = {
        {"Version:4.1.2\r\nLink:http://h/u.exe\r\n", 4001002, "4.1.2\r", "http://h/u.exe"},
        {"VERSION:4.0.224 x\nLINK:http://h/u.exe more", 4000224, "4.0.224", "http://h/u.exe"},
        {"Version: 4.1.2", 0, "", ""},
        {"Version:4.x1.2", 4000002, "4.x1.2", ""},
        {"kein Marker", 0, "", ""},
        {"Link:http://h/ende", 0, "", "http://h/ende"},
        {"Version:4000\r\n", 4000000000, "4000\r", ""},
        {"Version:2147483647.2147483647.2147483647", 2147483647LL * 1001001, "2147483647.2147483647.2147483647", ""},
        // A part that does not fit 32 bits is no version at all.
        {"Version:99999999999", -1, "99999999999", ""},
        {"Version:4.2147483648.0", -1, "4.2147483648.0", ""},
    };
    for (const Fall& f : faelle) {
        QString text;
        EXPECT_EQ(net::seitenVersion(QString::fromUtf8(f.seite), &text), f.version) << f.seite;
        EXPECT_EQ(text, QString::fromUtf8(f.text)) << f.seite;
        EXPECT_EQ(net::seitenLink(QString::fromUtf8(f.seite)), QString::fromUtf8(f.link)) << f.seite;
    }
}
