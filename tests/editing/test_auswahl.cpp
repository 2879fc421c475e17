// The current component and "Alle auswählen" / "Alle abwählen": every live component from the
// roof surface on, on layers that are not off (locked ones included), changes; a component
// already in that state is not drawn again.
#include "EditingFixture.h"
#include "editing/Auswahl.h"

using namespace editing;

namespace {

class AuswahlTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        for (int l = 0; l < layer::Anzahl; ++l)
            drawing::state().layer.LayerStatus[static_cast<size_t>(l)] = 1;
        core::state().Bauteile[0].Layer = layer::L_DESK;
    }
    void layerStatus(int l, int16_t s) { drawing::state().layer.LayerStatus[static_cast<size_t>(l)] = s; }
};

TEST_F(AuswahlTest, SelectAndDeselectAllFollowTheLayerStates)
{
    // 1 module, 2 rail on a locked layer, 3 blocking area on a layer that is off, 4 deleted,
    // 5 hidden, 6 module already selected.
    bauteil(0, 0, 10, 10);
    bauteil(0, 0, 10, 10, layer::L_MONT0);
    bauteil(0, 0, 10, 10, layer::L_SPERR);
    bt(bauteil(0, 0, 10, 10)).Loeschflag = 1;
    bt(bauteil(0, 0, 10, 10)).Loeschflag = 2;
    bt(bauteil(0, 0, 10, 10)).Selektiert = 1;
    layerStatus(layer::L_MONT0, 2);
    layerStatus(layer::L_SPERR, 0);

    Command10_Click(1);
    const auto auswahl = [this] {
        QString t;
        for (int32_t i = 0; i <= core::state().AnzahlBauteile; ++i)
            t += QString::number(bt(i).Selektiert);
        return t;
    };
    EXPECT_EQ(auswahl(), "1110001");
    EXPECT_EQ(log.filter("zeig"), (QStringList{"zeig 0 1 0", "zeig 1 1 0", "zeig 2 1 0"}));
    EXPECT_EQ(bt(1).Extra, -1);
    EXPECT_EQ(ui->screenPointer(), 0);

    // Deselecting leaves the component of the switched-off layer selected.
    bt(3).Selektiert = 1;
    log.clear();
    Command10_Click(0);
    EXPECT_EQ(auswahl(), "0001000");
    EXPECT_EQ(log.filter("zeig").size(), 4);
}

TEST_F(AuswahlTest, SelectAllLeavesTheRoofSurfaceAloneWhileItsLayerIsOff)
{
    bauteil(0, 0, 10, 10);
    layerStatus(layer::L_DESK, 0);
    Command10_Click(1);
    EXPECT_EQ(bt(0).Selektiert, 0);
    EXPECT_EQ(bt(1).Selektiert, 1);
}

TEST_F(AuswahlTest, ClickMakesTheComponentCurrentAndMarksItsImageCorner)
{
    QStringList led;
    state().dienste.setzeLed = [&](QPoint p, int32_t n) { led << QStringLiteral("%1 %2 %3").arg(p.x()).arg(p.y()).arg(n); };
    const int32_t n = bauteil(100, 200, 10, 10);
    bt(n).Name = QStringLiteral("Modul A");
    drawing::platziereBild(n, QRect(-30, 12, 50, 40));   // partly off the desk
    clickBauteil(n);
    EXPECT_EQ(state().AktBauteilNr, n);
    EXPECT_EQ(state().LetztesBauteilNr, n);
    EXPECT_EQ(state().AktBauteil.Name, "Modul A");
    EXPECT_EQ(led, QStringList{"-30 12 1"});
}

} // namespace
