// The template interpreter and the print rows on a recording surface: where texts, rules and
// page breaks land, what carries over from one list or run to the next.
#include "DruckFixture.h"
#include "project/ProjectState.h"
#include "reports/Vorlage.h"
#include <QDir>
#include <array>
#include <functional>

using namespace reports;

namespace {

// A recording surface's metrics: a character is half the font size wide (size 10: 5 units).
constexpr double Zeichen = 5.0;

} // namespace

class VorlageTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        project::resetState();
    }
    void TearDown() override
    {
        project::resetState();
        DruckFixture::TearDown();
    }
    // Writes the template (lines joined by CR LF, Windows-1252) and returns its path.
    QString vorlage(const QStringList& zeilen, const QString& name = QStringLiteral("v.dat"))
    {
        testsupport::writeBytes(dir.file(name), zeilen.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        return dir.file(name);
    }
    void aufDrucker(const QStringList& zeilen)
    {
        druckeVorlage(vorlage(zeilen), DruckZiel{&drucker, nullptr}, 0);
    }
    // A list builder for the info list that hands out these rows.
    static void infoZeilen(const std::vector<QStringList>& zeilen)
    {
        dienste().MachInfoListe = [zeilen](Druckliste& l) {
            l.neu(static_cast<int32_t>(zeilen.size()));
            for (size_t r = 0; r < zeilen.size(); ++r)
                for (int k = 0; k < zeilen[r].size() && k < 10; ++k)
                    l.Zeilen[r + 1].Spalte[static_cast<size_t>(k) + 1] = zeilen[r][k];
            l.AnzahlSpalten = 2;
        };
    }
    std::vector<Aufnahme> texte() const
    {
        std::vector<Aufnahme> t;
        for (const Aufnahme& a : drucker.aufnahmen)
            if (a.art == Aufnahme::Text)
                t.push_back(a);
        return t;
    }
    AufnahmeFlaeche drucker{true};
};

TEST_F(VorlageTest, LeftAndRightStopsPlaceTheColumns)
{
    infoZeilen({{QStringLiteral("abc"), QStringLiteral("12345")}});
    aufDrucker({"@setfont;0;Arial;0;10", "@font;0", "@settab;1;20", "@settab;2;-120", "@setxy;1;50", "@infoliste"});
    const auto t = texte();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_DOUBLE_EQ(t[0].x1, 20);
    EXPECT_DOUBLE_EQ(t[1].x1, 120 - 5 * Zeichen);
    EXPECT_DOUBLE_EQ(t[1].x2, 120);
    EXPECT_DOUBLE_EQ(t[0].y1, 50);
    EXPECT_DOUBLE_EQ(t[1].y1, 50);
}

TEST_F(VorlageTest, PositionCommands)
{
    struct Fall {
        const char* name;
        QStringList zeilen;
        double x, y;
    };
    const Fall faelle[] = {
        {"setxy 0 0 aendert nichts", {"@setxy;10;20", "@setxy;0;0"}, 10, 20},
        {"setxy negativ addiert", {"@setxy;10;20", "@setxy;0;-5"}, 10, 25},
        {"setxy positiv setzt", {"@setxy;10;20", "@setxy;30;40"}, 30, 40},
        {"nl ohne Zahl geht zu Tabs 1", {"@settab;0;7", "@settab;1;11", "@setystep;4", "@setxy;50;20", "@nl"}, 11, 24},
        {"nl mit 0 geht zu Tabs 1", {"@settab;0;7", "@settab;1;11", "@setystep;4", "@setxy;50;20", "@nl;0"}, 11, 24},
        {"nl mit 3", {"@settab;3;33", "@setystep;4", "@setxy;50;20", "@NL;3"}, 33, 24},
        {"Befehl in anderer Schreibung", {"@SetXY;10;20", "@nExTlInE"}, 0, 20},
        {"erstes Gleichheitszeichen trennt", {"@setystep=4,5", "@setxy;10;20", "@nl"}, 0, 24},
        {"text kehrt zurueck", {"@setystep;6", "@setxy;10;20", "@text;ab"}, 10, 26},
        {"textt bleibt in der Zeile", {"@settab;2;40", "@setxy;10;20", "@textt;2;ab"}, 40 + 2 * Zeichen, 20},
        {"textl geht weiter", {"@setystep;6", "@settab;2;40", "@setxy;10;20", "@textl;2;ab"}, 40 + 2 * Zeichen, 26},
        {"hline laesst y", {"@setxy;10;20", "@hline;5;95;-2"}, 95, 20},
        {"vline laesst y", {"@setxy;10;20", "@vline;50;1;9"}, 50, 20},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        state().Tabs = {};
        state().YStep = 0;
        drucker = AufnahmeFlaeche(true);
        aufDrucker(f.zeilen);
        EXPECT_DOUBLE_EQ(drucker.CurrentX, f.x);
        EXPECT_DOUBLE_EQ(drucker.CurrentY, f.y);
    }
    // The second "=" of a line stays in the text.
    drucker = AufnahmeFlaeche(true);
    aufDrucker({"@text=a=b"});
    EXPECT_EQ(drucker.texte(), QStringList{QStringLiteral("a=b")});
}

