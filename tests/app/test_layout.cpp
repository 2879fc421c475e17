#include "AppTestSupport.h"
#include "app/SeitenleistenAnbindung.h"
#include "app/StartDienste.h"
#include "core/Protokoll.h"
#include <stdexcept>
#include "common/TestSupport.h"
#include <QListWidget>
#include "library/ToolboxGitter.h"
#include "panels/Toolbox.h"
#include "panels/SeitenpanelWidgets.h"
#include "controls/ctlToolBox.h"
#include <QAbstractScrollArea>
#include "platform/Clock.h"
#include "controls/ctlFlip.h"
#include <QScrollBar>
#include <cmath>
#include <QTest>

namespace {

using apptest::frisch;

class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        // The side panels into their bars, as the start-up puts them.
        app::startDienste().belegeContainerGrund();
        app::startDienste().fuelleLeistenContainer();
        core::einstellungsDienste().init_cxy();
        uibase::state().LayoutErlaubt = 1;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override
    {
        w.reset();
        frisch();
    }
    void groesse(int b, int h)
    {
        w->resize(b, h);
        QApplication::processEvents();
    }
    // x of a widget's right edge in the frame's coordinates.
    int rechterRand(QWidget* c) { return c->mapTo(w->Rahmen, QPoint(c->width(), 0)).x(); }

    testsupport::ScratchDir scratch;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<app::MDIForm1> w;
};

TEST_F(LayoutTest, AreasFollowTheWindowSize)
{
    const QSize groessen[] = {{1280, 800}, {1920, 1080}, {1000, 700}};
    for (const QSize& g : groessen) {
        SCOPED_TRACE(g.width());
        groesse(g.width(), g.height());
        const int W = w->Rahmen->width();
        const int H = w->Rahmen->height();
        const int oben = w->PTopBarHolder->height();
        EXPECT_EQ(w->PTopBarHolder->geometry(), QRect(0, 0, W, oben));
        EXPECT_EQ(w->PLeftbarHolder->geometry(), QRect(0, oben, w->PLeftbarHolder->width(), H - oben));
        EXPECT_EQ(w->PRightbarHolder->geometry(),
                  QRect(W - w->PRightbarHolder->width(), oben, w->PRightbarHolder->width(), H - oben));
        EXPECT_EQ(w->PictureBack1->geometry(),
                  QRect(w->PLeftbarHolder->width(), oben,
                        W - w->PLeftbarHolder->width() - w->PRightbarHolder->width(), H - oben));
        // Each bar's scroll area lies beside its holder's grip strip: the left bar's grip is on
        // its right, the right bar's on its left, the top bar's below it, the lower bar's above
        // it. The side bars together leave the desk at least half the window.
        EXPECT_EQ(w->PLeftbarFlaeche->geometry(), QRect(0, 0, w->PLeftbarHolder->width() - 10, H - oben));
        EXPECT_EQ(w->PRightbarFlaeche->geometry(), QRect(10, 0, w->PRightbarHolder->width() - 10, H - oben));
        EXPECT_EQ(w->PTopbarFlaeche->geometry(), QRect(0, 0, W, oben - 10));
        EXPECT_LE(w->PLeftbarHolder->width() + w->PRightbarHolder->width(), W / 2 - w->Picture3->width());
        EXPECT_EQ(w->PLeftbarHolder->width(), std::min(272, (W / 2 - 8) / 2));
        EXPECT_EQ(w->PBottombar->height(), 0);

        // The desk fills its frame's height and reaches the frame's right edge; the hidden
        // strip Picture3 keeps its width to the left of it.
        EXPECT_EQ(w->PDesk->height(), w->PictureBack->height());
        EXPECT_EQ(w->PDesk->width(), w->PictureBack->width() - w->Picture3->width());
        EXPECT_EQ(rechterRand(w->PDesk), rechterRand(w->PictureBack1));
        EXPECT_EQ(w->PictureBack->y(), w->FlipOben->height());
        EXPECT_EQ(w->pDownbarHolder->y(), w->PictureBack->y() + w->PictureBack->height());
        EXPECT_EQ(w->pDownbarHolder->y() + w->pDownbarHolder->height(), w->PictureBack1->height());
        EXPECT_EQ(w->PDownBarFlaeche->geometry(),
                  QRect(0, 10, w->pDownbarHolder->width(), w->pDownbarHolder->height() - 10));

        // The plan panel lies directly below the desk with height 0.
        EXPECT_EQ(w->PBlue->geometry(), QRect(0, w->PDesk->height(), w->PDesk->width(), 0));
        const uibase::Rechteck r = uibase::state().DeskRect;
        EXPECT_EQ(QRect(r.Left, r.Top, r.Right, r.Bottom), QRect(0, 0, w->PDesk->width(), w->PDesk->height()));
        EXPECT_EQ(drawing::state().ansicht.PDeskBreite, w->PDesk->width());
        EXPECT_EQ(drawing::state().ansicht.PDeskHoehe, w->PDesk->height());
    }
}

