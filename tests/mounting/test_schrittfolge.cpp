// The step pipeline of a mounting run: the plan for every permitted type, covering and roof
// structure, and what running it does beyond the steps.
#include "DachFixture.h"
#include "Montagearten.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "mounting/Schnittlauf.h"
#include <QFile>
#include <algorithm>
#include "mounting/MountingState.h"
#include "mounting/Montage.h"
#include "mounting/Montagerecord.h"
#include "project/ProjectState.h"
#include "mounting/Schrittfolge.h"
#include <gtest/gtest.h>

namespace {

// Pipelines with placeholders: {P} the roof's Pfetten, {1-P} its opposite.
const char* const A_SPARREN = "H-S, Quer, ▸, Sperr(5), ▸, HS(1), ▸, LS(1), ▸, Sperr(4), ▸, SW, ▸, HS(4), ▸, KA(4)";
// Seven pause marks stand in this plan. The 55 in V8 is fixed text, while the V8 steps of the two
// other free pipelines carry 350, the trapezDistanz that each row of the table sets.
const char* const A_FREI = "H-S, Quer, ▸, Sperr(5), ▸, HF, ▸, LF, ▸, Sperr(4), ▸, V8(1,55), ▸, HF, ▸, K(1,4,{P})";
const char* const A1_FREI = "H-S, Quer, ▸, Sperr(5), ▸, HSF(10), ▸, LF, ▸, Sperr(4), ▸, V8(1,350), ▸, K(1,4,{P})";
// The two pause marks in a row are meant: no step stands between them, but both still belong to
// the expected text. A2_FLACH has the same pair after HS(10).
const char* const A1_SW = "H-S, Quer, ▸, Sperr(5), ▸, ▸, Sperr(4), ▸, SW, ▸, KA(4)";
const char* const A2_LINIEN = "H-S, Quer, ▸, Sperr(5), ▸, HS(10), ▸, LS(10), ▸, Sperr(4), ▸, SW, ▸, KA(4)";
const char* const A2_FLACH = "H-S, Quer, ▸, Sperr(5), ▸, HS(10), ▸, ▸, Sperr(4), ▸, K(10,5,1)";
// Ends in the opposite of the roof's value, unlike A1_FREI: with pfetten 0 the last step must read
// K(1,4,1), with pfetten 1 it must read K(1,4,0).
const char* const A2_FREI = "H-S, Quer, ▸, Sperr(5), ▸, HF, ▸, LF, ▸, Sperr(4), ▸, V8(10,350), ▸, K(1,4,{1-P})";

const char* const HUT_S = "Klemmen(HutKlemmGS,HutKlemmS,0)";
const char* const HUT_W = "Klemmen(HutKlemmGW,HutKlemmW,0)";
// The last number is 25 here and 0 in the two Hut texts. It equals the randabstand given to every
// row, so changing that value in the test means changing this text too.
const char* const FLACH = "Klemmen(FlachKlemmGW,FlachKlemmW,25)";

} // namespace

