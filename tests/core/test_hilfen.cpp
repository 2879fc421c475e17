/*
 * Checks the small helper functions for number texts, lengths, file names, rectangles, files,
 * message boxes, waiting and the panel colour text. The tests are driven by tables: a row holds
 * the input and the exact result, and the loop below it prints the input when a row fails. Helpers
 * that touch the shared state, the hooks or the window services run under a fixture that resets
 * them before and after. Small scripted window classes stand in for the real user interface and
 * record what the helpers ask of it. They are installed for one scope at a time, and a manual
 * clock makes times exact.
 */
#include "common/TestSupport.h"
#include "core/CoreHooks.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Panelfarben.h"
#include "core/Protokoll.h"
#include "core/Syntax.h"
#include "platform/Clock.h"
#include "platform/SystemInfo.h"
#include "platform/Ui.h"
#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include <random>
#include <vector>
#include <gtest/gtest.h>

namespace {

// Resets the shared state and the window services around each test.
class HilfenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetState();
        core::resetHooks();
        core::resetEinstellungen();
        core::resetPanelfarben();
    }
    // Resetting again afterwards matters because hooks set in a test capture its locals by
    // reference, and because tests without this fixture do no reset of this state themselves.
    void TearDown() override
    {
        core::resetState();
        core::resetHooks();
        core::resetEinstellungen();
        core::resetPanelfarben();
    }
};

} // namespace