TEST_F(VorlageTest, RulesAtTheirHeight)
{
    aufDrucker({"@setxy;1;20", "@hline;10;190", "@hline;10;190;-2", "@hline;10;190;30"});
    std::vector<double> y;
    for (const Aufnahme& a : drucker.aufnahmen)
        if (a.art == Aufnahme::Linie)
            y.push_back(a.y1);
    EXPECT_EQ(y, (std::vector<double>{0, 22, 30}));
}

TEST_F(VorlageTest, TwoColumnsWithTexttThenNextLine)
{
    aufDrucker({"@setystep;5", "@settab;1;10", "@settab;2;60", "@setxy;1;20", "@textt;1;eins", "@textt;2;zwei", "@nl", "@textt;1;drei"});
    const auto t = texte();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].y1, 20);
    EXPECT_EQ(t[1].y1, 20);
    EXPECT_EQ(t[1].x1, 60);
    EXPECT_EQ(t[2].y1, 25);
    EXPECT_EQ(t[2].x1, 10);
}

// The statics header: empty row, rule from 5 to 95, font row, heading, empty row.
TEST_F(VorlageTest, StaticsHeaderRuleAndEnlargedHeading)
{
    dienste().MachStatikListe = [](Druckliste& l, const Zeilenfilter&) {
        l.neu(5);
        l.Zeilen[2].Spalte = {QString(), RegelZeile, QStringLiteral("5"), QStringLiteral("95")};
        l.Zeilen[3].Spalte[1] = SchriftZeile;
        l.Zeilen[4].Spalte[1] = QStringLiteral("Statik");
    };
    aufDrucker({"@setfont;0;Arial;0;10", "@font;0", "@settabz;1", "@settab;1;10", "@setystep;5", "@setxy;1;20", "@statikliste",
                "@text;danach"});
    ASSERT_EQ(drucker.aufnahmen.size(), 6u);   // empty text, rule, heading, empty text, "danach", end
    const Aufnahme& regel = drucker.aufnahmen[1];
    EXPECT_EQ(regel.art, Aufnahme::Linie);
    EXPECT_EQ(regel.x1, 5);
    EXPECT_EQ(regel.x2, 95);
    EXPECT_EQ(regel.y1, 25);
    const Aufnahme& kopf = drucker.aufnahmen[2];
    EXPECT_EQ(kopf.text, QStringLiteral("Statik"));
    EXPECT_EQ(kopf.size, 13);
    EXPECT_EQ(kopf.y1, 30);
    EXPECT_EQ(drucker.aufnahmen[4].size, 10);
    EXPECT_EQ(drucker.aufnahmen[4].y1, 40);   // four line steps
}

TEST_F(VorlageTest, EnlargeMarkCarriesOverToTheNextListOfTheRun)
{
    dienste().MachStatikListe = [](Druckliste& l, const Zeilenfilter&) {
        l.neu(2);
        l.Zeilen[1].Spalte[1] = SchriftZeile;
        l.Zeilen[2].Spalte[1] = SchriftZeile;
    };
    infoZeilen({{QStringLiteral("gross")}, {QStringLiteral("normal")}});
    aufDrucker({"@setfont;0;Arial;0;10", "@font;0", "@settab;1;10", "@statikliste", "@infoliste"});
    const auto t = texte();
    ASSERT_EQ(t.size(), 4u);   // two columns each
    EXPECT_EQ(t[0].size, 16);
    // The second font row remembered the enlarged size: the font stays 3 points up.
    EXPECT_EQ(t[2].size, 13);
}

