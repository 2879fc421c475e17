/*
 * Checks the face that ctlToolBox paints into its public buffer, pixel by pixel. The fixture gives
 * a panel three colour pairs (body, open title, collapsed title), male() sets style, status and
 * size and then draws, and erwartet() turns a fraction from stripeAnteil() or titelAnteil() into
 * the colour a row or column must have. Text is checked by counting red pixels on a white face and
 * looking at their bounding box. The later tests cover when a redraw happens: on a changed colour,
 * on a paint with a stale buffer, and not merely because a system colour has changed.
 */
#include "controls/ControlsState.h"
#include "controls/Farben.h"
#include "controls/ToolBoxGesicht.h"
#include "controls/ctlToolBox.h"
#include "platform/Ui.h"
#include <QLabel>
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>

using controls::ctlToolBox;
using controls::farbeRGB;

// The face of a panel: body stripes from the bottom (right) edge, title rows (columns) at the
// top (left). The expected colours come from the closed forms of the stripe and title
// fractions, not from the drawing loops.

namespace {

struct RGB {
    int r, g, b;
};

// Each component is interpolated and rounded on its own, ties going to the even number: from 10 to
// 250 at 0.5 gives 130. The fraction may lie below 0, so the rounded values go to pinselFarbe
// without clamping and can be negative.
QColor erwartet(const RGB& start, const RGB& ende, double anteil)
{
    const auto n = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    return controls::pinselFarbe(n(anteil * (ende.r - start.r) + start.r), n(anteil * (ende.g - start.g) + start.g),
                                 n(anteil * (ende.b - start.b) + start.b));
}

// The body stripe k (0 at the bottom or right edge) of thickness s: the first has the start
// colour, stripe k ≥ 1 the fraction ((k − 1) s − t) / divisor.
double stripeAnteil(int k, int s, int t, int divisor)
{
    // The cast comes before the division, which would otherwise drop the fraction. Stripe 1 gives
    // −t / divisor, for example −18 / 282 ≈ −0.064, so the colour first steps back behind the
    // start colour and only returns to it once (k − 1) × s equals t.
    return k == 0 ? 0.0 : static_cast<double>((k - 1) * s - t) / divisor;
}

// Title row (column) r: t − 1 and t − 2 the start colour, the others their fraction.
double titelAnteil(int r, int t, bool geformt)
{
    // Without this branch row t − 1 would get a numerator of −1 and a negative fraction; row t − 2
    // has the numerator 0 anyway.
    if (r >= t - 1)
        return 0.0;
    // Single precision is needed because fbx takes a float and its range limits are compared in
    // that precision. Row 0 of 18 gives 16 / 18 ≈ 0.889, which fbx turns into about 0.8; the
    // unshaped title keeps 0.889.
    const float a = static_cast<float>(t - 2 - r) / static_cast<float>(t);
    return geformt ? static_cast<double>(controls::fbx(a)) : static_cast<double>(t - 2 - r) / t;
}

// Within each pair the components run in different directions, here red up from 10 to 250 and blue
// down from 200 to 20, so a swapped channel or a swapped pair shows as a wrong colour.
const RGB Koerper0{10, 40, 200}, Koerper1{250, 140, 20};
const RGB Offen0{0, 0, 255}, Offen1{255, 255, 0};
const RGB Zu0{30, 200, 30}, Zu1{200, 30, 200};

class PanelGesicht : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.setGradientStartColor(farbeRGB(Koerper0.r, Koerper0.g, Koerper0.b));
        panel.setGradientEndColor(farbeRGB(Koerper1.r, Koerper1.g, Koerper1.b));
        panel.setGradientStartColor2(farbeRGB(Offen0.r, Offen0.g, Offen0.b));
        panel.setGradientEndColor2(farbeRGB(Offen1.r, Offen1.g, Offen1.b));
        panel.setGradientStartColor3(farbeRGB(Zu0.r, Zu0.g, Zu0.b));
        panel.setGradientEndColor3(farbeRGB(Zu1.r, Zu1.g, Zu1.b));
    }
    // White body and title, so only the title text shows in another colour.
    void weissesGesicht()
    {
        for (auto setter : {&ctlToolBox::setGradientStartColor, &ctlToolBox::setGradientEndColor,
                            &ctlToolBox::setGradientStartColor2, &ctlToolBox::setGradientEndColor2})
            (panel.*setter)(farbeRGB(255, 255, 255));
    }
    // Draw() is called explicitly so that the buffer matches the arguments whatever the setters do
    // by themselves. The image is returned by value and QImage detaches on write, so a result kept
    // by a test does not change when the panel draws again. A status left out resets the panel to
    // 0.
    QImage male(int style, int w, int h, uint8_t status = 0)
    {
        panel.setStyle(static_cast<int16_t>(style));
        panel.setStatus(status);
        panel.resize(w, h);
        panel.Draw();
        return panel.buffer;
    }
    // Declared before the panel, so it is constructed first and destroyed last, and the panel
    // lives entirely under the scripted interface.
    platform::ScopedScriptedUi ui;
    ctlToolBox panel;
};

