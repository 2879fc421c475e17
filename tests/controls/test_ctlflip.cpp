/*
 * Drives a ctlFlip through its public members and compares pixels, stored keys, geometry and
 * signals with worked-out values. Halter builds one holder on a parent and exposes its frame
 * driver, so an animated flip moves on when a test advances the manual clock and calls tick. The
 * grip tests call hoverTick, blink and wegausser directly and compare the label's picture with the
 * one a Picholder returns for an index. The pointer position is read through the global controls
 * state, so a test that replaces it must reset it before returning. Geometry is in pixels, while
 * savedSize and lastWidth are in twips at 15 per pixel.
 */
#include "controls/Bildtakt.h"
#include "controls/ControlsState.h"
#include "controls/Farben.h"
#include "controls/Picholder.h"
#include "controls/ctlFlip.h"
#include "platform/Clock.h"
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

using controls::ctlFlip;
using controls::farbeRGB;

// The bar holder: its painted face, stored properties, the animated flip with its
// neighbours, and the grip with hover, size watch and blinking.

namespace {

// gemalt takes this colour as untouched surface, so a test that uses it must not paint with it.
const QColor Leer(1, 2, 3);

// A face rendered into an image pre-filled with a colour no band takes.
QImage gesicht(ctlFlip& h)
{
    QImage bild(h.size(), QImage::Format_RGB32);
    bild.fill(Leer);
    h.Draw(bild);
    return bild;
}

// The colour of band k (0 at the far edge) of a face length L: bands 0 and 1 the start
// colour, then start + (k − 1)·s·diff ÷ L, halves to even.
QColor bandFarbe(int k, int s, int L, int start, int ende)
{
    // Clamping at 0 gives bands 0 and 1 the same colour. With s = 2, L = 600 and colours 0 to 90,
    // band 5 has kk = 4 and gets 4·2·90 ÷ 600 = 1.2, so 1.
    const int kk = std::max(0, k - 1);
    // nearbyint follows the current rounding mode, which by default takes halves to the even
    // neighbour: 1.5 becomes 2 but 4.5 becomes 4. std::round would give 5 there and the comparison
    // would fail.
    const double v = std::nearbyint(static_cast<double>(kk) * s * (ende - start) / L + start);
    return QColor(static_cast<int>(v), 0, 0);
}

// The bounding box of the pixels that are not Leer.
QRect gemalt(const QImage& bild)
{
    // Starts as a null rectangle; uniting it with the first pixel gives just that pixel. A null
    // result therefore means nothing was painted.
    QRect r;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) != Leer)
                r |= QRect(x, y, 1, 1);
    return r;
}

// A holder on a parent, on a manual clock, with its frame driver at hand.
struct Halter {
    // The members are initialised in this order and depend on it: h needs eltern, and inhalt and
    // takt need h. The clock comes first and so outlives the widgets.
    platform::ManualClock uhr{1000};
    std::unique_ptr<QWidget> eltern = std::make_unique<QWidget>();
    // Owned by eltern through the Qt parent link, as inhalt is through h. Deleting eltern takes
    // them all down, so none of them is deleted here.
    ctlFlip* h = new ctlFlip(eltern.get());
    QWidget* inhalt = new QWidget(h);
    controls::Bildtakt* takt = h->findChild<controls::Bildtakt*>();
    int bilder = 0;

    Halter(int16_t style, QRect geo)
    {
        eltern->resize(800, 600);
        h->setStyle(style);
        h->setGeometry(geo);
        // The lambda holds this, so a Halter must stay where it was built and not be moved.
        QObject::connect(takt, &controls::Bildtakt::bildGezeigt, [this] { ++bilder; });
    }
    void laufeAus()
    {
        // The limit of 50 turns a run that never ends into a failed expectation instead of a hang;
        // a whole flip takes 10 frames.
        for (int i = 0; i < 50 && h->animiert(); ++i) {
            uhr.advance(11);
            takt->tick();
        }
    }
};