TEST_F(VorlageTest, PrintRowEdgeCases)
{
    struct Fall {
        const char* name;
        std::vector<QStringList> zeilen;
        int16_t spalten;
        int texte;
        double yDanach;
    };
    const Fall faelle[] = {
        {"leere Liste", {}, 2, 0, 20},
        {"keine Spalten", {{"a", "b"}, {"c", "d"}}, 0, 0, 30},
        {"Marke in anderer Schreibweise", {{"@HLINE", "5"}, {" @pfont3"}}, 1, 2, 30},
        {"mehr als zehn Spalten", {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}, 12, 10, 25},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        drucker = AufnahmeFlaeche(true);
        const std::vector<QStringList> zeilen = f.zeilen;
        const int16_t spalten = f.spalten;
        dienste().machPreisListe = [&](Druckliste& l) {
            l.neu(static_cast<int32_t>(zeilen.size()));
            for (size_t r = 0; r < zeilen.size(); ++r)
                for (int k = 0; k < zeilen[r].size(); ++k)
                    l.Zeilen[r + 1].Spalte[static_cast<size_t>(k) + 1] = zeilen[r][k];
        };
        aufDrucker({"@setystep;5", "@setxy;1;20", QStringLiteral("@settabz;%1").arg(spalten), "@preisliste"});
        EXPECT_EQ(static_cast<int>(drucker.aufnahmen.size()) - 1, f.texte);   // and the end of the document
        EXPECT_DOUBLE_EQ(drucker.CurrentY, f.yDanach);
    }
    // A stop never set (0) right-aligns at 0, left of the origin.
    drucker = AufnahmeFlaeche(true);
    state().Tabs = {};
    infoZeilen({{QStringLiteral("abc"), QStringLiteral("x")}});
    aufDrucker({"@infoliste"});
    ASSERT_FALSE(texte().empty());
    EXPECT_DOUBLE_EQ(texte()[0].x1, -3 * Zeichen);
}

