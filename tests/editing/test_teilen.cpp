/*
 * Sets up components at known positions, runs a cut on them and compares the position and size of
 * each piece afterwards. The user's cut takes its component from AktBauteilNr and AktBauteil, so
 * rechtsklick has to run before doSplit; the band cuts take an index and read the band from
 * SperrRechteck, which has to be set first. In both, the original record keeps one piece and a
 * second piece is appended behind the last component. The user's cut can be undone, while the band
 * cuts leave UndoAnzahl at 0. Bad indices end in a line gathered in prot.
 */
#include "EditingFixture.h"
#include "core/BauteilAbfragen.h"
#include "editing/Teilen.h"
#include "editing/Undo.h"

// Cutting components: the user's cut at the right-click point with its undo, and the band
// cuts that take a blocking area's overlap out of a rail.

using namespace editing;

class TeilenTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        // The lambda holds this fixture's pointer, so the hook may be called only while the
        // fixture lives.
        editing::state().dienste.prot = [this](const QString& t) { prot << t; };
    }
    // A component at (x, y) of w x h with its rectangle, and its image loaded.
    int32_t teil(int32_t x, int32_t y, int32_t w, int32_t h)
    {
        const int32_t k = bauteil(x, y, w, h);
        ::machBauteilRect(k);
        drawing::loadpbauteil(k);
        return k;
    }
    // The right-click on component k as the desk records it.
    static void rechtsklick(int32_t k)
    {
        editing::state().AktBauteilNr = k;
        // A copy of the record as it stands now: later changes through bt(k) do not reach
        // AktBauteil.
        editing::state().AktBauteil = core::state().Bauteile[static_cast<size_t>(k)];
    }
    // Gives the edges stored in Rechteck, where lage gives position and size. The same component
    // reads "1000 2000 2700 3000" here and "1000 2000 1700 1000" there, so comparing both shows
    // whether the rectangle followed a change.
    QString rechteck(int32_t k)
    {
        const RECTL& r = bt(k).Rechteck;
        return QStringLiteral("%1 %2 %3 %4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom);
    }
    QStringList prot;
};

TEST_F(TeilenTest, SchnittAmKlickpunkt)
{
    struct Fall {
        const char* was;
        int16_t richtung;
        // An absolute roof coordinate, not an offset into the component: x for richtung 0, y for
        // richtung 1. With x = 1500 the old part keeps 1500 - 1000 = 500 of the width and the new
        // one gets 2700 - 1500 = 1200.
        int32_t xy;
        const char* alt;
        const char* neu;
    };
    // The component: (1000, 2000), 1700 x 1000.
    const Fall faelle[] = {
        {"horizontal aufteilen", 0, 1500, "1000 2000 500 1000", "1500 2000 1200 1000"},
        {"vertikal aufteilen", 1, 2300, "1000 2000 1700 300", "1000 2300 1700 700"},
        {"andere Richtung: nur die Kopie", 2, 1500, "1000 2000 1700 1000", "1000 2000 1700 1000"},
    };
    for (const auto& f : faelle) {
        // Starting each case from an empty roof makes the new part number 2 every time.
        allesZuruecksetzen();
        SetUp();
        const int32_t o = teil(1000, 2000, 1700, 1000);
        bt(o).Id = QStringLiteral("MOD@1");
        rechtsklick(o);
        doSplit(f.richtung, f.xy);
        ASSERT_EQ(core::state().AnzahlBauteile, 2) << f.was;
        EXPECT_EQ(core::state().pBauteilMax, 2) << f.was;
        EXPECT_EQ(lage(o), QString::fromUtf8(f.alt)) << f.was;
        EXPECT_EQ(lage(2), QString::fromUtf8(f.neu)) << f.was;
        EXPECT_EQ(bt(2).Id, QStringLiteral("MOD@1")) << f.was;
        EXPECT_EQ(bt(2).Nummer, 2) << f.was;
        EXPECT_EQ(bt(2).Extra, -1) << f.was;
        // After the cut the new part is the current one, in the number as well as in the copied
        // record.
        EXPECT_EQ(editing::state().AktBauteilNr, 2) << f.was;
        EXPECT_EQ(editing::state().LetztesBauteilNr, 2) << f.was;
        EXPECT_EQ(editing::state().AktBauteil.Nummer, 2) << f.was;
        EXPECT_TRUE(project::state().dach.Dirty != 0) << f.was;
    }
}

TEST_F(TeilenTest, SchnittAufOderAusserhalbDerKanteWirdAbgelehnt)
{
    const int32_t o = teil(1000, 2000, 1700, 1000);
    rechtsklick(o);
    // The component spans x 1000 to 2700 and y 2000 to 3000. A cut on either edge would leave a
    // piece of size 0, so the edges themselves are refused along with the places beyond them.
    for (auto [richtung, xy] : {std::pair<int16_t, int32_t>{0, 1000}, {0, 2700}, {0, 500}, {0, 9000}, {1, 2000}, {1, 3000}}) {
        doSplit(richtung, xy);
        EXPECT_EQ(core::state().AnzahlBauteile, 1) << richtung << " " << xy;
        EXPECT_EQ(lage(o), QStringLiteral("1000 2000 1700 1000")) << richtung << " " << xy;
    }
    EXPECT_EQ(editing::state().UndoAnzahl, 0);
}

