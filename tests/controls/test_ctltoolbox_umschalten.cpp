/*
 * Checks how the panel collapses and expands: the order of its events, the size of each animation
 * frame, the toggle picture and the size it keeps for the next expansion. The fixture writes
 * events and frames into one list, so their order can be compared as a whole. The animation does
 * not run by itself here: a click shows the first frame, and laufeAus then moves the manual clock
 * and ticks until the run ends. Sizes passed to the panel are twips, sizes read from its geometry
 * are pixels, at 15 twips to the pixel. The last test leaves the fixture and runs on the real
 * clock with an event loop.
 */
#include "controls/Bildtakt.h"
#include "controls/ControlsState.h"
#include "controls/Picholder.h"
#include "controls/ctlToolBox.h"
#include "platform/Clock.h"
#include "platform/Ui.h"
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

using controls::ctlToolBox;

namespace {

// A panel 100 × 160 pixels (1500 × 2400 twips) at (0, 40) in a parent 400 × 600, with a
// picture holder, the pointer far away, a manual clock and a host that writes down every
// event of the panel.
class Umschalten : public ::testing::Test {
protected:
    void SetUp() override
    {
        controls::state().fehlerAufzeichner = [this](const QString& t) { fehler << t; };
        // A pointer far outside keeps the hover state at 0, so no hover picture takes the place of
        // the toggle pictures checked here.
        controls::state().zeigerPosition = [] { return QPoint(-10000, -10000); };
        eltern.resize(400, 600);
        panel = new ctlToolBox(&eltern);
        panel->setObjectName("cx(1)");
        panel->setGeometry(0, 40, 100, 160);
        panel->expandedSize = 2400;
        panel->setPicholder(&ph);
        // The connections below copy schreib, because this local is gone when SetUp returns while
        // the signals still come.
        auto schreib = [this](const QString& t) { ereignisse << t; };
        QObject::connect(panel, &ctlToolBox::StatusChanged, [=, this](uint8_t& st, bool& abbruch) {
            schreib(QString("StatusChanged %1").arg(st));
            abbruch = true;   // never read: the toggle goes on
        });
        QObject::connect(panel, &ctlToolBox::Expands, [=] { schreib("Expands"); });
        QObject::connect(panel, &ctlToolBox::Collapses, [=] { schreib("Collapses"); });
        QObject::connect(panel->animation(), &controls::Bildtakt::bildGezeigt, [this](int) {
            ereignisse << "Bild";
            // The style is read at each frame: Style 0 changes the height, the others the width,
            // so one list serves both directions.
            groessen.push_back(panel->Style() == 0 ? panel->height() : panel->width());
        });
    }
    // The hooks in controls::state() capture this fixture and must not be called after it is
    // destroyed.
    void TearDown() override { controls::resetState(); }

    // Plays the running animation to its end on the manual clock.
    void laufeAus()
    {
        // A frame needs more than 10 ms since the one before, hence steps of 11. The limit of 50
        // ends the loop if the animation never stops; the runs here have at most 11 frames.
        for (int i = 0; i < 50 && panel->animiert(); ++i) {
            uhr.advance(11);
            panel->animation()->tick();
        }
        // An ASSERT in a helper leaves only the helper. The calling test goes on after a failure
        // here.
        ASSERT_FALSE(panel->animiert());
    }
    int bilder() const { return static_cast<int>(ereignisse.count("Bild")); }
    QStringList ohneBilder() const
    {
        QStringList l = ereignisse;
        l.removeAll("Bild");
        return l;
    }
    bool zeigt(int16_t toggleBild) const
    {
        // The pixels are compared as images, so it does not matter whether both pixmaps share the
        // same data.
        return panel->ImgToggle[0]->pixmap().toImage() == ph.getToggle(toggleBild).toImage();
    }

    platform::ManualClock uhr;
    platform::ScopedScriptedUi ui;
    QWidget eltern;
    controls::Picholder ph;
    // Owned by eltern, which deletes it as its child.
    ctlToolBox* panel = nullptr;
    QStringList ereignisse, fehler;
    std::vector<int> groessen;
};

} // namespace

