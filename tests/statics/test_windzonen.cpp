// Wind zones and the load-area grid of flat, mono-pitch, gable and trough roofs: zone lists
// rectangle for rectangle on worked roofs, the cell grid from its sorted borders, the edge
// cases, the stretching and the two-decimal number text; and over a few hundred random roofs
// that zones and cells stay inside the face and the cells tile it.
#include "common/TestSupport.h"
#include "mounting/DachFixture.h"
#include "core/OptionenModell.h"
#include "mounting/Schnittlauf.h"
#include "statics/StaticsState.h"
#include "statics/Windzonen.h"
#include "core/Syntax.h"
#include <QList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>
#include <gtest/gtest.h>

using montagetest::DachFixture;
using statics::Lastzone;

namespace {

// An expected zone: its name, the wind direction in degrees and the edges in millimetres, with y
// growing downwards. On the flat roof the F and G strips lie at the bottom edge for 0°, at the
// left for 90°, at the top for 180° and at the right for 270°.
struct Zone {
    const char* name;
    int32_t richtung;
    int32_t l, t, r, b;
};

struct Zelle {
    int32_t l, t, r, b;
};

// Both the expected and the computed side go through this one format, so whole lists can be
// compared as text and a failure prints the rectangles.
QString rechteckText(const RECTL& r)
{
    return QStringLiteral("[%1,%2,%3,%4]").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// Lists the entries 1 to n as name, direction and rectangle. The vector counts from 1 and slot 0
// is left out, so it must hold at least n + 1 entries; n is the count kept beside it, not its
// size.
QStringList zonenText(const std::vector<Lastzone>& z, int32_t n)
{
    QStringList t;
    for (int32_t i = 1; i <= n; ++i)
        t << z[static_cast<size_t>(i)].Name + QStringLiteral(" ") + QString::number(z[static_cast<size_t>(i)].Richtung) +
                 QStringLiteral(" ") + rechteckText(z[static_cast<size_t>(i)].Rechteck);
    return t;
}

QStringList erwartet(std::initializer_list<Zone> zonen)
{
    QStringList t;
    for (const Zone& z : zonen)
        t << QString::fromUtf8(z.name) + QStringLiteral(" ") + QString::number(z.richtung) + QStringLiteral(" ") +
                 rechteckText(RECTL{z.l, z.t, z.r, z.b});
    return t;
}

// The cells between sorted borders, column by column and top to bottom within a column, those
// of zero width or height left out: what the grid must hold.
QStringList zellenAusGrenzen(std::initializer_list<int32_t> xs, std::initializer_list<int32_t> ys)
{
    // The borders must come sorted: a falling pair would be dropped just like an equal one. The
    // prefix "A 0" put before each rectangle is the name and direction that the cells of the grid
    // carry.
    const QList<int32_t> x(xs), y(ys);
    QStringList t;
    for (qsizetype i = 1; i < x.size(); ++i)
        for (qsizetype j = 1; j < y.size(); ++j)
            if (x[i] > x[i - 1] && y[j] > y[j - 1])
                t << QStringLiteral("A 0 ") + rechteckText(RECTL{x[i - 1], y[j - 1], x[i], y[j]});
    return t;
}

// Builds zones and grid of the roof kind as the statics run does (by the kind in capitals).
void baue(const QString& art)
{
    // Capitals make "PULT" and "Pult" take the same branch. The trough has none of its own: "Trog"
    // and "trog" end in the gable branch, as does any other name.
    const QString a = art.toUpper();
    if (a == QLatin1String("FLACH")) {
        statics::machWindzonenFlach();
        statics::machLastflaechenFlach();
    } else if (a == QLatin1String("PULT")) {
        statics::machWindzonenPult();
        statics::machLastflaechenPult();
    } else {
        statics::machWindzonenSattel();
        statics::machLastflaechenSattel();
    }
}

// The zones and cells are kept in one global state, which is reset around each test. zonen() and
// zellen() read it through its counts, so they show what the latest baue() left there.
class WindzonenTest : public ::testing::Test {
protected:
    void SetUp() override { statics::resetState(); }
    void TearDown() override { statics::resetState(); }
    const statics::State& st() const { return statics::state(); }
    QStringList zonen() const { return zonenText(st().Windzonen, st().AnzahlWindzonen); }
    QStringList zellen() const { return zonenText(st().Lastflaechen, st().AnzahlLastflaechen); }
};

} // namespace

// With B 10000, H 6000 and h 5000 the measures are e = min(B, 2h) = 10000 and e' = min(H, 2h) =
// 6000; from them follow d = e/10 = 1000 and d' = e'/4 = 1500.
TEST_F(WindzonenTest, FlatRoofOfTheWorkedExample)
{
    DachFixture f(10000, 6000);
    f.dachart(QStringLiteral("Flach"), 0.05f, 5000);
    const statics::Zonenmasse m = statics::zonenmasse(statics::Dachform::Flach);
    EXPECT_EQ(m.e, 10000);
    EXPECT_EQ(m.ep, 6000);
    EXPECT_EQ(m.d, 1000);
    EXPECT_EQ(m.dp, 1500);
    baue(QStringLiteral("Flach"));
    EXPECT_EQ(zonen(), erwartet({
                           {"F", 0, 0, 5000, 2500, 6000},      {"G", 0, 2500, 5000, 7500, 6000},
                           {"F", 0, 7500, 5000, 10000, 6000},  {"H", 0, 0, 1000, 10000, 5000},
                           {"I", 0, 0, 0, 10000, 1000},        {"F", 270, 9400, 0, 10000, 1500},
                           {"G", 270, 9400, 1500, 10000, 4500}, {"F", 270, 9400, 4500, 10000, 6000},
                           {"H", 270, 7000, 0, 9400, 6000},    {"I", 270, 0, 0, 7000, 6000},
                           {"F", 180, 0, 0, 2500, 1000},       {"G", 180, 2500, 0, 7500, 1000},
                           {"F", 180, 7500, 0, 10000, 1000},   {"H", 180, 0, 1000, 10000, 5000},
                           {"I", 180, 0, 5000, 10000, 6000},   {"F", 90, 0, 0, 600, 1500},
                           {"G", 90, 0, 1500, 600, 4500},      {"F", 90, 0, 4500, 600, 6000},
                           {"H", 90, 600, 0, 3000, 6000},      {"I", 90, 3000, 0, 10000, 6000},
                       }));
    // The vertical borders are e'/10 = 600, e/4 = 2500 and e'/2 = 3000 with their mirror images
    // 9400, 7500 and 7000; the horizontal ones are d and d' with 5000 and 4500. Seven columns of
    // five rows make 35 cells.
    EXPECT_EQ(zellen(), zellenAusGrenzen({0, 600, 2500, 3000, 7000, 7500, 9400, 10000}, {0, 1000, 1500, 4500, 5000, 6000}));
    ASSERT_EQ(st().AnzahlLastflaechen, 35);
    // Column by column: the second cell lies below the first.
    EXPECT_EQ(rechteckText(st().Lastflaechen[2].Rechteck), QStringLiteral("[0,1000,600,1500]"));
    EXPECT_EQ(rechteckText(st().Lastflaechen[6].Rechteck), QStringLiteral("[600,0,2500,1000]"));
}

// A height of 0 counts as 15000, so 2h = 30000 caps nothing and e is the full 12000. e' = 2 · 6000
// · cos 30° = 10392 spans both faces on the ground; d = 1200 / cos 30° = 1386 and d' = 2598 / cos
// 30° = 3000 are lengths along the slope.
TEST_F(WindzonenTest, GableRoofOfTheWorkedExample)
{
    DachFixture f(12000, 6000);
    f.dachart(QStringLiteral("Sattel"), 30.0f, 0);
    const statics::Zonenmasse m = statics::zonenmasse(statics::Dachform::Sattel);
    EXPECT_EQ(m.h, 15000.0);
    EXPECT_EQ(m.e, 12000);
    EXPECT_EQ(m.ep, 10392);
    EXPECT_EQ(m.d, 1386);
    EXPECT_EQ(m.dp, 3000);
    baue(QStringLiteral("Sattel"));
    EXPECT_EQ(zonen(), erwartet({
                           {"F", 0, 0, 4614, 3000, 6000},       {"G", 0, 3000, 4614, 9000, 6000},
                           {"F", 0, 9000, 4614, 12000, 6000},   {"H", 0, 0, 0, 12000, 4614},
                           {"G", 90, 0, 0, 1039, 3000},         {"F", 90, 0, 3000, 1039, 6000},
                           {"H", 90, 1039, 0, 5196, 6000},      {"I", 90, 5196, 0, 12000, 6000},
                           {"J", 180, 0, 0, 12000, 1386},       {"I", 180, 0, 1386, 12000, 6000},
                           {"G", 270, 10961, 0, 12000, 3000},   {"F", 270, 10961, 3000, 12000, 6000},
                           {"H", 270, 6804, 0, 10961, 6000},    {"I", 270, 0, 0, 6804, 6000},
                       }));
    // d' = H − d' = 3000: two borders coincide and one row has no cells.
    EXPECT_EQ(zellen(), zellenAusGrenzen({0, 1039, 3000, 5196, 6804, 9000, 10961, 12000}, {0, 1386, 3000, 3000, 4614, 6000}));
    EXPECT_EQ(st().AnzahlLastflaechen, 28);
}

TEST_F(WindzonenTest, MonoPitchTroughAndOddFlatRoofs)
{
    {
        // Mono-pitch, 15°: e' from H · cos α (c = 1), depths lengthened by 1 / cos α.
        DachFixture f(8000, 5000);
        f.dachart(QStringLiteral("Pult"), 15.0f, 4000);
        baue(QStringLiteral("Pult"));
        // e' = 5000 · cos 15° = 4830. Its quarter 1207.5 is rounded to 1208 before it is
        // lengthened: 1208 / cos 15° = 1250.6 gives the 1251 expected here, where the unrounded
        // quarter would give 1250. FH lies at the top end of the strip and FT at the bottom end.
        EXPECT_EQ(zonen(), erwartet({
                               {"F", 0, 0, 4172, 2000, 5000},     {"G", 0, 2000, 4172, 6000, 5000},
                               {"F", 0, 6000, 4172, 8000, 5000},  {"H", 0, 0, 0, 8000, 4172},
                               {"FH", 270, 7517, 0, 8000, 1251},  {"G", 270, 7517, 1251, 8000, 3749},
                               {"FT", 270, 7517, 3749, 8000, 5000}, {"H", 270, 5585, 0, 7517, 5000},
                               {"I", 270, 0, 0, 5585, 5000},      {"F", 180, 0, 0, 2000, 828},
                               {"G", 180, 2000, 0, 6000, 828},    {"F", 180, 6000, 0, 8000, 828},
                               {"H", 180, 0, 828, 8000, 5000},    {"FH", 90, 0, 0, 483, 1251},
                               {"G", 90, 0, 1251, 483, 3749},     {"FT", 90, 0, 3749, 483, 5000},
                               {"H", 90, 483, 0, 2415, 5000},     {"I", 90, 2415, 0, 8000, 5000},
                           }));
        EXPECT_EQ(zellen(), zellenAusGrenzen({0, 483, 2000, 2415, 5585, 6000, 7517, 8000}, {0, 828, 1251, 3749, 4172, 5000}));
    }
    {
        // Trough at −10°: the gable layout; e = 2h and e' = 2h cap both.
        DachFixture f(9000, 4000);
        f.dachart(QStringLiteral("Trog"), -10.0f, 3000);
        baue(QStringLiteral("Trog"));
        // The pitch enters by its cosine, so −10° acts as 10°: 600 / cos 10° = 609 and 1500 / cos
        // 10° = 1523. Uncapped, e' would be 7878 instead of 6000.
        EXPECT_EQ(zonen(), erwartet({
                               {"F", 0, 0, 3391, 1500, 4000},     {"G", 0, 1500, 3391, 7500, 4000},
                               {"F", 0, 7500, 3391, 9000, 4000},  {"H", 0, 0, 0, 9000, 3391},
                               {"G", 90, 0, 0, 600, 2477},        {"F", 90, 0, 2477, 600, 4000},
                               {"H", 90, 600, 0, 3000, 4000},     {"I", 90, 3000, 0, 9000, 4000},
                               {"J", 180, 0, 0, 9000, 609},       {"I", 180, 0, 609, 9000, 4000},
                               {"G", 270, 8400, 0, 9000, 2477},   {"F", 270, 8400, 2477, 9000, 4000},
                               {"H", 270, 6000, 0, 8400, 4000},   {"I", 270, 0, 0, 6000, 4000},
                           }));
        EXPECT_EQ(zellen(), zellenAusGrenzen({0, 600, 1500, 3000, 6000, 7500, 8400, 9000}, {0, 609, 1523, 2477, 3391, 4000}));
    }
    {
        // Flat, B 10030 and H 5003: e/4 = 2507.5 and e'/2 = 2501.5 go to the even 2508 and
        // 2502; the G zone (B − e/2) overlaps the right F by a millimetre; e/2 > H drops the
        // I zones of 0° and 180°.
        DachFixture f(10030, 5003);
        f.dachart(QStringLiteral("Flach"), 0.0f, 6000);
        baue(QStringLiteral("Flach"));
        EXPECT_EQ(zonen(), erwartet({
                               {"F", 0, 0, 4000, 2508, 5003},       {"G", 0, 2508, 4000, 7523, 5003},
                               {"F", 0, 7522, 4000, 10030, 5003},   {"H", 0, 0, 0, 10030, 4000},
                               {"F", 270, 9530, 0, 10030, 1251},    {"G", 270, 9530, 1251, 10030, 3752},
                               {"F", 270, 9530, 3752, 10030, 5003}, {"H", 270, 7528, 0, 9530, 5003},
                               {"I", 270, 0, 0, 7528, 5003},        {"F", 180, 0, 0, 2508, 1003},
                               {"G", 180, 2508, 0, 7523, 1003},     {"F", 180, 7522, 0, 10030, 1003},
                               {"H", 180, 0, 1003, 10030, 5003},    {"F", 90, 0, 0, 500, 1251},
                               {"G", 90, 0, 1251, 500, 3752},       {"F", 90, 0, 3752, 500, 5003},
                               {"H", 90, 500, 0, 2502, 5003},       {"I", 90, 2502, 0, 10030, 5003},
                           }));
        // The grid takes 7522, the left edge of the right F, and not the 7523 where G ends, so the
        // overlap makes no column of one millimetre.
        EXPECT_EQ(zellen(), zellenAusGrenzen({0, 500, 2502, 2508, 7522, 7528, 9530, 10030}, {0, 1003, 1251, 3752, 4000, 5003}));
    }
}

TEST_F(WindzonenTest, EdgeCases)
{
    struct Fall {
        const char* name;
        const char* art;
        int32_t B, H, h;
        float winkel;
        int32_t zonen;    // expected count
        int32_t zellen;
    };
    const Fall faelle[] = {
        // e'/2 = 3000 > B: the I zones of 90° and 270° are gone.
        {"narrower than e'/2 (flat)", "Flach", 2000, 6000, 5000, 0.0f, 18, 25},
        {"narrower than e'/2 (gable)", "Sattel", 2000, 6000, 5000, 30.0f, 12, 20},
        {"narrower than e'/2 (mono-pitch)", "Pult", 2000, 6000, 5000, 15.0f, 16, 25},
        // d = 1386 > H = 1000: F and G of 0° start at the top edge, H of 0° is gone.
        {"d larger than H", "Sattel", 12000, 1000, 0, 30.0f, 12, 14},
        // e'/10 = e/4 = 2500: a column of zero width.
        {"coinciding borders", "Flach", 10000, 25000, 20000, 0.0f, 18, 15},
        // Near 90° e' shrinks to nothing and the depths are held to the face.
        {"pitch 90", "Sattel", 12000, 6000, 5000, 90.0f, 6, 3},
        {"pitch 89.9", "Pult", 12000, 6000, 5000, 89.9f, 16, 21},
        {"pitch -90", "Trog", 12000, 6000, 5000, -90.0f, 6, 3},
    };
    for (const Fall& fa : faelle) {
        DachFixture f(fa.B, fa.H);
        f.dachart(QString::fromUtf8(fa.art), fa.winkel, fa.h);
        baue(QString::fromUtf8(fa.art));
        EXPECT_EQ(st().AnzahlWindzonen, fa.zonen) << fa.name << "\n" << zonen().join("\n").toStdString();
        EXPECT_EQ(st().AnzahlLastflaechen, fa.zellen) << fa.name << "\n" << zellen().join("\n").toStdString();
        for (int32_t i = 1; i <= st().AnzahlWindzonen; ++i) {
            const RECTL& r = st().Windzonen[static_cast<size_t>(i)].Rechteck;
            // Left < Right and Top < Bottom are strict: a zone that shrank to nothing must be
            // dropped from the list, not kept empty.
            EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= fa.B && r.Bottom <= fa.H && r.Left < r.Right && r.Top < r.Bottom)
                << fa.name << " zone " << i;
        }
    }
    {
        DachFixture f(2000, 6000);
        f.dachart(QStringLiteral("Flach"), 0.0f, 5000);
        baue(QStringLiteral("Flach"));
        for (int32_t i = 1; i <= st().AnzahlWindzonen; ++i) {
            const Lastzone& z = st().Windzonen[static_cast<size_t>(i)];
            EXPECT_FALSE(z.Name == QLatin1String("I") && (z.Richtung == 90 || z.Richtung == 270)) << i;
        }
    }
    {
        // H − d = 1000 − 1386 is held to 0, so the three strips of 0° cover the full depth of the
        // face.
        DachFixture f(12000, 1000);
        f.dachart(QStringLiteral("Sattel"), 30.0f, 0);
        baue(QStringLiteral("Sattel"));
        EXPECT_EQ(zonen().mid(0, 3), erwartet({{"F", 0, 0, 0, 3000, 1000}, {"G", 0, 3000, 0, 9000, 1000}, {"F", 0, 9000, 0, 12000, 1000}}));
    }
}

