// The drawn command button: its face image, its stored properties, and what a host sees of
// the pointer, the keys and the blinking.
#include "KnopfFixture.h"
#include "platform/Clock.h"
#include <QLabel>

namespace {

using knopftest::KnopfFixture;
using controls::CoolCommand;
using controls::PropertyStore;

// Control colours hold red in the lowest byte and blue in the third, the reverse of QRgb, so
// 0x0000FF is red and 0xFF0000 is blue.
constexpr int32_t Rot = 0x0000FF;
constexpr int32_t Blau = 0xFF0000;
constexpr int32_t Gruen = 0x00FF00;
constexpr int32_t Gelb = 0x00FFFF;

// Sets the high bit, which marks a system colour index instead of a plain colour: sys(20) is
// 0x80000014. The result must pass through rgb() before it can be compared with a pixel.
int32_t sys(uint32_t index) { return static_cast<int32_t>(0x80000000u | index); }

// ---- the face ----------------------------------------------------------------------------

class KnopfFlaecheTest : public KnopfFixture {};

// Runs from red to blue on a 100 x 30 face. Down the height a row shifts the colour by 255 / 30 =
// 8.5, so row 28 has 238 blue and 17 red left.
TEST_F(KnopfFlaecheTest, FullRedrawPaintsTheGradientInItsStyleOrOnlyTheFaceWhenOff)
{
    struct Fall {
        const char* name;
        int32_t stil;
        bool verlauf;
        QPoint punkt;
        QRgb erwartet;
    };
    const Fall faelle[] = {
        {"horizontal, left", 1, true, {1, 15}, qRgb(253, 0, 2)},
        {"horizontal, right", 1, true, {98, 15}, qRgb(5, 0, 250)},
        {"vertical, top", 2, true, {50, 1}, qRgb(247, 0, 8)},
        {"vertical, bottom", 2, true, {50, 28}, qRgb(17, 0, 238)},
        {"style 0 is drawn vertically", 0, true, {50, 1}, qRgb(247, 0, 8)},
        {"gradient off", 2, false, {50, 15}, 0},
    };
    // The rows share one button, so each sets all four values anew and draws in full before
    // looking.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        k->setBackColor1(Rot);
        k->setBackColor2(Blau);
        k->setGradientStyle(f.stil);
        k->setGradient(f.verlauf);
        k->vollNeu();
        // With the gradient off the row's own colour is ignored and the plain face colour is
        // expected.
        const QRgb erwartet = f.verlauf ? f.erwartet & 0xFFFFFF : knopfFlaeche();
        EXPECT_EQ(pixel(f.punkt.x(), f.punkt.y()), erwartet);
        // The thin raised edge lies over every face.
        EXPECT_EQ(pixel(0, 0), rgb(sys(20)));
        // The bottom right corner has the other colour of the raised edge, so both halves of it
        // are checked.
        EXPECT_EQ(pixel(99, 29), rgb(sys(16)));
    }
}

// A style of 3 is answered with an error code, yet it is stored and can be read back. Only the
// change mark is left out, and the face is cleared.
TEST_F(KnopfFlaecheTest, StyleOtherThanOneOrTwoAnswersTheErrorAndKeepsTheValue)
{
    // Draws gradient and edge first, so that the plain pixels below prove that the setter cleared
    // them.
    k->vollNeu();
    EXPECT_EQ(k->setGradientStyle(3), static_cast<int32_t>(-2147221503));
    EXPECT_EQ(CoolCommand::fehlerStilText(), "Invalid HighlightStyle Value");
    EXPECT_EQ(k->GradientStyle(), 3);
    EXPECT_TRUE(marken.isEmpty());
    // The face stays cleared, without an edge.
    EXPECT_EQ(pixel(0, 0), knopfFlaeche());
    EXPECT_EQ(pixel(50, 15), knopfFlaeche());
    // A full redraw paints no gradient for it either.
    k->vollNeu();
    EXPECT_EQ(pixel(50, 15), knopfFlaeche());
    EXPECT_EQ(k->setGradientStyle(1), 0);
    // Holds one entry only: the accepted style 1 is marked, the earlier 3 was not.
    EXPECT_EQ(marken, QStringList{"GradientStyle"});
}