TEST_F(Umschalten, AnAnimatedCollapseInItsOrder)
{
    panel->ImgToggle_Click(0);
    // StatusChanged with the new state, then the first frame at once.
    EXPECT_EQ(ereignisse, (QStringList{"StatusChanged 1", "Bild"}));
    // The status changes at the start of the run, while the panel still has its full height.
    // Collapses comes only after the last frame.
    EXPECT_EQ(panel->Status(), 1);
    EXPECT_TRUE(panel->animiert());
    EXPECT_EQ(panel->expandedSize, 2400);
    laufeAus();
    // (2400 − 270) / 213 = 10 steps, and the frame at the starting size makes 11.
    EXPECT_EQ(bilder(), 11);
    EXPECT_EQ(ohneBilder(), (QStringList{"StatusChanged 1", "Collapses"}));
    // 2400 down to 270 twips in steps of 213: 160 px ... 18 px.
    EXPECT_EQ(groessen.front(), 160);
    EXPECT_EQ(groessen[1], 146);   // 2187 twips = 145.8 px
    EXPECT_EQ(groessen.back(), 18);
    EXPECT_EQ(panel->height(), 18);
    EXPECT_EQ(panel->width(), 100);
    EXPECT_TRUE(zeigt(2));
    // The parent is never shown, so isVisible would be false here; isVisibleTo asks only about the
    // way up to the panel.
    EXPECT_TRUE(panel->ImgToggle[0]->isVisibleTo(panel));
}

// Without a fixed size the 160 pixels of the last collapse come back and the stored 900 is
// ignored. With one, 900 / 15 = 60 pixels win.
TEST_F(Umschalten, ExpandRestoresTheSizeOfTheLastCollapseOrTheFixedSize)
{
    const struct {
        uint8_t hasFixed;
        double fixedSize;
        int hoehe;
    } faelle[] = {{0, 900, 160}, {1, 900, 60}};
    for (const auto& f : faelle) {
        panel->setGeometry(0, 40, 100, 160);
        panel->setStatus(0);
        panel->setHasFixedSize(f.hasFixed);
        panel->fixedSize = f.fixedSize;
        // The collapse is only preparation, so it runs without frames. Events and sizes are
        // cleared after it, and the checks see the expansion alone.
        panel->setNoSmooth(1);
        panel->ImgToggle_Click(0);
        EXPECT_EQ(panel->height(), 18);
        panel->setNoSmooth(0);
        ereignisse.clear();
        groessen.clear();
        panel->ImgToggle_Click(0);
        laufeAus();
        EXPECT_EQ(panel->height(), f.hoehe) << int(f.hasFixed);
        EXPECT_EQ(groessen.front(), 18);
        EXPECT_EQ(ohneBilder(), (QStringList{"StatusChanged 0", "Expands"}));
        EXPECT_TRUE(zeigt(0));
    }
}

TEST_F(Umschalten, ANewExpandedSizeOfACollapsedPanelWaitsForItsExpansion)
{
    panel->Collapse(1);
    // On a collapsed panel this only stores the value; 3000 / 15 = 200 pixels show up when the
    // expansion below ends.
    panel->setExpandedSize(3000);
    EXPECT_EQ(panel->height(), 18);
    EXPECT_EQ(panel->expandedSize, 3000);
    panel->Expand(0);
    laufeAus();
    EXPECT_EQ(groessen.back(), 200);
    EXPECT_EQ(panel->height(), 200);
    // An expanded panel takes it at once; a Style 1 panel along its width.
    panel->setExpandedSize(1200);
    EXPECT_EQ(panel->height(), 80);
    panel->setStyle(1);
    panel->setExpandedSize(600);
    EXPECT_EQ(panel->width(), 40);
}

