/*
 * Tests the way from a roof's settings to its components, and the command that creates or edits a
 * roof. The first part checks the spacing arithmetic alone, then the plan built from a Dach: hip
 * triangles, rafters or purlins, and mounting lines, with a count that is worked out without
 * building. The last part runs m_dach_neuesdachClick with a scripted dialog and looks at the
 * components, the roof list and the roof files afterwards. Component sizes and categories come
 * from the library set up by the fixture, and the sample library of the source tree is loaded in
 * one test. Global project and core state carries data between the calls, so a roof must be in
 * view before the command runs.
 */
#include "DachBauFixture.h"
#include "core/BauteilAbfragen.h"
#include "library/Bibliothek.h"
#include "project/DachDatei.h"
#include "project/DachDialogLogik.h"
#include "project/ProjektListe.h"
#include "platform/TextFile.h"
#include <QDir>
#include <cmath>
#include "Quellordner.h"

using namespace dachbautest;
using project::Dach;

namespace {

// Rounds with nearbyint, which in the default rounding mode takes halves to the even neighbour:
// 882.5 becomes 882, while 2047.5 becomes 2048. Using std::round here would shift some expected
// places by 1 mm.
std::vector<int32_t> gerundet(const std::vector<double>& pos)
{
    std::vector<int32_t> r;
    for (double p : pos)
        r.push_back(static_cast<int32_t>(std::nearbyint(p)));
    return r;
}

// ---- member positions ----------------------------------------------------------------

struct PositionsFall {
    // Shown as the test's name once its other characters are replaced, so two cases must still
    // differ after that.
    const char* name;
    int32_t laenge, start, distanz, dicke;
    // True spreads the members evenly between the two margins; false keeps the given spacing and
    // leaves the rest at the far end.
    bool ausmitteln;
    size_t anzahl;
    // Places in mm after rounding. zweite is compared only when there are at least two members, so
    // cases with one member carry a 0 there.
    int32_t erste, zweite, letzte;
    // Whether a message is expected. It is independent of the count: a spacing of 0 reports one
    // and still yields a member, while a roof that is too short can yield none without a message.
    bool fehler;
};

class TraegerPositionen : public ::testing::TestWithParam<PositionsFall> {};

// Compares the count first and the places afterwards, so that a wrong count ends the test before
// an element is read that does not exist.
TEST_P(TraegerPositionen, CountAndPlaces)
{
    const PositionsFall& f = GetParam();
    QString fehler;
    const std::vector<int32_t> pos =
        gerundet(project::traegerPositionen(f.laenge, f.start, f.distanz, f.dicke, f.ausmitteln, &fehler));
    ASSERT_EQ(pos.size(), f.anzahl);
    EXPECT_EQ(!fehler.isEmpty(), f.fehler) << fehler.toStdString();
    // front() and back() on an empty vector are undefined, so a case without members ends here.
    if (f.anzahl == 0)
        return;
    EXPECT_EQ(pos.front(), f.erste);
    if (f.anzahl > 1) {
        EXPECT_EQ(pos[1], f.zweite);
    }
    EXPECT_EQ(pos.back(), f.letzte);
}

// The count is the rounded quotient of (length - 2 * start) and spacing, plus one. For a length of
// 500 that is -100 / 600, rounded to 0, hence one member; for 200 it is -400 / 600, rounded to -1,
// hence none. In the thick case the 17th member would stand at 9900 with its middle at 10050,
// beyond 10000, so 16 remain.
INSTANTIATE_TEST_SUITE_P(
    Faelle, TraegerPositionen,
    ::testing::Values(
        // 9400 / 600 = 15.67 gives 16 steps, 17 members; spread, the 17th ends at 9700.
        PositionsFall{"spread", 10000, 300, 600, 80, true, 17, 300, 882, 9620, false},
        PositionsFall{"fixed", 10000, 300, 600, 80, false, 17, 300, 900, 9900, false},
        // A thick member stops early: its middle would lie beyond the far edge.
        PositionsFall{"fixed thick", 10000, 300, 600, 300, false, 16, 300, 900, 9300, false},
        // 9900 / 600 = 16.5 rounds to 16, not 17.
        PositionsFall{"half to even", 10500, 300, 600, 80, false, 17, 300, 900, 9900, false},
        PositionsFall{"no spacing", 10000, 300, 0, 80, true, 1, 300, 0, 300, true},
        PositionsFall{"short roof, count 0", 500, 300, 600, 80, true, 1, 300, 0, 300, true},
        PositionsFall{"shorter than twice the start", 200, 300, 600, 80, true, 0, 0, 0, 0, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "short roof, count 0"
        // becomes "short_roof__count_0". The cast to unsigned char keeps isalnum defined for
        // negative char values.
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return n;
    });

TEST(TraegerPositionenSpread, EveryStepIsRoundedFromTheExactSum)
{
    // The real step is (10000 - 2 * 300 - 80) / 16 = 582.5. Adding a rounded step of 582 would put
    // the last member at 9612 instead of 9620, so each place has to come from the unrounded sum.
    const std::vector<int32_t> pos = gerundet(project::traegerPositionen(10000, 300, 600, 80, true));
    const std::vector<int32_t> erwartet = {300,  882,  1465, 2048, 2630, 3212, 3795, 4378, 4960,
                                           5542, 6125, 6708, 7290, 7872, 8455, 9038, 9620};
    EXPECT_EQ(pos, erwartet);
}

// ---- the components a roof asks for ----------------------------------------------------------

class DachPlan : public DachBauFixture {
protected:
    // A gable roof with the automatics left at their defaults. Tests switch on what they need, and
    // the tests for missing rafters and lines rely on those defaults being off.
    Dach dach()
    {
        Dach d;
        d.DachXmm = 10000;
        d.DachYmm = 6000;
        d.DachArt = "Sattel";
        return d;
    }
};

TEST_F(DachPlan, HipTrianglesLeaveATrapezoidUnderTheRidge)
{
    struct Fall {
        int32_t first, breite, rechtsX;
    };
    // Each triangle takes half of what the ridge leaves: (10000 - 4000) / 2 = 3000. With a ridge
    // of 4003 the half is 2998.5 and becomes 2998, and the right one starts at 10000 - 2998 =
    // 7002. A ridge as long as the roof still yields two triangles, of width 0.
    for (const Fall f : {Fall{4000, 3000, 7000}, Fall{4003, 2998, 7002}, Fall{10000, 0, 10000}}) {
        Dach d = dach();
        d.DachArt = "Walm";
        d.Firstbreite = f.first;
        const auto plan = project::planeDachBauteile(d);
        ASSERT_EQ(plan.walm.size(), 2u) << f.first;
        const Bauteil& l = plan.walm[0];
        const Bauteil& r = plan.walm[1];
        EXPECT_EQ(l.Id, "Walm");
        EXPECT_EQ(l.Name, "Walm aus Bibliothek");
        EXPECT_EQ(l.Layer, layer::L_SPERR);
        EXPECT_EQ(l.PosX, 0);
        EXPECT_EQ(l.PosY, 0);
        EXPECT_EQ(l.Istbreite, f.breite) << f.first;
        EXPECT_EQ(l.Isthoehe, 6000);
        EXPECT_EQ(l.HasRegion, 1);
        // The two regions mirror each other, DOL for the triangle at the left edge and DOR for the
        // one at the right.
        EXPECT_EQ(l.RegionType, "DOL");
        EXPECT_EQ(r.PosX, f.rechtsX) << f.first;
        EXPECT_EQ(r.PosY, 0);
        EXPECT_EQ(r.Istbreite, f.breite);
        EXPECT_EQ(r.Isthoehe, 6000);
        EXPECT_EQ(r.RegionType, "DOR");
    }
}

TEST_F(DachPlan, HipTrianglesOnlyForTheExactRoofTypeAndWithALibraryArea)
{
    Dach d = dach();
    // The roof type is compared with its case, so "walm" counts as a roof without hips.
    d.DachArt = "walm";
    EXPECT_TRUE(project::planeDachBauteile(d).walm.empty());

    d.DachArt = "Walm";
    // Without a "BG" area the first blocking area of the library stands in.
    core::state().ToolBauteile[TWalm].Kategorie = "WALM";
    auto plan = project::planeDachBauteile(d);
    ASSERT_EQ(plan.walm.size(), 2u);
    EXPECT_EQ(plan.walm[0].Id, "Sperr");

    // No blocking area in the library at all: no triangles, no message.
    core::state().ToolBauteile[TWalm].Layer = layer::L_NUTZ;
    // Both areas must leave the blocking layer, since either of them alone would still be picked
    // for the triangles.
    core::state().ToolBauteile[TSperr].Layer = layer::L_NUTZ;
    plan = project::planeDachBauteile(d);
    EXPECT_TRUE(plan.walm.empty());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(DachPlan, RaftersRunTopToBottomAlongTheWidth)
{
    Dach d = dach();
    // Pfetten stays at its default, which means rafters along the width; PfettenAutoDontMittel
    // also stays off, so they are spread as in the position tests, with 882 second and 9620 last.
    d.PfettenAuto = 1;
    d.PfettenBauteilnr = TSparren;
    d.PfettenStart = 300;
    d.PfettenDistanz = 600;
    const auto plan = project::planeDachBauteile(d);
    ASSERT_EQ(plan.traeger.size(), 17u);
    EXPECT_EQ(plan.traeger[0].Name, "Sparren 1");
    EXPECT_EQ(plan.traeger[16].Name, "Sparren 17");
    EXPECT_EQ(plan.traeger[1].PosX, 882);
    EXPECT_EQ(plan.traeger[16].PosX, 9620);
    for (const Bauteil& b : plan.traeger) {
        EXPECT_EQ(b.PosY, 0);
        EXPECT_EQ(b.Isthoehe, 6000);
        EXPECT_EQ(b.Istbreite, 80);
        EXPECT_EQ(b.Id, "Sparren");
        EXPECT_EQ(b.Layer, layer::L_SPARREN);
    }
    // The automatic for mounting lines is off in this roof, so rafters alone must not bring lines
    // with them.
    EXPECT_TRUE(plan.linien.empty());
}

TEST_F(DachPlan, PurlinsRunAcrossAlongTheHeight)
{
    Dach d = dach();
    d.Pfetten = 1;
    d.PfettenAuto = 1;
    // Switches the spreading off, so that the purlins keep exactly 1000 mm between them and the
    // early stop at the far edge applies.
    d.PfettenAutoDontMittel = 1;
    d.PfettenBauteilnr = TPfette;
    d.PfettenStart = 200;
    d.PfettenDistanz = 1000;
    const auto plan = project::planeDachBauteile(d);
    // (6000 - 400) / 1000 = 5.6: 6 steps, at most 7 purlins; after the one at 5200 the next
    // would stand at 6200, beyond 6000 - 120 / 2, so there are 6.
    ASSERT_EQ(plan.traeger.size(), 6u);
    EXPECT_EQ(plan.traeger[0].Name, "Pfette 1");
    for (size_t i = 0; i < plan.traeger.size(); ++i) {
        EXPECT_EQ(plan.traeger[i].PosX, 0);
        EXPECT_EQ(plan.traeger[i].PosY, 200 + 1000 * static_cast<int32_t>(i));
        EXPECT_EQ(plan.traeger[i].Istbreite, 10000);
        EXPECT_EQ(plan.traeger[i].Isthoehe, 120);
    }
}

TEST_F(DachPlan, NoRaftersWithoutTheAutomaticOrWithoutALibraryComponent)
{
    Dach d = dach();
    d.PfettenBauteilnr = TSparren;
    d.PfettenDistanz = 600;
    // A component and a spacing are set, but PfettenAuto is still off, and that alone suppresses
    // the rafters.
    EXPECT_TRUE(project::planeDachBauteile(d).traeger.empty());

    d.PfettenAuto = 1;
    d.PfettenBauteilnr = 0;
    EXPECT_TRUE(project::planeDachBauteile(d).traeger.empty());
    // Checked before the next number is tried, so the entry can only stem from the missing
    // component number 0.
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains("F:m_dach_neuesdach:")) << "the gap is logged";

    d.PfettenBauteilnr = 99;
    EXPECT_TRUE(project::planeDachBauteile(d).traeger.empty());
}

TEST_F(DachPlan, ZeroSpacingPlacesOneMemberAtTheStartAndLogsTheDivision)
{
    Dach d = dach();
    d.PfettenAuto = 1;
    d.PfettenBauteilnr = TSparren;
    // A start of 250 sets the single member apart from one placed at the roof's edge.
    d.PfettenStart = 250;
    d.PfettenDistanz = 0;
    const auto plan = project::planeDachBauteile(d);
    ASSERT_EQ(plan.traeger.size(), 1u);
    EXPECT_EQ(plan.traeger[0].PosX, 250);
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains("F:m_dach_neuesdach:Division durch Null"));
}

TEST_F(DachPlan, MountingLinesFollowTheCategoryOfTheLineComponent)
{
    Dach d = dach();
    // Mounting lines need a sheet covering as well as TrapezAuto; 1 and 2 both qualify, 0 does
    // not.
    d.Eindeckungsart = 1;
    d.TrapezAuto = 1;
    d.TrapezStart = 100;
    d.TrapezDistanz = 500;

    // Across: (6000 - 200) / 500 = 11.6, 12 steps, 13 lines; the reference line on the raster.
    d.MontageLinieBauteilnr = TLinieQuer;
    auto plan = project::planeDachBauteile(d);
    ASSERT_EQ(plan.linien.size(), 13u);
    for (size_t i = 0; i < plan.linien.size(); ++i) {
        const Bauteil& b = plan.linien[i];
        EXPECT_EQ(b.Name, "M.Linie " + QString::number(i + 1));
        EXPECT_EQ(b.PosX, 0);
        // The component lies with its middle on the raster, so half of its 20 mm thickness is
        // taken off. The 13th line is at 100 + 12 * 500 - 10 = 6090.
        EXPECT_EQ(b.PosY, 100 + 500 * static_cast<int32_t>(i) - 10);
        EXPECT_EQ(b.Istbreite, 10000);
        EXPECT_EQ(b.Isthoehe, 20);
    }
    // The last line lies below the roof's edge: there is no early stop.
    EXPECT_EQ(plan.linien.back().PosY, 6090);

    // Top to bottom ("R1"): (10000 - 200) / 500 = 19.6, 20 steps, 21 lines.
    d.MontageLinieBauteilnr = TLinieSenkrecht;
    plan = project::planeDachBauteile(d);
    ASSERT_EQ(plan.linien.size(), 21u);
    // The same centring across the width: 100 - 30 / 2 = 85.
    EXPECT_EQ(plan.linien[0].PosX, 85);
    EXPECT_EQ(plan.linien[1].PosX, 585);
    EXPECT_EQ(plan.linien[0].PosY, 0);
    EXPECT_EQ(plan.linien[0].Isthoehe, 6000);
    EXPECT_EQ(plan.linien[0].Istbreite, 30);

    // The category test is case-sensitive.
    core::state().ToolBauteile[TLinieSenkrecht].Kategorie = "r1linie";
    plan = project::planeDachBauteile(d);
    ASSERT_EQ(plan.linien.size(), 13u);
    EXPECT_EQ(plan.linien[0].PosY, 100 - 7);
}

TEST_F(DachPlan, NoMountingLinesForTilesOrWithoutTheAutomatic)
{
    Dach d = dach();
    d.TrapezAuto = 1;
    d.TrapezDistanz = 500;
    d.MontageLinieBauteilnr = TLinieQuer;
    // The automatic is on, but the covering is still the default, so no lines come. The two checks
    // below show that the covering without the automatic is not enough either, and that both
    // together give lines.
    EXPECT_TRUE(project::planeDachBauteile(d).linien.empty());
    d.Eindeckungsart = 2;
    d.TrapezAuto = 0;
    EXPECT_TRUE(project::planeDachBauteile(d).linien.empty());
    d.TrapezAuto = 1;
    EXPECT_EQ(project::planeDachBauteile(d).linien.size(), 13u);
}

// The count the dialog checks against the component array is worked out without building: it
// must never fall below what the builder then places.
TEST_F(DachPlan, TheCountWithoutBuildingMatchesThePlan)
{
    // The inputs of one roof, followed by the three expected counts. These are the counts worked
    // out without building, which for members may exceed what is placed.
    struct Fall {
        const char* was;
        const char* art;
        int16_t pfetten;
        int32_t bauteil, start, distanz;
        int16_t dontMittel;
        int eindeckung;
        int32_t linie, trapezStart, raster;
        int64_t walm, traeger, linien;
    };
    // Member counts follow the same quotient as the places. With a start of 6000 it is (10000 -
    // 12000) / 600 = -3.3, which leaves none. In the hipped case 6000 / 600 = 10 steps give 11
    // purlins, and in the last case 10000 / 100 = 100 steps give 101 rafters.
    const Fall faelle[] = {
        {"rafters spread", "Sattel", 0, TSparren, 300, 600, 0, 0, 0, 0, 0, 0, 17, 0},
        {"purlins, early stop", "Sattel", 1, TPfette, 200, 1000, 1, 0, 0, 0, 0, 0, 7, 0},
        {"spacing 0 keeps one", "Sattel", 0, TSparren, 250, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {"start beyond half", "Sattel", 0, TSparren, 6000, 600, 0, 0, 0, 0, 0, 0, 0, 0},
        {"no member component", "Sattel", 0, 0, 300, 600, 0, 0, 0, 0, 0, 0, 0, 0},
        {"hipped with lines across", "Walm", 1, TPfette, 0, 600, 0, 1, TLinieQuer, 100, 500, 2, 11, 13},
        {"lines top to bottom", "Pult", 0, TSparren, 0, 100, 0, 2, TLinieSenkrecht, 100, 500, 0, 101, 21},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Dach d = dach();
        d.DachArt = f.art;
        d.Pfetten = f.pfetten;
        // Both automatics are on in every case, so a count of 0 has to come from the component,
        // the start or the covering.
        d.PfettenAuto = 1;
        d.PfettenBauteilnr = f.bauteil;
        d.PfettenStart = f.start;
        d.PfettenDistanz = f.distanz;
        d.PfettenAutoDontMittel = f.dontMittel;
        d.Eindeckungsart = f.eindeckung;
        d.TrapezAuto = 1;
        d.MontageLinieBauteilnr = f.linie;
        d.TrapezStart = f.trapezStart;
        d.TrapezDistanz = f.raster;
        const project::DachBauteilZahl z = project::zaehleDachBauteile(d);
        EXPECT_EQ(z.walm, f.walm);
        EXPECT_EQ(z.traeger, f.traeger);
        EXPECT_EQ(z.linien, f.linien);
        const auto plan = project::planeDachBauteile(d);
        EXPECT_EQ(static_cast<int64_t>(plan.walm.size()), z.walm);
        // Members alone may be fewer than counted, because the early stop is not part of the
        // count: the second case counts 7 purlins and places 6. An equality here would fail, and a
        // count below the plan would let the component array be overrun unnoticed.
        EXPECT_LE(static_cast<int64_t>(plan.traeger.size()), z.traeger);
        EXPECT_EQ(static_cast<int64_t>(plan.linien.size()), z.linien);
        EXPECT_EQ(z.summe(), z.walm + z.traeger + z.linien);
    }
}

// The shipped sample library holds what the dialog offers and the builder places.
TEST_F(DachPlan, TheSampleLibraryServesTheDialogAndTheBuilder)
{
    // The path has to be set before ladeBauteileTool, which then reads the shipped library in
    // place of the fixture's components.
    core::einstellungen().NetzWerkPfad = testsupport::quellPfad("/data/");
    ASSERT_EQ(ladeBauteileTool(), 1);
    project::state().DachDialogModus = 1;
    // Set ahead of laden(), which takes the dialog's fields from this state.
    project::state().DachEingabe.PfettenAuto = 1;
    project::DachDialogLogik d;
    d.laden();
    ASSERT_EQ(d.combo2Liste.size(), 1);
    EXPECT_TRUE(d.combo2Text().endsWith(":Sparren"));
    d.waehleCombo3("Walm");
    d.text4 = "4000";
    // Queued before the choice, so that a question raised from here on finds its answer.
    ui->answers = {platform::Yes};
    d.waehleCombo4(1);   // sheet covering: purlins, vertical mounting lines
    ASSERT_EQ(d.combo2Liste.size(), 1);
    EXPECT_TRUE(d.combo2Text().endsWith(":Pfette"));
    EXPECT_TRUE(d.combo5Text().endsWith(":MontagelinieSenkrecht"));
    d.text5 = "400";
    ASSERT_TRUE(d.ok());

    const auto plan = project::planeDachBauteile(project::state().DachEingabe);
    ASSERT_EQ(plan.walm.size(), 2u);
    EXPECT_EQ(plan.walm[0].Id, "Walmflaeche");
    // With a ridge of 4000 on a width of 10000 each triangle is 3000 wide, so the right one begins
    // at 7000.
    EXPECT_EQ(plan.walm[1].PosX, 7000);
    ASSERT_FALSE(plan.traeger.empty());
    EXPECT_EQ(plan.traeger[0].Id, "Pfette");
    EXPECT_EQ(plan.traeger[0].Name, "Pfette 1");
    // (10000 - 0) / 400 = 25 steps, 26 lines, the reference line 10 mm inside the component.
    ASSERT_EQ(plan.linien.size(), 26u);
    // The second line is on the raster at 400, less the 10 mm of the component's reference line.
    EXPECT_EQ(plan.linien[1].PosX, 390);
    EXPECT_EQ(plan.linien[1].Isthoehe, 6000);
}

// ---- the command: dialog, rebuild, save and reload --------------------------------------------

class NeuesDach : public DachBauFixture {
protected:
    // Replaces the dialog window by the dialog's logic: load the fields, let the test act as the
    // user, then confirm. A confirmation that is refused is turned into a cancel, so the command
    // gets a definite outcome either way.
    void SetUp() override
    {
        DachBauFixture::SetUp();
        project::dachBauDienste().zeigDachDialog = [this] {
            ++dialoge;
            project::DachDialogLogik d;
            d.laden();
            // Copied before imDialog runs, so it keeps what the dialog showed on opening and not
            // what the test entered.
            geoeffnet = d;
            if (imDialog)
                imDialog(d);
            // A dialog that imDialog has already closed, as by abbruch(), must not be confirmed
            // afterwards.
            if (!d.geschlossen && !d.ok())
                d.abbruch();
        };
        project::dachWechselDienste().allesneu = [this](int) { ++neuGezeichnet; };
    }

    // Roof 1 of project 1 in view, with one component on each of the given layers.
    void zeigeDach1(std::initializer_list<int> layer)
    {
        // Clears files of an earlier round, since one test calls this several times and would
        // otherwise find roofs saved before.
        QDir(dir.file("projekte")).removeRecursively();
        legeProjektAn({1});
        // The list must be filled before position 0 can be chosen from it.
        project::fuelleDachListe();
        project::waehleDach(0);
        ASSERT_EQ(project::state().dach.DachNummer, 1);
        // Reset after loading, so that the tests count redraws of the command alone.
        neuGezeichnet = 0;
        for (int l : layer)
            platziere(l, "TEIL");
    }

    // The user's part in the dialog. Left empty, the dialog is confirmed with the values it opened
    // with.
    std::function<void(project::DachDialogLogik&)> imDialog;
    project::DachDialogLogik geoeffnet;
    int dialoge = 0;
    int neuGezeichnet = 0;
};

TEST_F(NeuesDach, CancellingChangesNothingButTheSaveOfAChangedRoof)
{
    zeigeDach1({layer::L_SPARREN, layer::L_MODUL});
    // Marks the roof as changed. The command saves such a roof before it opens the dialog, so the
    // new name reaches the file even though the dialog is cancelled.
    project::state().dach.Dirty = 1;
    project::state().dach.Name = "umbenannt";
    imDialog = [](project::DachDialogLogik& d) { d.abbruch(); };
    const auto vorher = core::state().Bauteile;

    project::m_dach_neuesdachClick(1);

    EXPECT_EQ(dialoge, 1);
    EXPECT_EQ(project::state().DachDialogAbbruch, 1);
    EXPECT_EQ(project::state().dach.DachNummer, 1);
    EXPECT_EQ(project::state().dach.Dirty, 0) << "saved before the dialog";
    EXPECT_TRUE(testsupport::readBytes(dir.file("projekte/pro1/dach1.dac")).contains("umbenannt"));
    EXPECT_EQ(core::state().AnzahlBauteile, 2);
    EXPECT_EQ(core::state().Bauteile[2].Layer, layer::L_MODUL);
    EXPECT_EQ(core::state().Bauteile[1].Loeschflag, 0);
    EXPECT_FALSE(dachDateiDa(2));
    EXPECT_EQ(neuGezeichnet, 0);
}

TEST_F(NeuesDach, ANewRoofStartsEmptyWithItsRaftersUnderTheNextFreeNumber)
{
    zeigeDach1({layer::L_MODUL, layer::L_SPERR});
    // A reference into the global state and not a copy: after the command the same object
    // describes the new roof.
    project::Dach& alt = project::state().dach;
    // Values that belong to roof 1 and must not pass to its successor. PfettenAuto is switched off
    // as well, to show that a new roof opens with the automatic on regardless.
    alt.HauptDachNummer = 5;
    alt.Lastok = 1;
    alt.FPlanung = 1;
    alt.TPlanung = "01-01-2024";
    alt.PfettenStart = 300;
    alt.PfettenAuto = 0;

    project::m_dach_neuesdachClick(1);

    EXPECT_EQ(geoeffnet.titel, "Neues Dach");
    EXPECT_EQ(geoeffnet.text1[0], " 2");
    EXPECT_EQ(geoeffnet.check1, 1) << "a new roof places its rafters";
    const project::Dach& d = project::state().dach;
    EXPECT_EQ(d.DachNummer, 2);
    EXPECT_EQ(d.HauptDachNummer, 0);
    EXPECT_EQ(d.Lastok, 0);
    EXPECT_EQ(d.FPlanung, 0);
    EXPECT_EQ(d.TPlanung, "");
    EXPECT_EQ(d.Ersteller, "03-07-2024 anna");
    EXPECT_EQ(d.Bearbeiter, "03-07-2024 anna");
    EXPECT_EQ(d.Dirty, 0) << "saved";
    EXPECT_TRUE(dachDateiDa(2));

    // Dialog defaults: 8000 wide from roof 1, rafters from 300 at 600.
    EXPECT_TRUE(lebendAufLayer(layer::L_MODUL).empty());
    EXPECT_TRUE(lebendAufLayer(layer::L_SPERR).empty());
    const auto sparren = lebendAufLayer(layer::L_SPARREN);
    // 12 steps give 13 rafters. Spread, the last one starts at 8000 - 300 - 80 = 7620 and so ends
    // 300 mm before the edge, the same margin as at the start.
    ASSERT_EQ(sparren.size(), 13u);   // 7400 / 600 = 12.3
    EXPECT_EQ(sparren.front().PosX, 300);
    EXPECT_EQ(sparren.back().PosX, 8000 - 300 - 80);
    // The old components are gone from the array, so numbering begins again at 1 with the first
    // rafter.
    EXPECT_EQ(sparren.front().Nummer, 1);
    EXPECT_EQ(core::state().Bauteile[1].Rechteck.Bottom, 5000);

    // The roof list holds the new roof and has it chosen.
    const auto& s = project::state();
    ASSERT_EQ(s.Combo2.size(), 2);
    // Guards the index used on the next line, as -1 would mean that no roof is chosen.
    ASSERT_GE(s.Combo2ListIndex, 0);
    EXPECT_TRUE(s.Combo2[s.Combo2ListIndex].startsWith(" 2 "));
    EXPECT_GE(neuGezeichnet, 1);
}

TEST_F(NeuesDach, EditingWithTheAutomaticReplacesLayerOneLayerTenAndTheHipTriangles)
{
    zeigeDach1({layer::L_SPARREN, layer::L_MODUL, layer::L_MONTAGELINIE, layer::L_SPERR});
    // A hip triangle of an earlier run and a hand-placed area with "BG" in lower case.
    platziere(layer::L_SPERR, "BGWALM");
    platziere(layer::L_SPERR, "bg");
    // Editing with the automatic on rebuilds the members, so the one placed by hand on that layer
    // is replaced too.
    project::state().dach.PfettenAuto = 1;
    imDialog = [](project::DachDialogLogik& d) {
        d.waehleCombo3("Walm");
        d.text4 = "4000";
    };

    // Argument 0 edits the roof in view and keeps its number, while 1 starts a new one.
    project::m_dach_neuesdachClick(0);

    EXPECT_EQ(geoeffnet.titel, "Dach bearbeiten");
    EXPECT_EQ(project::state().dach.DachNummer, 1);
    EXPECT_EQ(lebendAufLayer(layer::L_MODUL).size(), 1u);
    EXPECT_TRUE(lebendAufLayer(layer::L_MONTAGELINIE).empty());
    const auto sperren = lebendAufLayer(layer::L_SPERR);
    // Four areas minus nothing but the two with "BG" in their category, in either case, leaves the
    // plain one; the new triangles follow it. Their width is (8000 - 4000) / 2 = 2000, which puts
    // the right one at 6000.
    ASSERT_EQ(sperren.size(), 3u) << "the plain area and two new triangles";
    EXPECT_EQ(sperren[0].Kategorie, "TEIL");
    EXPECT_EQ(sperren[1].RegionType, "DOL");
    EXPECT_EQ(sperren[1].Istbreite, 2000);
    EXPECT_EQ(sperren[2].RegionType, "DOR");
    EXPECT_EQ(sperren[2].PosX, 6000);
    const auto sparren = lebendAufLayer(layer::L_SPARREN);
    // Without this check the loop below would pass on an empty list.
    ASSERT_FALSE(sparren.empty());
    for (const Bauteil& b : sparren)
        EXPECT_TRUE(b.Name.startsWith("Sparren ")) << "the hand-placed one is gone";
    EXPECT_EQ(project::state().dach.DachArt, "Walm");
}

TEST_F(NeuesDach, SwitchingTheAutomaticOffAsksBeforeRemovingRafters)
{
    struct Fall {
        int16_t vorher;
        int antwort;
        bool frage;
        size_t bleiben;
    };
    // The question comes only if the automatic was on before. No keeps the rafter, Yes removes it,
    // and with the automatic already off the rafter stays unasked.
    for (const Fall f : {Fall{1, platform::No, true, 1}, Fall{1, platform::Yes, true, 0}, Fall{0, 0, false, 1}}) {
        // Each round starts from fresh state; the library is laid out again after the core state
        // is reset, and old messages are cleared so that a question of the round before is not
        // counted.
        project::resetState();
        core::resetState();
        legeBibliothekAn();
        ui->messages.clear();
        zeigeDach1({layer::L_SPARREN});
        project::state().dach.PfettenAuto = f.vorher;
        imDialog = [](project::DachDialogLogik& d) { d.check1 = 0; };
        // The last case expects no question, so no answer is queued for it.
        if (f.antwort != 0)
            ui->answers = {f.antwort};

        project::m_dach_neuesdachClick(0);

        const QStringList texte = ui->texts();
        EXPECT_EQ(texte.contains("Sollen bereits vorhandene Pfetten/Sparren entfernt werden ?"), f.frage) << f.vorher;
        EXPECT_EQ(lebendAufLayer(layer::L_SPARREN).size(), f.bleiben) << f.vorher << " " << f.antwort;
        EXPECT_EQ(project::state().dach.PfettenAuto, 0);
    }
}

TEST_F(NeuesDach, ARoofNumberOfMinusOneAfterTheDialogSkipsSaveAndReload)
{
    zeigeDach1({});
    // Bypasses the dialog's logic and writes the outcome directly: not cancelled, but with a
    // number that stands for no roof.
    project::dachBauDienste().zeigDachDialog = [] {
        project::state().DachEingabe.DachNummer = -1;
        project::state().DachDialogAbbruch = 0;
    };
    project::m_dach_neuesdachClick(1);
    EXPECT_FALSE(dachDateiDa(2));
    // Roof 1 left the desk for the new one, its components with it: its number no longer names
    // the emptied desk, so no save writes it over roof 1's files.
    EXPECT_EQ(project::state().dach.DachNummer, 0);
    EXPECT_TRUE(dachDateiDa(1));
    EXPECT_EQ(neuGezeichnet, 1);
}

TEST_F(NeuesDach, ANewRoofIsNotStartedWhenTheChangedRoofCannotBeSaved)
{
    zeigeDach1({layer::L_MODUL});
    project::state().dach.Dirty = 1;
    // Makes every atomic write fail, so saving the changed roof is refused. It is lifted right
    // after the command, because the hook is global and would spoil later writes.
    platform::setAtomicWriteFault([](const QString&) { return QStringLiteral("Datenträger voll"); });
    project::m_dach_neuesdachClick(1);
    platform::setAtomicWriteFault({});
    // The save comes before the dialog, so a failed save ends the command without opening it and
    // is reported as a cancel.
    EXPECT_EQ(dialoge, 0);
    EXPECT_EQ(project::state().DachDialogAbbruch, 1);
    EXPECT_EQ(lebendAufLayer(layer::L_MODUL).size(), 1u) << "the unsaved roof stays in view";
    EXPECT_NE(project::state().dach.Dirty, 0);
}

TEST_F(NeuesDach, WithoutAWindowTheCommandCountsAsCancelled)
{
    zeigeDach1({layer::L_MODUL});
    // Done after the roof is in view, so only the dialog service is gone. Nothing may be cleared
    // or created then, since nobody could confirm it.
    project::resetDachBauDienste();
    project::m_dach_neuesdachClick(1);
    EXPECT_EQ(project::state().DachDialogAbbruch, 1);
    EXPECT_EQ(lebendAufLayer(layer::L_MODUL).size(), 1u);
    EXPECT_FALSE(dachDateiDa(2));
}

} // namespace
