#include "DeskFensterFixture.h"
#include "app/DachAnsichtAnbindung.h"
#include "app/Herzschlag.h"
#include "drawing/ui/Rastergenerator.h"
#include "common/TestSupport.h"
#include "core/OptionenModell.h"
#include "drawing/Uebersicht.h"
#include "drawing/ui/NaviBild.h"
#include "editing/EditingState.h"
#include "platform/Clock.h"
#include "project/DachDienste.h"
#include "project/DachWechsel.h"
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// The roof views in the main window: the navigator in the panel "Minimap" beside a zoomed
// roof, the overview list in the panel "Dach", the quick-info box, the roof picture of the
// roof menu and the raster generator. With TEGRION_BILDSCHIRMFOTO set to a folder the window
// and the raster generator are also saved as pictures there.
namespace {

class DachAnsichtTest : public DeskFensterTest {
protected:
    void SetUp() override
    {
        DeskFensterTest::SetUp();
        app::installiereDachAnsicht(*w);
        // A roof of 12 x 7 m with two rows of modules, one of them in group 1.
        dachImFenster(12000, 7000, 1.1f);
        for (int32_t x = 400; x < 12000; x += 800)
            setze("Sparren", x, 0, 80, 7000);
        for (int r = 0; r < 2; ++r)
            for (int s = 0; s < 10; ++s) {
                const int32_t nr = setze("Modul370", 600 + s * 1060, 800 + r * 1800);
                core::state().Bauteile[static_cast<size_t>(nr)].MontageNummer = r == 0 ? 1 : 0;
            }
        drawing::state().dienste.allesneu(0);
        QApplication::processEvents();
        // Pictures go to a scratch data folder, never into the sample data.
        core::einstellungen().NetzWerkPfad = scratch.path() + QStringLiteral("/");
        QDir().mkpath(scratch.file(QStringLiteral("pictures")));
    }
    void TearDown() override
    {
        DeskFensterTest::TearDown();
        project::resetDachDienste();
        project::resetDachWechselDienste();
        app::resetHerzschlagDienste();
        editing::resetState();
    }
    drawing::NaviBild* navi() const { return w->cx[0]->findChild<drawing::NaviBild*>(QStringLiteral("Picture2")); }
    void foto(QWidget* fenster, const char* name) const
    {
        const QString ordner = qEnvironmentVariable("TEGRION_BILDSCHIRMFOTO");
        if (!ordner.isEmpty()) {
            EXPECT_TRUE(fenster->grab().save(QDir(ordner).filePath(QString::fromLatin1(name))));
        }
    }

    testsupport::ScratchDir scratch;
};

TEST_F(DachAnsichtTest, NavigatorBesideTheZoomedRoofPansItByDragging)
{
    drawing::NaviBild* n = navi();
    ASSERT_NE(n, nullptr);
    // The overview has the desk container's proportions.
    const double verhaeltnis = static_cast<double>(w->PictureBack->width()) / w->PictureBack->height();
    EXPECT_NEAR(static_cast<double>(n->width()) / n->height(), verhaeltnis, 0.1);

    drawing::m_bauteil_zoomin_Click(1);   // zoomed in: the roof reaches past the desk
    QApplication::processEvents();
    foto(w.get(), "navigator.png");

    // Dragging the figure a quarter of the overview to the right moves the roof a quarter of
    // the desk to the right.
    const auto& a = drawing::state().ansicht;
    const int32_t vorher = a.NullpunktX;
    const QPoint von(n->width() / 2, n->height() / 2);
    const QPoint nach = von + QPoint(n->width() / 4, 0);
    QTest::mousePress(n, Qt::LeftButton, {}, von);
    QTest::mouseMove(n, nach);
    QMouseEvent ziehen(QEvent::MouseMove, QPointF(nach), n->mapToGlobal(QPointF(nach)), Qt::NoButton,
                       Qt::LeftButton, {});
    QApplication::sendEvent(n, &ziehen);
    QTest::mouseRelease(n, Qt::LeftButton, {}, nach);
    const double einheiten = n->inEinheiten(QPointF(nach)).x() - n->inEinheiten(QPointF(von)).x();
    EXPECT_NEAR(vorher - a.NullpunktX, einheiten * a.mmProPixel, a.mmProPixel + 1);
}

TEST_F(DachAnsichtTest, APressOnTheRoofListShowsTheOverview)
{
    QTest::mousePress(w->List3->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QStringList zeilen;
    for (int i = 0; i < w->List3->count(); ++i)
        zeilen << w->List3->item(i)->text();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Sparren: 15")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Module : 20")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Teile gesamt: 35")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Montagegruppe  1")));
    EXPECT_GT(project::state().dach.Power, 0);
    // The roof load rebuilds it through the roof's services.
    w->List3->clear();
    project::dachDienste().zeigbauteilegesamt();
    EXPECT_GT(w->List3->count(), 5);
    foto(w.get(), "uebersicht.png");
}