// Counts the pixels that satisfy passt and joins them into one bounding box. Joining with a null
// rectangle yields the other one, so the first hit sets the box: hits at (22, 3) and (30, 9) give
// left 22, top 3, width 9 and height 7. With no hit the box stays null.
int zaehle(const QImage& bild, const std::function<bool(const QColor&)>& passt, QRect* rahmen = nullptr)
{
    int n = 0;
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (passt(bild.pixelColor(x, y))) {
                ++n;
                r |= QRect(x, y, 1, 1);
            }
    if (rahmen)
        *rahmen = r;
    return n;
}

// On white, a red text pixel of coverage c has green and blue near 255 × (1 − c), so only pixels
// covered by roughly 65 % or more count; faint edge pixels and the white face do not.
bool rot(const QColor& c) { return c.red() > 140 && c.green() < 90 && c.blue() < 90; }

} // namespace

TEST(ToolBoxFbx, RangesAndGapsInSinglePrecision)
{
    // The factor changes by range: a tenth up to 0.2, then 0.2, 0.8 and 0.9. Values between two
    // ranges, below 0 or above 1 give 0, so 0.2 yields 0.02 but 0.2005 yields 0. NaN fails every
    // comparison and must end at 0 as well.
    const struct {
        float a;
        float ergebnis;
    } faelle[] = {
        {0.0f, 0.0f},           {0.1f, 0.1f / 10.0f},   {0.2f, 0.2f / 10.0f},
        {0.2005f, 0.0f},        {0.201f, static_cast<float>(0.201f * 0.2)},
        {0.45f, static_cast<float>(0.45f * 0.2)},        {0.45005f, 0.0f},
        {0.4501f, static_cast<float>(0.4501f * 0.8)},    {0.8f, static_cast<float>(0.8f * 0.8)},
        {0.8005f, 0.0f},        {0.801f, static_cast<float>(0.801f * 0.9)},
        {1.0f, 0.9f},           {1.0001f, 0.0f},        {-0.01f, 0.0f},
        {std::nanf(""), 0.0f},
    };
    // EXPECT_FLOAT_EQ allows four units in the last place, so a product rounded in another order
    // still passes.
    for (const auto& f : faelle)
        EXPECT_FLOAT_EQ(controls::fbx(f.a), f.ergebnis) << f.a;
    // With a title of 18 rows no visible row falls into a gap.
    for (int k = 0; k <= 16; ++k) {
        // k is the numerator t − 2 − r of titelAnteil(). The steps of 1 / 18 jump over the narrow
        // gaps: 3 / 18 ≈ 0.167 and 4 / 18 ≈ 0.222, 8 / 18 ≈ 0.444 and 9 / 18 = 0.5, 14 / 18 ≈
        // 0.778 and 15 / 18 ≈ 0.833.
        const float a = static_cast<float>(k) / 18.0f;
        EXPECT_TRUE(a <= 0.2f || (a >= 0.201f && a <= 0.45f) || (a >= 0.4501f && a <= 0.8f) || a >= 0.801f) << k;
    }
    EXPECT_EQ(ctlToolBox::fbx(0.5f), controls::fbx(0.5f));
}

