/*
 * Puts modules at chosen spots on a test roof, runs the roof check on them and compares the
 * position, size, delete flag and offsets it leaves behind. Option 7 decides whether a component
 * that sticks out is corrected at once or handed to the question hook, which the fixture answers
 * from a script. The check leaves its shift in KorrekturDX and KorrekturDY, and korrigiereVersatz
 * is then given these to move the rest of the selection and the group. The table tests call neu()
 * for each row, so a row starts without the components, answers and options of the one before.
 */
#include "AusrichtungFixture.h"
#include "../common/TestSupport.h"
#include "core/BauteilText.h"
#include "platform/DataPath.h"
#include "editing/Dachgrenze.h"
#include "editing/Undo.h"
#include <QFile>

// Keeping components inside the roof (10 000 x 8 000 mm): touching the edge is inside, a
// component that sticks out is corrected at once while "Autokorrektur" is ticked, otherwise as
// the question window answers; a correction is carried over to the selection and the group.

using namespace editing;

// The scripted question stands in for the window. Tests set `antwort` before the check and
// afterwards read from `gefragt` which components were asked about, in order.
class DachgrenzeTest : public AusrichtungTest {
protected:
    void SetUp() override
    {
        AusrichtungTest::SetUp();
        richteEin();
    }
    // Starts over within one test. richteEin() follows the base reset so that its option and hook
    // apply to the new state, and the scripted answer goes back to its default, so a row must set
    // its own answer after this call.
    void neu()
    {
        AusrichtungTest::neu();
        richteEin();
        gefragt.clear();
        antwort = KorrekturAntwort{};
    }
    // The question answers `antwort` and notes what it was asked; no gap snapping, which has
    // its own tests.
    void richteEin()
    {
        core::optionen().setzeXCheck(12, 0);
        // The hook captures the fixture and reads `antwort` only when the question is put, so a
        // test can change the answer between two checks without installing the hook again.
        state().dienste.frageKorrektur = [this](int32_t nr) {
            gefragt << nr;
            // Kept from inside the call because this is the only moment that shows what the check
            // left in the field before the answer came back.
            antwortBeimFragen = state().FrageKorrekturAntwort;
            return antwort;
        };
    }

    KorrekturAntwort antwort;
    QList<int32_t> gefragt;
    // Starts at -1 so that, until a first question has been put, it cannot be mistaken for the 0
    // that the tests expect.
    int16_t antwortBeimFragen = -1;
};