TEST_F(Umschalten, CollapseAndExpandWithAndWithoutAnimation)
{
    const struct {
        const char* name;
        bool panelNoSmooth;
        int16_t argument;
        int bilder;
    } faelle[] = {
        {"animated", false, 0, 11},
        {"this call without animation", false, 1, 0},
        {"never animated", true, 0, 0},
        {"never animated, argument too", true, 1, 0},
    };
    for (const auto& f : faelle) {
        panel->setGeometry(0, 40, 100, 160);
        panel->setStatus(0);
        panel->setNoSmooth(f.panelNoSmooth);
        ereignisse.clear();
        panel->Collapse(f.argument);
        // The argument holds for one call: noSmooth must read as before, in the first row even
        // while the animation is still running.
        EXPECT_EQ(panel->noSmooth(), f.panelNoSmooth) << f.name;
        laufeAus();
        EXPECT_EQ(bilder(), f.bilder) << f.name;
        EXPECT_EQ(panel->height(), 18) << f.name;
        // In the state asked for already: nothing happens, noSmooth stays.
        ereignisse.clear();
        panel->Collapse(1);
        EXPECT_TRUE(ereignisse.isEmpty()) << f.name;
        // The call that finds its state already reached must not leave its argument behind in
        // noSmooth either.
        EXPECT_EQ(panel->noSmooth(), f.panelNoSmooth) << f.name;
        panel->Expand(f.argument);
        laufeAus();
        EXPECT_EQ(panel->height(), 160) << f.name;
        ereignisse.clear();
        panel->Expand(1);
        EXPECT_TRUE(ereignisse.isEmpty()) << f.name;
    }
}

TEST_F(Umschalten, AToggleDuringTheAnimationIsIgnored)
{
    panel->ImgToggle_Click(0);
    uhr.advance(11);
    panel->animation()->tick();
    // The status is 1 already, so Expand(1) asks for the opposite state and Collapse(1) for the
    // present one. Both must leave the run alone, as must the second click.
    for (auto nochmal : {std::function<void()>([&] { panel->ImgToggle_Click(0); }),
                         std::function<void()>([&] { panel->Expand(1); }),
                         std::function<void()>([&] { panel->Collapse(1); })})
        nochmal();
    laufeAus();
    EXPECT_EQ(ohneBilder(), (QStringList{"StatusChanged 1", "Collapses"}));
    EXPECT_EQ(bilder(), 11);
    EXPECT_EQ(panel->Status(), 1);
    // Still the height before the collapse, not one of the sizes in between.
    EXPECT_EQ(panel->expandedSize, 2400);
}

TEST_F(Umschalten, AStatusWriteFinishesTheRunningToggleThenAppliesItsState)
{
    panel->ImgToggle_Click(0);
    uhr.advance(11);
    panel->animation()->tick();
    // Two frames have been shown. The write first completes the collapse, which raises Collapses,
    // and then applies state 0, which raises Expands without a StatusChanged 0.
    panel->setStatus(0);
    EXPECT_FALSE(panel->animiert());
    EXPECT_EQ(ohneBilder(), (QStringList{"StatusChanged 1", "Collapses", "Expands"}));
    EXPECT_EQ(panel->height(), 160);
    EXPECT_EQ(bilder(), 2);
    // A status write loads picture 9 for an open Style 0 panel, where a toggle would load 0.
    EXPECT_TRUE(zeigt(9));
    // changeFixedSize ends a run the same way.
    panel->setHasFixedSize(1);
    panel->ImgToggle_Click(0);
    // The collapse is finished first, so the new size meets a collapsed panel and the height stays
    // at 18 instead of going to 160.
    panel->changeFixedSize(2400);
    EXPECT_FALSE(panel->animiert());
    EXPECT_EQ(panel->Status(), 1);
    EXPECT_EQ(panel->height(), 18);
}

TEST_F(Umschalten, ReToggleAppliesTheStateWithoutStatusChangedOrAnimation)
{
    const struct {
        int16_t style;
        uint8_t status;
        const char* ereignis;
        int hoehe, breite;
        int16_t bild;
    } faelle[] = {
        {0, 0, "Expands", 160, 100, 9},
        {0, 5, "Collapses", 18, 100, 0},   // 5 is stored as 1
        {1, 0, "Expands", 160, 100, 0},
        {1, 1, "Collapses", 160, 18, 9},
        {2, 1, "Collapses", 160, 18, 9},
    };
    for (const auto& f : faelle) {
        panel->setGeometry(0, 40, 100, 160);
        panel->setStyle(f.style);
        // The expanded size runs along the direction of the style: 2400 twips are the height of
        // 160 pixels, 1500 the width of 100.
        panel->expandedSize = f.style == 0 ? 2400 : 1500;
        ereignisse.clear();
        panel->setStatus(f.status);
        // The whole list is compared, so a StatusChanged or a frame would fail the row.
        EXPECT_EQ(ereignisse, QStringList{f.ereignis}) << f.style << "/" << int(f.status);
        EXPECT_EQ(panel->Status(), f.status == 0 ? 0 : 1);
        EXPECT_EQ(panel->height(), f.hoehe) << f.style << "/" << int(f.status);
        EXPECT_EQ(panel->width(), f.breite) << f.style << "/" << int(f.status);
        EXPECT_TRUE(zeigt(f.bild)) << f.style << "/" << int(f.status);
    }
}

