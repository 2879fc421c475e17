// Automatic group building: modules whose rectangles grown by the group gaps overlap, and
// whose orientation class is the same, form one group; the rest of the roof loses its groups.
#include "DachFixture.h"
#include "core/Einstellungen.h"
#include "core/OptionenModell.h"
#include "core/Protokoll.h"
#include "mounting/Gruppenbildung.h"
#include "mounting/MountingState.h"
#include "project/ProjectState.h"
#include <gtest/gtest.h>

using montagetest::DachFixture;

TEST(Gruppenbildung, ModulesOfOneClassWithinTheGapsFormOneGroup)
{
    struct Fall {
        const char* name;
        std::function<void(DachFixture&)> dach;
        QList<int32_t> gruppen;   // MontageNummer of components 1.. after building
        QStringList meldungen;
    };
    const auto meldung = [](int n) {
        return QStringList{"Die Module wurden in " + QString::number(n) + " Montagegruppen eingeteilt !"};
    };
    // Modul370 is 1038 x 1755 and upright (R1), Modul370quer 1755 x 1038 across.
    const Fall faelle[] = {
        {"two rows 80 mm apart", [](DachFixture& f) { f.modulFeld(0, 0, 2, 2, "Modul370", 20, 80); }, {1, 1, 1, 1},
         meldung(1)},
        {"two rows 120 mm apart", [](DachFixture& f) { f.modulFeld(0, 0, 2, 2, "Modul370", 20, 120); },
         {1, 1, 2, 2}, meldung(2)},
        {"touching only diagonally", [](DachFixture& f) { f.modul(0, 0).modul(1038 + 90, 1755 + 90); }, {1, 1},
         meldung(1)},
        {"upright beside across", [](DachFixture& f) { f.modul(0, 0).modul(1058, 0).modul(2116, 0, "Modul370quer"); },
         {1, 1, 2}, meldung(2)},
        {"each isolated module is a group of its own, in the order of the list",
         [](DachFixture& f) { f.modul(0, 0).modul(5000, 0).modul(0, 4000).modul(1058, 4000); }, {1, 2, 3, 3},
         meldung(3)},
        {"isolated modules of both classes far apart",
         [](DachFixture& f) { f.modul(8000, 1000, "Modul370quer").modul(8000, 6000); }, {1, 2}, meldung(2)},
        {"rails and clamps lose their group",
         [](DachFixture& f) {
             f.modul(0, 0).gruppe(4, 1).teil("Schiene40", 0, 300, 3000).gruppe(4, 1);
             f.bauteil(1).DontMount = 1;
         },
         {1, 0}, meldung(1)},
        {"deleted modules get no group",
         [](DachFixture& f) {
             f.modul(0, 0).modul(1058, 0).gruppe(2);
             f.bauteil(2).Loeschflag = 1;
         },
         {1, 0}, meldung(1)},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(20000, 10000);
        fall.dach(f);
        f.bibliothek();
        mounting::ZaubereGruppenAusModulen();
        QList<int32_t> gruppen;
        for (int32_t i = 1; i <= f.anzahl(); ++i) {
            gruppen << f.bauteil(i).MontageNummer;
            EXPECT_EQ(f.bauteil(i).MontageTyp, 0);
            EXPECT_EQ(f.bauteil(i).DontMount, 0);
        }
        EXPECT_EQ(gruppen, fall.gruppen);
        EXPECT_EQ(f.ui().texts(), fall.meldungen);
        EXPECT_EQ(project::state().dach.Dirty, 1);
        EXPECT_EQ(project::state().dach.DirtyStatistik, 1);
        EXPECT_EQ(core::optionen().xcheck(2), 1);
    }
}

TEST(Gruppenbildung, NoVerticalGapChangesNothing)
{
    DachFixture f(20000, 10000);
    f.modul(0, 0).gruppe(7).modul(1058, 0).bibliothek();
    core::einstellungen().GruppenLuftY = 0;
    mounting::ZaubereGruppenAusModulen();
    EXPECT_EQ(f.bauteil(1).MontageNummer, 7);
    EXPECT_EQ(f.bauteil(2).MontageNummer, 0);
    EXPECT_TRUE(f.ui().texts().isEmpty());
}

// Long chains merge through their far ends: the builder must join sets, not only neighbours.
TEST(Gruppenbildung, SetsJoinedLateKeepTheNumberOfTheirFirstModule)
{
    // Module 0 and 2 touch only through 3, which comes last; 1 is alone, and so is 4, which
    // lies on them but is of the other class.
    const mounting::GruppenModul m[] = {
        {1, 0, 0, 100, 100}, {1, 1000, 1000, 1100, 1100}, {1, 200, 0, 300, 100}, {1, 90, 0, 210, 100},
        {2, 50, 50, 60, 60},
    };
    int32_t g[5] = {};
    EXPECT_EQ(mounting::bildeGruppen(m, 5, g), 3);
    EXPECT_EQ((std::vector<int32_t>(g, g + 5)), (std::vector<int32_t>{1, 2, 1, 1, 3}));
}

TEST(Gruppenbildung, SelectingAGroupMarksOnlyItsLiveModules)
{
    DachFixture f(20000, 10000);
    f.modul(0, 0).gruppe(3).modul(2000, 0).gruppe(3).teil("Schiene40", 0, 300, 3000).gruppe(3).modul(4000, 0);
    f.bauteil(2).Loeschflag = 2;
    EXPECT_EQ(mounting::selektiereGruppenModule(3), 1);
    EXPECT_EQ(f.bauteil(1).Selektiert, 1);
    EXPECT_EQ(f.bauteil(1).Extra, -1);
    for (int32_t i : {2, 3, 4})
        EXPECT_EQ(f.bauteil(i).Selektiert, 0) << i;
    EXPECT_EQ(mounting::selektiereGruppenModule(9), 0);
}