// Roof values of every row: TrapezDistanz 350, a mounting line running up (Q 1), Randabstand 25.
TEST(Schrittfolge, PlanForEveryPermittedTypeCoveringAndStructure)
{
    // One row holds the steps up to the clamps and the clamp step itself. The screw step is left
    // out because it depends on the variant, which the test loops over separately.
    struct Fall {
        int32_t typ, eindeckung, pfetten;
        const char* schritte;
        const char* klemmen;
    };
    // The structure matters most for types 7 and 9: on coverings 0 and 1 they take the free
    // pipeline with pfetten 1, on covering 2 with pfetten 0. Types 8 and 10 keep one pipeline per
    // covering whatever the structure. Type 11 has a single row, for covering 0 and pfetten 0.
    const Fall faelle[] = {
        // Tiles.
        {1, 0, 0, A_SPARREN, HUT_S}, {1, 0, 1, A_SPARREN, HUT_S},
        {2, 0, 0, "H-W, Längs, ▸, Sperr(5), ▸, VF, ▸, QF, Sperr(4), ▸, H8(1), ▸, K(1,4,{P})", HUT_W},
        {2, 0, 1, "H-W, Längs, ▸, Sperr(5), ▸, VF, ▸, QF, Sperr(4), ▸, H8(1), ▸, K(1,4,{P})", HUT_W},
        {3, 0, 0, A_FREI, HUT_S}, {3, 0, 1, A_FREI, HUT_S},
        {4, 0, 0, "H-W, Längs, ▸, Sperr(5), ▸, VP, ▸, QP, Sperr(4), ▸, WS, ▸, KA(4)", HUT_W},
        {4, 0, 1, "H-W, Längs, ▸, Sperr(5), ▸, VP, ▸, QP, Sperr(4), ▸, WS, ▸, KA(4)", HUT_W},
        {5, 0, 0, "H-S, Quer, ▸, Sperr(5), ▸, HS(1), ▸, K(1,5,{P})", HUT_S},
        {5, 0, 1, "H-S, Quer, ▸, Sperr(5), ▸, HS(1), ▸, K(1,5,{P})", HUT_S},
        {6, 0, 0, "H-W, Längs, ▸, Sperr(5), ▸, VP, ▸, K(1,5,{P})", HUT_W},
        {6, 0, 1, "H-W, Längs, ▸, Sperr(5), ▸, VP, ▸, K(1,5,{P})", HUT_W},
        {7, 0, 0, A_SPARREN, FLACH}, {7, 0, 1, A_FREI, FLACH},
        {8, 0, 0, A_SPARREN, FLACH}, {8, 0, 1, A_SPARREN, FLACH},
        {9, 0, 0, A_SPARREN, FLACH}, {9, 0, 1, A_FREI, FLACH},
        {10, 0, 0, A_SPARREN, FLACH}, {10, 0, 1, A_SPARREN, FLACH},
        {11, 0, 0, "T-2, Längs, ▸, Sperr(5), ▸, VPP, ▸, K(10,5,{P}), Phantasiepfetten weg", HUT_W},
        // Sheet on purlins.
        {3, 1, 0, A1_FREI, HUT_S}, {3, 1, 1, A1_FREI, HUT_S},
        {4, 1, 0, "H-W, Längs, ▸, Sperr(5), ▸, VP, ▸, QP, Sperr(4), ▸, WS, ▸, K(10,4,{1-P})", HUT_W},
        {4, 1, 1, "H-W, Längs, ▸, Sperr(5), ▸, VP, ▸, QP, Sperr(4), ▸, WS, ▸, K(10,4,{1-P})", HUT_W},
        {6, 1, 0, "T-1, Längs, ▸, Sperr(5), ▸, VP, ▸, K(1,5,{P})", HUT_W},
        {6, 1, 1, "T-1, Längs, ▸, Sperr(5), ▸, VP, ▸, K(1,5,{P})", HUT_W},
        {7, 1, 0, A1_SW, FLACH}, {7, 1, 1, A1_FREI, FLACH},
        {8, 1, 0, A1_SW, FLACH}, {8, 1, 1, A1_SW, FLACH},
        {9, 1, 0, A1_SW, FLACH}, {9, 1, 1, A1_FREI, FLACH},
        {10, 1, 0, A1_SW, FLACH}, {10, 1, 1, A1_SW, FLACH},
        // Trapezoid sheet with sheet screws.
        {1, 2, 0, A2_LINIEN, HUT_S}, {1, 2, 1, A2_LINIEN, HUT_S},
        {2, 2, 0, "H-W, Längs, ▸, Sperr(5), ▸, VF, ▸, QF, Sperr(4), ▸, H8(10), ▸, K(10,4,{1-P})", HUT_W},
        {2, 2, 1, "H-W, Längs, ▸, Sperr(5), ▸, VF, ▸, QF, Sperr(4), ▸, H8(10), ▸, K(10,4,{1-P})", HUT_W},
        {5, 2, 0, "H-S, Quer, ▸, Sperr(5), ▸, HS(10), ▸, K(10,5,{1-P})", HUT_S},
        {5, 2, 1, "H-S, Quer, ▸, Sperr(5), ▸, HS(10), ▸, K(10,5,{1-P})", HUT_S},
        {7, 2, 0, A2_FREI, FLACH}, {7, 2, 1, A2_LINIEN, FLACH},
        {8, 2, 0, A2_FLACH, FLACH}, {8, 2, 1, A2_FLACH, FLACH},
        {9, 2, 0, A2_FREI, FLACH}, {9, 2, 1, A2_LINIEN, FLACH},
        {10, 2, 0, A2_FLACH, FLACH}, {10, 2, 1, A2_FLACH, FLACH},
    };
    // The separating comma is part of the screw text, so variant C, which has no screw step, adds
    // nothing and leaves no dangling comma at the end of the plan.
    const struct {
        const char* variante;
        const char* schrauben;
    } varianten[] = {{"A", ", Schrauben(UKlemm)"}, {"B", ", Schrauben(KreuzVerbinder_L)"}, {"C", ""}};
    // Each row is checked with all three variants: 49 rows give 147 plans. A mismatch does not
    // stop the loops, so one run lists every combination that differs.
    for (const Fall& fall : faelle) {
        for (const auto& v : varianten) {
            SCOPED_TRACE(testing::Message() << "type " << fall.typ << " covering " << fall.eindeckung << " purlins "
                                            << fall.pfetten << " variant " << v.variante);
            // Built anew for every plan, so that no value of the previous combination can carry
            // over.
            mounting::PlanLage lage;
            lage.typ = fall.typ;
            lage.eindeckung = fall.eindeckung;
            lage.pfetten = fall.pfetten;
            lage.trapezDistanz = 350;
            lage.q = 1;
            lage.randabstand = 25;
            lage.variante = QString::fromLatin1(v.variante);
            // The step texts hold characters outside Latin-1 and have to be read as UTF-8; the
            // clamp and screw texts are plain ASCII. For type 11 with variant C the result ends in
            // "K(10,5,0), Phantasiepfetten weg, Klemmen(HutKlemmGW,HutKlemmW,0)" once the
            // placeholder is filled.
            QString erwartet = QString::fromUtf8(fall.schritte) + QStringLiteral(", ") +
                               QString::fromLatin1(fall.klemmen) + QString::fromLatin1(v.schrauben);
            erwartet.replace(QStringLiteral("{P}"), QString::number(fall.pfetten));
            // The order of the two replacements does not matter, because "{1-P}" does not contain
            // "{P}". With pfetten 1, "K(10,4,{1-P})" becomes "K(10,4,0)".
            erwartet.replace(QStringLiteral("{1-P}"), QString::number(1 - fall.pfetten));
            EXPECT_EQ(mounting::planText(mounting::montagePlan(lage)), erwartet);
        }
    }
}

