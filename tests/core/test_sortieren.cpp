#include "core/Sortieren.h"
#include <gtest/gtest.h>

namespace {

// Keys at 1..n (element 0 is a sentinel that must stay put).
QStringList keysOf(const QStringList& l) { return QStringList{"#"} + l; }

} // namespace

TEST(Sortiere, OrdersOfTheModes)
{
    struct Case { int mode; QStringList in; QStringList out; };
    const Case cases[] = {
        {3, {"1200", "350", "350.0", "-5", "abc"}, {"-5", "abc", "350", "350.0", "1200"}},
        {4, {"1200", "350", "350.0", "-5", "abc"}, {"1200", "350.0", "350", "abc", "-5"}},
        {7, {"1200", "350", "350.0", "-5", "abc"}, {"1200", "350.0", "350", "abc", "-5"}},
        {0, {"2", "10", "1"}, {"10", "2", "1"}},
        {1, {"b", "B", "a", "10", "9"}, {"10", "9", "B", "a", "b"}},
        {2, {"b", "B", "a", "10", "9"}, {"b", "a", "B", "9", "10"}},
        {1, {"ab", "", "a", "abc"}, {"", "a", "ab", "abc"}},
        // the text stage passes over abc by its text alone
        {3, {"1", "01", "abc", "1"}, {"01", "abc", "1", "1"}},
        {3, {"10", "9", "100", "&H10", "2.5"}, {"2.5", "9", "10", "&H10", "100"}},
        {3, {"5", "4", "3", "2", "1", "0"}, {"0", "1", "2", "3", "4", "5"}},
        {1, {QStringLiteral("ä"), "z", QStringLiteral("Ä"), "A"}, {"A", "z", QStringLiteral("Ä"), QStringLiteral("ä")}},
    };
    for (const auto& c : cases) {
        QStringList keys = keysOf(c.in);
        sortiere(1, static_cast<int32_t>(c.in.size()), keys, c.mode);
        EXPECT_EQ(keys, keysOf(c.out)) << "mode " << c.mode << ": " << c.in.join(' ').toStdString();
    }
}

TEST(Sortiere, CompanionMovesWithTheKeys)
{
    QStringList keys = {"30", "10", "20"};
    std::vector<int32_t> comp = {1, 2, 3};
    sortiere(0, 2, keys, 3, 1, comp);
    EXPECT_EQ(keys, QStringList({"10", "20", "30"}));
    EXPECT_EQ(comp, std::vector<int32_t>({2, 3, 1}));

    // with any other flag the companion is not touched, even when it is too short
    keys = {"30", "10", "20"};
    std::vector<int32_t> kurz = {9};
    sortiere(0, 2, keys, 3, 0, kurz);
    EXPECT_EQ(keys, QStringList({"10", "20", "30"}));
    EXPECT_EQ(kurz, std::vector<int32_t>({9}));
}

TEST(Sortiere, RangeBoundsAndCallerValues)
{
    const QStringList start = {"9", "8", "7", "6", "5", "4"};
    struct Case { int32_t lo, hi; QStringList out; };
    const Case cases[] = {
        {2, 2, start},
        {4, 1, start},
        {1, 4, {"9", "5", "6", "7", "8", "4"}},   // keys outside lo..hi keep their places
    };
    for (const auto& c : cases) {
        QStringList keys = start;
        int32_t lo = c.lo, hi = c.hi;
        std::vector<int32_t> comp = {0, 1, 2, 3, 4, 5};
        sortiere(lo, hi, keys, 3, 1, comp);
        EXPECT_EQ(keys, c.out) << c.lo << ".." << c.hi;
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
}

TEST(Sortiere, ErrorsEndTheSortQuietly)
{
    // a range past the end of the keys
    QStringList keys = {"3", "2", "1"};
    sortiere(0, 5, keys, 3);
    EXPECT_EQ(keys.size(), 3);
    // a companion shorter than the keys with the flag set: keys and companion stay in step
    keys = {"3", "2", "1", "0"};
    std::vector<int32_t> comp = {0, 1};
    sortiere(0, 3, keys, 3, 1, comp);
    EXPECT_EQ(keys.size(), 4);
    EXPECT_EQ(comp.size(), 2u);
    // the variants themselves report the error
    keys = {"1"};
    std::vector<int32_t> none;
    EXPECT_THROW(sortiereZahlAuf(0, 3, keys, 0, none), std::out_of_range);
}

TEST(Sortiere, LargeListsSortByValueWithoutDeepRecursion)
{
    // Already sorted, reversed and repeating lists of numbers: a strict order by value.
    for (int pattern = 0; pattern < 3; ++pattern) {
        QStringList keys;
        std::vector<int32_t> comp;
        const int n = 5000;
        for (int i = 0; i < n; ++i) {
            const int v = pattern == 0 ? i : pattern == 1 ? n - i : (i * 7919) % 1000;
            keys.append(QString::number(v));
            comp.push_back(v);
        }
        sortiere(0, n - 1, keys, 3, 1, comp);
        for (int i = 1; i < n; ++i) {
            ASSERT_LE(keys[i - 1].toInt(), keys[i].toInt()) << pattern << " at " << i;
            ASSERT_EQ(keys[i].toInt(), comp[static_cast<size_t>(i)]);
        }
    }
}
