/*
 * Pins down how text is split into fields, how numbers are written, read and rounded, how key
 * lines are read from files and how file names are looked up. Almost every test walks a table of
 * inputs and expected results, and the message or trace on a failed check names the input. Field
 * lists count from 1, so the first field sits at index 1 and a list with room for ten fields has
 * eleven entries. The rounding tests change the FPU mode of the running program and must put it
 * back. The file tests write into a scratch directory first and then ask for the same files in
 * other spellings.
 */
#include "common/TestSupport.h"
#include "core/Syntax.h"
#include <QDir>
#include <array>
#include <cfenv>
#include <cmath>
#include <random>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The count is the return value of the split and is checked apart from the fields, because the two
// can differ in length: "Key" gives count 1, yet field 2 is listed as empty.
struct SplitCase {
    const char* line;
    int count;
    QStringList fields;   // fields 1..n expected (the one after the last included where it matters)
};

// Shifts by one: expected[0] is compared with field 1. Fields beyond the expected ones are not
// looked at, so an empty list checks nothing here and leaves the case to its count.
void expectFields(const FeldListe& f, const QStringList& expected, const char* line)
{
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(f.value(i + 1), expected[i]) << line << " field " << i + 1;
}

// Both ends belong to the range: numbered(1, 3) gives "1", "2", "3". With from greater than to the
// list is empty.
QStringList numbered(int from, int to)
{
    QStringList l;
    for (int i = from; i <= to; ++i)
        l.append(QString::number(i));
    return l;
}

} // namespace

