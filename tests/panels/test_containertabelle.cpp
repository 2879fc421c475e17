// The container table "containers.ini": its exact text, each reading rule, and a write that
// fails without cutting the old table.
#include "SeitenleistenFixture.h"
#include "panels/ContainerTabelle.h"
#include "platform/TextFile.h"
#include "Quellordner.h"

namespace {

using panels::Cx;
using panels::Cy;
using panels::Cz;
using panels::Cw;

// The expected files are the reference table with single lines replaced, so a test names just the
// lines that differ from the default layout.
class ContainerTabelleTest : public SeitenleistenTest {
protected:
    QString datei() const { return scratch.file(QStringLiteral("containers.ini")); }
    void schreibe(const QByteArray& text) { ASSERT_TRUE(testsupport::writeBytes(datei(), text)); }
    // A table of the default layout with these lines (0-based) replaced.
    QByteArray tabelle(const std::map<int, QByteArray>& anders = {}) const
    {
        QByteArray t = testsupport::readBytes(testsupport::quellPfad("/tests/panels/data/containers_grund.ini"));
        QList<QByteArray> z = t.split('\n');
        for (const auto& [zeile, text] : anders)
            z[zeile] = text + "\r";
        return z.join('\n');
    }
    // ziel, reihe, Status of a panel.
    std::array<int, 3> werte(int feld, int i) { return {p(feld, i).z, p(feld, i).r, p(feld, i).status}; }