// No two columns of a row run together, whatever their length: a text that would overlap one
// before it on its line, or come closer to it than a blank, gives way, and every other text stays
// at the template's stop. A placeholder ("-") moves nothing: it is left out where a text comes
// closer to it than four digits. On a page 100 wide (unless told), a character 1 wide (so is the blank), lines 5
// apart, the row at 20.
TEST_F(VorlageTest, ColumnsThatWouldTouchGiveWay)
{
    const QString a30(30, QLatin1Char('a'));
    struct Text {
        QString text;
        double x;
        double y;
    };
    const struct {
        const char* name;
        std::vector<int> tabs;
        QStringList zeile;
        std::vector<Text> erwartet;   // the texts drawn, in order
        double yDanach;
        int breite = 100;
    } faelle[] = {
        {"getrennt: an den Stopps", {10, -40, -60}, {"abcd", "12", "34"}, {{"abcd", 10, 20}, {"12", 38, 20}, {"34", 58, 20}}, 25},
        {"ein Blank Abstand reicht", {10, -40, -60}, {QString(27, 'a'), "12", "34"},
         {{QString(27, 'a'), 10, 20}, {"12", 38, 20}, {"34", 58, 20}}, 25},
        {"rechtsbündig rückt nach rechts", {10, -40, -60}, {a30, "12", "34"}, {{a30, 10, 20}, {"12", 41, 20}, {"34", 58, 20}}, 25},
        {"und schiebt den nächsten", {10, -40, -60}, {a30, "12345678901234567", "34"},
         {{a30, 10, 20}, {"12345678901234567", 41, 20}, {"34", 59, 20}}, 25},
        {"ohne Platz auf der Seite: die nächste Zeile", {10, -40, -60}, {QString(85, 'a'), "12", "34"},
         {{QString(85, 'a'), 10, 20}, {"12", 96, 20}, {"34", 58, 25}}, 30},
        {"linksbündig: die nächste Zeile", {10, 20, -60}, {"abcdefghijkl", "xy", "34"},
         {{"abcdefghijkl", 10, 20}, {"xy", 20, 25}, {"34", 58, 25}}, 30},
        {"ein leerer Text zählt nicht", {10, -40, -60}, {a30, " ", "34"}, {{a30, 10, 20}, {" ", 39, 20}, {"34", 58, 20}}, 25},
        // A text right-aligned at a stop of 0 ends at 0, left of the others: it touches nothing.
        {"ein Text, der nichts berührt, bleibt an seinem Stopp", {10, -120, 0}, {"X", "Y", "Z"},
         {{"X", 10, 20}, {"Y", 119, 20}, {"Z", -1, 20}}, 25, 200},
        // The price list's sum row: a long total is not set beside the dashes, which read as a
        // minus sign; a short one leaves them where they stand.
        {"Platzhalter weichen einer langen Zahl", {10, 30, -40, -60}, {"Summe", "-", "-", QString(31, '8')},
         {{"Summe", 10, 20}, {QString(31, '8'), 29, 20}}, 25},
        {"einer, dem die Zahl nahe kommt", {10, 30, -40, -60}, {"Summe", "-", "-", QString(24, '8')},
         {{"Summe", 10, 20}, {"-", 30, 20}, {QString(24, '8'), 36, 20}}, 25},
        {"und der andere", {10, 30, -40, -60}, {"Summe", "-", "-", QString(26, '8')},
         {{"Summe", 10, 20}, {QString(26, '8'), 34, 20}}, 25},
        {"eine kurze Zahl lässt sie stehen", {10, 30, -40, -60}, {"Summe", "-", "-", "12"},
         {{"Summe", 10, 20}, {"-", 30, 20}, {"-", 39, 20}, {"12", 58, 20}}, 25},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        drucker = AufnahmeFlaeche(true);
        const QStringList zeile = f.zeile;
        dienste().machPreisListe = [&](Druckliste& l) {
            l.neu(1);
            for (int k = 0; k < zeile.size(); ++k)
                l.Zeilen[1].Spalte[static_cast<size_t>(k) + 1] = zeile[k];
        };
        QStringList v = {QStringLiteral("@setscale;0;0;%1;100").arg(f.breite), "@setfont;0;Arial;0;2", "@font;0",
                         "@setystep;5"};
        for (size_t k = 0; k < f.tabs.size(); ++k)
            v << QStringLiteral("@settab;%1;%2").arg(k + 1).arg(f.tabs[k]);
        v << QStringLiteral("@settabz;%1").arg(f.tabs.size()) << "@setxy;1;20" << "@preisliste";
        aufDrucker(v);
        const auto t = texte();
        ASSERT_EQ(t.size(), f.erwartet.size());
        for (size_t k = 0; k < t.size(); ++k) {
            SCOPED_TRACE(k + 1);
            EXPECT_EQ(t[k].text, f.erwartet[k].text);
            EXPECT_DOUBLE_EQ(t[k].x1, f.erwartet[k].x);
            EXPECT_DOUBLE_EQ(t[k].y1, f.erwartet[k].y);
        }
        EXPECT_DOUBLE_EQ(drucker.CurrentY, f.yDanach);
    }
}

// A row that gives way onto a line below the page's bottom margin begins on the next page: on
// the printer the document ends before the row, which prints from the restart height. A row
// that fits on the last line stays there.
TEST_F(VorlageTest, ARowThatGivesWayAtThePagesEndBreaksThePageBeforeIt)
{
    dienste().machPreisListe = [](Druckliste& l) {
        l.neu(2);
        l.Zeilen[1].Spalte = {QString(), QStringLiteral("passt"), QStringLiteral("ja"), QStringLiteral("1")};
        l.Zeilen[2].Spalte = {QString(), QStringLiteral("abcdefghijkl"), QStringLiteral("xy"), QStringLiteral("34")};
    };
    aufDrucker({"@setscale;0;0;100;100", "@setfont;0;Arial;0;2", "@font;0", "@setystep;5", "@ymax;30",
                "@yumbruchstart;10", "@settab;1;10", "@settab;2;20", "@settab;3;-60", "@settabz;3", "@setxy;1;25",
                "@preisliste"});
    QStringList folge;
    for (const Aufnahme& a : drucker.aufnahmen)
        folge << (a.art == Aufnahme::Ende ? QStringLiteral("Ende")
                                          : QStringLiteral("%1@%2,%3").arg(a.text).arg(a.x1).arg(a.y1));
    EXPECT_EQ(folge, (QStringList{"passt@10,25", "ja@20,25", "1@59,25", "Ende", "abcdefghijkl@10,10", "xy@20,15",
                                  "34@58,15", "Ende"}));
}

