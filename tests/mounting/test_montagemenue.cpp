// The commands of the menu "&Montage": their question chains and the runs they start.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "mounting/Gruppenbildung.h"
#include "mounting/Montagegruppen.h"
#include "mounting/MontageMenue.h"
#include "mounting/Montagerecord.h"
#include "mounting/MountingState.h"
#include "mounting/Schienenpruefung.h"
#include <map>
#include "project/ProjectState.h"
#include <gtest/gtest.h>

using montagetest::DachFixture;
namespace menuetxt = mounting::montagemenuetext;

namespace {

// Runs go to a spy: the group of each run and whether it was automatic.
struct Laeufe {
    // Group numbers in the order the runs were started, so a test can check the sequence as well
    // as the set.
    QList<int32_t> gruppen;
    // The value of AutoMontage read while each run was in progress, one entry per run. Tests
    // compare it with the value after the command returns.
    QList<int> autoMontage;
    int dialoge = 0;
};

// Sets the roof choice, installs the mounting services and then replaces two of them with
// recorders. The replacements come after installiereMontageDienste so that they are the last
// values written to these slots. The returned reference points to one shared static record, so
// each call wipes what an earlier caller saw.
Laeufe& spioniereLaeufe()
{
    // Static storage lets the lambdas below use the record without capturing it, and keeps it
    // alive after this function returns, when the commands call them.
    static Laeufe l;
    l = Laeufe();
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    mounting::installiereMontageDienste();
    auto& d = mounting::state().dienste;
    // Stands in for the whole step pipeline: it records the run but creates no parts. Part counts
    // after a command therefore show only what the command itself kept or deleted.
    d.Montageschritte = [](const mounting::Montagelauf& lauf) {
        l.gruppen << lauf.G;
        l.autoMontage << mounting::state().AutoMontage;
    };
    // Confirms itself by filling Montageparameter with a valid order, so a command that opens the
    // dialog can go on to its run without user input.
    d.MontageNeu = [] {
        ++l.dialoge;
        DachFixture::gueltigerAuftrag(mounting::state().Montageparameter, 1);
    };
    return l;
}

// The expected text is compared exactly, including the blank before the exclamation mark.
QString gruppenMeldung(int n)
{
    return "Die Module wurden in " + QString::number(n) + " Montagegruppen eingeteilt !";
}

} // namespace

TEST(Montagemenue, ReleasingAllGroupsAsksItsQuestionsInTurn)
{
    struct Fall {
        const char* name;
        bool mitTeilen;
        // One answer per message box in the order shown. The box that reports the group count
        // takes one too, hence the Ok between the Yes/No answers.
        QList<int> antworten;
        QStringList meldungen;
        QList<int32_t> gruppen;     // of components 1.. afterwards (rafters first)
        int32_t lebendeTeile;       // live mounting parts afterwards
        // Expected runs. An empty list also tells the loop below to compare group numbers and
        // DontMount.
        QList<int32_t> laeufe;
    };
    // Components 1 and 2 are rafters, 3 and 4 modules, and a rail, if present, is 5. That is why
    // the first case lists five group numbers and the second four. The modules start in group 3,
    // so the 1 expected after regrouping shows that numbering begins afresh.
    const Fall faelle[] = {
        {"No, No: parts stay, groups are gone", true, {platform::No, platform::No},
         {menuetxt::TeileLoeschen, menuetxt::GruppenBilden}, {0, 0, 0, 0, 0}, 1, {}},
        {"no parts: only the group question", false, {platform::No}, {menuetxt::GruppenBilden}, {0, 0, 0, 0}, 0, {}},
        {"new groups, no mounting", false, {platform::Yes, platform::Ok, platform::No},
         {menuetxt::GruppenBilden, gruppenMeldung(1), menuetxt::AlleMontieren}, {0, 0, 1, 1}, 0, {}},
        {"delete parts, new groups, mount them all", true,
         {platform::Yes, platform::Yes, platform::Ok, platform::Yes},
         {menuetxt::TeileLoeschen, menuetxt::GruppenBilden, gruppenMeldung(1), menuetxt::AlleMontieren}, {0, 0, 1, 1}, 0, {1}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparrendach().sparren(400, 800, 2).modulFeld(1000, 1000, 2, 1).gruppe(3, 1);
        // Set beforehand so that the later check for 0 proves the command released the module, and
        // doesn't just find an untouched default.
        f.bauteil(3).DontMount = 1;
        if (fall.mitTeilen)
            f.teil("Schiene40", 0, 1500, 3000).gruppe(3, 1);
        f.bibliothek();
        Laeufe& l = spioniereLaeufe();
        f.ui().answers = fall.antworten;
        mounting::m_montageGruppenFreigaben_Click();
        // Only the leading messages are compared; further ones after the expected chain would not
        // fail the case.
        EXPECT_EQ(f.ui().texts().mid(0, fall.meldungen.size()), fall.meldungen);
        QList<int32_t> gruppen;
        int32_t teile = 0;
        for (int32_t i = 1; i <= f.anzahl(); ++i) {
            gruppen << f.bauteil(i).MontageNummer;
            // The condition is a bool, so each live part on the L_MONT2 layer adds 1 and every
            // other component adds 0.
            teile += f.bauteil(i).Loeschflag == 0 && f.bauteil(i).Layer == layer::L_MONT2;
        }
        if (fall.laeufe.isEmpty()) {
            EXPECT_EQ(gruppen, fall.gruppen);
            for (int32_t i = 1; i <= f.anzahl(); ++i)
                EXPECT_EQ(f.bauteil(i).DontMount, 0);
        }
        EXPECT_EQ(teile, fall.lebendeTeile);
        EXPECT_EQ(l.gruppen, fall.laeufe);
    }
}

TEST(Montagemenue, MountingAllGroupsRunsEachGroupThatHasModules)
{
    DachFixture f(20000, 10000);
    // The ten rafters take numbers 1 to 10, so the modules of groups 1 and 3 are components 11 and
    // 12. The module of group 2 added next is the last component.
    f.sparrendach().sparren(400, 800, 10).modul(1000, 1000).gruppe(1).modul(5000, 1000).gruppe(3);
    f.modul(9000, 1000).gruppe(2);
    f.bauteil(f.anzahl()).Loeschflag = 1;   // group 2 has no live module
    f.bibliothek();
    Laeufe& l = spioniereLaeufe();
    mounting::m_montageAlleGruppenMontieren_Click();
    EXPECT_EQ(l.gruppen, (QList<int32_t>{1, 3}));
    // Each run mounted its own group: the first group's module kept its number.
    EXPECT_EQ(f.bauteil(11).MontageNummer, 1);
    EXPECT_EQ(f.bauteil(12).MontageNummer, 3);
    // Both runs saw AutoMontage as 1, while the check below expects 0 again once the command is
    // done.
    EXPECT_EQ(l.autoMontage, (QList<int>{1, 1}));
    EXPECT_EQ(l.dialoge, 0);
    EXPECT_EQ(mounting::state().AutoMontage, 0);
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains("Montiere Alle Gruppen: T:"));
}