TEST(Schrittfolge, NoStepsOutsideTheTypesAndCoverings)
{
    struct Fall {
        int32_t typ, eindeckung;
        // Switches clamps and screws together: when false, the plan ends after the mounting steps
        // even though variant A would ask for screws.
        bool befestiger;
        const char* plan;
    };
    // Types 0 and 12 lie just outside 1 to 11, covering 3 just above 0 to 2. Such a plan has
    // neither steps nor clamps, yet the screw step of variant A stays. The last row is a valid
    // combination without fasteners; its pipeline has no placeholder, so it can be compared as it
    // stands.
    const Fall faelle[] = {
        {0, 0, true, "Schrauben(UKlemm)"},
        {12, 0, true, "Schrauben(UKlemm)"},
        {1, 3, true, "Schrauben(UKlemm)"},
        {1, 0, false, A_SPARREN},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "type " << fall.typ << " covering " << fall.eindeckung);
        mounting::PlanLage lage;
        lage.typ = fall.typ;
        lage.eindeckung = fall.eindeckung;
        lage.variante = QStringLiteral("A");
        lage.befestiger = fall.befestiger;
        EXPECT_EQ(mounting::planText(mounting::montagePlan(lage)), QString::fromUtf8(fall.plan));
    }
}

// A whole pipeline on a fixture roof, without the run around it: the request from the sample
// configuration of the type, the run stamp set as the run sets it.
namespace {

struct Zaehlung {
    int32_t schienenOben = 0, schienenUnten = 0, haken = 0, klemmen = 0, schrauben = 0;
};

// Counts the parts from number ab to the end, so a caller passing the old count plus one sees just
// what was added. Part numbers start at 1, which makes anzahl() itself a valid number.
Zaehlung zaehle(montagetest::DachFixture& f, int32_t ab)
{
    Zaehlung z;
    for (int32_t i = ab; i <= f.anzahl(); ++i) {
        const Bauteil& b = f.bauteil(i);
        // Deleted parts keep their number and their place in the list, so they have to be passed
        // over here.
        if (b.Loeschflag != 0)
            continue;
        switch (b.Layer) {
        case layer::L_MONT2: ++z.schienenOben; break;
        case layer::L_MONT1: ++z.schienenUnten; break;
        case layer::L_MONT0: ++z.haken; break;
        case layer::L_MONT3: ++z.klemmen; break;
        case layer::L_MONT4: ++z.schrauben; break;
        default: break;
        }
    }
    return z;
}

} // namespace

