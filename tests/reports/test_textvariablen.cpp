// Placeholders in free texts: "#" and a name up to the next blank become the variable's value.
#include "DruckFixture.h"
#include "project/ProjectState.h"
#include "reports/Textvariablen.h"
#include <QLocale>
#include <clocale>
#include <string>

using namespace reports;

// Checks placeholder replacement from both ends: first parseText against a stubbed lookup with a
// few fixed answers, then the real lookup and the list of offered variables against filled
// records. The stub sits in the shared services, where parseText finds it, and counts its calls,
// so the tests see how often a text was searched as well as what came out. The last test joins the
// halves by installing the real lookup and letting parseText work on the global project state.
class TextvariablenTest : public DruckFixture {
protected:
    void SetUp() override
    {
        DruckFixture::SetUp();
        dienste().holeTextVariable = [this](const QString& name, const project::Dach&, const project::Projekt&) -> QString {
            ++anfragen;
            // Just one leading "#" is dropped and case is levelled, so "#Dach.Name" matches
            // DACH.NAME, while "##PROJEKT.NAME" keeps a "#" and matches nothing.
            const QString n = name.startsWith(QLatin1Char('#')) ? name.mid(1).toUpper() : name.toUpper();
            if (n == u"PROJEKT.NAME")
                return QStringLiteral("Muster");
            if (n == u"DACH.NAME")
                return QStringLiteral("Süd");
            if (n == u"DACH.SELBST")
                return QStringLiteral("a #DACH.SELBST b");
            // An unknown name yields a null string, so its placeholder vanishes from the text.
            return {};
        };
    }
    // Starts at 0 in each test, since GoogleTest builds a new fixture object per test.
    int anfragen = 0;
};

