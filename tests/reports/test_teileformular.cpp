// The parts form's logic over fixture articles, computed rows and saved lists: which rows and
// articles it offers, the rail conversion, the set preselection, the overlay of the saved list
// with its marks, the rail prompt, "+" and "OK" writing the parts list.
#include "DruckFixture.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "library/Bibliothek.h"
#include "platform/TextFile.h"
#include "platform/Ui.h"
#include "project/ProjectState.h"
#include "reports/Artikelliste.h"
#include "reports/Leitzahl.h"
#include "reports/Listenzeilen.h"
#include "reports/Teileformular.h"
#include <QDir>
#include <algorithm>
#include <map>
#include "Quellordner.h"

using namespace reports;

namespace {

TeileZeile zeile(const char* nr, const char* kat, const char* var, const char* stueck, const char* kommentar = "")
{
    return {QString::fromUtf8(nr), QString::fromUtf8(kat), QString::fromUtf8(var), QString::fromUtf8(stueck),
            QString::fromUtf8(kommentar)};
}

// A computed row of a component (its article number and name) or of a derived position.
TeileZeile bauteil(const char* nr, const char* kat, const char* var, const char* stueck, const char* name,
                   bool abgeleitet = false)
{
    TeileZeile t = zeile(nr, kat, var, stueck);
    t.Bauteil = QString::fromUtf8(name);
    t.abgeleitet = abgeleitet;
    return t;
}

} // namespace

class TeileformularTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        resetListen();
        project::resetState();
        legeDachAn();
        initKategorien();
        artikel({{"4711", "MODULE", "A", "Modul Sonnenstrom 370"},
                 {"90210", "SCHI", "AB", "Profilschiene 40 l=4200"},
                 {"90211", "SCHI", "A", "Profilschiene 40 lang"},
                 {"557", "VHUT", "A", "Mittelklemme einzeln"},
                 {"556", "VHUT", "A", "Mittelklemmen Satz stück 240"},
                 {"555", "VHUT", "A", "Mittelklemmen Satz stück 24"},
                 {"777", "HHAK", "B", "Dachhaken B"},
                 {"778", "HHAK", "A", "Dachhaken A"},
                 {"900", "VVER", "A", "Schienenverbinder"},
                 {"4712", "SONS", "A", "Kabelbinder"}});
        state().AnzahlModule = 24;
    }
    void TearDown() override
    {
        resetListen();
        project::resetState();
        DruckFixture::TearDown();
    }
    static void artikel(std::initializer_list<std::array<const char*, 4>> liste)
    {
        Listen& l = listen();
        l.ArtikelListe.assign(1, Artikel{});
        for (const auto& a : liste)
            l.ArtikelListe.push_back({QString::fromUtf8(a[0]), QString::fromUtf8(a[1]), QString::fromUtf8(a[2]),
                                      QString::fromUtf8(a[3]), QString()});
        l.AnzahlArtikel = static_cast<int32_t>(l.ArtikelListe.size() - 1);
    }
    static void berechnet(std::initializer_list<TeileZeile> z)
    {
        state().TeileBerechnet.assign(1, TeileZeile{});
        for (const TeileZeile& t : z)
            state().TeileBerechnet.push_back(t);
        state().AnzahlTeileBerechnet = static_cast<int32_t>(z.size());
    }
    QString datei() const { return dir.file(QStringLiteral("projekte/pro3/dach1/Teile.txt")); }
    void gespeichert(const QByteArray& zeilen)
    {
        testsupport::writeBytes(datei(), "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\n" + zeilen);
    }
    // The rows as "label|selected item's order number|quantity|mark|item count".
    static QStringList zeilen(const Teileformular& f)
    {
        QStringList z;
        for (const FormZeile& r : f.zeilen)
            z << QStringList{r.label, r.gewaehlt >= 0 ? Teileformular::bestellNrVon(r.items[r.gewaehlt]) : QStringLiteral("-"),
                             r.menge, r.marke(), QString::number(r.items.size())}
                     .join('|');
        return z;
    }
    platform::ScopedScriptedUi ui;
};

TEST_F(TeileformularTest, RowsArticlesAndRails)
{
    berechnet({zeile("777", "HHAK", "B", "4"), zeile("4711", "R1MODULE", "", "10"), zeile("4711", "R1Module", "", "10"),
               zeile("", "R1M4", "A", " 24600@"), zeile("", "VHUT", "", "0"), zeile("", "VHUT", "", "8"),
               bauteil("", "VVER", "", "4", "Verbinder", true), zeile("", "XYZ", "", "3")});
    Teileformular f;
    f.baue();
    EXPECT_EQ(f.ZeilenFertig, 1);
    EXPECT_EQ(zeilen(f), QStringList({
                             "HHAK B 4|777|4||1",                 // variant B: only B articles
                             "R1MODULE  10|4711|10||1",           // "MODULE" in capitals gets a row
                             "R1M4 A  24600@|-| 25.2 m||2",       // 6 pieces of the first's 4200
                             "VHUT  8|-|8||3",                    // no set "stück 24" put in for it
                             "VVER  4|900|4||1",
                             "XYZ  3|-|3||0",                     // nothing fits: an empty list
                             "diverse|4711|0|manuell|10",
                             "diverse|4711|0|manuell|10",
                             "diverse|4711|0|manuell|10",
                         }));
    EXPECT_EQ(state().TeileBerechnet[4].Stueck, " 25.2 m");   // written back
    EXPECT_EQ(f.zeilen[2].items[0], " 2:90210:Profilschiene 40 l=4200");
}