TEST_F(VorlageTest, PageBreaksInThePreview)
{
    std::vector<std::unique_ptr<AufnahmeFlaeche>> seiten;
    QStringList titel;
    Vorschau v;
    v.seite = [&](int i) -> DrawingSurface* {
        while (static_cast<int>(seiten.size()) <= i)
            seiten.push_back(std::make_unique<AufnahmeFlaeche>());
        return seiten[static_cast<size_t>(i)].get();
    };
    v.beschrifte = [&](int i, const QString& t) { titel.append(QString::number(i) + QLatin1Char(':') + t); };
    std::vector<QStringList> zeilen;
    for (int i = 1; i <= 25; ++i)
        zeilen.push_back({QString::number(i)});
    infoZeilen(zeilen);
    druckeVorlage(vorlage({"@setscale;0;0;210;297", "@setfont;0;Arial;1;12", "@font;0", "@settab;1;10", "@setystep;10",
                           "@ymax;50", "@yUmbruchStart;15", "@setxy;1;20", "@infoliste"}),
                  DruckZiel{nullptr, &v}, 0);
    // 25 rows, page 1 holds rows 1..4 (y 20..50), each later page rows at 15..55: 11 pages, no limit.
    ASSERT_EQ(seiten.size(), 7u);
    EXPECT_EQ(titel.first(), QStringLiteral("1:Seite 2"));
    EXPECT_EQ(titel.last(), QStringLiteral("6:Seite 7"));
    const AufnahmeFlaeche& s2 = *seiten[1];
    EXPECT_EQ(s2.aufnahmen.front().art, Aufnahme::Leeren);
    EXPECT_DOUBLE_EQ(s2.scaleWidth(), 210);
    EXPECT_EQ(s2.fontSize(), 12);
    EXPECT_TRUE(s2.fontBold());
    EXPECT_EQ(s2.texte().first(), QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(s2.aufnahmen[1].y1, 15);
    // No end of document in the preview.
    for (const auto& s : seiten)
        for (const Aufnahme& a : s->aufnahmen)
            EXPECT_NE(a.art, Aufnahme::Ende);
}

// A face the template chooses on a later page of the preview lasts onto the pages after it.
TEST_F(VorlageTest, ThePreviewsNextPageKeepsTheFaceOfThePageBefore)
{
    std::vector<std::unique_ptr<AufnahmeFlaeche>> seiten;
    Vorschau v;
    v.seite = [&](int i) -> DrawingSurface* {
        while (static_cast<int>(seiten.size()) <= i)
            seiten.push_back(std::make_unique<AufnahmeFlaeche>());
        return seiten[static_cast<size_t>(i)].get();
    };
    infoZeilen(std::vector<QStringList>(6, QStringList{QStringLiteral("x")}));
    // Six rows: four on page 1 (20..50), two on page 2 (15, 25); then in Courier, two more on
    // page 2 (35, 45) and the rest on page 3 (and a page 4 begun after them).
    druckeVorlage(vorlage({"@setscale;0;0;210;297", "@setfont;0;Arial;1;12", "@font;0", "@settab;1;10", "@setystep;10",
                           "@ymax;50", "@yUmbruchStart;15", "@setxy;1;20", "@infoliste", "@setfont;1;Courier New;0;9",
                           "@font;1", "@infoliste"}),
                  DruckZiel{nullptr, &v}, 0);
    ASSERT_EQ(seiten.size(), 4u);
    const AufnahmeFlaeche& s3 = *seiten[2];
    EXPECT_EQ(s3.fontName(), QStringLiteral("Courier New"));
    EXPECT_EQ(s3.fontSize(), 9);
    EXPECT_FALSE(s3.fontBold());
    EXPECT_DOUBLE_EQ(s3.scaleWidth(), 210);
}

TEST_F(VorlageTest, TheTenPagePreviewStopsWithAProtocolLine)
{
    BildVorschau v(QSize(200, 280));
    Vorschau ziel = v.ziel();
    std::vector<QStringList> zeilen(200, QStringList{QStringLiteral("x")});
    infoZeilen(zeilen);
    druckeVorlage(vorlage({"@setystep;10", "@ymax;100", "@infoliste"}), DruckZiel{nullptr, &ziel}, 0);
    EXPECT_EQ(v.seiten.size(), 10u);
    EXPECT_EQ(v.beschriftungen.value(9), QStringLiteral("Seite 10"));
    EXPECT_TRUE(protHat(QStringLiteral("Vorschau: mehr als 10 Seiten, die übrigen zeigt nur der Ausdruck")));
}

// A font number the template never set, or set without a name, names no font: the preview page
// keeps its font and draws the text (a font of no family made the page's recording crash).
TEST_F(VorlageTest, AFontWithoutANameKeepsThePreviewPagesFont)
{
    struct Fall {
        QStringList schrift;
        double size;
    };
    const Fall faelle[] = {
        {{"@font;0"}, 14},                   // font 0 never set: no name, no size
        {{"@setfont;1;;0;9", "@font;1"}, 9}, // a name left empty, a size given
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schrift.join(QLatin1Char(' ')).toStdString());
        state().DruckFonts = {};
        BildVorschau v(QSize(200, 280));
        Vorschau ziel = v.ziel();
        druckeVorlage(vorlage(QStringList{"@setfont;2;Courier New;1;14", "@font;2"} + f.schrift +
                              QStringList{"@setxy;150;150", "@text;Stückliste"}),
                      DruckZiel{nullptr, &ziel}, 0);
        ASSERT_EQ(v.seiten.size(), 1u);
        SeitenAufnahme& seite = *v.seiten[0];
        EXPECT_EQ(seite.fontName(), QStringLiteral("Courier New"));
        EXPECT_EQ(seite.fontSize(), f.size);
        EXPECT_FALSE(seite.fontBold());
        const QImage bild = seite.bild();
        int dunkel = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                dunkel += qGray(bild.pixel(x, y)) < 128;
        EXPECT_GT(dunkel, 0) << "the text is drawn";
    }
}