TEST_F(Umschalten, AStyleOutsideZeroToTwoTogglesWithoutSizeOrPicture)
{
    panel->setStyle(4);
    // Without animation the toggle is complete when the click returns, and no ticks are needed.
    panel->setNoSmooth(1);
    const QImage vorher = panel->ImgToggle[0]->pixmap().toImage();
    panel->ImgToggle_Click(0);
    EXPECT_EQ(ereignisse, (QStringList{"StatusChanged 1", "Collapses"}));
    EXPECT_EQ(panel->size(), QSize(100, 160));
    EXPECT_EQ(panel->ImgToggle[0]->pixmap().toImage(), vorher);
}

TEST_F(Umschalten, AutoSizeStretchesThePanelBeforeItExpands)
{
    panel->Collapse(1);
    panel->setAutoSize(1);
    panel->Expand(0);
    laufeAus();
    // The parent is 600 pixels high and the panel starts at 40, which leaves 560. The stretched
    // size also becomes the expanded size, 560 × 15 = 8400 twips.
    EXPECT_EQ(panel->height(), 560);
    EXPECT_EQ(panel->expandedSize, 560 * 15);
    EXPECT_EQ(groessen.back(), 560);
}

TEST_F(Umschalten, SizeAnimationCases)
{
    // sizeme 300 → 300: one frame at 20 pixels, arranged once.
    panel->sizeme(300, 300, 1, 0);
    laufeAus();
    EXPECT_EQ(groessen, std::vector<int>{20});
    // typ 2: nothing at all.
    groessen.clear();
    panel->sizeme(100, 5000, 2, 0);
    EXPECT_FALSE(panel->animiert());
    EXPECT_TRUE(groessen.empty());
    EXPECT_EQ(panel->height(), 20);
    // Style 1 from 1500 to 270: steps of −123 twips (8.2 pixels).
    panel->setStyle(1);
    panel->sizeme(1500, 270, 1, 1);
    laufeAus();
    // Each width is rounded from the exact twips of its frame: 1500 − 123 = 1377 is 91.8, so 92,
    // and 1254 is 83.6, so 84. The steps are therefore 8 or 9 pixels and no rounding error adds
    // up.
    EXPECT_EQ(groessen, (std::vector<int>{100, 92, 84, 75, 67, 59, 51, 43, 34, 26, 18}));
}

TEST_F(Umschalten, AStyleTwoPanelKeepsItsRightEdgeWhileItNarrows)
{
    // Under a stacked panel, so arranging moves it only downwards.
    auto* oben = new ctlToolBox(&eltern);
    oben->setGeometry(0, 0, 300, 40);
    panel->setPrecontrol(oben);
    panel->setStyle(2);
    panel->setGeometry(200, 40, 100, 160);
    std::vector<int> links;
    QObject::connect(panel->animation(), &controls::Bildtakt::bildGezeigt, [&](int) {
        links.push_back(panel->x());
        // Checked in every frame: x has to move right by as much as the width shrinks, from 200 +
        // 100 to 282 + 18.
        EXPECT_EQ(panel->x() + panel->width(), 300);
    });
    panel->sizeme(1500, 270, 1, 2);
    laufeAus();
    EXPECT_EQ(links.front(), 200);
    EXPECT_EQ(links.back(), 282);
    EXPECT_TRUE(std::is_sorted(links.begin(), links.end()));
}

TEST_F(Umschalten, SizeQueries)
{
    EXPECT_EQ(panel->getCollapsedSize(), 270);
    panel->expandedSize = 2400.5;
    panel->fixedSize = 1201.5;
    // Halves go to the even number: 2400.5 becomes 2400 and 1201.5 becomes 1202.
    EXPECT_EQ(panel->getExpandedSize(), 2400);
    EXPECT_EQ(panel->getFixedSize(), 1202);
    // changeFixedSize on an expanded panel with a fixed size takes the size at once.
    panel->setHasFixedSize(1);
    panel->changeFixedSize(2400);
    EXPECT_EQ(panel->height(), 160);
    panel->changeFixedSize(900);
    EXPECT_EQ(panel->height(), 60);
    // Each change on an expanded panel raises Expands once, with neither StatusChanged nor a
    // frame.
    EXPECT_EQ(ereignisse, (QStringList{"Expands", "Expands"}));
}