// Total rail length into metres of whole pieces, by the first fitting article's piece length.
TEST_F(TeileformularTest, RailConversion)
{
    const struct {
        const char* stueck;
        const char* name;
        const char* menge;
    } faelle[] = {
        {" 24600@", "Schiene l=4200", " 25.2 m"}, {" 24600@", "Schiene", " 30 m"},  {" 12009@", "Schiene", " 12 m"},
        {" 12010@", "Schiene", " 18 m"},          {" 12000@", "Schiene", " 12 m"},  {" 6100@", "Schiene l=0", " 12 m"},
        {" 6100@", "Schiene l=-5", " 12 m"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.stueck) + fall.name);
        artikel({{"1", "SCHI", "A", fall.name}});
        berechnet({zeile("", "R2M4", "A", fall.stueck)});
        Teileformular f;
        f.baue();
        EXPECT_EQ(f.zeilen[0].menge, QString::fromUtf8(fall.menge));
    }
}

// The saved list over the rows: a marked row brings its quantity back, an unmarked one only
// its article; copies for a second saved row, exact order numbers, and a saved article no
// longer in the list.
TEST_F(TeileformularTest, SavedListOverTheRows)
{
    berechnet({zeile("", "R1M4", "A", " 18000@"), zeile("", "HHAK", "A", "12"), zeile("", "VVER", "", "4")});
    gespeichert("90210,SCHI,AB,20 m,korrigiert\r\n"   // a correction: its quantity comes back
                "778,HHAK,A,10,\r\n"                  // no mark: the article, the quantity computed now
                "778,HHAK,A,3,manuell\r\n"            // second of the same article: a copy
                "4712,SONS,A,7,manuell\r\n"           // in no computed row: a diverse row
                "711,SONS,A,2,manuell\r\n"            // no article 711 (4711 is none)
                "712,SONS,A,1,\r\n"                   // no article 712, and nothing to carry
                "900,VVER,A,4,\r\n");
    Teileformular f;
    f.baue();
    EXPECT_EQ(zeilen(f), QStringList({
                             "R1M4 A  18000@|90210|20 m|korrigiert|2",
                             "HHAK A 12|778|12||1",
                             "VVER  4|900|4||1",
                             "HHAK A 12|778|3|manuell|1",
                             "diverse|4712|7|manuell|10",
                             "diverse|-|0|manuell|10",
                             "diverse|-|0|manuell|10",
                             "diverse|4711|0|manuell|10",
                             "diverse|4711|0|manuell|10",
                             "diverse|4711|0|manuell|10",
                         }));
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].text,
              "Artikel 711 (2) ist nicht mehr in der Artikelliste.\nArtikel 712 (1) ist nicht mehr in der Artikelliste.");
    EXPECT_TRUE(ui->messages[1].text.endsWith("\n778: gespeichert 10, berechnet 12")) << ui->messages[1].text.toStdString();

    // Where the article list could not be read to its end, the message says from which line.
    listen().ArtikelOffenAb = 7;
    ui->messages.clear();
    berechnet({zeile("", "HHAK", "A", "12")});
    Teileformular g;
    g.baue();
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_EQ(ui->messages[0].text.section(QLatin1Char('\n'), 2),
              "Die Artikelliste kann ab Zeile 7 nicht gelesen werden (ein Anführungszeichen am Anfang eines Feldes); ihre "
              "Artikel ab dort fehlen.");
}

