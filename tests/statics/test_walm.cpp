// Hip-roof zones and load areas on the worked roof (B 12000, H 5000, ridge 4000, 40°,
// h 6000): quantities, zone origins, staircase steps, grid rows 0, 20, 35 and 49; the effect of
// "Check14"; a ridge as wide as the eaves refused; a ridge of 0.
#include "mounting/DachFixture.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "mounting/Schnittlauf.h"
#include "project/DachDialogLogik.h"
#include "statics/StaticsState.h"
#include "statics/WindzonenWalm.h"
#include <QList>
#include <algorithm>
#include <gtest/gtest.h>

using montagetest::DachFixture;
using statics::Lastzone;

namespace {

QString zoneText(const Lastzone& z)
{
    const RECTL& r = z.Rechteck;
    return z.Name + QStringLiteral(" %1 [%2,%3,%4,%5]").arg(z.Richtung).arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
}

// The cells of the row at y, left to right, as "name [left,right]".
QStringList reihe(int32_t y)
{
    const statics::State& st = statics::state();
    QList<Lastzone> z;
    for (int32_t i = 1; i <= st.AnzahlLastflaechen; ++i)
        if (st.Lastflaechen[static_cast<size_t>(i)].Rechteck.Top == y)
            z.append(st.Lastflaechen[static_cast<size_t>(i)]);
    std::sort(z.begin(), z.end(), [](const Lastzone& a, const Lastzone& b) { return a.Rechteck.Left < b.Rechteck.Left; });
    QStringList t;
    for (const Lastzone& c : z)
        t << c.Name + QStringLiteral(" [%1,%2]").arg(c.Rechteck.Left).arg(c.Rechteck.Right);
    return t;
}

class WalmTest : public ::testing::Test {
protected:
    WalmTest() : f(12000, 5000)
    {
        statics::resetState();
        f.dachart(QStringLiteral("Walm"), 40.0f, 6000).firstbreite(4000);
    }
    ~WalmTest() override { statics::resetState(); }
    const Lastzone& zone(int i) const { return statics::state().Windzonen.at(static_cast<size_t>(i)); }
    DachFixture f;
};

} // namespace

TEST_F(WalmTest, ZonesOfTheWorkedRoof)
{
    const statics::Walmgeometrie g = statics::walmgeometrie();
    EXPECT_TRUE(g.gueltig);
    EXPECT_EQ(g.p, 4000.0);
    EXPECT_EQ(g.k, 1.25);
    ASSERT_TRUE(statics::machWindzonenWalm());
    ASSERT_EQ(statics::state().AnzahlWindzonen, 92);
    const QStringList erwartet = {
        "F 0 [0,3434,3000,5000]",   "G 0 [3000,3434,9000,5000]", "F 0 [9000,3434,12000,5000]", "H 0 [0,0,12000,3434]",
        "K 180 [3520,0,4720,783]",  "K 180 [4720,0,7280,783]",   "K 180 [7280,0,8480,783]",    "I 180 [0,783,12000,5000]",
    };
    for (int i = 1; i <= 8; ++i)
        EXPECT_EQ(zoneText(zone(i)), erwartet[i - 1]) << i;
    // The staircases: 20 steps each, J from (3344, 600) and (7456, 600) by 176 across and 220
    // down, L from (3800, 0) and (7634, 0) by 200 across and 250 down.
    for (int n = 0; n < 20; ++n) {
        EXPECT_EQ(zoneText(zone(9 + n)), QStringLiteral("J 180 [%1,%2,%3,%4]").arg(3344 - 176 * n).arg(600 + 220 * n).arg(4544 - 176 * n).arg(820 + 220 * n)) << n;
        EXPECT_EQ(zoneText(zone(29 + n)), QStringLiteral("J 180 [%1,%2,%3,%4]").arg(7456 + 176 * n).arg(600 + 220 * n).arg(8656 + 176 * n).arg(820 + 220 * n)) << n;
        EXPECT_EQ(zoneText(zone(51 + n)), QStringLiteral("L 90 [%1,%2,%3,%4]").arg(3800 - 200 * n).arg(250 * n).arg(4566 - 200 * n).arg(250 + 250 * n)) << n;
        EXPECT_EQ(zoneText(zone(73 + n)), QStringLiteral("L 270 [%1,%2,%3,%4]").arg(7634 + 200 * n).arg(250 * n).arg(8400 + 200 * n).arg(250 + 250 * n)) << n;
    }
    EXPECT_EQ(zoneText(zone(49)), QStringLiteral("M 90 [0,0,3830,5000]"));
    EXPECT_EQ(zoneText(zone(50)), QStringLiteral("N 90 [3830,0,12000,5000]"));
    EXPECT_EQ(zoneText(zone(71)), QStringLiteral("N 270 [0,0,8170,5000]"));
    EXPECT_EQ(zoneText(zone(72)), QStringLiteral("M 270 [8170,0,12000,5000]"));
}

