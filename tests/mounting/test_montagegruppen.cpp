// Mounting groups: the numbers in use, a free one, the group of the selection, selecting and
// removing a group's parts, the orphan check on load, blocking for a run and the support lists.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "drawing/DrawingState.h"
#include "editing/EditingState.h"
#include "mounting/Blockieren.h"
#include "mounting/Montagegruppen.h"
#include "mounting/MountingState.h"
#include "mounting/Sparrenlisten.h"
#include "project/ProjectState.h"
#include <gtest/gtest.h>
#include <vector>

using montagetest::DachFixture;

namespace {

// Component i: live (0), deleted (1) or blocked (2).
void flag(DachFixture& f, int32_t i, int16_t loesch) { f.bauteil(i).Loeschflag = loesch; }

std::vector<int16_t> flags(DachFixture& f)
{
    std::vector<int16_t> v;
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        v.push_back(f.bauteil(i).Loeschflag);
    return v;
}

std::vector<int16_t> selektion(DachFixture& f)
{
    std::vector<int16_t> v;
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        v.push_back(f.bauteil(i).Selektiert);
    return v;
}

} // namespace

TEST(Montagegruppen, AnEmptyRoof)
{
    DachFixture f(10000, 6000);
    mounting::sucheMontagegruppen();
    const mounting::State& s = mounting::state();
    EXPECT_EQ(s.Montagegruppen, std::vector<int32_t>{0});
    EXPECT_EQ(s.AnzahlMontagegruppen, 0);
    EXPECT_EQ(s.LetzteGruppenzahl, 0);
    EXPECT_EQ(mounting::suchFreieMontageNummerInBauteilen(), 1);
    EXPECT_EQ(mounting::suchErsteMontageNummerInBauteilen(), 0);
    EXPECT_EQ(mounting::sucheMontageNummerAusSelektion(), 0);
    EXPECT_EQ(mounting::ModulTypAusSelektion(), 0);
}

// Components 1 to 4 of groups 3, 1, 2 and 2 with types 7, 5, 6, 9; component 3 takes the
// state of the row, component 4 the state of the row too.
TEST(Montagegruppen, NumbersInUseAndTheFreeOne)
{
    struct Fall {
        const char* name;
        int16_t zustandGruppe2;
        std::vector<int32_t> gruppen;
        std::vector<int32_t> typen;
        int32_t frei;
        int32_t erste;
    };
    const Fall faelle[] = {
        {"all live", 0, {0, 3, 1, 2}, {0, 7, 5, 6}, 4, 3},
        {"group 2 only deleted: free", 1, {0, 3, 1}, {0, 7, 5}, 2, 3},
        {"group 2 only blocked: not free, not listed", 2, {0, 3, 1}, {0, 7, 5}, 4, 3},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.modul(0, 0).gruppe(3, 7).modul(2000, 0).gruppe(1, 5).modul(4000, 0).gruppe(2, 6);
        f.teil(QStringLiteral("Ziegelhaken"), 4100, 100).gruppe(2, 9);
        flag(f, 3, fall.zustandGruppe2);
        flag(f, 4, fall.zustandGruppe2);
        mounting::sucheMontagegruppen();
        const mounting::State& s = mounting::state();
        EXPECT_EQ(s.Montagegruppen, fall.gruppen);
        EXPECT_EQ(s.MontagegruppenTyp, fall.typen);
        EXPECT_EQ(s.AnzahlMontagegruppen, static_cast<int32_t>(fall.gruppen.size()) - 1);
        EXPECT_EQ(s.LetzteGruppenzahl, s.AnzahlMontagegruppen);
        EXPECT_EQ(mounting::suchFreieMontageNummerInBauteilen(), fall.frei);
        EXPECT_EQ(mounting::suchErsteMontageNummerInBauteilen(), fall.erste);
    }
}

