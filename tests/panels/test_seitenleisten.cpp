// The panel model: which bar, which place, the cross sizes, and how a bar's length is shared.
#include "SeitenleistenFixture.h"

namespace {

using panels::Cx;
using panels::Cy;
using panels::Cz;
using panels::Cw;

// A bar of panels described by letters: z collapsed, o expanded sharing, f expanded with a
// fixed size; sizes in twips (title 270, fixed 1500 unless given).
struct BarFall {
    const char* name;
    const char* panels;
    int32_t fix;
    int32_t laengePixel;
    bool zeile;
    std::vector<int32_t> anteil;   // expected expanded size of every o, in order
    std::vector<int32_t> orte;     // expected Top (column) or Left (row) of every panel
    int32_t reichweite;            // how far the panels reach: the bar scrolls beyond its length
};

TEST(CheckCx, SharesTheBarAndPlacesThePanelsWithoutGaps)
{
    const BarFall faelle[] = {
        // S = 270 + 1500 + 270 = 2040, k = 2: (9000 − 2040) / 2 = 3480 twips, 232 pixels.
        {"a left bar of three panels", "zofoz", 1500, 600, false, {3480, 3480}, {0, 18, 250, 350, 582}, 600},
        // 9000 − 2039 = 6961 shared by 2: 3480.5 goes to the even 3480.
        {"halves to even", "foo", 2039, 600, false, {3480, 3480}, {0, 136, 368}, 600},
        {"all collapsed or fixed: no share", "zfzf", 1500, 600, false, {}, {0, 18, 118, 136}, 236},
        {"fifth and seventh share", "zfzfozo", 1500, 600, false, {2595, 2595}, {0, 18, 118, 136, 236, 409, 427}, 600},
        {"a row places by Left", "ofo", 3000, 400, true, {1500, 1500}, {0, 100, 300}, 400},
        // The fixed panels fill more than the bar: the shares go on unchanged, the panels
        // that take them still keep their title band's place.
        {"share below the title", "fofo", 4500, 500, false, {-750, -750}, {0, 300, 318, 618}, 636},
    };
    for (const BarFall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<std::unique_ptr<TestPanel>> halter;
        std::vector<panels::SeitenPanel*> xx;
        for (const char* c = f.panels; *c; ++c) {
            auto p = std::make_unique<TestPanel>();
            p->stil = f.zeile ? 1 : 0;
            p->status = *c == 'z' ? 1 : 0;
            p->fest = *c == 'f' ? 1 : 0;
            p->fix = f.fix;
            xx.push_back(p.get());
            halter.push_back(std::move(p));
        }
        const TestLeiste leiste(f.zeile ? f.laengePixel : 262, f.zeile ? 102 : f.laengePixel);
        panels::check_cx(xx, leiste);
        std::vector<int32_t> anteil, orte;
        for (const auto& p : halter) {
            if (p->anteile > 0)
                anteil.push_back(p->offen);
            orte.push_back(f.zeile ? p->links : p->oben);
            EXPECT_EQ(f.zeile ? p->oben : p->links, -1) << "the cross place stays";
        }
        EXPECT_EQ(anteil, f.anteil);
        EXPECT_EQ(orte, f.orte);
        EXPECT_EQ(leiste.inhalt, f.reichweite);
    }
}

TEST(CheckCx, EmptyBarAndEmptyElementsLayOutNothingOfThem)
{
    const TestLeiste leiste(262, 600);
    std::vector<panels::SeitenPanel*> leer;
    panels::check_cx(leer, leiste);

    TestPanel a, b;
    std::vector<panels::SeitenPanel*> mitLuecke = {nullptr, &a, nullptr, &b};
    panels::check_cx(mitLuecke, leiste);
    // Two sharing panels: 4500 twips, 300 pixels each.
    EXPECT_EQ(a.oben, 0);
    EXPECT_EQ(b.oben, 300);
}

TEST_F(SeitenleistenTest, DefaultLayoutPutsEveryArrayIntoItsBarInIndexOrder)
{
    p(Cz, 2).status = 1;
    panels::belegeContainerGrund(m);
    for (int f = 0; f < 4; ++f)
        for (size_t i = 0; i < m.felder[static_cast<size_t>(f)].size(); ++i) {
            EXPECT_EQ(p(f, static_cast<int>(i)).z, f + 1);
            EXPECT_EQ(p(f, static_cast<int>(i)).r, static_cast<int16_t>(i));
        }
    EXPECT_EQ(p(Cz, 2).status, 1) << "no Status is touched";

    panels::fuelleLeistenContainer(m);
    EXPECT_EQ(m.LeistenContainer[1], m.felder[Cy]);
}

TEST_F(SeitenleistenTest, CheckContainersPlacesParksAndGivesTheCrossSize)
{
    panels::belegeContainerGrund(m);
    // cy(2) to the right bar's end, cz(0) hidden, cw(3) to a bar that does not exist.
    p(Cy, 2).z = 3;
    p(Cy, 2).r = 5;
    p(Cz, 0).z = 0;
    p(Cz, 0).stil = 7;
    p(Cz, 0).container = &rechts;
    for (int i = 1; i < 6; ++i)
        p(Cz, i).r = static_cast<int16_t>(i - 1);
    p(Cy, 3).r = 2;
    p(Cy, 4).r = 3;
    p(Cy, 5).r = 4;
    p(Cw, 3).z = 5;
    p(Cw, 3).container = &unten;

    ASSERT_TRUE(panels::check_containers(m));
    EXPECT_EQ(m.LeistenContainer[0].size(), 7u);
    EXPECT_EQ(m.LeistenContainer[1].size(), 5u);
    EXPECT_EQ(m.LeistenContainer[2].size(), 6u);
    EXPECT_EQ(m.LeistenContainer[3].size(), 3u);
    EXPECT_EQ(m.LeistenContainer[2][5], &p(Cy, 2));

    // The moved panel takes the right bar's Style and cross size.
    EXPECT_EQ(p(Cy, 2).container, &rechts);
    EXPECT_EQ(p(Cy, 2).stil, 0);
    EXPECT_EQ(p(Cy, 2).links, 1);
    EXPECT_EQ(p(Cy, 2).breite, 260);
    // Parked with its Style; untouched and in no list.
    EXPECT_EQ(p(Cz, 0).container, &parkplatz);
    EXPECT_EQ(p(Cz, 0).stil, 7);
    EXPECT_EQ(p(Cw, 3).container, &unten);
    EXPECT_EQ(p(Cw, 3).oben, -1);
    for (const auto& liste : m.LeistenContainer)
        for (const panels::SeitenPanel* q : liste) {
            EXPECT_NE(q, &p(Cz, 0));
            EXPECT_NE(q, &p(Cw, 3));
        }
    // Columns 1 in from the left and 2 narrower; rows 1 down and 2 lower.
    EXPECT_EQ(p(Cx, 4).links, 1);
    EXPECT_EQ(p(Cx, 4).breite, 260);
    EXPECT_EQ(p(Cy, 0).oben, 1);
    EXPECT_EQ(p(Cy, 0).hoehe, 100);
    EXPECT_EQ(p(Cw, 0).oben, 1);
    EXPECT_EQ(p(Cw, 0).hoehe, 106);
}

TEST_F(SeitenleistenTest, APlaceOutsideItsBarEndsCheckContainers)
{
    panels::belegeContainerGrund(m);
    p(Cy, 1).r = 9;
    QString fehler;
    EXPECT_FALSE(panels::check_containers(m, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // The left list was built; the cross sizes were not set.
    EXPECT_EQ(m.LeistenContainer[0][6], &p(Cx, 6));
    EXPECT_EQ(p(Cx, 0).breite, -1);
}

TEST_F(SeitenleistenTest, RenumberingClosesGapsAndRepeatsByPlaceThenArrayOrder)
{
    panels::belegeContainerGrund(m);
    // The right bar: cz places 0, 5, 5, 9, 2, 2 and cx(6) with place 2 joins it.
    const int16_t orte[6] = {0, 5, 5, 9, 2, 2};
    for (int i = 0; i < 6; ++i)
        p(Cz, i).r = orte[i];
    p(Cx, 6).z = 3;
    p(Cx, 6).r = 2;
    panels::nummeriereLeistenNeu(m);
    EXPECT_EQ(p(Cz, 0).r, 0);
    EXPECT_EQ(p(Cx, 6).r, 1);
    EXPECT_EQ(p(Cz, 4).r, 2);
    EXPECT_EQ(p(Cz, 5).r, 3);
    EXPECT_EQ(p(Cz, 1).r, 4);
    EXPECT_EQ(p(Cz, 2).r, 5);
    EXPECT_EQ(p(Cz, 3).r, 6);
    EXPECT_TRUE(panels::check_containers(m));
    EXPECT_EQ(m.LeistenContainer[2].size(), 7u);
}

TEST_F(SeitenleistenTest, CheckCxAlleLaysOutEachBarInItsDirection)
{
    panels::belegeContainerGrund(m);
    for (auto& feld : panels_)
        for (auto& q : feld)
            q->fest = 1;
    ASSERT_TRUE(panels::check_containers(m));
    panels::check_cx_alle(m);
    // Fixed 1500 twips = 100 pixels each, one after another.
    EXPECT_EQ(p(Cx, 3).oben, 300);
    EXPECT_EQ(p(Cy, 2).links, 200);
    EXPECT_EQ(p(Cz, 5).oben, 500);
    EXPECT_EQ(p(Cw, 3).links, 300);
}

} // namespace
