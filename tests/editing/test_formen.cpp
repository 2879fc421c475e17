#include "EditingFixture.h"
#include "editing/Formen.h"

// The shape menu: a triangle, the frame or the user outline for the current component, and
// back to the rectangle.

using namespace editing;

class FormenTest : public EditingTest {};

TEST_F(FormenTest, MenueindexGibtDenCode)
{
    const char* codes[] = {"DUR", "DUL", "DOR", "DOL", "RUF", "USER"};
    const int32_t k = bauteil(0, 0, 1000, 1000, layer::L_SPERR);
    for (int16_t i = 0; i < 6; ++i) {
        log.clear();
        drawing::state().RegionsNeu = 0;
        machdreieckneu(k, 50, i);
        EXPECT_EQ(bt(k).HasRegion, 1) << i;
        EXPECT_EQ(bt(k).RegionType, QString::fromLatin1(codes[i])) << i;
        EXPECT_EQ(drawing::state().RegionsNeu, 1) << i;
        EXPECT_EQ(log, QStringList{QStringLiteral("zeig 1 1 0")}) << i;
    }
    // Outside 0 .. 5 the code stays, the shape is switched on.
    bt(k).HasRegion = 0;
    machdreieckneu(k, 50, 6);
    EXPECT_EQ(bt(k).HasRegion, 1);
    EXPECT_EQ(bt(k).RegionType, QStringLiteral("USER"));
    EXPECT_TRUE(project::state().dach.Dirty != 0);
}

TEST_F(FormenTest, UmrissBleibtUeberFormwechselUndRechteck)
{
    const int32_t k = bauteil(0, 0, 1000, 1000, layer::L_SPERR);
    const QString umriss = QStringLiteral("100/100/0/0/0/100/100/100");
    bt(k).RegionString = umriss;
    machdreieckneu(k, 50, 3);
    EXPECT_EQ(bt(k).RegionString, umriss);
    log.clear();
    keinDreieck(k);
    EXPECT_EQ(bt(k).HasRegion, 0);
    EXPECT_TRUE(bt(k).RegionType.isEmpty());
    EXPECT_EQ(bt(k).RegionString, umriss);
    EXPECT_TRUE(log.isEmpty());   // the rebuilt region pictures show the rectangle
    machdreieckneu(k, 50, 5);
    EXPECT_EQ(bt(k).RegionType, QStringLiteral("USER"));
    EXPECT_EQ(bt(k).RegionString, umriss);
}

TEST_F(FormenTest, OhneBauteilGeschiehtNichts)
{
    bauteil(0, 0, 1000, 1000, layer::L_SPERR);
    machdreieckneu(0, 50, 0);
    machdreieckneu(5, 50, 0);
    keinDreieck(0);
    EXPECT_EQ(core::state().Bauteile[0].HasRegion, 0);
    EXPECT_TRUE(log.isEmpty());
}
