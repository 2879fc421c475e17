// The pool lists: reading the server and user lists, building the user list from a folder, the
// version check, the comparison table and its display.
#include "NetFixture.h"
#include "common/HttpTestServer.h"
#include "core/Benutzer.h"
#include "core/Syntax.h"
#include "net/Pool.h"
#include <QDateTime>
#include <QFile>
#include <QTimeZone>
#include <ctime>

using nettest::NetTest;
using nettest::protTexte;
using testsupport::HttpTestServer;
using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// The tests feed net::PoolModell with list texts, a temporary component folder or a loopback
// server, then check the entries, files and display lines that result. List text passes through
// SplitServerListe and SplitUserListe into SListFiles and UListFiles, and vergleichenList then
// sets the Flags of both sides and fills List1, List2, List5 and Label8. Settings, log, network
// state and user level are reached through global accessors, so a value left by one test would
// reach the next unless it is reset. The PoolVergleich tests run without this fixture and
// therefore call net::resetState themselves.
class PoolTest : public nettest::PoolUhrTest {
protected:
    void SetUp() override
    {
        PoolUhrTest::SetUp();
        // The accessor hands out a reference to shared state. Starting from 0 gives the later
        // check for 1 after holUserListe its meaning.
        net::UListeGesendet() = 0;
    }
    // A component file with a last-change time (UTC, as TZ says).
    void datei(const QString& pfad, const QByteArray& inhalt, const QDateTime& zeit)
    {
        // The content is written before the time is set, because writing would move the
        // modification time to now. A failing ASSERT in this helper only leaves the helper, and
        // the calling test runs on.
        ASSERT_TRUE(writeBytes(dir.file(pfad), inhalt));
        QFile f(dir.file(pfad));
        // QFile::setFileTime needs an open file, so the file is opened again without truncating
        // what was just written.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
    }
};

QStringList namen(const std::vector<net::PoolEintrag>& l)
{
    QStringList n;
    for (const auto& e : l)
        n << e.Name;
    return n;
}

QDateTime utc(int j, int m, int t, int h, int min) { return QDateTime(QDate(j, m, t), QTime(h, min), QTimeZone::utc()); }

} // namespace