// The bounding box of the pixels that differ from the plain face, inside the edge.
QRect tinte(const QImage& bild, QRgb flaeche)
{
    // Starts as a null rectangle, which a union ignores, so the result is null when no pixel
    // differs. The loops leave out just one pixel on each side, so a thicker edge would count as
    // ink, and so would a gradient: callers switch the gradient off first.
    QRect r;
    for (int y = 1; y < bild.height() - 1; ++y)
        for (int x = 1; x < bild.width() - 1; ++x)
            if ((bild.pixel(x, y) & 0xFFFFFF) != flaeche)
                r |= QRect(x, y, 1, 1);
    return r;
}

// Checks the position of the ink on a 160 x 60 face. Glyph shapes depend on the installed font, so
// ranges stand in place of exact pixels.
TEST_F(KnopfFlaecheTest, CaptionStandsWhereItsAlignmentPutsIt)
{
    k->resize(160, 60);
    k->setGradient(0);
    k->setForeColor(0);
    k->setCaption("Hg");
    struct Fall {
        int16_t ausrichtung;
        // A range from 0 to 99 or 999 sets no real limit; that side does not matter for the
        // alignment in question.
        int links, rechts, oben, unten;   // allowed ranges of the ink's edges
    };
    // The ink starts a glyph's bearing after the cell and ends above its descent.
    const Fall faelle[] = {
        {1, 4, 7, 0, 99},     {2, 0, 999, 0, 99},   {3, 0, 999, 4, 8},
        {4, 0, 999, 0, 99},   {7, 2, 5, 0, 99},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ausrichtung);
        k->setTextAlign(f.ausrichtung);
        k->vollNeu();
        const QRect r = tinte(k->flaeche(), knopfFlaeche());
        // Must stop here when nothing was drawn, because the edges of a null rectangle would say
        // nothing about the position.
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GE(r.left(), f.links);
        EXPECT_LE(r.left(), f.rechts);
        EXPECT_GE(r.top(), f.oben);
        EXPECT_LE(r.top(), f.unten);
        // For the right and bottom alignments the far edge counts, and it may come no nearer than
        // four pixels to the size of the face.
        if (f.ausrichtung == 2) {
            EXPECT_LE(r.right(), 160 - 4);
        }
        if (f.ausrichtung == 4) {
            EXPECT_LE(r.bottom(), 60 - 4);
        }
        if (f.ausrichtung == 7) {
            // Alignment 7 centres vertically, so the middle of the ink lies near 60 / 2 = 30.
            EXPECT_NEAR(r.center().y(), 30, 4);
        }
    }
    k->setTextAlign(0);
    k->vollNeu();
    // Alignment 0 centres horizontally, near 160 / 2 = 80.
    EXPECT_NEAR(tinte(k->flaeche(), knopfFlaeche()).center().x(), 80, 3);
}

TEST_F(KnopfFlaecheTest, CaptionChangesAtOnceAndAnEmptyOneDrawsNothing)
{
    k->setGradient(0);
    k->setForeColor(0);
    // The fixture has emptied the caption, so the face must be free of ink before the first text
    // is set.
    EXPECT_TRUE(tinte(k->flaeche(), knopfFlaeche()).isEmpty());
    k->setCaption("Statik");
    EXPECT_FALSE(tinte(k->flaeche(), knopfFlaeche()).isEmpty());
    EXPECT_EQ(k->captionText(), "Statik");
    // A colour setter repaints the face alone: the caption is gone until the next draw.
    k->setBackColor1(Gruen);
    EXPECT_TRUE(tinte(k->flaeche(), knopfFlaeche()).isEmpty());
}