TEST_F(LayoutTest, ToolboxScrollsOverTheCellsBelow)
{
    groesse(1280, 800);
    const int sichtbar = w->PToolContainer->height();
    ASSERT_GT(sichtbar, 0);
    EXPECT_EQ(w->TScroll->height(), sichtbar);
    // The bar stands at the area's right edge, the grid fills the width beside it.
    const int leisteLinks = w->TScroll->mapTo(w->PToolContainer, QPoint(0, 0)).x();
    EXPECT_EQ(leisteLinks + w->TScroll->width(), w->PToolContainer->width());
    EXPECT_EQ(w->PToolBack->width(), leisteLinks);
    // Before the first layout the grid just fills the area.
    EXPECT_EQ(w->PToolBack->height(), sichtbar);
    EXPECT_EQ(w->TScroll->maximum(), 0);

    library::State& lib = library::state();
    lib.ToolMap.assign(41, ToolRef());
    lib.AnzahlToolMap = 40;
    library::setzeToolSpalten(3, w->PToolBack->width());
    panels::machToolbar(0);
    QApplication::processEvents();
    const int kanvas = 14 * library::toolZellenHoehe();
    ASSERT_GT(kanvas, sichtbar);
    EXPECT_EQ(w->PToolBack->height(), kanvas);
    EXPECT_EQ(w->TScroll->minimum(), 0);
    EXPECT_EQ(w->TScroll->maximum(), kanvas - sichtbar);
    EXPECT_EQ(w->TScroll->singleStep(), static_cast<int>(std::nearbyint((kanvas - sichtbar) / 16.0)));
    EXPECT_EQ(w->TScroll->pageStep(), static_cast<int>(std::nearbyint((kanvas - sichtbar) / 8.0)));
    w->TScroll->setValue(w->TScroll->maximum());
    // At the end of the scroll bar the lower edge of the cells meets the visible area's.
    EXPECT_EQ(w->PToolBack->y() + w->PToolBack->height(), sichtbar);

    // A taller window keeps the toolbox's steps, although the scroll area sets its own on a resize.
    groesse(1280, 900);
    const int max = w->TScroll->maximum();
    EXPECT_EQ(max, kanvas - w->PToolContainer->height());
    EXPECT_EQ(w->TScroll->pageStep(), static_cast<int>(std::nearbyint(max / 8.0)));
}

TEST_F(LayoutTest, NothingIsLaidOutBeforeTheStartUpAllowsIt)
{
    groesse(1280, 800);
    const QRect vorher = w->PictureBack1->geometry();
    uibase::state().LayoutErlaubt = 0;
    groesse(1100, 700);
    EXPECT_EQ(w->PictureBack1->geometry(), vorher);
    EXPECT_EQ(uibase::state().LayoutTiefe, 0);
}