// Each row gives a list text together with the names kept, the version text, the remembered
// version number and the log lines expected from it.
TEST_F(PoolTest, ServerlisteLesen)
{
    struct Fall {
        const char* name;
        QString text;
        QStringList namen;
        QString version;
        int32_t letzte;
        QStringList prot;
    };
    // The blanks around 8 are deliberate: SListVersion must come out as "8" and the remembered
    // number as 8.
    const QString kopf = "Datum;20240101120000\r\nVersion; 8 \r\n";
    // Two kinds of dropped names are kept apart. The server list files, tool.def in whatever case,
    // "." and ".." vanish without a log line, while names with a path separator, a tab or no text
    // each leave an "F:SplitServerListe:" line. A File line with four fields instead of five is
    // dropped silently, and "tool.defx" stays, so the name is compared whole and not by its
    // beginning.
    const Fall faelle[] = {
        {"CR LF mit Zeilenende", kopf + "File;a.bau;0;201402011200;10\r\nFile;b.bau;0;201402011200;11\r\n",
         {"a.bau", "b.bau"}, "8", 8, {}},
        {"nur LF ohne Zeilenende", "Datum;1\nVersion;9\nFile;a.bau;0;1;2", {"a.bau"}, "9", 9, {}},
        {"uebersprungene Namen",
         kopf + "File;Sliste.txt;0;1;1\r\nFile;SLISTEVERSION.txt;0;1;1\r\nFile;Tool.Def;0;1;1\r\nFile;.;0;1;1\r\n"
                "File;..;0;1;1\r\nFile;tool.defx;0;1;1\r\n",
         {"tool.defx"}, "8", 8, {}},
        {"abgewiesene Namen",
         kopf + "File;..\\x;0;1;1\r\nFile;a/b;0;1;1\r\nFile;/etc/passwd;0;1;1\r\nFile;;0;1;1\r\nFile;a\tb;0;1;1\r\n",
         {}, "8", 8,
         {"F:SplitServerListe:..\\x", "F:SplitServerListe:a/b", "F:SplitServerListe:/etc/passwd", "F:SplitServerListe:",
          "F:SplitServerListe:a\tb"}},
        {"zu wenige Felder", kopf + "File;a.bau;0;1\r\nFile;b.bau;0;1;5\r\n", {"b.bau"}, "8", 8, {}},
        {"Version keine Zahl", "Version;acht\r\nFile;a.bau;0;1;5\r\n", {"a.bau"}, "acht", 3, {}},
        {"Schluessel in anderer Schreibung", "version;4\r\nfile;a.bau;0;1;5\r\nX;y\r\n", {"a.bau"}, "4", 4, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        core::resetProtokoll();
        // The 3 is a marker. With "Version;acht" it must still stand afterwards, since a version
        // that is no number does not replace the remembered one, although SListVersion takes the
        // text "acht".
        core::einstellungen().LastServerListVersion = 3;
        net::PoolModell p;
        p.SplitServerListe(f.text);
        EXPECT_EQ(namen(p.SListFiles), f.namen);
        EXPECT_EQ(p.SListVersion, f.version);
        EXPECT_EQ(core::einstellungen().LastServerListVersion, f.letzte);
        EXPECT_EQ(protTexte(), f.prot);
    }
    net::PoolModell p;
    // A semicolon inside quotes belongs to the name. The fields after it must not shift: client
    // stamp "0", server stamp "201402011200", size "10".
    p.SplitServerListe(kopf + "File;\"a;b.bau\";0;201402011200;10\r\n");
    ASSERT_EQ(p.SListFiles.size(), 1u);
    EXPECT_EQ(p.SListFiles[0].Name, "a;b.bau");
    EXPECT_EQ(p.SListFiles[0].ClientDatum, "0");
    EXPECT_EQ(p.SListFiles[0].ServerDatum, "201402011200");
    EXPECT_EQ(p.SListFiles[0].Size, "10");
    EXPECT_EQ(p.SListDatum, "20240101120000");
}

// The administrator's new server list carries the next version. A version from the server that
// no Long holds (the first case is the fuzz target's find) stays at the Long's end instead of
// overflowing; the version file says the same.
TEST_F(PoolTest, NeueServerlisteZaehltDieVersionWeiter)
{
    struct Fall {
        const char* name;
        QByteArray liste;
        // The version expected after counting on, not the one read.
        int32_t version;
    };
    // Worked through: 2147483646 becomes 2147483647, and 2147483647 stays there. -99999999999 is
    // first held at INT32_MIN and then raised by one. 8.7 loses its fraction before the step and
    // gives 9, not 10. Text that is no number and a missing Version line both count as 0 and give
    // 1.
    const Fall faelle[] = {
        {"Fund", "Datum;20240101\xcf\xd5" "0000\r\nVersion; 81301261650;0;11\r\n", INT32_MAX},
        {"groesste", "Version;2147483647\r\n", INT32_MAX},
        {"eins darunter", "Version;2147483646\r\n", INT32_MAX},
        {"weit negativ", "Version;-99999999999\r\n", INT32_MIN + 1},
        {"Exponent", "Version;1e400\r\n", INT32_MAX},
        {"Bruch", "Version; 8.7 \r\n", 9},
        {"keine Zahl", "Version;acht\r\n", 1},
        {"ohne Version", "Datum;1\r\n", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        net::PoolModell p;
        p.SplitServerListe(QString::fromLatin1(f.liste));
        // The call returns the new list text, and it also updates SListVersion and writes
        // slisteversion.txt. The checks below compare all three results with the same number.
        const QString text = p.bauServerListeNull();
        // The list and the version file carry the number as zahlDruck prints it, whereas
        // SListVersion holds the plain digits.
        const QString zeile = QStringLiteral("Version;") + zahlDruck(f.version);
        EXPECT_TRUE(text.contains(zeile + QStringLiteral("\r\n"))) << qPrintable(text);
        EXPECT_EQ(p.SListVersion, QString::number(f.version));
        EXPECT_EQ(readBytes(dir.file("slisteversion.txt")), (zeile + QStringLiteral("\r\n")).toLatin1());
        // Reading the written file back must give the same number, so the writer's format and
        // leseListenVersion have to be changed together.
        EXPECT_EQ(net::leseListenVersion(QString::fromLatin1(readBytes(dir.file("slisteversion.txt")))), f.version);
    }
}

// The number in each name is also its size, so a lost or shifted entry shows up in the length
// lookups as well as in the entry counts.
TEST_F(PoolTest, GrosseListenWerdenGanzGelesen)
{
    QString s = "Datum;1\r\nVersion;2\r\n", u = "Datum;1\r\n";
    for (int i = 0; i < 5000; ++i) {
        s += QStringLiteral("File;s%1.bau;0;201402011200;%1\r\n").arg(i);
        // A user list carries its stamp in the third field and 0 in the fourth, the reverse of a
        // server list.
        u += QStringLiteral("File;u%1.bau;201402011200;0;%1\r\n").arg(i);
    }
    net::PoolModell p;
    p.SplitServerListe(s);
    p.SplitUserListe(u);
    ASSERT_EQ(p.SListFiles.size(), 5000u);
    ASSERT_EQ(p.UListFiles.size(), 5000u);
    EXPECT_EQ(p.SListFiles.back().Name, "s4999.bau");
    EXPECT_EQ(p.slen("s4999.bau"), 4999);
    // The lookup is case-sensitive and answers 0 for a name it does not find. A listed file of
    // length 0, such as s0.bau here, gives the same answer.
    EXPECT_EQ(p.slen("S4999.bau"), 0);
    EXPECT_EQ(p.uLen("u17.bau"), 17);
}

TEST_F(PoolTest, UserlisteLesen)
{
    net::PoolModell p;
    // The user list follows other rules than the server list: "." is logged as refused instead of
    // being skipped silently, and tool.def is kept. Plain LF line ends are accepted too.
    p.SplitUserListe("Datum;20240102030405\nFile;.;1;0;1\nFile;x.bau;201401011200;0;4\nFile;tool.def;1;0;1\n");
    EXPECT_EQ(namen(p.UListFiles), QStringList({"x.bau", "tool.def"}));
    EXPECT_EQ(p.UListDatum, "20240102030405");
    EXPECT_EQ(protTexte(), QStringList({"F:SplitUserListe:."}));
}

// Builds the list from real files and checks the written file, the entries in memory and the grid
// against each other.
TEST_F(PoolTest, UserlisteAusDemOrdner)
{
    datei("bauteile/b.bau", "12345", utc(2013, 1, 26, 16, 50));
    // This name and the next differ only in case, so the test needs a file system that keeps both.
    // The list must show Tool.def with its 2 bytes and not the 3-byte tool.def.
    datei("bauteile/Tool.def", "12", utc(2014, 12, 31, 23, 59));
    datei("bauteile/tool.def", "123", utc(2014, 1, 1, 0, 0));
    datei("bauteile/a.bau", "", utc(2020, 2, 3, 4, 5));
    // A subfolder is no component and must not appear in the list, whereas the empty a.bau is
    // listed with size 0.
    QDir().mkpath(dir.file("bauteile/unterordner"));
    net::PoolModell p;
    p.holUserListe();
    // Upper case sorts before lower case, which puts Tool.def in front of a.bau. Each stamp is the
    // file time in UTC down to the minute, so 26 January 2013, 16:50 becomes 201301261650. The
    // Datum line is a constant and holds only under a fixed clock.
    const QByteArray erwartet = "Datum;20240102030405\r\n"
                                "File;Tool.def;201412312359;0;2\r\n"
                                "File;a.bau;202002030405;0;0\r\n"
                                "File;b.bau;201301261650;0;5\r\n";
    EXPECT_EQ(readBytes(dir.file("UListe.txt")), erwartet);
    EXPECT_EQ(namen(p.UListFiles), QStringList({"Tool.def", "a.bau", "b.bau"}));
    // UFiles runs in the same order as the list, so index 2 is b.bau.
    EXPECT_EQ(p.UFiles[2].Year, 2013);
    EXPECT_EQ(p.UFiles[2].Month, 1);
    EXPECT_EQ(p.UFiles[2].Day, 26);
    EXPECT_EQ(net::UListeGesendet(), 1);

    // The grid of "Userliste erzeugen".
    p.flx[1].breite = 1400;
    p.holLokaleDateien(&p.flx[1]);
    ASSERT_EQ(p.flx[1].zeilen.size(), 3u);
    // Cell 5 is the size, cells 6 to 8 are month, day and year, cell 9 is the name and cell 10 the
    // stamp. The month is unpadded here ("1") but padded inside the stamp ("01").
    EXPECT_EQ(p.flx[1].zeilen[2], QStringList({"", "", "", "", "", "5", "1", "26", "2013", "b.bau", "201301261650", ""}));
    EXPECT_EQ(p.flx[1].kopf.value(1), "Flags");
    EXPECT_EQ(p.flx[1].spaltenBreite[10], 100);
    EXPECT_EQ(p.flx[1].spaltenBreite[11], 0);
}

TEST_F(PoolTest, UserlisteImNetzwerkpfad)
{
    QDir().mkpath(dir.file("netz/bauteile"));
    // The path ends with a slash, and the component folder is expected directly below it.
    core::einstellungen().NetzWerkPfad = dir.file("netz/");
    {
        // An empty folder: the Datum line alone, copied in front of the component folder.
        net::PoolModell p;
        p.holUserListe();
        EXPECT_EQ(readBytes(dir.file("UListe.txt")), QByteArray("Datum;20240102030405\r\n"));
        EXPECT_EQ(readBytes(dir.file("netz/UListe.txt")), QByteArray("Datum;20240102030405\r\n"));
        EXPECT_TRUE(p.UListFiles.empty());
    }
    // Both files come from the first run. Unless they are removed, the checks at the end could not
    // show that the second run writes nothing.
    QFile::remove(dir.file("UListe.txt"));
    QFile::remove(dir.file("netz/UListe.txt"));
    // The shared list is taken as it is, and nothing is written.
    ASSERT_TRUE(writeBytes(dir.file("netz/bauteile/UListe.txt"), "Datum;1\r\nFile;geteilt.bau;201401011200;0;7\r\nFile;..\\x;1;0;1\r\n"));
    // This file lies in the folder but not in the shared list. It must stay out of UListFiles,
    // which shows that the folder is not scanned once a shared list exists.
    datei("netz/bauteile/lokal.bau", "x", utc(2020, 1, 1, 0, 0));
    net::PoolModell p;
    p.holUserListe();
    EXPECT_EQ(namen(p.UListFiles), QStringList({"geteilt.bau"}));
    EXPECT_FALSE(QFileInfo::exists(dir.file("UListe.txt")));
    EXPECT_FALSE(QFileInfo::exists(dir.file("netz/UListe.txt")));
}

// Covers two requests: the full list through holServerListe and the short version file through
// HolServerListeVersion.
TEST_F(PoolTest, ServerlisteUndVersionVomServer)
{
    HttpTestServer server;
    net::state().WebPfad = server.basis();
    net::state().WebFolder = "produkt";
    server.setze("/produkt/sliste.txt", "Datum;1\r\nVersion; 8 \r\nFile;a.bau;0;201402011200;3\r\n");
    net::PoolModell p;
    p.holServerListe();
    EXPECT_EQ(p.ServerlisteFehlt, 0);
    EXPECT_EQ(core::einstellungen().LastServerListVersion, 8);
    EXPECT_TRUE(ui->texts().isEmpty());

    // An error page, also with status 200.
    server.setze("/produkt/sliste.txt", "<h1>404 Not found</h1>");
    p.holServerListe();
    EXPECT_EQ(p.ServerlisteFehlt, 1);
    // The page is recognised by its text, since its status is 200. The messages were not cleared,
    // so this also shows that the successful load before it reported nothing.
    EXPECT_EQ(ui->texts(), QStringList({"Die Serverliste sliste.txt konnte nicht gelesen werden: sie enthält „not found“.\r\n" +
                                        net::ServerProblemText}));
    server.setze("/produkt/sliste.txt", "", 404);
    p.holServerListe();
    EXPECT_EQ(p.ServerlisteFehlt, 1);

    struct Fall {
        const char* name;
        QByteArray text;
        int status;
        int32_t version;
    };
    // A version of 0 stands for no usable answer: another key, an empty body, or a 404 even when
    // its body holds a version. 7.5 is rounded to 8 here. The NUL row passes its length of 15
    // explicitly because the literal would otherwise end at the NUL, and only the 12 before it
    // counts.
    const Fall faelle[] = {
        {"mit Blanks", "Version; 8 \r\n", 200, 8},
        {"NUL und CR", QByteArray("VERSION;12\0zz\r\n", 15), 200, 12},
        {"halbe", "version;7.5", 200, 8},
        {"anderer Schluessel", "Ver;8\r\n", 200, 0},
        {"leer", "", 200, 0},
        {"404", "Version;9", 404, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        server.setze("/produkt/slisteversion.txt", f.text, f.status);
        EXPECT_EQ(net::HolServerListeVersion(), f.version);
    }
}

// Each row compares one file present on both sides and checks its flag and the single display line
// it produces.
TEST(PoolVergleich, FlaggenTabelleUndAnzeige)
{
    net::resetState();
    // Stamps up to and including this one count as old, later ones as new. They have a fixed width
    // of twelve digits, so comparing them as text gives their order in time.
    const QString T = "201301261650";
    struct Fall {
        const char* name;
        const char* u;
        const char* s;
        const char* uSize;
        const char* sSize;
        int flags;
        const char* zeile;
    };
    // When both are old, an earlier or equal U gives 10 and a later U gives 8, and both display as
    // current. When a side is new, the older side is to be replaced: 4 and 32 lead to a download,
    // 16 and 64 to an upload. Equal lengths turn the 16 of a new U against an old S into the
    // unsure 128. An empty stamp and "0" both count as old.
    const Fall faelle[] = {
        {"U=S=T", "201301261650", "201301261650", "1", "2", 10, "List2:f.bau: aktuell"},
        {"beide alt, U frueher", "201201011200", "201301011200", "1", "2", 10, "List2:f.bau: aktuell"},
        {"beide alt, U spaeter", "201301011200", "201201011200", "1", "2", 8, "List2:f.bau: aktuell"},
        {"U=T, S neu", "201301261650", "201401011200", "1", "2", 4, "List1:f.bau: download da veraltet"},
        {"beide neu, U frueher", "201401011200", "201501011200", "1", "2", 32, "List1:f.bau: download da veraltet"},
        {"S=T, U neu, Laengen anders", "201401011200", "201301261650", "1", "2", 16, "List5:f.bau: -> Server da neuer"},
        {"S=T, U neu, Laengen gleich", "201401011200", "201301261650", "7", "7", 128,
         "List5:f.bau: evtl upload Länge gleich"},
        {"beide neu, U spaeter", "201501011200", "201401011200", "1", "2", 64, "List5:f.bau: -> Server da neuer"},
        {"beide neu, gleich", "201401011200", "201401011200", "1", "2", 2, "List2:f.bau: aktuell"},
        {"leerer Stempel ist alt", "", "0", "1", "2", 10, "List2:f.bau: aktuell"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        net::PoolModell p;
        p.UListFiles.push_back({"f.bau", f.u, "0", f.uSize, 0});
        p.SListFiles.push_back({"f.bau", "0", f.s, f.sSize, 0});
        // T is not passed in, so the boundary rows also rest on the model's own default reference
        // stamp.
        p.vergleichenList();
        EXPECT_EQ(p.UListFiles[0].Flags, f.flags);
        // On the server side 1 only says that the user list has the file; the verdict itself
        // stands in the user entry.
        EXPECT_EQ(p.SListFiles[0].Flags, 1);
        EXPECT_EQ(p.UListFiles[0].ServerDatum, QString::fromUtf8(f.s));
        QStringList zeilen;
        for (const auto& z : p.List1)
            zeilen << "List1:" + z.text;
        for (const auto& z : p.List2)
            zeilen << "List2:" + z.text;
        for (const auto& z : p.List5)
            zeilen << "List5:" + z.text;
        // The lines of all three lists are gathered first, so a file shown twice or in the wrong
        // list fails here.
        EXPECT_EQ(zeilen, QStringList({QString::fromUtf8(f.zeile)}));
        // The stamp comparison does not yield the 128 that equal lengths lead to. In that row S
        // equals T and is therefore not newer, so 16 is expected.
        EXPECT_EQ(net::PoolModell::vergleicheStempel(p.UListFiles[0], p.SListFiles[0], T) & 0xFF,
                  f.flags == 128 ? (QString(f.u) > T && QString(f.s) > T ? 64 : 16) : f.flags);
    }
}

TEST(PoolVergleich, ZaehlerGleicheDateienUndDoppelteNamen)
{
    net::resetState();
    net::PoolModell p;
    // Expected in this order: missing on the server (1), current (10), older than the server's
    // file (4), confirmed equal (8), unsure (128), and missing again because "Gross.bau" and
    // "gross.bau" are different names (1).
    p.UListFiles = {
        {"nur-hier.bau", "201401011200", "0", "1", 0},
        {"aktuell.bau", "201201011200", "0", "1", 0},
        {"alt.bau", "201201011200", "0", "1", 0},
        {"gleich.bau", "201401011200", "0", "7", 0},
        {"unsicher.bau", "201401011200", "0", "7", 0},
        {"Gross.bau", "201201011200", "0", "1", 0},
    };
    // "alt.bau" appears twice to show that the first entry wins. Against 201401011200 the local
    // 201201011200 gives 4; against the second entry's 201001011200 both would be old with U
    // later, which would give 8.
    p.SListFiles = {
        {"aktuell.bau", "0", "201201011200", "1", 0},
        {"alt.bau", "0", "201401011200", "1", 0},
        {"gleich.bau", "0", "201301011200", "7", 0},
        {"unsicher.bau", "0", "201301011200", "7", 0},
        {"fehlt.bau", "0", "201401011200", "1", 0},
        {"alt.bau", "0", "201001011200", "1", 0},
        {"gross.bau", "0", "201201011200", "1", 0},
    };
    // The equal-files line holds the server stamp the comparison copies in.
    p.EqualFiles = {"anderes;1;2", "gleich.bau;201401011200;201301011200"};
    p.vergleichenList();
    std::vector<int> flags;
    for (const auto& u : p.UListFiles)
        flags.push_back(u.Flags);
    EXPECT_EQ(flags, (std::vector<int>{1, 10, 4, 8, 128, 1}));
    std::vector<int> sflags;
    for (const auto& s : p.SListFiles)
        sflags.push_back(s.Flags);
    // The second "alt.bau" and the other spelling of "gross.bau" are missing here.
    EXPECT_EQ(sflags, (std::vector<int>{1, 1, 1, 1, 2, 2, 2}));
    // One newer file (alt.bau) and three missing ones (fehlt.bau, the second alt.bau, gross.bau)
    // also make up the four lines of List1. The two current files are aktuell.bau and gleich.bau.
    EXPECT_EQ(p.Label8[0], "Download neuere Version:  1 Dateien");
    EXPECT_EQ(p.Label8[1], "Download nicht vorhanden:  3 Dateien");
    EXPECT_EQ(p.Label8[2], "Upload da auf Server nicht vorhanden:  2 Dateien");
    EXPECT_EQ(p.Label8[3], QString());
    EXPECT_EQ(p.Label8[4], QString());   // counter e shows only at user level 2
    EXPECT_EQ(p.Label8[5], "Aktuell:  2 Dateien");
    EXPECT_EQ(p.List1.size(), 4u);
    EXPECT_EQ(p.List1[1].text, "fehlt.bau: download da fehlend");
    // The result is a position counted from 1, which leaves 0 free for "not found".
    EXPECT_EQ(p.findEqualFile("gleich.bau;201401011200;201301011200"), 2);
    EXPECT_EQ(p.findEqualFile("nicht;da;0"), 0);

    // All counters 0: six empty labels.
    net::PoolModell leer;
    // A text from an earlier display must be cleared, not merely left alone, when its counter is
    // 0.
    leer.Label8[3] = "alt";
    leer.vergleichenList();
    for (const QString& l : leer.Label8)
        EXPECT_EQ(l, QString());
}

// At user level 2 the comparison starts the equality check itself. The single file is new here,
// old on the server and equally long, so it is unsure and gives the check a reason to run.
TEST(PoolVergleich, GleichheitspruefungAufStufeZwei)
{
    net::resetState();
    core::benutzer().Benutzerstatus = 2;
    net::PoolModell p;
    p.UListFiles = {{"u.bau", "201401011200", "0", "7", 0}};
    p.SListFiles = {{"u.bau", "0", "201301011200", "7", 0}};
    int laeufe = 0;
    bool knopfSichtbar = false;
    // The callback stands in for the real check and records the state during the call. The button
    // is visible and PruefungLaeuft is set; both must be back to false once vergleichenList
    // returns.
    p.gleichheitsPruefung = [&] {
        ++laeufe;
        knopfSichtbar = p.Command12Sichtbar;
        EXPECT_TRUE(p.PruefungLaeuft);
        // The check shows the lists again: no second check from inside.
        p.listenAnzeige();
    };
    p.vergleichenList();
    EXPECT_EQ(laeufe, 1);
    EXPECT_TRUE(knopfSichtbar);
    EXPECT_FALSE(p.Command12Sichtbar);
    EXPECT_FALSE(p.PruefungLaeuft);
    // At level 1 the same unsure file neither starts the check nor shows its counter.
    core::benutzer().Benutzerstatus = 1;
    p.vergleichenList();
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(p.Label8[4], QString());
    net::resetState();
    // The user level is global and no fixture restores it here, so the test puts back a default
    // user itself.
    core::benutzer() = core::Benutzer();
}

TEST(PoolHilfen, DatumsteileUndAltvergleich)
{
    EXPECT_EQ(net::f_monat("dec"), 12);
    EXPECT_EQ(net::f_monat("Foo"), 0);
    EXPECT_EQ(net::f_jahr("2012"), 2012);
    // A text with a colon gives hours and minutes; one without, here a year, gives "0000".
    EXPECT_EQ(net::f_zeit("12:34"), "1234");
    EXPECT_EQ(net::f_zeit("2012"), "0000");
    EXPECT_EQ(net::f_Datum("2012", "Mar", "5"), "20120305");
    // Days 5 and 12 are chosen because text order would put "12" before "5". The earlier first
    // argument gives 4, the later one 2 and equal dates 3.
    net::LokaleDatei a{"a", 1, 2013, 1, 5, 0, ""}, b{"a", 1, 2013, 1, 12, 0, ""};
    EXPECT_EQ(net::PoolModell::vergleicheDatum(a, b), 4);
    EXPECT_EQ(net::PoolModell::vergleicheDatum(b, a), 2);
    EXPECT_EQ(net::PoolModell::vergleicheDatum(a, a), 3);
    net::PoolModell p;
    // Sizes 10 and 9 show numeric order, as text order would put "10" first. Sorting the same
    // column again reverses it, with tag remembering the column, and a change to column 1 starts
    // ascending again.
    p.flx[0].zeilen = {{"", "b", "", "", "", "10"}, {"", "A", "", "", "", "9"}};
    p.sortiereNachSpalte(0, 5, true);
    EXPECT_EQ(p.flx[0].zeilen[0].value(5), "9");
    EXPECT_EQ(p.flx[0].tag, "5");
    p.sortiereNachSpalte(0, 5, true);
    EXPECT_EQ(p.flx[0].zeilen[0].value(5), "10");
    p.sortiereNachSpalte(0, 1, true);
    EXPECT_EQ(p.flx[0].zeilen[0].value(1), "A");
}