// The rows work with a 120 x 30 button and an edge distance of 5. Size 1 at the left gives x = 5
// and y = (30 - 16) / 2 = 7. Size 2 at the right gives x = 120 - 32 - 5 = 83 and y = (30 - 32) / 2
// = -1, so the icon may reach beyond the face.
TEST_F(KnopfFlaecheTest, IconBoxFollowsSizeAndAlignment)
{
    k->resize(120, 30);
    struct Fall {
        int16_t groesse;
        int16_t ausrichtung;
        QRectF box;
        int32_t breite, hoehe;   // IconWidth, IconHeight afterwards
    };
    const Fall faelle[] = {
        {1, 1, {5, 7, 16, 16}, 16, 16},
        {2, 2, {83, -1, 32, 32}, 32, 32},
        {4, 0, {0, 0, 120, 30}, 120, 30},
        {0, 3, {60, 5, 0, 0}, 120, 30},
    };
    // The order of the rows matters: size 0 makes the box empty but leaves IconWidth and
    // IconHeight at the 120 x 30 of the row before.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.groesse);
        k->setIconAlign(f.ausrichtung);
        k->setIconSize(f.groesse);
        EXPECT_EQ(k->icoBox(), f.box);
        EXPECT_EQ(k->Ico()->geometry().size(), f.box.size().toSize());
        EXPECT_EQ(k->IconWidth(), f.breite);
        EXPECT_EQ(k->IconHeight(), f.hoehe);
    }
    marken.clear();
    k->setIconSize(4);
    // Size 4 takes its measures from the button, and height and width are marked both before and
    // after the size itself. The smaller size 1 marks them only afterwards.
    EXPECT_EQ(marken, (QStringList{"IconHeight", "IconWidth", "IconSize", "IconHeight", "IconWidth"}));
    marken.clear();
    // Setting one measure by hand turns the size into 3 and keeps the other measure, so the box
    // becomes 120 x 11.
    k->setIconHeight(11);
    EXPECT_EQ(k->IconSize(), 3);
    EXPECT_EQ(marken, (QStringList{"IconHeight", "IconSize"}));
    EXPECT_EQ(k->icoBox().size(), QSizeF(120, 11));
}

// Compares the button before and during a press, once with the thin edge and once with the full
// one.
TEST_F(KnopfFlaecheTest, PressingSinksTheEdgeAndMovesTheIconButNotTheCaption)
{
    struct Fall {
        int32_t rand3D;
        // A value of 0 in innen means that the pixel at (1, 1) is not checked for this row.
        QRgb ecke, innen;   // (0, 0) and (1, 1) when pressed
    };
    const Fall faelle[] = {{0, rgb(sys(16)), 0}, {1, rgb(sys(16)), rgb(sys(21))}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.rand3D);
        // The row before left its button pressed, so a new one is needed.
        SetUp();
        k->setGradient(0);
        k->setForeColor(0);
        k->setCaption("Hg");
        k->setIconSize(1);
        // Clears what the setters above have drawn, so that zeigLabel puts the caption alone on
        // the plain face and its ink can be measured.
        k->setGradient(0);
        k->zeigLabel();
        const QRect schrift = tinte(k->flaeche(), knopfFlaeche());
        k->setBorderStyle3D(f.rand3D);
        if (f.rand3D != 0) {   // the full raised edge before
            EXPECT_EQ(pixel(0, 0), rgb(sys(22)));
            EXPECT_EQ(pixel(1, 1), rgb(sys(20)));
        }
        // Taken after the last setter and before the press, as the base for the shift.
        const QRectF box = k->icoBox();
        bewege({50, 15});
        druecke({50, 15});
        EXPECT_TRUE(k->isPressed());
        // Pressing moves the icon box by 20 in both directions.
        EXPECT_EQ(k->icoBox(), box.translated(20, 20));
        EXPECT_EQ(pixel(0, 0), f.ecke);
        if (f.innen != 0) {
            EXPECT_EQ(pixel(1, 1), f.innen);
        }
        // The bottom right corner now has the colour that the thin raised edge shows at the top
        // left: light and shadow have changed places.
        EXPECT_EQ(pixel(99, 29), rgb(sys(20)));
        k->setGradient(0);   // clear the edges to find the caption again
        k->zeigLabel();
        // The same ink rectangle as before the press means the caption has not moved.
        EXPECT_EQ(tinte(k->flaeche(), knopfFlaeche()), schrift);
    }
}