// One saved rail row over the computed 21 m (5 pieces of 4200): only a mark brings its quantity
// back. An unchanged row keeps the computed text with its leading blank, so saving again writes
// the file as it was; a correction the computation now gives by itself is none any more.
TEST_F(TeileformularTest, OnlyAMarkedSavedRowBringsItsQuantityBack)
{
    const struct {
        const char* gespeichert;
        QStringList zeilen;   // the rows before the three final "diverse" rows
    } faelle[] = {
        {"90210,SCHI,AB,21 m,", {"R1M4 A  18000@|90210| 21 m||2"}},
        {"90210,SCHI,AB,30 m,", {"R1M4 A  18000@|90210| 21 m||2"}},
        // A guess of an older version is no choice: the row asks for its article.
        {"90210,SCHI,AB,30 m,vermutet", {"R1M4 A  18000@|-| 21 m||2"}},
        {"90211,SCHI,A,30 m,", {"R1M4 A  18000@|90211| 21 m||2"}},
        {"90210,SCHI,AB,30 m,korrigiert", {"R1M4 A  18000@|90210|30 m|korrigiert|2"}},
        {"90210,SCHI,AB,30 m,korrigiert vermutet", {"R1M4 A  18000@|-| 21 m||2"}},
        {"90210,SCHI,AB,21 m,korrigiert", {"R1M4 A  18000@|90210| 21 m||2"}},
        {"90210,SCHI,AB,30 m,manuell", {"R1M4 A  18000@|-| 21 m||2", "R1M4 A  18000@|90210|30 m|manuell|2"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.gespeichert);
        berechnet({zeile("", "R1M4", "A", " 18000@")});
        gespeichert(QByteArray(fall.gespeichert) + "\r\n");
        Teileformular f;
        f.baue();
        const QStringList z = zeilen(f);
        EXPECT_EQ(z.mid(0, z.size() - 3), fall.zeilen);
    }
}

// Picking a rail article after the build asks for the piece length of the row's own rails.
TEST_F(TeileformularTest, RailPromptCopyAndOk)
{
    berechnet({zeile("90210", "R1M4", "A", " 18000@"), zeile("778", "HHAK", "A", "12")});
    Teileformular f;
    f.baue();
    ui->inputs = {QStringLiteral("4000")};
    f.gewaehlt(0, 1);
    ASSERT_EQ(ui->prompts.size(), 1);
    EXPECT_EQ(ui->prompts[0], "Mit welcher Stücklänge [mm] der insgesamt  18000mm Schienen soll gerechnet werden (0=egal)");
    EXPECT_EQ(ui->inputTitles[0], "Eingabe Stücklänge");
    EXPECT_EQ(ui->inputDefaults[0], " 6000");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, "Es sind  5 Schienen mit insgesamt  20 m notwendig");
    // Held as the parts file gives it back, without the leading blank.
    EXPECT_EQ(f.zeilen[0].menge, "20 m");
    // A piece length the planner chose is a correction: the next opening brings it back.
    EXPECT_EQ(f.zeilen[0].marke(), "korrigiert");

    ui->inputs = {QStringLiteral("0")};
    f.gewaehlt(0, 0);   // l=4200 proposed; 0 leaves the quantity
    EXPECT_EQ(ui->inputDefaults[1], " 4200");
    EXPECT_EQ(f.zeilen[0].menge, "20 m");
    ui->inputs.clear();   // cancelled
    f.gewaehlt(0, 0);
    EXPECT_EQ(f.zeilen[0].menge, "20 m");
    f.gewaehlt(1, 0);     // no rail: no prompt
    EXPECT_EQ(ui->prompts.size(), 3);
    // A piece length that gives the computed quantity again is no correction: the computed text.
    ui->inputs = {QStringLiteral("4200")};
    f.gewaehlt(0, 0);
    EXPECT_EQ(f.zeilen[0].menge, " 21 m");
    EXPECT_EQ(f.zeilen[0].marke(), "");
    ui->inputs = {QStringLiteral("4000")};
    f.gewaehlt(0, 0);

    // "+": a copy without an article, which the computation did not produce; typing over the
    // article's text leaves no article.
    const int kopie = f.kopiere(1);
    EXPECT_EQ(zeilen(f)[static_cast<size_t>(kopie)], "HHAK A 12|-|12|manuell|1");
    f.getippt(2, QStringLiteral("irgendwas"));   // the first diverse row
    f.zeilen[4].menge = QStringLiteral("2,5 m");
    f.gewaehlt(4, 9);                              // 4712 in the last diverse row
    EXPECT_EQ(f.ok(), "");
    EXPECT_EQ(QString::fromLatin1(testsupport::readBytes(datei())),
              QString::fromLatin1(testsupport::readBytes(testsupport::quellPfad("/tests/reports/data/Teile_formular.txt"))));
}