// The grip is compared as an image because QImage has a comparison by content and QPixmap has
// none.
QImage griffBild(ctlFlip& h) { return h.Image1[0]->pixmap().toImage(); }
QImage bildNr(controls::Picholder& ph, int i) { return ph.getPicture(static_cast<int16_t>(i)).toImage(); }

} // namespace

// ---- The face

TEST(CtlFlipGesicht, BandsRunFromTheFarEdgeWithHalvesToEven)
{
    // The lengths lie on both sides of 510, where L / 255 steps from 1 to 2: a length of 60 has
    // bands one pixel wide, 600 and 700 have bands of two.
    const struct {
        int16_t style;
        QSize groesse;
        bool quer;
    } faelle[] = {
        {0, {40, 60}, true}, {3, {30, 60}, true}, {4, {30, 600}, true}, {1, {60, 20}, false}, {2, {700, 20}, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.style);
        ctlFlip h;
        h.resize(f.groesse);
        h.setStyle(f.style);
        // Without text, the line of pixels sampled through the middle holds only bands.
        h.setTitle(QString());
        // Red only: 0 to 90 gives the half steps 1.5, 4.5 … over 60 pixels.
        h.setGradientStartColor(farbeRGB(0, 0, 0));
        h.setGradientEndColor(farbeRGB(90, 0, 0));
        const QImage bild = gesicht(h);
        const int L = f.quer ? f.groesse.height() : f.groesse.width();
        // Below 255 pixels the division gives 0, and the lower limit keeps the band width from
        // becoming a zero divisor.
        const int s = std::max(1, L / 255);
        for (int pos = L - 1; pos >= 0; --pos) {
            // Counts bands from the last pixel backwards. For L = 600 and s = 2, positions 599 and
            // 598 are band 0 and position 0 is band 299.
            const int k = (L - 1 - pos) / s;
            const QColor ist = f.quer ? bild.pixelColor(f.groesse.width() / 2, pos)
                                      : bild.pixelColor(pos, f.groesse.height() / 2);
            // ASSERT ends the test at the first wrong pixel, so one shifted band does not report
            // hundreds of failures.
            ASSERT_EQ(ist, bandFarbe(k, s, L, 0, 90)) << "pos " << pos;
        }
    }
}

TEST(CtlFlipGesicht, OutsideStylesAndNoGradientLeaveTheSurface)
{
    // The title keeps its default text here, so a style outside 0 to 4 must suppress the text as
    // well as the bands.
    for (int16_t style : {int16_t(5), int16_t(-1)}) {
        ctlFlip h;
        h.resize(50, 40);
        h.setStyle(style);
        EXPECT_TRUE(gemalt(gesicht(h)).isNull()) << style;
    }
    // The style stays at its default 0, which does paint. Here the bands are switched off and the
    // title is emptied, and both are needed for an untouched image.
    ctlFlip h;
    h.resize(50, 40);
    h.setNoGradient(1);
    h.setTitle(QString());
    EXPECT_TRUE(gemalt(gesicht(h)).isNull());
}

