// The grid behind the crossing searches answers exactly what a test of every rectangle
// answers (strict overlap: touching edges and rectangles without area never count), in entry
// order, wherever the rectangles lie: beyond the first box, on negative coordinates, at the
// ends of the Long range. And the search over the roof takes in what is appended meanwhile.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "mounting/Flaechenindex.h"
#include "mounting/Schnittlauf.h"
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using mounting::Flaechenindex;

std::vector<int32_t> alleTreffer(const std::vector<RECTL>& r, const RECTL& q)
{
    std::vector<int32_t> t;
    for (size_t i = 0; i < r.size(); ++i)
        if (mounting::ueberlappen(r[i], q))
            t.push_back(static_cast<int32_t>(i));
    return t;
}

constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

} // namespace

TEST(Flaechenindex, AnswersAsATestOfEveryRectangle)
{
    struct Fall {
        const char* name;
        std::vector<RECTL> erste;    // the grid is laid over these
        std::vector<RECTL> spaeter;  // added afterwards
        std::vector<RECTL> fragen;
    };
    const Fall faelle[] = {
        {"touching edges and no area",
         {{0, 0, 100, 100}, {100, 0, 200, 100}, {0, 100, 100, 200}, {50, 50, 50, 150}, {20, 20, 80, 20}},
         {},
         {{99, 99, 101, 101}, {100, 100, 200, 200}, {0, 0, 100, 100}, {50, 50, 51, 51}, {49, 0, 51, 200}, {100, 0, 100, 100}}},
        {"added beyond the first box and on negative coordinates",
         {{0, 0, 1000, 40}, {0, 500, 1000, 540}},
         {{-5000, -5000, -4000, 6000}, {900, 20, 20000, 30}, {-100, 510, 5, 520}},
         {{-4500, 0, -4400, 10}, {1000, 0, 1001, 100}, {999, 25, 1000, 26}, {-200, -200, 3, 600}, {15000, 0, 16000, 100}}},
        {"the ends of the Long range",
         {{Min, Min, Min + 10, Max}, {Max - 10, Min, Max, Max}, {-1, -1, 1, 1}},
         {{Min, 0, Max, 1}},
         {{Min, Min, Max, Max}, {Max - 1, 0, Max, 5}, {Min + 9, -3, Min + 10, 3}, {0, 0, 1, 1}}},
        {"one long rail across many short ones",
         {{0, 0, 40, 6000}, {800, 0, 840, 6000}, {1600, 0, 1640, 6000}, {2400, 0, 2440, 6000}},
         {{0, 1000, 100000, 1040}},
         {{-10, 1010, 100010, 1020}, {2410, -100, 2420, 100000}, {50000, 1000, 50001, 1001}}},
        {"nothing to find", {}, {{0, 0, 0, 0}}, {{0, 0, 10, 10}, {Min, Min, Max, Max}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Flaechenindex ix(f.erste);
        std::vector<RECTL> alle = f.erste;
        for (const RECTL& r : f.spaeter) {
            EXPECT_EQ(ix.fuegeEin(r), static_cast<int32_t>(alle.size()));
            alle.push_back(r);
        }
        for (const RECTL& q : f.fragen)
            EXPECT_EQ(ix.treffer(q), alleTreffer(alle, q)) << q.Left << "," << q.Top << "," << q.Right << "," << q.Bottom;
    }
}

// Many rectangles of every shape, partly added later and far outside: every question gets
// exactly the entries a full test finds, each once, ascending.
TEST(Flaechenindex, RandomRoofsMatchTheFullTest)
{
    std::mt19937 zufall(4711);
    const auto zahl = [&](int32_t von, int32_t bis) { return std::uniform_int_distribution<int32_t>(von, bis)(zufall); };
    for (int runde = 0; runde < 20; ++runde) {
        SCOPED_TRACE(runde);
        const auto rechteck = [&](int32_t weite) {
            const int32_t x = zahl(-weite, weite), y = zahl(-weite, weite);
            // Slivers, squares and long rails.
            const int art = zahl(0, 3);
            const int32_t b = art == 0 ? zahl(0, 3) : art == 1 ? zahl(1, 2000) : zahl(1, 60000);
            const int32_t h = art == 0 ? zahl(0, 60000) : art == 1 ? zahl(1, 2000) : zahl(0, 50);
            return RECTL{x, y, x + b, y + h};
        };
        std::vector<RECTL> erste;
        for (int i = zahl(0, 300); i > 0; --i)
            erste.push_back(rechteck(30000));
        Flaechenindex ix(erste);
        std::vector<RECTL> alle = erste;
        for (int i = zahl(0, 100); i > 0; --i) {
            alle.push_back(rechteck(100000));
            ix.fuegeEin(alle.back());
        }
        for (int i = 0; i < 200; ++i) {
            const RECTL q = rechteck(100000);
            ASSERT_EQ(ix.treffer(q), alleTreffer(alle, q));
        }
    }
}

// The search over the roof sees the components a scan of 1 to `bis` sees: what it takes, under
// the rectangle it is given, and what was appended after it started.
TEST(Partnersuche, TakesAppendedComponentsAndStopsAtTheBound)
{
    montagetest::DachFixture f(10000, 6000);
    f.sparrendach().sparren(400, 800, 5).teil("Schiene40", 0, 1000, 10000).teil("Schiene40", 0, 3000, 10000);
    mounting::Partnersuche schienen([](const Bauteil& b) { return b.Loeschflag == 0 && b.Layer == layer::L_MONT2; },
                                    [](const Bauteil& b) { return b.Rechteck; });
    const RECTL sparren = f.bauteil(2).Rechteck;
    EXPECT_EQ(schienen.partner(sparren, f.anzahl()), (std::vector<int32_t>{6, 7}));
    EXPECT_EQ(schienen.partner(sparren, 6), (std::vector<int32_t>{6}));

    f.teil("Schiene40", 0, 2000, 10000).teil("Sparren", 1200, 0, 80, 6000).teil("Schiene40", 5000, 5000, 100);
    EXPECT_EQ(schienen.partner(sparren, f.anzahl() - 1), (std::vector<int32_t>{6, 7, 8}));
    EXPECT_EQ(schienen.partner(f.bauteil(9).Rechteck, f.anzahl()), (std::vector<int32_t>{6, 7, 8}));
    EXPECT_TRUE(schienen.partner(RECTL{5000, 5000, 5100, 5040}, f.anzahl() - 1).empty());
    EXPECT_EQ(schienen.partner(RECTL{5000, 5000, 5100, 5040}, f.anzahl()), (std::vector<int32_t>{10}));
}
