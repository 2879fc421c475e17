// The rail splitter: a whole rail shortened to its modules and cut between two supports.
#include "DachFixture.h"
#include "Schnittmarken.h"
#include "core/BauteilBinaer.h"
#include "core/CoreState.h"
#include "core/Syntax.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "mounting/SchienenSplitter.h"
#include <gtest/gtest.h>
#include <vector>

using montagetest::DachFixture;
using montagetest::M0;
using montagetest::M1;
using montagetest::S;
using montagetest::Stueck;
using mounting::Schnittmarke;

namespace {

// A mark list as the callers build it: entry 0 empty, then the marks.
std::vector<Schnittmarke> marken(std::initializer_list<Schnittmarke> m)
{
    std::vector<Schnittmarke> l(1);
    l.insert(l.end(), m);
    return l;
}

struct SplitterFall {
    const char* name;
    std::vector<Schnittmarke> marken;
    std::vector<Stueck> x;   // the rail, then the appended pieces, along X
    std::vector<Stueck> y;   // the same along Y (off 30)
};

// The rail as component 1 (across the roof for X, up the roof for Y), split; its pieces.
std::vector<Stueck> teile(bool achseX, const std::vector<Schnittmarke>& m)
{
    DachFixture f(20000, 20000);
    if (achseX)
        f.teil(QStringLiteral("Schiene40"), 0, 1000, 20000, 40);
    else
        f.teil(QStringLiteral("Schiene40L"), 1000, 0, 40, 20000);
    const auto n = static_cast<int32_t>(m.size()) - 1;
    if (achseX)
        mounting::SplitBauteilX(1, m, n, 600, 250, 30);
    else
        mounting::SplitBauteilY(1, m, n, 600, 250, 30);
    std::vector<Stueck> s;
    for (int32_t i = 1; i <= f.anzahl(); ++i) {
        const Bauteil& b = f.bauteil(i);
        s.push_back(achseX ? Stueck{b.PosX, b.Istbreite} : Stueck{b.PosY, b.Isthoehe});
        EXPECT_EQ(b.Rechteck.Right, b.PosX + b.Istbreite);
        EXPECT_EQ(b.Rechteck.Bottom, b.PosY + b.Isthoehe);
    }
    EXPECT_TRUE(core::protokoll().zeilen().isEmpty()) << core::protokoll().zeilen().join(QLatin1Char('\n')).toStdString();
    return s;
}

} // namespace

