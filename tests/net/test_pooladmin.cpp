// The admin and superadmin columns of the pool editor against the loopback server: upload,
// private marks, local deletion, the equality check, the width toggle and the small helpers.
#include "core/Benutzer.h"
#include "core/Einstellungen.h"
#include "platform/TextFile.h"
#include "NetFixture.h"
#include "common/HttpTestServer.h"
#include "net/PoolEditorLogik.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include <cerrno>
#include <QTimeZone>
#include <ctime>

using nettest::NetTest;
using testsupport::HttpTestServer;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

using nettest::Alt;
using nettest::Neu;

// The tests press the buttons of net::PoolEditorLogik by calling its handlers and check what the
// editor shows, writes and deletes. A test first sets up the server with serverDateien and the
// component folder with lokal; oeffnen then loads both lists and compares them. The buttons work
// on the checked lines of List5, report through List7 and message boxes, and several of them run
// the comparison again. List5 may therefore hold other lines after a click than before it.
class PoolAdminTest : public nettest::PoolUhrTest {
protected:
    void SetUp() override
    {
        PoolUhrTest::SetUp();
        net::UListeGesendet() = 1;
        // The base address comes from the running test server, so it has to be set before oeffnen
        // makes the first request.
        net::state().WebPfad = server.basis();
        net::state().WebFolder = "produkt";
        QDir().mkpath(dir.file("bauteile"));
    }
    // Each tuple holds name, stamp and content. The list served is built from them under version
    // 5.
    void serverDateien(const QList<std::tuple<QString, QString, QByteArray>>& dateien)
    {
        nettest::serviereServerliste(server, "Version;5\r\n", dateien);
    }
    void lokal(const QString& name, const QByteArray& inhalt, const QString& stempel)
    {
        const QString pfad = dir.file("bauteile/" + name);
        ASSERT_TRUE(writeBytes(pfad, inhalt));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The stamp is parsed as local time, while the expected lists carry UTC. The two agree
        // only while the test's time zone is UTC.
        ASSERT_TRUE(f.setFileTime(QDateTime::fromString(stempel, "yyyyMMddhhmm"), QFileDevice::FileModificationTime));
    }
    void oeffnen()
    {
        // Form_Load prepares the editor and the timer handler then loads and compares. Calling the
        // handler directly spares the test the wait for a real timer.
        l.Form_Load();
        l.StartTimer_Timer();
    }
    // The check mark goes into the text, so one comparison covers order, wording and marks.
    static QStringList texte(const std::vector<net::ListenZeile>& liste)
    {
        QStringList t;
        for (const auto& z : liste)
            t << (z.haken ? "[x] " : "[ ] ") + z.text;
        return t;
    }
    HttpTestServer server;
    net::PoolEditorLogik l;
};

} // namespace

TEST_F(PoolAdminTest, UploadOhneUndMitHaken)
{
    // s.bau is the same on both sides and must not be offered for upload; only x.bau and y.bau
    // are.
    serverDateien({{"s.bau", Alt, "S"}});
    lokal("s.bau", "S", Alt);
    lokal("x.bau", "x", Neu);
    lokal("y.bau", "y", Neu);
    oeffnen();
    ASSERT_EQ(texte(l.pool.List5), QStringList({"[x] x.bau: -> Server da dort fehlend", "[x] y.bau: -> Server da dort fehlend"}));
    for (auto& z : l.pool.List5)
        z.haken = false;
    // The request count is taken before the click. If it is unchanged afterwards, the empty
    // selection ended in the message without touching the server.
    const int vorher = static_cast<int>(server.anfragen().size());
    l.Command1_Click();
    EXPECT_EQ(ui->texts(), QStringList({net::NichtsZuTunText}));
    EXPECT_EQ(server.anfragen().size(), vorher);   // no comparison ran

    ui->messages.clear();
    // Command13 sets the marks that were just removed, so the upload now has two files to try.
    l.Command13_Click();
    l.Command1_Click();
    // A failed upload gives one line per file in List7 and no message box, and the second file is
    // still tried after the first has failed.
    EXPECT_EQ(l.List7, QStringList({"x.baukonnte nicht hochgeladen werden", "y.baukonnte nicht hochgeladen werden"}));
    EXPECT_TRUE(ui->texts().isEmpty());
    // The comparison ran again and offers the same files.
    EXPECT_EQ(server.pfade().last(), "/produkt/sliste.txt");
    EXPECT_EQ(l.pool.List5.size(), 2u);
    EXPECT_EQ(l.LStatus, QString());
}

