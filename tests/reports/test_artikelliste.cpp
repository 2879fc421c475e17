// The article list, price list and category table with their loaders, and the roof's parts
// list file: which copy is taken and what the protocol says, how the files are cut, what the
// lookups find, and that a parts list is written whole or not at all.
#include "DruckFixture.h"
#include "core/Benutzer.h"
#include "core/Einstellungen.h"
#include "platform/Cp1252.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "reports/Artikelliste.h"
#include "reports/Listenzeilen.h"
#include <QDir>
#include <QFile>
#include "Quellordner.h"

using namespace reports;

namespace {

// The protocol without its times.
QStringList protTexte()
{
    QStringList out;
    // Drops what stands before the first space and keeps the spaces after it, so a text like "nach
    // gethtml" stays whole.
    for (const QString& z : core::protokoll().zeilen())
        out << z.section(QLatin1Char(' '), 1);
    return out;
}

// The local lists are stored in code page 1252, where the "ü" of "stück" is a single byte. Text
// written as UTF-8 would not read back as the expected name.
QByteArray cp(const QString& s) { return platform::toCp1252(s); }

// A parts row with nothing but an order number, which is enough for the price and name lookups.
TeileZeile nr(const QString& bestellNr)
{
    TeileZeile t;
    t.BestellNr = bestellNr;
    return t;
}

// Five articles between a title comment, an apostrophe header, a comment in the middle and a last
// comment without a line end. The rows differ on purpose: 90210 has a comma inside quotes, abc1
// stops after its category, and 777 has more fields than the header names.
const QString artikelText = QStringLiteral(
    "' Artikelliste der Musterfirma\r\n"
    "'BestellNr,Kategorie,Variante,Name\r\n"
    "4711,MODULE,A,Modul Sonnenstrom 370\r\n"
    "' ein Kommentar mitten drin\r\n"
    "90210,SCHI,AB,\"Profilschiene 40, l=4200\"\r\n"
    "555,VHUT,A,Mittelklemme stück 24\r\n"
    "abc1,SONS\r\n"
    "777,HHAK,B,Dachhaken,a,b,c,d,e,f,g,h\r\n"
    "' Ende");

} // namespace

// Runs the list loaders against a scratch folder and a pretend server. The loaders reach the
// server through callbacks in listen().dienste, which answer from this fixture's members, so a
// test picks the server's behaviour by assigning webPfad and antwort before it loads, and
// afterwards reads from urls what was asked for.
class ArtikellisteTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        resetListen();
        project::resetState();
        core::einstellungen().NetzWerkPfad = dir.path() + QLatin1Char('/');
        QDir(dir.path()).mkpath(QStringLiteral("Bauteile"));
        // The callbacks capture the fixture and read its members at the moment of the call, so a
        // later change to webPfad or antwort takes effect without installing them again.
        listen().dienste.webPfad = [this] { return webPfad; };
        listen().dienste.webFolder = [] { return QStringLiteral("produkte"); };
        listen().dienste.holeText = [this](const QString& url) {
            // Recording each request lets a test show that the server was not asked at all, which
            // the loaded list alone would not reveal.
            urls << url;
            return antwort;
        };
    }
    void TearDown() override
    {
        // The write fault is global: left set, it would refuse the saves of later tests.
        platform::setAtomicWriteFault({});
        core::benutzer() = core::Benutzer();
        resetListen();
        project::resetState();
        DruckFixture::TearDown();
    }
    void lokal(const QString& datei, const QByteArray& bytes)
    {
        testsupport::writeBytes(dir.file(QStringLiteral("Bauteile/") + datei), bytes);
    }
    // Nothing connects to this address, since fetching goes through holeText. It serves as the
    // prefix of the expected addresses, and clearing it means that no server is set.
    QString webPfad = QStringLiteral("http://127.0.0.1:1");
    // In order: whether an answer came, its HTTP status and its text. {false, 0, {}} stands for a
    // time-out.
    Abruf antwort;
    QStringList urls;
};