TEST(Schrittfolge, TypeOneOnATiledRafterRoof)
{
    montagetest::DachFixture f(10000, 6000);
    f.sparrendach().eindeckung(0).sparren(400, 800, 12).modulFeld(1000, 1000, 5, 2).gruppe(1).selektiert().bibliothek();
    mounting::installiereMontageDienste();
    // The request comes from the sample file in the fixture's data folder and is read straight
    // into the shared state; montageSchritte is not handed a request.
    mounting::leseMontagerecord(f.datenOrdner() + QStringLiteral("bauteile/default1.mko"),
                                mounting::state().Montageparameter);
    // Number and type are set by hand because montageSchritte is called directly here. The loop at
    // the end expects exactly these two values on the new parts.
    mounting::state().aktMontageNummer = 1;
    mounting::state().aktMontageTyp = 1;
    // Taken before the steps run, because everything with a higher number afterwards counts as a
    // product of the pipeline.
    const int32_t vorher = f.anzahl();
    mounting::montageSchritte(mounting::Montagelauf{1, 1, 0});
    const Zaehlung z = zaehle(f, vorher + 1);
    // Only counts that follow from the module grid are exact: the 2 module rows get 4 upper rails
    // in all. Lower rails and hooks are merely required to exist.
    EXPECT_EQ(z.schienenOben, 4);
    EXPECT_GT(z.schienenUnten, 0);
    EXPECT_GT(z.haken, 0);
    // A rail passes 5 modules side by side, which takes a clamp at each of the 2 ends and one in
    // each of the 4 gaps: 6 per rail, 24 on the 4 rails. Neighbouring modules share the clamp in
    // their gap.
    EXPECT_EQ(z.klemmen, 4 * 6);
    // Each lower rail runs under all 4 upper rails and gets one screw per crossing.
    EXPECT_EQ(z.schrauben, z.schienenUnten * 4);
    // Deleted parts are not skipped here: even a part that the pipeline made and dropped again
    // must carry the group and the type.
    for (int32_t i = vorher + 1; i <= f.anzahl(); ++i) {
        EXPECT_EQ(f.bauteil(i).MontageNummer, 1) << i;
        EXPECT_EQ(f.bauteil(i).MontageTyp, 1) << i;
    }
}