TEST_F(PoolAdminTest, AllesAngehaktAlsPrivatMerken)
{
    serverDateien({});
    lokal("x.bau", "x", Neu);
    // The other spelling is deliberate. The mark must still apply to y.bau, and the rewritten file
    // then carries the name as the list shows it.
    ASSERT_TRUE(writeBytes(dir.file("privateFiles.txt"), "Y.BAU\r\n"));
    lokal("y.bau", "y", Neu);
    oeffnen();
    ASSERT_EQ(texte(l.pool.List5), QStringList({"[x] x.bau: -> Server da dort fehlend", "[ ] y.bau: privat markiert"}));
    // Marking with the private one unchecked keeps it; then unmark it by checking everything.
    l.Command14_Click();
    EXPECT_EQ(readBytes(dir.file("privateFiles.txt")), QByteArray("y.bau\r\n"));
    for (auto& z : l.pool.List5)
        z.haken = true;
    // Command14 stores the unchecked lines as private. With every line checked no name is left to
    // store, and y.bau returns as an ordinary upload candidate.
    l.Command14_Click();
    EXPECT_EQ(readBytes(dir.file("privateFiles.txt")), QByteArray());
    EXPECT_EQ(texte(l.pool.List5), QStringList({"[x] x.bau: -> Server da dort fehlend", "[x] y.bau: -> Server da dort fehlend"}));
}

TEST_F(PoolAdminTest, LoeschenNeinUndJa)
{
    // The server's content has two bytes and the local one has one. With equal lengths a.bau would
    // count as unsure instead of as a plain upload.
    serverDateien({{"a.bau", Alt, "AA"}});
    lokal("a.bau", "A", Neu);   // newer here, other length: upload candidate
    lokal("b.bau", "b", Neu);
    lokal("c.bau", "c", Neu);
    oeffnen();
    ASSERT_EQ(l.pool.List5.size(), 3u);
    // The answer is laid down before the click because the handler asks while it runs. After No
    // all three files must still be there.
    ui->answers = {platform::No};
    l.Command15_Click();
    EXPECT_EQ(ui->texts(), QStringList({net::LoeschFrage}));
    EXPECT_EQ(QDir(dir.file("bauteile")).entryList(QDir::Files).size(), 3);

    ui->messages.clear();
    ui->answers = {platform::Yes};
    l.Command15_Click();
    EXPECT_EQ(ui->texts(), QStringList({net::LoeschFrage, "Es wurden  3 Dateien gelöscht"}));
    EXPECT_TRUE(QDir(dir.file("bauteile")).entryList(QDir::Files).isEmpty());
    // The server's file is now to be downloaded.
    ASSERT_EQ(l.pool.List1.size(), 1u);
    EXPECT_EQ(l.pool.List1[0].text, "a.bau: download da fehlend");
}

TEST_F(PoolAdminTest, GeteilteUserlisteLoeschtNurEinfacheNamen)
{
    serverDateien({});
    core::einstellungen().NetzWerkPfad = dir.file("netz/");
    QDir().mkpath(dir.file("netz/bauteile"));
    ASSERT_TRUE(writeBytes(dir.file("opfer.txt"), "bleibt"));
    // Two levels up from netz/bauteile is the test folder where opfer.txt lies, so this name would
    // reach it if it were followed.
    ASSERT_TRUE(writeBytes(dir.file("netz/bauteile/UListe.txt"),
                           "Datum;1\r\nFile;..\\..\\opfer.txt;201501011200;0;6\r\nFile;k.bau;201501011200;0;1\r\n"));
    ASSERT_TRUE(writeBytes(dir.file("netz/bauteile/k.bau"), "k"));
    oeffnen();
    // The listed "..\x" is no entry; put it in as the list would have shown it.
    l.pool.List5.push_back({"..\\..\\opfer.txt: -> Server da dort fehlend", true});
    // Both lines are checked, so the deletion itself has to refuse the name that is not simple.
    // The count of 1 below shows that it is not reported as deleted either.
    for (auto& z : l.pool.List5)
        z.haken = true;
    ui->answers = {platform::Yes};
    l.Command15_Click();
    EXPECT_EQ(readBytes(dir.file("opfer.txt")), QByteArray("bleibt"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("netz/bauteile/k.bau")));
    EXPECT_EQ(ui->texts().value(1), "Es wurden  1 Dateien gelöscht");
}

