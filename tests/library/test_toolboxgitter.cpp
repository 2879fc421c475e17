// The toolbox grid's arithmetic: cells row by row, touching, the canvas as high as its rows;
// the picture fitted into a cell with its aspect kept; the scroll steps; the press zones.
#include "LibraryFixture.h"
#include "library/ToolboxGitter.h"
#include <gtest/gtest.h>
#include <ostream>

namespace {

// Shared by the tests that read the column count, tile size or cell map from library::state(). The
// scroll and picture tests pass everything as arguments and do without it.
class ToolboxGitterTest : public LibraryTest {
protected:
    // A map of n cells (their contents do not matter to the layout).
    void zellen(int32_t n)
    {
        auto& lib = library::state();
        // Cells count from 1, so entry 0 is a placeholder and the vector holds one more than
        // AnzahlToolMap. Both must be set together, because the count is what marks the last cell.
        lib.ToolMap.assign(static_cast<size_t>(n) + 1, ToolRef());
        lib.AnzahlToolMap = n;
    }
};

// One column setting with the sizes expected from it. A zelle of 0 skips the check of a place, as
// the empty map has no cell to look at.
struct LayoutFall {
    const char* name;
    int32_t kanvasBreite;
    int32_t spalten;
    int32_t zellen;
    int32_t toolBreite;
    int32_t zellenBreite;
    int32_t zellenHoehe;
    int32_t zelle;       // a cell whose place is checked
    QPoint ort;
    int32_t kanvasHoehe;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const LayoutFall& f, std::ostream* os) { *os << f.name; }

class ToolboxLayout : public ToolboxGitterTest, public ::testing::WithParamInterface<LayoutFall> {};

TEST_P(ToolboxLayout, CellsStandRowByRowAndTheCanvasHoldsTheLastRow)
{
    const LayoutFall& f = GetParam();
    zellen(f.zellen);
    // Tile size follows from the columns, so this comes before the sizes are read and the cells
    // laid out. With 256 pixels and 6 columns the division gives 42, less 4 for the margins 38.
    library::setzeToolSpalten(f.spalten, f.kanvasBreite);
    EXPECT_EQ(library::state().ToolBreite, f.toolBreite);
    EXPECT_EQ(library::state().ToolHoehe, f.toolBreite);
    EXPECT_EQ(library::toolZellenBreite(), f.zellenBreite);
    EXPECT_EQ(library::toolZellenHoehe(), f.zellenHoehe);
    // The call both places the cells and returns the canvas height, so X and Y may be read only
    // after it. 40 cells in 3 columns need 14 rows, 14 * 95 = 1330; 39 cells fill 13 rows, 1235.
    EXPECT_EQ(library::legeToolboxAus(), f.kanvasHoehe);
    if (f.zelle > 0) {
        const ToolRef& r = library::state().ToolMap[static_cast<size_t>(f.zelle)];
        EXPECT_EQ(QPoint(r.X, r.Y), f.ort);
    }
}

// A cell's column is (n - 1) mod columns and its row (n - 1) / columns. Cell 40 of 3 columns lands
// in column 0, row 13, at y = 13 * 95 = 1235; cell 39 in column 2, row 12, at (152, 1140).
INSTANTIATE_TEST_SUITE_P(
    Faelle, ToolboxLayout,
    ::testing::Values(
        // 230 / 3 = 76, less the margins: 72; a cell 76 by 72 + 19 + 4.
        LayoutFall{"ThreeColumnsOf230", 230, 3, 40, 72, 76, 95, 4, {0, 95}, 1330},
        LayoutFall{"ThirdCellOfTheFirstRow", 230, 3, 40, 72, 76, 95, 3, {152, 0}, 1330},
        LayoutFall{"LastCellAloneInItsRow", 230, 3, 40, 72, 76, 95, 40, {0, 1235}, 1330},
        LayoutFall{"FullLastRow", 230, 3, 39, 72, 76, 95, 39, {152, 1140}, 1235},
        LayoutFall{"OneColumn", 256, 1, 5, 252, 256, 275, 5, {0, 1100}, 1375},
        LayoutFall{"SixColumns", 256, 6, 7, 38, 42, 61, 7, {0, 61}, 122},
        LayoutFall{"EmptyMapIsOneCellHigh", 230, 3, 0, 72, 76, 95, 0, {}, 95}),
    [](const auto& info) { return std::string(info.param.name); });

// A column count of 0 would otherwise be a divisor. Taken as 1 it leaves 100 - 4 = 96 for the
// tile, and the two cells stand one above the other.
TEST_F(ToolboxGitterTest, NoColumnsCountAsOne)
{
    zellen(2);
    library::setzeToolSpalten(0, 100);
    EXPECT_EQ(library::state().ToolSpalten, 1);
    EXPECT_EQ(library::state().ToolBreite, 96);
    EXPECT_EQ(library::legeToolboxAus(), 2 * library::toolZellenHoehe());
}

struct ScrollFall {
    const char* name;
    int32_t kanvas;
    int32_t leiste;
    library::ToolScroll erwartet;
};

void PrintTo(const ScrollFall& f, std::ostream* os) { *os << f.name; }

class ToolboxScroll : public ::testing::TestWithParam<ScrollFall> {};

// The range is the canvas less the bar, 1330 - 400 = 930. The expected steps are a sixteenth and
// an eighth of it, 58 and 116 after rounding, and do not fall below 1 even for a range of 0.
TEST_P(ToolboxScroll, RangeAndSteps)
{
    const auto w = library::toolScrollWerte(GetParam().kanvas, GetParam().leiste);
    EXPECT_EQ(w.max, GetParam().erwartet.max);
    EXPECT_EQ(w.klein, GetParam().erwartet.klein);
    EXPECT_EQ(w.gross, GetParam().erwartet.gross);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ToolboxScroll,
    ::testing::Values(ScrollFall{"FortyCells", 1330, 400, {930, 58, 116}},
                      // 2.5 and 5: the half goes to the even neighbour.
                      ScrollFall{"HalfStepToEven", 440, 400, {40, 2, 5}},
                      ScrollFall{"HalfStepUpToEven", 424, 400, {24, 2, 3}},
                      ScrollFall{"TinyRangeStillSteps", 405, 400, {5, 1, 1}},
                      ScrollFall{"CanvasShorterThanTheBar", 95, 400, {0, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BildFall {
    const char* name;
    int32_t pw, ph, W, H;
    QRect erwartet;
};

void PrintTo(const BildFall& f, std::ostream* os) { *os << f.name; }

class ToolboxBild : public ::testing::TestWithParam<BildFall> {};

TEST_P(ToolboxBild, PictureIsFittedIntoTheCell)
{
    const BildFall& f = GetParam();
    EXPECT_EQ(library::toolBildRechteck(f.pw, f.ph, f.W, f.H), f.erwartet);
}

// A side loses 10 pixels to the margins, starting from 7 on the left and 5 at the top. In an 8 by
// 8 area that leaves -2, so the rectangle reaches back from (7, 5) to (5, 3) and is 2 by 2. A
// picture of size 0 has no aspect and gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ToolboxBild,
    ::testing::Values(BildFall{"SquareInSquare", 200, 200, 72, 72, QRect(7, 5, 62, 62)},
                      // r = 2: xoff 18, left 25, 36 - 10 wide.
                      BildFall{"TwiceAsHighAsWide", 78, 156, 72, 72, QRect(25, 5, 26, 62)},
                      // r = 0.5: yoff 18, top 23, 36 - 10 high.
                      BildFall{"TwiceAsWideAsHigh", 300, 150, 72, 72, QRect(7, 23, 62, 26)},
                      // r = 25: 2.88 - 10 wide, xoff 35; the strip reaches back from 42 to 35.
                      BildFall{"RailThinnerThanTheMargins", 12, 300, 72, 72, QRect(35, 5, 7, 62)},
                      BildFall{"NoPicture", 0, 0, 72, 72, QRect()},
                      BildFall{"AreaSmallerThanTheMargins", 100, 100, 8, 8, QRect(5, 3, 2, 2)}),
    [](const auto& info) { return std::string(info.param.name); });

struct ZonenFall {
    const char* name;
    int32_t x, y;
    bool modul;
    library::ToolZone erwartet;
};

void PrintTo(const ZonenFall& f, std::ostream* os) { *os << f.name; }

class ToolboxZonen : public ToolboxGitterTest, public ::testing::WithParamInterface<ZonenFall> {};

TEST_P(ToolboxZonen, PressZonesOfACell76PixelsWide)
{
    library::setzeToolSpalten(3, 230);
    // The x values in the table hold for this width only, so a different width stops the test here
    // instead of failing case by case.
    ASSERT_EQ(library::toolZellenBreite(), 76);
    const ZonenFall& f = GetParam();
    EXPECT_EQ(library::toolZone(f.x, f.y, f.modul), f.erwartet);
}

// Rows 0 to 11 form the band and row 12 already belongs to the cell. On a module, x up to 38, half
// of 76, is the power button, and the turn button is met at 64, which is 76 - 12.
INSTANTIATE_TEST_SUITE_P(
    Faelle, ToolboxZonen,
    ::testing::Values(ZonenFall{"TurnButtonAtItsEdge", 64, 11, true, library::ToolZone::Drehen},
                      ZonenFall{"TurnButtonAtTheRight", 75, 0, true, library::ToolZone::Drehen},
                      ZonenFall{"PowerButtonAtHalfTheWidth", 38, 11, true, library::ToolZone::Leistung},
                      ZonenFall{"PowerButtonAtTheLeft", 0, 0, true, library::ToolZone::Leistung},
                      ZonenFall{"BandBetweenTheButtons", 39, 11, true, library::ToolZone::Band},
                      ZonenFall{"BelowTheBand", 64, 12, true, library::ToolZone::Zelle},
                      ZonenFall{"OtherLayersHaveNoButtons", 64, 11, false, library::ToolZone::Band},
                      ZonenFall{"OtherLayerBelowTheBand", 10, 12, false, library::ToolZone::Zelle}),
    [](const auto& info) { return std::string(info.param.name); });

// Positions are divided by the cell size of 76 by 95: (160, 10) is 8 pixels into the column
// starting at 152, hence cell 3. Position (80, 100) would be cell 5, which a map of 4 does not
// have.
TEST_F(ToolboxGitterTest, HitTestFindsLaidOutCellsOnly)
{
    zellen(4);
    library::setzeToolSpalten(3, 230);
    library::legeToolboxAus();
    struct Fall {
        QPoint p;
        int32_t zelle;
        QPoint imZelle;
    };
    const Fall faelle[] = {
        {{0, 0}, 1, {0, 0}},
        {{75, 94}, 1, {75, 94}},
        {{76, 0}, 2, {0, 0}},
        {{160, 10}, 3, {8, 10}},
        {{10, 100}, 4, {10, 5}},
        {{80, 100}, 0, {}},    // beyond the map's last cell
        {{228, 10}, 0, {}},    // right of the third column
        {{-1, 10}, 0, {}},
        {{10, 190}, 0, {}},    // below the last row
    };
    for (const Fall& f : faelle) {
        int32_t x = -1;
        int32_t y = -1;
        EXPECT_EQ(library::toolZelleBei(f.p.x(), f.p.y(), &x, &y), f.zelle) << f.p.x() << "/" << f.p.y();
        // For a miss only the returned 0 counts; what x and y hold then is left open.
        if (f.zelle > 0) {
            EXPECT_EQ(QPoint(x, y), f.imZelle) << f.p.x() << "/" << f.p.y();
        }
    }
}

// The band starts at 95 - 19 = 76 and ends with the cell's lower edge.
TEST_F(ToolboxGitterTest, CaptionFillsTheBottomBand)
{
    library::setzeToolSpalten(3, 230);
    EXPECT_EQ(library::toolBeschriftungRechteck(), QRect(2, 76, 70, 19));
}

} // namespace