TEST_F(WindzonenTest, StretchingActsOnlyOnOtherSpellings)
{
    // Zones of a 30° roof of 12000 x 6000 (d 1386); "SATTEL" is stretched by 1 / cos 30°,
    // "Sattel" is not; with "Check14" the factor is 1.
    struct Fall {
        const char* art;
        bool check14;
        const char* zone1;   // F of 0°
        const char* zone9;   // J of 180°
    };
    const Fall faelle[] = {
        {"Sattel", false, "F 0 [0,4614,3000,6000]", "J 180 [0,0,12000,1386]"},
        {"Trog", false, "F 0 [0,4614,3000,6000]", "J 180 [0,0,12000,1386]"},
        // 6000 − 1386 · 1.1547 = 4399.6; 1386 · 1.1547 = 1600.4
        {"SATTEL", false, "F 0 [0,4400,3000,6000]", "J 180 [0,0,12000,1600]"},
        {"trog", false, "F 0 [0,4400,3000,6000]", "J 180 [0,0,12000,1600]"},
        {"SATTEL", true, "F 0 [0,4614,3000,6000]", "J 180 [0,0,12000,1386]"},
    };
    for (const Fall& fa : faelle) {
        DachFixture f(12000, 6000);
        f.dachart(QString::fromUtf8(fa.art), 30.0f, 0);
        core::optionen().setzeXCheck(14, fa.check14 ? 1 : 0);
        baue(QString::fromUtf8(fa.art));
        // Guards the fixed indexes below: zone 9 is the J of 180° because four zones of 0° and
        // four of 90° come before it.
        ASSERT_EQ(st().AnzahlWindzonen, 14) << fa.art;
        EXPECT_EQ(zonen()[0], QString::fromUtf8(fa.zone1)) << fa.art << " " << fa.check14;
        EXPECT_EQ(zonen()[8], QString::fromUtf8(fa.zone9)) << fa.art << " " << fa.check14;
    }
    {
        // No border passes the middle line: at 60° the depths double, and the F zones of 0° and
        // 180° (2400 deep) stop at y = 3000.
        DachFixture f(12000, 6000);
        f.dachart(QStringLiteral("PULT"), 60.0f, 0);
        baue(QStringLiteral("PULT"));
        // 1200 / cos 60° = 2400, stretched once more to 4800, is held to half the face, 6000 / 2.
        // In the mono-pitch list the first F of 180° is zone 10, after four zones of 0° and five
        // of 270°.
        EXPECT_EQ(zonen()[0], QStringLiteral("F 0 [0,3000,3000,6000]"));
        EXPECT_EQ(zonen()[9], QStringLiteral("F 180 [0,0,3000,3000]"));
    }
}