// Which copy a loader takes, with its protocol lines, for the answers a server can give.
TEST_F(ArtikellisteTest, ServerCopyOrLocalCopyWithProtocol)
{
    const QString lokaleListe = QStringLiteral("BestellNr,Name\r\nL1,Lokal");
    // The header with its CR LF is 35 characters and "S1,SONS,A," is 10, so 55 times "x" brings
    // the text to exactly 100, the longest length still refused. One more character makes
    // server101, the shortest that is taken.
    const QString server100 =
        QStringLiteral("BestellNr,Kategorie,Variante,Name\r\nS1,SONS,A,") + QString(100 - 45, QLatin1Char('x'));
    const QString server101 = server100 + QLatin1Char('x');
    // At 226 characters the page is long enough to pass the length rule, so its refusal comes from
    // the HTTP status.
    const QString fehlerSeite = QStringLiteral("<html><body>") + QString(200, QLatin1Char('-')) + QStringLiteral("</body></html>");
    struct Fall {
        const char* name;
        QString webPfad;
        Abruf antwort;
        bool lokalDa;
        QStringList prot;
        // Empty when no article may be loaded.
        QString erster;   // BestellNr of article 1
    };
    const QString vor = QStringLiteral("vor gethtmlmeier");
    const QString nach = QStringLiteral("nach gethtml");
    // The protocol quotes the first 20 characters of a list: 14 for the header, 2 for CR LF and
    // the 4 of "L1,L". The variable does not get in the way of std::vector below, because a name
    // before :: is looked up among namespaces and types and not among variables.
    const QString std = QStringLiteral("LadeArtikelListe Standard:BestellNr,Name\r\nL1,L...");
    // The "list:" line is written before the answer is judged, so refused answers and a time-out
    // have it too. Which copy was taken shows in the next lines: "Standard" marks the local one. A
    // refusal by content gives its reason with "F:", a refusal by status gives the HTTP number,
    // and a time-out goes straight on to the local copy.
    const std::vector<Fall> faelle = {
        {"101 characters are taken", webPfad, {true, 200, server101}, true,
         {vor, nach, "list:" + server101.left(100), "LadeArtikelListe :BestellNr,Kategorie,...", "LadeArtikelListe: 1"},
         "S1"},
        {"100 characters are not", webPfad, {true, 200, server100}, true,
         {vor, nach, "list:" + server100, "F:LadeArtikelListe abgewiesen: sie hat nur 100 Zeichen", std,
          "LadeArtikelListe: 1"},
         "L1"},
        {"not found in any case", webPfad, {true, 200, server101 + "Not Found"}, true,
         {vor, nach, "list:" + server101.left(100), "F:LadeArtikelListe abgewiesen: sie enthält „not found“", std,
          "LadeArtikelListe: 1"},
         "L1"},
        {"a long 404 page", webPfad, {true, 404, fehlerSeite}, true,
         {vor, nach, "list:" + fehlerSeite.left(100), "LadeArtikelListe HTTP 404", std, "LadeArtikelListe: 1"}, "L1"},
        {"a long 500 page", webPfad, {true, 500, fehlerSeite}, true,
         {vor, nach, "list:" + fehlerSeite.left(100), "LadeArtikelListe HTTP 500", std, "LadeArtikelListe: 1"}, "L1"},
        {"no answer (time-out)", webPfad, {false, 0, {}}, true, {vor, nach, "list:", std, "LadeArtikelListe: 1"}, "L1"},
        {"no server set", QString(), {true, 200, server101}, true, {std, "LadeArtikelListe: 1"}, "L1"},
        {"neither server nor local copy", webPfad, {false, 0, {}}, false,
         {vor, nach, "list:", "LadeArtikelListe nicht gefunden", "LadeArtikelListe: 0"}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The protocol grows with every load, so it has to be emptied for each case to be compared
        // as a whole.
        core::resetProtokoll();
        urls.clear();
        QFile::remove(dir.file(QStringLiteral("Bauteile/artikelliste.asc")));
        if (f.lokalDa)
            lokal(QStringLiteral("ARTIKELLISTE.ASC"), cp(lokaleListe));   // found whatever its case
        webPfad = f.webPfad;
        // The name appears directly behind "vor gethtml" in the expected protocol, without a
        // space.
        core::benutzer().BenutzerName = QStringLiteral("meier");
        antwort = f.antwort;
        LadeArtikelListe();
        EXPECT_EQ(protTexte(), f.prot);
        // Without a server no address may be asked for, even though antwort holds a list that
        // would be taken.
        EXPECT_EQ(urls, f.webPfad.isEmpty() ? QStringList() : QStringList{webPfad + "/produkte/artikelliste.asc"});
        EXPECT_EQ(listen().AnzahlArtikel, f.erster.isEmpty() ? 0 : 1);
        if (!f.erster.isEmpty()) {
            EXPECT_EQ(listen().ArtikelListe[1].BestellNr, f.erster);
        }
        // The removal at the head of the loop names the lower-case file, which is a different one
        // on a case-sensitive file system. Without this line the case with neither copy would find
        // the file of the round before.
        QFile::remove(dir.file(QStringLiteral("Bauteile/ARTIKELLISTE.ASC")));
    }
}

TEST_F(ArtikellisteTest, PriceListProtocolAndAddress)
{
    // The local price of 99.5 differs from the server's 12.5, so the price found later tells which
    // copy was read.
    lokal(QStringLiteral("preisliste.asc"), "BestellNr,Preis\r\n4711,99.5");
    core::benutzer().BenutzerName = QStringLiteral("team3");
    // The row of 100 nines makes the text long enough to be taken and is a valid price row itself,
    // hence the count of 2 in the protocol.
    antwort = {true, 200, QStringLiteral("BestellNr,Preis\r\n4711,12.5\r\n") + QString(100, QLatin1Char('9')) + ",1"};
    LadePreisListe();
    // The user name is put in upper case for the address, while the protocol below shows it as
    // typed.
    EXPECT_EQ(urls, QStringList{webPfad + "/produkte/preiseTEAM3.asc"});
    EXPECT_EQ(protTexte(), QStringList({"vor gethtmlteam3", "nach gethtml", "list:" + antwort.text.left(100),
                                        "LadePreisListe User:BestellNr,Preis\r\n471...", "LadePreisListe: 2"}));
    EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("4711"))), 12.5F);

    core::resetProtokoll();
    // Long enough to pass the length rule, so the 404 decides.
    antwort = {true, 404, QString(300, QLatin1Char('x'))};
    LadePreisListe();
    // Skips the three lines written around the request, which have the same form as above.
    EXPECT_EQ(protTexte().mid(3), QStringList({"LadePreisListe HTTP 404", "LadePreisListe Standard:BestellNr,Preis\r\n471...",
                                               "LadePreisListe: 1"}));
    EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("4711"))), 99.5F);

    // The user name cannot address another file; an ordinary one is as it was.
    const struct {
        const char* name;
        const char* datei;
    } namen[] = {{"", "preise.asc"}, {"team3", "preiseTEAM3.asc"}, {"a/../b", "preiseA%2F..%2FB.asc"},
                 {"x?y#z", "preiseX%3FY%23Z.asc"}, {"..", "preise...asc"}};
    // The name is upper-cased and percent-encoded: "a/../b" becomes "A%2F..%2FB", which has no
    // slash left and so stays one part of the path. Dots are kept, so ".." gives "preise" + ".." +
    // ".asc". An empty name gives the general list.
    for (const auto& n : namen) {
        core::benutzer().BenutzerName = QString::fromUtf8(n.name);
        EXPECT_EQ(preisListeUrl(), webPfad + "/produkte/" + n.datei) << n.name;
    }
}