TEST_F(DachgrenzeTest, AutomatischeKorrektur)
{
    struct Fall {
        const char* was;
        int32_t x, y, w, h;
        int ergebnis;
        int32_t x2, y2, w2, h2;
        int32_t dx, dy;
    };
    // Columns are the start rectangle, the return value, the final rectangle and the offset. At
    // 9000 with width 2000 the right edge is 11000, 1000 too far, so dx is -1000. A component
    // larger than the roof is cut to the roof's size and moved to 0: width 12000 at -1000 becomes
    // 10000 with dx 1000. A missing width or height yields 0 even with nothing to move, except for
    // 0 x 0 at the origin.
    const Fall faelle[] = {
        {"links hinaus", -300, 100, 2000, 1000, 0, 0, 100, 2000, 1000, 300, 0},
        {"oben hinaus", 100, -50, 2000, 1000, 0, 100, 0, 2000, 1000, 0, 50},
        {"rechts unten hinaus", 9000, 7500, 2000, 1000, 0, 8000, 7000, 2000, 1000, -1000, -500},
        {"breiter als das Dach", -1000, 0, 12000, 1000, 0, 0, 0, 10000, 1000, 1000, 0},
        {"höher als das Dach", 0, 500, 1000, 9000, 0, 0, 0, 1000, 8000, 0, -500},
        {"endet genau am rechten Rand", 8000, 7000, 2000, 1000, 1, 8000, 7000, 2000, 1000, 0, 0},
        {"füllt das Dach", 0, 0, 10000, 8000, 1, 0, 0, 10000, 8000, 0, 0},
        {"ohne Breite gilt als draußen", 500, 500, 0, 1000, 0, 500, 500, 0, 1000, 0, 0},
        {"ohne Höhe am Rand", 10000, 500, 100, 0, 0, 9900, 500, 100, 0, -100, 0},
        {"0 x 0 im Nullpunkt", 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& f : faelle) {
        neu();
        core::optionen().setzeXCheck(7, 1);
        const int32_t k = modul(f.x, f.y, f.w, f.h, false);
        // The result describes the component as it was found: 0 for one that stuck out, even
        // though the correction has already brought it in.
        EXPECT_EQ(checkBauteilR(k), f.ergebnis) << f.was;
        EXPECT_EQ(bt(k).PosX, f.x2) << f.was;
        EXPECT_EQ(bt(k).PosY, f.y2) << f.was;
        EXPECT_EQ(bt(k).Istbreite, f.w2) << f.was;
        EXPECT_EQ(bt(k).Isthoehe, f.h2) << f.was;
        // The stored rectangle has to follow position and width, or it would still describe the
        // place before the correction.
        EXPECT_EQ(bt(k).Rechteck.Right, f.x2 + f.w2) << f.was;
        EXPECT_EQ(state().KorrekturDX, f.dx) << f.was;
        EXPECT_EQ(state().KorrekturDY, f.dy) << f.was;
        EXPECT_TRUE(gefragt.isEmpty()) << f.was;
        // The conditional applies to the whole "or" expression. After the correction a component
        // with a real area is inside; one lacking width or height is not, unless the check had
        // already accepted it, as with 0 x 0 at the origin.
        EXPECT_EQ(checkBauteilDach(k), (f.w2 > 0 && f.h2 > 0) || f.ergebnis ? 1 : 0) << f.was;
    }
}

TEST_F(DachgrenzeTest, AntwortenDesFragefensters)
{
    struct Fall {
        const char* was;
        KorrekturAntwort antwort;
        int32_t x2, y2, w2, h2;
        int16_t loeschflag;
        int32_t dx;
        bool meldung;
        bool autokorrekturDanach;
    };
    // The answer's last four numbers are x, y, width and height, used only by answer 2. Typed
    // values give no offset, so dx stays 0 and there is nothing to carry over. A width of 0 or a
    // negative height brings a message and leaves the component as it was. An unknown answer such
    // as 9 acts like cancelling.
    const Fall faelle[] = {
        {"Abbrechen", {0, false, 0, 0, 0, 0}, -300, 100, 2000, 1000, 0, 0, false, false},
        {"Autokorrektur", {1, false, 0, 0, 0, 0}, 0, 100, 2000, 1000, 0, 300, false, false},
        {"Immer Autok.", {0, true, 0, 0, 0, 0}, 0, 100, 2000, 1000, 0, 300, false, true},
        {"manuelle Korrektur", {2, false, 50, 60, 1500, 900}, 50, 60, 1500, 900, 0, 0, false, false},
        // Outside the roof is allowed: the typed values are the user's.
        {"manuell, wieder draußen", {2, false, -10, 60, 1500, 900}, -10, 60, 1500, 900, 0, 0, false, false},
        {"manuell ohne Breite", {2, false, 50, 60, 0, 900}, -300, 100, 2000, 1000, 0, 0, true, false},
        {"manuell mit negativer Höhe", {2, false, 50, 60, 1500, -5}, -300, 100, 2000, 1000, 0, 0, true, false},
        {"löschen", {3, false, 0, 0, 0, 0}, -300, 100, 2000, 1000, 1, 0, false, false},
        {"unbekannte Antwort", {9, false, 0, 0, 0, 0}, -300, 100, 2000, 1000, 0, 0, false, false},
    };
    for (const auto& f : faelle) {
        neu();
        core::optionen().setzeXCheck(7, 0);
        const int32_t k = modul(-300, 100, 2000, 1000, false);
        // The answer of an earlier question must not count for this one.
        state().FrageKorrekturAntwort = 1;
        // Has to come after neu(), which puts the default answer back.
        antwort = f.antwort;
        EXPECT_EQ(checkBauteilR(k), 0) << f.was;
        EXPECT_EQ(gefragt, QList<int32_t>{k}) << f.was;
        EXPECT_EQ(antwortBeimFragen, 0) << f.was;
        EXPECT_EQ(state().FrageKorrekturNr, k) << f.was;
        EXPECT_EQ(bt(k).PosX, f.x2) << f.was;
        EXPECT_EQ(bt(k).PosY, f.y2) << f.was;
        EXPECT_EQ(bt(k).Istbreite, f.w2) << f.was;
        EXPECT_EQ(bt(k).Isthoehe, f.h2) << f.was;
        EXPECT_EQ(bt(k).Loeschflag, f.loeschflag) << f.was;
        EXPECT_EQ(state().KorrekturDX, f.dx) << f.was;
        EXPECT_EQ(state().KorrekturDY, 0) << f.was;
        EXPECT_EQ(ui->texts(), f.meldung ? QStringList{dachgrenze::GroesseUngueltig} : QStringList{}) << f.was;
        // Only the "Immer Autok." row switches option 7 on; a single automatic correction leaves
        // it off for the next component.
        EXPECT_EQ(core::optionen().istAn(7), f.autokorrekturDanach) << f.was;
    }
}

TEST_F(DachgrenzeTest, ImmerAutokorrekturFragtNichtMehr)
{
    core::optionen().setzeXCheck(7, 0);
    const int32_t a = modul(-300, 100, 2000, 1000, false);
    const int32_t b = modul(9500, 100, 2000, 1000, false);
    antwort.immerAutokorrektur = true;
    checkBauteil(a);
    antwort = KorrekturAntwort{};   // would cancel, were it asked
    checkBauteil(b);
    EXPECT_EQ(gefragt, QList<int32_t>{a});
    EXPECT_EQ(bt(a).PosX, 0);
    EXPECT_EQ(bt(b).PosX, 8000);
    // 9500 + 2000 = 11500 is 1500 beyond the right edge, hence -1500 and the final position 8000.
    EXPECT_EQ(state().KorrekturDX, -1500);
    // Inside the roof nothing is asked and the offsets go back to 0.
    checkBauteil(b);
    EXPECT_EQ(state().KorrekturDX, 0);
    EXPECT_EQ(gefragt.size(), 1);
}

TEST_F(DachgrenzeTest, LoeschenEntferntAuchDieEinzeldatei)
{
    testsupport::ScratchDir dir;
    core::optionen().setzeXCheck(7, 0);
    // A bystander with index 1 that shows the delete flag is set on the asked component alone.
    modul(100, 100, 1000, 1000, false);
    const int32_t k = modul(-300, 100, 2000, 1000, false);
    const QString datei = platform::resolvePath(altBauteilPfad(k));
    // The file must exist first, otherwise its absence after the check would prove nothing.
    ASSERT_TRUE(testsupport::writeBytes(datei, "'START BAUTEIL\r\n"));
    antwort.antwort = 3;
    EXPECT_EQ(checkBauteilR(k), 0);
    EXPECT_FALSE(QFile::exists(datei));
    EXPECT_EQ(bt(k).Loeschflag, 1);
    EXPECT_EQ(bt(1).Loeschflag, 0);
}

TEST_F(DachgrenzeTest, KorrekturUndVersatzMitEinemUndo)
{
    // A drop that leaves bt sticking out: the automatic correction moves it 300 mm right, and
    // the caller carries the offset over to the rest of the selection. One Undo takes back all.
    core::optionen().setzeXCheck(7, 1);
    const int32_t k = modul(-300, 100, 2000, 1000, true);
    const int32_t a = modul(2000, 100);
    const int32_t b = modul(4000, 100);
    EXPECT_EQ(checkBauteilR(k), 0);
    // The two zeros are the changes in width and height, the last two arguments the shift in x and
    // y. Both others are selected and go from 2000 to 2300 and from 4000 to 4300.
    korrigiereVersatz(k, 0, 0, state().KorrekturDX, state().KorrekturDY);
    EXPECT_EQ(lage(k), "0 100 2000 1000");
    EXPECT_EQ(lage(a), "2300 100 1700 1000");
    EXPECT_EQ(lage(b), "4300 100 1700 1000");
    // One entry per moved component, counted from 1. The entry with Auto 0 opens the step and the
    // two with Auto 1 belong to it, which is why a single doUndo() restores all three.
    ASSERT_EQ(state().UndoAnzahl, 3);
    EXPECT_EQ(state().UndoListe[1].Auto, 0);
    EXPECT_EQ(state().UndoListe[2].Auto, 1);
    EXPECT_EQ(state().UndoListe[3].Auto, 1);
    EXPECT_EQ(project::state().dach.Dirty, 1);
    doUndo();
    EXPECT_EQ(lage(k), "-300 100 2000 1000");
    EXPECT_EQ(lage(a), "2000 100 1700 1000");
    EXPECT_EQ(lage(b), "4000 100 1700 1000");
}

TEST_F(DachgrenzeTest, GesperrtesBauteilGibtKeinenVersatz)
{
    // A locked component refuses the correction: there is no offset to carry over, so the
    // rest of the selection stays where it is.
    core::optionen().setzeXCheck(7, 1);
    const int32_t k = modul(-300, 100, 2000, 1000, true);
    bt(k).Gesperrt = 1;
    const int32_t a = modul(2000, 100);
    EXPECT_EQ(checkBauteilR(k), 0);
    // Were the 300 mm still reported here, the next call would push the selected neighbour to 2300
    // although the locked component never moved.
    EXPECT_EQ(state().KorrekturDX, 0);
    korrigiereVersatz(k, 0, 0, state().KorrekturDX, state().KorrekturDY);
    EXPECT_EQ(lage(k), "-300 100 2000 1000");
    EXPECT_EQ(lage(a), "2000 100 1700 1000");
}

TEST_F(DachgrenzeTest, LoeschenLaesstSichZuruecknehmen)
{
    core::optionen().setzeXCheck(7, 0);
    const int32_t k = modul(-300, 100, 2000, 1000, false);
    antwort.antwort = 3;
    checkBauteil(k);
    EXPECT_EQ(bt(k).Loeschflag, 1);
    ASSERT_EQ(state().UndoAnzahl, 1);
    // Deleting sets a flag and leaves the component in its place, so the index k is still valid
    // when the undo clears the flag.
    EXPECT_EQ(state().UndoListe[1].Art, UndoLoeschen);
    doUndo();
    EXPECT_EQ(bt(k).Loeschflag, 0);
}

TEST_F(DachgrenzeTest, LuftausrichtungAmEnde)
{
    // "Ausrichten 'Luft'" snaps also a component that was inside; not one that was deleted.
    struct Fall {
        const char* was;
        int luft;
        int32_t x;
        int antwort;
        int32_t x2;
    };
    // The first module ends at 1700 and the snapped one lands at 1720, a gap of 20. In the
    // corrected row 8400 + 1700 = 10100 is first pulled back by 100 to 8300, then snapped to 8260
    // + 20 = 8280. The deleted row starts at the same 8400 and must stay there.
    const Fall faelle[] = {
        {"innen, Luft an", 1, 1850, 0, 1720},
        {"innen, Luft aus", 0, 1850, 0, 1850},
        {"draußen abgebrochen, Luft an", 1, 9900, 0, 9900},
        {"draußen korrigiert, Luft an", 1, 8400, 1, 8280},
        {"gelöscht, Luft an", 1, 8400, 3, 8400},
    };
    for (const auto& f : faelle) {
        neu();
        core::optionen().setzeXCheck(7, 0);
        // Set after neu(), because richteEin() switches option 12 off again on each reset.
        core::optionen().setzeXCheck(12, f.luft);
        modul(0, 0);
        modul(6560, 0);   // right neighbour: 6560 .. 8260
        const int32_t k = modul(f.x, 0);
        antwort.antwort = f.antwort;
        checkBauteil(k);
        EXPECT_EQ(bt(k).PosX, f.x2) << f.was;
    }
}

TEST_F(DachgrenzeTest, VersatzAufSelektionUndGruppe)
{
    struct Fall {
        const char* was;
        bool btSelektiert;
        int16_t btGruppe;
        // The component passed in is never listed: its own correction is already done, and moving
        // it here would apply the offset twice.
        std::vector<int32_t> bewegt;   // indices 2..6 of the fixture below
    };
    // 1 bt; 2 selected; 3 selected; 4 same group, not selected; 5 other group; 6 selected but
    // deleted; 7 free.
    const Fall faelle[] = {
        {"bt selektiert ohne Gruppe", true, 0, {2, 3}},
        {"bt selektiert mit Gruppe", true, 4, {2, 3, 4}},
        {"bt frei mit Gruppe", false, 4, {2, 3, 4}},
        {"bt frei ohne Gruppe", false, 0, {}},
    };
    for (const auto& f : faelle) {
        neu();
        const int32_t bt1 = modul(0, 0, 1700, 1000, f.btSelektiert);
        bt(bt1).Gruppe = f.btGruppe;
        modul(2000, 0, 1700, 1000, true);
        modul(4000, 0, 1700, 1000, true);
        bt(modul(6000, 0, 1700, 1000, false)).Gruppe = 4;
        bt(modul(8000, 0, 1700, 1000, false)).Gruppe = 5;
        bt(modul(0, 2000, 1700, 1000, true)).Loeschflag = 1;
        modul(2000, 2000, 1700, 1000, false);
        // Index 0 is padding, since components are numbered from 1 in the order they were created
        // above.
        const std::vector<int32_t> vorherX{0, 0, 2000, 4000, 6000, 8000, 0, 2000};
        korrigiereVersatz(bt1, 10, -20, 300, 50);
        for (int32_t i = 1; i <= 7; ++i) {
            const bool bewegt = std::find(f.bewegt.begin(), f.bewegt.end(), i) != f.bewegt.end();
            EXPECT_EQ(bt(i).PosX, vorherX[static_cast<size_t>(i)] + (bewegt ? 300 : 0)) << f.was << " " << i;
            EXPECT_EQ(bt(i).PosY, (i >= 6 ? 2000 : 0) + (bewegt ? 50 : 0)) << f.was << " " << i;
            // Size changes travel with the shift: 1700 + 10 = 1710 and 1000 - 20 = 980.
            EXPECT_EQ(bt(i).Istbreite, bewegt ? 1710 : 1700) << f.was << " " << i;
            EXPECT_EQ(bt(i).Isthoehe, bewegt ? 980 : 1000) << f.was << " " << i;
        }
        // The list must match exactly, so each moved component appears once, in ascending order,
        // and one that stayed does not appear.
        EXPECT_EQ(QList<int32_t>(gezeigt.begin(), gezeigt.end()),
                  QList<int32_t>(f.bewegt.begin(), f.bewegt.end())) << f.was;
    }
}