TEST_F(LayoutTest, QuickToolBarComesBackInsideTheDesk)
{
    groesse(1280, 800);
    QWidget* q = w->Quicktoolbar;
    const int dw = w->PDesk->width();
    const int dh = w->PDesk->height();
    struct Fall {
        QPoint gezogen;
        QPoint erwartet;
    };
    const Fall faelle[] = {
        {{20, 30}, {20, 30}},                                                  // inside: stays
        {{dw - 10, 30}, {dw - q->width() - 5, 30}},                            // beyond the right edge
        {{20, dh - 3}, {20, dh - q->height() - 5}},                            // beyond the bottom
        {{dw + 50, dh + 50}, {dw - q->width() - 5, dh - q->height() - 5}},     // both
    };
    for (const Fall& f : faelle) {
        q->move(f.gezogen);
        w->Form_Resize();
        EXPECT_EQ(q->pos(), f.erwartet) << f.gezogen.x() << "," << f.gezogen.y();
    }
    // A desk narrower and lower than the bar puts it at 0 (the side bars leave the desk half
    // the window, so only a very narrow window has such a desk).
    uibase::state().DeskHoehenFaktor = 0.1f;
    q->move(30, 30);
    groesse(100, 600);
    ASSERT_LT(w->PDesk->width(), q->width() + 5);
    ASSERT_LT(w->PDesk->height(), q->height() + 5);
    EXPECT_EQ(q->pos(), QPoint(0, 0));
}

TEST_F(LayoutTest, ResetQuicktoolbarBringsItBackToTheCorner)
{
    w->Quicktoolbar->move(-300, 5000);
    w->aktion("m_ResetQuicktoolbar")->trigger();
    EXPECT_EQ(w->Quicktoolbar->pos(), QPoint(4, 4));
}

TEST_F(LayoutTest, NarrowWindowThinsTheSideBarsForTheDesk)
{
    groesse(1000, 700);
    groesse(400, 500);
    // The side bars give way: the desk keeps half the window, and they still have their place.
    EXPECT_GE(w->PDesk->width(), w->Rahmen->width() / 2);
    EXPECT_EQ(w->PRightbarHolder->x(), w->Rahmen->width() - w->PRightbarHolder->width());
    EXPECT_EQ(w->PTopBarHolder->width(), w->Rahmen->width());
    EXPECT_EQ(w->PLeftbarHolder->height(), w->Rahmen->height() - w->PTopBarHolder->height());
    // Back at a large window the bars have their design thickness again.
    groesse(1600, 1000);
    EXPECT_EQ(w->PLeftbarHolder->width(), 272);
    EXPECT_EQ(w->PRightbarHolder->width(), 272);
}

TEST_F(LayoutTest, DeskHeightFactor)
{
    uibase::state().DeskHoehenFaktor = 0.5f;
    groesse(1280, 800);
    EXPECT_EQ(w->PDesk->height(), static_cast<int>(std::nearbyint(w->PictureBack->height() * 0.5)));
    EXPECT_EQ(w->PBlue->y(), w->PDesk->height());
}

TEST_F(LayoutTest, NestedRunsHoldTheLockUntilTheOutermostEnds)
{
    groesse(1280, 800);
    int tiefeInnen = -1;
    bool gesperrtInnen = true;
    bool gesperrtAussen = false;
    int laeufe = 0;
    drawing::state().dienste.allesneu = [&](int) {
        ++laeufe;
        if (laeufe == 1) {
            w->Form_Resize();               // the redraw leads to another layout run
            gesperrtAussen = !w->updatesEnabled();
        } else {
            tiefeInnen = uibase::state().LayoutTiefe;
            gesperrtInnen = !w->updatesEnabled();
        }
    };
    w->Form_Resize();
    EXPECT_EQ(laeufe, 2);
    EXPECT_EQ(tiefeInnen, 2);
    EXPECT_TRUE(gesperrtInnen);
    EXPECT_TRUE(gesperrtAussen);   // the inner run did not free the lock
    EXPECT_EQ(uibase::state().LayoutTiefe, 0);
    EXPECT_TRUE(w->updatesEnabled());
}