TEST(SplitMitQuotes, FieldsAndCounts)
{
    const SplitCase cases[] = {
        // only a key, with and without ";": field 2 is empty
        {"Key", 1, {"Key", ""}},
        {"Key;", 2, {"Key", "", ""}},
        // blanks around keys and values go; quotes and the blanks inside them go
        {"  Name ;  Wert  ", 2, {"Name", "Wert", ""}},
        {"Name;\"  a b  \"", 2, {"Name", "a b", ""}},
        {"Name; \"x\" ", 2, {"Name", "x", ""}},
        // tabs are no blanks
        {"Name;\tx\t", 2, {"Name", "\tx\t", ""}},
        // a quoted ";" between two fields: the count is the number of fields
        {"Pfad;\"c:\\a;b\";3", 3, {"Pfad", "c:\\a;b", "3", ""}},
        // a quoted ";" at the end: one extra empty field
        {"Name;\"a;b\"", 3, {"Name", "a;b", ""}},
        {"Bild;\"x;y;z.bmp\"", 3, {"Bild", "x;y;z.bmp", ""}},
        // a quote without partner takes the rest without the line's last character
        {"A;b\"c;d;e", 3, {"A", "b\"c;d;", ""}},
        {"A;\"x;y;z", 3, {"A", "x;y;", ""}},
        // a closing quote without an opening one stays
        {"A;b\"", 2, {"A", "b\"", ""}},
        {"A;\"\"", 2, {"A", "", ""}},
        {";", 2, {"", "", ""}},
        {";;", 3, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        // A fresh list for each case. A list used again keeps old entries, as a later test shows,
        // and would mix the cases.
        FeldListe f;
        const int n = splitMitQuotes(QString::fromUtf8(c.line), f, 10, ";");
        EXPECT_EQ(n, c.count) << c.line;
        expectFields(f, c.fields, c.line);
    }
}

TEST(SplitMitQuotes, MoreFieldsThanRoomAreCountedNotStored)
{
    struct Case { int fields; int count; };
    // Up to eleven fields the count is exact, one more than the room for ten. Beyond that it is
    // one less than the true number: 12 fields give 11, and 20 give 19. A count above 10 therefore
    // says that there were too many fields, not how many.
    const Case cases[] = {{10, 10}, {11, 11}, {12, 11}, {13, 12}, {20, 19}};
    for (const auto& c : cases) {
        FeldListe f;
        const int n = splitMitQuotes(numbered(1, c.fields).join(';'), f, 10, ";");
        EXPECT_EQ(n, c.count) << c.fields;
        // Indices 0 to 10, however long the line was.
        EXPECT_EQ(f.size(), 11) << c.fields;
        EXPECT_EQ(f[10], "10") << c.fields;   // field 10 ends at the tenth separator
    }
}

// The views form writes into exactly maxFields + 1 views: a line with one field more than room,
// quoted or not, must not write past them (found by the fuzzer on a component file line).
TEST(SplitMitQuotes, ViewsNeverWritePastTheCallersRoom)
{
    // The lines are UTF-16 literals, so a view can point straight into them. They live as long as
    // the program, which keeps the views in felder valid after the call.
    struct Case { const char16_t* line; int count; const char16_t* zweites; };
    const Case cases[] = {
        {u"a;b", 2, u"b"}, {u"a;b;c", 3, u"b"}, {u"a;b;c;d", 3, u"b"},
        {u"a;\"b;x\";c", 3, u"b;x"}, {u"a;\"b\";c;d", 3, u"b"},
    };
    for (const auto& c : cases) {
        // Room for maxFields = 2 plus the unused index 0. The function gets a bare pointer and
        // cannot see this size, so the 2 in the call and the 3 here have to change together.
        std::array<QStringView, 3> felder{};
        EXPECT_EQ(splitMitQuotesAnsichten(QStringView(c.line), u";", 2, felder.data()), c.count)
            << QString::fromUtf16(c.line).toStdString();
        EXPECT_EQ(felder[1], u"a");
        EXPECT_EQ(felder[2], QStringView(c.zweites)) << QString::fromUtf16(c.line).toStdString();
    }
}

TEST(SplitMitQuotes, ReusedListKeepsEntriesBeyondTheFieldAfterTheLast)
{
    // One list serves all three calls on purpose: each check depends on what the calls before it
    // left behind, so the order matters.
    FeldListe f;
    EXPECT_EQ(splitMitQuotes("a;b;c;d;e", f, 10, ";"), 5);
    EXPECT_EQ(splitMitQuotes("x;y", f, 10, ";"), 2);
    EXPECT_EQ(f[1], "x");
    EXPECT_EQ(f[2], "y");
    EXPECT_EQ(f[3], "");    // the field after the last one is cleared
    EXPECT_EQ(f[4], "d");   // the rest stays from the line before
    EXPECT_EQ(f[5], "e");
    // an empty line gives count 0 and leaves the whole list as it was
    EXPECT_EQ(splitMitQuotes("", f, 10, ";"), 0);
    EXPECT_EQ(f[1], "x");
    EXPECT_EQ(f[2], "y");
}

TEST(SplitMitQuotes, CallerSizedListReceivesOnlyWhatFits)
{
    // The size of a list that already has entries is the limit here, not the 10 passed in. Five
    // fields are counted, three are stored, and the list does not grow.
    FeldListe f = {"", "", "", ""};   // room for fields 1..3
    EXPECT_EQ(splitMitQuotes("a;b;c;d;e", f, 10, ";"), 5);
    EXPECT_EQ(f.size(), 4);
    EXPECT_EQ(f[3], "c");
    // Thirteen entries are more than the eleven that ten fields need. The list is not cut down,
    // and the last entry survives.
    FeldListe g = {"", "", "", "", "", "", "", "", "", "", "", "", "old13"};   // bigger than maxFields
    EXPECT_EQ(splitMitQuotes("a;b", g, 10, ";"), 2);
    EXPECT_EQ(g.size(), 13);
    EXPECT_EQ(g[12], "old13");
}

TEST(SplitMitQuotes, OtherSeparators)
{
    // The separator and the room vary per case. The blank separator is the special one: three
    // blanks in a row part two fields, whereas ";;" in the first test yields empty fields.
    struct Case { const char* text; const char* sep; int max; int count; QStringList fields; };
    const Case cases[] = {
        {"1/2/3", "/", 5000, 3, {"1", "2", "3"}},
        {"a, b ,c", ",", 5, 3, {"a", "b", "c"}},
        // a blank separator skips runs of blanks
        {"a   b c", " ", 10, 3, {"a", "b", "c"}},
        {"a \"b c\" d", " ", 10, 3, {"a", "b c", "d"}},
        // a separator of several characters
        {"a::b::\"c::d\"", "::", 10, 4, {"a", "b", "c::d", ""}},
    };
    for (const auto& c : cases) {
        FeldListe f;
        EXPECT_EQ(splitMitQuotes(c.text, f, c.max, c.sep), c.count) << c.text;
        expectFields(f, c.fields, c.text);
    }
}

TEST(SplitMitQuotes, ManyFieldsStayFast)
{
    // Lists of values are split with room for 5000 fields.
    QString text = numbered(1, 5000).join('/');
    // The quoted "x/y" becomes field 1 and pushes the numbers up by one, so field 5000 holds
    // "4999". The number 5000 is field 5001, which is counted but has no place.
    text.prepend("\"x/y\"/");
    FeldListe f;
    EXPECT_EQ(splitMitQuotes(text, f, 5000, "/"), 5001);
    EXPECT_EQ(f[1], "x/y");
    EXPECT_EQ(f[5000], "4999");
}

TEST(SplitKurz, PlainSplit)
{
    struct Case { const char* text; int max; int count; QStringList fields; };
    // This split knows neither quotes nor trimming: the "/" inside the quotes separates, and
    // blanks stay. Empty text counts as one empty field, where splitMitQuotes gives 0. The count
    // ends at max + 1: four fields with room for two give 3.
    const Case cases[] = {
        {"", 100, 1, {""}},
        {"a/b", 100, 2, {"a", "b"}},
        {" a / \"b/c\" ", 100, 3, {" a ", " \"b", "c\" "}},
        {"1/2/3/4", 2, 3, {"1", "2"}},
        {"1/2", 2, 2, {"1", "2"}},
    };
    for (const auto& c : cases) {
        FeldListe f;
        EXPECT_EQ(splitkurz(c.text, f, c.max, "/"), c.count) << c.text;
        expectFields(f, c.fields, c.text);
        // The list has max + 1 entries whatever the text holds, even for a single field.
        EXPECT_EQ(f.size(), c.max + 1);
    }
}

TEST(SplitKurz, ColourSetGivesEmptyLastFieldAndClearsTheList)
{
    QString text;
    // Eighteen numbers from 0 to 170, each followed by "/". The last slash opens a nineteenth
    // field, which is empty and still counts.
    for (int i = 0; i < 18; ++i)
        text += QString::number(i * 10) + "/";
    FeldListe f;
    EXPECT_EQ(splitkurz(text, f, 100, "/"), 19);
    EXPECT_EQ(f[18], "170");
    EXPECT_EQ(f[19], "");
    EXPECT_EQ(splitkurz("5", f, 100, "/"), 1);
    EXPECT_EQ(f[1], "5");
    EXPECT_EQ(f[2], "");   // emptied, unlike splitMitQuotes
}

TEST(SplitWoerterGross, Delimiters)
{
    struct Case { const char* text; int count; QStringList words; };
    // A blank right after another delimiter belongs to the next word, hence " SAALE" and "
    // HOMBURG". A "-" after a blank does separate, which gives the empty word in the middle of
    // "Bad - Homburg". The dot of "St." vanishes although it is not in the delimiter list.
    const Case cases[] = {
        {"Bad - Homburg", 3, {"BAD", "", " HOMBURG"}},
        {"Halle, Saale", 2, {"HALLE", " SAALE"}},
        {"St.", 1, {"ST"}},
        {"Neustadt", 1, {"NEUSTADT"}},
        {"Ost-", 2, {"OST", ""}},
        {"a/b", 2, {"A", "B"}},
        {"", 0, {}},
        {"a b c d", 4, {"A", "B", "C", "D"}},
    };
    for (const auto& c : cases) {
        FeldListe w;
        EXPECT_EQ(splitWoerterGross(c.text, w, 10, " ,;-/"), c.count) << c.text;
        expectFields(w, c.words, c.text);
    }
    FeldListe w;
    EXPECT_EQ(splitWoerterGross("a b c d", w, 2, " "), 4);   // counted beyond the room
    EXPECT_EQ(w[2], "B");
}

TEST(SmallCounts, QuotesAndEven)
{
    struct Q { const char* text; int n; int count; };
    // The number limits how many characters are searched from the start: the first three of
    // "a";"b" hold two quotes. A limit beyond the end takes in the whole text, and zero or a
    // negative one finds nothing.
    const Q qs[] = {{"\"a\";\"b\"", 3, 2}, {"\"a\";\"b\"", 100, 4}, {"abc", 3, 0}, {"\"", 0, 0}, {"\"\"", -1, 0}};
    for (const auto& c : qs)
        EXPECT_EQ(zaehleQuotes(c.text, c.n), c.count) << c.text << " " << c.n;
    struct E { float x; int even; };
    // The result is 1 or 0. Values with a fraction count as not even: 2.5 gives 0 and is not
    // rounded to 2 first.
    const E es[] = {{0, 1}, {2, 1}, {-4, 1}, {3, 0}, {2.5f, 0}, {-1, 0}, {1e9f, 1}};
    for (const auto& c : es)
        EXPECT_EQ(istGerade(c.x), c.even) << c.x;
}

TEST(NumberText, Forms)
{
    struct Case { double v; bool single; const char* text; };
    // A blank stands where a minus would, and the zero before the point is dropped. A double shows
    // up to 15 significant digits and a single up to 7, after which the exponent form takes over:
    // 1234567 stays plain as a single, while 12345678 becomes 1.234568E+07.
    const Case cases[] = {
        {12, false, " 12"}, {-3, false, "-3"}, {0.5, false, " .5"}, {-0.5, false, "-.5"},
        {-0.25, false, "-.25"}, {0, false, " 0"}, {1234.5, false, " 1234.5"}, {0.001, false, " .001"},
        {1e15, false, " 1E+15"}, {123456789012345.0, false, " 123456789012345"},
        {1.0 / 3.0, false, " .333333333333333"}, {-2.5e-7, false, "-2.5E-07"}, {1e-6, false, " 1E-06"},
        {1.1f, true, " 1.1"}, {1.0f / 3.0f, true, " .3333333"}, {1234567.0f, true, " 1234567"},
        {12345678.0, true, " 1.234568E+07"}, {10000000.0, true, " 1E+07"}, {-0.1f, true, "-.1"},
        {2500.0f, true, " 2500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.single ? zahlTextS(static_cast<float>(c.v)) : zahlTextD(c.v), QString(c.text)) << c.v;
    EXPECT_EQ(zahlTextL(7), " 7");
    EXPECT_EQ(zahlTextL(-7), "-7");
    // The print forms add a blank at the end, and those with decimals use a comma instead of the
    // point.
    EXPECT_EQ(zahlDruck(-7), "-7 ");
    EXPECT_EQ(zahlDruck(0), " 0 ");
    EXPECT_EQ(zahlDruckS(0.5f), " ,5 ");
    EXPECT_EQ(zahlDruckD(-1.25), "-1,25 ");
}

// Figures that a large roof pushes past seven digits keep the decimals a smaller one shows;
// below 100 000 they read as a single always read.
TEST(NumberText, LargeFiguresKeepTheirDecimals)
{
    // The same value goes through both forms: the list form has a comma, a zero before it and no
    // blank for the sign, the other follows the rules of zahlTextD.
    struct Fall {
        double v;
        int stellen;
        const char* liste;   // listenZahl
        const char* str;     // zahlTextStellen
    };
    // Below 100 000 the number of places asked for has no effect: 0.001234567 keeps nine decimals
    // although 3 are asked. From there on it is the upper limit, and zeros at the end are dropped,
    // so -123456.5 shows one decimal.
    const Fall faelle[] = {
        {99999.99, 3, "99999,99", " 99999.99"},              // below: seven digits as before
        {1234.5678, 3, "1234,568", " 1234.568"},
        {0.001234567, 3, "0,001234567", " .001234567"},
        {100237.82, 3, "100237,82", " 100237.82"},
        {100000.0, 3, "100000", " 100000"},                  // no comma without decimals
        {-123456.5, 3, "-123456,5", "-123456.5"},
        {12345678.125, 3, "12345678,125", " 12345678.125"},  // no exponent
        {263812.659, 2, "263812,66", " 263812.66"},          // rounded to the places asked
        {999999999999.0, 0, "999999999999", " 999999999999"},
        {1.26e12, 3, "1,26E+12", " 1.26E+12"},               // beyond the fixed form: as before
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.v);
        EXPECT_EQ(listenZahl(f.v, f.stellen), QString::fromUtf8(f.liste));
        EXPECT_EQ(zahlTextStellen(f.v, f.stellen), QString::fromUtf8(f.str));
    }
    // A single as stored prints its own shortest digits, not its binary value's.
    EXPECT_EQ(listenZahlS(123456.78f), QStringLiteral("123456,78"));
    EXPECT_EQ(listenZahlS(19.99f), QStringLiteral("19,99"));
    EXPECT_EQ(listenZahlS(-100000.5f), QStringLiteral("-100000,5"));
}

TEST(NumberText, FixedPointCharactersMatchTheTextOfTheDouble)
{
    // k / 10^stellen has at most 15 significant digits, so the double nearest to it prints as
    // exactly these digits: the characters come without converting a double.
    std::vector<int64_t> ganze = {0,     1,      -1,       5,        -5,        9,          10,          99,
                                  100,   101,    -999,     1000,     1001,      120,        123450,      -1230,
                                  99999, 100000, 10000000, 123456789012345,     -123456789012345,    999999999999999,
                                  -999999999999999,        100000000000000,     4503599627370496 / 10};
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937_64 zufall(20261215);
    for (int i = 0; i < 20000; ++i) {
        // The number of digits is drawn first, 1 to 15, and then a value below that power of ten.
        // Drawing from the whole range at once would give hardly any short numbers.
        const int stellen = static_cast<int>(zufall() % 15) + 1;
        int64_t grenze = 1;
        for (int s = 0; s < stellen; ++s)
            grenze *= 10;
        const auto k = static_cast<int64_t>(zufall() % static_cast<uint64_t>(grenze));
        ganze.push_back(zufall() % 2 == 0 ? k : -k);
    }
    for (int stellen = 0; stellen <= 3; ++stellen) {
        // A power of ten that a double holds exactly, as it does each k of at most 15 digits. The
        // division below therefore gives the double nearest to the decimal value: k = -1230 with
        // two places is -12.3.
        double teiler = 1;
        for (int s = 0; s < stellen; ++s)
            teiler *= 10;
        for (const int64_t k : ganze) {
            char zeichen[ZahlZeichenMax];
            const int n = zahlZeichenFestkomma(k, stellen, zeichen);
            // The text is built from the returned length n, so the check does not need a
            // terminating zero in the buffer.
            EXPECT_EQ(QString::fromLatin1(zeichen, n), zahlTextD(static_cast<double>(k) / teiler)) << k << " " << stellen;
        }
    }
}

TEST(NumberText, ReadsBackToTheSameValue)
{
    const double ds[] = {0.1, -123.456, 1e-9, 6.02214076e23, 987654321.125, -0.000123};
    // Fifteen digits do not identify every double, which can need 17, so the value read back may
    // differ in its last bits. The tolerance grows with the value.
    for (double d : ds)
        EXPECT_NEAR(zahlWert(zahlTextD(d)), d, std::abs(d) * 1e-14) << d;
    // The last two lie near the ends of the single range: 3.4e38 just below the largest value,
    // 1.17e-38 just under the smallest normal one.
    const float fs[] = {0.1f, -123.456f, 3.4e38f, 1.17e-38f};
    for (float f : fs)
        EXPECT_FLOAT_EQ(zahlSingle(zahlTextS(f)), f) << f;
}

TEST(NumberReading, ValRules)
{
    struct Case { const char* text; double v; };
    // Blanks, tabs and line feeds inside a number are skipped, but a carriage return or a comma
    // ends it. An exponent without digits is ignored, so "1e+" is 1. Hex and octal values that fit
    // in 16 bits are read as signed 16-bit numbers: &HFFFF is -1, while &H10000 is 65536.
    const Case cases[] = {
        {" 12", 12}, {"1 2 3", 123}, {"12,5", 12}, {"-.5", -0.5}, {"+7", 7}, {"- 3", -3},
        {"&H10", 16}, {"&o17", 15}, {"&h1G", 1}, {"&H", 0}, {"& H10", 16},
        {"&HFFFF", -1}, {"&H10000", 65536}, {"&HFFFFFFFF", -1}, {"&O177777", -1}, {"&O8", 0},
        {"1e3", 1000}, {"2D2", 200}, {"1 E -2", 0.01}, {"1e", 1}, {"1e+", 1}, {"3.5E2x", 350},
        {"abc", 0}, {"3x", 3}, {"", 0}, {"1.2.3", 1.2}, {".", 0}, {"--5", 0}, {"\t4\n5", 45},
        {"5\r6", 5}, {"123456789012345", 123456789012345.0}, {"-1234567890123456", -1234567890123456.0},
        {"99999999999999999999", 1e20}, {" 2147483648 ", 2147483648.0}, {"12-3", 12}, {"7 d", 7},
        {"8 e1", 80}, {"12 .5", 12.5}, {"+ -4", 0}, {"3\u00e4", 3}, {"-0", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(zahlWert(QString::fromUtf8(c.text)), c.v) << c.text;
    // -0.0 and 0.0 compare as equal, so the table above cannot tell them apart. The sign bit has
    // to be asked for.
    EXPECT_TRUE(std::signbit(zahlWert(QStringLiteral("-0"))));
    EXPECT_FALSE(std::signbit(zahlWert(QStringLiteral("+0"))));
}

TEST(NumberReading, WholeNumberFieldsRoundHalvesToEven)
{
    struct Case { const char* text; int32_t v; };
    // "20,5" gives 20 because reading stops at the comma, so there is no half left to round.
    const Case cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"0.5", 0}, {"1.5", 2}, {"-2.5", -2}, {"-3.5", -4}, {"2.4999", 2},
        {"2.5001", 3}, {"20,5", 20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zahlLong(c.text), c.v) << c.text;
        EXPECT_EQ(zahlInt(c.text), c.v) << c.text;
    }
    // The checked forms return an empty optional where the plain ones clamp. The range is tested
    // after rounding, so 32767.4 still fits.
    EXPECT_FALSE(zahlIntPruef("40000").has_value());
    EXPECT_EQ(zahlIntPruef("32767.4"), std::optional<int16_t>(32767));
    EXPECT_FALSE(zahlLongPruef("3e9").has_value());
    // Written as a subtraction because 2147483648 does not fit an int32_t, and the minus sign
    // would be applied only after the literal had its type.
    EXPECT_EQ(zahlLongPruef("-2147483648"), std::optional<int32_t>(-2147483647 - 1));
    EXPECT_EQ(zahlInt("40000"), 32767);   // the clamping variant keeps going
    EXPECT_EQ(zahlByte("300"), 255);
    EXPECT_EQ(zahlByte("-1"), 0);
    EXPECT_EQ(zahlLong("1e400"), 2147483647);
}

// The rounding does not depend on the FPU's rounding mode, whatever a library left set.
TEST(NumberReading, RoundingIsHalvesToEvenInEveryFpuMode)
{
    struct Case { double v; double r; };
    // The awkward neighbours of a half: 0.49999999999999994 is the largest double below 0.5, and
    // adding 0.5 and cutting off would turn it into 1. 4503599627370495.5 lies just below 2^52,
    // above which doubles have no fractions.
    const Case cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.49999999999999994, 0}, {2.5000000000000004, 3},
        {4503599627370495.5, 4503599627370496.0}, {9007199254740993.0, 9007199254740992.0}, {-0.5, -0.0},
        {1e300, 1e300},
    };
    // The mode belongs to the running thread, not to this test. Without the reset at the end,
    // later tests would calculate with the last mode of the loop.
    const int alt = std::fegetround();
    for (int modus : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        std::fesetround(modus);
        for (const auto& c : cases) {
            EXPECT_EQ(rundeGerade(c.v), c.r) << c.v << " Modus " << modus;
            // The comparison above takes -0.0 for 0.0, so the sign of a result such as that of
            // -0.5 needs its own check.
            EXPECT_EQ(std::signbit(rundeGerade(c.v)), std::signbit(c.r)) << c.v;
        }
        // NaN is not equal even to itself, so EXPECT_EQ could not be used here.
        EXPECT_TRUE(std::isnan(rundeGerade(std::nan(""))));
        EXPECT_EQ(rundeGerade(HUGE_VAL), HUGE_VAL);
        EXPECT_EQ(std::fegetround(), modus);   // left as it was
    }
    std::fesetround(alt);
}