TEST(Montagegruppen, FirstNumberSkipsDeletedAndResetClearsAll)
{
    DachFixture f(10000, 6000);
    f.modul(0, 0).gruppe(8).modul(2000, 0).gruppe(4);
    flag(f, 1, 1);
    EXPECT_EQ(mounting::suchErsteMontageNummerInBauteilen(), 4);
    flag(f, 2, 2);
    EXPECT_EQ(mounting::suchErsteMontageNummerInBauteilen(), 4);
    mounting::sucheMontagegruppen();
    mounting::resetMontagegruppen();
    EXPECT_EQ(mounting::state().AnzahlMontagegruppen, 0);
    EXPECT_EQ(f.bauteil(1).MontageNummer, 0);
    EXPECT_EQ(f.bauteil(2).MontageNummer, 0);
    EXPECT_EQ(f.dach().Dirty, 1);
}

TEST(Montagegruppen, TheSelectionsGroupAndModuleType)
{
    DachFixture f(10000, 6000);
    f.modul(0, 0).gruppe(4).selektiert();                                      // 1
    f.modul(2000, 0, QStringLiteral("Modul370quer")).gruppe(2).selektiert();   // 2
    f.modul(4000, 0).selektiert();                                             // 3, no group
    EXPECT_EQ(mounting::sucheMontageNummerAusSelektion(), 2);
    EXPECT_EQ(mounting::ModulTypAusSelektion(), 1);
    flag(f, 2, 2);
    EXPECT_EQ(mounting::sucheMontageNummerAusSelektion(), 4);
    flag(f, 1, 1);
    EXPECT_EQ(mounting::ModulTypAusSelektion(), 1);   // module 3 is upright
    f.bauteil(3).Kategorie = QStringLiteral("r1modul");
    EXPECT_EQ(mounting::ModulTypAusSelektion(), 2);   // the case counts
}