TEST_F(LayoutTest, WatchdogFreesALockForgottenForMoreThanFiveSeconds)
{
    platform::ManualClock uhr(100000);
    bool geprueft = false;
    drawing::state().dienste.allesneu = [&](int) {
        if (geprueft)
            return;
        geprueft = true;
        // A run that hangs: the heartbeat looks in meanwhile.
        uhr.advance(5000);
        w->layoutWachhund();
        EXPECT_EQ(uibase::state().LayoutTiefe, 1);
        EXPECT_FALSE(w->updatesEnabled());
        uhr.advance(1);
        w->layoutWachhund();
        EXPECT_EQ(uibase::state().LayoutTiefe, 0);
        EXPECT_TRUE(w->updatesEnabled());
    };
    w->Form_Resize();
    EXPECT_TRUE(geprueft);
    // The run that finally ends leaves the count at 0, and the next run counts from there.
    EXPECT_EQ(uibase::state().LayoutTiefe, 0);
    EXPECT_TRUE(w->updatesEnabled());
}

TEST_F(LayoutTest, CollapsedHolderGivesTheCentreItsRoom)
{
    groesse(1280, 800);
    const int breit = w->PictureBack1->width();
    const int offen = w->PLeftbarHolder->width();
    w->PLeftbarHolder->setNoSmooth(1);
    w->PLeftbarHolder->setStatus(1);   // flipDone lays the window out again
    constexpr int zu = controls::ctlFlip::ZuPixel;
    EXPECT_EQ(w->PLeftbarHolder->width(), zu);
    EXPECT_EQ(w->PictureBack1->x(), zu);
    EXPECT_EQ(w->PictureBack1->width(), breit + offen - zu);
    EXPECT_FALSE(w->PLeftbar->isVisible());
    w->PLeftbarHolder->setStatus(0);
    EXPECT_EQ(w->PictureBack1->width(), breit);
}

TEST_F(LayoutTest, StepsRunAfterTheRedrawAndEndWithTheResourceLine)
{
    QStringList folge;
    uibase::dienste().check_cx_alle = [&] { folge << "check_cx_alle"; };
    drawing::state().dienste.allesneu = [&](int i) { folge << "allesneu(" + QString::number(i) + ")"; };
    uibase::dienste().zeiglabel32 = [&] { folge << "zeiglabel32"; };
    w->Form_Resize();
    EXPECT_EQ(folge, (QStringList{"check_cx_alle", "allesneu(0)", "zeiglabel32"}));
}

} // namespace


