#include "DeskFensterFixture.h"
#include "app/EditingAnbindung.h"
#include "app/HerzschlagAnbindung.h"
#include "editing/EditingState.h"
#include "core/Einstellungen.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/LayerTabellen.h"
#include "drawing/ui/DeskSzene.h"
#include "library/Bibliothek.h"
#include "project/DachDatei.h"
#include <QDir>
#include <QTest>

// The main window with a sample roof of the sample library: modules, a blocking area and
// rafters drawn to scale on the desk. With TEGRION_BILDSCHIRMFOTO set to a file name the
// window is also saved as a picture there (run under Xvfb with QT_QPA_PLATFORM=xcb to see
// what a user sees).
namespace {

class DeskDachTest : public DeskFensterTest {};

TEST_F(DeskDachTest, SampleRoofIsDrawnToScaleInTheMainWindow)
{
    // A roof of 12 x 7 m: rafters every 800 mm, a chimney as blocking area and two rows of
    // modules around it.
    auto& a = dachImFenster(12000, 7000, 1.1f);
    for (int32_t x = 400; x < 12000; x += 800)
        setze("Sparren", x, 0, 80, 7000);
    const int32_t kamin = setze("Sperrflaeche", 5200, 900, 1200, 900);
    std::vector<int32_t> module;
    for (int r = 0; r < 2; ++r)
        for (int s = 0; s < 10; ++s) {
            const int32_t x = 600 + s * 1060;
            if (r == 0 && x + 1038 > 5100 && x < 6500)
                continue;   // room for the chimney
            module.push_back(setze("Modul370", x, 800 + r * 1800));
        }
    drawing::state().dienste.allesneu(0);
    QApplication::processEvents();

    drawing::DeskSzene* szene = w->DeskSicht->szene();
    ASSERT_NE(szene, nullptr);
    // The roof surface fills the roof's rectangle, each component its own, at the view's scale.
    for (int32_t i = 0; i <= core::state().AnzahlBauteile; ++i) {
        const Bauteil& t = core::state().Bauteile[static_cast<size_t>(i)];
        const drawing::BauteilBild& b = drawing::state().deskBilder.pBauteil[static_cast<size_t>(i)];
        EXPECT_TRUE(b.sichtbar) << i;
        EXPECT_EQ(b.left, a.PixelX(t.PosX)) << i;
        EXPECT_EQ(b.top, a.PixelY(t.PosY)) << i;
        EXPECT_NEAR(b.width, t.Istbreite * a.PixelProMm, 1.0) << i;
    }
    // Modules above the rafters, the blocking area above the rafters too.
    const std::vector<int32_t>& folge = szene->zeichenfolge();
    const auto stelle = [&](int32_t i) { return std::find(folge.begin(), folge.end(), i) - folge.begin(); };
    EXPECT_GT(stelle(module.front()), stelle(1));
    EXPECT_GT(stelle(kamin), stelle(1));

    // What the desk shows at a module's centre is that module's picture, unscaled.
    const QImage desk = w->DeskSicht->grab().toImage();
    const drawing::BauteilBild& m = drawing::state().deskBilder.pBauteil[static_cast<size_t>(module.back())];
    const QPoint mitte(m.left + m.width / 2, m.top + m.height / 2);
    ASSERT_FALSE(m.bild.isNull());
    EXPECT_EQ(desk.pixelColor(mitte * desk.devicePixelRatio()).rgb(), m.bild.pixelColor(m.width / 2, m.height / 2).rgb());
    // The second equal module was served from the picture buffer.
    EXPECT_GT(drawing::state().deskBilder.PufferTreffer, 0);

    const QString foto = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO");
    if (!foto.isEmpty()) {
        EXPECT_TRUE(w->grab().save(foto));
    }
}

TEST_F(DeskDachTest, MouseOnTheDeskReportsTheComponentIndex)
{
    project::state().dach.DachXmm = 10000;
    project::state().dach.DachYmm = 6000;
    auto& a = drawing::state().ansicht;
    a.DachBreite = 10000;
    a.DachHoehe = 6000;
    a.machDeskGanzesDach(1.1f);
    const int32_t modul = setze("Modul370", 1000, 1000);
    drawing::state().dienste.allesneu(0);
    QApplication::processEvents();

    drawing::DeskSzene* szene = w->DeskSicht->szene();
    QList<int32_t> gedrueckt;
    szene->mausDruck = [&](const drawing::DeskMaus& e) { gedrueckt << e.index; };
    const QPoint aufModul(a.PixelX(1500), a.PixelY(1500));
    QTest::mouseClick(w->DeskSicht->viewport(), Qt::LeftButton, {}, aufModul);
    // Off the roof: the bare desk (-1); on the roof surface: element 0.
    QTest::mouseClick(w->DeskSicht->viewport(), Qt::LeftButton, {}, QPoint(a.PixelX(-200), a.PixelY(-200)));
    QTest::mouseClick(w->DeskSicht->viewport(), Qt::LeftButton, {}, QPoint(a.PixelX(8000), a.PixelY(5000)));
    EXPECT_EQ(gedrueckt, (QList<int32_t>{modul, -1, 0}));
}

// A single click on a module makes it the current component, and the desk shows which: a
// thin frame in the selection colour round it (besides the marker, which shrinks to a dot).
// The frame follows the current component and goes with it.
TEST_F(DeskDachTest, AClickOnAModuleShowsItsFrame)
{
    auto* herz = new app::HerzschlagAnbindung(*w);
    app::installiereEditingAnbindung(*w);
    auto& a = dachImFenster(10000, 6000, 1.1f);
    const int32_t links = setze("Modul370", 1000, 1000);
    const int32_t rechts = setze("Modul370", 4000, 1000);
    drawing::state().dienste.allesneu(0);
    QApplication::processEvents();

    const auto bild = [](int32_t i) { return drawing::state().deskBilder.pBauteil[static_cast<size_t>(i)]; };
    const QColor gelb(255, 255, 0);
    // The colour the desk shows half-way down the left edge of component i's image.
    const auto randFarbe = [&](int32_t i) {
        const QImage desk = w->PDesk->grab().toImage();
        const drawing::BauteilBild& b = bild(i);
        return desk.pixelColor(QPoint(b.left, b.top + b.height / 2) * desk.devicePixelRatio());
    };
    ASSERT_NE(randFarbe(links), gelb);

    const drawing::BauteilBild m = bild(links);
    QTest::mouseClick(w->DeskSicht->viewport(), Qt::LeftButton, {}, QPoint(m.left + m.width / 2, m.top + m.height / 2));
    QApplication::processEvents();
    ASSERT_EQ(editing::state().AktBauteilNr, links);
    EXPECT_EQ(randFarbe(links), gelb);
    EXPECT_NE(randFarbe(rechts), gelb);

    // The other module clicked: the frame goes over to it.
    const drawing::BauteilBild r = bild(rechts);
    QTest::mouseClick(w->DeskSicht->viewport(), Qt::LeftButton, {}, QPoint(r.left + r.width / 2, r.top + r.height / 2));
    QApplication::processEvents();
    EXPECT_EQ(randFarbe(rechts), gelb);
    EXPECT_NE(randFarbe(links), gelb);
    const QString foto = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO");
    if (!foto.isEmpty()) {
        EXPECT_TRUE(w->grab().save(QString(foto).replace(QStringLiteral(".png"), QStringLiteral("-klick.png"))));
    }

    // Deleted, or no component current: the heartbeat takes the frame away.
    core::state().Bauteile[static_cast<size_t>(rechts)].Loeschflag = 1;
    herz->herzschlag().aktRahmen();
    EXPECT_NE(randFarbe(rechts), gelb);
    core::state().Bauteile[static_cast<size_t>(rechts)].Loeschflag = 0;
    herz->herzschlag().aktRahmen();
    EXPECT_EQ(randFarbe(rechts), gelb);
    editing::state().AktBauteilNr = 0;
    herz->herzschlag().aktRahmen();
    EXPECT_NE(randFarbe(rechts), gelb);
    (void)a;
}

} // namespace