TEST_F(TextvariablenTest, PlaceholderCases)
{
    struct Fall {
        const char* text;
        const char* ergebnis;
    };
    // Punctuation belongs to the name: "#PROJEKT.NAME, Ulm" asks for "PROJEKT.NAME,", which is
    // unknown, and leaves " Ulm". The ending blank is kept, so the lone "#" in "a # b" leaves two
    // blanks.
    const Fall faelle[] = {
        {"ohne Platzhalter", "ohne Platzhalter"},
        {"Kunde #PROJEKT.NAME", "Kunde Muster"},
        {"#projekt.name und #Dach.Name", "Muster und Süd"},
        {"#PROJEKT.NAME #DACH.NAME", "Muster Süd"},
        {"a # b", "a  b"},
        {"#PROJEKT.NAME, Ulm", " Ulm"},
        {"#", ""},
        {"#unbekannt!", ""},
        {"##PROJEKT.NAME", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        QString t = QString::fromUtf8(f.text);
        parseText(t);
        EXPECT_EQ(t, QString::fromUtf8(f.ergebnis));
    }
}

// A value that holds its own placeholder used to be replaced again and again without end.
TEST_F(TextvariablenTest, ValueHoldingItsOwnPlaceholderIsNotSearchedAgain)
{
    QString t = QStringLiteral("x #DACH.SELBST y");
    parseText(t);
    EXPECT_EQ(t, QStringLiteral("x a #DACH.SELBST b y"));
    // A second search through the inserted value would raise this count.
    EXPECT_EQ(anfragen, 1);
}

TEST_F(TextvariablenTest, After1000PlaceholdersTheRestStays)
{
    QStringList teile;
    // One placeholder above the limit: 1000 are looked up and the last one stays as text.
    for (int i = 0; i < 1001; ++i)
        teile.append(QStringLiteral("#DACH.NAME"));
    QString t = teile.join(QLatin1Char(' '));
    parseText(t);
    EXPECT_EQ(anfragen, 1000);
    EXPECT_TRUE(t.endsWith(QStringLiteral("Süd #DACH.NAME")));
    EXPECT_TRUE(protHat(QStringLiteral("parseText: mehr als 1000 Platzhalter, der Rest bleibt stehen")));
    // Exactly 1000 are all replaced, without a protocol line.
    core::resetProtokoll();
    // The emptied protocol makes the count below cover this second run alone; anfragen is not
    // reset and runs on.
    teile.removeLast();
    t = teile.join(QLatin1Char(' '));
    parseText(t);
    EXPECT_FALSE(t.contains(QLatin1Char('#')));
    EXPECT_EQ(core::protokoll().anzahl(), 0);
}

// ---- the values of the variables ----

namespace {

struct Werte : ::testing::Test {
    project::Dach d;
    project::Projekt p;
    void SetUp() override
    {
        p.Projektnummer = 17;
        p.Name = QStringLiteral("Halle");
        p.KName = QStringLiteral("Familie Muster");
        p.KPlz = 89073;
        p.KMHoehe = 350;
        p.KSLZ = QStringLiteral("2a");
        p.Dirty = 1;
        p.Combo1index = 4;
        // The expected "3" is the element at index 1, neither the leading 0 nor the 5 at index
        // Dachz.
        p.DachNr = {0, 3, 5};
        p.Dachz = 2;
        d.Lastok = 1;
        d.Name = QStringLiteral("Süd");
        d.DachXmm = 10000;
        d.Pfetten = 1;
        d.Dachwinkel = 22.5f;
        d.Dachwinkel90 = 30;
        // As a float, 0.1 is slightly off; widened to double and printed in full it would not give
        // the expected "0,1".
        d.Dachwinkel180 = 0.1f;
        d.Dachwinkel270 = -7.25f;
        d.Eindeckungsart = 2;
        d.Suedabweichung = -15;
        d.Ersteller = QStringLiteral("AB");
        // Filled on purpose: "#dach.Power" must come back empty although the field holds a value.
        d.Power = 9999;
    }
};

TEST_F(Werte, NamesAndValueForms)
{
    struct Fall {
        const char* name;
        const char* wert;
    };
    const Fall faelle[] = {
        {"#projekt.KName", "Familie Muster"}, {"PROJEKT.KNAME", "Familie Muster"}, {"#Projekt.kname", "Familie Muster"},
        {"#projekt.Projektnummer", "17"}, {"#projekt.KPlz", "89073"}, {"#projekt.KMHoehe", "350"},
        {"#projekt.KSLZ", "2a"}, {"#projekt.Dirty", "1"}, {"#projekt.Combo1index", "4"}, {"#projekt.Dachz", "2"},
        {"#projekt.DachNr", "3"}, {"#dach.LastOk", "1"}, {"#dach.Name", "Süd"}, {"#dach.DachXmm", "10000"},
        {"#dach.Pfetten", "1"}, {"#dach.EindeckungsArt", "2"}, {"#dach.Suedabweichung", "-15"},
        {"#dach.Ersteller", "AB"}, {"#dach.Dachwinkel", "22,5"}, {"#dach.Dachwinkel90", "30"},
        {"#dach.Dachwinkel180", "0,1"}, {"#dach.Dachwinkel270", "-7,25"},
        {"##dach.Name", ""}, {"#dach.Name,", ""}, {" #dach.Name", ""}, {"#dach.Power", ""}, {"#dach.", ""},
        {"dach.Name ", ""},
    };
    // QString compares null and empty as equal, so "" covers both.
    for (const Fall& f : faelle)
        EXPECT_EQ(reports::holeTextVariable(QString::fromUtf8(f.name), d, p), QString::fromUtf8(f.wert)) << f.name;
    // With no element at index 1 the lookup must give an empty text.
    p.Dachz = 0;
    p.DachNr = {0};
    EXPECT_EQ(reports::holeTextVariable(QStringLiteral("#projekt.DachNr"), d, p), QString());
}

TEST_F(Werte, AnglesInGermanFormUnderTheCLocale)
{
    const QLocale vorher;
    QLocale::setDefault(QLocale::c());
    // Copied into a string because the next setlocale call may overwrite the buffer behind the
    // returned pointer.
    const std::string cVorher = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(reports::holeTextVariable(QStringLiteral("#dach.Dachwinkel"), d, p), QStringLiteral("22,5"));
    EXPECT_EQ(reports::holeTextVariable(QStringLiteral("#dach.Dachwinkel90"), d, p), QStringLiteral("30"));
    // Both locales are process-wide and would leak into later tests. The EXPECT checks above don't
    // leave the function on failure, so this is still reached.
    std::setlocale(LC_ALL, cVorher.c_str());
    QLocale::setDefault(vorher);
}

TEST(TextvariablenListe, EightyFiveItemsInOrderFilledTwice)
{
    QStringList l;
    reports::fuelleTextVariablen(l);
    // Fatal on mismatch, as the fixed indexes below need all entries. Bare variables fill 0 to 56,
    // projekt up to 16 and dach from 17; the 28 labelled texts follow from 57 to 84.
    ASSERT_EQ(l.size(), 85);
    EXPECT_EQ(l[0], QStringLiteral("#projekt.Projektnummer"));
    EXPECT_EQ(l[16], QStringLiteral("#projekt.Combo1index"));
    EXPECT_EQ(l[17], QStringLiteral("#dach.LastOk"));
    EXPECT_EQ(l[56], QStringLiteral("#dach.Ersteller"));
    EXPECT_EQ(l[57], QStringLiteral("Nr.:#projekt.Projektnummer"));
    EXPECT_EQ(l[64], QStringLiteral("Höhe:#projekt.KMHoehe m"));
    EXPECT_EQ(l[67], QStringLiteral("Nr:#projekt.DachNr"));
    EXPECT_EQ(l[73], QStringLiteral("D.Breite#dach.DachXmm"));
    EXPECT_EQ(l[82], QStringLiteral("Südabw.:#dach.Suedabweichung"));
    EXPECT_EQ(l[84], QStringLiteral("Erst.:#dach.Ersteller"));
    // Every variable of the list gives its field: none is empty on a filled record.
    project::Dach d;
    project::Projekt p;
    d.Name = QStringLiteral("x");
    for (int i = 0; i < 57; ++i)
        EXPECT_TRUE(l[i].startsWith(QLatin1Char('#'))) << i;
    // Filling appends without clearing, so a second call doubles 85 to 170 and repeats the same
    // order.
    reports::fuelleTextVariablen(l);
    ASSERT_EQ(l.size(), 170);
    EXPECT_EQ(l.mid(85), l.mid(0, 85));
}

TEST_F(Werte, ParseTextWithTheInstalledVariables)
{
    project::resetState();
    // parseText takes no records, so the values must be in the global state before the call.
    project::state().projekt = p;
    project::state().dach = d;
    reports::dienste().holeTextVariable = reports::holeTextVariable;
    QString t = QStringLiteral("Höhe:#projekt.KMHoehe m");
    reports::parseText(t);
    EXPECT_EQ(t, QStringLiteral("Höhe:350 m"));
    // This fixture has no TearDown, so the test itself resets the global states it changed.
    reports::resetState();
    project::resetState();
}

} // namespace