    testsupport::ScratchDir scratch;
};

// Line numbers (0-based) of a panel's triple: cx from 1, cy from 23, cz from 42, cw from 61;
// line 73 is the 0, lines 74 to 77 the holders top, left, right, bottom.
int zeileVon(int feld, int i)
{
    // A count line stands before each block and a panel takes three lines: cy starts at 1 + 3 * 7
    // + 1 = 23, cz at 23 + 3 * 6 + 1 = 42. Hence zeileVon(feld, 0) - 1 is the count line of a
    // block.
    const int anfang[4] = {1, 23, 42, 61};
    return anfang[feld] + 3 * i;
}

TEST_F(ContainerTabelleTest, DefaultLayoutWritesTheExactTable)
{
    panels::belegeContainerGrund(m);
    ASSERT_TRUE(panels::writeContainerTabelle(m, datei()));
    EXPECT_EQ(testsupport::readBytes(datei()), tabelle());
    // 4 count lines, 3 lines for each of the 23 panels, the 0 and 4 holder lines: 4 + 69 + 1 + 4 =
    // 78.
    EXPECT_EQ(panels::containerTabelle(m).size(), 78);
}

TEST_F(ContainerTabelleTest, StatesOfPanelsAndHoldersAreWritten)
{
    panels::belegeContainerGrund(m);
    p(Cz, 0).status = 1;
    p(Cw, 1).status = 1;
    halter[1].status = 1;   // the left holder
    // A minus sign takes the place of the leading blank, hence the expected "-1 " beside " 1 ".
    p(Cx, 2).z = -1;
    ASSERT_TRUE(panels::writeContainerTabelle(m, datei()));
    EXPECT_EQ(testsupport::readBytes(datei()),
              tabelle({{zeileVon(Cz, 0) + 2, " 1 "}, {zeileVon(Cw, 1) + 2, " 1 "}, {zeileVon(Cx, 2), "-1 "}, {75, " 1 "}}));
}

TEST_F(ContainerTabelleTest, AFailedWriteKeepsTheOldTable)
{
    panels::belegeContainerGrund(m);
    schreibe("alt");
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Kein Speicherplatz auf dem Gerät"); });
    QString fehler;
    // EXPECT, not ASSERT, so that a failure here still reaches the line that removes the fault,
    // which would otherwise stay set for later writes.
    EXPECT_FALSE(panels::writeContainerTabelle(m, datei(), &fehler));
    platform::setAtomicWriteFault(nullptr);
    EXPECT_EQ(testsupport::readBytes(datei()), QByteArray("alt"));
    EXPECT_TRUE(fehler.contains(QStringLiteral("Kein Speicherplatz")));
    EXPECT_EQ(prot(QStringLiteral("F:writeContainerTabelle ")).size(), 1);
}

TEST_F(ContainerTabelleTest, NoFileGivesTheDefaultLayoutAndKeepsTheStates)
{
    // The states are set before the read because the default layout assigns ziel and reihe but
    // leaves Status and the holders: cy(3) ends as 2, 3 and still 1.
    p(Cy, 3).status = 1;
    halter[2].status = 1;
    panels::readContainerTabelle(m, datei());
    EXPECT_EQ(werte(Cy, 3), (std::array<int, 3>{2, 3, 1}));
    EXPECT_EQ(werte(Cw, 3), (std::array<int, 3>{4, 3, 0}));
    EXPECT_EQ(halter[2].status, 1);
    EXPECT_TRUE(prot(QStringLiteral("F:")).isEmpty());
}

TEST_F(ContainerTabelleTest, WrittenTableReadsBackTheSameArrangement)
{
    panels::belegeContainerGrund(m);
    // cx(0) goes behind the six cz panels, which hold places 0 to 5 of the right bar, and cx(1) to
    // cx(6) move up to 0 to 5. Without gaps or repeats the read has nothing to renumber, so the
    // table can come back unchanged.
    p(Cx, 0).z = 3;
    p(Cx, 0).r = 6;
    p(Cx, 1).status = 1;
    halter[3].status = 1;
    for (int i = 1; i < 7; ++i)
        p(Cx, i).r = static_cast<int16_t>(i - 1);
    ASSERT_TRUE(panels::writeContainerTabelle(m, datei()));
    const QStringList vorher = panels::containerTabelle(m);
    // Panels and holders are wiped, so the arrangement compared below can come from the file
    // alone.
    for (auto& feld : panels_)
        for (auto& q : feld)
            *q = TestPanel();
    halter = {};
    panels::readContainerTabelle(m, datei());
    EXPECT_EQ(panels::containerTabelle(m), vorher);
}

// Tables that are read: what they do to cx(0) (ziel, reihe, Status), to cw(3) and to the top
// holder, and whether they log a read error.
struct LeseFall {
    const char* name;
    std::map<int, QByteArray> anders;
    QByteArray ganz;   // the whole file instead, when set
    std::array<int, 3> cx0, cw3;
    int halterOben;
    bool fehler;
};

TEST_F(ContainerTabelleTest, ReadingRules)
{
    const std::array<int, 3> grundCx0{1, 0, 0}, grundCw3{4, 3, 0};
    // Before each read: every panel hidden, at place 7 and collapsed; the top holder open.
    const std::array<int, 3> vorherCx0{0, 7, 1}, vorherCw3{0, 7, 1};
    QByteArray alleVersteckt;
    {
        std::map<int, QByteArray> z;
        for (int f = 0; f < 4; ++f)
            for (int i = 0; i < static_cast<int>(m.felder[static_cast<size_t>(f)].size()); ++i) {
                z[zeileVon(f, i)] = " 0 ";
                z[zeileVon(f, i) + 2] = " 1 ";
            }
        z[74] = " 1 ";
        alleVersteckt = tabelle(z);
    }
    std::map<int, QByteArray> einerRechts;
    for (int f = 0; f < 4; ++f)
        for (int i = 0; i < static_cast<int>(m.felder[static_cast<size_t>(f)].size()); ++i)
            einerRechts[zeileVon(f, i)] = " 0 ";
    einerRechts[zeileVon(Cw, 3)] = " 3 ";
    einerRechts[zeileVon(Cw, 3) + 1] = " 0 ";
    std::map<int, QByteArray> summeZwei = einerRechts;
    // The two tables differ in cw(3) alone: with ziel 3 the sum over the panels is 3 and the
    // layout is taken as read, with 2 it falls back to the default.
    summeZwei[zeileVon(Cw, 3)] = " 2 ";

    const QByteArray grund = tabelle();
    QByteArray mitBlanks = grund;
    mitBlanks.replace("\r\n", " ");
    // The cz count -1 and no cz lines: the reading goes on with cw.
    QByteArray ohneCz;
    {
        const QList<QByteArray> z = grund.split('\n');
        QList<QByteArray> rest = z.mid(0, zeileVon(Cz, 0) - 1);
        rest << QByteArray("-1 \r");
        rest << z.mid(zeileVon(Cw, 0) - 1);
        ohneCz = rest.join('\n');
    }

    // A read error ends the reading: panels read before it keep their new values, later ones their
    // old. A triple counts as a whole, so with Status 300 cw(3) stays at 0, 7, 1 although its ziel
    // and reihe were readable. After an error the fallback for a small ziel sum is not applied, as
    // the empty file shows.
    const LeseFall faelle[] = {
        {"default table", {}, {}, grundCx0, grundCw3, 0, false},
        {"values parted by blanks", {}, mitBlanks, grundCx0, grundCw3, 0, false},
        {"values with more blanks and tabs", {{zeileVon(Cx, 0), "\t 1   0 0"}, {zeileVon(Cx, 0) + 1, ""}, {zeileVon(Cx, 0) + 2, ""}},
         {}, grundCx0, grundCw3, 0, false},
        // All ziel 0: the default layout, but the states read apply.
        {"ziel sum 0", {}, alleVersteckt, {1, 0, 1}, {4, 3, 1}, 1, false},
        {"ziel sum 2", summeZwei, {}, grundCx0, grundCw3, 0, false},
        {"one panel in the right bar is taken", einerRechts, {}, {0, 0, 0}, {3, 0, 0}, 0, false},
        {"ends after the cy block", {}, grund.left(grund.indexOf(" 5 \r\n", grund.indexOf(" 5 \r\n") + 1)), {1, 0, 0},
         vorherCw3, 0, true},
        {"empty file", {}, QByteArray(" "), vorherCx0, vorherCw3, 0, true},
        {"a count beyond its array", {{0, " 7 "}}, {}, vorherCx0, vorherCw3, 0, true},
        {"a count beyond the cw array", {{zeileVon(Cw, 0) - 1, " 4 "}}, {}, grundCx0, vorherCw3, 0, true},
        {"a Status no byte holds", {{zeileVon(Cw, 3) + 2, " 300 "}}, {}, grundCx0, vorherCw3, 0, true},
        {"a ziel no Integer holds", {{zeileVon(Cw, 3), " 70000 "}}, {}, grundCx0, vorherCw3, 0, true},
        {"a text", {{zeileVon(Cw, 3) + 1, " x "}}, {}, grundCx0, vorherCw3, 0, true},
        {"a holder state no byte holds", {{74, " 256 "}}, {}, grundCx0, grundCw3, 0, true},
        {"a fraction rounds to even", {{zeileVon(Cx, 0) + 2, " .5 "}, {74, " 1.5 "}}, {}, grundCx0, grundCw3, 2, false},
        {"a negative count reads no panel", {}, ohneCz, grundCx0, grundCw3, 0, false},
    };
    for (const LeseFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Emptied for each case, since the number of read errors checked below must belong to this
        // case alone.
        core::resetProtokoll();
        for (auto& feld : panels_)
            for (auto& q : feld) {
                q->z = 0;
                q->r = 7;
                q->status = 1;
            }
        halter[0].status = 0;
        schreibe(f.ganz.isNull() ? tabelle(f.anders) : f.ganz);
        panels::readContainerTabelle(m, datei());
        EXPECT_EQ(werte(Cx, 0), f.cx0);
        EXPECT_EQ(werte(Cw, 3), f.cw3);
        EXPECT_EQ(halter[0].status, f.halterOben);
        EXPECT_EQ(prot(QStringLiteral("F:ReadContainerTabelle ")).size(), f.fehler ? 1 : 0);
    }
}

TEST_F(ContainerTabelleTest, PlacesWithGapsOrRepeatsAreNumberedAnew)
{
    // The right bar read as places 4, 4, 9, 0, 2, 2: every panel keeps a place in its list.
    const char* orte[6] = {" 4 ", " 4 ", " 9 ", " 0 ", " 2 ", " 2 "};
    std::map<int, QByteArray> z;
    for (int i = 0; i < 6; ++i)
        z[zeileVon(Cz, i) + 1] = orte[i];
    schreibe(tabelle(z));
    panels::readContainerTabelle(m, datei());
    // Panels are ordered by the place read, equal places by index: cz(3) with 0, cz(4) and cz(5)
    // with 2, cz(0) and cz(1) with 4, cz(2) with 9. In that order they get 0 to 5.
    const int erwartet[6] = {3, 4, 5, 0, 1, 2};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(p(Cz, i).r, erwartet[i]) << i;
    ASSERT_TRUE(panels::check_containers(m));
    for (const panels::SeitenPanel* q : m.LeistenContainer[2])
        EXPECT_NE(q, nullptr);
}

} // namespace
