// The side panels as widgets: built from their designs, coloured from the colour set, their
// bodies fitted beside the title and scrolling, and the layout's view of them.
#include "controls/Picholder.h"
#include "controls/ctlToolBox.h"
#include "core/Einstellungen.h"
#include "core/Hilfen.h"
#include "core/Panelfarben.h"
#include "panels/PanelFarbset.h"
#include "panels/SeitenpanelWidgets.h"
#include <QApplication>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The 23 panels of the main window in a parking widget.
class SeitenpanelWidgetsTest : public ::testing::Test {
protected:
    SeitenpanelWidgetsTest()
    {
        core::resetPanelfarben();
        for (int f = 0; f < 4; ++f)
            for (size_t i = 0; i < panels::panelDesigns()[static_cast<size_t>(f)].size(); ++i)
                felder[static_cast<size_t>(f)].push_back(panels::baueSeitenPanel(f, static_cast<int>(i), &eltern));
    }
    ~SeitenpanelWidgetsTest() override
    {
        core::resetPanelfarben();
        core::resetEinstellungen();
    }

    QWidget eltern;
    panels::PanelFelder felder;
    controls::Picholder ph;
};

TEST_F(SeitenpanelWidgetsTest, PanelsAreRestoredFromTheirDesigns)
{
    const controls::ctlToolBox* montageinfo = felder[panels::Cz][3];
    EXPECT_EQ(montageinfo->objectName(), QStringLiteral("cz(3)"));
    EXPECT_EQ(montageinfo->Title(), QStringLiteral("Montageinfo"));
    EXPECT_EQ(montageinfo->Height(), 2400.0f);
    EXPECT_EQ(montageinfo->Width(), 3900.0f);
    EXPECT_EQ(montageinfo->getFixedSize(), 2400);
    EXPECT_EQ(montageinfo->HasFixedSize(), 1);
    EXPECT_EQ(montageinfo->Ravik(), 127);
    EXPECT_EQ(montageinfo->GradientStartColor(), 6579300);
    EXPECT_EQ(montageinfo->TitleBarBackColor(), -2147483643);
    EXPECT_EQ(felder[panels::Cz][0]->HasFixedSize(), 0);
    // The top and bottom arrays stand in rows: their fixed size is their width.
    const controls::ctlToolBox* steuerung = felder[panels::Cy][2];
    EXPECT_EQ(steuerung->Style(), 1);
    EXPECT_EQ(steuerung->getFixedSize(), 4170);
}

TEST_F(SeitenpanelWidgetsTest, EveryPanelTakesTheColourSetTagAndPictureHolder)
{
    core::einstellungen().FARBSET = core::FarbsetStandard;
    ASSERT_TRUE(leseFarbset());
    felder[panels::Cx][0]->setContainerBackColor(255);
    felder[panels::Cx][0]->setTitleBarBackColor(65280);
    panels::init_cxyfarben(felder, &ph);
    const char* namen[4] = {"CX", "CY", "CZ", "CW"};
    for (size_t f = 0; f < 4; ++f)
        for (size_t i = 0; i < felder[f].size(); ++i) {
            const controls::ctlToolBox* p = felder[f][i];
            SCOPED_TRACE(p->objectName().toStdString());
            EXPECT_EQ(p->Tag(), QString::fromLatin1(namen[f]) + QString::number(i));
            EXPECT_EQ(p->GradientStartColor(), 93 + 256 * 81 + 65536 * 84);
            EXPECT_EQ(p->GradientEndColor(), 31 + 256 * 27 + 65536 * 28);
            EXPECT_EQ(p->GradientStartColor2(), 89 + 256 * 69 + 65536 * 19);
            EXPECT_EQ(p->GradientEndColor2(), 251 + 256 * 182);
            EXPECT_EQ(p->GradientStartColor3(), 44 + 256 * 44 + 65536 * 44);
            EXPECT_EQ(p->GradientEndColor3(), 66 + 256 * 66 + 65536 * 66);
            EXPECT_EQ(p->LabelColor(), 0);
            EXPECT_EQ(p->picholder(), &ph);
            // Each array takes the back colours of its first panel.
            EXPECT_EQ(p->ContainerBackColor(), f == 0 ? 255 : 8421504);
            EXPECT_EQ(p->TitleBarBackColor(), f == 0 ? 65280 : -2147483643);
        }
}

