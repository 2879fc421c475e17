// Clamps at module edges and the clamp and screw parts a run chooses.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "core/Einstellungen.h"
#include "core/Layer.h"
#include "editing/EditingState.h"
#include "mounting/Klemmen.h"
#include <gtest/gtest.h>
#include <QFile>
#include <functional>
#include <vector>

using montagetest::DachFixture;

namespace {

// What the cases compare of a clamp: its part, its position, Traegerwert and MontageVariante. The
// defaulted comparison takes in every field, and comparing whole vectors also fixes the order in
// which clamps are appended.
struct Klemme {
    QString id;
    int32_t x, y;
    int16_t traeger;
    int16_t code;
    bool operator==(const Klemme&) const = default;
};

// GoogleTest finds this through the namespace of Klemme, so the two must stay together; without it
// a failed comparison would print raw bytes.
void PrintTo(const Klemme& k, std::ostream* os)
{
    *os << k.id.toStdString() << " (" << k.x << ", " << k.y << ") T" << k.traeger << " code " << k.code;
}

// The clamps appended after `vorher`, by library Id (the fixture's Ids are "<Id>@<n>").
std::vector<Klemme> klemmen(DachFixture& f, int32_t vorher)
{
    std::vector<Klemme> l;
    for (int32_t i = vorher + 1; i <= f.anzahl(); ++i) {
        const Bauteil& b = f.bauteil(i);
        l.push_back({b.Id.section(QLatin1Char('@'), 0, 0), b.PosX, b.PosY, static_cast<int16_t>(b.Traegerwert),
                     static_cast<int16_t>(b.MontageVariante)});
    }
    return l;
}

// HutGS, HutGW and FlachGW are edge parts; HutS and HutW are the inner parts that replace a merged
// pair.
const QString HutGS = QStringLiteral("HutKlemmGS");
const QString HutS = QStringLiteral("HutKlemmS");
const QString HutGW = QStringLiteral("HutKlemmGW");
const QString HutW = QStringLiteral("HutKlemmW");
const QString FlachGW = QStringLiteral("FlachKlemmGW");

} // namespace