TEST(ToolBoxFbx, StripeThickness)
{
    // The values fit a whole-number division by 255 with a lower limit of 1: 509 still gives 1,
    // 510 gives 2, and length 0 is lifted to 1, so the thickness can serve as a divisor.
    const struct {
        int laenge, s;
    } dicken[] = {{0, 1}, {254, 1}, {300, 1}, {509, 1}, {510, 2}, {600, 2}, {765, 3}};
    for (const auto& d : dicken)
        EXPECT_EQ(controls::streifenDicke(d.laenge), d.s) << d.laenge;
}

TEST_F(PanelGesicht, Style0RowsFollowTheStripeAndTitleFormulas)
{
    const struct {
        int w, h;
        uint8_t status;
        int s;
    } faelle[] = {
        {120, 300, 0, 1},   // 283 stripes of one pixel
        {120, 600, 0, 2},   // stripes of two pixels
        {120, 300, 1, 1},   // collapsed: the third pair in the title
        {60, 765, 0, 3},
    };
    for (const auto& f : faelle) {
        const QImage bild = male(0, f.w, f.h, f.status);
        // Has to stop the test on a wrong size, because the loop below reads pixels by the
        // expected height and width.
        ASSERT_EQ(bild.size(), QSize(f.w, f.h));
        const int t = 18;
        // In Style 0 the body height without the title is the divisor, 282 for a panel of 300; the
        // side Styles divide by the full width instead.
        const int B = f.h - t;
        const RGB& ts = f.status == 0 ? Offen0 : Zu0;
        const RGB& te = f.status == 0 ? Offen1 : Zu1;
        for (int y = 0; y < f.h; ++y) {
            QColor soll;
            if (y < t) {
                soll = erwartet(ts, te, titelAnteil(y, t, true));
            } else {
                // Counts whole stripes upward from the bottom. With height 600 and s = 2, rows 599
                // and 598 are stripe 0 and row 597 is stripe 1. Row 18 is stripe 290 with the
                // fraction 560 / 582 ≈ 0.96, so the end colour is not quite reached.
                const int k = (f.h - 1 - y) / f.s;
                soll = erwartet(Koerper0, Koerper1, stripeAnteil(k, f.s, t, B));
            }
            // A column right of any title text.
            ASSERT_EQ(bild.pixelColor(f.w - 20, y), soll) << "h " << f.h << " status " << int(f.status) << " row " << y;
        }
        // The stripes run the full width.
        EXPECT_EQ(bild.pixelColor(0, f.h - 1), bild.pixelColor(f.w - 1, f.h - 1));
    }
}

TEST_F(PanelGesicht, Style0NoTallerThanItsTitlePaintsOnlyTheTitle)
{
    // At 18 the body height is 0 and at 10 it is negative, so there is no stripe to paint and no
    // usable divisor. The title keeps its 18-row formula and is merely cut off: height 10 shows
    // its first ten rows.
    for (int h : {18, 10}) {
        const QImage bild = male(0, 80, h);
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(bild.pixelColor(70, y), erwartet(Offen0, Offen1, titelAnteil(y, 18, true))) << h << " row " << y;
    }
}

TEST_F(PanelGesicht, Styles1And2ColumnsFollowTheStripeAndTitleFormulas)
{
    for (int style : {1, 2}) {
        // Width 300 gives stripes of one pixel and 520 stripes of two; the second case also
        // selects the collapsed title pair.
        for (const auto& [w, status] : {std::pair{300, uint8_t{0}}, std::pair{520, uint8_t{1}}}) {
            const QImage bild = male(style, w, 150, status);
            const int t = 18;
            const int s = controls::streifenDicke(w);
            const RGB& ts = status == 0 ? Offen0 : Zu0;
            const RGB& te = status == 0 ? Offen1 : Zu1;
            for (int x = 0; x < w; ++x) {
                QColor soll;
                if (x < t) {
                    soll = erwartet(ts, te, titelAnteil(x, t, false));
                } else {
                    const int k = (w - 1 - x) / s;
                    soll = erwartet(Koerper0, Koerper1, stripeAnteil(k, s, t, w));
                }
                // Row 140 lies below any title text.
                ASSERT_EQ(bild.pixelColor(x, 140), soll) << "style " << style << " w " << w << " column " << x;
            }
        }
    }
}

