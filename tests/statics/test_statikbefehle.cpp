// The statics commands without their window: the statics of the current group and of all
// groups, the load areas or zones of one direction on layer 9 (only ever the current roof's),
// the overlap test of the load areas, and the lines of the load-info panel.
#include "mounting/DachFixture.h"
#include "common/ArbeitsUhr.h"
#include "core/CoreState.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "project/DachDatei.h"
#include "project/DachWechsel.h"
#include "statics/Statik.h"
#include "statics/Statikbefehle.h"
#include "statics/StaticsState.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>
#include "Quellordner.h"

using montagetest::DachFixture;

namespace {

class BefehlTest : public ::testing::Test {
protected:
    BefehlTest() { statics::resetState(); }
    ~BefehlTest() override
    {
        core::setzeProtUhr({});
        statics::resetState();
    }

    // A flat roof with the sample wind tables and two modules and a hook in each given group.
    static void gruppen(DachFixture& f, const std::vector<int32_t>& nummern)
    {
        QDir().mkpath(f.datenOrdner() + QStringLiteral("settings"));
        QFile::copy(testsupport::quellPfad("/data/settings/dach_flach.par"),
                    f.datenOrdner() + QStringLiteral("settings/dach_flach.par"));
        f.bibliothek().dachart(QStringLiteral("Flach"), 0.0f, 5000).standort("2", "2", "0", 300);
        f.dach().VariablenTyp = QStringLiteral("Scharf");
        int32_t y = 100;
        for (int32_t g : nummern) {
            f.modulFeld(100, y, 2, 1, QStringLiteral("Modul370")).gruppe(g);
            f.teil(QStringLiteral("Ziegelhaken"), 600, y + 500).gruppe(g);
            y += 2000;
        }
    }
    static QString datei(const DachFixture& f, int g) { return f.dachOrdner() + QStringLiteral("stat%1.txt").arg(g); }
    // The live components of layer 9 and their comments.
    static QStringList lastflaechen(DachFixture& f)
    {
        QStringList k;
        for (int32_t i = 1; i <= f.anzahl(); ++i)
            if (f.bauteil(i).Layer == 9 && f.bauteil(i).Loeschflag == 0)
                k << f.bauteil(i).TextKommentar;
        return k;
    }
    static void flaechen(std::initializer_list<RECTL> rechtecke)
    {
        statics::State& s = statics::state();
        s.Lastflaechen.assign(1, statics::Lastzone());
        for (const RECTL& r : rechtecke) {
            statics::Lastzone z;
            z.Rechteck = r;
            s.Lastflaechen.push_back(z);
        }
        s.AnzahlLastflaechen = static_cast<int32_t>(rechtecke.size());
    }
};

} // namespace

TEST_F(BefehlTest, StaticsOfTheCurrentGroupWritesItsFileAndShowsNumbersAndComments)
{
    DachFixture f(10000, 8000);
    gruppen(f, {3});
    core::optionen().setzeXCheck(6, 0);
    core::optionen().setzeXCheck(10, 1);
    statics::statikDerGruppe(1);
    EXPECT_TRUE(QFile::exists(datei(f, 3)));
    EXPECT_TRUE(core::optionen().istAn(6));
    EXPECT_FALSE(core::optionen().istAn(10));
}

TEST_F(BefehlTest, StaticsOfTheGroupWithoutACurrentGroupMember)
{
    DachFixture f(10000, 8000);
    gruppen(f, {1});
    f.teil(QStringLiteral("Ziegelhaken"), 5000, 5000);   // in no group
    for (int32_t akt : {0, f.anzahl(), f.anzahl() + 5}) {
        SCOPED_TRACE(akt);
        core::optionen().setzeXCheck(6, 0);
        core::optionen().setzeXCheck(10, 1);
        f.ui().messages.clear();
        statics::statikDerGruppe(akt);
        ASSERT_EQ(f.ui().messages.size(), 1u);
        EXPECT_EQ(f.ui().messages[0].text, statics::statiktext::KeineGruppe);
        EXPECT_FALSE(core::optionen().istAn(6));
        EXPECT_TRUE(core::optionen().istAn(10));
    }
    EXPECT_FALSE(QFile::exists(datei(f, 1)));
    EXPECT_FALSE(QFile::exists(datei(f, 0)));
}

