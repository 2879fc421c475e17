// Grab zones, the screen rectangle of a component image and clearing the selection.
#include "EditingFixture.h"
#include "editing/Geometrie.h"

using namespace editing;

// Checks three desk geometry helpers by table and by example. The zone test needs only a rectangle
// and a margin, while the two fixture tests first fill the drawing or component state and then
// read the outcome from the out-parameter, the component record and the log.
TEST(GriffZone, StrengeVergleicheUndRand)
{
    struct Fall {
        int x, y;
        int16_t rand;
        const char* zone;
    };
    const RECTL r{100, 100, 200, 160};
    // With margin 6 the middle covers x 106..193 and y 106..153: 100 + 6 already belongs to it,
    // 200 - 6 and 160 - 6 no longer do.
    const Fall faelle[] = {
        {105, 105, 6, "LO"},
        {106, 106, 6, "MM"},   // on the margin's edge: inside
        {194, 130, 6, "RM"},   // Right - rand is no longer the middle
        {193, 154, 6, "MU"},
        {150, 200, 6, "MU"},   // below: the nearer side
        {50, 50, 6, "LO"},     // outside, above left
        {250, 130, 6, "RM"},
        {193, 153, 6, "MM"},
        {101, 158, 2, "LU"},
        {102, 157, 2, "MM"},
        {198, 101, 2, "RO"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(griffZone(QPoint(f.x, f.y), r, f.rand), f.zone) << f.x << "," << f.y << " Rand " << f.rand;
}

class GeometrieTest : public EditingTest {};

TEST_F(GeometrieTest, BildschirmRechteckEinesBildes)
{
    auto& bilder = drawing::state().deskBilder.pBauteil;
    bilder.resize(3);
    drawing::BauteilBild& b = bilder[2];
    b.left = 10;
    b.top = 20;
    b.width = 30;
    b.height = 40;

    RECTL r;
    holBildschirmRect(2, r);
    EXPECT_EQ((QList<int32_t>{r.Left, r.Top, r.Right, r.Bottom}), (QList<int32_t>{10, 20, 40, 60}));

    state().dienste.deskAufBildschirm = [](QPoint p) { return p + QPoint(300, 100); };
    holBildschirmRect(2, r);
    EXPECT_EQ((QList<int32_t>{r.Left, r.Top, r.Right, r.Bottom}), (QList<int32_t>{310, 120, 340, 160}));

    // Index 7 lies beyond the three slots. The rectangle still holds 310, 120, 340, 160 from the
    // call before, so the zeros show that it is overwritten and not left alone.
    holBildschirmRect(7, r);
    EXPECT_EQ((QList<int32_t>{r.Left, r.Top, r.Right, r.Bottom}), (QList<int32_t>{0, 0, 0, 0}));
}

TEST_F(GeometrieTest, DeselectAll)
{
    struct Fall {
        const char* was;
        int16_t status;       // of the component's layer
        int16_t loeschflag;
        int16_t selektiertDanach;
        bool neuGezeichnet;
    };
    const Fall faelle[] = {
        {"visible layer", drawing::LayerAn, 0, 0, true},
        {"locked layer counts as visible", drawing::LayerGesperrt, 0, 0, true},
        {"hidden layer keeps its selection", drawing::LayerAus, 0, 1, false},
        {"deleted component keeps it", drawing::LayerAn, 1, 1, false},
    };
    for (const Fall& f : faelle) {
        allesZuruecksetzen();
        SetUp();
        const int32_t k = bauteil(0, 0, 1000, 1700, layer::L_SPERR);
        bt(k).Selektiert = 1;
        bt(k).Loeschflag = f.loeschflag;
        // Any value other than -1 will do: clearing the selection sets Extra to -1, a skipped
        // component keeps the 5.
        bt(k).Extra = 5;
        drawing::state().layer.LayerStatus[layer::L_SPERR] = f.status;
        deselectAll();
        EXPECT_EQ(bt(k).Selektiert, f.selektiertDanach) << f.was;
        EXPECT_EQ(bt(k).Extra == -1, f.selektiertDanach == 0) << f.was;
        // The hidden and deleted rows need an empty log, so entries of earlier rows must be gone
        // by then.
        EXPECT_EQ(!log.isEmpty(), f.neuGezeichnet) << f.was;
    }
}
