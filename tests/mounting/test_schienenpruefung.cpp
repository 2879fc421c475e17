// The rail-span check: free stretches between holding parts and at the rail ends that are
// longer than allowed are warnings; the check changes no component.
#include "DachFixture.h"
#include "core/Layer.h"
#include "core/Protokoll.h"
#include "mounting/Schienenpruefung.h"
#include <gtest/gtest.h>

using montagetest::DachFixture;

namespace {

QStringList warnungen()
{
    QStringList w;
    for (const QString& z : core::warnungen().zeilen())
        w << z.section(QLatin1Char(' '), 1);   // without the time
    return w;
}

} // namespace

TEST(Schienenpruefung, StretchesLongerThanAllowedAreWarned)
{
    struct Fall {
        const char* name;
        std::function<void(DachFixture&)> halter;   // hooks under the rail (component 1, 0..3000 along X)
        int32_t erlaubt;
        QStringList erwartet;
    };
    // A hook is 40 mm wide: one at x = 980 holds the rail at 1000.
    const Fall faelle[] = {
        {"spans equal to the allowed length",
         [](DachFixture& f) { f.teil("Ziegelhaken", 980, 0).gruppe(1).teil("Ziegelhaken", 1980, 0).gruppe(1); }, 1000,
         {}},
        {"one millimetre more than allowed",
         [](DachFixture& f) { f.teil("Ziegelhaken", 980, 0).gruppe(1).teil("Ziegelhaken", 1980, 0).gruppe(1); }, 999,
         {"Schienenprüfung:# 1 Stelle: 2 mm: 1000 Freie Länge: 1000",
          "Schienenprüfung:# 1 Stelle: 3 mm: 2000 Freie Länge: 1000",
          "Schienenprüfung:# 1 Stelle: 4 mm: 3000 Freie Länge: 1000"}},
        {"no holding part: the whole rail", [](DachFixture&) {}, 2999,
         {"Schienenprüfung:# 1 Stelle: 2 mm: 3000 Freie Länge: 3000"}},
        {"two parts at one place: a span of 0",
         [](DachFixture& f) { f.teil("Ziegelhaken", 1480, 0).gruppe(1).teil("Ziegelhaken", 1480, 0).gruppe(1); }, 1499,
         {"Schienenprüfung:# 1 Stelle: 2 mm: 1500 Freie Länge: 1500",
          "Schienenprüfung:# 1 Stelle: 4 mm: 3000 Freie Länge: 1500"}},
        {"deleted, hidden and other groups' parts do not hold",
         [](DachFixture& f) {
             f.teil("Ziegelhaken", 980, 0).gruppe(1).teil("Ziegelhaken", 1480, 0).gruppe(1);
             f.teil("Ziegelhaken", 1980, 0).gruppe(2);
             f.bauteil(2).Loeschflag = 1;
             f.bauteil(3).Loeschflag = 2;
         },
         2999, {"Schienenprüfung:# 1 Stelle: 2 mm: 3000 Freie Länge: 3000"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.teil("Schiene40", 0, 100, 3000).gruppe(1);
        fall.halter(f);
        f.teil("Schiene40", 0, 2000, 3000).gruppe(1);   // a second rail, not held where the first is
        f.bauteil(f.anzahl()).Loeschflag = 1;
        EXPECT_EQ(mounting::pruefeSchienenTragweite(layer::L_MONT2, layer::L_MONT0, fall.erlaubt, 1),
                  fall.erwartet.size());
        EXPECT_EQ(warnungen(), fall.erwartet);
    }
}

// The menu command checks each group by its type and reports the total.
TEST(Schienenpruefung, MenuCommandChecksEveryGroupByItsType)
{
    struct Fall {
        const char* name;
        QStringList eingabe;
        int32_t typ;
        int warnungen;   // -1: nothing happens
    };
    // Per group: a layer-5 rail of 3000 mm held by nothing and a layer-4 rail of 3000 mm.
    const Fall faelle[] = {
        {"type 1: 5 on 4 and 4 on 2", {"1000"}, 1, 2},
        {"type 8: two passes", {"1000"}, 8, 2},
        {"type 5: 5 on 2", {"1000"}, 5, 1},
        {"type 6: 5 on 2", {"1000.4"}, 6, 1},
        {"type 11: none", {"1000"}, 11, 0},
        {"type 0: none", {"1000"}, 0, 0},
        {"cancelled", {}, 1, -1},
        {"empty", {""}, 1, -1},
        {"zero", {"0"}, 1, -1},
        {"a comma is no decimal point", {"0,9"}, 1, -1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.teil("Schiene40", 0, 100, 3000).gruppe(4, fall.typ).teil("Schiene40L", 4000, 0, 40, 3000).gruppe(4, fall.typ);
        f.ui().inputs = fall.eingabe;
        mounting::PruefeSchienenTragweiten();
        ASSERT_EQ(f.ui().prompts, QStringList{"Maximale freie Schienenlänge:"});
        EXPECT_EQ(f.ui().inputTitles, QStringList{" 1000"});
        if (fall.warnungen < 0) {
            EXPECT_TRUE(f.ui().messages.isEmpty());
            EXPECT_TRUE(core::protokoll().zeilen().isEmpty());
            continue;
        }
        EXPECT_EQ(core::warnungen().anzahl(), fall.warnungen);
        EXPECT_EQ(f.ui().texts(),
                  QStringList{"Anzahl zu langer Schienenabschnitte:  " + QString::number(fall.warnungen)});
        EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains(
            "Anzahl überlanger Schienen: " + QString::number(fall.warnungen)));
    }
}