// A deletion counts and lists only the files really removed, and names those it could not
// remove with the reason: a read-only component folder removes none, and says so.
TEST_F(PoolAdminTest, LoeschenImSchreibgeschuetztenOrdner)
{
    struct Fall {
        const char* name;
        // The names must also be in the fixed list of a.bau, b.bau and c.bau, from which both
        // files and log are built.
        QStringList gesperrt;   // files whose removal fails
        QString meldung;
        QStringList bleiben;
    };
    const QString nur = "\r\nNicht gelöscht werden konnten:\r\n";
    const QString grund = ": Das Dateisystem ist schreibgeschützt";
    // With only b.bau blocked, the message counts 2 and names b.bau with its reason, and c.bau
    // after it is still deleted. One failure does not stop the rest.
    const Fall faelle[] = {
        {"ganzer Ordner", {"a.bau", "b.bau", "c.bau"},
         "Es wurden  0 Dateien gelöscht" + nur + "a.bau" + grund + "\r\nb.bau" + grund + "\r\nc.bau" + grund,
         {"a.bau", "b.bau", "c.bau"}},
        {"eine Datei", {"b.bau"}, "Es wurden  2 Dateien gelöscht" + nur + "b.bau" + grund, {"b.bau"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        serverDateien({});
        for (const char* n : {"a.bau", "b.bau", "c.bau"})
            lokal(n, "x", Neu);
        oeffnen();
        ASSERT_EQ(l.pool.List5.size(), 3u);
        ui->messages.clear();
        ui->answers = {platform::Yes};
        // The same editor serves both cases, so the log of the first would otherwise stand in
        // front of the second's.
        l.List7.clear();
        // The hook is asked about each file step. An error number makes that step fail, and 0 lets
        // it proceed, so no real read-only file system is needed.
        platform::setFileStepFault([&](platform::FileStep step, const QString& pfad) {
            return step == platform::FileStep::Remove && f.gesperrt.contains(QFileInfo(pfad).fileName()) ? EROFS : 0;
        });
        l.Command15_Click();
        // The hook holds a reference to the current case and acts globally, so it must be gone
        // before the loop moves on.
        platform::setFileStepFault({});
        EXPECT_EQ(ui->texts(), QStringList({net::LoeschFrage, f.meldung}));
        EXPECT_EQ(QDir(dir.file("bauteile")).entryList(QDir::Files), f.bleiben);
        QStringList log;
        for (const char* n : {"a.bau", "b.bau", "c.bau"})
            log << (f.gesperrt.contains(n) ? QString(n) + " nicht gelöscht" + grund : QString(n) + " gelöscht");
        EXPECT_EQ(l.List7, log);
        // Clears what the blocked deletion left, so the next case begins with an empty component
        // folder.
        for (const QString& n : f.bleiben)
            QFile::remove(dir.file("bauteile/" + n));
    }
}

TEST_F(PoolAdminTest, GleichheitspruefungGleichUndUngleich)
{
    // Both newer here with the server's length: unsure (128).
    serverDateien({{"gleich.bau", Alt, "GGG"}, {"anders.bau", Alt, "XYZ"}});
    lokal("gleich.bau", "GGG", Neu);
    lokal("anders.bau", "ABC", Neu);
    oeffnen();
    ASSERT_EQ(texte(l.pool.List5), QStringList({"[x] anders.bau: evtl upload Länge gleich", "[x] gleich.bau: evtl upload Länge gleich"}));
    // The check compares contents, since stamps and lengths cannot settle these two files: "GGG"
    // matches, "ABC" against "XYZ" does not. Only the equal file is stored, with its local and its
    // server stamp.
    l.Command12_Click();
    EXPECT_EQ(l.List7, QStringList({"anders.bau sind ungleich", "gleich.bau sind echt gleich"}));
    EXPECT_EQ(readBytes(dir.file("EqualFiles.txt")), ("gleich.bau;" + Neu + ";" + Alt + "\r\n").toUtf8());
    // One equal and one unequal: neither message.
    EXPECT_TRUE(ui->texts().isEmpty());
    // The confirmed file has moved from the upload list to the current ones without its stamp
    // being changed.
    EXPECT_EQ(l.pool.List2.size(), 1u);
    EXPECT_EQ(l.pool.List2[0].text, "gleich.bau: aktuell");
    EXPECT_FALSE(l.pool.PruefungLaeuft);
    // The next run finds the confirmation and keeps it.
    l.Command7_Click();
    EXPECT_EQ(l.pool.List2.size(), 1u);
    EXPECT_EQ(readBytes(dir.file("EqualFiles.txt")), ("gleich.bau;" + Neu + ";" + Alt + "\r\n").toUtf8());
}

// A message box appears only when the check has a uniform result: all files equal, or none.
TEST_F(PoolAdminTest, PruefungsMeldungen)
{
    struct Fall {
        const char* name;
        QByteArray serverInhalt;
        QString meldung;
    };
    const Fall faelle[] = {
        {"alle gleich", "GGG", "Admin: Es wurden alle  1 Dateien als gleich erkannt\r\nKeine Aktion erforderlich"},
        {"keine gleich", "XXX",
         "Admin: Es wurden keine weiteren Dateien als gleich erkannt\r\nEs ist evtl ein Upload auf den Server erforderlich"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The stamps are the same in both cases, so a confirmation left by the first would make
        // g.bau current and leave the second nothing to check.
        QFile::remove(dir.file("EqualFiles.txt"));
        serverDateien({{"g.bau", Alt, f.serverInhalt}});
        lokal("g.bau", "GGG", Neu);
        net::PoolEditorLogik logik;
        logik.Form_Load();
        logik.StartTimer_Timer();
        // Messages from opening the editor are dropped, so that only those of the check are
        // compared.
        ui->messages.clear();
        logik.Command12_Click();
        EXPECT_EQ(ui->texts(), QStringList({f.meldung}));
    }
}

TEST_F(PoolAdminTest, AufStufeZweiPrueftDieAnzeigeEinmal)
{
    // The level must be set before oeffnen, because the comparison run there decides whether to
    // start the check.
    core::benutzer().Benutzerstatus = 2;
    serverDateien({{"g.bau", Alt, "GGG"}});
    lokal("g.bau", "GGG", Neu);
    oeffnen();
    // The check ran inside the comparison: the file is current and confirmed.
    EXPECT_EQ(l.List7, QStringList({"g.bau sind echt gleich"}));
    EXPECT_EQ(ui->texts(), QStringList({"Admin: Es wurden alle  1 Dateien als gleich erkannt\r\nKeine Aktion erforderlich"}));
    // One request for the file shows that the display refreshed by the check does not start a
    // second one.
    EXPECT_EQ(server.pfade().count("/produkt/bauteile/g.bau"), 1);
    EXPECT_FALSE(l.pool.Command12Sichtbar);
    EXPECT_EQ(readBytes(dir.file("EqualFiles.txt")), ("g.bau;" + Neu + ";" + Alt + "\r\n").toUtf8());
}

// The level is the settings file's: only a super-administrator's comparison starts the check.
TEST_F(PoolAdminTest, DieStufeAusDenEinstellungenStartetDiePruefung)
{
    // resetEinstellungen discards the path along with everything else, so it is kept here and put
    // back in each round.
    const QString vorher = core::einstellungen().NetzWerkPfad;
    // The empty line leaves the level at its default, which must behave like level 1 and start no
    // check.
    for (const auto& [zeile, pruefung] : {std::pair<const char*, bool>{"Benutzerstatus; 2", true},
                                          {"Benutzerstatus; 1", false}, {"", false}}) {
        SCOPED_TRACE(zeile);
        core::resetEinstellungen();
        core::einstellungen().NetzWerkPfad = vorher;
        core::leseEinstellungsZeilen(platform::splitDataLines(QByteArray(zeile) + "\r\n"));
        // Without this the confirmation from the level 2 round would still be found in the rounds
        // that expect none.
        QFile::remove(dir.file("EqualFiles.txt"));
        serverDateien({{"g.bau", Alt, "GGG"}});
        lokal("g.bau", "GGG", Neu);
        net::PoolEditorLogik logik;
        logik.Form_Load();
        logik.StartTimer_Timer();
        EXPECT_EQ(logik.List7, pruefung ? QStringList({"g.bau sind echt gleich"}) : QStringList());
        // Every comparison rewrites the list; only the check puts the confirmed file in it.
        EXPECT_EQ(readBytes(dir.file("EqualFiles.txt")).contains("g.bau;"), pruefung);
    }
}

TEST_F(PoolAdminTest, BreiteZaehlerUndHilfen)
{
    EXPECT_EQ(l.Breite, 6540);
    // The starting width is set by hand to show that the second click returns to the width before
    // the first one, not to the initial 6540.
    l.Breite = 13395;
    l.Command3_Click();
    EXPECT_EQ(l.Breite, 25620);
    EXPECT_EQ(l.Command3Text, "<<");
    l.Command3_Click();
    EXPECT_EQ(l.Breite, 13395);
    EXPECT_EQ(l.Command3Text, ">>");

    // The sizes are set directly, without loading anything, so the label numbers can be traced: 3
    // server entries and 2 lines in List1.
    l.pool.SListFiles.resize(3);
    l.pool.List1.resize(2);
    l.Timer1_Timer();
    EXPECT_EQ(l.Labe1, "SFilesz 0");
    EXPECT_EQ(l.Label2, "SListFilesz 3");
    EXPECT_EQ(l.Label5, " 2 0");
    l.Text1_Change("201401011200");
    EXPECT_EQ(l.pool.Referenzstempel, "201401011200");
    l.List3 = {"Titel"};
    l.List3_Click(0);
    EXPECT_EQ(l.Caption, "Titel");

    struct Fall {
        const char* a;
        const char* b;
        int nicht;
        int erst;
    };
    // Both searches return a position counted from 1, or 0 for none. In "abc" against "ab", c at 3
    // is the first character not in the set and a at 1 the first one in it. An empty set makes the
    // first character foreign, and "aB" against "b" shows that case counts.
    const Fall faelle[] = {{"abc", "ab", 3, 1}, {"xyb", "ab", 1, 3}, {"", "ab", 0, 0}, {"abc", "", 1, 0}, {"aB", "b", 1, 0}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(net::PoolEditorLogik::sucheNicht(f.a, f.b), f.nicht) << f.a << "/" << f.b;
        EXPECT_EQ(net::PoolEditorLogik::sucheErst(f.a, f.b), f.erst) << f.a << "/" << f.b;
    }
}

TEST_F(PoolAdminTest, UserlisteErzeugen)
{
    platform::ManualClock uhr;
    lokal("a.bau", "AA", Alt);
    // The button works without the editor being opened first. It writes UListe.txt and fills the
    // second grid, where cell 9 holds the name.
    l.Command6_Click();
    EXPECT_EQ(ui->texts(), QStringList({" 0"}));
    ASSERT_EQ(l.pool.flx[1].zeilen.size(), 1u);
    EXPECT_EQ(l.pool.flx[1].zeilen[0].value(9), "a.bau");
    EXPECT_EQ(readBytes(dir.file("UListe.txt")), ("Datum;20240102030405\r\nFile;a.bau;" + Alt + ";0;2\r\n").toUtf8());
}