// Portrait modules "Modul370" (1038 x 1755) at y 1000; rail "Schiene40" across at y 1500
// (centre 1520), group 1. Landscape "Modul370quer" (1755 x 1038) on an upright rail
// "Schiene40OL" at x 1500 (centre 1520). Hat clamps have no offset, flat clamps (20, 20).
TEST(Klemmen, CandidatesMergeIntoEdgeAndInnerClamps)
{
    struct Fall {
        const char* name;
        int32_t typ;
        int32_t einrueck;
        std::function<void(DachFixture&)> dach;
        std::vector<Klemme> klemmen;
    };
    // By default the rail runs from x 500 to 4500. The modules keep group 0, so the rail's group
    // alone decides whether it takes part. Its second group value stays 1 even in the cases run as
    // type 3, 7 or 9, which still get their clamps.
    const auto querSchiene = [](DachFixture& f, int32_t x = 500, int32_t laenge = 4000, int32_t y = 1500) {
        f.teil(QStringLiteral("Schiene40"), x, y, laenge, 40).gruppe(1, 1);
    };
    const std::vector<Fall> faelle = {
        {"20 mm apart: one inner clamp, two edge clamps", 1, 0,
         [&](DachFixture& f) {
             // The modules cover x 1000 to 2038 and 2058 to 3096, and a candidate lies 9 mm
             // outside its edge. The facing ones at 2047 and 2049 become one inner clamp, which
             // keeps the position and Traegerwert 2 of the first and gets code 3.
             f.modul(1000, 1000).modul(2058, 1000);
             querSchiene(f);
         },
         {{HutGS, 991, 1520, 1, 1}, {HutS, 2047, 1520, 2, 3}, {HutGS, 3105, 1520, 2, 1}}},
        {"70 mm apart: four edge clamps", 1, 0,
         [&](DachFixture& f) {
             // The second module starts at 2108, so the facing candidates lie at 2047 and 2099. At
             // 52 mm apart they stay two edge clamps with code 1.
             f.modul(1000, 1000).modul(2108, 1000);
             querSchiene(f);
         },
         {{HutGS, 991, 1520, 1, 1}, {HutGS, 2047, 1520, 2, 1}, {HutGS, 2099, 1520, 1, 1}, {HutGS, 3155, 1520, 2, 1}}},
        {"a rail ending inside the module: no end candidate", 1, 0,
         [&](DachFixture& f) {
             // The rail ends at x 1500 and never reaches the module's right edge at 2038, so only
             // the left edge gets a clamp.
             f.modul(1000, 1000);
             querSchiene(f, 500, 1000);
         },
         {{HutGS, 991, 1520, 1, 1}}},
        {"equal candidates: one clamp, its code unchanged", 3, 0,
         [&](DachFixture& f) {
             // Both modules yield the same candidates at 991 and 2047. Each pair shrinks to one
             // clamp but keeps code 1 and the edge part, unlike a pair from two facing edges.
             f.modul(1000, 1000).modul(1000, 1000);
             querSchiene(f);
         },
         {{HutGS, 991, 1520, 1, 1}, {HutGS, 2047, 1520, 2, 1}}},
        {"a rail of another group holds no clamp", 1, 0,
         [&](DachFixture& f) {
             // Placed directly because querSchiene would put the rail into group 1, the group the
             // call below asks for.
             f.modul(1000, 1000);
             f.teil(QStringLiteral("Schiene40"), 500, 1500, 4000, 40).gruppe(2, 1);
         },
         {}},
        {"no rail crosses a module", 1, 0,
         [&](DachFixture& f) {
             // The module ends at y 2755 and the rail starts at 3000.
             f.modul(1000, 1000);
             querSchiene(f, 500, 4000, 3000);
         },
         {}},
        {"landscape modules on an upright rail: merged along y, code 5", 2, 0,
         [&](DachFixture& f) {
             // The across module is 1038 high, so the numbers of the 20 mm case return along y:
             // 991, 2047 and 3105, with x on the rail's centre.
             f.modul(1000, 1000, QStringLiteral("Modul370quer")).modul(1000, 2058, QStringLiteral("Modul370quer"));
             f.teil(QStringLiteral("Schiene40OL"), 1500, 500, 40, 4000).gruppe(1, 2);
         },
         {{HutGW, 1520, 991, 1, 1}, {HutW, 1520, 2047, 2, 5}, {HutGW, 1520, 3105, 2, 1}}},
        {"type 11 keeps the edge clamp and stores the code", 11, 0,
         [&](DachFixture& f) {
             // The same roof as for type 2. The pair still merges and gets code 5, but the part
             // stays HutGW.
             f.modul(1000, 1000, QStringLiteral("Modul370quer")).modul(1000, 2058, QStringLiteral("Modul370quer"));
             f.teil(QStringLiteral("Schiene40OL"), 1500, 500, 40, 4000).gruppe(1, 11);
         },
         {{HutGW, 1520, 991, 1, 1}, {HutGW, 1520, 2047, 2, 5}, {HutGW, 1520, 3105, 2, 1}}},
        // Rails at the module's top (980..1020) and bottom (2735..2775): centres 1000 and 2755,
        // moved 1 mm into the module; each clamp moved by its XOffset towards the module.
        {"type 7, one module on two rails: four edge clamps", 7, 0,
         [&](DachFixture& f) {
             // The part's offset of 20 is taken off both coordinates: 1001 gives y 981 and 2754
             // gives 2734. Along x the shift towards the module cancels it on the left (991) and
             // doubles it on the right (2047 - 40 = 2007). The left edge is served on both rails
             // before the right one.
             f.modul(1000, 1000);
             querSchiene(f, 500, 4000, 980);
             querSchiene(f, 500, 4000, 2735);
         },
         {{FlachGW, 991, 981, 1, 1}, {FlachGW, 991, 2734, 1, 1}, {FlachGW, 2007, 981, 2, 1}, {FlachGW, 2007, 2734, 2, 1}}},
        {"type 9 moves the candidates in by einrueck", 9, 5,
         [&](DachFixture& f) {
             // Both edges move 5 mm towards the module's middle: 991 becomes 996 and 2007 becomes
             // 2002.
             f.modul(1000, 1000);
             querSchiene(f, 500, 4000, 980);
         },
         {{FlachGW, 996, 981, 1, 1}, {FlachGW, 2002, 981, 2, 1}}},
        {"type 7 ignores einrueck", 7, 5,
         [&](DachFixture& f) {
             f.modul(1000, 1000);
             querSchiene(f, 500, 4000, 980);
         },
         {{FlachGW, 991, 981, 1, 1}, {FlachGW, 2007, 981, 2, 1}}},
        {"type 7, facing candidates merged: code 3 moved 10 mm right", 7, 0,
         [&](DachFixture& f) {
             // The merged candidate at 2047 loses the offset of 20 and gains 10, which gives 2037.
             // The edge part stays although the code is 3.
             f.modul(1000, 1000).modul(2058, 1000);
             querSchiene(f, 500, 4000, 980);
         },
         {{FlachGW, 991, 981, 1, 1}, {FlachGW, 2037, 981, 2, 3}, {FlachGW, 3065, 981, 2, 1}}},
        {"type 8, a cross rail wholly under the module holds no clamp", 8, 0,
         [&](DachFixture& f) {
             // The rail at y 1500 to 1540 crosses neither the top edge at 1000 nor the bottom edge
             // at 2755. For type 1 a rail in this place does hold clamps.
             f.modul(1000, 1000);
             querSchiene(f);
         },
         {}},
        {"left of the roof: PosX 0; beyond its right edge: pulled back", 1, 0,
         [&](DachFixture& f) {
             // The outer candidates would lie at -9 and 10009. The first is set to 0 and the
             // second to 9960, 40 mm short of the roof's edge; the two inner ones are not moved.
             f.modul(0, 1000).modul(10000 - 1038, 1000);
             querSchiene(f, 0, 10000);
         },
         {{HutGS, 0, 1520, 1, 1}, {HutGS, 1047, 1520, 2, 1}, {HutGS, 8953, 1520, 1, 1}, {HutGS, 9960, 1520, 2, 1}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        // The roof's covering must agree with the 0 given to klemmenWahl below, because the
        // placing function reads it from the roof again.
        f.bibliothek({HutGS, HutS, HutGW, HutW, FlachGW, QStringLiteral("FlachKlemmW")}).dach().Eindeckungsart = 0;
        fall.dach(f);
        // A leftover selection, so that the checks at the end show it being emptied even where no
        // clamp is placed.
        editing::state().SelektionsListe.assign(3, Bauteil());
        editing::state().SelektionsZahl = 2;
        // Counted after the roof is built, so that modules and rails are not taken for clamps.
        const int32_t vorher = f.anzahl();
        const auto wahl = mounting::klemmenWahl(fall.typ, 0);
        ASSERT_TRUE(wahl);
        mounting::mont10_setzKlemmBauteilanSchnittLayerLayer(layer::L_MODUL, layer::L_MONT2, DachFixture::tool(wahl->rand),
                                                             DachFixture::tool(wahl->innen), fall.typ, 1, fall.einrueck);
        EXPECT_EQ(klemmen(f, vorher), fall.klemmen);
        for (int32_t i = vorher + 1; i <= f.anzahl(); ++i) {
            EXPECT_EQ(f.bauteil(i).Layer, layer::L_MONT3);
            // The rectangle has to follow PosX through every shift and through the pull back at
            // the roof's edge.
            EXPECT_EQ(f.bauteil(i).Rechteck.Right, f.bauteil(i).PosX + f.bauteil(i).Istbreite);
        }
        EXPECT_EQ(editing::state().SelektionsZahl, 0);
        // The one entry left is index 0; selected parts count from 1.
        EXPECT_EQ(editing::state().SelektionsListe.size(), 1u);
    }
}

// The covering joins the type's class: a type with a covering outside the table gets none.
TEST(Klemmen, CoveringOutsideTheClassesPlacesNothing)
{
    DachFixture f(10000, 6000);
    f.bibliothek({HutGS, HutS}).modul(1000, 1000).teil(QStringLiteral("Schiene40"), 500, 1500, 4000, 40).gruppe(1, 1);
    // With covering 0 this module and rail would get clamps, so the covering is the only reason
    // for none.
    f.dach().Eindeckungsart = 3;
    const int32_t vorher = f.anzahl();
    // The parts are named directly, without klemmenWahl, so it is the placing function itself that
    // refuses.
    mounting::mont10_setzKlemmBauteilanSchnittLayerLayer(layer::L_MODUL, layer::L_MONT2, DachFixture::tool(HutGS),
                                                         DachFixture::tool(HutS), 1, 1, 0);
    EXPECT_EQ(f.anzahl(), vorher);
}

TEST(Klemmen, PartsByTypeCoveringAndVariant)
{
    struct Fall {
        int32_t typ, eindeckung;
        const char* rand;
        const char* innen;
        bool einrueck;
    };
    // A null rand stands for "no choice". Type 11 has parts for covering 0 but none for 1 or 2,
    // and type 0 has none at all.
    const Fall faelle[] = {
        {1, 0, "HutKlemmGS", "HutKlemmS", false},  {5, 2, "HutKlemmGS", "HutKlemmS", false},
        {4, 1, "HutKlemmGW", "HutKlemmW", false},  {11, 0, "HutKlemmGW", "HutKlemmW", false},
        {8, 2, "FlachKlemmGW", "FlachKlemmW", true}, {11, 1, nullptr, nullptr, false},
        {11, 2, nullptr, nullptr, false},          {0, 0, nullptr, nullptr, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::Message() << "type " << fall.typ << " covering " << fall.eindeckung);
        const auto wahl = mounting::klemmenWahl(fall.typ, fall.eindeckung);
        ASSERT_EQ(wahl.has_value(), fall.rand != nullptr);
        // An empty optional must not be dereferenced below.
        if (!wahl)
            continue;
        EXPECT_EQ(wahl->rand, QString::fromLatin1(fall.rand));
        EXPECT_EQ(wahl->innen, QString::fromLatin1(fall.innen));
        EXPECT_EQ(wahl->einrueckRandabstand, fall.einrueck);
    }
    EXPECT_EQ(mounting::schraubenId(QStringLiteral("A")), QStringLiteral("UKlemm"));
    EXPECT_EQ(mounting::schraubenId(QStringLiteral("B")), QStringLiteral("KreuzVerbinder_L"));
    // A variant without a part gives an empty Id.
    EXPECT_TRUE(mounting::schraubenId(QStringLiteral("C")).isEmpty());
}

TEST(Klemmen, TraceLinesOnlyWhileTheDebugLogIsOn)
{
    // The pass with the log off comes first, so it cannot stumble on a file written by the other
    // pass.
    for (const int16_t an : {0, 1}) {
        SCOPED_TRACE(an);
        DachFixture f(10000, 6000);
        f.bibliothek({HutGS, HutS}).modul(1000, 1000).teil(QStringLiteral("Schiene40"), 500, 1500, 4000, 40).gruppe(1, 1);
        core::einstellungen().EreignisLogDatei = f.datenOrdner() + QStringLiteral("ereignis.log");
        core::einstellungen().DebugDateiAn = an;
        mounting::mont10_setzKlemmBauteilanSchnittLayerLayer(layer::L_MODUL, layer::L_MONT2, DachFixture::tool(HutGS),
                                                             DachFixture::tool(HutS), 1, 1, 0);
        QFile log(core::einstellungen().EreignisLogDatei);
        if (an == 0) {
            // Switched off, the log must not even be created; an empty file would fail too.
            EXPECT_FALSE(log.exists());
            continue;
        }
        // Opened without the Text flag, so the line ends arrive as written and \r\n can be
        // checked.
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(log.readAll());
        // Each line is only searched for, so other text may stand around it and their order is not
        // checked.
        for (const char* zeile : {"\tmont10_setzKlemmBauteilanSchnittLayerLayer\r\n",
                                  "mont10_setzKlemmBauteilanSchnittLayerLayer k= 1\r\n",
                                  "mont10_setzKlemmBauteilanSchnittLayerLayer Stelle1\r\n",
                                  "mont10_setzKlemmBauteilanSchnittLayerLayer Stelle2\r\n",
                                  "mont10_setzKlemmBauteilanSchnittLayerLayer Stelle3\r\n"})
            EXPECT_TRUE(text.contains(QString::fromLatin1(zeile))) << zeile;
    }
}