namespace {

class SeitenleistenFenster : public LayoutTest {};

TEST_F(SeitenleistenFenster, PanelsStandInTheirBarsWithTheirContents)
{
    groesse(1280, 800);
    const auto pruefe = [](const auto& feld, QWidget* leiste, bool spalte) {
        int ort = 0;
        for (controls::ctlToolBox* p : feld) {
            SCOPED_TRACE(p->objectName().toStdString());
            EXPECT_EQ(p->parentWidget(), leiste);
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(spalte ? p->y() : p->x(), ort);
            EXPECT_EQ(spalte ? p->x() : p->y(), 1);
            EXPECT_EQ(spalte ? p->width() : p->height(), (spalte ? leiste->width() : leiste->height()) - 2);
            ort += spalte ? p->height() : p->width();
        }
    };
    pruefe(w->cx, w->PLeftbar, true);
    pruefe(w->cy, w->PTopbar, false);
    pruefe(w->cz, w->PRightbar, true);
    pruefe(w->cw, w->PDownBar, false);
    EXPECT_EQ(w->cx[1]->height(), 520);
    EXPECT_TRUE(w->cx[1]->isAncestorOf(w->PToolBack));
    EXPECT_TRUE(w->cz[1]->isAncestorOf(w->List1));
    EXPECT_TRUE(w->cy[0]->isAncestorOf(w->Image1));
    EXPECT_FALSE(w->Image1->pixmap().isNull());
    EXPECT_EQ(w->cx[3]->Tag(), QStringLiteral("CX3"));
}

// On the screens planners use, every panel of every bar can be reached: its widgets lie in
// the part of their panel that shows without scrolling inside the panel, across the bar
// within what the bar's scroll area shows, and along the bar within the bar, whose scroll area
// brings them into view. The desk keeps at least half the window's width.
TEST_F(SeitenleistenFenster, EveryPanelIsReachableOnSmallScreens)
{
    const QSize groessen[] = {{1280, 800}, {1024, 700}};
    struct Leiste {
        const char* name;
        panels::LeistenFlaeche* flaeche;
        bool spalte;
    };
    for (const QSize& g : groessen) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(g.width()).arg(g.height()).toStdString());
        groesse(g.width(), g.height());
        EXPECT_GE(w->PDesk->width(), w->width() / 2);
        const Leiste leisten[] = {{"left", w->PLeftbarFlaeche, true},
                                  {"top", w->PTopbarFlaeche, false},
                                  {"right", w->PRightbarFlaeche, true},
                                  {"bottom", w->PDownBarFlaeche, false}};
        int panels = 0;
        for (const Leiste& l : leisten) {
            SCOPED_TRACE(l.name);
            QWidget* bar = l.flaeche->leiste();
            const QRect sicht = l.flaeche->viewport()->rect();
            // The bar fills what its area shows across and is at least as long.
            ASSERT_EQ(l.spalte ? bar->width() : bar->height(), l.spalte ? sicht.width() : sicht.height());
            for (auto* p : bar->findChildren<controls::ctlToolBox*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!p->isVisibleTo(w.get()))
                    continue;
                ++panels;
                SCOPED_TRACE(p->objectName().toStdString() + " " + p->Title().toStdString());
                EXPECT_TRUE(bar->rect().contains(p->geometry())) << "panel within its bar";
                // The panel's body shows its contents without scrolling.
                panels::PanelKoerper* k = panels::panelKoerper(p);
                ASSERT_NE(k, nullptr);
                if (p->Status() != 0)
                    continue;
                EXPECT_GE(k->height(), 20) << "a panel is more than its title";
                EXPECT_FALSE(k->horizontalScrollBar()->isVisibleTo(w.get())) << "the panel's body scrolls sideways";
                EXPECT_FALSE(k->verticalScrollBar()->isVisibleTo(w.get())) << "the panel's body scrolls";
                const QRect koerper(k->viewport()->mapTo(bar, QPoint(0, 0)), k->viewport()->size());
                std::vector<QWidget*> offen = {k->inhalt()};
                while (!offen.empty()) {
                    QWidget* c = offen.back();
                    offen.pop_back();
                    for (QWidget* kind : c->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                        if (!kind->isVisibleTo(w.get()) || kind->width() <= 0 || kind->height() <= 0)
                            continue;
                        const QRect r(kind->mapTo(bar, QPoint(0, 0)), kind->size());
                        EXPECT_TRUE(koerper.contains(r))
                            << kind->objectName().toStdString() << " at " << r.x() << "," << r.y() << " " << r.width()
                            << "x" << r.height() << " outside the body " << koerper.x() << "," << koerper.y() << " "
                            << koerper.width() << "x" << koerper.height();
                        // Lists, the toolbox grid and other scrolling views look after their own.
                        if (!qobject_cast<QAbstractScrollArea*>(kind))
                            offen.push_back(kind);
                    }
                }
            }
        }
        EXPECT_EQ(panels, 23);
    }
}