TEST(SchienenSplitter, PiecesAlongXAndY)
{
    const SplitterFall faelle[] = {
        {"supports only: first to last centre", marken({S(400, 80), S(1200, 80), S(2000, 80)}), {{400, 1600}},
         {{400, 1600}}},
        {"a single support: length 0", marken({S(500, 80)}), {{500, 0}}, {{500, 0}}},
        {"supports only, unsorted input", marken({S(2000), S(400), S(1200)}), {{400, 1600}}, {{400, 1600}}},
        // One support between two modules leaves the rail whole; the list ends with a module
        // end and one support: the end is its centre, along X too.
        {"one support between modules",
         marken({S(400, 80), M1(500), M0(1500), S(1600, 80), M1(1700), M0(2700), S(2800, 80)}), {{360, 2440}},
         {{400, 2430}}},
        // Two supports cut: X ends at the far edge of the first, the next starts at the near
        // edge of the second; along Y the first piece is 2 x off longer.
        {"two supports between modules cut between them",
         marken({S(400, 80), M1(500), M0(1500), S(1600, 80), S(2000, 80), M1(2100), M0(3100), S(3200, 80)}),
         {{360, 1280}, {1960, 1240}}, {{400, 1260}, {2000, 1200}}},
        {"half widths round to even",
         marken({S(400, 45), M1(500), M0(1500), S(1600, 45), S(2000, 45), M1(2100), M0(3100), S(3200)}),
         {{378, 1244}, {1978, 1222}}, {{400, 1260}, {2000, 1200}}},
        // Supports between a cut and the next module: X keeps the cut's start, Y follows them.
        {"supports after a cut",
         marken({S(4000, 80), M1(4100), M0(5800), S(6000, 80), S(6600, 80), S(7200, 80), M1(7300), M0(8300),
                 S(8400, 80)}),
         {{3960, 2080}, {6560, 1840}}, {{4000, 2060}, {7200, 1200}}},
        {"three supports between modules cut once, after the second",
         marken({M1(500), M0(1500), S(1600), S(2000), S(2400), M1(2500), M0(3500), S(3600)}),
         {{500, 1100}, {2000, 1600}}, {{500, 1160}, {2400, 1200}}},
        {"a list ending under a module ends at the module start",
         marken({S(400, 80), M1(500), M0(1500), S(1600, 80), S(2000, 80), M1(2100)}), {{360, 1280}, {1960, 140}},
         {{400, 1260}, {2000, 100}}},
        {"a list ending with a module end ends there", marken({S(400), M1(500), M0(1500)}), {{400, 1100}},
         {{400, 1130}}},
        {"first mark a module start: the rail starts there", marken({M1(500), M0(1500), S(1600, 80)}),
         {{500, 1100}}, {{500, 1130}}},
        // Before the first module every support moves the start.
        {"the last support before the first module starts the rail",
         marken({S(100, 80), S(400, 80), S(900, 80), M1(1000), M0(2000), S(2100, 80)}), {{860, 1240}},
         {{900, 1230}}},
        // A module start at a support's position is walked after it.
        {"module start and support at one position: the support first",
         marken({S(400), M1(1000), S(1000), M0(2000), S(2100)}), {{1000, 1100}}, {{1000, 1130}}},
        // Equal keys keep their input order: module start at 1000 (key 1001), support at 1001.
        {"equal keys, support given first", marken({S(400), S(1001), M1(1000), M0(2000), S(2100)}), {{1001, 1099}},
         {{1001, 1129}}},
        {"equal keys, module start given first", marken({S(400), M1(1000), S(1001), M0(2000), S(2100)}),
         {{400, 1700}}, {{400, 1730}}},
        // The second of two equal neighbouring supports would otherwise cut.
        {"neighbouring duplicates count once",
         marken({S(400), M1(500), M0(1500), S(1600), S(1600), M1(1700), M0(2700), S(2800)}), {{400, 2400}},
         {{400, 2430}}},
        // Marks equal in kind and position are equal whatever their widths: of two
        // neighbours the first counts (X starts at its near edge).
        {"of two neighbouring equal supports the first counts", marken({S(1000, 80), S(1000), M1(1100), M0(2000), S(2100)}),
         {{960, 1140}}, {{1000, 1130}}},
        // A mark of another kind with the same key between them keeps both: the second one's
        // start wins (a mark of unknown kind acts as the mark before it).
        {"equal supports apart both count",
         marken({S(1000, 80), {1000, QStringLiteral("X"), 80}, S(1000), M1(1100), M0(2000), S(2100)}), {{1000, 1100}},
         {{1000, 1130}}},
        {"two cuts: three pieces",
         marken({M1(0), M0(1000), S(1100), S(1300), M1(1400), M0(2400), S(2500), S(2700), M1(2800), M0(3800)}),
         {{0, 1100}, {1300, 1200}, {2700, 1100}}, {{0, 1160}, {1300, 1200}, {2700, 1100}}},
    };
    for (const SplitterFall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        {
            SCOPED_TRACE("along X");
            EXPECT_EQ(teile(true, fall.marken), fall.x);
        }
        {
            SCOPED_TRACE("along Y");
            EXPECT_EQ(teile(false, fall.marken), fall.y);
        }
    }
}

TEST(SchienenSplitter, OrderIsByPositionWithModuleStartsOneLaterAndStableOnTies)
{
    const auto m = marken({S(1001), M1(1000), M0(1000), S(1000), M1(999), S(5), M1(1000)});
    EXPECT_EQ(mounting::schnittmarkenOrdnung(m, 7), (std::vector<int32_t>{6, 3, 4, 5, 1, 2, 7}));
    // Only the first anzahl marks take part.
    EXPECT_EQ(mounting::schnittmarkenOrdnung(m, 3), (std::vector<int32_t>{3, 1, 2}));
}