TEST_F(TeilenTest, NeuerTeilNimmtDenHeutigenDatensatz)
{
    const int32_t o = teil(1000, 2000, 1700, 1000);
    rechtsklick(o);
    // Changed after the right-click: the new part must not bring back the old values.
    bt(o).Layer = layer::L_SPERR;
    bt(o).Bildname = QStringLiteral("neu");
    doSplit(0, 1500);
    EXPECT_EQ(bt(2).Layer, layer::L_SPERR);
    EXPECT_EQ(bt(2).Bildname, QStringLiteral("neu"));
}

TEST_F(TeilenTest, EinUndoNimmtDenGanzenSchnittZurueck)
{
    const int32_t o = teil(1000, 2000, 1700, 1000);
    rechtsklick(o);
    doSplit(0, 1500);
    ASSERT_EQ(lage(o), QStringLiteral("1000 2000 500 1000"));
    // A single doUndo restores the old size and flags the new part as deleted; the record stays in
    // Bauteile. On the way back the test calls doRedo twice before it expects both parts.
    doUndo();
    EXPECT_EQ(lage(o), QStringLiteral("1000 2000 1700 1000"));
    EXPECT_EQ(rechteck(o), QStringLiteral("1000 2000 2700 3000"));
    EXPECT_EQ(bt(2).Loeschflag, 1);
    EXPECT_EQ(editing::state().UndoPos, 0);
    doRedo();
    doRedo();
    EXPECT_EQ(lage(o), QStringLiteral("1000 2000 500 1000"));
    EXPECT_EQ(bt(2).Loeschflag, 0);
}

TEST_F(TeilenTest, BandschnitteLassenNichtsEinOderZweiStuecke)
{
    struct Fall {
        const char* was;
        // True cuts along y using the band's Top and Bottom, false along x using Left and Right.
        // The rail covers y 1000 to 3000, so a band from 1500 to 2000 leaves 500 above and 1000
        // below.
        bool vertikal;
        RECTL band;
        // A fully covered rail only gets its Loeschflag; position and size stay as they were.
        bool geloescht;
        const char* rest;
        const char* zweites;   // "" when no piece was added
    };
    // The rail: (0, 1000), 4000 x 2000.
    const Fall faelle[] = {
        {"deckt ganz", true, {0, 500, 5000, 3500}, true, "0 1000 4000 2000", ""},
        {"genau die Schiene", true, {0, 1000, 5000, 3000}, true, "0 1000 4000 2000", ""},
        {"oben bündig: Stück darunter", true, {0, 1000, 5000, 1500}, false, "0 1500 4000 1500", ""},
        {"unten bündig: Stück darüber", true, {0, 2500, 5000, 3000}, false, "0 1000 4000 1500", ""},
        {"in der Mitte: zwei Stücke", true, {0, 1500, 5000, 2000}, false, "0 1000 4000 500", "0 2000 4000 1000"},
        {"quer in der Mitte", false, {1000, 0, 1500, 5000}, false, "0 1000 1000 2000", "1500 1000 2500 2000"},
        {"quer rechts", false, {3000, 0, 6000, 5000}, false, "0 1000 3000 2000", ""},
        {"Band daneben ändert nichts", true, {0, 3000, 5000, 4000}, false, "0 1000 4000 2000", ""},
    };
    for (const auto& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        const int32_t k = teil(0, 1000, 4000, 2000);
        bt(k).Id = QStringLiteral("SCHIENE@4");
        editing::state().SperrRechteck = f.band;
        // Drops what the setup logged, so that a "zeig" entry found below can only come from the
        // cut.
        log.clear();
        f.vertikal ? vertikalSplit(k) : HorizontalSplit(k);
        EXPECT_EQ(bt(k).Loeschflag != 0, f.geloescht) << f.was;
        EXPECT_EQ(lage(k), QString::fromUtf8(f.rest)) << f.was;
        const bool zwei = *f.zweites != 0;
        ASSERT_EQ(core::state().AnzahlBauteile, zwei ? 2 : 1) << f.was;
        EXPECT_EQ(core::state().pBauteilMax, core::state().AnzahlBauteile) << f.was;
        if (zwei) {
            EXPECT_EQ(lage(2), QString::fromUtf8(f.zweites)) << f.was;
            EXPECT_EQ(bt(2).Id, QStringLiteral("SCHIENE@4")) << f.was;
            EXPECT_EQ(bt(2).Rechteck.Right, bt(2).PosX + bt(2).Istbreite) << f.was;
        }
        EXPECT_EQ(bt(k).Rechteck.Bottom, bt(k).PosY + bt(k).Isthoehe) << f.was;
        // Nothing drawn and nothing recorded: the mounting run redraws.
        EXPECT_TRUE(log.filter(QStringLiteral("zeig")).isEmpty()) << f.was;
        EXPECT_EQ(editing::state().UndoAnzahl, 0) << f.was;
    }
}

TEST_F(TeilenTest, FehlerZeilen)
{
    teil(0, 0, 100, 100);
    vertikalSplit(7);
    HorizontalSplit(-1);
    // The roof holds one component, so 7, -1 and 9 all lie outside the valid indices.
    editing::state().AktBauteil.Nummer = 9;
    doSplit(0, 50);
    EXPECT_EQ(prot, (QStringList{QStringLiteral("F:vertikalSplit Index außerhalb des gültigen Bereichs 1"),
                                 QStringLiteral("F:HorizontalSplit Index außerhalb des gültigen Bereichs 1"),
                                 QStringLiteral("F:doSplitIndex außerhalb des gültigen Bereichs1")}));
}