// Groups 1, 2 and 4: exactly those are computed, no stray file for 3, then the message and
// one full redraw.
TEST_F(BefehlTest, AllGroupsByTheirNumbers)
{
    DachFixture f(10000, 8000);
    gruppen(f, {1, 2, 4});
    QStringList neu;
    drawing::state().dienste.allesneu = [&](int k) { neu << QString::number(k); };
    statics::statikAllerGruppen();
    for (int g : {1, 2, 4})
        EXPECT_TRUE(QFile::exists(datei(f, g))) << g;
    const QStringList dateien = QDir(f.dachOrdner()).entryList({QStringLiteral("stat*.txt")}, QDir::Files, QDir::Name);
    EXPECT_EQ(dateien, QStringList({"stat1.txt", "stat2.txt", "stat4.txt"}));
    ASSERT_FALSE(f.ui().messages.isEmpty());
    EXPECT_EQ(f.ui().messages.last().text, statics::befehlstext::AlleBerechnet);
    EXPECT_EQ(neu, QStringList({"0"}));
}

// The statics of 50 groups let the event loop run between the groups (the test's own timer
// ticks at least once a second of work), and STOP ends them after the group under way: the
// groups computed have their files, the message says how many.
TEST_F(BefehlTest, AllGroupsKeepTheEventLoopAliveAndEndOnStop)
{
    for (const int stopBei : {0, 3}) {
        SCOPED_TRACE(stopBei);
        DachFixture f(10000, 110000);
        std::vector<int32_t> nummern(50);
        std::iota(nummern.begin(), nummern.end(), 1);
        gruppen(f, nummern);
        testsupport::ArbeitsUhr uhr;
        uhr.stopBei = stopBei;
        if (stopBei)
            uhr.schrittUhr();
        testsupport::Herzschlag herz;
        herz.start();
        statics::statikAllerGruppen();
        herz.stop();
        EXPECT_LE(herz.groessteLuecke, 1000) << "processor ms without a tick; ticks: " << herz.ticks;
        const QStringList dateien = QDir(f.dachOrdner()).entryList({QStringLiteral("stat*.txt")}, QDir::Files);
        ASSERT_FALSE(f.ui().messages.isEmpty());
        if (stopBei == 0) {
            EXPECT_EQ(dateien.size(), 50);
            EXPECT_EQ(f.ui().messages.last().text, statics::befehlstext::AlleBerechnet);
            continue;
        }
        const qsizetype k = dateien.size();
        EXPECT_GT(k, 0);
        EXPECT_LT(k, 50);
        for (qsizetype g = 1; g <= k; ++g)
            EXPECT_TRUE(QFile::exists(datei(f, static_cast<int>(g)))) << "groups in order: " << g;
        EXPECT_EQ(f.ui().messages.last().text, statics::befehlstext::Gestoppt.arg(k).arg(50));
    }
}

TEST_F(BefehlTest, LoadAreasOnLayer9ReplaceWhatItHeld)
{
    DachFixture f(10000, 8000);
    gruppen(f, {1});
    statics::machStatik(1);
    const int32_t flaechen = statics::state().AnzahlLastflaechen;
    ASSERT_GT(flaechen, 1);
    core::optionen().setzeCLayer(9, 0);
    statics::zeigLast(0);
    statics::zeigLast(0);
    EXPECT_EQ(lastflaechen(f).size(), flaechen);
    EXPECT_NE(core::optionen().clayer(9), 0);

    // A direction after it: only the zones of 90 degrees are left.
    statics::zeigLast(2);
    const QStringList zonen = lastflaechen(f);
    int32_t von90 = 0;
    for (int32_t i = 1; i <= statics::state().AnzahlWindzonen; ++i)
        von90 += statics::state().Windzonen[static_cast<size_t>(i)].Richtung == 90;
    ASSERT_GT(von90, 0);
    EXPECT_EQ(zonen.size(), von90);
    for (const QString& k : zonen)
        EXPECT_TRUE(k.contains(QStringLiteral(" W=90 "))) << k.toStdString();
    EXPECT_NE(core::optionen().clayer(9), 0);
}

// Load areas belong to the roof they were computed for. After roof B is loaded in place of
// roof A, neither "&Resultierende", nor a direction, nor the overlap test shows any of roof
// A's areas: they say that B has no statics yet, and B's own layer 9 stays as it was.
TEST_F(BefehlTest, AfterARoofSwitchNoLoadAreasOfTheRoofBefore)
{
    DachFixture f(10000, 8000);
    gruppen(f, {1});
    ASSERT_TRUE(project::savedach());
    // Roof B: smaller, one layer-9 component left from an earlier session.
    project::leereDachBauteile();
    f.dach().DachNummer = 2;
    f.dach().DachXmm = 6000;
    f.teil(QStringLiteral("Lastflaeche"), 100, 100, 500, 500);
    f.bauteil(f.anzahl()).TextKommentar = QStringLiteral("von B");
    QDir().mkpath(f.datenOrdner() + QStringLiteral("projekte/pro1/dach2"));
    ASSERT_TRUE(project::savedach());

    ASSERT_TRUE(project::ladeDach(1));
    statics::machStatik(1);
    statics::zeigLast(0);
    ASSERT_GT(lastflaechen(f).size(), 1);
    ASSERT_TRUE(statics::lastflaechenTest().has_value());
    ASSERT_TRUE(project::savedach());

    ASSERT_TRUE(project::ladeDach(2));
    for (int k = 0; k <= 4; ++k) {
        SCOPED_TRACE(k);
        f.ui().messages.clear();
        statics::zeigLast(k);
        EXPECT_EQ(lastflaechen(f), QStringList{QStringLiteral("von B")});
        EXPECT_EQ(f.ui().texts(), QStringList{statics::befehlstext::KeineLastflaechen});
    }
    EXPECT_TRUE(statics::CheckAreaX().isEmpty());
    f.ui().messages.clear();
    EXPECT_FALSE(statics::lastflaechenTest().has_value());
    EXPECT_EQ(f.ui().texts(), QStringList{statics::befehlstext::KeineLastflaechen});

    // Back on roof A, its areas are gone too until its statics run again.
    ASSERT_TRUE(project::ladeDach(1));
    f.ui().messages.clear();
    EXPECT_FALSE(statics::lastflaechenTest().has_value());
    statics::machStatik(1);
    EXPECT_TRUE(statics::lastflaechenTest().has_value());
}