TEST(SchienenSplitter, AppendedPiecesCopyTheRailWithTheirImageButNoUndoEntryOrListLine)
{
    DachFixture f(20000, 6000);
    f.modul(100, 100).teil(QStringLiteral("Schiene40"), 0, 1000, 20000, 40).gruppe(4, 3);
    Bauteil& schiene = f.bauteil(2);
    schiene.Name = QStringLiteral("Schiene mit Namen");
    schiene.Selektiert = 1;
    schiene.Gesperrt = 1;
    // Past the 16-bit range of pictures and components.
    core::State& cs = core::state();
    const int32_t anzahl = 40000;
    cs.Bauteile.resize(anzahl + 1);
    cs.AnzahlBauteile = anzahl;
    cs.pBauteilMax = anzahl;
    int32_t listenZeilen = 0;
    editing::state().dienste.bauteilListeZeile = [&](const QString&) { ++listenZeilen; };
    const int32_t undoVorher = editing::state().UndoPos;

    const auto m = marken({M1(0), M0(1000), S(1100), S(1300), M1(1400), M0(2400), S(2500), S(2700), M1(2800), M0(3800)});
    mounting::SplitBauteilX(2, m, 10, 600, 250, 30);

    ASSERT_EQ(cs.AnzahlBauteile, anzahl + 2);
    EXPECT_EQ(cs.pBauteilMax, anzahl + 2);
    const Bauteil& rail = f.bauteil(2);
    EXPECT_EQ(rail.PosX, 0);
    EXPECT_EQ(rail.Istbreite, 1100);
    for (int32_t k = anzahl + 1; k <= anzahl + 2; ++k) {
        SCOPED_TRACE(k);
        Bauteil stueck = f.bauteil(k);
        EXPECT_EQ(stueck.Nummer, k);
        const auto& bild = drawing::state().deskBilder.pBauteil;
        ASSERT_GT(static_cast<int32_t>(bild.size()), k);
        EXPECT_TRUE(bild[static_cast<size_t>(k)].geladen);
        EXPECT_EQ(bild[static_cast<size_t>(k)].tag, zahlTextL(k));
        EXPECT_EQ(stueck.Rechteck.Left, stueck.PosX);
        EXPECT_EQ(stueck.Rechteck.Right, stueck.PosX + stueck.Istbreite);
        // Every other field is the rail's.
        stueck.PosX = rail.PosX;
        stueck.Istbreite = rail.Istbreite;
        stueck.Rechteck = rail.Rechteck;
        stueck.Nummer = rail.Nummer;
        QByteArray a;
        QByteArray b;
        ASSERT_TRUE(schreibBauteilBinaer(a, stueck));
        ASSERT_TRUE(schreibBauteilBinaer(b, rail));
        EXPECT_EQ(a, b);
    }
    EXPECT_EQ(f.bauteil(anzahl + 1).PosX, 1300);
    EXPECT_EQ(f.bauteil(anzahl + 2).PosX, 2700);
    EXPECT_EQ(editing::state().UndoPos, undoVorher);
    EXPECT_EQ(listenZeilen, 0);
    EXPECT_TRUE(core::protokoll().zeilen().isEmpty());
}

TEST(SchienenSplitter, AFailingStepIsLoggedAndTheWalkGoesOn)
{
    struct Fall {
        const char* name;
        bool achseX;
        const char* kopf;
    };
    const Fall faelle[] = {{"along X", true, "F:SplitBauteilX "}, {"along Y", false, "F:SplitBauteilY "}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(20000, 6000);
        f.teil(QStringLiteral("Schiene40"), 0, 1000, 20000, 40);
        // A rail that does not exist: every step that touches it fails, nothing is appended
        // at a wrong place and the walk ends.
        const auto m = marken({M1(0), M0(1000), S(1100), S(1300), M1(1400), M0(2400)});
        if (fall.achseX)
            mounting::SplitBauteilX(99, m, 6, 600, 250, 30);
        else
            mounting::SplitBauteilY(99, m, 6, 600, 250, 30);
        ASSERT_FALSE(core::protokoll().zeilen().isEmpty());
        EXPECT_TRUE(core::protokoll().zeilen().first().contains(QString::fromLatin1(fall.kopf)));
        EXPECT_EQ(f.bauteil(1).Istbreite, 20000);
    }
}