namespace {

using montagetest::abgelehnt;
using montagetest::istQuerPipeline;

// A 10 x 6 m roof of the structure and covering with 4 x 2 modules of group 1 (portrait where
// the upper rails run across, else landscape), the sample library's mounting parts, and the
// request a dialog would give for typ.
void legeSchrittLauf(montagetest::DachFixture& f, int32_t typ, int32_t eindeckung, int32_t pfetten)
{
    // Decides the module format and both rail parts below. The three choices belong together,
    // since the lower rails have to run at right angles to the upper ones.
    const bool quer = istQuerPipeline(typ);
    if (pfetten == 1)
        f.pfettendach().pfetten(600, 1000, 6);
    else
        f.sparrendach().sparren(400, 800, 12);
    // Only the sheet coverings 1 and 2 get mounting lines; a tiled roof is left with its rafters
    // or purlins.
    f.eindeckung(eindeckung);
    if (eindeckung != 0)
        f.montagelinien(300, 600, 16);
    // Insertion systems hold facing module edges on one rail: their rows lie ModulLuftY apart.
    const int32_t luftY = typ >= 7 && typ <= 10 ? core::einstellungen().ModulLuftY : 20;
    // The modules lie 20 apart in x for every type; only the gap in y varies. With 4 columns and 2
    // rows the roof holds 8 modules, the number behind the 16 sides in the warning test.
    f.modulFeld(1000, 1000, 4, 2, quer ? QStringLiteral("Modul370") : QStringLiteral("Modul370quer"), 20, luftY)
        .gruppe(1)
        .selektiert()
        .bibliothek({"Modul370", "Modul370quer", "Sparren", "Pfette", "MontagelinieSenkrecht", "Schiene40", "Schiene40OL",
                     "Schiene40L", "Schiene40UQ", "Ziegelhaken", "HutKlemmGS", "HutKlemmS", "HutKlemmGW", "HutKlemmW",
                     "FlachKlemmGW", "FlachKlemmW", "UKlemm", "KreuzVerbinder_L"});
    f.dach().TrapezDistanz = 350;
    // Parts are referred to by number, found by name. Each name looked up in this function also
    // stands in the library list above, so a new one has to be added in both places.
    f.dach().MontageLinieBauteilnr = montagetest::DachFixture::tool(QStringLiteral("MontagelinieSenkrecht"));
    mounting::installiereMontageDienste();
    // A reference to the shared request, so the assignments take effect at once. Fields not named
    // here keep the value they already had.
    mounting::Montagerecord& m = mounting::state().Montageparameter;
    m.Montagetyp = static_cast<int16_t>(typ);
    m.SchienenOben = montagetest::DachFixture::tool(quer ? QStringLiteral("Schiene40") : QStringLiteral("Schiene40OL"));
    m.SchienenUnten = montagetest::DachFixture::tool(quer ? QStringLiteral("Schiene40L") : QStringLiteral("Schiene40UQ"));
    m.Dachhaken = montagetest::DachFixture::tool(QStringLiteral("Ziegelhaken"));
    m.ObenKragMax = 600;
    m.UntenKragMax = 250;
    m.Randabstand = 250;
    m.SchienenDistanz = 800;
    m.Hakenabstand = 1500;
    // Variant A plans a screw step; erwarteMontiert relies on it when it demands a screw on each
    // rail crossing.
    m.Variante = QStringLiteral("A");
    // Needed by tests that call montageSchritte directly. The whole-run test sets both back to 0
    // before it starts.
    mounting::state().aktMontageNummer = 1;
    mounting::state().aktMontageTyp = typ;
}

// Common area of two rectangles, taken from the larger of the lower bounds and the smaller of the
// upper ones. For rectangles that do not meet, Right falls below Left or Bottom below Top, so
// callers first test with ueberlappen.
RECTL schnitt(const RECTL& a, const RECTL& b)
{
    return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

// Moves every side outwards by d, so width and height each grow by 2 d: with 60, a crossing 40
// high becomes 160 high.
RECTL weiter(const RECTL& r, int32_t d) { return {r.Left - d, r.Top - d, r.Right + d, r.Bottom + d}; }

// Returns the parts of one layer that are not deleted, in order of their number. The pointers lead
// into the fixture's own parts, so the list has to be fetched again after anything that may add or
// reload parts.
std::vector<const Bauteil*> aufLayer(montagetest::DachFixture& f, int32_t layerNr)
{
    std::vector<const Bauteil*> l;
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        if (f.bauteil(i).Loeschflag == 0 && f.bauteil(i).Layer == layerNr)
            l.push_back(&f.bauteil(i));
    return l;
}

// What a mounted group of legeSchrittLauf's roof holds: every mounting part carries the group and
// type; every hook holds a rail; upper rails lie inside the roof over modules; a clamp at every module edge a rail
// crosses; one screw on every crossing of the two rail layers; hooks where the supports are
// those the type is made for; no imaginary purlin. The number of mounting parts.
int32_t erwarteMontiert(montagetest::DachFixture& f, int32_t typ, int32_t eindeckung, int32_t pfetten)
{
    // Runs over all five layers on which rails, hooks, clamps and screws are counted, so a part of
    // any kind without its stamp is found. The group number is 1 in every caller.
    for (const int32_t l : {layer::L_MONT0, layer::L_MONT1, layer::L_MONT2, layer::L_MONT3, layer::L_MONT4})
        for (const auto* t : aufLayer(f, l)) {
            EXPECT_EQ(t->MontageNummer, 1) << t->Nummer;
            EXPECT_EQ(t->MontageTyp, typ) << t->Nummer;
        }
    const auto module = aufLayer(f, layer::L_MODUL);
    const auto oben = aufLayer(f, layer::L_MONT2);
    const auto unten = aufLayer(f, layer::L_MONT1);
    const auto haken = aufLayer(f, layer::L_MONT0);
    const auto klemmen = aufLayer(f, layer::L_MONT3);
    const auto schrauben = aufLayer(f, layer::L_MONT4);
    // Must agree with the size of the fixture the callers create; a larger roof there would make
    // correct rails fail.
    const RECTL dach{0, 0, 10000, 6000};
    EXPECT_FALSE(oben.empty());
    // For other combinations the hook layer may stay empty without failing. Types 8 and 11 are
    // listed for both structures, the rest for one only.
    const bool passend = (typ == 1 && eindeckung == 0 && pfetten == 0) || (typ == 2 && eindeckung == 0 && pfetten == 0) ||
                         (typ == 4 && eindeckung == 1 && pfetten == 1) || (typ == 5 && eindeckung == 0 && pfetten == 0) ||
                         (typ == 8 && eindeckung == 2) || (typ == 11 && eindeckung == 0);
    // Written as an implication: a combination outside the list passes at once, a listed one needs
    // at least one hook.
    EXPECT_TRUE(!passend || !haken.empty());
    for (const auto* h : haken) {
        // Touching either rail layer is enough, because the hook may sit under an upper or a lower
        // rail depending on the type.
        const auto haelt = [&](const Bauteil* s) { return mounting::ueberlappen(h->Rechteck, s->Rechteck); };
        EXPECT_TRUE(std::any_of(oben.begin(), oben.end(), haelt) || std::any_of(unten.begin(), unten.end(), haelt))
            << "hook " << h->Nummer << " at (" << h->PosX << ", " << h->PosY << ") holds no rail";
    }
    for (const auto* s : oben) {
        const RECTL& r = s->Rechteck;
        // Ending exactly on the roof's edge is allowed, hence the comparisons with equality.
        EXPECT_TRUE(r.Left >= dach.Left && r.Top >= dach.Top && r.Right <= dach.Right && r.Bottom <= dach.Bottom)
            << "upper rail " << s->Nummer << " leaves the roof";
        EXPECT_TRUE(std::any_of(module.begin(), module.end(),
                                [&](const Bauteil* m) { return mounting::ueberlappen(m->Rechteck, s->Rechteck); }))
            << "upper rail " << s->Nummer << " carries no module";
    }
    for (const auto* m : module)
        for (const auto* s : oben) {
            if (!mounting::ueberlappen(m->Rechteck, s->Rechteck))
                continue;
            const RECTL r = schnitt(m->Rechteck, s->Rechteck);
            // If the common area is as high as the rail, the rail lies wholly within the module's
            // height, and for types 7 to 10 no clamp is expected there. A rail 40 high that
            // reaches only 20 into the module still needs one.
            if (typ >= 7 && typ <= 10 && r.Bottom - r.Top == s->Isthoehe)
                continue;
            // The crossing is widened by 60 on each side because a clamp sits at or beyond the
            // module's edge and need not meet the crossing itself. One clamp in the gap between
            // two modules may serve both; the test asks for at least one, not for an exact number.
            EXPECT_TRUE(std::any_of(klemmen.begin(), klemmen.end(),
                                    [&](const Bauteil* k) { return mounting::ueberlappen(k->Rechteck, weiter(r, 60)); }))
                << "module " << m->Nummer << " on rail " << s->Nummer << " has no clamp";
        }
    int32_t kreuzungen = 0;
    for (const auto* u : unten)
        for (const auto* s : oben) {
            if (!mounting::ueberlappen(u->Rechteck, s->Rechteck))
                continue;
            ++kreuzungen;
            const RECTL r = schnitt(u->Rechteck, s->Rechteck);
            // Exactly one: a missing screw and a doubled one both fail.
            EXPECT_EQ(std::count_if(schrauben.begin(), schrauben.end(),
                                    [&](const Bauteil* t) { return mounting::ueberlappen(t->Rechteck, r); }),
                      1)
                << "crossing of " << u->Nummer << " and " << s->Nummer;
        }
    // The check per crossing cannot see a screw that lies away from all crossings; comparing the
    // totals can. Without lower rails there are no crossings, so no screw may exist either.
    EXPECT_EQ(static_cast<int32_t>(schrauben.size()), kreuzungen);
    // Imaginary purlins are told from real mounting lines on the same layer by Test being 1. The
    // plan of type 11 ends with the step that removes them.
    for (const auto* p : aufLayer(f, layer::L_MONTAGELINIE))
        EXPECT_NE(p->Test, 1) << "imaginary purlin " << p->Nummer;
    // The whole-run test compares this sum between its two rounds.
    return static_cast<int32_t>(oben.size() + unten.size() + haken.size() + klemmen.size() + schrauben.size());
}

} // namespace

// Every type, covering and roof structure that a run accepts mounts its group on the sample
// mounting parts.
TEST(Schrittfolge, EveryPermittedCombinationMountsOnTheSampleLibrary)
{
    for (int32_t eindeckung = 0; eindeckung <= 2; ++eindeckung)
        for (int32_t pfetten = 0; pfetten <= 1; ++pfetten)
            for (int32_t typ = 1; typ <= 11; ++typ) {
                // Of the 66 combinations those a run would refuse are left out, since
                // montageSchritte is called here without the run around it.
                if (abgelehnt(typ, eindeckung, pfetten))
                    continue;
                SCOPED_TRACE(testing::Message() << "type " << typ << " covering " << eindeckung << " purlins " << pfetten);
                montagetest::DachFixture f(10000, 6000);
                legeSchrittLauf(f, typ, eindeckung, pfetten);
                // An exception ends the whole test, since the checks that follow would then judge
                // a half-mounted roof.
                ASSERT_NO_THROW(mounting::montageSchritte(mounting::Montagelauf{1, 1, 0}));
                for (const QString& zeile : core::protokoll().zeilen())
                    EXPECT_FALSE(zeile.contains(QStringLiteral("F:"))) << zeile.toStdString();
                erwarteMontiert(f, typ, eindeckung, pfetten);
            }
}

// Whole runs without the dialog: the request is the group's file; the roof is saved and
// reloaded at the end. A second run of the group replaces its parts.
TEST(Schrittfolge, WholeRunsMountAndASecondRunReplacesTheParts)
{
    struct Fall {
        int32_t typ, eindeckung, pfetten;
    };
    // Each of these combinations is on the list in erwarteMontiert for which hooks are required,
    // so a run that sets no hooks fails in every row.
    const Fall faelle[] = {{1, 0, 0}, {2, 0, 0}, {4, 1, 1}, {5, 0, 0}, {8, 2, 0}, {11, 0, 0}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "type " << fall.typ << " covering " << fall.eindeckung);
        montagetest::DachFixture f(10000, 6000);
        legeSchrittLauf(f, fall.typ, fall.eindeckung, fall.pfetten);
        mounting::State& ms = mounting::state();
        // Clears the stamp that legeSchrittLauf set, so the number and type found on the parts
        // have to come from the run itself.
        ms.aktMontageNummer = 0;
        ms.aktMontageTyp = 0;
        // saveMontagerecord is given only a path; the record to be written is put into
        // aktMontagerecord first, with the number that the file path is made from.
        ms.aktMontagerecord = ms.Montageparameter;
        ms.aktMontagerecord.MontageNummer = 1;
        ASSERT_TRUE(mounting::saveMontagerecord(mounting::montageDateiPfad(1)));
        // Stands in for the choice in the dialog: entry 0 is selected, and its text begins with 1,
        // the group the request was saved under.
        project::state().Combo2 = {QStringLiteral("1 Süd")};
        project::state().Combo2ListIndex = 0;
        int32_t teile = 0;
        for (int runde = 1; runde <= 2; ++runde) {
            SCOPED_TRACE(runde);
            // Repeated in each round because the roof was reloaded and now holds mounting parts as
            // well. Exactly the modules are selected, everything else is deselected.
            for (int32_t i = 1; i <= f.anzahl(); ++i)
                f.bauteil(i).Selektiert = f.bauteil(i).Layer == layer::L_MODUL ? 1 : 0;
            int autoModus = 1, noShow = 1;
            mounting::Montage(autoModus, noShow);
            for (const QString& zeile : core::protokoll().zeilen())
                EXPECT_FALSE(zeile.contains(QStringLiteral("F:"))) << zeile.toStdString();
            // Covers all parts of the reloaded roof, not just the mounting parts; flag values
            // other than 2 pass.
            for (int32_t i = 1; i <= f.anzahl(); ++i)
                EXPECT_NE(f.bauteil(i).Loeschflag, 2) << i;
            // If the second run left the first run's parts in place, the sum would grow and
            // crossings would hold two screws.
            const int32_t n = erwarteMontiert(f, fall.typ, fall.eindeckung, fall.pfetten);
            if (runde == 1)
                teile = n;
            else
                EXPECT_EQ(n, teile);
        }
        // Keeps the comparison of the rounds from being met by two runs that mounted nothing.
        EXPECT_GT(teile, 0);
    }
}