TEST_F(BefehlTest, OverlappingPairsOfLoadAreas)
{
    struct Fall {
        const char* name;
        std::initializer_list<RECTL> rechtecke;
        QString paare;
    };
    const Fall faelle[] = {
        {"1 with 3, 2 with 5",
         {{0, 0, 100, 100}, {500, 0, 600, 100}, {50, 50, 150, 150}, {1000, 1000, 1100, 1100}, {550, 50, 650, 150}},
         QStringLiteral(" 1/ 3  2/ 5 ")},
        {"shared edge", {{0, 0, 100, 100}, {100, 0, 200, 100}}, QString()},
        {"shared corner", {{0, 0, 100, 100}, {100, 100, 200, 200}}, QString()},
        {"empty rectangle inside", {{0, 0, 100, 100}, {50, 50, 50, 80}}, QString()},
        {"one area", {{0, 0, 100, 100}}, QString()},
        {"none", {}, QString()},
    };
    for (const Fall& f : faelle) {
        flaechen(f.rechtecke);
        EXPECT_EQ(statics::CheckAreaX(), f.paare) << f.name;
    }
}

TEST(Lastinfo, PanelLinesPerCommentKind)
{
    using statics::lastinfoZeilen;
    struct Fall {
        const char* name;
        QString kommentar;
        int layer;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"module without comment", QString(), 8, {"Modul Bauteil 7"}},
        {"module with three parts",
         QStringLiteral("DS: 1.02: .98§Fläche: 1.700 m2§keine Lastfläche"),
         8,
         {"Modul Bauteil 7", "DS:\t 1.02: .98", "Fläche:\t 1.700 m2", "\tkeine Lastfläche"}},
        {"resultant area",
         QStringLiteral("#12A:d^Fs10<Gs1>H§Druck: .700§Sog10:-1.500§Sog1:-2.250"),
         9,
         {"Fläche Nummer=#12A", "Max.Druckbeiwert", "aus 0 Grad / unten Bereich: F= .7", "", "Max.Sogbeiwert/1m2",
          "aus 90 Grad / links Bereich: H =-2.25", "", "Max.Sogbeiwert/10m2", "aus 270 Grad / rechts Bereich: G =-1.5"}},
        {"resultant area from above, negative pressure",
         QStringLiteral("#3B:dvGs10VFs1?I§Druck:-.200§Sog10: 0§Sog1: 0"),
         9,
         {"Fläche Nummer=#3B", "Max.Druckbeiwert", "aus 180 Grad / oben Bereich: G=-.2", "", "Max.Sogbeiwert/1m2",
          "aus  Bereich: I = 0", "", "Max.Sogbeiwert/10m2", "aus 180 Grad / oben Bereich: F = 0"}},
        {"wind zone of one direction",
         QStringLiteral("#6:G W=270 §Druck: .7§Sog10:-1.25§Sog1: 0"),
         9,
         {"Fläche Nummer = #6 Kürzel =G ", "", "Anströmwinkel = 270  Grad", "", "Max.Druckbeiwert = .7", "",
          "Max.Sogbeiwert/1m2 = 0", "", "Max.Sogbeiwert/10m2 =-1.25"}},
        {"layer 9 without #", QStringLiteral("Lastfläche"), 9, {}},
        {"empty layer 9 comment", QString(), 9, {}},
        {"other layer", QStringLiteral("#1A:d^F§Druck: 1"), 2, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(lastinfoZeilen(f.kommentar, f.layer, 7), f.zeilen) << f.name;
    // A component number outside the array gives no lines.
    core::resetState();
    EXPECT_TRUE(lastinfoZeilen(5).isEmpty());
}