// The article file's rules: comments, the one apostrophe header, columns by name, short and
// long rows, quoted fields, empty lines, the 1000-line limit.
TEST_F(ArtikellisteTest, ArticleFileRules)
{
    // With no server set, the loaders read the local file, and none of the checks on a server's
    // text apply.
    webPfad.clear();
    struct Fall {
        const char* name;
        QString text;
        QStringList artikel;   // BestellNr|Kategorie|Variante|Name|Kurzname
    };
    // The numbers start at 2 so that each order number equals its line in the file. The text has
    // 1002 lines, two more than are read.
    QString tausend = QStringLiteral("BestellNr\r\n");
    for (int i = 2; i <= 1002; ++i)
        tausend += QString::number(i) + QStringLiteral("\r\n");
    // An apostrophe line counts as the header when it has exactly the known spelling; with
    // semicolons or a small "bestellnr" it is skipped and the next plain line becomes the header.
    // One final line end closes the last row, while a second one adds an empty article. A quote
    // left open drops its own row and those behind it, so "2,\"Schiene 40" leaves just article 1.
    const std::vector<Fall> faelle = {
        {"comments, header after comments, long rows, quoted comma", artikelText,
         {"4711|MODULE|A|Modul Sonnenstrom 370|", "90210|SCHI|AB|Profilschiene 40, l=4200|", "555|VHUT|A|Mittelklemme stück 24|",
          "abc1|SONS|||", "777|HHAK|B|Dachhaken|"}},
        {"an apostrophe header that differs is a comment",
         "'BestellNr;Kategorie;Variante;Name\r\n'bestellnr,Kategorie,Variante,Name\r\nName,BestellNr,Kurzname\r\nA,1,k",
         {"1|||A|k"}},
        {"ends with CR LF: no empty article", "BestellNr,Name\r\n1,a\r\n", {"1|||a|"}},
        {"an empty line before the last CR LF is an article", "BestellNr,Name\r\n1,a\r\n\r\n", {"1|||a|", "||||"}},
        {"an empty line is an article", "BestellNr,Name\r\n1,a\r\n\r\n2,b", {"1|||a|", "||||", "2|||b|"}},
        {"LF alone ends a line as CR LF does", "BestellNr,Name\n1,a\n2,b", {"1|||a|", "2|||b|"}},
        {"a line break inside quotes stays in its field", "BestellNr,Name\r\n1,\"zwei\r\nZeilen\"\r\n2,b",
         {"1|||zwei\r\nZeilen|", "2|||b|"}},
        {"a quote in a comment ends at its line end (CR LF)", "BestellNr,Name\r\n1,a\r\n' Verbinder 40\" ab hier\r\n2,b\r\n3,c",
         {"1|||a|", "2|||b|", "3|||c|"}},
        {"a quote in a comment ends at its line end (LF)", "BestellNr,Name\n1,a\n  ' Verbinder 40\" ab hier\n2,b\n3,c",
         {"1|||a|", "2|||b|", "3|||c|"}},
        {"a quote open to the end: the lines before it", "BestellNr,Name\r\n1,a\r\n2,\"Schiene 40\r\n3,c", {"1|||a|"}},
        {"more than 1000 lines", tausend, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case overwrites the same file, and loading replaces the list of the case before
        // instead of adding to it.
        lokal(QStringLiteral("artikelliste.asc"), cp(f.text));
        LadeArtikelListe();
        QStringList a;
        for (int32_t i = 1; i <= listen().AnzahlArtikel; ++i) {
            const Artikel& x = listen().ArtikelListe[static_cast<size_t>(i)];
            a << QStringList{x.BestellNr, x.Kategorie, x.Variante, x.Name, x.Kurzname}.join('|');
        }
        if (f.text == tausend) {
            ASSERT_EQ(a.size(), 999);   // lines 2..1000
            EXPECT_EQ(a.last(), "1000||||");
        } else {
            EXPECT_EQ(a, f.artikel);
        }
    }
}

// What a server's text must be to be taken as the article or the price list, and the reason
// of each refusal.
TEST(ListenPruefung, ServerTextsThatReadAsTheListAndWhyOthersDoNot)
{
    const QString artikelKopf = QStringLiteral("'BestellNr,Kategorie,Variante,Name\r\n");
    // Filler that lifts a text above 100 characters, so that the rule a case is about decides and
    // not the length. The case "short" leaves it out: 36 characters of header and 7 of row give
    // the 43 in its reason.
    const QString lang = QString(80, QLatin1Char('x'));
    struct Fall {
        const char* name;
        bool artikel;
        QString text;
        QString grund;   // empty: taken
    };
    const std::vector<Fall> faelle = {
        {"an article list", true, artikelKopf + "1,MODULE,A,Modul " + lang + "\r\n' Kommentar\r\n2,SCHI,,\"l=6000, Alu\"", {}},
        {"columns in any order, more of them, a comment before", true,
         "' Liste\r\nKurzname,Name,Variante,Kategorie,BestellNr,Extra\r\nk,Modul " + lang + ",A,MODULE,1", {}},
        {"ends with CR LF", true, artikelKopf + "1,MODULE,A,Modul " + lang + "\r\n", {}},
        {"a price list", false, "'Preise\r\nBestellNr,Preis\r\n1,12\r\n2,12.50\r\n3,\"0.5\"\r\n" + lang + ",1", {}},
        {"short", true, artikelKopf + "1,M,A,B", "sie hat nur 43 Zeichen"},
        {"not found", true, artikelKopf + "1,M,A,Schiene not Found " + lang, "sie enthält „not found“"},
        {"NUL", true, artikelKopf + "1,M,A," + QChar(0) + lang, "sie enthält Nullzeichen (Binärdaten)"},
        {"only comments", true, "' " + lang + "\r\n' " + lang, "sie hat keine Kopfzeile"},
        {"a column missing", true, "BestellNr,Name,Variante\r\n1,Modul " + lang + ",A",
         "ihre Kopfzeile „BestellNr,Name,Variante“ nennt nicht die Spalte „Kategorie“"},
        {"an apostrophe header that differs", true, "'BestellNr;Kategorie;Variante;Name\r\n1,M,A," + lang,
         "ihre Kopfzeile „" + ("1,M,A," + lang).left(40) +
             "...“ nennt nicht die Spalten „BestellNr“, „Kategorie“, „Variante“, „Name“"},
        {"a column twice", false, "BestellNr,Preis,Bestellnr\r\n1,12," + lang, "ihre Kopfzeile nennt die Spalte „BestellNr“ mehr als einmal"},
        {"no row", true, artikelKopf + "' " + lang, "sie enthält keinen Artikel"},
        {"a row cut short", true, artikelKopf + "1,MODULE,A,Modul " + lang + "\r\n2,SCHI",
         "Zeile 3 „2,SCHI“ hat 2 Felder, die Kopfzeile verlangt 4"},
        {"an empty line", true, artikelKopf + "1,MODULE,A,Modul " + lang + "\r\n\r\n2,SCHI,A,S", "Zeile 3 ist leer"},
        {"a row without order number", true, artikelKopf + "1,MODULE,A,Modul " + lang + "\r\n ,SCHI,A,S",
         "Zeile 3 hat keine Bestellnummer"},
        {"the header as a comment", false, "'BestellNr,Preis\r\n1,12\r\n" + lang,
         "ihre Kopfzeile „1,12“ nennt nicht die Spalten „BestellNr“, „Preis“"},
        {"a price cut short", false, "BestellNr,Preis\r\n1,12\r\n" + lang + ",1\r\n2110,3.",
         "Zeile 4: der Preis „3.“ ist keine Zahl"},
        {"a decimal comma", false, "BestellNr,Preis\r\n1,\"12,50\"\r\n" + lang + ",1",
         "Zeile 2: der Preis „12,50“ ist keine Zahl"},
        {"no price", false, "BestellNr,Preis\r\n1,12\r\n" + lang, "Zeile 3 „" + lang.left(40) + "...“ hat 1 Feld, die Kopfzeile verlangt 2"},
        {"a quote in a comment", false, "BestellNr,Preis\r\n' Verbinder 40\"\r\n1,12\r\n" + lang + ",1", {}},
        {"a quote open to the end", false, "BestellNr,Preis\r\n1,12\r\n2,\"3.60\r\n" + lang + ",1",
         "ein Anführungszeichen in Zeile 3 wird bis zum Ende nicht geschlossen"},
        {"inch marks in names, a quoted field with a line end", true,
         artikelKopf + "2110,VVER,AB,Verbinder 40\" " + lang + "\r\n4102,VHUT,AB,Klemme 1/2\"\r\n4103,VGEG,AB,\"Klemme\r\nschwarz\"",
         {}},
        {"a quoted field that swallows rows", true,
         artikelKopf + "2110,VVER,AB,Verbinder " + lang + "\r\n4102,VHUT,AB,\"Klemme 1/2\" silber\r\n4103,VGEG,AB,K\r\n4104,"
                       "VGEG,AB,Verbinder 40\"\r\n4110,VHUT,AB,Set",
         "ein Anführungszeichen in Zeile 3 wird erst in Zeile 5 geschlossen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both checks need just the text, neither a folder nor a loaded list. They return an empty
        // string for a text that can be taken.
        EXPECT_EQ(f.artikel ? artikelListeFehler(f.text) : preisListeFehler(f.text), f.grund);
    }
}

TEST_F(ArtikellisteTest, PriceFileAndLookups)
{
    webPfad.clear();
    lokal(QStringLiteral("artikelliste.asc"), cp(artikelText));
    LadeArtikelListe();
    // The unquoted comma in "4711,12,50" splits the row into 4711, 12 and 50, so the price is 12.
    // In "3,75" the quotes keep the field whole, but the number ends at the comma and 3 is read.
    // The second row for 4711 is there to show which of two wins.
    lokal(QStringLiteral("preisliste.asc"),
          "'Preise\r\nBestellNr,Preis,Waehrung\r\n4711,12,50\r\n' Kommentar\r\n90210,12.50\r\n4711,99\r\n555,\"3,75\"");
    LadePreisListe();
    // Duplicates are kept as rows, so both entries for 4711 count; the lookup stops at the first.
    EXPECT_EQ(listen().AnzahlPreise, 4);
    EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("4711"))), 12.0F);    // the comma ends the number; first of two
    EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("90210"))), 12.5F);
    EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("555"))), 3.0F);
    EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("999"))), 0.0F);
    EXPECT_EQ(gibArtikelName(nr(QStringLiteral("555"))), "Mittelklemme stück 24");
    EXPECT_EQ(gibArtikelName(nr(QStringLiteral("ABC1"))), "");   // case counts
    EXPECT_EQ(gibArtikelName(nr(QStringLiteral("abc1"))), "");   // found, without a name

    // A header written as a comment is dropped: the first row becomes the header.
    lokal(QStringLiteral("preisliste.asc"), "'BestellNr,Preis\r\n4711,12.5\r\n90210,3");
    // Unlike the article list, the price list knows no apostrophe header. "4711,12.5" is taken as
    // the header and names neither column, so the row for 90210 is counted but yields no price,
    // and the lookup returns 0.
    LadePreisListe();
    EXPECT_EQ(listen().AnzahlPreise, 1);
    EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("90210"))), 0.0F);
}