// Step mode pauses after every marked step and announces the cut at the lower rails; the
// debug log gets the marks around clamps and screws only while it is on.
TEST(Schrittfolge, StepModePausesAndDebugMarks)
{
    for (const int16_t slow : {0, 1}) {
        SCOPED_TRACE(slow);
        montagetest::DachFixture f(10000, 6000);
        legeSchrittLauf(f, 1, 0, 0);
        // Path and switch have to be set before the steps run, as the marks are written during the
        // run. The same value turns on the pauses and the debug log, so both are tested on and off
        // together.
        core::einstellungen().EreignisLogDatei = f.datenOrdner() + QStringLiteral("ereignis.log");
        core::einstellungen().DebugDateiAn = slow;
        mounting::montageSchritte(mounting::Montagelauf{1, 1, slow});
        QStringList erwartet;
        if (slow != 0) {
            // The plan for type 1 on tiles has seven pause marks. The first six follow the steps
            // up to SW; the seventh follows HS(4), which first announces itself, so that text
            // stands between the sixth and seventh pause.
            for (int i = 0; i < 6; ++i)
                erwartet << QStringLiteral("weiter...");
            erwartet << QStringLiteral("neue Routine!") << QStringLiteral("weiter...");
        }
        EXPECT_EQ(f.ui().texts(), erwartet);
        QFile log(core::einstellungen().EreignisLogDatei);
        // With the switch off the file must not even be created; an empty one would fail too.
        if (slow == 0) {
            EXPECT_FALSE(log.exists());
            continue;
        }
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        QStringList marken;
        // Only the text after the first tab is compared, so whatever stands before it may change
        // from run to run. Trimming takes off a carriage return left by splitting at the newline.
        for (const QByteArray& zeile : log.readAll().split('\n'))
            if (zeile.contains("\tMontage Stelle"))
                marken << QString::fromLatin1(zeile.mid(zeile.indexOf('\t') + 1)).trimmed();
        EXPECT_EQ(marken, (QStringList{"Montage Stelle2", "Montage Stelle21", "Montage Stelle22"}));
    }
}

// Type 6 on a sheet roof whose mounting lines are gone: every module side lacks a mounting
// place, which the warnings window reports once with the count.
TEST(Schrittfolge, SidesWithoutMountingPlaceAreWarnedWithTheirCount)
{
    montagetest::DachFixture f(10000, 6000);
    legeSchrittLauf(f, 6, 1, 1);
    // The lines are flagged as deleted, not taken out, so the part numbers stay as they were. The
    // purlins of the roof are untouched.
    for (int32_t i = 1; i <= f.anzahl(); ++i)
        if (f.bauteil(i).Layer == layer::L_MONTAGELINIE)
            f.bauteil(i).Loeschflag = 1;
    mounting::montageSchritte(mounting::Montagelauf{1, 1, 0});
    const QStringList w = core::warnungen().zeilen();
    // Has to stop the test on failure, because first() must not be called on an empty list.
    ASSERT_EQ(w.size(), 1);
    // 8 modules with 2 sides each give 16. The space before the number keeps a count such as 116
    // from matching.
    EXPECT_TRUE(w.first().contains(QStringLiteral(" 16 Keine passenden Montagestellen an Modul !"))) << w.first().toStdString();
}