TEST_F(SeitenleistenFenster, ACollapsedPanelMakesRoomForThoseBelow)
{
    groesse(1024, 700);
    const int hoehe = w->PLeftbarFlaeche->viewport()->height();
    ASSERT_GT(w->cx[2]->y(), hoehe) << "the layer panel starts below the bar's end";
    w->cx[1]->setNoSmooth(1);
    w->cx[1]->ImgToggle_Click(0);
    EXPECT_EQ(w->cx[1]->height(), 18);
    EXPECT_EQ(w->cx[2]->y(), 118 + 18);
    EXPECT_LE(w->cx[2]->y() + w->cx[2]->height(), hoehe);
}

TEST_F(SeitenleistenFenster, TheContainerTableMovesAndCollapsesPanelsAtStart)
{
    // cx(3) collapsed at the end of the right bar, cz(4) hidden, the rest in their bars.
    QStringList z;
    const int anzahl[4] = {7, 6, 6, 4};
    for (int f = 0; f < 4; ++f) {
        z << QString::number(anzahl[f] - 1);
        for (int i = 0; i < anzahl[f]; ++i) {
            int ziel = f + 1, reihe = i, status = 0;
            if (f == 0 && i == 3)
                ziel = 3, reihe = 9, status = 1;
            else if (f == 0 && i > 3)
                reihe = i - 1;
            else if (f == 2 && i == 4)
                ziel = 0, reihe = 0;
            z << QString::number(ziel) << QString::number(reihe) << QString::number(status);
        }
    }
    z << "0" << "0" << "0" << "0" << "0";
    ASSERT_TRUE(testsupport::writeBytes(scratch.file("containers.ini"), z.join("\r\n").toLatin1() + "\r\n"));
    core::einstellungsDienste().init_cxy();
    groesse(1280, 800);

    EXPECT_EQ(w->cx[3]->parentWidget(), w->PRightbar);
    EXPECT_EQ(w->cx[3]->Status(), 1);
    EXPECT_EQ(w->cx[3]->height(), 18);
    EXPECT_EQ(w->cx[3]->reihe(), 5);
    EXPECT_EQ(w->cx[4]->y(), 118 + 520 + 190);
    EXPECT_EQ(w->cz[4]->parentWidget(), w->Picture8);
    EXPECT_FALSE(w->cz[4]->isVisible());
    EXPECT_EQ(w->cz[5]->y() + w->cz[5]->height(), w->cx[3]->y());

    // The settings writer's last step keeps the arrangement.
    ASSERT_TRUE(core::einstellungsDienste().writeContainerTabelle());
    const QList<QByteArray> zeilen = testsupport::readBytes(scratch.file("containers.ini")).split('\n');
    EXPECT_EQ(zeilen.value(1 + 3 * 3), " 3 \r");
    EXPECT_EQ(zeilen.value(1 + 3 * 3 + 1), " 5 \r");
    EXPECT_EQ(zeilen.value(1 + 3 * 3 + 2), " 1 \r");
}

} // namespace

namespace {

class SeitenleistenBedienung : public LayoutTest {
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        groesse(1280, 800);
    }
    std::vector<controls::ctlToolBox*> alle() const
    {
        std::vector<controls::ctlToolBox*> v;
        for (auto* p : w->cx) v.push_back(p);
        for (auto* p : w->cy) v.push_back(p);
        for (auto* p : w->cz) v.push_back(p);
        for (auto* p : w->cw) v.push_back(p);
        return v;
    }
    std::array<controls::ctlFlip*, 4> halter() const
    {
        return {w->PTopBarHolder, w->PLeftbarHolder, w->PRightbarHolder, w->pDownbarHolder};
    }
};

TEST_F(SeitenleistenBedienung, CloseAllFlipsTwiceAndBack)
{
    w->cz[4]->setZiel(0);   // hidden panels take part too
    for (int flag : {1, 1, 0}) {
        SCOPED_TRACE(flag);
        uibase::dienste().closeAllFlips(flag);
        for (controls::ctlToolBox* p : alle()) {
            EXPECT_EQ(p->Status(), flag) << p->objectName().toStdString();
            EXPECT_EQ(p->tHeight(), 18);
        }
        for (controls::ctlFlip* h : halter()) {
            EXPECT_EQ(h->Status(), flag);
            EXPECT_EQ(h->noSmooth(), 0);
        }
        EXPECT_EQ(uibase::state().LayoutTiefe, 0);
        EXPECT_TRUE(w->updatesEnabled());
    }
    EXPECT_EQ(w->cx[1]->y(), 118);
}