// Two rail positions: the prompt in the R2 row counts the R2 rails alone, names their length and
// sets the R2 row alone; R1 keeps its quantity. Saved and reopened, the next "OK" writes the
// parts list byte for byte as before.
TEST_F(TeileformularTest, RailPromptCountsTheRowsOwnPositionAndSavesStably)
{
    artikel({{"2102", "SCHI", "AB", "Montageschiene 40x40 Alu, l=4200"}, {"2101", "SCHI", "AB", "Montageschiene 40x40 Alu, l=6000"}});
    auto rechne = [] {
        berechnet({bauteil("2101", "R1M4SCHIENE", "A", " 54000@", "Schiene oben"),
                   bauteil("2101", "R2M4SCHIENE", "A", " 36000@", "Schiene unten")});
    };
    rechne();
    // The bill's rail positions, as the computation left them beside the rows.
    state().Stueckliste.assign(3, StuecklistenPosition{});
    for (const auto& [n, laenge] : {std::pair{1, 54000}, std::pair{2, 36000}}) {
        state().Stueckliste[n].Stueckzahl = 9;
        state().Stueckliste[n].LaengeSumme = laenge;
    }
    Teileformular f;
    f.baue();
    ASSERT_EQ(zeilen(f).mid(0, 2), QStringList({"R1M4SCHIENE A  54000@|2101| 54 m||2", "R2M4SCHIENE A  36000@|2101| 36 m||2"}));
    ui->inputs = {QStringLiteral("4200")};
    f.gewaehlt(1, 0);
    ASSERT_EQ(ui->prompts.size(), 1);
    EXPECT_EQ(ui->prompts[0], "Mit welcher Stücklänge [mm] der insgesamt  36000mm Schienen soll gerechnet werden (0=egal)");
    EXPECT_EQ(ui->inputDefaults[0], " 4200");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, "Es sind  9 Schienen mit insgesamt  37.8 m notwendig");
    EXPECT_EQ(zeilen(f).mid(0, 2),
              QStringList({"R1M4SCHIENE A  54000@|2101| 54 m||2", "R2M4SCHIENE A  36000@|2102|37.8 m|korrigiert|2"}));
    EXPECT_EQ(f.ok(), "");
    const QByteArray erst = testsupport::readBytes(datei());
    EXPECT_EQ(QString::fromLatin1(erst), "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\n"
                                         "2101,SCHI,AB, 54 m,\r\n"
                                         "2102,SCHI,AB,37.8 m,korrigiert\r\n");
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        rechne();
        Teileformular g;
        g.baue();
        EXPECT_EQ(zeilen(g).mid(0, 2),
                  QStringList({"R1M4SCHIENE A  54000@|2101| 54 m||2", "R2M4SCHIENE A  36000@|2102|37.8 m|korrigiert|2"}));
        EXPECT_EQ(g.ok(), "");
        EXPECT_EQ(QString::fromLatin1(testsupport::readBytes(datei())), QString::fromLatin1(erst));
    }
    // A "diverse" row stands for no rail position: picking a mounting profile there asks nothing.
    rechne();
    artikel({{"2101", "SCHI", "AB", "Montageschiene 40x40 Alu, l=6000"}, {"3301", "SONS", "AB", "Montageprofil 40, l=3000"}});
    Teileformular h;
    h.baue();
    const int diverse = static_cast<int>(h.zeilen.size()) - 1;
    h.gewaehlt(diverse, 1);
    EXPECT_EQ(ui->prompts.size(), 1);
    EXPECT_EQ(h.zeilen[static_cast<size_t>(diverse)].menge, "0");
}

// A saved row without a mark over a computed row with another quantity: the form shows the
// quantity computed now and says so once, naming every such row with its saved and computed
// quantity, each in the protocol too; an unmarked row that went with its computed row is named
// as well. Equal quantities (also a rail's without its blank) and marked rows say nothing.
TEST_F(TeileformularTest, AnUnmarkedSavedQuantityThatDiffersIsReplacedAndTold)
{
    const struct {
        const char* name;
        QByteArray gespeichert;
        QStringList zeilen;    // the first two rows
        QStringList meldung;   // the message's lines after its first; empty: no message
    } faelle[] = {
        {"100 saved, 24 computed", "1102,MODULE,AB,100,\r\n",
         {"R1MODULE A 24|1102|24||1", "R1M4 A  18000@|90211| 18 m||2"}, {"1102: gespeichert 100, berechnet 24"}},
        {"equal, a rail without its blank", "1102,MODULE,AB,24,\r\n90211,SCHI,A,18 m,\r\n",
         {"R1MODULE A 24|1102|24||1", "R1M4 A  18000@|90211| 18 m||2"}, {}},
        {"a correction", "1102,MODULE,AB,100,korrigiert\r\n",
         {"R1MODULE A 24|1102|100|korrigiert|1", "R1M4 A  18000@|90211| 18 m||2"}, {}},
        {"two rows, one message", "1102,MODULE,AB,100,\r\n90210,SCHI,AB,21 m,\r\n",
         {"R1MODULE A 24|1102|24||1", "R1M4 A  18000@|90210| 18 m|korrigiert|2"},
         {"1102: gespeichert 100, berechnet 24", "90210: gespeichert 21 m, berechnet 18 m"}},
        {"a guess of an older version is passed over", "1102,MODULE,AB,100,vermutet\r\n",
         {"R1MODULE A 24|1102|24||1", "R1M4 A  18000@|90211| 18 m||2"}, {}},
        {"a second unmarked row of the article finds no computed row", "1102,MODULE,AB,24,\r\n1102,MODULE,AB,5,\r\n",
         {"R1MODULE A 24|1102|24||1", "R1M4 A  18000@|90211| 18 m||2"},
         {"1102: gespeichert 5, keine berechnete Zeile mehr (entfällt)"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        artikel({{"1102", "MODULE", "AB", "Modul TG-370"}, {"90210", "SCHI", "AB", "Profilschiene 40 l=4200"},
                 {"90211", "SCHI", "A", "Profilschiene 40 lang"}});
        berechnet({bauteil("1102", "R1MODULE", "A", "24", "Modul"), bauteil("90211", "R1M4", "A", " 18000@", "Schiene")});
        gespeichert(fall.gespeichert);
        core::resetProtokoll();
        ui->messages.clear();
        Teileformular f;
        f.baue();
        EXPECT_EQ(zeilen(f).mid(0, 2), fall.zeilen);
        if (fall.meldung.isEmpty()) {
            EXPECT_TRUE(ui->messages.isEmpty());
            continue;
        }
        ASSERT_EQ(ui->messages.size(), 1);
        const QStringList text = ui->messages[0].text.split(QLatin1Char('\n'));
        EXPECT_EQ(text.mid(1), fall.meldung);
        EXPECT_EQ(ui->messages[0].title, "Bauteile Formular");
        for (const QString& zeile : fall.meldung) {
            EXPECT_EQ(prot().filter(zeile.section(QStringLiteral(", "), 0, 0)).size(), 1) << prot().join('\n').toStdString();
        }
    }
}

TEST_F(TeileformularTest, OkRefusesAQuantityThatIsNoNumberAndReportsAFailedSave)
{
    berechnet({zeile("", "HHAK", "A", "12")});
    Teileformular f;
    f.baue();
    f.zeilen[0].menge = QStringLiteral("zwölf");
    const QString text = f.ok();
    EXPECT_EQ(text, "Menge bei „HHAK A 12“: „zwölf“ ist keine Stückzahl und keine Länge in m.");
    EXPECT_FALSE(QFile::exists(datei()));

    f.zeilen[0].menge = QStringLiteral("12");
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Zugriff verweigert"); });
    EXPECT_EQ(f.ok(), "");   // the form closes; the user was told
    platform::setAtomicWriteFault({});
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].text, "Die Teileliste konnte nicht gespeichert werden.\nZugriff verweigert");
    EXPECT_FALSE(QFile::exists(datei()));
}