TEST(Montagemenue, MountingAllGroupsOfARoofWithoutGroupsStillLogs)
{
    DachFixture f(20000, 10000);
    // The rail carries group 2 but the module has no group, so there is nothing to run. The part
    // count of 0 below shows that old parts are deleted even then.
    f.sparrendach().sparren(400, 800, 4).modul(1000, 1000).teil("Schiene40", 0, 1500, 3000).gruppe(2).bibliothek();
    Laeufe& l = spioniereLaeufe();
    mounting::m_montageAlleGruppenMontieren_Click();
    EXPECT_TRUE(l.gruppen.isEmpty());
    int32_t teile = 0;
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        teile += f.bauteil(i).Loeschflag == 0 && f.bauteil(i).Layer == layer::L_MONT2;
    EXPECT_EQ(teile, 0);
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains("Montiere Alle Gruppen: T:"));
}

// The automatic commands: AutoMontage only around the run; a group with its own file always
// gets the (self-confirming) dialog.
TEST(Montagemenue, AutomaticCommandsSetAutoMontageOnlyAroundTheRun)
{
    struct Fall {
        const char* name;
        void (*befehl)();
        // Whether a record file for group 2 is saved before the command starts.
        bool gruppenDatei;
        int dialoge;
    };
    // Only the fully automatic command on a group without a file skips the dialog. The third case
    // expects this although the second saved a file for the same group number, so that file must
    // not outlive its fixture.
    const Fall faelle[] = {
        {"automatic, new group", mounting::m_montageautomatik_Click, false, 1},
        {"automatic, group with a file", mounting::m_montageautomatik_Click, true, 1},
        {"fully automatic, new group", mounting::m_montagevollautomatik_Click, false, 0},
        {"fully automatic, group with a file", mounting::m_montagevollautomatik_Click, true, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparrendach().sparren(400, 800, 8).modulFeld(1000, 1000, 2, 1).gruppe(2).selektiert().bibliothek();
        Laeufe& l = spioniereLaeufe();
        if (fall.gruppenDatei) {
            // saveMontagerecord is given only a path, so the valid order is put into
            // aktMontagerecord first.
            DachFixture::gueltigerAuftrag(mounting::state().aktMontagerecord, 1);
            ASSERT_TRUE(mounting::saveMontagerecord(mounting::montageDateiPfad(2)));
        }
        fall.befehl();
        EXPECT_EQ(l.dialoge, fall.dialoge);
        EXPECT_EQ(l.gruppen, QList<int32_t>{2});
        EXPECT_EQ(l.autoMontage, QList<int>{1});
        EXPECT_EQ(mounting::state().AutoMontage, 0);
    }
}

TEST(Montagemenue, HandPlacedPartsTakeTheirNearestModulesGroup)
{
    DachFixture f(20000, 10000);
    f.modul(1000, 1000).gruppe(1).modul(8000, 1000).gruppe(2);
    // Both hooks start in the wrong group on purpose: component 3 at x = 8100 lies by the module
    // of group 2 but carries 1, and component 4 at x = 1100 lies by that of group 1 but carries 2.
    // Only component 3 is marked as placed by hand, so only it may change.
    f.teil("Ziegelhaken", 8100, 2900).gruppe(1).teil("Ziegelhaken", 1100, 2900).gruppe(2);
    f.bauteil(3).HandMontage = 1;
    f.bibliothek();
    mounting::m_montageteileManuellNeuGruppieren_Click();
    EXPECT_EQ(f.bauteil(3).MontageNummer, 2);
    EXPECT_EQ(f.bauteil(4).MontageNummer, 2);   // placed automatically: untouched
}

// The whole chain with the real step pipeline: groups built from two module fields, every
// group mounted on the sample library, mounted again with its parts replaced, and the rail
// spans checked.
TEST(Montagemenue, BuildingAndMountingAllGroupsEndToEnd)
{
    DachFixture f(16000, 8000);
    f.sparrendach().eindeckung(0).sparren(300, 700, 22).modulFeld(1000, 1000, 3, 2).modulFeld(9000, 1500, 3, 2);
    f.bibliothek();
    project::state().Combo2 = {QStringLiteral("1 Süd")};
    project::state().Combo2ListIndex = 0;
    // No recorders are put in here, so the commands below run the installed services themselves.
    mounting::installiereMontageDienste();
    mounting::ZaubereGruppenAusModulen();
    // Counts the live mounting parts per group number and checks on the way that no component is
    // left with Loeschflag 2. The map can be compared as a whole between rounds.
    const auto teileJeGruppe = [&] {
        std::map<int32_t, int32_t> n;
        for (int32_t i = 1; i <= f.anzahl(); ++i) {
            const Bauteil& b = f.bauteil(i);
            EXPECT_NE(b.Loeschflag, 2) << i;
            if (b.Loeschflag == 0 && mounting::istMontageLayer(b.Layer))
                ++n[b.MontageNummer];
        }
        return n;
    };
    std::map<int32_t, int32_t> erste;
    // The second round mounts over the parts of the first. Equal counts per group show that old
    // parts were replaced; had they been kept, the counts would have grown.
    for (int runde = 1; runde <= 2; ++runde) {
        SCOPED_TRACE(runde);
        mounting::m_montageAlleGruppenMontieren_Click();
        for (const QString& zeile : core::protokoll().zeilen())
            EXPECT_FALSE(zeile.contains(QStringLiteral("F:"))) << zeile.toStdString();
        const std::map<int32_t, int32_t> n = teileJeGruppe();
        // Stops the test here if the number of groups is wrong. Together with the lookups of 1 and
        // 2 below, a size of two also rules out live parts under any other number, such as 0.
        ASSERT_EQ(n.size(), 2u);
        EXPECT_GT(n.at(1), 0);
        EXPECT_GT(n.at(2), 0);
        if (runde == 1)
            erste = n;
        else
            EXPECT_EQ(n, erste);
        for (int32_t i = 1; i <= f.anzahl(); ++i) {
            const Bauteil& b = f.bauteil(i);
            if (b.Loeschflag == 0 && b.Layer == layer::L_MODUL) {
                // The module fields start at x = 1000 and x = 9000, so 8000 separates them: left
                // of it belongs to group 1, the rest to group 2.
                EXPECT_EQ(b.MontageNummer, b.PosX < 8000 ? 1 : 2) << i;
                // Mounting leaves its modules marked with DontMount, the flag that releasing the
                // groups sets back to 0 in the first test.
                EXPECT_EQ(b.DontMount, 1) << i;
                EXPECT_EQ(b.MontageTyp, 1) << i;
            }
        }
    }
    EXPECT_EQ(mounting::state().AutoMontage, 0);
    EXPECT_EQ(mounting::state().BlockAutoSave, 0);

    // No rail of a group mounted on rafters 700 mm apart spans 3 m free.
    f.ui().messages.clear();
    f.ui().inputs = QStringList{"3000"};
    mounting::PruefeSchienenTragweiten();
    EXPECT_EQ(f.ui().texts(), QStringList{"Anzahl zu langer Schienenabschnitte:  0"});
}
