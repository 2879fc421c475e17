// Components appended while a mounting run is under way carry its group and type.
#include "DachFixture.h"
#include "core/CoreState.h"
#include "editing/Anhaengen.h"
#include "mounting/MountingState.h"
#include <gtest/gtest.h>

using montagetest::DachFixture;

// Makes the same append twice, once with a run's group and type set in the mounting state and once
// with both zero, then reads the stamp back from the new component.
TEST(Laufstempel, AppendsInsideARunCarryItsGroupAndTypeOutsideKeepTheirOwn)
{
    struct Fall {
        const char* name;
        int32_t gruppe, typ;
        int32_t erwarteteGruppe, erwarteterTyp;
    };
    const Fall faelle[] = {
        {"inside the run of group 4, type 2", 4, 2, 4, 2},
        {"no run", 0, 0, 9, 5},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DachFixture f(10000, 6000);
        f.sparren(400, 800, 3).bibliothek();
        mounting::installiereMontageDienste();
        mounting::state().aktMontageNummer = fall.gruppe;
        mounting::state().aktMontageTyp = fall.typ;

        core::State& cs = core::state();
        cs.b2 = cs.ToolBauteile[static_cast<size_t>(DachFixture::tool("Ziegelhaken"))];
        // 9 and 5 differ from the run's 4 and 2, so the result shows whether the stamp came from
        // the run or from b2.
        cs.b2.MontageNummer = 9;
        cs.b2.MontageTyp = 5;
        editing::neuesBauteilAusb2(1);
        // Three rafters come first, so the appended part is number 4, the index read below.
        ASSERT_EQ(f.anzahl(), 4);
        EXPECT_EQ(f.bauteil(4).MontageNummer, fall.erwarteteGruppe);
        EXPECT_EQ(f.bauteil(4).MontageTyp, fall.erwarteterTyp);
    }
}