TEST(CtlFlipGesicht, TitleSitsAtItsPlaceInTheLabelColour)
{
    // The bounds are worked out from a face of 120 by 200: the Style 0 title must lie in rows 186
    // to 199, the Style 1 title in columns 104 to 119.
    const int W = 120, H = 200;
    const struct {
        int16_t style;
        QRect bereich; // where the text cell may lie
    } faelle[] = {
        {0, {4, H - 14, W - 4, 14}},
        {3, {4, 12, W - 4, 16}},
        {4, {4, 12, W - 4, 16}},
        {1, {W - 16, 16, 16, H - 16}},
        {2, {2, 16, 16, H - 16}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.style);
        ctlFlip h;
        h.resize(W, H);
        h.setStyle(f.style);
        // With the gradient off, the text is all that gets painted, so gemalt returns the box
        // around the glyphs.
        h.setNoGradient(1);
        h.setLabelColor(farbeRGB(0, 0, 255));
        h.setTitle(QStringLiteral("Leiste"));
        const QRect r = gemalt(gesicht(h));
        ASSERT_FALSE(r.isNull());
        // Only containment is checked, because the exact glyph box depends on the font the machine
        // supplies.
        EXPECT_TRUE(f.bereich.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        // Turned titles end 16 pixels below the upper edge and read upward.
        if (f.style == 1 || f.style == 2) {
            // A six-letter title that is taller than wide must have been turned.
            EXPECT_GT(r.height(), r.width());
        }
        // The test never sets ForeColor; drawing the title brings it to the label colour.
        EXPECT_EQ(h.ForeColor(), farbeRGB(0, 0, 255));
    }
}

TEST(CtlFlipGesicht, AnEqualGradientColourDoesNotRedraw)
{
    ctlFlip h;
    h.resize(30, 30);
    h.setGradientStartColor(farbeRGB(10, 20, 30));
    // Overwrites the holder's own buffer with the marker colour. If the marker survives a setter,
    // that setter did not redraw.
    h.buffer.fill(Leer);
    h.setGradientStartColor(farbeRGB(10, 20, 30));
    EXPECT_EQ(h.buffer.pixelColor(5, 5), Leer);
    // One step of red is enough to count as a change; the marker must go and the split colour must
    // follow.
    h.setGradientStartColor(farbeRGB(11, 20, 30));
    EXPECT_NE(h.buffer.pixelColor(5, 5), Leer);
    EXPECT_EQ(h.startRGB.rot, 11);
}

// ---- Properties and the store

TEST(CtlFlipEigenschaften, NewInstanceValuesAndChangeMarks)
{
    ctlFlip h;
    EXPECT_EQ(h.Style(), 0);
    EXPECT_EQ(h.State(), 0);
    EXPECT_EQ(h.Title(), QStringLiteral("Titel"));
    EXPECT_EQ(h.GradientStartColor(), 99999);
    // 99999 is 0x01869F. The lowest byte is red, the next green and the third blue, which gives
    // 0x9F, 0x86 and 1.
    EXPECT_EQ(h.startRGB.rot, 0x9F);
    EXPECT_EQ(h.startRGB.gruen, 0x86);
    EXPECT_EQ(h.startRGB.blau, 1);

    QSignalSpy marken(&h, &ctlFlip::PropertyChanged);
    h.setStyle(2);
    h.setNoSmooth(1);
    h.setLabelColor(5);
    h.setTitle(QStringLiteral("A"));
    h.setGriffSteht(1);
    h.setBackColor(7);
    h.setFontBold(true);
    // The three gradient setters raise no PropertyChanged, so ten calls leave seven names and the
    // list ends with FontBold.
    h.setGradientStartColor(12);
    h.setGradientEndColor(13);
    h.setNoGradient(1);
    QStringList namen;
    for (const auto& m : marken)
        namen << m.at(0).toString();
    EXPECT_EQ(namen, (QStringList{"Style", "NoSmooth", "LabelColor", "Title", "GriffSteht", "BackColor", "FontBold"}));
}

TEST(CtlFlipStore, WritesInOrderLeavesDefaultsOutAndRoundTrips)
{
    QWidget eltern;
    ctlFlip a(&eltern);
    a.resize(100, 80);
    // Set before Style on purpose of the check below: the stored order must come from
    // writeProperties and not from the order of the calls.
    a.setNoSmooth(1);
    a.setStyle(3);
    a.setTitle(QStringLiteral("Unten"));
    a.setGradientEndColor(farbeRGB(1, 2, 3));
    controls::PropertyStore s;
    int vorher = 0;
    QObject::connect(&a, &ctlFlip::WriteProperties, [&](controls::PropertyStore& bag) {
        // The signal hands over the bag before the holder has written a key, and it must come once
        // per save.
        EXPECT_TRUE(bag.isEmpty());
        ++vorher;
    });
    a.writeProperties(s);
    EXPECT_EQ(vorher, 1);
    // Drawing leaves the fore colour at the label colour, and so it is stored.
    EXPECT_EQ(s.read("ForeColor"), QVariant(0));
    const QStringList keys = s.keys();
    EXPECT_LT(keys.indexOf("Style"), keys.indexOf("NoSmooth"));
    // GriffSteht and NoGradient were not set in this test, yet both are written: they are stored
    // even at their defaults and close the list.
    EXPECT_EQ(keys.mid(keys.size() - 2), (QStringList{"GriffSteht", "NoGradient"}));
    // These still hold their defaults or, like Picholder, were never assigned, and such keys must
    // stay out of the store.
    for (const char* weg : {"BackColor", "Enabled", "MousePointer", "ScaleLeft", "ScaleMode",
                            "BackStyle", "BorderStyle", "State", "LabelColor", "GradientStartColor", "Picholder"})
        EXPECT_FALSE(s.contains(weg)) << weg;

    // State stored after NoSmooth; a collapsed holder is read back collapsed at its size.
    controls::PropertyStore t = s;
    // Writing the key by hand gives a collapsed state without running a flip on the holder that
    // was saved.
    t.write("State", QVariant::fromValue<uint8_t>(1));
    ctlFlip b(&eltern);
    b.resize(100, 80);
    b.readProperties(t);
    EXPECT_EQ(b.State(), 1);
    EXPECT_EQ(b.size(), QSize(100, 80));
    // Style 3 collapses along its height, so the size to reopen to is 80 pixels, or 1200 twips,
    // although State already reads 1.
    EXPECT_FLOAT_EQ(b.savedSize, 80 * 15);
    controls::PropertyStore u;
    b.writeProperties(u);
    EXPECT_EQ(u.keys().indexOf("State"), u.keys().indexOf("NoSmooth") + 1);
    // State is the one key the open holder did not have. With it removed, both stores must agree
    // in key order and in values.
    u.remove("State");
    EXPECT_EQ(u.keys(), s.keys());
    for (const QString& k : s.keys())
        EXPECT_TRUE(controls::PropertyStore::gleich(s.read(k), u.read(k))) << k.toStdString();
}

TEST(CtlFlipStore, MissingKeysReadTheirDefaults)
{
    QWidget eltern;
    // Styles 0 and 3 take savedSize from the height, 1 and 2 from the width, and Style 4 leaves it
    // at 0.
    const struct {
        int16_t style;
        float saved;
    } faelle[] = {{0, 80 * 15}, {1, 100 * 15}, {2, 100 * 15}, {3, 80 * 15}, {4, 0}};
    for (const auto& f : faelle) {
        controls::PropertyStore s;
        s.write("Style", QVariant::fromValue<int16_t>(f.style));
        s.write("FontName", QString());
        ctlFlip h(&eltern);
        h.resize(100, 80);
        h.readProperties(s);
        EXPECT_FLOAT_EQ(h.savedSize, f.saved) << f.style;
        EXPECT_EQ(h.Title(), QStringLiteral("Titel"));
        EXPECT_EQ(h.GradientStartColor(), 99999);
        // The literal is too large for int32_t; the cast gives the negative number the property
        // holds.
        EXPECT_EQ(h.BackColor(), static_cast<int32_t>(0x8000000Fu));
        EXPECT_TRUE(h.Enabled());
        EXPECT_EQ(h.Font(), eltern.font());
    }
}

// ---- Flipping

TEST(CtlFlipKlappen, CollapsesInTenFramesKeepingTheFarEdgeAndExpandsBack)
{
    // Collapsing leaves 10 pixels, and Styles 2 and 3 must move to keep their far edge: 600 + 200
    // = 790 + 10 and 450 + 150 = 590 + 10. Style 4 keeps its geometry but still runs its frames
    // and changes State.
    const struct {
        int16_t style;
        QRect offen;
        QRect zu;
    } faelle[] = {
        {0, {0, 0, 800, 100}, {0, 0, 800, 10}},
        {1, {0, 100, 200, 500}, {0, 100, 10, 500}},
        {2, {600, 100, 200, 500}, {790, 100, 10, 500}},
        {3, {0, 450, 800, 150}, {0, 590, 800, 10}},
        {4, {0, 0, 300, 120}, {0, 0, 300, 120}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.style);
        Halter t(f.style, f.offen);
        QSignalSpy fertig(t.h, &ctlFlip::flipDone);
        t.h->flip();
        // State changes at the end of the run, so it still reads 0 right after flip returns.
        EXPECT_EQ(t.h->State(), 0);
        t.laufeAus();
        EXPECT_EQ(t.bilder, 10);
        EXPECT_EQ(t.h->geometry(), f.zu);
        EXPECT_EQ(t.h->State(), 1);
        EXPECT_TRUE(t.inhalt->isHidden());
        EXPECT_EQ(fertig.count(), 1);
        // Set back so that the expansion is counted on its own.
        t.bilder = 0;
        t.h->flip();
        t.laufeAus();
        EXPECT_EQ(t.bilder, 10);
        EXPECT_EQ(t.h->geometry(), f.offen);
        EXPECT_EQ(t.h->State(), 0);
        EXPECT_FALSE(t.inhalt->isHidden());
        EXPECT_EQ(fertig.count(), 2);
    }
}

TEST(CtlFlipKlappen, NoSmoothJumpsAndAnEqualSizeMakesNoFrame)
{
    // A right bar 4110 twips wide: one step to 150 twips, its left edge 3960 twips on.
    Halter t(2, {400, 0, 274, 300});
    t.h->setNoSmooth(1);
    QSignalSpy fertig(t.h, &ctlFlip::flipDone);
    t.h->flip();
    // No tick was called, so the whole flip, flipDone included, has to happen inside flip itself.
    EXPECT_EQ(t.bilder, 0);
    EXPECT_EQ(fertig.count(), 1);
    // 3960 ÷ 15 = 264, so the bar now runs from 664 to 674, and 674 is the right edge it had when
    // open (400 + 274).
    EXPECT_EQ(t.h->geometry(), QRect(400 + 3960 / 15, 0, 10, 300));

    // The open height already equals the collapsed 10 pixels. Reopening has no distance to cover,
    // so State must return to 0 without a frame being shown.
    Halter u(0, {0, 0, 300, 10});
    u.h->flip();
    u.laufeAus();
    EXPECT_EQ(u.h->State(), 1);
    u.bilder = 0;
    u.h->flip();
    u.laufeAus();
    EXPECT_EQ(u.bilder, 0);
    EXPECT_EQ(u.h->State(), 0);
}

TEST(CtlFlipKlappen, RequestsDuringAnAnimationKeepTheSizeToReopen)
{
    Halter t(0, {0, 0, 400, 100});
    t.h->flip();
    // One frame of ten puts the holder between its two sizes, where an in-between height could be
    // saved by mistake.
    t.uhr.advance(11);
    t.takt->tick();
    ASSERT_TRUE(t.h->animiert());
    // A second flip and the auto-close are ignored meanwhile.
    t.h->flip();
    t.h->closeTick();
    // 100 pixels are 1500 twips: the full open height, not the height of the current frame.
    EXPECT_FLOAT_EQ(t.h->savedSize, 1500);
    // A Status write ends the run at once; an equal value then does nothing more.
    t.h->setStatus(1);
    EXPECT_FALSE(t.h->animiert());
    EXPECT_EQ(t.h->State(), 1);
    EXPECT_EQ(t.h->height(), 10);
    // A differing value after the run ends flips back and reopens to the full size.
    t.h->flip();
    ASSERT_TRUE(t.h->animiert());
    // Ending the reopening run makes State 0, which differs from the 1 asked for. A new collapse
    // therefore starts, and State reads 0 until its last frame.
    t.h->setStatus(1);
    EXPECT_TRUE(t.h->animiert());
    EXPECT_EQ(t.h->State(), 0);
    t.laufeAus();
    EXPECT_EQ(t.h->State(), 1);
    EXPECT_EQ(t.h->height(), 10);
    // Reopening to 100 shows that the size survived the interrupted runs.
    t.h->flip();
    t.laufeAus();
    EXPECT_EQ(t.h->height(), 100);
}

TEST(CtlFlipKlappen, StatusAndAutoClose)
{
    Halter t(1, {0, 0, 200, 300});
    QSignalSpy fertig(t.h, &ctlFlip::flipDone);
    // The holder is open already, so asking for 0 must neither start a run nor raise flipDone.
    t.h->setStatus(0);
    EXPECT_FALSE(t.h->animiert());
    EXPECT_EQ(fertig.count(), 0);
    t.h->startCloseTimer();
    EXPECT_TRUE(t.h->CLoseTimer->isActive());
    // Called directly instead of waiting for the timer. On an open holder it stops the timer and
    // starts the collapse.
    t.h->closeTick();
    EXPECT_FALSE(t.h->CLoseTimer->isActive());
    t.laufeAus();
    EXPECT_EQ(t.h->State(), 1);
    // On a collapsed holder the tick only stops the timer.
    t.h->startCloseTimer();
    t.h->closeTick();
    EXPECT_FALSE(t.h->animiert());
    EXPECT_FALSE(t.h->CLoseTimer->isActive());
    EXPECT_EQ(t.h->State(), 1);
    // Only the collapse raised flipDone; the second closeTick added none.
    EXPECT_EQ(fertig.count(), 1);
}

TEST(CtlFlipNachbarn, CodesMoveTheNearEdgeOfTheNeighbour)
{
    QWidget eltern;
    eltern.resize(800, 600);
    auto* flipped = new QWidget(&eltern);
    flipped->setGeometry(100, 100, 50, 40); // right edge 150, bottom edge 140
    // The edge facing the flipped widget moves and the opposite one stays. For "gr" the left edge
    // goes from 120 to 150 while the right edge stays at 320, so the width becomes 170. An unknown
    // or empty code changes nothing.
    const struct {
        const char* code;
        QRect vorher;
        QRect nachher;
    } faelle[] = {
        {"gl", {10, 0, 200, 50}, {10, 0, 90, 50}},
        {"gr", {120, 0, 200, 50}, {150, 0, 170, 50}},
        {"go", {0, 20, 50, 200}, {0, 20, 50, 80}},
        {"gu", {0, 120, 50, 200}, {0, 140, 50, 180}},
        {"-", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"", {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const auto& f : faelle) {
        ctlFlip n(&eltern);
        n.setGeometry(f.vorher);
        n.sendmsg(QString::fromLatin1(f.code), flipped);
        EXPECT_EQ(n.geometry(), f.nachher) << f.code;
    }
}

TEST(CtlFlipNachbarn, FlipAdjustsTheSetNeighboursBeforeFlipDone)
{
    Halter t(0, {0, 0, 800, 100});
    auto* links = new ctlFlip(t.eltern.get());
    links->setGeometry(0, 100, 200, 500);
    auto* rechts = new ctlFlip(t.eltern.get());
    rechts->setGeometry(600, 100, 200, 500);
    t.h->setAftercontrol2(links);
    t.h->setAftercontrol3(rechts);
    // Taken inside the flipDone handler, so it shows whether the neighbours were already in place
    // when the signal came.
    QRect beimFertig;
    QObject::connect(t.h, &ctlFlip::flipDone, [&] { beimFertig = links->geometry(); });
    t.h->flip();
    t.laufeAus();
    // The bar shrinks from 100 to 10 pixels. The neighbour's top follows to 10 and its bottom
    // stays at 600, which leaves a height of 590.
    EXPECT_EQ(links->geometry(), QRect(0, 10, 200, 590));
    EXPECT_EQ(rechts->geometry(), QRect(600, 10, 200, 590));
    EXPECT_EQ(beimFertig, links->geometry());
    // The first neighbour slot was left empty, and the flip has to cope with that.
    EXPECT_EQ(t.h->Aftercontrol(), nullptr);
}

// ---- Grip, hover, size watch and blinking

TEST(CtlFlipGriff, PlacementTableWithAndWithoutGriffSteht)
{
    // Declared before the holders that point to it, so it is destroyed after them.
    controls::Picholder ph;
    // The letter names the edge the grip sits on, and GriffSteht = 1 sends it to the opposite
    // edge: "u" goes from the bottom to the top, "r" from the right to the left.
    const struct {
        int16_t w;
        const char* wo;
        int16_t steht;
        bool quer; // horizontal strip picture
        bool obenOderLinks;
    } faelle[] = {
        {3, "u", 0, true, false}, {3, "u", 1, true, true},  {0, "o", 0, true, true},  {0, "o", 1, true, false},
        {2, "r", 0, false, false}, {2, "r", 1, false, true}, {1, "l", 0, false, true}, {1, "l", 1, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.wo) + std::to_string(f.steht));
        ctlFlip h;
        h.resize(200, 100);
        h.setPicholder(&ph);
        h.setGriffSteht(f.steht);
        h.wegausser(f.w, QString::fromLatin1(f.wo));
        QLabel* g = h.Image1[0];
        EXPECT_EQ(griffBild(h), bildNr(ph, f.w));
        EXPECT_EQ(g->size(), ph.getPicture(f.w).size());
        EXPECT_FALSE(g->isHidden());
        // Centres the grip, with halves to even: for S = 100 and s = 35 the value 32.5 becomes 32.
        const auto mitte = [](int S, int s) { return static_cast<int>(std::nearbyint(S / 2.0 - s / 2.0)); };
        if (f.quer)
            EXPECT_EQ(g->pos(), QPoint(mitte(200, g->width()), f.obenOderLinks ? 0 : 100 - 9));
        else
            EXPECT_EQ(g->pos(), QPoint(f.obenOderLinks ? 0 : 200 - 9, mitte(100, g->height())));
    }
}

TEST(CtlFlipGriff, MovesOnlyOnAChangeButSetsThePictureEveryTime)
{
    controls::Picholder ph;
    ctlFlip h;
    h.resize(200, 100);
    h.setPicholder(&ph);
    h.wegausser(3, QStringLiteral("u"));
    // Hiding the grip serves as a marker, because placing it shows it again. If it stays hidden
    // after the next call, it was not placed anew.
    h.Image1[0]->hide();
    h.wegausser(7, QStringLiteral("u"));
    EXPECT_TRUE(h.Image1[0]->isHidden());
    EXPECT_EQ(griffBild(h), bildNr(ph, 7));
    h.wegausser(0, QStringLiteral("o"));
    EXPECT_FALSE(h.Image1[0]->isHidden());

    // Without a store the grip keeps picture and place; index −1 still removes the picture.
    ctlFlip ohne;
    ohne.resize(200, 100);
    ohne.wegausser(3, QStringLiteral("u"));
    EXPECT_TRUE(ohne.Image1[0]->pixmap().isNull());
    EXPECT_EQ(ohne.Image1[0]->pos(), QPoint(0, 0));
    h.wegausser(-1, QStringLiteral("-"));
    EXPECT_TRUE(h.Image1[0]->pixmap().isNull());
}

TEST(CtlFlipGriff, HoverSwitchesToTheHighlightedPictureAndBack)
{
    controls::resetState();
    controls::Picholder ph;
    QWidget eltern;
    eltern.resize(800, 600);
    ctlFlip h(&eltern);
    h.setGeometry(0, 0, 400, 100);
    h.setPicholder(&ph);
    QPoint maus(-500, -500);
    // The lambda refers to the local maus, so assigning to maus moves the pointer for the next
    // hoverTick. The closing resetState must drop the lambda before maus goes out of scope.
    controls::state().zeigerPosition = [&] { return maus; };
    h.hoverTick();
    EXPECT_EQ(h.hoverOffset, 0);
    EXPECT_EQ(griffBild(h), bildNr(ph, 3));
    // QRect::bottomRight is the last pixel inside, so one more pixel is the outer edge, which
    // still counts as a hit; two more is a miss.
    maus = h.mapToGlobal(h.Image1[0]->geometry().bottomRight() + QPoint(1, 1)); // edges included
    h.hoverTick();
    // The offset is added to the base index: open Style 0 shows 3, and 3 + 4 = 7 is its
    // highlighted picture.
    EXPECT_EQ(h.hoverOffset, 4);
    EXPECT_EQ(griffBild(h), bildNr(ph, 7));
    maus = h.mapToGlobal(h.Image1[0]->geometry().bottomRight() + QPoint(2, 2));
    h.hoverTick();
    EXPECT_EQ(griffBild(h), bildNr(ph, 3));
    // A Style 4 holder shows no grip picture.
    h.setStyle(4);
    h.hoverTick();
    EXPECT_TRUE(h.Image1[0]->pixmap().isNull());
    controls::resetState();
}

TEST(CtlFlipGriff, HoverAndBlinkTablesByStyleAndState)
{
    controls::Picholder ph;
    // Hover and blink agree in picture and place except for the collapsed holders of Styles 0 and
    // 3, where the blinking grip takes another place.
    const struct {
        int16_t style;
        uint8_t state;
        int hover; // base picture under the hover timer
        int blink; // base picture while blinking
        bool blinkWieHover; // same place
    } faelle[] = {
        {0, 0, 3, 3, true}, {0, 1, 0, 0, false}, {1, 0, 2, 2, true}, {1, 1, 1, 1, true},
        {2, 0, 1, 1, true}, {2, 1, 2, 2, true},  {3, 0, 0, 0, true}, {3, 1, 3, 3, false},
    };
    controls::state().zeigerPosition = [] { return QPoint(-9999, -9999); };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.style) + "/" + std::to_string(f.state));
        // State is brought in through the store, so the holder is collapsed from the start and no
        // flip has to run.
        controls::PropertyStore s;
        s.write("Style", QVariant::fromValue<int16_t>(f.style));
        s.write("State", QVariant::fromValue<uint8_t>(f.state));
        ctlFlip h;
        h.resize(200, 100);
        h.readProperties(s);
        h.setPicholder(&ph);
        h.hoverTick();
        EXPECT_EQ(griffBild(h), bildNr(ph, f.hover));
        const QPoint hoverOrt = h.Image1[0]->pos();
        // Each call switches blinkPhase between 0 and 4, and the phase is added to the base index
        // before the picture is set.
        h.blink();
        EXPECT_EQ(h.blinkPhase, 4);
        EXPECT_EQ(griffBild(h), bildNr(ph, f.blink + 4));
        EXPECT_EQ(h.Image1[0]->pos() == hoverOrt, f.blinkWieHover);
        h.blink();
        EXPECT_EQ(h.blinkPhase, 0);
        EXPECT_EQ(griffBild(h), bildNr(ph, f.blink));
    }
    controls::resetState();
}