TEST_F(VorlageTest, PageBreakOnThePrinterEndsTheDocumentAndKeepsTheFont)
{
    infoZeilen({{QStringLiteral("1")}, {QStringLiteral("2")}, {QStringLiteral("3")}});
    aufDrucker({"@setfont;0;Arial;1;12", "@font;0", "@setystep;10", "@ymax;25", "@yUmbruchStart;5", "@setxy;1;10", "@infoliste",
                "@Seitenumbruch", "@text;neu"});
    std::vector<Aufnahme::Art> arten;
    for (const Aufnahme& a : drucker.aufnahmen)
        arten.push_back(a.art);
    using A = Aufnahme;
    EXPECT_EQ(arten, (std::vector<Aufnahme::Art>{A::Text, A::Text, A::Text, A::Text, A::Ende, A::Text, A::Text, A::Ende, A::Text,
                                                 A::Ende}));
    const auto t = texte();
    EXPECT_EQ(t[4].y1, 5);
    EXPECT_EQ(t[4].size, 12);
    EXPECT_TRUE(t[4].bold);
}

TEST_F(VorlageTest, LayoutStateCarriesOverToTheNextRun)
{
    aufDrucker({"@ymax;250", "@settab;1;33", "@setystep;7", "@setfont;2;Arial;1;9"});
    const State& s = state();
    drucker = AufnahmeFlaeche(true);
    aufDrucker({"@font;2", "@nl"});
    EXPECT_EQ(s.YMax, 250);
    EXPECT_DOUBLE_EQ(drucker.CurrentX, 33);
    EXPECT_DOUBLE_EQ(drucker.CurrentY, 7);
    EXPECT_EQ(drucker.fontSize(), 9);
    // YMax alone falls back to 170, and only when it is 0.
    state().YMax = 0;
    aufDrucker({});
    EXPECT_EQ(s.YMax, 170);
}

TEST_F(VorlageTest, MissingTemplateDrawsNothing)
{
    druckeVorlage(dir.file(QStringLiteral("fehlt.dat")), DruckZiel{&drucker, nullptr}, 0);
    EXPECT_TRUE(drucker.aufnahmen.empty());
}