TEST_F(WalmTest, LoadAreasOfTheWorkedRoof)
{
    ASSERT_TRUE(statics::machLastflaechenWalm());
    EXPECT_EQ(statics::state().AnzahlLastflaechen, 333);
    EXPECT_EQ(reihe(0), QStringList({"A [3920,4686]", "A [4686,5120]", "A [5120,6000]", "A [6000,6880]", "@ [6880,7314]", "A [7314,8080]"}));
    EXPECT_EQ(reihe(2000), QStringList({"A [2320,3086]", "A [3086,3520]", "A [3520,3830]", "A [3830,8170]", "A [8170,8480]",
                                        "@ [8480,8914]", "A [8914,9680]"}));
    // In the eave strip (from y = 3434): the outer cells stop at q = 3000.
    EXPECT_EQ(reihe(3500), QStringList({"A [1120,1886]", "A [1886,2320]", "A [2320,3000]", "A [3000,9000]", "A [9000,9680]",
                                        "@ [9680,10114]", "A [10114,10880]"}));
    // xL = m = 1200: the two outer cells of width 0 are left out.
    EXPECT_EQ(reihe(4900), QStringList({"A [0,766]", "A [766,1200]", "A [1200,3000]", "A [3000,9000]", "A [9000,10800]",
                                        "@ [10800,11234]", "A [11234,12000]"}));
    // Band by band, then the middle rows: record 1 is row 0 of the first band, 51 row 0 of the second.
    const auto& l = statics::state().Lastflaechen;
    EXPECT_EQ(zoneText(l[1]), QStringLiteral("A 0 [3920,0,4686,100]"));
    EXPECT_EQ(zoneText(l[2]), QStringLiteral("A 0 [3840,100,4606,200]"));
    EXPECT_EQ(zoneText(l[51]), QStringLiteral("A 0 [4686,0,5120,100]"));
    // The cells never overlap.
    for (int32_t i = 1; i <= statics::state().AnzahlLastflaechen; ++i)
        for (int32_t j = 1; j < i; ++j)
            ASSERT_FALSE(mounting::ueberlappen(l[static_cast<size_t>(i)].Rechteck, l[static_cast<size_t>(j)].Rechteck)) << j << ", " << i;
}

TEST_F(WalmTest, Check14TakesTheEaveDepthWithoutTheSlope)
{
    core::optionen().setzeXCheck(14, 1);
    ASSERT_TRUE(statics::machWindzonenWalm());
    EXPECT_EQ(zoneText(zone(1)), QStringLiteral("F 0 [0,3800,3000,5000]"));
    EXPECT_EQ(zoneText(zone(5)), QStringLiteral("K 180 [3520,0,4720,600]"));
    EXPECT_EQ(zoneText(zone(8)), QStringLiteral("I 180 [0,600,12000,5000]"));
    ASSERT_TRUE(statics::machLastflaechenWalm());
    // y = 3500 now lies above the eave strip, which starts at 3800.
    EXPECT_EQ(reihe(3500), QStringList({"A [1120,1886]", "A [1886,2320]", "A [2320,3830]", "A [3830,8170]", "A [8170,9680]",
                                        "@ [9680,10114]", "A [10114,10880]"}));
}

TEST_F(WalmTest, ARidgeAsWideAsTheEavesIsRefused)
{
    for (const int32_t first : {12000, 13000}) {
        // Whatever was built before is gone: the statics must not go on with another roof's zones.
        f.dach().Firstbreite = 4000;
        ASSERT_TRUE(statics::machWindzonenWalm());
        ASSERT_TRUE(statics::machLastflaechenWalm());
        core::resetProtokoll();
        f.dach().Firstbreite = first;
        EXPECT_FALSE(statics::walmgeometrie().gueltig) << first;
        EXPECT_FALSE(statics::machWindzonenWalm()) << first;
        EXPECT_FALSE(statics::machLastflaechenWalm()) << first;
        EXPECT_EQ(statics::state().AnzahlWindzonen, 0);
        EXPECT_EQ(statics::state().AnzahlLastflaechen, 0);
        EXPECT_EQ(statics::state().Windzonen.size(), 1u);
        const QStringList prot = core::protokoll().zeilen();
        EXPECT_TRUE(prot.filter(project::dachdialogtext::FalscheFirstbreite).size() == 2) << prot.join("\n").toStdString();
    }
    EXPECT_TRUE(f.ui().messages.isEmpty());
}

TEST_F(WalmTest, RidgeOfZeroDropsTheMiddleK)
{
    f.dach().Firstbreite = 0;
    ASSERT_TRUE(statics::machWindzonenWalm());
    EXPECT_EQ(statics::state().AnzahlWindzonen, 91);
    EXPECT_EQ(zoneText(zone(5)), QStringLiteral("K 180 [5280,0,6480,783]"));
    EXPECT_EQ(zoneText(zone(6)), QStringLiteral("K 180 [5520,0,6720,783]"));
    EXPECT_EQ(zone(7).Name, QStringLiteral("I"));
    ASSERT_TRUE(statics::machLastflaechenWalm());
    EXPECT_EQ(statics::state().AnzahlLastflaechen, 290);
}