// Group 6: a live unselected module, a blocked unselected module, a selected one and a deleted
// one; a module without group; a rail of group 6.
TEST(Montagegruppen, CountingAndFillingAGroupsSelection)
{
    DachFixture f(10000, 6000);
    f.modulFeld(0, 0, 4, 1).gruppe(6).modul(0, 3000).teil(QStringLiteral("Schiene40"), 0, 500, 5000).gruppe(6);
    flag(f, 2, 2);
    f.bauteil(3).Selektiert = 1;
    flag(f, 4, 1);
    EXPECT_EQ(mounting::checkSelektionMontageNr(6), 2);
    mounting::fillSelektionMontageNr(6);
    EXPECT_EQ(selektion(f), (std::vector<int16_t>{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(f.bauteil(1).Extra, -1);
    EXPECT_EQ(mounting::checkSelektionMontageNr(6), 1);
    mounting::selektiereUnselektierteModuleOhneMontagegruppe();
    EXPECT_EQ(selektion(f), (std::vector<int16_t>{1, 0, 1, 0, 1, 0}));
}

TEST(Montagegruppen, MenuCommandsSelectTheCurrentComponentsGroup)
{
    struct Fall {
        const char* name;
        bool komplett;
        int32_t akt;
        std::vector<int16_t> selektion;
    };
    // 1, 2 modules of group 3 (2 deleted), 3 a rail of group 3, 4 a module without group,
    // 5 a hook without group.
    const Fall faelle[] = {
        {"whole group", true, 3, {1, 0, 1, 0, 0}},
        {"modules of the group", false, 3, {1, 0, 0, 0, 0}},
        {"whole group of group 0: modules without group only", true, 5, {0, 0, 0, 1, 0}},
        {"modules of group 0", false, 4, {0, 0, 0, 1, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.modulFeld(0, 0, 2, 1).gruppe(3).teil(QStringLiteral("Schiene40"), 0, 500, 5000).gruppe(3);
        f.modul(0, 3000).teil(QStringLiteral("Ziegelhaken"), 100, 3100);
        flag(f, 2, 1);
        int neu = 0;
        drawing::state().dienste.allesneu = [&](int) { ++neu; };
        if (fall.komplett)
            mounting::m_bauteil_MontagegruppeSelektieren(fall.akt);
        else
            mounting::m_bauteil_MontagegruppeModuleSelektieren(fall.akt);
        EXPECT_EQ(selektion(f), fall.selektion);
        EXPECT_EQ(neu, 1);
    }
}

// Group 4: a module, an automatic rail, a hand-placed hook, an automatic hook; group 5: a rail.
TEST(Montagegruppen, RemovingAndRestoringAGroupsPreviousMounting)
{
    DachFixture f(10000, 6000);
    f.modul(0, 0).gruppe(4).teil(QStringLiteral("Schiene40"), 0, 500, 5000).gruppe(4);
    f.teil(QStringLiteral("Ziegelhaken"), 100, 100).gruppe(4).teil(QStringLiteral("Ziegelhaken"), 300, 100).gruppe(4);
    f.teil(QStringLiteral("Schiene40"), 0, 1500, 5000).gruppe(5);
    f.bauteil(3).HandMontage = 1;
    mounting::entferneMontageteileAusAltmontage(4);
    EXPECT_EQ(flags(f), (std::vector<int16_t>{0, 1, 0, 1, 0}));
    EXPECT_EQ(mounting::state().EntfernteMontageteile.Liste, QStringLiteral("2;4"));
    EXPECT_EQ(mounting::state().EntfernteMontageteile.Anzahl, 2);
    EXPECT_TRUE(core::protokoll().zeilen().join(QLatin1Char('\n')).contains(QStringLiteral("Alte Montageteile löschen")));
    mounting::blockeMontageteile();
    mounting::entblockeMontageteile();
    mounting::entloescheMontageteile();
    EXPECT_EQ(flags(f), (std::vector<int16_t>{0, 0, 0, 0, 0}));

    // Nothing removed: nothing to restore.
    mounting::entferneMontageteileAusAltmontage(9);
    EXPECT_EQ(mounting::state().EntfernteMontageteile.Anzahl, 0);
    flag(f, 2, 1);
    mounting::entloescheMontageteile();
    EXPECT_EQ(f.bauteil(2).Loeschflag, 1);
}

// Loading a roof: group 5 has lost its modules, group 150 has one; 2, 3 and 4 are automatic
// parts of group 5, 5 and 6 hand-placed ones, 8 an automatic part of group 150.
TEST(Montagegruppen, OrphanedPartsGoOnLoadAndHandPlacedOnesOnlyWhenAsked)
{
    for (const int antwort : {platform::Yes, platform::No}) {
        SCOPED_TRACE(antwort == platform::Yes ? "yes" : "no");
        DachFixture f(10000, 6000);
        f.modul(0, 0).gruppe(5);
        f.teil(QStringLiteral("Schiene40"), 0, 500, 5000).gruppe(5);
        f.teil(QStringLiteral("Ziegelhaken"), 100, 100).gruppe(5);
        f.teil(QStringLiteral("Ziegelhaken"), 300, 100).gruppe(5);
        f.teil(QStringLiteral("Ziegelhaken"), 500, 100).gruppe(5);
        f.teil(QStringLiteral("Ziegelhaken"), 700, 100).gruppe(5);
        f.modul(3000, 3000).gruppe(150);
        f.teil(QStringLiteral("Schiene40"), 3000, 3500, 2000).gruppe(150);
        flag(f, 1, 1);
        f.bauteil(5).HandMontage = 1;
        f.bauteil(6).HandMontage = 1;
        f.ui().answers = {antwort};
        mounting::checkMontageTeileGruppen();
        const int16_t h = antwort == platform::Yes ? 1 : 0;
        EXPECT_EQ(flags(f), (std::vector<int16_t>{1, 1, 1, 1, h, h, 0, 0}));
        EXPECT_TRUE(core::protokoll().zeilen().join(QLatin1Char('\n')).contains(
            QStringLiteral("Es wurden  3 verwaiste Montageteile entfernt")));
        ASSERT_EQ(f.ui().messages.size(), 1);
        EXPECT_EQ(f.ui().messages[0].text,
                  QStringLiteral("Sollen  2 Montageteile die vermutlich manuell eingebaut wurden nun entfernt werden ?"));
    }
}

TEST(Montagegruppen, PartsWithoutGroupStayBesideAModuleWithoutGroup)
{
    DachFixture f(10000, 6000);
    f.modul(0, 0).teil(QStringLiteral("Schiene40"), 0, 500, 5000);
    mounting::checkMontageTeileGruppen();
    EXPECT_EQ(flags(f), (std::vector<int16_t>{0, 0}));
    EXPECT_TRUE(f.ui().messages.isEmpty());
}

TEST(Blockieren, BlockAndReleaseSets)
{
    // 1 live module selected, 2 live module unselected, 3 deleted rail, 4 live rail, 5 rafter,
    // 6 blocking area, 7 unselected module of a finished mounting.
    DachFixture f(10000, 6000);
    f.modul(0, 0).selektiert().modul(2000, 0).teil(QStringLiteral("Schiene40"), 0, 500, 5000);
    f.teil(QStringLiteral("Schiene40"), 0, 1500, 5000).sparren(100, 800, 1).sperrflaeche(5000, 0, 500, 500);
    f.modul(6000, 0);
    flag(f, 3, 1);
    f.bauteil(7).DontMount = 1;
    f.bauteil(1).DontMount = 1;

    mounting::blockeMontageteile();
    EXPECT_EQ(flags(f), (std::vector<int16_t>{0, 0, 1, 2, 0, 0, 0}));
    mounting::blockeUnselectedModules();
    EXPECT_EQ(flags(f), (std::vector<int16_t>{0, 2, 1, 2, 0, 0, 2}));
    mounting::entblockeUnselectedModules();
    EXPECT_EQ(flags(f), (std::vector<int16_t>{0, 0, 1, 2, 0, 0, 0}));
    mounting::blockeDontmount();
    EXPECT_EQ(flags(f), (std::vector<int16_t>{2, 0, 1, 2, 0, 0, 2}));
    mounting::entblockeDontmount();
    EXPECT_EQ(flags(f), (std::vector<int16_t>{0, 0, 1, 2, 0, 0, 0}));
    flag(f, 5, 2);
    flag(f, 2, 2);
    mounting::entblockeMontageteile();
    EXPECT_EQ(flags(f), (std::vector<int16_t>{0, 0, 1, 0, 0, 0, 0}));

    // DontMount: only live selected modules lose it on reset; release clears it everywhere.
    f.bauteil(3).DontMount = 1;
    flag(f, 1, 2);
    f.bauteil(2).Selektiert = 1;
    f.bauteil(2).DontMount = 1;
    mounting::resetDontmountSelected();
    EXPECT_EQ(f.bauteil(1).DontMount, 1);
    EXPECT_EQ(f.bauteil(2).DontMount, 0);
    mounting::releaseDontmount();
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        EXPECT_EQ(f.bauteil(i).DontMount, 0) << i;
}

TEST(Blockieren, SwitchedOffSupportsOfTheList)
{
    struct Fall {
        const char* name;
        const char* anAus;
        std::vector<int16_t> flags;
    };
    const Fall faelle[] = {
        {"1 0 1 1 0", "10110", {0, 2, 0, 0, 2, 0}},
        {"a short string blocks what it covers", "10", {0, 2, 0, 0, 0, 0}},
        {"all on", "11111", {0, 0, 0, 0, 0, 0}},
        {"empty", "", {0, 0, 0, 0, 0, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparren(100, 800, 6);
        flag(f, 5, 1);   // blocked whatever its state
        mounting::blockeSperrSparren(QStringLiteral(" 1; 2; 3; 4; 5"), QString::fromLatin1(fall.anAus));
        std::vector<int16_t> erwartet = fall.flags;
        if (erwartet[4] == 0)
            erwartet[4] = 1;
        EXPECT_EQ(flags(f), erwartet);
    }
    {
        SCOPED_TRACE("an entry naming no component");
        DachFixture f(10000, 6000);
        f.sparren(100, 800, 2);
        mounting::blockeSperrSparren(QStringLiteral(" 99; x; 2"), QStringLiteral("000"));
        EXPECT_EQ(flags(f), (std::vector<int16_t>{0, 2}));
    }
}

// Rafters 80 wide every 800 mm from x 200 (200, 1000, ..., 7400); the group's modules.
TEST(Sparrenlisten, SupportsUnderTheGroupWithOneNeighbourEachSide)
{
    struct Fall {
        const char* name;
        int32_t links, rechts;   // the group's extent along X (one module stretched)
        const char* liste;
        int32_t anzahl;
    };
    const Fall faelle[] = {
        // Rafters 3 (1800) to 5 (3400) under the group, 2 and 6 as neighbours.
        {"neighbours on both sides", 1850, 3450, " 2; 3; 4; 5; 6", 5},
        // The first rafter under the group starts 60 mm before it: no rafter before it.
        {"first rafter more than 50 mm before the group", 1860, 3450, " 3; 4; 5; 6", 4},
        {"first rafter exactly 50 mm before", 1850, 3450, " 2; 3; 4; 5; 6", 5},
        // The last rafter ends 60 mm past the group: no rafter after it.
        {"last rafter more than 50 mm past the group", 1850, 3420, " 2; 3; 4; 5", 4},
        // No support under the group: no neighbour search either.
        {"no rafter under the group", 1900, 2500, "", 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparren(200, 800, 10);
        f.teil(QStringLiteral("Modul370"), fall.links, 1000, fall.rechts - fall.links, 1755).gruppe(2);
        int32_t anzahl = -1;
        EXPECT_EQ(mounting::gibSparrenListeX(2, anzahl, layer::L_SPARREN), QString::fromLatin1(fall.liste));
        EXPECT_EQ(anzahl, fall.anzahl);
    }
}

TEST(Sparrenlisten, PurlinsAlongYAndEmptyLists)
{
    DachFixture f(10000, 6000);
    f.pfetten(500, 1000, 5);   // 500, 1500, ..., 4500; 100 high
    f.teil(QStringLiteral("Modul370"), 1000, 1400, 1038, 2200).gruppe(3);
    int32_t anzahl = -1;
    EXPECT_EQ(mounting::gibSparrenListeY(3, anzahl, layer::L_SPARREN), QStringLiteral(" 1; 2; 3; 4; 5"));
    EXPECT_EQ(anzahl, 5);
    EXPECT_EQ(mounting::gibSparrenListeY(9, anzahl, layer::L_SPARREN), QString());
    EXPECT_EQ(anzahl, 0);
    RECTL r;
    mounting::gibGruppenRechteck(9, r);
    EXPECT_EQ(r.Left, 999999);
    EXPECT_EQ(r.Top, 999999);
    EXPECT_EQ(r.Right, 0);
    EXPECT_EQ(r.Bottom, 0);
    mounting::gibGruppenRechteck(3, r);
    EXPECT_EQ(r.Left, 1000);
    EXPECT_EQ(r.Bottom, 3600);
}

TEST(Sparrenlisten, NeighbourSearchBounds)
{
    struct Fall {
        const char* name;
        int32_t andere;   // position of the other support
        int32_t vorigesX, naechstesX, vorigesY;
    };
    // The reference support at 2000 (X and Y); the other one at the row's position.
    const Fall faelle[] = {
        {"before at 1000", 1000, 2, 0, 2},
        {"after at 3000", 3000, 0, 2, 0},
        {"before at -999 / 1", -999, 2, 0, 0},
        {"before at -1000: never", -1000, 0, 0, 0},
        {"Y before at 1", 1, 2, 0, 2},
        {"after at 999998", 999998, 0, 2, 0},
        {"after at 999999: never", 999999, 0, 0, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.teil(QStringLiteral("Sparren"), 2000, 2000, 80, 80).teil(QStringLiteral("Sparren"), fall.andere, fall.andere, 80, 80);
        EXPECT_EQ(mounting::vorigesBauteilInX(1, layer::L_SPARREN), fall.vorigesX);
        EXPECT_EQ(mounting::naechstesBauteilInX(1, layer::L_SPARREN), fall.naechstesX);
        EXPECT_EQ(mounting::vorigesBauteilInY(1, layer::L_SPARREN), fall.vorigesY);
    }
}

TEST(Sparrenlisten, NeighbourOfEqualPositionsIsTheLowestIndexAndNeverItself)
{
    DachFixture f(10000, 6000);
    f.sparren(2000, 0, 1).sparren(1000, 0, 1).sparren(1000, 0, 1).sparren(1500, 0, 1);
    flag(f, 4, 2);
    EXPECT_EQ(mounting::vorigesBauteilInX(1, layer::L_SPARREN), 2);
    EXPECT_EQ(mounting::naechstesBauteilInX(2, layer::L_SPARREN), 1);
}

TEST(Sparrenlisten, AllModulesEqual)
{
    struct Modul {
        int32_t b, h;
        int16_t loesch;
    };
    struct Fall {
        const char* name;
        std::vector<Modul> module;
        int ergebnis;
    };
    const Fall faelle[] = {
        {"no module", {}, 1},
        {"identical", {{1000, 1700, 0}, {1000, 1700, 0}}, 1},
        {"5 mm apart", {{1000, 1700, 0}, {1000, 1705, 0}, {1000, 1700, 0}}, 2},
        {"10 mm apart", {{1000, 1700, 0}, {1000, 1710, 0}}, 0},
        {"a deleted one of another size", {{1000, 1700, 0}, {1200, 1700, 1}}, 1},
        {"a blocked one of another size", {{1000, 1700, 0}, {1200, 1700, 2}}, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.teil(QStringLiteral("Modul370"), 0, 4000, 900, 900).gruppe(8);   // another group
        for (const Modul& m : fall.module) {
            f.teil(QStringLiteral("Modul370"), 0, 0, m.b, m.h).gruppe(7);
            f.bauteil(f.anzahl()).Loeschflag = m.loesch;
        }
        EXPECT_EQ(mounting::alleModuleGleich(7), fall.ergebnis);
    }
}

// Deleting a group's mounting parts saves and reloads the roof: the parts are gone from its
// files. Group 4: module, rail, hand-placed hook; group 5: rail.
TEST(Montagegruppen, DeletingMountingPartsKeepsHandPlacedOnesAndOtherGroups)
{
    struct Fall {
        const char* name;
        int32_t gruppe;
        QStringList bleiben;
    };
    const Fall faelle[] = {
        {"group 4", 4, {"Modul370", "Ziegelhaken", "Schiene40"}},
        {"all groups, hand-placed parts too", 0, {"Modul370"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.modul(0, 0).gruppe(4).teil(QStringLiteral("Schiene40"), 0, 500, 5000).gruppe(4);
        f.teil(QStringLiteral("Ziegelhaken"), 100, 100).gruppe(4).teil(QStringLiteral("Schiene40"), 0, 1500, 5000).gruppe(5);
        f.bauteil(3).HandMontage = 1;
        project::state().Combo2 = {QStringLiteral("1 Süd")};
        project::state().Combo2ListIndex = 0;
        mounting::montageTeileLoeschen(fall.gruppe);
        QStringList ids;
        for (int32_t i = 1; i <= f.anzahl(); ++i)
            if (f.bauteil(i).Loeschflag == 0)
                ids << f.bauteil(i).Id.section(QLatin1Char('@'), 0, 0);
        EXPECT_EQ(ids, fall.bleiben);
        EXPECT_EQ(f.anzahl(), fall.bleiben.size());
        EXPECT_TRUE(core::protokoll().zeilen().join(QLatin1Char('\n')).contains(QStringLiteral("Montageteile löschen")));
    }
}