TEST_F(VorlageTest, RoofAndProjectRows)
{
    project::Dach& d = project::state().dach;
    d.Name = QStringLiteral("Süddach");
    d.PfettenDistanz = 900;
    d.Dachwinkel = 30.5f;
    d.Dachwinkel90 = 45;
    d.Dachwinkel180 = 30.5f;
    d.Dachwinkel270 = 45;
    d.Lastok = 1;
    project::state().projekt.KName = QStringLiteral("Muster");
    struct Fall {
        const char* name;
        int16_t pfetten;
        const char* art;
        const char* zeile;
        QStringList texte;
    };
    const Fall faelle[] = {
        {"Sparrendach Schluessel", 0, "Sattel", "@Dach;PfettenDistanz;;mm", {"Sparren Distanz", "900 mm"}},
        {"Pfettendach Schluessel", 1, "Sattel", "@Dach;PfettenDistanz;;mm", {"PfettenDistanz", "900 mm"}},
        {"Sparrendach Beschriftung", 0, "Sattel", "@Dach;PfettenDistanz;PFETTEN DISTANZ;mm", {"Sparren Distanz", "900 mm"}},
        {"Pfettendach Beschriftung", 1, "Sattel", "@Dach;PfettenDistanz;Pfetten distanz;mm", {"Pfetten distanz", "900 mm"}},
        {"Walmwinkel auf Walmdach", 0, "Walm", "@Dach;DachWinkelWalm;Winkel;°", {"Winkel", "30,5/45/30,5/45 °"}},
        {"Walmwinkel sonst nicht", 0, "Sattel", "@Dach;DachWinkelWalm;Winkel;°", {}},
        {"Name", 0, "Sattel", "@dach;NAME;Dach", {"Dach", "Süddach "}},
        {"Lastok", 0, "Sattel", "@Dach;Lastok", {"Lastok", " 1 "}},
        {"unbekannter Schluessel", 0, "Sattel", "@Dach;Farbe;Farbe", {"Farbe", " "}},
        {"Projekt", 0, "Sattel", "@Projekt;KName;Kunde", {"Kunde", "Muster "}},
        {"Projekt Dachnummern", 0, "Sattel", "@Projekt;DachNr();Dächer", {"Dächer", " "}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        d.Pfetten = f.pfetten;
        d.DachArt = QString::fromUtf8(f.art);
        drucker = AufnahmeFlaeche(true);
        druckeVorlage(vorlage({QString::fromUtf8(f.zeile)}), DruckZiel{&drucker, nullptr}, 0);
        QStringList erwartet;
        for (const QString& t : f.texte)
            erwartet.append(t);
        EXPECT_EQ(drucker.texte(), erwartet);
    }
}

TEST_F(VorlageTest, BillOfMaterialsAsksForPricesInThePreviewOnly)
{
    int preise = 0;
    TextIdListe gesehen{};
    dienste().FormPreise = [&] { ++preise; };
    dienste().machStueckliste = [&](Druckliste& l, const TextIdListe& ids) {
        gesehen = ids;
        EXPECT_EQ(state().ModulDicke, 0);
        state().ModulDicke = 40;
        l.neu(0);
    };
    state().ModulDicke = 35;
    const QString v = vorlage({"@SetTextId;1;NAME", "@SetTextId;2;STUECK", "@Stueckliste"});
    druckeVorlage(v, DruckZiel{&drucker, nullptr}, 0);
    EXPECT_EQ(preise, 0);
    EXPECT_EQ(gesehen[1], QStringLiteral("NAME"));
    EXPECT_EQ(gesehen[2], QStringLiteral("STUECK"));
    EXPECT_TRUE(state().DatumStueckliste.isValid());
    BildVorschau vorschau(QSize(100, 140));
    Vorschau ziel = vorschau.ziel();
    druckeVorlage(v, DruckZiel{nullptr, &ziel}, 0);
    EXPECT_EQ(preise, 1);
}

TEST_F(VorlageTest, StaticsFilterByVariant)
{
    Zeilenfilter filter{};
    dienste().MachStatikListe = [&](Druckliste&, const Zeilenfilter& f) { filter = f; };
    const QString v = vorlage({"@statikliste"});
    druckeVorlage(v, DruckZiel{&drucker, nullptr}, 0);
    EXPECT_EQ(filter, (Zeilenfilter{0, 0, 1, 1, 1, 0}));
    druckeVorlage(v, DruckZiel{&drucker, nullptr}, 1);
    EXPECT_EQ(filter, (Zeilenfilter{0, 0, 1, 1, 0, 0}));
}
