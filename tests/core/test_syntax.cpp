#include "common/TestSupport.h"
#include "core/Syntax.h"
#include <QDir>
#include <gtest/gtest.h>

namespace {

struct SplitCase {
    const char* line;
    int count;
    QStringList fields;   // fields 1..n expected
};

} // namespace

TEST(SplitMitQuotes, FieldsAndCounts)
{
    const SplitCase cases[] = {
        {"Key", 1, {"Key", ""}},
        {"Key;", 2, {"Key", "", ""}},
        {"  Name ;  Wert  ", 2, {"Name", "Wert", ""}},
        {"Name;\"  a b  \"", 2, {"Name", "a b", ""}},
        {"Pfad;\"c:\\a;b\";3", 3, {"Pfad", "c:\\a;b", "3", ""}},
        {"Name;\"a;b\"", 3, {"Name", "a;b", ""}},
        {"A;\"x;y;z", 3, {"A", "x;y;", ""}},
    };
    for (const auto& c : cases) {
        FeldListe f;
        const int n = splitMitQuotes(QString::fromUtf8(c.line), f, 10, ";");
        EXPECT_EQ(n, c.count) << c.line;
        for (int i = 0; i < c.fields.size(); ++i)
            EXPECT_EQ(f.value(i + 1), c.fields[i]) << c.line << " field " << i + 1;
    }
}

TEST(SplitMitQuotes, UnpairedQuoteSwallowsRestWithoutLastCharacter)
{
    FeldListe f;
    const int n = splitMitQuotes("A;b\"c;d;e", f, 10, ";");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(f[1], "A");
    EXPECT_EQ(f[2], "b\"c;d;");
    EXPECT_EQ(f[3], "");
}

TEST(SplitMitQuotes, MoreFieldsThanRoom)
{
    FeldListe f;
    EXPECT_EQ(splitMitQuotes("1;2;3;4;5;6;7;8;9;10;11", f, 10, ";"), 11);
    EXPECT_EQ(f[10], "10");
    EXPECT_EQ(f.size(), 11);
    EXPECT_EQ(splitMitQuotes("1;2;3;4;5;6;7;8;9;10;11;12;13", f, 10, ";"), 12);
}

TEST(SplitMitQuotes, EmptyLineLeavesListUnchanged)
{
    FeldListe f;
    splitMitQuotes("Breite;100", f, 10, ";");
    EXPECT_EQ(splitMitQuotes("", f, 10, ";"), 0);
    EXPECT_EQ(f[1], "Breite");
    EXPECT_EQ(f[2], "100");
}

TEST(SplitKurz, ColourSetGivesEmptyLastField)
{
    QString text;
    for (int i = 0; i < 18; ++i)
        text += QString::number(i * 10) + "/";
    FeldListe f;
    EXPECT_EQ(splitkurz(text, f, 100, "/"), 19);
    EXPECT_EQ(f[18], "170");
    EXPECT_EQ(f[19], "");
    EXPECT_EQ(splitkurz("", f, 100, "/"), 1);
    EXPECT_EQ(f[1], "");
}

TEST(SplitWoerterGross, Delimiters)
{
    FeldListe w;
    EXPECT_EQ(splitWoerterGross("Bad - Homburg", w, 10, " ,;-/"), 3);
    EXPECT_EQ(w[1], "BAD");
    EXPECT_EQ(w[2], "");
    EXPECT_EQ(w[3], " HOMBURG");
    EXPECT_EQ(splitWoerterGross("Halle, Saale", w, 10, " ,;-/"), 2);
    EXPECT_EQ(w[1], "HALLE");
    EXPECT_EQ(w[2], " SAALE");
    EXPECT_EQ(splitWoerterGross("St.", w, 10, " ,;-/"), 1);
    EXPECT_EQ(w[1], "ST");
}

TEST(NumberText, Forms)
{
    struct Case { double v; bool single; const char* text; };
    const Case cases[] = {
        {12, false, " 12"}, {-3, false, "-3"}, {0.5, false, " .5"}, {-0.5, false, "-.5"},
        {0, false, " 0"}, {1234.5, false, " 1234.5"}, {0.001, false, " .001"},
        {1e15, false, " 1E+15"}, {123456789012345.0, false, " 123456789012345"},
        {1.1f, true, " 1.1"}, {12345678.0, true, " 1.234568E+07"}, {1e-6, false, " 1E-06"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.single ? zahlTextS(static_cast<float>(c.v)) : zahlTextD(c.v), QString(c.text)) << c.v;
    EXPECT_EQ(zahlTextL(7), " 7");
    EXPECT_EQ(zahlDruck(-7), "-7 ");
}

TEST(NumberReading, ValRules)
{
    struct Case { const char* text; double v; };
    const Case cases[] = {
        {" 12", 12}, {"1 2 3", 123}, {"12,5", 12}, {"-.5", -0.5}, {"&H10", 16}, {"&o17", 15},
        {"&HFFFF", -1}, {"1e3", 1000}, {"2D2", 200}, {"abc", 0}, {"3x", 3}, {"", 0}, {"1.2.3", 1.2},
        {"\t4\n5", 45},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(zahlWert(c.text), c.v) << c.text;
    EXPECT_EQ(zahlLong("2.5"), 2);
    EXPECT_EQ(zahlLong("3.5"), 4);
    EXPECT_EQ(zahlInt("-2.5"), -2);
    EXPECT_FALSE(zahlIntPruef("40000").has_value());
}

TEST(LeadingNumbers, Cases)
{
    EXPECT_FLOAT_EQ(fuehrendeZahl("12 Muster"), 12);
    EXPECT_FLOAT_EQ(fuehrendeZahl("P17"), 17);
    EXPECT_FLOAT_EQ(fuehrendeZahl("Muster"), 0);
    EXPECT_FLOAT_EQ(fuehrendeZahl("12,5"), 12);
    EXPECT_FLOAT_EQ(fuehrendeZahl("0"), 0);
    EXPECT_EQ(fuehrendeZahlLong("2.5 x"), 2);
    EXPECT_EQ(fuehrendeZahlLong("  3.5"), 4);
}

TEST(KeyLines, EqualsOnlyBeforeTheFirstSemicolonSeparates)
{
    EXPECT_EQ(normalisiereKeyZeile("Raster=20"), "Raster;20");
    EXPECT_EQ(normalisiereKeyZeile("Name;\"a=b\""), "Name;\"a=b\"");
    EXPECT_EQ(normalisiereKeyZeile("Name;a=b"), "Name;a=b");
}

TEST(ExistiertDatei, FilesOnlyWildcardsAndCase)
{
    testsupport::ScratchDir dir;
    testsupport::writeBytes(dir.file("bauteile/desk.bau"), "x");
    QDir().mkpath(dir.file("ordner"));
    EXPECT_TRUE(existiertDatei("BAUTEILE\\*.bau"));
    EXPECT_TRUE(existiertDatei("Bauteile\\DESK.BAU"));
    EXPECT_FALSE(existiertDatei("ordner"));
    EXPECT_FALSE(existiertDatei(""));
    EXPECT_FALSE(existiertDatei("bauteile\\*.dac"));
    NullZeichen() = QString(QChar(0));
    EXPECT_FALSE(existiertDatei(QString(QChar(0)) + "x"));
    NullZeichen().clear();
}