TEST_F(PanelGesicht, AComponentBeyondItsByteCarriesIntoTheNeighbour)
{
    // Red sits in the lowest byte. Its −16 leaves 240 there and borrows one from green, which
    // becomes 239 and borrows from blue in turn. Clamping each component would leave the second
    // stripe black.
    panel.setGradientStartColor(farbeRGB(0, 0, 0));
    panel.setGradientEndColor(farbeRGB(255, 255, 255));
    const QImage bild = male(0, 100, 300);
    EXPECT_EQ(bild.pixelColor(50, 299), QColor(0, 0, 0));
    // Second stripe: each component nearest(−18 / 282 × 255) = −16, so the brush value is
    // −16 × 65536 − 16 × 256 − 16 and its low bytes read 240, 239, 239.
    EXPECT_EQ(bild.pixelColor(50, 298), QColor(240, 239, 239));
}

TEST_F(PanelGesicht, ANewInstanceShowsAGreyGradientUnderAnEmptyBoldTitle)
{
    // A separate panel is needed, since SetUp() has already replaced the default colours of the
    // fixture's own.
    ctlToolBox neu;
    neu.resize(100, 200);
    neu.Draw();
    EXPECT_EQ(neu.buffer.pixelColor(50, 199), QColor(100, 100, 100));
    EXPECT_EQ(neu.buffer.pixelColor(50, 17), QColor(100, 100, 100));
    EXPECT_EQ(neu.buffer.pixelColor(50, 0), erwartet({100, 100, 100}, {200, 200, 200}, titelAnteil(0, 18, true)));
    EXPECT_EQ(neu.FBold(), -1);
    EXPECT_EQ(neu.Font().pointSizeF(), 10.0);
    EXPECT_TRUE(neu.Title().isEmpty());
}

TEST_F(PanelGesicht, TitleSitsAtItsPointsAndTurnsUpwardAtTheSide)
{
    weissesGesicht();
    panel.setLabelColor(farbeRGB(255, 0, 0));
    panel.setTitle("Montageinfo");

    QRect r;
    // The minimum count ensures that the box describes real text and not a null rectangle or a
    // speck. The box is filled inside this assertion and read by the checks after it.
    ASSERT_GT(zaehle(male(0, 200, 120), rot, &r), 20);
    EXPECT_NEAR(r.left(), 22, 2);
    EXPECT_GE(r.top(), 2);
    EXPECT_LT(r.top(), 7);
    EXPECT_GT(r.width(), r.height());

    ASSERT_GT(zaehle(male(1, 120, 200), rot, &r), 20);
    EXPECT_GE(r.left(), 2);
    EXPECT_LT(r.right(), 2 + 20);
    EXPECT_NEAR(r.top(), 22, 2);   // the text ends 22 pixels below the top edge
    EXPECT_GT(r.height(), r.width());

    ASSERT_GT(zaehle(male(2, 120, 200), rot, &r), 20);
    EXPECT_GE(r.left(), 120 - 22);
    EXPECT_LT(r.right(), 120);
    EXPECT_NEAR(r.top(), 18, 2);
    // The title strip stays at the left edge.
    EXPECT_EQ(panel.buffer.pixelColor(0, 190), QColor(255, 255, 255));
}

TEST_F(PanelGesicht, EmptyTitleDrawsNoTextAndBoldIsHeavier)
{
    weissesGesicht();
    panel.setLabelColor(farbeRGB(255, 0, 0));
    panel.setTitle("");
    EXPECT_EQ(zaehle(male(0, 200, 60), rot), 0);

    panel.setTitle("Montageinfo");
    panel.setFBold(0);
    const int normal = zaehle(male(0, 200, 60), rot);
    // The font's own bold is switched off, so the heavier text can come only from the FBold flag.
    QFont f = panel.Font();
    f.setBold(false);
    panel.setFont(f);
    panel.setFBold(-1);
    const int fett = zaehle(male(0, 200, 60), rot);
    EXPECT_GT(fett, normal);
}