// A quantity typed with a decimal comma is the quantity with a point, as "84.5" is read: saved
// so, and printed in the price list as the number it bills. Every printed row is its printed
// quantity times its printed price, and the sum row counts the pieces the rows print.
TEST_F(TeileformularTest, AQuantityTypedWithACommaBillsWhatItPrints)
{
    Listen& l = listen();
    l.PreisListe = {PreisEintrag{}, {QStringLiteral("90210"), QStringLiteral("7.80")}, {QStringLiteral("557"), QStringLiteral("1.95")}};
    l.AnzahlPreise = 2;
    const struct {
        const char* schiene;   // typed into the rail row (computed " 84 m")
        const char* klemme;    // typed into the clamp row (computed 12)
        const char* datei;     // the rows of the saved list
        const char* stueck;    // the pieces of the sum row
        const char* gesamt;    // the total
    } faelle[] = {
        {"84,5 m", "12,5", "90210,SCHI,AB,84.5 m,korrigiert\r\n557,VHUT,A,12.5,korrigiert\r\n", " 97", "683,475"},
        {"84.5 m", "12", "90210,SCHI,AB,84.5 m,korrigiert\r\n557,VHUT,A,12,\r\n", " 96", "682,5"},
        {" 84,5 m ", "12,50", "90210,SCHI,AB, 84.5 m ,korrigiert\r\n557,VHUT,A,12.50,korrigiert\r\n", " 97", "683,475"},
        {"84 m", "12,0", "90210,SCHI,AB,84 m,\r\n557,VHUT,A,12.0,korrigiert\r\n", " 96", "678,6"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::string(fall.schiene) + " / " + fall.klemme);
        berechnet({bauteil("90210", "R1M4", "A", " 84000@", "Schiene"), bauteil("557", "VHUT", "A", "12", "Klemme")});
        QFile::remove(datei());
        Teileformular f;
        f.baue();
        ASSERT_EQ(zeilen(f).mid(0, 2), QStringList({"R1M4 A  84000@|90210| 84 m||2", "VHUT A 12|557|12||3"}));
        f.zeilen[0].menge = QString::fromUtf8(fall.schiene);
        f.mengeGetippt(1, QString::fromUtf8(fall.klemme));
        EXPECT_EQ(f.ok(), "");
        EXPECT_EQ(QString::fromLatin1(testsupport::readBytes(datei())),
                  "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\n" + QString::fromUtf8(fall.datei));

        Druckliste d;
        machPreisListe(d, preisTeileDerTeileListe());
        const auto zahl = [](QString t) {
            t = mengeMitPunkt(t.remove(QStringLiteral(" *")).remove(QStringLiteral(" m")).trimmed());
            return QLocale::c().toDouble(t.replace(QLatin1Char(','), QLatin1Char('.')));
        };
        for (const size_t z : {size_t{3}, size_t{4}}) {
            const auto& sp = d.Zeilen.at(z).Spalte;
            SCOPED_TRACE(sp[1].toStdString() + " x " + sp[4].toStdString() + " = " + sp[5].toStdString());
            EXPECT_NEAR(zahl(sp[1]) * zahl(sp[4]), zahl(sp[5]), 1e-9);
        }
        EXPECT_EQ(d.Zeilen.at(6).Spalte[1], QString::fromUtf8(fall.stueck));
        EXPECT_EQ(d.Zeilen.at(6).Spalte[5], QString::fromUtf8(fall.gesamt));
    }
}