// Follows a size from points to pixels at 96 dots per inch, which is points * 96 / 72. 8.5 rounds
// to the even 8 and gives 10.67, so 11; rounding up to 9 would give 12. 9.5 rounds to the even 10
// and gives 13.33, so 13. The height is stored as a negative number.
TEST(KnopfSchrift, LogFontRoundsThePointSizeHalfToEven)
{
    struct Fall {
        double punkte;
        bool fett;
        int32_t hoehe;
        int32_t gewicht;
    };
    const Fall faelle[] = {{8.25, false, -11, 400}, {8.5, true, -11, 700}, {9.5, false, -13, 400},
                           {10, false, -13, 400}};
    for (const Fall& f : faelle) {
        QFont schrift(QStringLiteral("Some Face With A Name Far Longer Than Thirty-One"));
        schrift.setPointSizeF(f.punkte);
        schrift.setBold(f.fett);
        schrift.setItalic(true);
        const controls::LogFont lf = controls::fontToLogFont(schrift, 96);
        EXPECT_EQ(lf.lfHeight, f.hoehe) << f.punkte;
        EXPECT_EQ(lf.lfWeight, f.gewicht);
        EXPECT_EQ(lf.lfItalic, 1);
        EXPECT_EQ(lf.lfQuality, 4);
        // The face name is cut to 31 characters; the one above is longer.
        EXPECT_EQ(lf.lfFaceName.size(), 31);
        // The way back turns the negative height into a positive pixel size.
        EXPECT_EQ(controls::schriftAus(lf).pixelSize(), -f.hoehe);
    }
}

// ---- stored properties -------------------------------------------------------------------

class KnopfSpeicherTest : public KnopfFixture {};

TEST_F(KnopfSpeicherTest, EmptyBagGivesTheDefaults)
{
    // Uses a button of its own, because the fixture has already replaced the default caption of k.
    CoolCommand neu;
    PropertyStore leer;
    neu.readProperties(leer);
    EXPECT_EQ(neu.Caption(), "Command");
    EXPECT_EQ(neu.captionText(), "Command");
    EXPECT_EQ(neu.GradientStyle(), 2);
    EXPECT_EQ(neu.ForeColor(), static_cast<int32_t>(0x80000012u));
    EXPECT_EQ(neu.foreColorValue(), static_cast<int32_t>(0x80000012u));
    EXPECT_TRUE(neu.Enabled());
    EXPECT_EQ(neu.BackStyle(), 1);
    EXPECT_EQ(neu.HighColor1(), 0xFFC0C0);
    EXPECT_EQ(neu.HighColor2(), 0xFF8080);
    EXPECT_TRUE(neu.HighlightOnHover());
    EXPECT_EQ(neu.HighTextColor(), 0xFFFFFF);
    EXPECT_EQ(neu.BackColor1(), 14737632);
    EXPECT_EQ(neu.BackColor2(), 8421504);
    EXPECT_TRUE(neu.Gradient());
    EXPECT_EQ(neu.IconSize(), 2);
    EXPECT_EQ(neu.IconWidth(), 32);
    EXPECT_EQ(neu.IcoDistFromEdge(), 5);
    EXPECT_EQ(neu.BlinkInterval(), 500);
    EXPECT_EQ(neu.BlinkColor1(), 0xFFFF);
    EXPECT_EQ(neu.BlinkColor2(), 0xFF8080);
    EXPECT_FALSE(neu.Blinking());
}