// The value is floor(x · 100 + 0.2) / 100, so a positive third decimal rounds up from 8, not from
// 5: 0.125 gives floor(12.7) = 12 and 0.128 gives 13. Below zero floor moves away from zero:
// −0.254 gives floor(−25.2) = −26. A positive number starts with a blank in the sign's place,
// except where the leading 0 takes it, as in "0.5".
TEST_F(WindzonenTest, RundeNk2)
{
    struct Fall {
        double x;
        const char* text;
    };
    const Fall faelle[] = {
        {0.5, "0.5"},      {-0.254, "-0.26"}, {12.345, " 12.34"}, {1.238, " 1.24"}, {0.125, "0.12"},
        {0.128, "0.13"},   {-1.0, "-1"},      {2.0, " 2"},        {0.0, " 0"},      {0.1, "0.1"},
        {-0.005, "-0.01"}, {-0.001, " 0"},    {-12.5, "-12.5"},   {100.0, " 100"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(statics::rundeNk2(f.x), QString::fromUtf8(f.text)) << f.x;
}

TEST_F(WindzonenTest, RundeNk2MatchesTheRoundedGeneralNumberText)
{
    // rundeNk2 as it was first written, over the general number text of the rounded value.
    const auto ueberZahlText = [](double x) {
        // zahlTextD writes no 0 before the point, giving " .5" and "-.26"; the branches below put
        // it in, and the positive form gives up its blank for it.
        QString s = zahlTextD(std::floor(x * 100.0 + 0.2) / 100.0);
        if (s.startsWith(QLatin1String(" .")))
            s = QLatin1String("0") + s.mid(1);
        else if (s.startsWith(QLatin1String("-.")))
            s = QLatin1String("-0") + s.mid(1);
        return s;
    };
    std::vector<double> werte = {0,     -0.0,  0.004, -0.004, 0.005, -0.005, 0.01,  -0.01,  0.5,   1.1f,  1.1001f, -0.25,
                                 9.995, 1e12,  1e13,  -1e13,  1e14,  1e15,   1e20,  1e300,  1e-7,  -1e-7, 150.0 / 4,
                                 std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};
    std::mt19937 zufall(20261215);
    testsupport::fuegeZahlenJederGroesseHinzu(werte, zufall, 20000);
    for (const double x : werte) {
        const QString erwartet = ueberZahlText(x);
        EXPECT_EQ(statics::rundeNk2(x), erwartet) << x;
        // The character form writes into the caller's buffer, sized by ZahlZeichenMax, and returns
        // the length; the text is read by that length and needs no terminator.
        char zeichen[ZahlZeichenMax];
        EXPECT_EQ(QString::fromLatin1(zeichen, statics::rundeNk2Zeichen(x, zeichen)), erwartet) << x;
    }
}

TEST_F(WindzonenTest, RandomRoofsKeepZonesInsideAndCellsTileTheFace)
{
    std::mt19937 zufall(20240611);
    std::uniform_int_distribution<int32_t> breite(300, 40000), hoehe(300, 20000), gebaeude(0, 60000);
    std::uniform_real_distribution<float> neigung(-60.0f, 89.99f);
    const char* arten[] = {"Flach", "Pult", "Sattel", "Trog"};
    // The most zones a roof kind can have, in the order of arten: flat 4 · 5, mono-pitch 4 + 5 + 4
    // + 5, gable and trough 4 + 4 + 2 + 4.
    const int32_t grenze[] = {20, 18, 14, 14};
    // One fixture serves the whole loop and gets new sizes on each pass, so baue() also has to
    // replace the longer lists of an earlier roof.
    DachFixture f(1000, 1000);
    for (int lauf = 0; lauf < 400; ++lauf) {
        const int art = lauf % 4;
        const int32_t B = breite(zufall), H = hoehe(zufall), h = gebaeude(zufall);
        const float w = art == 0 ? 0.05f : neigung(zufall);
        f.dach().DachXmm = B;
        f.dach().DachYmm = H;
        f.dachart(QString::fromUtf8(arten[art]), w, h);
        baue(QString::fromUtf8(arten[art]));
        const std::string fall = std::string(arten[art]) + " " + std::to_string(B) + "x" + std::to_string(H) + " h " +
                                 std::to_string(h) + " w " + std::to_string(w);

        ASSERT_LE(st().AnzahlWindzonen, grenze[art]) << fall;
        ASSERT_LE(st().AnzahlLastflaechen, 35) << fall;
        for (int32_t i = 1; i <= st().AnzahlWindzonen; ++i) {
            const RECTL& r = st().Windzonen[static_cast<size_t>(i)].Rechteck;
            ASSERT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= B && r.Bottom <= H && r.Left < r.Right && r.Top < r.Bottom)
                << fall << " zone " << i << " " << rechteckText(r).toStdString();
        }
        // Cells that stay inside the face, do not overlap pairwise and add up to B · H tile it
        // without a gap; the three checks are needed together.
        int64_t flaeche = 0;
        for (int32_t i = 1; i <= st().AnzahlLastflaechen; ++i) {
            const RECTL& r = st().Lastflaechen[static_cast<size_t>(i)].Rechteck;
            ASSERT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right <= B && r.Bottom <= H && r.Left < r.Right && r.Top < r.Bottom)
                << fall << " cell " << i;
            flaeche += int64_t(r.Right - r.Left) * (r.Bottom - r.Top);
            // Comparing with the earlier cells alone covers each pair once. Neighbours share a
            // border, which must not count as overlapping.
            for (int32_t j = 1; j < i; ++j)
                ASSERT_FALSE(mounting::ueberlappen(r, st().Lastflaechen[static_cast<size_t>(j)].Rechteck)) << fall << " cells " << j << ", " << i;
        }
        ASSERT_EQ(flaeche, int64_t(B) * H) << fall;
    }
}