TEST_F(Umschalten, TogglePictureNeedsAHolderAndAPicture)
{
    panel->wegausser(3);
    EXPECT_TRUE(zeigt(3));
    const QImage vorher = panel->ImgToggle[0]->pixmap().toImage();
    panel->wegausser(77);   // no such picture: kept, reported
    EXPECT_EQ(panel->ImgToggle[0]->pixmap().toImage(), vorher);
    EXPECT_EQ(fehler.size(), 1);
    // value(0) gives an empty string for an empty list, so a missing report fails the check
    // instead of reading past the end.
    EXPECT_TRUE(fehler.value(0).startsWith("F:WegAusser "));
    panel->setPicholder(nullptr);
    panel->wegausser(5);
    EXPECT_EQ(panel->ImgToggle[0]->pixmap().toImage(), vorher);
}

TEST_F(Umschalten, MakeAutosizeByStyle)
{
    const struct {
        int16_t style;
        QRect vorher;
        QSize nachher;
        double expandedSize;
    } faelle[] = {
        {0, {0, 100, 100, 160}, {100, 500}, 7500},
        {1, {50, 0, 100, 160}, {350, 160}, 5250},
        {2, {50, 0, 100, 160}, {450, 160}, 6750},   // widened by the way from its left edge to the end
        {5, {50, 0, 100, 160}, {100, 160}, 1},
    };
    for (const auto& f : faelle) {
        panel->setStyle(f.style);
        panel->setGeometry(f.vorher);
        // A marker value: in the Style 5 row it must still be 1, since that style changes nothing.
        panel->expandedSize = 1;
        panel->makeAutosize();
        EXPECT_EQ(panel->size(), f.nachher) << f.style;
        EXPECT_EQ(panel->expandedSize, f.expandedSize) << f.style;
    }
    // Without a parent there is no room to measure, so the size stays and an error is recorded.
    ctlToolBox allein;
    allein.resize(100, 160);
    allein.makeAutosize();
    EXPECT_EQ(allein.size(), QSize(100, 160));
    EXPECT_TRUE(fehler.value(0).startsWith("F:makeAutosize "));
}

// On the real clock: a zero-delay timer posted while the panel collapses fires between two
// frames, and no frame comes 10 ms or less after the one before.
TEST(UmschaltenEchteUhr, TheAnimationDoesNotBlock)
{
    controls::state().zeigerPosition = [] { return QPoint(-10000, -10000); };
    QWidget eltern;
    eltern.resize(400, 600);
    auto* panel = new ctlToolBox(&eltern);
    panel->setGeometry(0, 0, 100, 160);
    std::vector<int64_t> zeiten;
    QStringList folge;
    QEventLoop schleife;
    QObject::connect(panel->animation(), &controls::Bildtakt::bildGezeigt, [&](int nr) {
        zeiten.push_back(panel->animation()->bildStart());
        folge << QString("Bild %1").arg(nr);
    });
    QObject::connect(panel, &ctlToolBox::Collapses, [&] {
        folge << "Collapses";
        schleife.quit();
    });
    panel->ImgToggle_Click(0);
    // Posted after the click has returned, so Bild 0 must come from the click itself. The timer
    // landing before Bild 1 shows that the later frames wait for the event loop.
    QTimer::singleShot(0, [&] { folge << "Timer"; });
    // Ends the loop after five seconds if Collapses never comes; the count below then reports it.
    QTimer::singleShot(5000, &schleife, &QEventLoop::quit);
    schleife.exec();
    // Eleven frames, the timer and Collapses.
    ASSERT_EQ(folge.size(), 13);
    EXPECT_EQ(folge.mid(0, 3), (QStringList{"Bild 0", "Timer", "Bild 1"}));
    EXPECT_EQ(folge.last(), "Collapses");
    for (size_t i = 1; i < zeiten.size(); ++i)
        EXPECT_GT(zeiten[i] - zeiten[i - 1], controls::Bildtakt::Mindestabstand) << i;
    EXPECT_EQ(panel->height(), 18);
    // There is no fixture here to reset the pointer hook.
    controls::resetState();
}