// Each computed row takes the article whose order number is its component's article number,
// and a derived position the one article its category offers. Every other row asks the planner:
// no other article (the category's first, the set for the roof's modules) is put in for it, the
// protocol names the component and why, and the row is one without its article until he picks.
TEST_F(TeileformularTest, PreselectsOnlyTheArticleThePositionNames)
{
    const struct {
        TeileZeile p;
        const char* erwartet;   // selected order number|"?" without its article|quantity|item count
        const char* prot;       // the protocol line's end, or empty
    } faelle[] = {
        {bauteil("778", "HHAK", "A", "12", "Dachhaken A"), "778||12|1", ""},
        // The own article, though the set for 24 modules is offered, so end and middle clamps
        // stay apart.
        {bauteil("557", "VHUT", "A", "8", "Mittelklemme"), "557||8|3", ""},
        {bauteil("555", "VHUT", "A", "4", "Klemmenset"), "555||4|3", ""},
        {bauteil("4711", "VHUT", "A", "8", "Endklemme"), "-|?|8|3",
         "kein Artikel für „Endklemme“ (VHUT A): Artikelnummer 4711 nicht unter den Artikeln der Kategorie VHUT"},
        {bauteil("", "HHAK", "A", "3", "Haken ohne Nummer"), "-|?|3|1",
         "kein Artikel für „Haken ohne Nummer“ (HHAK A): Bauteil ohne Artikelnummer"},
        {bauteil("", "VVER", "", "4", "Verbinder", true), "900||4|1", ""},
        {bauteil("", "HHAK", "AB", "2", "Hammerkopfschrauben", true), "-|?|2|0",
         "kein Artikel für „Hammerkopfschrauben“ (HHAK AB): kein Artikel der Kategorie HHAK"},
        {bauteil("", "VHUT", "", "6", "Klemmen", true), "-|?|6|3",
         "kein Artikel für „Klemmen“ (VHUT ): 3 Artikel der Kategorie VHUT"},
        // Rails in pieces of the article the row takes: 5 of 6000, not 6 of the first's 4200;
        // without one, of the first it offers.
        {bauteil("90211", "R1M4", "A", " 24600@", "Schiene"), "90211|| 30 m|2", ""},
        {bauteil("", "R1M4", "A", " 24600@", "Schiene ohne Nummer"), "-|?| 25.2 m|2",
         "kein Artikel für „Schiene ohne Nummer“ (R1M4 A): Bauteil ohne Artikelnummer"},
        // A component of variant "@" fits every variant: all of the category's articles serve it.
        {bauteil("778", "HHAK", "@", "2", "Stockschraube"), "778||2|2", ""},
        {bauteil("9", "XYZ", "", "3", "Unbekannt"), "-|?|3|0", "kein Artikel für „Unbekannt“ (XYZ ): keine Artikelkategorie"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.p.Bauteil.toStdString() + " " + fall.p.BestellNr.toStdString());
        core::resetProtokoll();
        berechnet({fall.p});
        Teileformular f;
        f.baue();
        const FormZeile& z = f.zeilen[0];
        const QString ist = QStringList{z.gewaehlt >= 0 ? Teileformular::bestellNrVon(z.items[z.gewaehlt]) : QStringLiteral("-"),
                                        z.fehltArtikel() ? QStringLiteral("?") : QString(), z.menge,
                                        QString::number(z.items.size())}
                                .join('|');
        EXPECT_EQ(ist, QString::fromUtf8(fall.erwartet));
        const QString p = QString::fromUtf8(fall.prot);
        EXPECT_EQ(prot().filter(QStringLiteral("Bauteile Formular")).size(), p.isEmpty() ? 0 : 1) << prot().join('\n').toStdString();
        if (!p.isEmpty()) {
            EXPECT_TRUE(protHat(p)) << prot().join('\n').toStdString();
        }
    }
    // Where the article list could not be read to its end, the reason says so.
    listen().ArtikelOffenAb = 12;
    core::resetProtokoll();
    berechnet({bauteil("4101", "VHUT", "A", "12", "Endklemme")});
    Teileformular f;
    f.baue();
    EXPECT_EQ(f.zeilen[0].ohneArtikel, "Artikelnummer 4101 nicht unter den Artikeln der Kategorie VHUT (die Artikelliste kann ab "
                                       "Zeile 12 nicht gelesen werden)");
}