// A list reads the same whatever its line ends: CR LF, LF (as every editor here saves it), a
// lone CR, with or without an end after the last line, the local copy as the server's. A price
// list that gives no price is told once and prints no prices, never 0 in every row.
TEST_F(ArtikellisteTest, ListsReadWhateverTheirLineEnds)
{
    // Collects the messages instead of showing them, so the test can check that good lists cause
    // none and the unreadable one causes exactly one.
    platform::ScopedScriptedUi ui;
    const struct {
        const char* name;
        const char* ende;
        bool letzteMitEnde;
    } faelle[] = {{"CR LF", "\r\n", true}, {"LF", "\n", true},     {"CR", "\r", true},
                  {"CR LF ohne letztes Ende", "\r\n", false}, {"LF ohne letztes Ende", "\n", false}};
    for (const bool vomServer : {false, true}) {
        for (const auto& f : faelle) {
            SCOPED_TRACE(std::string(f.name) + (vomServer ? " vom Server" : " lokal"));
            const QString e = QLatin1String(f.ende);
            // A comment is no field: the inch mark in it quotes nothing.
            const QString zoll = "' Schienenverbinder 40\" (Zoll-Maß) ab hier" + e;
            QString preise = "'Preise" + e + "BestellNr,Preis" + e + "4711,12.5" + e + zoll + "90210,3.75" + e + "555,7" +
                             (f.letzteMitEnde ? e : QString());
            // The 100 characters in the last name carry the text past the length a server's list
            // needs; the local rounds use the same text.
            QString artikel = "BestellNr,Kategorie,Variante,Name" + e + "4711,MODULE,A,Modul" + e + zoll + "555,VHUT,A," +
                              "\"Klemme\"" + e + "90210,SCHI,AB,Schiene " + QString(100, QLatin1Char('x')) +
                              (f.letzteMitEnde ? e : QString());
            if (vomServer) {
                webPfad = QStringLiteral("http://127.0.0.1:1");
                // The local copies hold one row each with other values. If the server's text were
                // refused, the fallback would show as a count of 1 instead of 3.
                lokal(QStringLiteral("preisliste.asc"), "BestellNr,Preis\r\n4711,1");
                lokal(QStringLiteral("artikelliste.asc"), "BestellNr,Kategorie,Variante,Name\r\n4711,M,A,lokal");
                preise = "'" + QString(100, QLatin1Char('x')) + e + preise;   // long enough to be taken
                antwort = {true, 200, preise};
                LadePreisListe();
                antwort = {true, 200, artikel};
                LadeArtikelListe();
            } else {
                webPfad.clear();
                lokal(QStringLiteral("preisliste.asc"), cp(preise));
                lokal(QStringLiteral("artikelliste.asc"), cp(artikel));
                LadePreisListe();
                LadeArtikelListe();
            }
            EXPECT_EQ(listen().AnzahlPreise, 3);
            EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("4711"))), 12.5F);
            EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("90210"))), 3.75F);
            EXPECT_FLOAT_EQ(gibPreis(nr(QStringLiteral("555"))), 7.0F);
            EXPECT_EQ(listen().AnzahlArtikel, 3);
            EXPECT_EQ(gibArtikelName(nr(QStringLiteral("555"))), "Klemme");
            EXPECT_EQ(gibArtikelName(nr(QStringLiteral("4711"))), "Modul");
        }
    }
    EXPECT_TRUE(ui->messages.isEmpty());

    // No price to be read: told once per run, with the file, and the rows carry no price.
    webPfad.clear();
    // With semicolons the whole header is one field, so no column is called "Preis" and no row has
    // a price.
    lokal(QStringLiteral("preisliste.asc"), "BestellNr;Preis\r\n4711;12.5\r\n");
    LadePreisListe();
    LadePreisListe();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.startsWith("Die Preisliste " + core::einstellungen().NetzWerkPfad +
                                               "bauteile\\preisliste.asc enthält keine Preise."))
        << ui->messages[0].text.toStdString();
    EXPECT_FALSE(preisListeHatPreise());
    // Entry 0 is a filler, because parts are counted from 1 to AnzahlTeile.
    listen().TeileListe = {TeileZeile{}, nr(QStringLiteral("4711"))};
    listen().TeileListe[1].Stueck = QStringLiteral("2");
    listen().AnzahlTeile = 1;
    Druckliste l;
    machPreisListe(l, preisTeileDerTeileListe());
    // Printed part rows start at index 3 and the total follows two rows after the last part: one
    // part stands at 3 and its total at 5. Column 1 holds the quantity, 4 the price and 5 the sum.
    EXPECT_EQ(l.Zeilen.at(3).Spalte[4], "");
    EXPECT_EQ(l.Zeilen.at(3).Spalte[5], "");
    EXPECT_EQ(l.Zeilen.at(5).Spalte[1], " 2");
    // Without any price the total stays blank too, although the quantities are still added up.
    EXPECT_EQ(l.Zeilen.at(5).Spalte[5], "");
}