TEST(Zahltexte, Nk2CutsDownToTwoDecimals)
{
    struct Case { float x; const char* text; };
    // The cut goes towards minus infinity, not towards zero: -1.231 becomes -1.24 and -0.001
    // becomes -.01. Trailing zeros and the zero before the point are dropped, and a value that is
    // not negative has a blank in place of the sign. 0.29f lies just below 0.29 as a float and
    // must still show .29.
    const Case cases[] = {
        {1.239f, " 1.23"}, {-1.231f, "-1.24"}, {2.999f, " 2.99"}, {-0.001f, "-.01"},
        {0.29f, " .29"}, {0, " 0"}, {5, " 5"}, {-2, "-2"}, {1234.567f, " 1234.56"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nk2(c.x), QString(c.text)) << c.x;
}

TEST(Zahltexte, Nk3GivesExactlyThreeDecimals)
{
    struct Case { double x; const char* text; };
    // The third decimal goes up only from a remainder of about 0.8, as 0.2 is added before the
    // floor: 1234.9 + 0.2 gives 1235, but 1234.7 + 0.2 stays 1234. For -0.0004 the sum is -0.2,
    // whose floor is -1, hence -0.001.
    const Case cases[] = {
        {2, " 2.000"}, {0.5, " 0.500"}, {-0.25, "-0.250"}, {1.2349, " 1.235"}, {1.2347, " 1.234"},
        {0, " 0.000"}, {12.3, " 12.300"}, {-1, "-1.000"}, {0.0004, " 0.000"}, {-0.0004, "-0.001"},
        {1234.5678, " 1234.568"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nk3(c.x), QString(c.text)) << c.x;
}

// nk3 as it was first written: the general number text of the rounded value, mended to three
// decimals. The characters are now put together without the text; every value must give the
// same ones, the large and odd ones included.
QString nk3UeberZahlText(double x)
{
    const double v = std::floor(x * 1000.0 + 0.2) / 1000.0;
    // The general text leaves out the zero before the point, so 0.5 comes as " .5". Replacing only
    // the sign character gives " 0.5", and the padding below then makes it " 0.500".
    QString t = zahlTextD(v);
    if (t.startsWith(QLatin1String(" .")))
        t = QLatin1String(" 0") + t.mid(1);
    else if (t.startsWith(QLatin1String("-.")))
        t = QLatin1String("-0") + t.mid(1);
    // For " 0.5" the point is at index 2 and the size is 4, so one decimal is there and two zeros
    // follow. A text with three or more characters after the point is left alone, and one without
    // a point gets all three zeros.
    const qsizetype punkt = t.indexOf(QLatin1Char('.'));
    if (punkt >= 0) {
        while (t.size() - punkt - 1 < 3)
            t += QLatin1Char('0');
    } else {
        t += QLatin1String(".000");
    }
    return t;
}

TEST(Zahltexte, Nk3MatchesTheRoundedGeneralNumberText)
{
    // The signs around zero are the delicate part: -0.0 and -1e-7 are lifted to a plain zero by
    // the added 0.2, while -0.0004 becomes -0.001. NaN can stand in the list because texts are
    // compared, not numbers.
    std::vector<double> werte = {
        0, -0.0, 0.0004, -0.0004, 0.0005, -0.0005, 0.001, -0.001, 0.0099, 0.01, 0.1, 0.5, -0.25, 0.6f, 1.35 * 0.15 + 1.5 * 0.6,
        999.9995, -999.9995, 1e11, 999999999999.999, -999999999999.999, 999999999999.9999, 1e12, 1e12 + 0.5, 9.99e14,
        1e15, -1e15, 1e16, 1e20, 1e300, -1e300, 1e-7, -1e-7, 123456.789, 0.1 + 0.2, 4503599627370.496,
        std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()};
    // The fixed seed brings the same generator sequence in each run, so a failing value can be met
    // again.
    std::mt19937 zufall(20261215);
    testsupport::fuegeZahlenJederGroesseHinzu(werte, zufall, 20000);
    std::uniform_real_distribution<double> mantisse(-10.0, 10.0);
    // Passing through float and back to double leaves the rounding noise of a Single in the later
    // digits, which round decimal literals would not show.
    for (int i = 0; i < 2000; ++i)
        werte.push_back(static_cast<float>(mantisse(zufall) * 100));   // the Singles of the statics
    for (const double x : werte) {
        const QString erwartet = nk3UeberZahlText(x);
        EXPECT_EQ(nk3(x), erwartet) << x;
        // The buffer is filled while the arguments are worked out, before fromLatin1 reads it. The
        // returned count sets the length, so no closing null character is needed.
        char zeichen[Nk3ZeichenMax];
        EXPECT_EQ(QString::fromLatin1(zeichen, nk3Zeichen(x, zeichen)), erwartet) << x;
    }
}

TEST(Zahltexte, SmallConversions)
{
    // Unlike nk2 and nk3, a positive number gets no leading blank here; the zero before the point
    // is dropped all the same.
    EXPECT_EQ(sngText(2.5f), "2.5");
    EXPECT_EQ(sngText(-3), "-3");
    EXPECT_EQ(sngText(0.5f), ".5");
    EXPECT_DOUBLE_EQ(mmZuMeter(2500), 2.5);
    EXPECT_DOUBLE_EQ(mmZuMeter(-1), -0.001);
    EXPECT_DOUBLE_EQ(Log10(1000), 3);
    // Zero, negative numbers and NaN have no usable logarithm and give 0, so callers get a finite
    // number rather than minus infinity or NaN.
    EXPECT_DOUBLE_EQ(Log10(0), 0);
    EXPECT_DOUBLE_EQ(Log10(-5), 0);
    EXPECT_DOUBLE_EQ(Log10(std::nan("")), 0);
}

TEST(Zahltexte, LaengeInMmTurnsMetresIntoMillimetres)
{
    struct Case { const char* in; const char* out; };
    // In these rows a bare number with a comma or point counts as metres, and one without stays as
    // it is: 2,5 becomes 2500 and 2500 remains. Millimetres are rounded to whole numbers with
    // halves going to the even one, so 2,5mm gives 2 and 3,5mm gives 4. Metres keep their
    // fraction, as 1.2345 shows. A text that is no number comes back unchanged, but a unit alone
    // counts as 0.
    const Case cases[] = {
        {"2,5", "2500"}, {"3m", "3000"}, {"2.5m", "2500"}, {"2500", "2500"}, {"0,75", "750"},
        {"-1,5m", "-1500"}, {"1.2345", "1234.5"}, {"1,5 m", "1500"}, {"2,500.5", "2500"},
        // a text ending in mm is millimetres: the unit goes, the value stays
        {"2500mm", "2500"}, {"2500 mm", "2500"}, {"2,5mm", "2"}, {"3,5mm", "4"},
        {"abc", "abc"}, {"", ""}, {"m", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(laengeInMm(QString::fromUtf8(c.in)), QString(c.out)) << c.in;
    // a normalised text stays as it is when the box is left again
    for (const auto& c : cases) {
        const QString once = laengeInMm(QString::fromUtf8(c.in));
        // A result that still has a point, such as 1234.5, is left out: read again as a bare
        // number with a point it would be taken for metres.
        if (!once.contains('.')) {
            EXPECT_EQ(laengeInMm(once), once) << c.in;
        }
    }
}

// Beyond the millimetres a length field holds (a Long) a text is no length: it stays as typed,
// for the box's own check to refuse with the field's name, and nothing overflows on the way
// (the sanitizer build stops at an overflow).
TEST(Zahltexte, LaengeInMmLeavesLengthsBeyondTheFieldAsTyped)
{
    struct Case { const char* in; const char* out; };
    // The largest length is 2147483.647 m, which is 2147483647 mm. One millimetre more is refused
    // on both sides: -2147483648 would fit into 32 bits, yet that text also stays as typed, so the
    // accepted range is symmetric.
    const Case cases[] = {
        {"99999999999m", "99999999999m"}, {"1e30 mm", "1e30 mm"}, {"-1e30mm", "-1e30mm"}, {"1e308m", "1e308m"},
        {"2147483,648m", "2147483,648m"}, {"-2147483.648m", "-2147483.648m"}, {"9999999999.5", "9999999999.5"},
        // the ends of the range are lengths
        {"2147483,647m", "2147483647"}, {"2147483647mm", "2147483647"}, {"-2147483647mm", "-2147483647"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(laengeInMm(QString::fromUtf8(c.in)), QString(c.out)) << c.in;
}

TEST(Zahltexte, CheckcSngReadsTheGermanFormat)
{
    struct Case { const char* in; float v; };
    // Comma and point both serve as the decimal sign, and blanks around the number are ignored.
    // 1e39 is a valid number but beyond the float range of about 3.4e38, so it gives 0 like a text
    // that cannot be read.
    const Case cases[] = {
        {"1.5", 1.5f}, {"1,5", 1.5f}, {" 2.25 ", 2.25f}, {"-0.5", -0.5f}, {"7", 7},
        {"abc", 0}, {"", 0}, {"1e39", 0},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(checkcSng(c.in), c.v) << c.in;
    // a text that cannot be converted leaves its protocol line
    core::resetProtokoll();
    // The protocol was emptied just before, since unreadable rows of the table above leave lines
    // too and the count of 1 would not hold.
    EXPECT_FLOAT_EQ(checkcSng("x"), 0);
    // This must stop the test on failure, because first() on an empty list is not allowed.
    ASSERT_EQ(core::protokoll().anzahl(), 1);
    EXPECT_TRUE(core::protokoll().zeilen().first().endsWith(QStringLiteral("F:checkcSngTypen unverträglich")))
        << core::protokoll().zeilen().first().toStdString();
    // This test has no fixture, so it clears the shared protocol itself for the tests that follow.
    core::resetProtokoll();
}

TEST(Texte, QuotesReplacementAndPositions)
{
    struct Q { const char* in; const char* out; };
    // The opening quote decides: without it a closing quote stays, as in abc". A single quote
    // character is opening and closing at once and must be removed just once, leaving an empty
    // text.
    const Q qs[] = {{"\"abc\"", "abc"}, {"\"abc", "abc"}, {"abc\"", "abc\""}, {"\"", ""}, {"", ""}, {"\"\"", ""}};
    for (const auto& c : qs)
        EXPECT_EQ(ohneQuotes(c.in), QString(c.out)) << c.in;

    struct R { const char* text; const char* search; const char* repl; const char* out; };
    // Replacing goes on over its own result until nothing is found: aaa turns into aa and then a,
    // where a single pass would stop at aa. A replacement that contains the search text would
    // never come to an end that way, so such a call leaves the text unchanged, as does an empty
    // search text.
    const R rs[] = {
        {"aXbXc", "X", "Y", "aYbYc"}, {"aaa", "aa", "a", "a"}, {"abc", "b", "bb", "abc"},
        {"abc", "b", "xbx", "abc"}, {"x", "y", "z", "x"}, {"abc", "", "z", "abc"}, {"a;b;;c", ";;", ";", "a;b;c"},
    };
    for (const auto& c : rs)
        EXPECT_EQ(ersetzeAlle(c.text, c.search, c.repl), QString(c.out)) << c.text << " " << c.search;

    struct I { const char* text; const char* search; int pos; };
    // Positions count from 1, and 0 means not found. The last match wins: in abab the text ab is
    // found at 3, not at 1. An empty search text gives 0.
    const I is[] = {{"a\\b\\c", "\\", 4}, {"abc", "x", 0}, {"ab", "abc", 0}, {"abab", "ab", 3}, {"abc", "", 0}, {"abc", "abc", 1}};
    for (const auto& c : is)
        EXPECT_EQ(instrRueckwaerts(c.text, c.search), c.pos) << c.text << " " << c.search;

    // The text is joined from parts because a literal with a null character inside would already
    // end there when turned into a QString.
    EXPECT_EQ(bisNullZeichen(QString("abc") + QChar(0) + "def"), "abc");
    EXPECT_EQ(bisNullZeichen("abc"), "abc");
}

TEST(Dateinamen, EndingAndBaseNameWorkOnTheLastPathComponent)
{
    struct E { const char* name; const char* ext; const char* out; };
    // The cut is at the first point of the last component, so a.b.c becomes a.x. Points in folder
    // names such as .local or daten.alt do not count, with either kind of slash. A name without a
    // point gets no ending added.
    const E es[] = {
        {"dach1.dac", "exp", "dach1.exp"}, {"a.b.c", "x", "a.x"}, {"name", "x", "name"}, {"x.", "y", "x.y"},
        {"/home/u/.local/share/tegrion4/projekte/pro1/dach1.dac", "bak", "/home/u/.local/share/tegrion4/projekte/pro1/dach1.bak"},
        {"c:\\daten.alt\\datei", "x", "c:\\daten.alt\\datei"},
        {"c:\\daten.alt\\P1D2.exp", "txt", "c:\\daten.alt\\P1D2.txt"},
    };
    for (const auto& c : es)
        EXPECT_EQ(ersetzeEndung(c.name, c.ext), QString(c.out)) << c.name;

    struct B { const char* path; const char* base; };
    // The same first-point rule gives a for a.b.c. A path that ends in a separator has an empty
    // last component and therefore an empty base name.
    const B bs[] = {
        {"bauteile\\Modul 250.bau", "Modul 250"}, {"Modul.bau", "Modul"}, {"a.b.c", "a"},
        {"/home/u/.local/share/tegrion4/bauteile/desk.bau", "desk"},
        {"c:\\daten.alt\\bauteile\\x.bau", "x"}, {"bauteile\\ohne", "ohne"}, {"", ""}, {"ordner\\", ""},
    };
    for (const auto& c : bs)
        EXPECT_EQ(dateiBasisName(c.path), QString(c.base)) << c.path;
}

TEST(Rechtecke, ClipPerAxis)
{
    struct Case { int32_t x, y, w, h, limX, limY; int32_t ex, ey, ew, eh; int result; };
    // The result is 1 only if width and height are both above 0 after clipping. Where an axis ends
    // up empty, its origin stays as given rather than moving to 0. In the last row x + w exceeds
    // 32 bits, so the width has to come from the limit: 2147483647 - 2147483600 = 47.
    const Case cases[] = {
        {-50, 0, 30, 10, 100, 100, -50, 0, 0, 10, 0},    // does not reach past 0: size 0, origin kept
        {-50, 0, 80, 10, 100, 100, 0, 0, 30, 10, 1},     // shortened by the overhang
        {-50, 0, 50, 10, 100, 100, -50, 0, 0, 10, 0},    // reaches exactly 0
        {90, 0, 30, 10, 100, 100, 90, 0, 10, 10, 1},     // cut at the limit
        {150, 0, 10, 10, 100, 100, 150, 0, 0, 10, 0},    // beyond the limit
        {100, 0, 10, 10, 100, 100, 100, 0, 0, 10, 0},    // at the limit
        {-50, 0, 500, 10, 100, 100, 0, 0, 100, 10, 1},   // both ends
        {10, 20, 20, 30, 100, 100, 10, 20, 20, 30, 1},   // inside
        {10, -5, 20, 10, 100, 100, 10, 0, 20, 5, 1},     // the y axis alike
        {10, 95, 20, 10, 100, 100, 10, 95, 20, 5, 1},
        {10, 20, 20, 0, 100, 100, 10, 20, 20, 0, 0},
        {2147483600, 0, 2147483600, 10, 2147483647, 100, 2147483600, 0, 47, 10, 1},   // no overflow
    };
    for (const auto& c : cases) {
        // The function changes its first four arguments in place, so it works on copies and the
        // row remains intact for the comparison and the failure text.
        int32_t x = c.x, y = c.y, w = c.w, h = c.h;
        EXPECT_EQ(clipRechteck(x, y, w, h, c.limX, c.limY), c.result) << c.x << "," << c.y << "," << c.w << "," << c.h;
        EXPECT_EQ(x, c.ex);
        EXPECT_EQ(y, c.ey);
        EXPECT_EQ(w, c.ew) << c.x << "," << c.w;
        EXPECT_EQ(h, c.eh) << c.y << "," << c.h;
    }
    // The corners are taken over as given and not sorted: Right can be less than Left, and Bottom
    // less than Top. Code that needs a positive size must order them itself.
    const RECTL r = rechteckAusPunkten(10, 20, 5, 3);
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 20);
    EXPECT_EQ(r.Right, 5);
    EXPECT_EQ(r.Bottom, 3);
}

TEST(Dateien, DateienGleich)
{
    testsupport::ScratchDir dir;
    testsupport::writeBytes(dir.file("a.bau"), "Name;x\r\n");
    testsupport::writeBytes(dir.file("Pool/B.bau"), "Name;x\r\n");
    testsupport::writeBytes(dir.file("c.bau"), "Name;y\r\n");
    testsupport::writeBytes(dir.file("d.bau"), "Name;xy\r\n");
    testsupport::writeBytes(dir.file("leer1"), "");
    testsupport::writeBytes(dir.file("leer2"), "");
    // Both large files have the same size and differ in the last byte only, so neither a size
    // check nor a look at the beginning can tell them apart.
    QByteArray big(300000, 'x');
    testsupport::writeBytes(dir.file("big1"), big);
    big[299999] = 'y';
    testsupport::writeBytes(dir.file("big2"), big);
    QDir().mkpath(dir.file("ordner"));
    struct Case { const char* p1; const char* p2; bool same; };
    // Names match regardless of case and with backslashes, so pool\b.BAU finds Pool/B.bau.
    // Equality needs two readable files: a missing file or a folder is not even equal to itself,
    // whereas two empty files are equal.
    const Case cases[] = {
        {"a.bau", "pool\\b.BAU", true}, {"a.bau", "a.bau", true}, {"leer1", "leer2", true},
        {"a.bau", "c.bau", false}, {"a.bau", "d.bau", false}, {"a.bau", "fehlt.bau", false},
        {"fehlt.bau", "fehlt.bau", false}, {"ordner", "ordner", false}, {"big1", "big2", false},
        {"big1", "big1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dateienGleich(c.p1, c.p2), c.same) << c.p1 << " " << c.p2;
}

TEST(Dateien, FreierDateiname)
{
    testsupport::ScratchDir dir;
    testsupport::writeBytes(dir.file("sicher1.dac"), "x");
    testsupport::writeBytes(dir.file("SICHER2.DAC"), "x");
    testsupport::writeBytes(dir.file(".daten/pro1/dach1.dac"), "x");
    testsupport::writeBytes(dir.file("ohne1"), "x");
    struct Case { const char* name; const char* free; int32_t nr; };
    // The number goes before the first point of the last component and is added even if the plain
    // name is free, as neu1.dac shows. Existing files count regardless of case: SICHER2.DAC blocks
    // 2, so sicher gets 3. The path keeps its backslashes, and its own points are not taken for an
    // ending.
    const Case cases[] = {
        {"sicher.dac", "sicher3.dac", 3},
        {"neu.dac", "neu1.dac", 1},
        {"sicher.x.dac", "sicher1.x.dac", 1},
        {".daten\\pro1\\dach.dac", ".daten\\pro1\\dach2.dac", 2},
        {"ohne", "ohne2", 2},
    };
    for (const auto& c : cases) {
        QString name = c.name;
        int32_t nr = 0;
        EXPECT_EQ(freierDateiname(name, nr), QString(c.free)) << c.name;
        // The found name is returned and also written back into the argument, so a caller who
        // still needs the old name must keep a copy.
        EXPECT_EQ(name, QString(c.free));
        EXPECT_EQ(nr, c.nr) << c.name;
    }
}

TEST_F(HilfenTest, SystemAndProgram)
{
    EXPECT_EQ(holWindowsBenutzer(), platform::userName());
    const float v = holeWinVersion();
    // The fraction depends on the machine, so just the whole part is pinned down: the value lies
    // from the major version up to, but not including, the next one.
    EXPECT_GE(v, static_cast<float>(platform::osMajorVersion()));
    EXPECT_LT(v, static_cast<float>(platform::osMajorVersion() + 1));
    EXPECT_EQ(holeWinHauptversion(), platform::osMajorVersion());
    // the answer is kept for the run
    core::state().WinHauptversion = 99;
    EXPECT_EQ(holeWinHauptversion(), 99);
    const ProgrammVersion pv = programmVersion();
    EXPECT_EQ(gibVersionText(), QStringLiteral("V.%1.%2.%3").arg(pv.Major).arg(pv.Minor).arg(pv.Revision));
    EXPECT_TRUE(QRegularExpression("^V\\.\\d+\\.\\d+\\.\\d+$").match(gibVersionText()).hasMatch());
    EXPECT_GT(pv.Major, 0);
}

namespace {

// Counts the calls that reach the window service, which shows whether a helper skipped a needless
// one; the pointer value alone could not tell.
class PointerUi : public platform::ScriptedUi {
public:
    int sets = 0;
    void setScreenPointer(int code) override
    {
        ++sets;
        ScriptedUi::setScreenPointer(code);
    }
};

// Records the state of MsgBoxOffen while a box waits.
class BoxUi : public platform::ScriptedUi {
public:
    QList<int> offenWaehrend;
    int messageBox(const QString& text, platform::MsgButtons buttons, platform::MsgIcon icon,
                   const QString& title, int defaultButton) override
    {
        // The state is read before the base class answers, which is the moment the box counts as
        // open.
        offenWaehrend.append(core::state().MsgBoxOffen);
        return ScriptedUi::messageBox(text, buttons, icon, title, defaultButton);
    }
};

// Each event pause lets 7 ms pass on the manual clock.
class TickUi : public platform::ScriptedUi {
public:
    explicit TickUi(platform::ManualClock& c) : clock(c) {}
    void processEvents() override
    {
        ScriptedUi::processEvents();
        // The manual clock does not move by itself, so a wait loop would never end without this
        // step.
        clock.advance(7);
    }
    // Held by reference and not owned: the clock must be declared before this object so that it
    // outlives it.
    platform::ManualClock& clock;
};

// Installs a window service for one scope. It must be declared after the service, so that it is
// destroyed first and no pointer to a dead object stays installed. The end sets nullptr rather
// than the service before it, so guards cannot be nested.
struct UiGuard {
    explicit UiGuard(platform::UiServices* u) { platform::setUi(u); }
    ~UiGuard() { platform::setUi(nullptr); }
};

} // namespace

TEST_F(HilfenTest, MousePointerIsOneValue)
{
    PointerUi ui;
    UiGuard g(&ui);
    setzeSanduhr();
    setzeSanduhr();
    EXPECT_EQ(platform::ui().screenPointer(), 11);
    setzeNormalZeiger();   // one call ends any number of hourglasses
    EXPECT_EQ(platform::ui().screenPointer(), 0);
    setzePfeilZeiger();
    EXPECT_EQ(platform::ui().screenPointer(), 1);
    const int before = ui.sets;
    setzePfeilZeiger();    // already the arrow: left alone
    EXPECT_EQ(ui.sets, before);
}

TEST_F(HilfenTest, StatusTextNotesItsTime)
{
    platform::ManualClock clock(5000);
    zeigStatus("ohne Fenster");   // no window installed: only the time is noted
    EXPECT_EQ(core::state().statusZeit, 5000);
    QStringList shown;
    core::hooks().statusText = [&](const QString& t) { shown.append(t); };
    clock.set(7000);
    zeigStatus("Sichere Dach...");
    EXPECT_EQ(core::state().statusZeit, 7000);
    clock.set(9000);
    zeigStatus("");
    EXPECT_EQ(core::state().statusZeit, 7000);   // an empty text does not move the time
    // The empty text still reaches the window and clears the line there, although it leaves the
    // noted time alone.
    EXPECT_EQ(shown, QStringList({"Sichere Dach...", ""}));
}

TEST_F(HilfenTest, MessageBoxesKeepOutOfTheSplashWindow)
{
    struct Case { bool splash; bool frage; };
    const Case cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        BoxUi ui;
        UiGuard g(&ui);
        int stopped = 0, faded = 0;
        // The hooks refer to variables of this pass of the loop, so they are set anew for each row
        // before any box is shown.
        core::hooks().splashAktiv = [&] { return c.splash; };
        core::hooks().stopSplash = [&] { ++stopped; };
        core::hooks().splashAusblenden = [&] { ++faded; };
        int answer = 0;
        if (c.frage) {
            // The second button, No, is the default in this call, so a Yes can only come from the
            // scripted answer.
            ui.answers = {platform::Yes};
            answer = msgboxOhneSplashFrage("Neues Projekt anlegen?",
                                           msgCode::YesNo + msgCode::Question + msgCode::DefaultButton2);
        } else {
            msgboxOhneSplash("Keine Verbindung");
        }
        ASSERT_EQ(ui.messages.size(), 1);
        EXPECT_EQ(ui.offenWaehrend, QList<int>({1}));
        EXPECT_EQ(core::state().MsgBoxOffen, 0);
        EXPECT_EQ(ui.messages[0].title, programmTitel());
        if (c.frage) {
            EXPECT_EQ(answer, platform::Yes);
            EXPECT_EQ(ui.messages[0].buttons, platform::MsgButtons::YesNo);
            EXPECT_EQ(ui.messages[0].icon, platform::MsgIcon::Question);
            EXPECT_EQ(stopped, c.splash ? 1 : 0);   // the question always closes the splash
            EXPECT_EQ(faded, 0);
        } else {
            EXPECT_EQ(ui.messages[0].buttons, platform::MsgButtons::Ok);
            // Up to version 5.1 a plain message stops the splash window, later ones just fade it
            // out. The expectation follows the version reported on the running machine, so one run
            // covers one of the two ways.
            const bool alt = holeWinVersion() <= 5.1f;
            EXPECT_EQ(stopped, c.splash && alt ? 1 : 0);
            EXPECT_EQ(faded, c.splash && !alt ? 1 : 0);
        }
    }
}

TEST_F(HilfenTest, MessageBoxCodes)
{
    struct Case { int code; platform::MsgButtons buttons; platform::MsgIcon icon; int unanswered; };
    // A code is the sum of a button set, an icon and a default button, and the helper has to take
    // it apart again. With no answer scripted, the box returns its default button: the first one
    // unless the code names another, so YesNoCancel with DefaultButton3 gives Cancel.
    const Case cases[] = {
        {msgCode::OkOnly, platform::MsgButtons::Ok, platform::MsgIcon::None, platform::Ok},
        {msgCode::YesNoCancel + msgCode::Exclamation, platform::MsgButtons::YesNoCancel, platform::MsgIcon::Exclamation, platform::Yes},
        {msgCode::YesNoCancel + msgCode::DefaultButton3, platform::MsgButtons::YesNoCancel, platform::MsgIcon::None, platform::Cancel},
        {msgCode::OkCancel + msgCode::Critical, platform::MsgButtons::OkCancel, platform::MsgIcon::Critical, platform::Ok},
        {msgCode::RetryCancel + msgCode::Information, platform::MsgButtons::RetryCancel, platform::MsgIcon::Information, platform::Retry},
        {msgCode::YesNo + msgCode::DefaultButton2, platform::MsgButtons::YesNo, platform::MsgIcon::None, platform::No},
    };
    for (const auto& c : cases) {
        platform::ScopedScriptedUi ui;
        EXPECT_EQ(zeigMsgBoxCode("x", c.code, "T"), c.unanswered) << c.code;
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].buttons, c.buttons) << c.code;
        EXPECT_EQ(ui->messages[0].icon, c.icon) << c.code;
    }
}

TEST_F(HilfenTest, WarteMitDoEventsWaitsTPlusOneSecond)
{
    struct Case { float t; int64_t elapsed; };
    // t counts in milliseconds and 1000 are added: for 5 the wait must reach 1005, and the first
    // multiple of 7 past that is 144 * 7 = 1008. For 0 and 0.1 it is 143 * 7 = 1001.
    const Case cases[] = {{5, 1008}, {0.1f, 1001}, {0, 1001}};   // 7 ms per pause
    for (const auto& c : cases) {
        platform::ManualClock clock(0);
        TickUi ui(clock);
        UiGuard g(&ui);
        warteMitDoEvents(c.t);
        EXPECT_EQ(clock.now(), c.elapsed) << c.t;
        EXPECT_EQ(ui.eventPauses, c.elapsed / 7);
    }
}

TEST_F(HilfenTest, UnloadingClosesAllWindows)
{
    entladeAlles();   // nothing installed: nothing happens
    int closed = 0;
    core::hooks().entladeAlleFormen = [&] { ++closed; };
    entladeAlles();
    EXPECT_EQ(closed, 1);
}

TEST_F(HilfenTest, ColourSetTextAndPanelColours)
{
    core::Panelfarben& f = core::panelfarben();
    f.LabelColor = {1, 2, 3};
    core::startColors();
    machFarbset();
    // The text holds six colours of three numbers each, with a slash after every number, the last
    // included. Start and end colour alternate, from the first pair to the third.
    EXPECT_EQ(core::einstellungen().FARBSET, "111/111/111/222/222/222/89/69/19/251/182/0/89/69/19/251/182/0/");

    const QString standard = "93/81/84/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/";
    core::einstellungen().FARBSET = standard;
    ASSERT_TRUE(leseFarbset());
    struct C { const core::PanelRGB& colour; int r, g, b; };
    const C expected[] = {
        {f.GradientStartColor, 93, 81, 84}, {f.GradientEndColor, 31, 27, 28},
        {f.GradientStartColor2, 89, 69, 19}, {f.GradientEndColor2, 251, 182, 0},
        {f.GradientStartColor3, 44, 44, 44}, {f.GradientEndColor3, 66, 66, 66},
        {f.LabelColor, 1, 2, 3},   // the title colour is not part of the text
    };
    for (const auto& c : expected) {
        EXPECT_EQ(c.colour.rot, c.r);
        EXPECT_EQ(c.colour.gruen, c.g);
        EXPECT_EQ(c.colour.blau, c.b);
    }
    // Cleared first, so the equal text below can only have been built from the colours just read.
    core::einstellungen().FARBSET.clear();
    machFarbset();
    EXPECT_EQ(core::einstellungen().FARBSET, standard);
}

TEST_F(HilfenTest, LeseFarbsetEdgeCases)
{
    struct Case { const char* text; bool ok; std::array<int16_t, 6> redInTextOrder; };
    // Every third number is a red value, so 1/2/3/4/ puts 1 and 4 into the first two colours.
    // Halves go to the even number: 2.5 gives 2 and 3.5 gives 4. An unreadable part counts as 0
    // but keeps its place, and the last number needs no slash. In the last row the number too
    // large for 16 bits comes after the 18th and still prevents any change, so all numbers must be
    // converted before the first is stored.
    const Case cases[] = {
        // fewer than 18 numbers: the rest is 0
        {"1/2/3/4/", true, {1, 4, 0, 0, 0, 0}},
        {"", true, {0, 0, 0, 0, 0, 0}},
        {"2.5/0/0/3.5/0/0/7/", true, {2, 4, 7, 0, 0, 0}},
        {" 7 /x/0/ 8", true, {7, 8, 0, 0, 0, 0}},
        // numbers after the 18th are read but not stored
        {"1/1/1/2/2/2/3/3/3/4/4/4/5/5/5/6/6/6/7/8/9/", true, {1, 2, 3, 4, 5, 6}},
        // a number no Integer holds changes nothing
        {"99999/", false, {5, 5, 5, 5, 5, 5}},
        {"1/1/1/2/2/2/3/3/3/4/4/4/5/5/5/6/6/6/7/99999/", false, {5, 5, 5, 5, 5, 5}},
    };
    for (const auto& c : cases) {
        core::Panelfarben& f = core::panelfarben();
        core::PanelRGB* order[] = {&f.GradientStartColor, &f.GradientEndColor, &f.GradientStartColor2,
                                   &f.GradientEndColor2, &f.GradientStartColor3, &f.GradientEndColor3};
        // All six start at 5, a value that tells an untouched colour from one set to 0.
        for (core::PanelRGB* p : order)
            *p = {5, 5, 5};
        core::einstellungen().FARBSET = c.text;
        EXPECT_EQ(leseFarbset(), c.ok) << c.text;
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(order[i]->rot, c.redInTextOrder[i]) << c.text << " colour " << i + 1;
    }
    // The last row failed although its second number is 1, so green must still hold the 5 set
    // before the call.
    EXPECT_EQ(core::panelfarben().GradientStartColor.gruen, 5);
}