TEST_F(PanelGesicht, UnusedColoursAndTitleAlignDoNotChangeTheFace)
{
    panel.setTitle("Montageinfo");
    const QImage vorher = male(0, 150, 100);
    panel.setTitleAlign(3);
    panel.setTitleBarBackColor(farbeRGB(1, 2, 3));
    panel.setTitleBorderBackColor(farbeRGB(4, 5, 6));
    // Draws again explicitly, so the comparison sees a face made after the three setters; the
    // images are compared pixel by pixel.
    panel.Draw();
    EXPECT_EQ(panel.buffer, vorher);
}

TEST_F(PanelGesicht, NoGradientKeepsWhatTheBufferHeld)
{
    // Drawing once gives the buffer its size; the magenta laid over it then reveals any later
    // painting. The value 5 shows that a number other than 1 also counts as true.
    male(0, 100, 100);
    panel.buffer.fill(QColor(255, 0, 255));
    panel.setNoGradient(5);
    EXPECT_TRUE(panel.noGradient());
    EXPECT_EQ(panel.buffer.pixelColor(90, 90), QColor(255, 0, 255));
    EXPECT_EQ(panel.buffer.pixelColor(90, 5), QColor(255, 0, 255));
}

TEST_F(PanelGesicht, AStyleOutsideZeroToTwoPaintsNothing)
{
    male(0, 100, 100);
    panel.buffer.fill(QColor(255, 0, 255));
    // The title is set so that the count of changed pixels covers text as well as stripes.
    panel.setTitle("X");
    panel.setStyle(3);
    panel.Draw();
    EXPECT_EQ(zaehle(panel.buffer, [](const QColor& c) { return c != QColor(255, 0, 255); }), 0);
}

TEST_F(PanelGesicht, AnEqualColourDoesNotRedrawAnotherRedrawsOnce)
{
    male(0, 100, 100);
    // Setters and getters are walked in step, so both lists must keep the same order.
    const auto setter = {&ctlToolBox::setGradientStartColor, &ctlToolBox::setGradientEndColor,
                         &ctlToolBox::setGradientStartColor2, &ctlToolBox::setGradientEndColor2,
                         &ctlToolBox::setGradientStartColor3, &ctlToolBox::setGradientEndColor3};
    const auto getter = {&ctlToolBox::GradientStartColor, &ctlToolBox::GradientEndColor,
                         &ctlToolBox::GradientStartColor2, &ctlToolBox::GradientEndColor2,
                         &ctlToolBox::GradientStartColor3, &ctlToolBox::GradientEndColor3};
    auto g = getter.begin();
    for (auto s : setter) {
        // One marker lies in the body and one in the title. Writing back the current colour must
        // leave the lower marker; a new colour must overwrite the upper one, even for the third
        // pair, which status 0 does not show.
        panel.buffer.setPixelColor(50, 99, QColor(255, 0, 255));
        panel.buffer.setPixelColor(50, 0, QColor(255, 0, 255));
        const auto get = *g;
        (panel.*s)((panel.*get)());
        EXPECT_EQ(panel.buffer.pixelColor(50, 99), QColor(255, 0, 255));
        (panel.*s)(farbeRGB(7, 7, 7));
        EXPECT_EQ((panel.*get)(), farbeRGB(7, 7, 7));
        EXPECT_NE(panel.buffer.pixelColor(50, 0), QColor(255, 0, 255));
        ++g;
    }
}