// The two caption keys leave out different values: "Caption" is omitted for "Command" and
// "checkcaption" for "Test". Any other text, such as "Statik", is stored under both. "BackStyle"
// appears in all three rows.
TEST_F(KnopfSpeicherTest, WritingLeavesOutDefaultsAndTheTestCaption)
{
    struct Fall {
        QString caption;
        QStringList schluessel;
    };
    const Fall faelle[] = {
        {"Command", {"BackStyle", "checkcaption"}},
        {"Test", {"BackStyle", "Caption"}},
        {"Statik", {"BackStyle", "checkcaption", "Caption"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.caption.toStdString());
        k->setCaption(f.caption);
        PropertyStore bag;
        k->writeProperties(bag);
        EXPECT_EQ(bag.keys(), f.schluessel);
        if (f.schluessel.contains("checkcaption")) {
            EXPECT_EQ(bag.read("checkcaption", QString()).toString(), f.caption);
        }
    }
}

// Sets values that differ from the defaults, because a default would not be written and its key
// would be missing from the order checked below.
TEST_F(KnopfSpeicherTest, RoundTripKeepsEveryValueInKeyOrder)
{
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPointSizeF(11);
    k->setForeColor(0x123456);
    k->setEnabled(false);
    k->setFont(schrift);
    k->setToolTipText("Zur Statik");
    k->setHighColor1(1);
    k->setHighlightOnHover(false);
    k->setGradientStyle(1);
    k->setHighColor2(2);
    k->setCaption("Warnungen");
    k->setMousePointer(11);
    k->setHighTextColor(3);
    k->setBackColor1(4);
    k->setBackColor2(5);
    k->setGradient(0);
    k->setIconAlign(2);
    // There is no call to setIconSize here. Setting a width or height by hand changes the size to
    // 3, and this is what brings "IconSize" into the bag.
    k->setIconWidth(20);
    k->setIconHeight(24);
    k->setTextAlign(1);
    k->setIcoDistFromEdge(7);
    k->setBorderStyle3D(1);
    k->setBlinking(true);
    k->setBlinkInterval(200);
    k->setBlinkColor1(12640511);
    k->setBlinkColor2(8421631);
    PropertyStore bag;
    k->writeProperties(bag);
    const QStringList reihenfolge = {"ForeColor", "Enabled", "Font", "BackStyle", "ToolTipText", "checkcaption",
                                     "HighColor1", "HighlightOnHover", "HighlightStyle", "HighColor2", "Caption",
                                     "MousePointer", "HighTextColor", "BackColor1", "BackColor2", "Gradient",
                                     "IconSize", "IconAlign", "IconWidth", "IconHeight", "TextAlign",
                                     "IcoDistFromEdge", "BorderStyle3D", "Blinking", "BlinkInterval",
                                     "BlinkColor1", "BlinkColor2"};
    // The sequence is fixed by the writing and not by the order of the setter calls above.
    EXPECT_EQ(bag.keys(), reihenfolge);

    // The second button starts from its own state, so a key that is written but not read back
    // would show up as a missing key or a different value.
    CoolCommand zwei;
    zwei.readProperties(bag);
    PropertyStore wieder;
    zwei.writeProperties(wieder);
    EXPECT_EQ(wieder.keys(), reihenfolge);
    for (const QString& s : reihenfolge)
        EXPECT_TRUE(controls::PropertyStore::gleich(wieder.read(s), bag.read(s)))
            << s.toStdString();
    EXPECT_EQ(zwei.Font().family(), schrift.family());
    EXPECT_FALSE(zwei.Enabled());
    // A stored "Blinking" starts nothing until the host sets it.
    EXPECT_TRUE(zwei.Blinking());
    EXPECT_FALSE(zwei.blinkTimerLaeuft());
}

// Each setter must report its own name and those of the properties it changes along with it, in
// this order. Setting Blinking to false on a button that does not blink is marked too, so an
// unchanged value is no reason to stay silent.
TEST_F(KnopfSpeicherTest, SettersMarkTheirPropertiesChanged)
{
    struct Fall {
        const char* name;
        std::function<void(CoolCommand&)> setze;
        QStringList marken;
    };
    const Fall faelle[] = {
        {"ForeColor", [](CoolCommand& c) { c.setForeColor(1); }, {"ForeColor"}},
        {"GradientStyle", [](CoolCommand& c) { c.setGradientStyle(1); }, {"GradientStyle"}},
        {"IconSize", [](CoolCommand& c) { c.setIconSize(1); }, {"IconSize", "IconHeight", "IconWidth"}},
        {"IconWidth", [](CoolCommand& c) { c.setIconWidth(9); }, {"IconWidth", "IconSize"}},
        {"Blinking", [](CoolCommand& c) { c.setBlinking(false); }, {"Blinking"}},
        {"Caption", [](CoolCommand& c) { c.setCaption("x"); }, {"Caption"}},
        {"BorderStyle3D", [](CoolCommand& c) { c.setBorderStyle3D(1); }, {"BorderStyle3D"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Only the list is emptied between rows. The button keeps what earlier rows have set.
        marken.clear();
        f.setze(*k);
        EXPECT_EQ(marken, f.marken);
    }
}

// ---- pointer, keys, blinking -------------------------------------------------------------

class KnopfVerhaltenTest : public KnopfFixture {};

// Follows the pointer in, to the very edge, out, and in again. Both highlight colours are green,
// so the gradient between them is flat and one pixel shows whether the highlight is drawn.
TEST_F(KnopfVerhaltenTest, EnteringHighlightsAndLeavingRestores)
{
    k->setHighColor1(Gruen);
    k->setHighColor2(Gruen);
    k->setHighTextColor(0x00AAAA);
    k->setForeColor(0x000011);
    bewege({10, 10});
    EXPECT_TRUE(k->haeltFang());
    EXPECT_EQ(k->faceState(), "HIGH");
    EXPECT_EQ(pixel(50, 15), rgb(Gruen));
    // While highlighted the button reports the highlight text colour.
    EXPECT_EQ(k->ForeColor(), 0x00AAAA);
    // The bounds count inside.
    bewege({100, 30});
    EXPECT_TRUE(k->haeltFang());
    // Half a pixel past the width of 100 already counts as outside. The move that leaves is still
    // reported to the host, but it ends the capture.
    bewege({100.5, 30});
    EXPECT_FALSE(k->haeltFang());
    EXPECT_EQ(k->faceState(), "NORM");
    EXPECT_EQ(k->ForeColor(), 0x000011);
    EXPECT_NE(pixel(50, 15), rgb(Gruen));
    EXPECT_EQ(ereignisse,
              (QStringList{"MouseMove(0,0,10,10)", "MouseMove(0,0,100,30)", "MouseMove(0,0,100.5,30)"}));
    // Leaving the window without a button held leaves as well.
    bewege({10, 10});
    // Here the pointer leaves through a Leave event without any move outside, and the result must
    // be the same.
    verlasse();
    EXPECT_FALSE(k->haeltFang());
    EXPECT_EQ(k->faceState(), "NORM");
}

// The two rows differ in state but not in picture: without highlighting the face stays "NORM",
// while style 0 switches to "HIGH" and paints nothing new.
TEST_F(KnopfVerhaltenTest, EnteringWithoutHighlightOrWithoutStylePaintsNoGradient)
{
    struct Fall {
        const char* name;
        bool hervorheben;
        int32_t stil;
        const char* zustand;
    };
    const Fall faelle[] = {{"no highlight", false, 2, "NORM"}, {"style 0", true, 0, "HIGH"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        k->setHighColor1(Gruen);
        k->setHighColor2(Gruen);
        k->setHighlightOnHover(f.hervorheben);
        k->setGradientStyle(f.stil);
        // Needed because a full redraw draws style 0 as a vertical gradient. Without it the later
        // comparison with vorher would start from another picture.
        k->vollNeu();
        const QRgb vorher = pixel(50, 15);
        bewege({10, 10});
        EXPECT_TRUE(k->haeltFang());
        EXPECT_EQ(k->faceState(), f.zustand);
        EXPECT_EQ(pixel(50, 15), vorher);
        EXPECT_EQ(ereignisse, QStringList{"MouseMove(0,0,10,10)"});
        bewege({-1, 10});
        // On leaving, style 0 is painted as the plain face and not as the gradient of the full
        // redraw. The other row keeps its gradient.
        EXPECT_EQ(pixel(50, 15), f.stil == 0 ? knopfFlaeche() : vorher);
    }
}

// The click comes after MouseUp and is followed by a move to (0, 0) with no button held, for the
// right button as well as for the left. Only the left one sinks the edge.
TEST_F(KnopfVerhaltenTest, EveryReleaseOnTheButtonClicksWhicheverButton)
{
    struct Fall {
        Qt::MouseButton knopf;
        QStringList erwartet;
        bool gedrueckt;   // the sunken look while held
    };
    const Fall faelle[] = {
        {Qt::RightButton, {"MouseDown(2,0,5,5)", "MouseUp(2,0,5,5)", "Click", "MouseMove(0,0,0,0)"}, false},
        {Qt::LeftButton, {"MouseDown(1,0,5,5)", "MouseUp(1,0,5,5)", "Click", "MouseMove(0,0,0,0)"}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        // A new button for each row: the click leaves the capture and the highlight behind, and
        // they would alter the next record.
        SetUp();
        druecke({5, 5}, f.knopf);
        EXPECT_EQ(k->isPressed(), f.gedrueckt);
        EXPECT_EQ(pixel(0, 0), f.gedrueckt ? rgb(sys(16)) : rgb(sys(20)));
        lasse({5, 5}, f.knopf);
        EXPECT_EQ(ereignisse, f.erwartet);
        EXPECT_FALSE(k->isPressed());
        EXPECT_FALSE(k->layoutFresh());
        // The closing move took the capture again and highlighted.
        EXPECT_TRUE(k->haeltFang());
        EXPECT_EQ(k->faceState(), "HIGH");
    }
}

// The first move outside is reported with the left button held and ends the capture. The second
// move and the release outside are not reported, so there is neither MouseUp nor Click. isPressed
// stays true although the edge is drawn raised again.
TEST_F(KnopfVerhaltenTest, ReleasingAfterDraggingOffRaisesNoClick)
{
    bewege({10, 10});
    druecke({10, 10});
    bewege({150, 10}, Qt::LeftButton);
    bewege({160, 12}, Qt::LeftButton);
    lasse({160, 12});
    EXPECT_EQ(ereignisse, (QStringList{"MouseMove(0,0,10,10)", "MouseDown(1,0,10,10)", "MouseMove(1,0,150,10)"}));
    EXPECT_TRUE(k->isPressed());
    EXPECT_FALSE(k->haeltFang());
    EXPECT_EQ(k->faceState(), "NORM");
    EXPECT_EQ(pixel(0, 0), rgb(sys(20)));
}

TEST_F(KnopfVerhaltenTest, HostMayChangeTheButtonOfAPress)
{
    // The handler turns the left button 1 into 2. The control looks at the value after the handler
    // returns, so it treats the press as one of the right button and does not sink.
    beimDruecken = 2;
    druecke({5, 5});
    EXPECT_FALSE(k->isPressed());
    EXPECT_EQ(pixel(0, 0), rgb(sys(20)));
}

// Return and Space raise no Click here; the host sees only the keys. F2 produces no character, so
// its KeyPress is missing between KeyDown and KeyUp.
TEST_F(KnopfVerhaltenTest, KeysAreOnlyForwarded)
{
    taste(Qt::Key_Return, "\r");
    taste(Qt::Key_Space, " ");
    taste(Qt::Key_F2, QString());
    EXPECT_EQ(ereignisse, (QStringList{"KeyDown(13,0)", "KeyPress(13)", "KeyUp(13,0)", "KeyDown(32,0)",
                                       "KeyPress(32)", "KeyUp(32,0)", "KeyDown(113,0)", "KeyUp(113,0)"}));
}

TEST_F(KnopfVerhaltenTest, DoubleClickAndShowAndRedrawRaiseTheirEvents)
{
    // These two signals are connected only for this test, so the exact lists in the other tests do
    // not contain them.
    QObject::connect(k.get(), &CoolCommand::ReSize, &kontext, [this] { merke("ReSize"); });
    QObject::connect(k.get(), &CoolCommand::Shown, &kontext, [this] { merke("Shown"); });
    // Brings the button into the highlighted state, so that the "NORM" below shows that the double
    // click takes it away.
    bewege({5, 5});
    ereignisse.clear();
    sende(QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(ereignisse, QStringList{"DblClick"});
    EXPECT_EQ(k->faceState(), "NORM");
    ereignisse.clear();
    k->vollNeu();
    k->hide();
    k->show();
    // The full redraw raises ReSize and the second show raises Shown. Hiding the button adds
    // nothing to the list.
    EXPECT_EQ(ereignisse, (QStringList{"ReSize", "Shown"}));
}

// Gives each state one flat colour, with both gradient ends alike: red at rest, yellow in the
// blink phase, green when highlighted. A single pixel then tells which state was painted last.
class KnopfBlinkTest : public KnopfFixture {
protected:
    void SetUp() override
    {
        // Must come first, because it creates the button that the setters below work on.
        KnopfFixture::SetUp();
        k->setBackColor1(Rot);
        k->setBackColor2(Rot);
        k->setBlinkColor1(Gelb);
        k->setBlinkColor2(Gelb);
        k->setHighColor1(Gruen);
        k->setHighColor2(Gruen);
        k->vollNeu();
    }
    // As a member it exists before SetUp makes the button, so blinking runs on this clock and
    // moves only when a test advances it.
    platform::ManualClock uhr;
};

// Both rounds expect the same times, so an interval of 200 changes nothing. 200 + 299 = 499 ms is
// still phase 0, one more reaches 500 and phase 1, and at 1000 ms it falls back to phase 0.
TEST_F(KnopfBlinkTest, AlternatesEvery500MillisecondsWhateverTheInterval)
{
    for (int32_t intervall : {500, 200}) {
        SCOPED_TRACE(intervall);
        k->setBlinkInterval(intervall);
        k->setBlinking(true);
        EXPECT_TRUE(k->blinkTimerLaeuft());
        struct Schritt {
            int ms;
            int16_t phase;
            QRgb farbe;
        };
        const Schritt schritte[] = {{200, 0, rgb(Rot)}, {299, 0, rgb(Rot)}, {1, 1, rgb(Gelb)},
                                    {499, 1, rgb(Gelb)}, {1, 0, rgb(Rot)}, {500, 1, rgb(Gelb)}};
        for (const Schritt& s : schritte) {
            uhr.advance(s.ms);
            // Called by hand after each advance, so the result depends on the manual clock alone
            // and not on when a real timer fires.
            k->blinkTakt();
            EXPECT_EQ(k->blinkOn(), s.phase) << uhr.now();
            EXPECT_EQ(pixel(50, 15), s.farbe) << uhr.now();
        }
        // Stopping keeps the blink colours until the next repaint.
        k->setBlinking(false);
        EXPECT_EQ(k->blinkOn(), 0);
        EXPECT_FALSE(k->blinkTimerLaeuft());
        EXPECT_EQ(pixel(50, 15), rgb(Gelb));
        // Brings the resting red back, which the next round expects in its first steps.
        k->vollNeu();
        EXPECT_EQ(pixel(50, 15), rgb(Rot));
    }
}

// The highlight and the blink colours paint over each other, and whichever was drawn last stays
// visible. A tick replaces the green, and a move within the button does not bring it back; only
// leaving and entering again does.
TEST_F(KnopfBlinkTest, TickTakesTheHighlightUntilThePointerEntersAgain)
{
    k->setBlinking(true);
    bewege({10, 10});
    EXPECT_EQ(pixel(50, 15), rgb(Gruen));
    // Exactly one half period, so the tick changes to the yellow phase.
    uhr.advance(500);
    k->blinkTakt();
    EXPECT_EQ(pixel(50, 15), rgb(Gelb));
    bewege({20, 10});   // still inside: nothing repaints
    EXPECT_EQ(pixel(50, 15), rgb(Gelb));
    bewege({-5, 10});   // leaving paints the blink phase
    EXPECT_EQ(pixel(50, 15), rgb(Gelb));
    bewege({20, 10});
    EXPECT_EQ(pixel(50, 15), rgb(Gruen));
}

} // namespace