TEST(NumberRounding, HalvesAwayFromZeroInEveryFpuMode)
{
    const int alt = std::fegetround();
    for (int modus : {FE_TONEAREST, FE_DOWNWARD, FE_UPWARD, FE_TOWARDZERO}) {
        std::fesetround(modus);
        // Halves go away from zero on both sides, unlike rundeGerade, which turns 2.5 into 2.
        EXPECT_EQ(rundeKaufmaennischBegrenzt(2.5), 3) << modus;
        EXPECT_EQ(rundeKaufmaennischBegrenzt(-2.5), -3) << modus;
        EXPECT_EQ(rundeKaufmaennischBegrenzt(2.4), 2) << modus;
        EXPECT_EQ(rundeKaufmaennischBegrenzt(-2.6), -3) << modus;
    }
    std::fesetround(alt);
}

TEST(NumberRounding, HeldToTheLongRange)
{
    // Ties go to the even neighbour, values outside the range end at its bounds, and NaN becomes
    // 0.
    const struct {
        double v;
        int32_t r;
    } cases[] = {{2.5, 2},         {3.5, 4},          {-2.5, -2},          {-3.5, -4},
                 {0.5, 0},         {1.5, 2},          {-0.5, 0},           {-1.5, -2},
                 {269.6, 270},     {-0.49, 0},        {1073741824.5, 1073741824},
                 {1e12, 2147483647}, {-1e12, -2147483647 - 1}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(rundeBegrenzt(c.v), c.r) << c.v;
}

// What becomes of each value under each rule: halves, negatives, the bounds of both field
// widths and of the picture sizes, values no field holds, the infinities and NaN.
TEST(NumberRounding, EachRuleOnOneTable)
{
    constexpr int32_t LMax = std::numeric_limits<int32_t>::max(), LMin = std::numeric_limits<int32_t>::min();
    constexpr double inf = std::numeric_limits<double>::infinity();
    using L = std::optional<int32_t>;
    using I = std::optional<int16_t>;
    // Empty optionals that stand in the table for "does not fit".
    const L nichtL;
    const I nichtI;
    // Rounding comes before the range check, and the rows near the bounds show it. 2147483647.4
    // rounds to the maximum and fits, while 2147483647.5 rounds up past it. At the lower end
    // -2147483648.5 is a tie that goes to the even -2147483648 and still fits.
    const struct {
        double v;
        int32_t begrenzt;      // rundeBegrenzt
        int16_t begrenzt16;    // rundeBegrenzt<int16_t>
        L passend;             // rundePassend
        I passend16;           // rundePassend<int16_t>
        // Rounds towards minus infinity, not towards zero: -0.5 gives -1 and -269.4 gives -270.
        int32_t ab;            // rundeAbBegrenzt
        // Held to plus or minus 1000000000, well inside the range of an int. The infinities give 0
        // like NaN and not the bound, although the finite 1e300 does give the bound.
        int pixel;             // rundePixel
        // Differs from the first column in the ties: 2.5 gives 3 and -0.5 gives -1.
        int32_t kaufm;         // rundeKaufmaennischBegrenzt
        int16_t kaufm16;       // rundeKaufmaennischBegrenzt<int16_t>
    } faelle[] = {
        {2.5, 2, 2, 2, 2, 2, 2, 3, 3},
        {3.5, 4, 4, 4, 4, 3, 4, 4, 4},
        {-2.5, -2, -2, -2, -2, -3, -2, -3, -3},
        {-3.5, -4, -4, -4, -4, -4, -4, -4, -4},
        {-0.5, 0, 0, 0, 0, -1, 0, -1, -1},
        {0.49999999999999994, 0, 0, 0, 0, 0, 0, 0, 0},
        {269.6, 270, 270, 270, 270, 269, 270, 270, 270},
        {-269.4, -269, -269, -269, -269, -270, -269, -269, -269},
        {32767.5, 32768, 32767, 32768, nichtI, 32767, 32768, 32768, 32767},
        {-32768.5, -32768, -32768, -32768, -32768, -32769, -32768, -32769, -32768},
        {1073741824.5, 1073741824, 32767, 1073741824, nichtI, 1073741824, 1000000000, 1073741825, 32767},
        {-1000000000.5, -1000000000, -32768, -1000000000, nichtI, -1000000001, -1000000000, -1000000001, -32768},
        {2147483647.4, LMax, 32767, LMax, nichtI, LMax, 1000000000, LMax, 32767},
        {2147483647.5, LMax, 32767, nichtL, nichtI, LMax, 1000000000, LMax, 32767},
        {-2147483648.5, LMin, -32768, LMin, nichtI, LMin, -1000000000, LMin, -32768},
        {-2147483649.0, LMin, -32768, nichtL, nichtI, LMin, -1000000000, LMin, -32768},
        {1e300, LMax, 32767, nichtL, nichtI, LMax, 1000000000, LMax, 32767},
        {-1e300, LMin, -32768, nichtL, nichtI, LMin, -1000000000, LMin, -32768},
        {inf, LMax, 32767, nichtL, nichtI, LMax, 0, LMax, 32767},
        {-inf, LMin, -32768, nichtL, nichtI, LMin, 0, LMin, -32768},
        {std::nan(""), 0, 0, nichtL, nichtI, 0, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.v);
        EXPECT_EQ(rundeBegrenzt(f.v), f.begrenzt);
        EXPECT_EQ(rundeBegrenzt<int16_t>(f.v), f.begrenzt16);
        EXPECT_EQ(rundePassend(f.v), f.passend);
        EXPECT_EQ(rundePassend<int16_t>(f.v), f.passend16);
        EXPECT_EQ(rundeAbBegrenzt(f.v), f.ab);
        EXPECT_EQ(rundePixel(f.v), f.pixel);
        EXPECT_EQ(rundeKaufmaennischBegrenzt(f.v), f.kaufm);
        EXPECT_EQ(rundeKaufmaennischBegrenzt<int16_t>(f.v), f.kaufm16);
        // The throwing form gives what fits and fails on exactly what does not.
        if (f.passend)
            EXPECT_EQ(rundeOderUeberlauf(f.v), *f.passend);
        else
            EXPECT_THROW(rundeOderUeberlauf(f.v), std::overflow_error);
        if (f.passend16)
            EXPECT_EQ(rundeOderUeberlauf<int16_t>(f.v), *f.passend16);
        else
            EXPECT_THROW(rundeOderUeberlauf<int16_t>(f.v), std::overflow_error);
    }
    // EXPECT_THROW checks the type but not the message, hence the explicit try. ADD_FAILURE is
    // reached when nothing was thrown.
    try {
        rundeOderUeberlauf(inf);
        ADD_FAILURE() << "no overflow";
    } catch (const std::overflow_error& e) {
        EXPECT_STREQ(e.what(), "Überlauf");   // the text a failed step logs
    }
    // The unsigned width: 255.5 rounds to 256 and is held at 255, and -0.6 rounds to -1 and is
    // held at 0.
    EXPECT_EQ(rundeBegrenzt<uint8_t>(255.5), 255);
    EXPECT_EQ(rundeBegrenzt<uint8_t>(-0.6), 0);
    // 254.5 separates the two rules: away from zero it is 255, while halves to even would give
    // 254.
    EXPECT_EQ(rundeKaufmaennischBegrenzt<uint8_t>(254.5), 255);
    EXPECT_EQ(rundeKaufmaennischBegrenzt<uint8_t>(-0.6), 0);
}

TEST(LeadingNumbers, Cases)
{
    struct Case { const char* text; float v; };
    // One letter before the digits is passed over, as in "P17", but two are not: "xy7" gives 0. A
    // blank ends the number, so "3 4" is 3, where zahlWert reads "1 2 3" as 123.
    const Case cases[] = {
        {"12 Muster", 12}, {"  12 Muster", 12}, {"P17", 17}, {"Muster", 0}, {"12,5", 12},
        {"0", 0}, {"05", 5}, {"3 4", 3}, {"", 0}, {"-2.5 x", -2.5f}, {"xy7", 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(fuehrendeZahl(c.text), c.v) << c.text;
    struct LCase { const char* text; int32_t v; };
    // The whole-number form rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
    const LCase longs[] = {{"2.5 x", 2}, {"  3.5", 4}, {"12 34", 12}, {"7abc", 7}, {"", 0}};
    for (const auto& c : longs)
        EXPECT_EQ(fuehrendeZahlLong(c.text), c.v) << c.text;
}

TEST(KeyLines, EqualsBecomesSeparatorOnlyBeforeTheFirstSemicolon)
{
    struct Case { const char* line; const char* normalised; };
    // At most one "=" is replaced. In the Pfad line the first becomes the separator and the one
    // inside the quotes stays, because a ";" now stands before it.
    const Case cases[] = {
        {"Raster=20", "Raster;20"},
        {"Name;\"a=b\"", "Name;\"a=b\""},
        {"Name;a=b", "Name;a=b"},
        {"Pfad=\"c:\\x=y\"", "Pfad;\"c:\\x=y\""},
        {"ohne", "ohne"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalisiereKeyZeile(c.line), QString(c.normalised)) << c.line;
}

TEST(KeyLines, ReaderLoopOverAFile)
{
    // Has to exist before the reads below, which name the file by a relative path with other case
    // and a backslash.
    testsupport::ScratchDir dir;
    // CR LF and CR end lines, a lone LF stays inside; Windows-1252 umlauts.
    ASSERT_TRUE(testsupport::writeBytes(dir.file("SETTINGS/test.ini"),
        "'START X\r\nbreite=100\r\nName;\"Dach = S\xfc" "d\"\r\n\r\nBemerkung;a=b\rzwei;a\nb\r\nLetzte;1"));
    QStringList seen;
    ASSERT_TRUE(leseKeyDatei("settings\\TEST.ini", [&](const KeyLine& k) {
        // Key, value and count in one text, so that one comparison covers content and order. The
        // key arrives in capitals, the value as written.
        seen.append(QStringLiteral("%1|%2|%3").arg(k.key, k.value()).arg(k.count));
        return true;
    }));
    // The first line has no separator, so its count is 1 and its value is empty. For the empty
    // line the count 0 is the one sign that key and value are left over, just as splitMitQuotes
    // leaves its list alone on empty text.
    const QStringList expected = {
        "'START X||1",
        "BREITE|100|2",
        QStringLiteral("NAME|Dach = Süd|2"),
        QStringLiteral("NAME|Dach = Süd|0"),   // an empty line repeats the previous key and value
        "BEMERKUNG|a=b|2",
        "ZWEI|a\nb|2",
        "LETZTE|1|2",
    };
    EXPECT_EQ(seen, expected);

    int calls = 0;
    // The callback returns true on the first line and false on the second. Stopping early is no
    // error: the function still returns true.
    ASSERT_TRUE(leseKeyDatei("settings/test.ini", [&](const KeyLine&) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);   // the callback stops the loop

    QString error;
    EXPECT_FALSE(leseKeyDatei("settings/fehlt.ini", [](const KeyLine&) { return true; }, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ExistiertDatei, FilesOnlyWildcardsAndCase)
{
    testsupport::ScratchDir dir;
    testsupport::writeBytes(dir.file("bauteile/desk.bau"), "x");
    // The sole file in its folder, so the pattern leer\*.bau can match nothing else. The leading
    // dot makes it hidden on Unix systems.
    testsupport::writeBytes(dir.file("leer/.versteckt.bau"), "x");
    QDir().mkpath(dir.file("ordner"));
    // A folder whose name fits *.bau, to show that the pattern alone is not enough.
    QDir().mkpath(dir.file("nurordner/sub.bau"));
    struct Case { QString path; bool exists; };
    const Case cases[] = {
        {"BAUTEILE\\*.bau", true},
        {"Bauteile\\DESK.BAU", true},
        {"bauteile/d?sk.*", true},
        {dir.path() + "/BAUTEILE/desk.bau", true},
        {"ordner", false},                  // a folder is no file
        {"BAUTEILE", false},
        {"nurordner\\*.bau", false},        // nor one that matches the pattern
        {"leer\\*.bau", false},             // hidden files do not count
        {"", false},
        {"bauteile\\*.dac", false},
        {"fehlt\\*.bau", false},
        {"bauteile\\desk.bau\\x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(existiertDatei(c.path), c.exists) << c.path.toStdString();
    // This setting is shared beyond the test. With it in place a path that starts with the
    // character is not found, while the same path without it is.
    NullZeichen() = QString(QChar(0));
    EXPECT_FALSE(existiertDatei(QString(QChar(0)) + "bauteile\\desk.bau"));
    EXPECT_TRUE(existiertDatei("bauteile\\desk.bau"));
    // Cleared again so that the character does not carry over into tests that run later.
    NullZeichen().clear();
}
