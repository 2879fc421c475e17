// The step pipeline of a mounting run: the plan for every permitted type, covering and roof
// structure, and what running it does beyond the steps.
#include "DachFixture.h"
#include "core/Layer.h"
#include "mounting/MountingState.h"
#include "mounting/Montagerecord.h"
#include "mounting/Schrittfolge.h"
#include <gtest/gtest.h>

namespace {

// Pipelines with placeholders: {P} the roof's Pfetten, {1-P} its opposite.
const char* const A_SPARREN = "H-S, Quer, ▸, Sperr(5), ▸, HS(1), ▸, LS(1), ▸, Sperr(4), ▸, SW, ▸, HS(4), ▸, KA(4)";
const char* const A_FREI = "H-S, Quer, ▸, Sperr(5), ▸, HF, ▸, LF, ▸, Sperr(4), ▸, V8(1,55), ▸, HF, ▸, K(1,4,{P})";
const char* const A1_FREI = "H-S, Quer, ▸, Sperr(5), ▸, HSF(10), ▸, LF, ▸, Sperr(4), ▸, V8(1,350), ▸, K(1,4,{P})";
const char* const A1_SW = "H-S, Quer, ▸, Sperr(5), ▸, ▸, Sperr(4), ▸, SW, ▸, KA(4)";
const char* const A2_LINIEN = "H-S, Quer, ▸, Sperr(5), ▸, HS(10), ▸, LS(10), ▸, Sperr(4), ▸, SW, ▸, KA(4)";
const char* const A2_FLACH = "H-S, Quer, ▸, Sperr(5), ▸, HS(10), ▸, ▸, Sperr(4), ▸, K(10,5,1)";
const char* const A2_FREI = "H-S, Quer, ▸, Sperr(5), ▸, HF, ▸, LF, ▸, Sperr(4), ▸, V8(10,350), ▸, K(1,4,{1-P})";

const char* const HUT_S = "Klemmen(HutKlemmGS,HutKlemmS,0)";
const char* const HUT_W = "Klemmen(HutKlemmGW,HutKlemmW,0)";
const char* const FLACH = "Klemmen(FlachKlemmGW,FlachKlemmW,25)";

} // namespace

// Roof values of every row: TrapezDistanz 350, a mounting line running up (Q 1), Randabstand 25.
TEST(Schrittfolge, PlanForEveryPermittedTypeCoveringAndStructure)
{
    struct Fall {
        int32_t typ, eindeckung, pfetten;
        const char* schritte;
        const char* klemmen;
    };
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
    const struct {
        const char* variante;
        const char* schrauben;
    } varianten[] = {{"A", ", Schrauben(UKlemm)"}, {"B", ", Schrauben(KreuzVerbinder_L)"}, {"C", ""}};
    for (const Fall& fall : faelle) {
        for (const auto& v : varianten) {
            SCOPED_TRACE(testing::Message() << "type " << fall.typ << " covering " << fall.eindeckung << " purlins "
                                            << fall.pfetten << " variant " << v.variante);
            mounting::PlanLage lage;
            lage.typ = fall.typ;
            lage.eindeckung = fall.eindeckung;
            lage.pfetten = fall.pfetten;
            lage.trapezDistanz = 350;
            lage.q = 1;
            lage.randabstand = 25;
            lage.variante = QString::fromLatin1(v.variante);
            QString erwartet = QString::fromUtf8(fall.schritte) + QStringLiteral(", ") +
                               QString::fromLatin1(fall.klemmen) + QString::fromLatin1(v.schrauben);
            erwartet.replace(QStringLiteral("{P}"), QString::number(fall.pfetten));
            erwartet.replace(QStringLiteral("{1-P}"), QString::number(1 - fall.pfetten));
            EXPECT_EQ(mounting::planText(mounting::montagePlan(lage)), erwartet);
        }
    }
}

TEST(Schrittfolge, NoStepsOutsideTheTypesAndCoverings)
{
    struct Fall {
        int32_t typ, eindeckung;
        bool befestiger;
        const char* plan;
    };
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

Zaehlung zaehle(montagetest::DachFixture& f, int32_t ab)
{
    Zaehlung z;
    for (int32_t i = ab; i <= f.anzahl(); ++i) {
        const Bauteil& b = f.bauteil(i);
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
    mounting::leseMontagerecord(f.datenOrdner() + QStringLiteral("bauteile/default1.mko"),
                                mounting::state().Montageparameter);
    mounting::state().aktMontageNummer = 1;
    mounting::state().aktMontageTyp = 1;
    const int32_t vorher = f.anzahl();
    mounting::montageSchritte(1, 1, 0);
    const Zaehlung z = zaehle(f, vorher + 1);
    EXPECT_EQ(z.schienenOben, 4);
    EXPECT_GT(z.schienenUnten, 0);
    EXPECT_GT(z.haken, 0);
    EXPECT_EQ(z.klemmen, 4 * 6);
    EXPECT_EQ(z.schrauben, z.schienenUnten * 4);
    for (int32_t i = vorher + 1; i <= f.anzahl(); ++i) {
        EXPECT_EQ(f.bauteil(i).MontageNummer, 1) << i;
        EXPECT_EQ(f.bauteil(i).MontageTyp, 1) << i;
    }
}