TEST_F(SeitenpanelWidgetsTest, TheBodyFillsThePanelBesideItsTitleAndScrolls)
{
    controls::ctlToolBox* layer = felder[panels::Cx][2];
    panels::ToolBoxPanel sicht(layer);
    sicht.setWidth(260);
    panels::PanelKoerper* k = panels::panelKoerper(layer);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->geometry(), QRect(0, 18, 260, 190 - 18));
    EXPECT_EQ(layer->enthalteneSteuerelemente(), QList<QWidget*>{k});

    // Contents taller than the panel scroll.
    panels::panelInhalt(layer)->setMinimumHeight(400);
    eltern.show();
    k->show();
    QApplication::processEvents();
    EXPECT_EQ(k->verticalScrollBar()->maximum(), 400 - k->viewport()->height());

    // In a row the title stands at the left; collapsed, the body has no room left.
    sicht.setStyle(1);
    EXPECT_EQ(k->geometry(), QRect(18, 0, 260 - 18, 190));
    sicht.setStyle(0);
    layer->setNoSmooth(1);
    sicht.setStatus(1);
    EXPECT_EQ(k->geometry(), QRect(0, 18, 260, 0));
}

// A share the fixed panels left no room for still gives the panel its title and a body of a
// few lines: its bar scrolls instead of squeezing it to a sliver.
TEST_F(SeitenpanelWidgetsTest, AShareBelowItsLeastLengthGivesTheTitleAndAFewLines)
{
    controls::ctlToolBox* dach = felder[panels::Cz][0];
    panels::ToolBoxPanel sicht(dach);
    sicht.setExpandedSize(-750);
    EXPECT_EQ(dach->height(), 18 + 80);
    sicht.setExpandedSize(1000);
    EXPECT_EQ(dach->height(), 18 + 80);
    sicht.setExpandedSize(3000);
    EXPECT_EQ(dach->height(), 200);
}

} // namespace

namespace {

// A bar in its scroll area: as thick as the area shows, as long as the area or its panels,
// and a scroll bar that takes its strip across (the panels then get the thinner bar).
TEST(LeistenFlaeche, TheBarScrollsAlongItsLengthOnly)
{
    QWidget halter;
    halter.resize(800, 400);
    halter.show();
    auto* bar = new QWidget;
    panels::LeistenFlaeche f(bar, true, &halter);
    f.resize(262, 300);
    f.show();
    int quer = 0;
    QObject::connect(&f, &panels::LeistenFlaeche::querGeaendert, [&] { ++quer; });
    const panels::WidgetLeiste leiste(bar, &f);

    leiste.setzeInhaltLaenge(200);
    EXPECT_FALSE(f.rollt());
    EXPECT_EQ(bar->size(), QSize(262, 300));
    EXPECT_EQ(leiste.ScaleHeight(), 300);

    leiste.setzeInhaltLaenge(700);
    // The scroll bar comes with the event loop.
    QApplication::processEvents();
    EXPECT_TRUE(f.rollt());
    EXPECT_EQ(bar->height(), 700);
    // The layout shares the visible length, not the scrolled one.
    EXPECT_EQ(leiste.ScaleHeight(), 300);
    EXPECT_EQ(bar->width(), f.viewport()->width());
    EXPECT_LT(bar->width(), 262);
    EXPECT_GE(quer, 1);

    // A row bar scrolls sideways, and its holder learns the scroll bar's thickness.
    auto* zeile = new QWidget;
    panels::LeistenFlaeche z(zeile, false, &halter);
    z.resize(600, 102);
    z.show();
    z.setzeInhaltLaenge(1500);
    QApplication::processEvents();
    EXPECT_TRUE(z.rollt());
    EXPECT_EQ(zeile->width(), 1500);
    EXPECT_GT(z.rollDicke(), 0);
    EXPECT_EQ(zeile->height(), z.viewport()->height());
    EXPECT_LT(zeile->height(), 102);
}

} // namespace