// A row without its article stays one until the planner picks an article: then it holds his
// pick, unmarked where he changed nothing else. "OK" saves a row still without its article with
// its component's article number, its position and "fehlt" after its mark; the next build makes
// the row anew and brings back a quantity the planner typed into it.
TEST_F(TeileformularTest, ARowWithoutItsArticleIsSavedWithoutOneAndAsksAgain)
{
    auto rechne = [] {
        berechnet({bauteil("", "HHAK", "A", "12", "Haken"), bauteil("", "VHUT", "A", "8", "Klemme"),
                   bauteil("90211", "R1M4", "A", " 12000@", "Schiene"), bauteil("3103", "SONS", "A", "30", "Schraube")});
    };
    rechne();
    Teileformular f;
    f.baue();
    ASSERT_TRUE(f.zeilen[1].fehltArtikel());
    f.gewaehlt(1, 0);   // 557, the planner's pick
    EXPECT_FALSE(f.zeilen[1].fehltArtikel());
    EXPECT_EQ(f.zeilen[1].marke(), "");
    f.getippt(3, QStringLiteral("Schrauben nach Wahl"));   // typing picks no article
    EXPECT_TRUE(f.zeilen[3].fehltArtikel());
    f.zeilen[0].menge = QStringLiteral("10");
    EXPECT_EQ(f.ok(), "");
    const QString datei1 = "BestellNr,Kategorie,Variante,Stueck,Kommentar\r\n"
                           ",HHAK,A,10,korrigiert fehlt\r\n"
                           "557,VHUT,A,8,\r\n"
                           "90211,SCHI,A, 12 m,\r\n"
                           "3103,SONS,A,30,fehlt\r\n";
    EXPECT_EQ(QString::fromLatin1(testsupport::readBytes(datei())), datei1);

    rechne();
    Teileformular g;
    g.baue();
    EXPECT_EQ(zeilen(g).mid(0, 4), QStringList({"HHAK A 12|-|10|korrigiert|1", "VHUT A 8|557|8||3",
                                                "R1M4 A  12000@|90211| 12 m||2", "SONS A 30|-|30||1"}));
    EXPECT_TRUE(g.zeilen[0].fehltArtikel());
    EXPECT_TRUE(g.zeilen[3].fehltArtikel());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).text.toStdString();
    EXPECT_EQ(g.ok(), "");
    EXPECT_EQ(QString::fromLatin1(testsupport::readBytes(datei())), datei1);
}

// The shipped sample data: every component of the library that the bill of materials counts
// names an article of the shipped article list, and the parts form offers and takes exactly
// that article; a number of any other component is in the list too. Components that share an
// article are one product (weight, power, thickness and size alike), so two parts never come
// to one article. The derived positions' categories offer one article each, and every article
// has a price.
TEST_F(TeileformularTest, ShippedLibraryComponentsNameTheirOwnArticles)
{
    core::resetState();
    core::einstellungen().NetzWerkPfad = testsupport::quellPfad("/data/");
    ASSERT_EQ(ladeBauteileTool(), 1);
    resetListen();
    initKategorien();
    LadeArtikelListe();
    LadePreisListe();
    core::einstellungen().NetzWerkPfad = dir.path() + QLatin1Char('/');
    const Listen& l = listen();
    ASSERT_GT(l.AnzahlArtikel, 20);
    for (int32_t a = 1; a <= l.AnzahlArtikel; ++a) {
        const Artikel& art = l.ArtikelListe[static_cast<size_t>(a)];
        TeileZeile t;
        t.BestellNr = art.BestellNr;
        EXPECT_GT(gibPreis(t), 0.0F) << art.BestellNr.toStdString();
    }

    const auto& c = core::state();
    std::vector<TeileZeile> rechnung;
    std::vector<const Bauteil*> teile;
    std::map<int, std::vector<const Bauteil*>> jeArtikel;
    for (int32_t k = 1; k <= c.AnzahlToolBauteile; ++k) {
        const Bauteil& b = c.ToolBauteile[static_cast<size_t>(k)];
        SCOPED_TRACE(b.Id.toStdString());
        const bool gezaehlt = layer::LayerMitTeilen(b.Layer) != 0;
        if (gezaehlt) {
            EXPECT_GT(b.ArtikelNr, 0);
        }
        if (b.ArtikelNr == 0)
            continue;
        TeileZeile t;
        t.BestellNr = QString::number(b.ArtikelNr);
        EXPECT_FALSE(gibArtikelName(t).isEmpty());
        jeArtikel[b.ArtikelNr].push_back(&b);
        if (!gezaehlt)
            continue;
        const bool schiene = b.Layer == layer::L_MONT1 || b.Layer == layer::L_MONT2;
        rechnung.push_back(bauteil(t.BestellNr.toUtf8().constData(), b.Kategorie.toUtf8().constData(),
                                   b.Variante.toUtf8().constData(), schiene ? " 4200@" : "1", b.Name.toUtf8().constData()));
        teile.push_back(&b);
    }
    ASSERT_GT(teile.size(), 20u);
    for (const char* kategorie : {"VVER", "VHKO", "ZBLE"})
        rechnung.push_back(bauteil("", kategorie, "", "2", kategorie, true));

    state().TeileBerechnet.assign(1, TeileZeile{});
    state().TeileBerechnet.insert(state().TeileBerechnet.end(), rechnung.begin(), rechnung.end());
    state().AnzahlTeileBerechnet = static_cast<int32_t>(rechnung.size());
    state().AnzahlModule = 10;
    Teileformular f;
    f.baue();
    for (size_t i = 0; i < rechnung.size(); ++i) {
        SCOPED_TRACE(rechnung[i].Bauteil.toStdString());
        const FormZeile& z = f.zeilen[i];
        ASSERT_GE(z.gewaehlt, 0);
        EXPECT_TRUE(z.ohneArtikel.isEmpty()) << z.ohneArtikel.toStdString();
        if (i < teile.size()) {
            EXPECT_EQ(z.gewaehlt, z.eigener);
            EXPECT_EQ(Teileformular::bestellNrVon(z.items[z.gewaehlt]), rechnung[i].BestellNr);
        }
    }
    EXPECT_TRUE(prot().filter(QStringLiteral("Bauteile Formular")).isEmpty()) << prot().join('\n').toStdString();

    for (const auto& [nr, gleiche] : jeArtikel) {
        SCOPED_TRACE(nr);
        const Bauteil& a = *gleiche.front();
        for (const Bauteil* b : gleiche) {
            SCOPED_TRACE(b->Id.toStdString() + " / " + a.Id.toStdString());
            EXPECT_EQ(b->Gewicht, a.Gewicht);
            EXPECT_EQ(b->Leistung, a.Leistung);
            EXPECT_EQ(b->Dicke, a.Dicke);
            EXPECT_EQ(std::minmax(b->Breite, b->Hoehe), std::minmax(a.Breite, a.Hoehe));
        }
    }
    core::resetState();
}