// An inch mark in a name is a character: only a field that begins with a quote is quoted, as
// CSV readers take it. One mark, two in adjacent or distant rows, in the last column, in a column
// before others, inside a quoted field (doubled or lone), with every line end: every article and
// price is read as written, locally and from the server, and nobody is told anything.
TEST_F(ArtikellisteTest, InchMarksInNamesAreCharacters)
{
    platform::ScopedScriptedUi ui;
    const QString kommentar = "' " + QString(100, QLatin1Char('x'));   // long enough for the server
    const struct {
        const char* name;
        bool artikel;
        // The rows are kept without line ends so that each case can be joined with CR LF, LF and
        // CR in turn.
        QStringList zeilen;      // the rows after the comment, the header first
        QStringList erwartet;    // BestellNr|Kategorie|Variante|Name|Kurzname, or BestellNr|Preis
    } faelle[] = {
        {"one mark", true,
         {"BestellNr,Kategorie,Variante,Name", "2102,SCHI,AB,Schiene", "2110,VVER,AB,Schienenverbinder 40\" mit Schrauben",
          "3101,HHAK,AB,Dachhaken"},
         {"2102|SCHI|AB|Schiene|", "2110|VVER|AB|Schienenverbinder 40\" mit Schrauben|", "3101|HHAK|AB|Dachhaken|"}},
        {"two marks in adjacent rows, a column after them", true,
         {"BestellNr,Kategorie,Variante,Name,Kurzname", "2110,VVER,AB,Verbinder 40\" mit Schrauben,SV 40\"",
          "4102,VHUT,AB,Mittelklemme 1/2\" silber,MK", "4103,VGEG,AB,Mittelklemme schwarz,MKS"},
         {"2110|VVER|AB|Verbinder 40\" mit Schrauben|SV 40\"", "4102|VHUT|AB|Mittelklemme 1/2\" silber|MK",
          "4103|VGEG|AB|Mittelklemme schwarz|MKS"}},
        {"two marks in distant rows, inside quoted fields", true,
         {"'BestellNr,Kategorie,Variante,Name", "2110,VVER,AB,Schienenverbinder 40\" mit Schrauben", "3101,HHAK,AB,Haken",
          "3103,HBIB,AB,Biberhaken", "4101,VHUT,AB,\"Endklemme 35 mm (1,4\"\") silber\"",
          "4105,VFLK,AB,\"Endklemme flach (1,4\") silber\"", "4102,VHUT,AB,Mittelklemme 1/2\""},
         {"2110|VVER|AB|Schienenverbinder 40\" mit Schrauben|", "3101|HHAK|AB|Haken|", "3103|HBIB|AB|Biberhaken|",
          "4101|VHUT|AB|Endklemme 35 mm (1,4\") silber|", "4105|VFLK|AB|Endklemme flach (1,4\") silber|",
          "4102|VHUT|AB|Mittelklemme 1/2\"|"}},
        {"price list, names in a third column", false,
         {"BestellNr,Preis,Name", "2101,7.80,Schiene", "2110,3.60,Schienenverbinder 40\" mit Schrauben", "3101,6.40",
          "3103,8.90", "3102,5.20", "3104,4.75", "4101,1.95", "4102,1.95,Mittelklemme 1/2\" silber", "4110,17.50"},
         {"2101|7.80", "2110|3.60", "3101|6.40", "3103|8.90", "3102|5.20", "3104|4.75", "4101|1.95", "4102|1.95", "4110|17.50"}},
        {"price list, names before the price", false,
         {"BestellNr,Name,Preis", "2110,Verbinder 40\",3.60", "4102,Klemme 1/2\",1.95", "4110,\"Set \"\"10\"\"\",17.50"},
         {"2110|3.60", "4102|1.95", "4110|17.50"}},
    };
    const struct {
        const char* name;
        const char* ende;
    } enden[] = {{"CR LF", "\r\n"}, {"LF", "\n"}, {"CR", "\r"}};
    for (const auto& f : faelle) {
        for (const auto& e : enden) {
            SCOPED_TRACE(std::string(f.name) + ", " + e.name);
            const QString text = kommentar + e.ende + f.zeilen.join(QLatin1String(e.ende)) + e.ende;
            // The text must pass the server's check as well; otherwise the server rounds below
            // would test the local copy.
            EXPECT_EQ(f.artikel ? artikelListeFehler(text) : preisListeFehler(text), "");
            for (const bool vomServer : {false, true}) {
                SCOPED_TRACE(vomServer ? "vom Server" : "lokal");
                // A local copy with a header and no rows. In a server round, falling back to it
                // would leave the list empty and fail the comparison.
                lokal(f.artikel ? QStringLiteral("artikelliste.asc") : QStringLiteral("preisliste.asc"), cp("BestellNr,Preis"));
                webPfad = vomServer ? QStringLiteral("http://127.0.0.1:1") : QString();
                antwort = {true, 200, text};
                if (!vomServer)
                    lokal(f.artikel ? QStringLiteral("artikelliste.asc") : QStringLiteral("preisliste.asc"), cp(text));
                QStringList gelesen;
                if (f.artikel) {
                    LadeArtikelListe();
                    for (int32_t i = 1; i <= listen().AnzahlArtikel; ++i) {
                        const Artikel& a = listen().ArtikelListe[static_cast<size_t>(i)];
                        gelesen << QStringList{a.BestellNr, a.Kategorie, a.Variante, a.Name, a.Kurzname}.join('|');
                    }
                } else {
                    LadePreisListe();
                    // Prices are compared as the text in the file, so "7.80" keeps its zero;
                    // turning it into a number is left to the lookup.
                    for (int32_t i = 1; i <= listen().AnzahlPreise; ++i)
                        gelesen << listen().PreisListe[static_cast<size_t>(i)].BestellNr + "|" +
                                       listen().PreisListe[static_cast<size_t>(i)].Preis;
                }
                EXPECT_EQ(gelesen, f.erwartet);
                // 0 means that no quote stayed open. Adding the two checks both lists at once.
                EXPECT_EQ(listen().ArtikelOffenAb + listen().PreiseOffenAb, 0);
            }
        }
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).text.toStdString();
}