TEST(CtlFlipGriff, BlinkSwitchesTheTimersAndTheSizeWatchRaisesResizeOncePerChange)
{
    ctlFlip h;
    EXPECT_TRUE(h.Timer1->isActive());
    // The size and hover timer and the blink timer take turns: starting one stops the other.
    h.doBlink(1);
    EXPECT_TRUE(h.BlinkTimer->isActive());
    EXPECT_FALSE(h.Timer1->isActive());
    h.doBlink(0);
    EXPECT_FALSE(h.BlinkTimer->isActive());
    EXPECT_TRUE(h.Timer1->isActive());
    h.t1(0);
    EXPECT_FALSE(h.Timer1->isActive());
    EXPECT_EQ(h.Timer1->interval(), 200);
    EXPECT_EQ(h.BlinkTimer->interval(), 400);
    EXPECT_EQ(h.CLoseTimer->interval(), 2000);

    controls::state().zeigerPosition = [] { return QPoint(-9999, -9999); };
    h.resize(120, 60);
    QSignalSpy groesse(&h, &ctlFlip::Resize);
    h.hoverTick();
    EXPECT_EQ(groesse.count(), 1); // both start at 0
    h.hoverTick();
    EXPECT_EQ(groesse.count(), 1);
    h.resize(130, 60);
    // Counted after the resize, so a signal that the resize itself may raise does not disturb the
    // check of the size watch.
    const int nachAenderung = groesse.count();
    h.hoverTick();
    EXPECT_EQ(groesse.count(), nachAenderung + 1);
    h.hoverTick();
    EXPECT_EQ(groesse.count(), nachAenderung + 1);
    EXPECT_EQ(h.lastWidth, 130 * 15);
    controls::resetState();
}