// Each saved row takes the free row whose own article it is, else the first free row that
// offers its article: the end-clamp row offers the middle clamps too, yet the saved middle
// clamps find their own row, wherever they stand in the file. A row whose component's article
// the list lacks takes none: it asks for its article. A row added or corrected by hand that
// finds no free row gets a copy of the first, marked "manuell", and a further one of that
// article a copy of its own; an unmarked row without a computed row of its own is not carried:
// the roof no longer gives it.
TEST_F(TeileformularTest, SavedRowsTakeTheFirstFreeRowThatOffersTheirArticle)
{
    const struct {
        const char* name;
        QByteArray gespeichert;
        QStringList zeilen;   // the rows before the three final "diverse" rows
        const char* endklemme = "557";   // the end clamps' article number
    } faelle[] = {
        {"the middle clamps saved before the end clamps", "556,VHUT,A,30,korrigiert\r\n557,VHUT,A,8,\r\n",
         {"VHUT A 8|557|8||3", "VHUT A 28|556|30|korrigiert|3", "HHAK A 12|778|12||1"}},
        {"the end clamps' article not in the list", "4101,VHUT,A,8,\r\n556,VHUT,A,28,\r\n",
         {"VHUT A 8|-|8||3", "VHUT A 28|556|28||3", "HHAK A 12|778|12||1"}, "4101"},
        {"the end clamps' article not in the list, the middle clamps corrected", "4101,VHUT,A,8,\r\n556,VHUT,A,30,korrigiert\r\n",
         {"VHUT A 8|-|8||3", "VHUT A 28|556|30|korrigiert|3", "HHAK A 12|778|12||1"}, "4101"},
        {"each clamp its own row", "557,VHUT,A,8,\r\n556,VHUT,A,28,\r\n",
         {"VHUT A 8|557|8||3", "VHUT A 28|556|28||3", "HHAK A 12|778|12||1"}},
        {"another article in the first row", "556,VHUT,A,8,\r\n556,VHUT,A,28,\r\n",
         {"VHUT A 8|556|8|korrigiert|3", "VHUT A 28|556|28||3", "HHAK A 12|778|12||1"}},
        {"both clamp rows taken", "557,VHUT,A,8,\r\n556,VHUT,A,28,\r\n555,VHUT,A,4,manuell\r\n",
         {"VHUT A 8|557|8||3", "VHUT A 28|556|28||3", "HHAK A 12|778|12||1", "VHUT A 8|555|4|manuell|3"}},
        {"both clamp rows taken, unmarked", "557,VHUT,A,8,\r\n556,VHUT,A,28,\r\n555,VHUT,A,4,\r\n",
         {"VHUT A 8|557|8||3", "VHUT A 28|556|28||3", "HHAK A 12|778|12||1"}},
        {"three of one article over one row", "778,HHAK,A,12,\r\n778,HHAK,A,3,manuell\r\n778,HHAK,A,5,korrigiert\r\n",
         {"VHUT A 8|557|8||3", "VHUT A 28|556|28||3", "HHAK A 12|778|12||1", "HHAK A 12|778|3|manuell|1",
          "HHAK A 12|778|5|manuell|1"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        berechnet({bauteil(fall.endklemme, "VHUT", "A", "8", "Endklemme"), bauteil("556", "VHUT", "A", "28", "Mittelklemme"),
                   bauteil("778", "HHAK", "A", "12", "Haken")});
        gespeichert(fall.gespeichert);
        Teileformular f;
        f.baue();
        const QStringList z = zeilen(f);
        EXPECT_EQ(z.mid(0, z.size() - 3), fall.zeilen);
    }
}