TEST_F(SeitenleistenBedienung, CloseAllFlipsFreesTheLockAfterAFailedStep)
{
    uibase::state().LayoutTiefe = 2;   // runs under way elsewhere
    QObject kontext;
    QObject::connect(w->cx[0], &controls::ctlToolBox::Collapses, &kontext,
                     [] { throw std::runtime_error("Fehler"); });
    uibase::dienste().closeAllFlips(1);
    EXPECT_TRUE(w->updatesEnabled());
    EXPECT_EQ(uibase::state().LayoutTiefe, 2);
    EXPECT_EQ(w->cz[5]->Status(), 1) << "the steps after the failed one ran";
    EXPECT_EQ(platform::ui().screenPointer(), 0);
}

TEST_F(SeitenleistenBedienung, ListsTakeTheirPanelsHeightsOnce)
{
    app::startDienste().check_czlisten();
    // cz(3) "Montageinfo": 2400 twips high, the list 270 twips below its top.
    EXPECT_EQ(w->List4->height(), (2400 - 270) / 15);
    w->List4->setFixedHeight(5);
    app::startDienste().check_czlisten();
    EXPECT_EQ(w->List4->height(), 5) << "an unchanged panel height sets nothing";
}

TEST_F(SeitenleistenBedienung, RightClickOnATitleLeavesThePanelAloneAndThePointerOnIt)
{
    int16_t rechts = 2;
    emit w->cz[3]->LabelClick(rechts);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(w->cz[i]->Status(), i == 3 ? 0 : 1) << i;
    const QPoint ecke = w->cz[3]->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(ui->cursorY(), ecke.y() + 10);
    // The left panels answer the press, not the release; a left click does nothing.
    int16_t links = 1;
    emit w->cx[0]->LabelDown(links);
    emit w->cx[0]->LabelClick(rechts);
    EXPECT_EQ(w->cx[1]->Status(), 0);
    emit w->cx[0]->LabelDown(rechts);
    EXPECT_EQ(w->cx[1]->Status(), 1);
    emit w->cz[3]->LabelClick(rechts);
    EXPECT_EQ(w->cz[0]->Status(), 0);
}

TEST_F(SeitenleistenBedienung, ADroppedPanelMovesAndTheBarIsLaidOutAgain)
{
    app::SeitenleistenAnbindung* a = w->seitenleisten();
    a->panelAbgelegt(w->cx[2], w->cz[1]);
    EXPECT_EQ(w->cz[1]->parentWidget(), w->PLeftbar);
    EXPECT_EQ(w->cz[1]->Style(), 0);
    EXPECT_EQ(w->cz[1]->y(), 118 + 520);
    EXPECT_EQ(w->cx[2]->y(), 118 + 520 + w->cz[1]->height());
    a->leisteAbgelegt(2, w->cx[0]);
    EXPECT_EQ(w->cx[0]->parentWidget(), w->PTopbar);
    EXPECT_EQ(w->cx[0]->Style(), 1);
    EXPECT_EQ(w->cx[0]->height(), w->PTopbar->height() - 2);
    // The quick tool bar is no panel: on a panel it is ignored, on a bar it is logged.
    a->panelAbgelegt(w->cx[3], w->Quicktoolbar);
    EXPECT_EQ(w->cx[3]->reihe(), 3);
    core::resetProtokoll();
    a->leisteAbgelegt(1, w->Quicktoolbar);
    ASSERT_EQ(core::protokoll().zeilen().size(), 1);
    EXPECT_TRUE(core::protokoll().zeilen()[0].contains("F:c_dragdrop "));
}

} // namespace