// A quote that stays open to the end of a list: the lines before it are read, the planner is
// told once per run from which line on the list could not be read, and a part whose price may
// lie behind it prints no price and no sum (nor the total a figure), never 0.
TEST_F(ArtikellisteTest, AQuoteOpenToTheEndIsToldWithItsLine)
{
    webPfad.clear();
    platform::ScopedScriptedUi ui;
    const struct {
        const char* name;
        bool artikel;
        const char* ende;
        QString text;   // with "\n" for the line end
        // The rows read before the quote; the row that opens it is not among them.
        int32_t anzahl;
        int32_t zeile;
        QString folge;
    } faelle[] = {
        {"price list, CR LF", false, "\r\n", "'Preise\nBestellNr,Preis\n4711,12.5\n90210,\"3.75\n555,7\n", 1, 4,
         "Die Preise ab dieser Zeile fehlen"},
        {"price list, LF", false, "\n", "'Preise\nBestellNr,Preis\n4711,12.5\n90210,\"3.75\n555,7\n", 1, 4,
         "Die Preise ab dieser Zeile fehlen"},
        // The file's line, counted past a line break inside a quoted field; an inch mark in a
        // name opens nothing.
        {"article list", true, "\r\n",
         "BestellNr,Name\n4711,\"Modul\nschwarz\"\n90210,Schiene 40\"\n555,\"Klemme 40\n556,Klemme", 2, 5,
         "Die Artikel ab dieser Zeile fehlen."},
        // A quoted field that closes only lines later has swallowed the rows between: by a lone
        // quote in it, or by a row it carries, in any line end.
        {"swallowed rows, a lone quote, CR", false, "\r",
         "BestellNr,Preis,Name\n2110,3.60,Verbinder 40\"\n4102,1.95,\"Klemme 1/2\" silber\n4103,2.25\n4104,2.25,Verbinder "
         "40\"\n4110,17.50",
         1, 3, "wird erst in Zeile 5 geschlossen; die Zeilen dazwischen wären ein Feld.\r\nDie Preise ab dieser Zeile fehlen"},
        {"swallowed rows, rows carried, LF", true, "\n",
         "BestellNr,Kategorie,Variante,Name\n2110,VVER,AB,Verbinder\n4102,VHUT,AB,\"Mittelklemme silber\n4103,VGEG,AB,Klemme\n"
         "2111,VVER,AB,Verbinder 40\"\n4110,VHUT,AB,Set",
         1, 3, "wird erst in Zeile 5 geschlossen"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case stands for a run of its own, so list, protocol and messages start empty. The
        // message is expected once in each.
        resetListen();
        core::resetProtokoll();
        ui->messages.clear();
        // Replaces the line ends inside quoted fields too, so a field spanning lines is tested
        // with each kind of line end.
        const QString text = QString(f.text).replace(QStringLiteral("\n"), QLatin1String(f.ende));
        const QString datei = f.artikel ? QStringLiteral("artikelliste.asc") : QStringLiteral("preisliste.asc");
        lokal(datei, cp(text));
        // Loading twice separates the two ways of telling: the message appears once, while the
        // protocol gets a line on each load.
        for (int mal = 0; mal < 2; ++mal)
            f.artikel ? LadeArtikelListe() : LadePreisListe();
        EXPECT_EQ(f.artikel ? listen().AnzahlArtikel : listen().AnzahlPreise, f.anzahl);
        EXPECT_EQ(f.artikel ? listen().ArtikelOffenAb : listen().PreiseOffenAb, f.zeile);
        ASSERT_EQ(ui->messages.size(), 1);
        const QString& m = ui->messages[0].text;
        EXPECT_TRUE(m.startsWith(QStringLiteral("Die ") + (f.artikel ? "Artikelliste " : "Preisliste ") +
                                 core::einstellungen().NetzWerkPfad + "bauteile\\" + datei + " kann ab Zeile " +
                                 QString::number(f.zeile) + " nicht gelesen werden"))
            << m.toStdString();
        EXPECT_TRUE(m.contains(f.folge)) << m.toStdString();
        EXPECT_EQ(protTexte().filter("Anführungszeichen offen ab Zeile " + QString::number(f.zeile)).size(), 2);
    }

    // The price list as printed: the part read before the quote with its price, the others with
    // none; no total.
    resetListen();
    // The quote opens on the row of 90210 and takes 555 with it, which leaves 4711 as the one
    // price read.
    lokal(QStringLiteral("preisliste.asc"), "BestellNr,Preis\r\n4711,12.5\r\n90210,\"3.75\r\n555,7");
    LadePreisListe();
    listen().TeileListe = {TeileZeile{}, nr(QStringLiteral("4711")), nr(QStringLiteral("90210")), nr(QStringLiteral("555"))};
    listen().AnzahlTeile = 3;
    for (int32_t i = 1; i <= 3; ++i)
        listen().TeileListe[static_cast<size_t>(i)].Stueck = QStringLiteral("2");
    Druckliste l;
    machPreisListe(l, preisTeileDerTeileListe());
    const auto preisUndSumme = [&l](size_t zeile) { return l.Zeilen.at(zeile).Spalte[4] + "|" + l.Zeilen.at(zeile).Spalte[5]; };
    // Two pieces at 12.5 make 25. The file has a decimal point, the printed list a decimal comma.
    EXPECT_EQ(preisUndSumme(3), "12,5|25");
    EXPECT_EQ(preisUndSumme(4), "|");
    EXPECT_EQ(preisUndSumme(5), "|");
    // With three parts at rows 3 to 5 the total is at 7. It stays blank because 25 would pass for
    // the full amount while two prices are missing.
    EXPECT_EQ(l.Zeilen.at(7).Spalte[5], "");

    // The article list's counterpart: a part whose article may lie behind the open quote is
    // billed as nothing, with no price and no sum, and the total has no figure.
    lokal(QStringLiteral("preisliste.asc"), "BestellNr,Preis\r\n4711,12.5\r\n90210,3.75\r\n555,7");
    // This time the price list is whole and has a price for all three parts, so a missing price
    // below can come from the article list alone.
    LadePreisListe();
    lokal(QStringLiteral("artikelliste.asc"), "BestellNr,Kategorie,Variante,Name\r\n4711,MODULE,A,Modul\r\n90210,SCHI,A,\"Schiene\r\n555,VHUT,A,Klemme");
    LadeArtikelListe();
    ASSERT_EQ(listen().ArtikelOffenAb, 3);
    // Just the second part gets a category and variant, to show both forms of the note: "Artikel
    // fehlt: SCHI A" with them and "Artikel fehlt" without.
    listen().TeileListe[2].Kategorie = QStringLiteral("SCHI");
    listen().TeileListe[2].Variante = QStringLiteral("A");
    Druckliste a;
    machPreisListe(a, preisTeileDerTeileListe());
    // Copies columns 1 to 5 of a printed row: quantity, name, order number, price and sum.
    const auto zeile = [&a](size_t z) { return QStringList(a.Zeilen.at(z).Spalte.begin() + 1, a.Zeilen.at(z).Spalte.begin() + 6); };
    EXPECT_EQ(zeile(3), QStringList({"2", "Modul", "4711", "12,5", "25"}));
    EXPECT_EQ(zeile(4), QStringList({"2", "Artikel fehlt: SCHI A", "90210", "", ""}));
    EXPECT_EQ(zeile(5), QStringList({"2", "Artikel fehlt", "555", "", ""}));
    // The quantities of all three parts are still added, 2 + 2 + 2, although two of them have no
    // article.
    EXPECT_EQ(zeile(7), QStringList({" 6", "Summe", "-", "-", ""}));
    EXPECT_EQ(a.Zeilen.at(8).Spalte[2], PreisListeOhneArtikel);
}

TEST_F(ArtikellisteTest, CategoriesAndFirstRunReload)
{
    initKategorien();
    // The count covers blank entries as well: it is 20 although entry 16 is empty. Code that walks
    // the table has to expect empty names.
    EXPECT_EQ(listen().AnzahlKategorien, 20);
    EXPECT_EQ(listen().Kategorien[1], "MODULE");
    EXPECT_EQ(listen().Kategorien[2], "M4");
    EXPECT_EQ(listen().Kategorien[15], "ZBLE");
    EXPECT_EQ(listen().Kategorien[16], "");

    // First run: the list is asked for before the data folders are unpacked; the server that
    // gave nothing then is not asked a second time, the unpacked local copy is read.
    for (const QString& server : {QString(), webPfad}) {
        // Run without and with a server, since the reload has to work in both settings.
        SCOPED_TRACE(server.toStdString());
        webPfad = server;
        urls.clear();
        QFile::remove(dir.file(QStringLiteral("Bauteile/artikelliste.asc")));
        // Neither copy exists yet, so the list stays empty; with a server set, this is the one
        // request of the round.
        LadeArtikelListe();
        EXPECT_EQ(listen().AnzahlArtikel, 0);
        EXPECT_EQ(urls.size(), server.isEmpty() ? 0 : 1);
        lokal(QStringLiteral("artikelliste.asc"), cp(artikelText));
        // Loads because the list is empty, and takes the local copy without a further request, so
        // the number of addresses below is the same as before.
        LadeArtikelListeWennLeer();
        EXPECT_EQ(listen().AnzahlArtikel, 5);
        EXPECT_EQ(urls.size(), server.isEmpty() ? 0 : 1);
        core::resetProtokoll();
        LadeArtikelListeWennLeer();   // loaded: not again
        // A load would leave protocol lines, so an empty protocol shows that the call returned
        // without reading anything.
        EXPECT_TRUE(protTexte().isEmpty());
    }
}

// ---- Teile.txt ----

class TeilelisteTest : public ArtikellisteTest {
protected:
    void SetUp() override
    {
        // The base resets the project state, so project and roof number have to be set after it.
        ArtikellisteTest::SetUp();
        project::state().projekt.Projektnummer = 7;
        project::state().dach.DachNummer = 2;
        // Saving does not create the roof's folder; without this line every save would be refused.
        QDir(dir.path()).mkpath(QStringLiteral("projekte/pro7/dach2"));
    }
    QString datei() const { return dir.file(QStringLiteral("projekte/pro7/dach2/Teile.txt")); }
    // The loaded parts, entries 1 to AnzahlTeile, one string each with the fields joined by "|",
    // so that an empty field still shows in a comparison.
    static QStringList zeilen()
    {
        QStringList z;
        for (int32_t i = 1; i <= listen().AnzahlTeile; ++i) {
            const TeileZeile& t = listen().TeileListe[static_cast<size_t>(i)];
            z << QStringList{t.BestellNr, t.Kategorie, t.Variante, t.Stueck, t.Kommentar}.join('|');
        }
        return z;
    }
};

TEST_F(TeilelisteTest, WritesTheGoldenFileAndReadsItBack)
{
    EXPECT_TRUE(teileListePfad().endsWith(QStringLiteral("projekte\\pro7\\dach2\\Teile.txt")));
    auto& l = listen();
    // Entry 0 is the filler. The others bring a leading space, a comma within a field, a wholly
    // empty row and an order number that begins with a quote.
    l.TeileListe = {{},
                    {"4711", "MODULE", "A", "24", ""},
                    {"90210", "SCHI", "AB", " 25.2 m", "korrigiert"},
                    {"555", "VHUT", "A", "2,5 m", "manuell"},
                    {},
                    {"\"Zoll", "SONS", "", "1", ""}};
    l.AnzahlTeile = 5;
    EXPECT_EQ(SaveTeileListe(), "");
    // Compared as Latin-1 text: byte for byte, and readable when it fails.
    EXPECT_EQ(QString::fromLatin1(testsupport::readBytes(datei())),
              QString::fromLatin1(testsupport::readBytes(testsupport::quellPfad("/tests/reports/data/Teile_golden.txt"))));
    LadeTeileListe();
    // The leading space of " 25.2 m" is gone after reading, while the comma in "2,5 m", the empty
    // row and the quote before Zoll are kept.
    EXPECT_EQ(zeilen(), QStringList({"4711|MODULE|A|24|", "90210|SCHI|AB|25.2 m|korrigiert", "555|VHUT|A|2,5 m|manuell",
                                     "||||", "\"Zoll|SONS||1|"}));

    // The count decides what is written, not the vector: its entries are still there, yet the file
    // gets the header alone.
    l.AnzahlTeile = 0;
    EXPECT_EQ(SaveTeileListe(), "");
    EXPECT_EQ(testsupport::readBytes(datei()), "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\n");
    LadeTeileListe();
    EXPECT_EQ(l.AnzahlTeile, 0);
}

TEST_F(TeilelisteTest, ReaderRules)
{
    struct Fall {
        const char* name;
        QByteArray bytes;
        QStringList zeilen;
    };
    // Columns are found by name whatever their case, an unknown one like "x" is skipped, and a
    // missing field is empty. Unlike the article and price lists, this file needs CR LF: with LF
    // alone the whole text is one line, taken as the header, and no part is read.
    const std::vector<Fall> faelle = {
        {"columns by name in any order and case", "kommentar,STUECK,bestellnr,x,Kategorie\r\nk,3,4711,egal,MODULE",
         {"4711|MODULE||3|k"}},
        {"short rows and empty lines", "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\n1,A,B\r\n\r\n2,C,D,5,",
         {"1|A|B||", "||||", "2|C|D|5|"}},
        {"LF alone: the header only", "BestellNr,Kategorie\n1,A\n2,B\n", {}},
        {"empty file", "", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testsupport::writeBytes(datei(), f.bytes);
        LadeTeileListe();
        EXPECT_EQ(zeilen(), f.zeilen);
    }
    // A missing file gives a list without parts, just as an empty one does.
    QFile::remove(datei());
    LadeTeileListe();
    EXPECT_EQ(listen().AnzahlTeile, 0);
}

// A refused write keeps the old file and tells why; so does a field the file cannot hold.
TEST_F(TeilelisteTest, RefusedWriteKeepsTheOldFile)
{
    // The old file has a row of its own, so any change made by a refused save would show in the
    // byte comparison.
    testsupport::writeBytes(datei(), "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\nalt,,,1,\r\n");
    auto& l = listen();
    l.TeileListe = {{}, {"4711", "MODULE", "A", "24", ""}};
    l.AnzahlTeile = 1;
    // The text returned here becomes the reason of the failed write; SaveTeileListe hands it to
    // the caller and puts it in the protocol.
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Kein Speicherplatz auf dem Gerät"); });
    EXPECT_EQ(SaveTeileListe(), "Kein Speicherplatz auf dem Gerät");
    // Cleared before the next save, so that its refusal comes from the field and not from the
    // fault.
    platform::setAtomicWriteFault({});
    EXPECT_TRUE(protHat(QStringLiteral("F:SaveTeileListe Kein Speicherplatz auf dem Gerät")));
    EXPECT_EQ(testsupport::readBytes(datei()), "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\nalt,,,1,\r\n");

    l.TeileListe[1].BestellNr = QStringLiteral("12\"");   // an odd quote would shift the fields after it
    const QString grund = SaveTeileListe();
    // The row in the reason is the part's number in the list, 1, and not its line in the file,
    // which would be 2 because of the header.
    EXPECT_TRUE(grund.contains(QStringLiteral("Zeile 1, Feld BestellNr"))) << grund.toStdString();
    EXPECT_EQ(testsupport::readBytes(datei()), "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\nalt,,,1,\r\n");

    // No roof folder: nothing is written, the reason is told.
    project::state().dach.DachNummer = 9;
    // A valid order number again, so that the missing folder of roof 9 is what stops the save.
    l.TeileListe[1].BestellNr = QStringLiteral("4711");
    EXPECT_NE(SaveTeileListe(), "");
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("projekte/pro7/dach9/Teile.txt"))));
}