TEST(PanelFarbenSystem, ASystemColourIsTakenWhenSetOrPrepared)
{
    // Answers index 5 with a colour the test can change while the panel exists. The panel lives in
    // an inner block, so it is gone before the interface is reset and the palette ends.
    struct Palette : platform::ScriptedUi {
        uint32_t fenster = 0x00332211u;
        uint32_t systemColor(int index) override { return index == 5 ? fenster : platform::standardSystemColor(index); }
    } palette;
    platform::setUi(&palette);
    {
        ctlToolBox panel;
        panel.setGradientStartColor(static_cast<int32_t>(0x80000005u));
        EXPECT_EQ(panel.startRGB.rot, 0x11);
        // Only the palette changes here. Draw() goes on using the stored components;
        // prepareGradient() looks the colour up again and takes red from the low byte, 0x44, and
        // blue from the third, 0x66. The property itself keeps the system colour number.
        palette.fenster = 0x00665544u;
        panel.Draw();
        EXPECT_EQ(panel.startRGB.rot, 0x11);
        panel.prepareGradient();
        EXPECT_EQ(panel.startRGB.rot, 0x44);
        EXPECT_EQ(panel.startRGB.blau, 0x66);
        EXPECT_EQ(panel.GradientStartColor(), static_cast<int32_t>(0x80000005u));
    }
    platform::setUi(nullptr);
}

TEST(PanelAnzeige, ResizePlacesTheImagesByStyleAndRaisesResizes)
{
    platform::ScopedScriptedUi ui;
    const struct {
        int16_t style;
        QPoint toggle, icon;
    } faelle[] = {
        {0, {0, 0}, {200 - 18, 0}},
        {1, {0, 0}, {0, 100 - 18}},
        {2, {200 - 18, 0}, {200 - 18, 100 - 18}},
        {5, {3, 4}, {5, 6}},
    };
    for (const auto& f : faelle) {
        ctlToolBox panel;
        panel.setStyle(f.style);
        // Both images start away from their expected places, so Styles 0 to 2 must really move
        // them, while Style 5 must leave them at these points.
        panel.ImgToggle[0]->move(3, 4);
        panel.imgIcon->move(5, 6);
        int resizes = 0;
        QObject::connect(&panel, &ctlToolBox::Resizes, [&] { ++resizes; });
        panel.resize(200, 100);
        // Qt can hold back the resize event of a hidden widget until it is shown, so the checks
        // come after show() and accept more than one signal.
        panel.show();
        EXPECT_EQ(panel.ImgToggle[0]->pos(), f.toggle) << f.style;
        EXPECT_EQ(panel.imgIcon->pos(), f.icon) << f.style;
        EXPECT_GE(resizes, 1) << f.style;
        EXPECT_EQ(panel.buffer.size(), QSize(200, 100)) << f.style;
    }
}

TEST(PanelAnzeige, APaintShowsTheBufferAndDrawsOnlyWhenItIsStale)
{
    platform::ScopedScriptedUi ui;
    ctlToolBox panel;
    panel.resize(150, 80);
    panel.setLabelColor(farbeRGB(255, 0, 0));
    panel.Draw();
    // A title change shows with the next paint.
    panel.setTitle("Statik");
    // grab() sends the panel through its paint handler. No Draw() follows the title change, so the
    // red text can appear only if the paint notices the stale buffer.
    const QImage bild = panel.grab().toImage();
    EXPECT_GT(zaehle(bild, rot), 10);
    EXPECT_EQ(bild.pixelColor(75, 79), panel.buffer.pixelColor(75, 79));

    // A fresh buffer is only shown: what it holds reaches the screen unchanged.
    panel.buffer.fill(QColor(0, 255, 0));
    const QImage gezeigt = panel.grab().toImage();
    EXPECT_EQ(gezeigt.pixelColor(75, 40), QColor(0, 255, 0));

    // Showing the panel and letting the event loop run does not start a paint-draw cycle.
    int paints = 0;
    // Returning false passes the event on, so the panel still paints while it is being counted.
    struct Zaehler : QObject {
        int* n;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*n;
            return false;
        }
    } zaehler;
    zaehler.n = &paints;
    panel.installEventFilter(&zaehler);
    panel.show();
    // A paint that asked for another paint would add to the count round after round; the limit of
    // 3 leaves room for the paints that showing causes.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_LE(paints, 3);
    panel.removeEventFilter(&zaehler);
}
