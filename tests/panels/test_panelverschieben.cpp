// Moving panels between bars by drag and drop, and the panel-alone mode of a bar.
#include "SeitenleistenFixture.h"
#include "panels/PanelVerschieben.h"
#include "panels/SeitenpanelWidgets.h"

namespace {

using panels::Cx;
using panels::Cy;
using panels::Cz;
using panels::Cw;

// One panel's expected bar and place after a move.
struct Ort {
    int feld, index, ziel, reihe;
};

// A move on the default layout: a panel of one array dropped on a panel (or, with feldZiel
// -1, on the free area of bar indexZiel), after an optional first move of the same kind.
struct Zug {
    int feld, index, feldZiel, indexZiel;
};

struct ZugFall {
    const char* name;
    std::vector<Zug> zuege;
    std::vector<Ort> erwartet;
    std::array<size_t, 4> laengen;   // the bars' panel counts afterwards
};

class PanelVerschiebenTest : public SeitenleistenTest {
protected:
    PanelVerschiebenTest()
    {
        panels::belegeContainerGrund(m);
        EXPECT_TRUE(panels::check_containers(m));
    }
    panels::DropErgebnis zieh(const Zug& z)
    {
        const panels::DropErgebnis e = z.feldZiel < 0
                                           ? panels::legeAnsEnde(m, z.indexZiel, &p(z.feld, z.index))
                                           : panels::c_dragdrop(m, p(z.feldZiel, z.indexZiel), &p(z.feld, z.index));
        EXPECT_TRUE(panels::check_containers(m));
        return e;
    }
};

TEST_F(PanelVerschiebenTest, MovesChangeBarsAndPlaces)
{
    const ZugFall faelle[] = {
        {"onto a panel of another bar: in front of it",
         {{Cz, 1, Cx, 2}},
         {{Cz, 1, 1, 2}, {Cx, 1, 1, 1}, {Cx, 2, 1, 3}, {Cx, 6, 1, 7}, {Cz, 0, 3, 0}, {Cz, 2, 3, 1}, {Cz, 5, 3, 4}},
         {8, 6, 5, 4}},
        {"onto a panel of its own bar: they change places",
         {{Cx, 0, Cx, 3}},
         {{Cx, 0, 1, 3}, {Cx, 3, 1, 0}, {Cx, 1, 1, 1}, {Cx, 6, 1, 6}},
         {7, 6, 6, 4}},
        {"onto itself: it stays", {{Cy, 2, Cy, 2}}, {{Cy, 2, 2, 2}, {Cy, 3, 2, 3}}, {7, 6, 6, 4}},
        {"onto the free area of another bar: its end",
         {{Cy, 1, -1, 1}},
         {{Cy, 1, 1, 7}, {Cy, 0, 2, 0}, {Cy, 2, 2, 1}, {Cy, 5, 2, 4}},
         {8, 5, 6, 4}},
        // Not a swap with the array's last panel: the panel goes to the end of the bar.
        {"onto the free area of its own bar: its end",
         {{Cx, 2, -1, 1}},
         {{Cx, 2, 1, 6}, {Cx, 3, 1, 2}, {Cx, 6, 1, 5}},
         {7, 6, 6, 4}},
        // Wherever the array's last panel stands, the free area of a bar means that bar.
        {"onto the left free area after cx(6) went right",
         {{Cx, 6, Cz, 0}, {Cy, 0, -1, 1}},
         {{Cx, 6, 3, 0}, {Cy, 0, 1, 6}, {Cz, 0, 3, 1}},
         {7, 5, 7, 4}},
        {"onto the free area of the bottom bar", {{Cx, 0, -1, 4}}, {{Cx, 0, 4, 4}, {Cx, 1, 1, 0}}, {6, 6, 6, 5}},
        {"the last panel out of its bar",
         {{Cw, 0, Cz, 0}, {Cw, 1, Cz, 0}, {Cw, 2, Cz, 0}, {Cw, 3, Cz, 0}},
         {{Cw, 0, 3, 0}, {Cw, 3, 3, 3}, {Cz, 0, 3, 4}},
         {7, 6, 10, 0}},
    };
    for (const ZugFall& f : faelle) {
        SCOPED_TRACE(f.name);
        panels::belegeContainerGrund(m);
        ASSERT_TRUE(panels::check_containers(m));
        for (const Zug& z : f.zuege)
            EXPECT_TRUE(zieh(z).bewegt);
        for (const Ort& o : f.erwartet) {
            SCOPED_TRACE(panels::feldName(o.feld).toStdString() + std::to_string(o.index));
            EXPECT_EQ(p(o.feld, o.index).z, o.ziel);
            EXPECT_EQ(p(o.feld, o.index).r, o.reihe);
        }
        for (size_t b = 0; b < 4; ++b)
            EXPECT_EQ(m.LeistenContainer[b].size(), f.laengen[b]) << b;
    }
}

TEST_F(PanelVerschiebenTest, HiddenPanelsAndNonPanelsMoveNothing)
{
    p(Cx, 1).z = 0;
    EXPECT_FALSE(panels::c_dragdrop(m, p(Cy, 0), &p(Cx, 1)).bewegt);
    EXPECT_FALSE(panels::c_dragdrop(m, p(Cx, 1), &p(Cy, 0)).bewegt);
    EXPECT_EQ(p(Cy, 0).z, 2);
    const panels::DropErgebnis e = panels::c_dragdrop(m, p(Cy, 0), nullptr);
    EXPECT_FALSE(e.bewegt);
    EXPECT_FALSE(e.fehler.isEmpty());
    EXPECT_FALSE(panels::legeAnsEnde(m, 1, nullptr).fehler.isEmpty());
}

TEST_F(PanelVerschiebenTest, TheSwapReappliesTheMovedPanelTheAppendTheEnd)
{
    EXPECT_EQ(panels::c_dragdrop(m, p(Cx, 3), &p(Cx, 0)).anwenden, &p(Cx, 0));
    EXPECT_EQ(panels::c_dragdrop(m, p(Cx, 3), &p(Cz, 0)).anwenden, &p(Cz, 0));
    EXPECT_EQ(panels::legeAnsEnde(m, 2, &p(Cx, 1)).anwenden, &p(Cx, 1));
}

// The left bar with three panels: expanded, collapsed, expanded.
class FlipAlleinTest : public SeitenleistenTest {
protected:
    FlipAlleinTest()
    {
        panels::belegeContainerGrund(m);
        for (int i = 3; i < 7; ++i)
            p(Cx, i).z = 0;
        p(Cx, 1).status = 1;
        EXPECT_TRUE(panels::check_containers(m));
    }
    std::string stati() const
    {
        std::string s;
        for (const panels::SeitenPanel* q : m.LeistenContainer[0])
            s += q->Status() ? '1' : '0';
        return s;
    }
    void rechtsklick(int reihe) { panels::check_FlipAllein(m, 1, reihe); }
    const panels::AlleinZustand& links() const { return m.allein[0]; }
};

TEST_F(FlipAlleinTest, AlonePanelRecordsAndGivesBackTheStates)
{
    rechtsklick(2);
    EXPECT_EQ(stati(), "110");
    EXPECT_TRUE(links().AlleinAktiv);
    EXPECT_EQ(links().AlleinStatus, QStringLiteral("010"));
    EXPECT_EQ(p(Cx, 2).oben, 36) << "the bar is laid out";
    rechtsklick(2);
    EXPECT_EQ(stati(), "010");
    EXPECT_FALSE(links().AlleinAktiv);
}

TEST_F(FlipAlleinTest, TheModeMovesOnAndRestoresTheFirstRecording)
{
    rechtsklick(2);
    rechtsklick(0);
    EXPECT_EQ(stati(), "011");
    EXPECT_EQ(links().AlleinStatus, QStringLiteral("010"));
    EXPECT_EQ(links().AlleinReihe, 0);
    rechtsklick(0);
    EXPECT_EQ(stati(), "010");
    // Another bar is not in the mode.
    EXPECT_FALSE(m.allein[1].AlleinAktiv);
}

TEST_F(FlipAlleinTest, APanelThatJoinedIsExpandedByTheRestore)
{
    rechtsklick(0);
    p(Cx, 3).z = 1;
    p(Cx, 3).r = 3;
    p(Cx, 3).status = 1;
    ASSERT_TRUE(panels::check_containers(m));
    rechtsklick(0);
    EXPECT_EQ(stati(), "0100");
}

TEST_F(FlipAlleinTest, APlaceOutsideTheBarCollapsesTheOthersAndIsRemembered)
{
    rechtsklick(5);
    EXPECT_EQ(stati(), "111");
    EXPECT_EQ(links().AlleinReihe, 5);
    rechtsklick(5);
    EXPECT_EQ(stati(), "010");
}

} // namespace