TEST_F(DachAnsichtTest, TheHeartbeatShowsTheQuickInfoOfTheHoveredComponent)
{
    platform::ManualClock uhr(100000);
    core::optionen().setzeXCheck(9, 1);
    const int32_t modul = core::state().AnzahlBauteile;
    editing::state().QuickInfoNr = modul;   // what the hover leaves
    editing::state().QuickInfoX = 150;
    editing::state().QuickInfoY = 0;
    ASSERT_EQ(uibase::dienste().QuickInfoNr, &editing::state().QuickInfoNr);
    const auto& hd = app::herzschlagDienste();
    ASSERT_TRUE(hd.zeigInfo);
    hd.zeigInfo(modul, *hd.QuickInfoX, *hd.QuickInfoY);
    uhr.advance(300);
    hd.zeigInfo(modul, *hd.QuickInfoX, *hd.QuickInfoY);
    EXPECT_TRUE(w->quickInfo->isVisible());
    EXPECT_TRUE(w->quickInfoText->text().contains(QStringLiteral("B: ")));
    const auto& bild = drawing::state().deskBilder.pBauteil[static_cast<size_t>(modul)];
    EXPECT_EQ(w->quickInfo->pos(), QPoint(bild.left + 10 + 20, bild.top));
}

TEST_F(DachAnsichtTest, RoofMenuSavesThePictureOfTheDeskAndTheRasterWindowOpens)
{
    ui->inputs = QStringList{QStringLiteral("mein_dach")};
    ASSERT_TRUE(w->aktion(QStringLiteral("m_dach_bildspeichern"))->isEnabled());
    w->menuBefehl(QStringLiteral("m_dach_bildspeichern"));
    EXPECT_TRUE(testsupport::readBytes(scratch.file(QStringLiteral("pictures/mein_dach.jpg"))).startsWith("BM"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages.first().text.startsWith(QStringLiteral("Das Bild wurde in ")));

    ASSERT_TRUE(w->aktion(QStringLiteral("m_datei_rastergenerator"))->isEnabled());
    w->menuBefehl(QStringLiteral("m_datei_rastergenerator"));
    auto* raster = w->findChild<app::Rastergenerator*>(QStringLiteral("Rastergenerator"));
    ASSERT_NE(raster, nullptr);
    EXPECT_TRUE(raster->isVisible());
    raster->ordner = scratch.path();
    raster->Text3->setText(QStringLiteral("0"));
    raster->Command1->click();
    ASSERT_EQ(ui->messages.size(), 2);   // refused before any loop
    EXPECT_TRUE(ui->messages.last().text.contains(QStringLiteral("Rasterabstände")));
    raster->Text3->setText(QStringLiteral("20"));
    raster->Command1->click();
    EXPECT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(QFile::exists(scratch.file(QStringLiteral("back1225.jpg"))));
    EXPECT_TRUE(QFile::exists(scratch.file(QStringLiteral("_back1111.jpg"))));
    foto(raster, "rastergenerator.png");
    raster->close();
}

} // namespace
