/*
 * Checks how the desk view turns millimetres of roof into pixels, and how fitting, zooming, typed
 * fields and the scroll bar change that view. The tests write desk size, view width and zero point
 * into the shared drawing state, run one operation, then read the state back. Pixel conversions
 * rest on the scale in mmProPixel and PixelProMm, so machxy() has to run after a test sets a width
 * or desk size by hand and before it converts. Side effects are compared through the recorded log,
 * status and message lists, where the order of the log entries counts. AnsichtSperre is the lock
 * under which fields can be filled without reporting a change.
 */
#include "DrawingFixture.h"
#include "core/Syntax.h"
#include "drawing/DeskAnsicht.h"
#include <cmath>

using drawing::DeskAnsicht;

namespace {

// Hands out a reference, so that assignments in the tests land in the state the drawing functions
// read; a copy would swallow them.
DeskAnsicht& ansicht() { return drawing::state().ansicht; }

// Sets the pixel size alone. The scale keeps its old value until machxy(), or an operation that
// recomputes it, has run.
void setzeDesk(int32_t breite, int32_t hoehe)
{
    ansicht().PDeskBreite = breite;
    ansicht().PDeskHoehe = hoehe;
}

} // namespace

// Adds nothing to the base fixture; it gives these tests their own suite name while they use its
// log, status and ui records.
class DeskAnsichtTest : public DrawingTest {};

// ---- Fit of the whole roof --------------------------------------------------------------

TEST_F(DeskAnsichtTest, GanzesDachPasstDachInDesk)
{
    // The tighter side sets the scale, and factor 0 adds a margin of 2 %. First row: 5000 mm / 400
    // pixels = 12.5, times 1.02 = 12.75 mm per pixel, and times 1000 pixels = 12750 mm of view
    // width. Second row: 10000 / 600 * 1.02 = 17, so 10200 mm. Factor 1 leaves the 12.5 as it is.
    struct Fall {
        int32_t dachB, dachH, deskB, deskH;
        float faktor;
        int32_t deskBreite, nullX, nullY;
        float mmProPixel;
    };
    const Fall faelle[] = {
        // Desk relatively wider than the roof: the height decides.
        {10000, 5000, 1000, 400, 0, 12750, -1275, -5, 12.75f},
        // Desk relatively narrower: the width decides.
        {10000, 5000, 600, 400, 0, 10200, -100, -90, 17.0f},
        // No margin.
        {10000, 5000, 1000, 400, 1, 12500, -1250, 0, 12.5f},
        // Same proportions: the height branch; the margin lies on the right.
        {8000, 4000, 800, 400, 0, 8160, 0, -4, 10.2f},
    };
    for (const auto& f : faelle) {
        // Each row starts from a reset state, and the reset has to come before the sizes are set,
        // or it would wipe them.
        drawing::resetState();
        setzeDesk(f.deskB, f.deskH);
        ansicht().DachBreite = f.dachB;
        ansicht().DachHoehe = f.dachH;
        drawing::machDeskGanzesDach(f.faktor);
        const QString was = QStringLiteral("%1x%2 auf %3x%4").arg(f.dachB).arg(f.dachH).arg(f.deskB).arg(f.deskH);
        EXPECT_EQ(ansicht().DeskBreite, f.deskBreite) << qPrintable(was);
        EXPECT_EQ(ansicht().NullpunktX, f.nullX) << qPrintable(was);
        EXPECT_EQ(ansicht().NullpunktY, f.nullY) << qPrintable(was);
        EXPECT_FLOAT_EQ(ansicht().mmProPixel, f.mmProPixel) << qPrintable(was);
        // The two scale fields are reciprocals and must change together, since both are part of
        // the view's state.
        EXPECT_FLOAT_EQ(ansicht().PixelProMm, 1.0f / f.mmProPixel) << qPrintable(was);
    }
}

// A roof without height gives no proportions to fit, so the view width stays. The scale is still
// brought up to date from it: 20000 mm / 1000 pixels = 20.
TEST_F(DeskAnsichtTest, GanzesDachOhneDachhoeheLaesstBreiteStehen)
{
    setzeDesk(1000, 400);
    ansicht().DachBreite = 10000;
    ansicht().DachHoehe = 0;
    ansicht().DeskBreite = 20000;
    drawing::machDeskGanzesDach(0);
    EXPECT_EQ(ansicht().DeskBreite, 20000);
    EXPECT_EQ(ansicht().mmProPixel, 20.0f);
}

// ---- Scale and conversions --------------------------------------------------------------

TEST_F(DeskAnsichtTest, MachxyRechnetMassstabUndDetailansicht)
{
    // The scale is view width divided by desk pixels. The detail view switches on at 25 mm per
    // pixel and below, limit included: 20000 / 800 is exactly 25 and counts, 20000 / 799 is about
    // 25.03 and does not. The rows alternate between 1 and 0, so the flag has to be cleared as
    // well as set.
    struct Fall {
        int32_t deskBreite, pixel;
        float mmProPixel;
        int16_t detail;
    };
    const Fall faelle[] = {
        {20000, 800, 25.0f, 1},    // exactly 40 pixels per metre
        {20000, 799, 20000.0f / 799, 0},
        {10000, 1000, 10.0f, 1},
        {200000, 1000, 200.0f, 0},
    };
    for (const auto& f : faelle) {
        ansicht().DeskBreite = f.deskBreite;
        setzeDesk(f.pixel, 300);
        drawing::machxy();
        EXPECT_FLOAT_EQ(ansicht().mmProPixel, f.mmProPixel) << f.pixel;
        EXPECT_EQ(ansicht().Detailansicht, f.detail) << f.pixel;
    }
}

// A desk of zero pixels would mean a division by zero. machxy() then keeps the last valid scale,
// here 10000 / 1000 = 10, although the width has meanwhile become 50000.
TEST_F(DeskAnsichtTest, DeskOhneBreiteBehaeltMassstab)
{
    ansicht().DeskBreite = 10000;
    setzeDesk(1000, 400);
    drawing::machxy();
    ansicht().DeskBreite = 50000;
    setzeDesk(0, 0);
    drawing::machxy();
    EXPECT_EQ(ansicht().mmProPixel, 10.0f);
    EXPECT_EQ(ansicht().PixelProMm, 0.1f);
}

TEST_F(DeskAnsichtTest, PixelDesNullpunktsUndDesRechtenRands)
{
    // The zero point must land on pixel 0 and the far edge exactly on the desk size, whatever the
    // single-precision scale loses. The fourth row is the delicate one: a pixel covers about 0.81
    // mm there, so rounding to whole millimetres can shift the result by more than half a pixel.
    struct Fall {
        int32_t deskBreite, nullX, nullY, pixelB, pixelH;
    };
    const Fall faelle[] = {
        {20000, -2000, -2000, 800, 600},
        {12750, -1275, -5, 1000, 400},
        {10200, -100, -90, 600, 400},
        {1000, 333, 777, 1234, 987},
        {200000, -50000, 12345, 1917, 1080},
    };
    for (const auto& f : faelle) {
        ansicht().DeskBreite = f.deskBreite;
        ansicht().NullpunktX = f.nullX;
        ansicht().NullpunktY = f.nullY;
        setzeDesk(f.pixelB, f.pixelH);
        drawing::machxy();
        EXPECT_EQ(drawing::PixelX(f.nullX), 0);
        EXPECT_EQ(drawing::PixelY(f.nullY), 0);
        EXPECT_EQ(drawing::PixelX(f.nullX + f.deskBreite), f.pixelB) << f.deskBreite;
        // The visible height isn't stored, so it is derived from the scale. Fourth row: 1000 /
        // 1234 * 987 = 799.84, rounded to 800 mm, which converts to 987.2 and so to pixel 987.
        const int32_t sichtHoehe = static_cast<int32_t>(std::lround(ansicht().mmProPixel * f.pixelH));
        EXPECT_EQ(drawing::PixelY(f.nullY + sichtHoehe), f.pixelH) << f.deskBreite;
    }
}

TEST_F(DeskAnsichtTest, PixelRundenHalbeZurGeradenZahl)
{
    // 10 mm per pixel: 5 mm is half a pixel.
    ansicht().DeskBreite = 10000;
    ansicht().NullpunktX = 0;
    ansicht().NullpunktY = 0;
    setzeDesk(1000, 500);
    drawing::machxy();
    // 0.5 goes to 0, 1.5 to 2, 2.5 to 2 and -1.5 to -2. Rounding halves upwards would give 1, 2, 3
    // and -1 instead, and shift edges by a pixel.
    EXPECT_EQ(drawing::PixelX(5), 0);
    EXPECT_EQ(drawing::PixelX(15), 2);
    EXPECT_EQ(drawing::PixelX(25), 2);
    EXPECT_EQ(drawing::PixelY(-15), -2);
}

TEST_F(DeskAnsichtTest, RechteckUmrechnungen)
{
    // 16 mm per pixel (exact in single precision), zero point at (-1600, -800).
    ansicht().DeskBreite = 16000;
    ansicht().NullpunktX = -1600;
    ansicht().NullpunktY = -800;
    setzeDesk(1000, 500);
    drawing::machxy();

    // The three conversions differ in their origin. aufDesk measures from the zero point: (8000 +
    // 1600) / 16 = 600. groesse keeps the size alone, with left and top at 0: 8000 / 16 = 500.
    // relativ measures from the reference point and ignores the zero point: (8000 - 1000) / 16 =
    // 437.5, which goes to 438.
    struct Fall {
        RECTL src;
        RECTL aufDesk, groesse, relativ;
    };
    // Reference point of the relative conversion: (1000, 500). Halves go to the even pixel.
    const Fall faelle[] = {
        {{0, 0, 8000, 4000}, {100, 50, 600, 300}, {0, 0, 500, 250}, {-62, -31, 438, 219}},
        {{8, 24, 40, 56}, {100, 52, 102, 54}, {0, 0, 2, 2}, {-62, -30, -60, -28}},
        {{-3200, -1600, -1600, -800}, {-100, -50, 0, 0}, {0, 0, 100, 50}, {-262, -131, -162, -81}},
    };
    for (const auto& f : faelle) {
        RECTL d, g, r;
        drawing::rectAufDesk(f.src, d);
        drawing::rectGroesseAufDesk(f.src, g);
        drawing::rectRelativAufDesk(1000, 500, f.src, r);
        EXPECT_EQ((std::array{d.Left, d.Top, d.Right, d.Bottom}),
                  (std::array{f.aufDesk.Left, f.aufDesk.Top, f.aufDesk.Right, f.aufDesk.Bottom}));
        EXPECT_EQ((std::array{g.Left, g.Top, g.Right, g.Bottom}),
                  (std::array{f.groesse.Left, f.groesse.Top, f.groesse.Right, f.groesse.Bottom}));
        EXPECT_EQ((std::array{r.Left, r.Top, r.Right, r.Bottom}),
                  (std::array{f.relativ.Left, f.relativ.Top, f.relativ.Right, f.relativ.Bottom}));
    }
}

// The overlap runs from the larger left and top to the smaller right and bottom, and needs a
// positive width and height. For (0, 0)-(100, 100) and (99, 99)-(200, 200) one pixel is left; with
// the second starting at 100 none is. A rectangle whose right lies before its left counts as empty
// too.
TEST(SchnittRechteck, RechteUndUntereKanteZaehlenNichtMit)
{
    struct Fall {
        RECTL a, b;
        int32_t ergebnis;
        RECTL schnitt;
    };
    const Fall faelle[] = {
        {{0, 0, 100, 100}, {50, 50, 150, 150}, 1, {50, 50, 100, 100}},
        {{0, 0, 100, 100}, {10, 20, 30, 40}, 1, {10, 20, 30, 40}},
        // Touching edges do not overlap.
        {{0, 0, 100, 100}, {100, 0, 200, 100}, 0, {0, 0, 0, 0}},
        {{0, 0, 100, 100}, {0, 100, 100, 200}, 0, {0, 0, 0, 0}},
        {{0, 0, 100, 100}, {99, 99, 200, 200}, 1, {99, 99, 100, 100}},
        // An empty rectangle meets nothing, even inside the other.
        {{0, 0, 100, 100}, {10, 10, 10, 50}, 0, {0, 0, 0, 0}},
        {{50, 50, 0, 0}, {0, 0, 100, 100}, 0, {0, 0, 0, 0}},
        {{-100, -100, -10, -10}, {-50, -50, 50, 50}, 1, {-50, -50, -10, -10}},
    };
    for (const auto& f : faelle) {
        // Filled with 7 beforehand, so that the zeros expected without an overlap prove that the
        // result was written and not just left alone.
        RECTL r{7, 7, 7, 7};
        // Compared as yes or no, so any value other than 0 passes as an overlap.
        EXPECT_EQ(drawing::schnittRechteck(r, f.a, f.b) != 0, f.ergebnis != 0);
        EXPECT_EQ((std::array{r.Left, r.Top, r.Right, r.Bottom}),
                  (std::array{f.schnitt.Left, f.schnitt.Top, f.schnitt.Right, f.schnitt.Bottom}));
    }
}

// ---- Start-up view and view fields ------------------------------------------------------

TEST_F(DeskAnsichtTest, InitformSetztStandardansicht)
{
    // 800 pixels put the standard width of 20000 mm exactly on the limit of the detail view, 25 mm
    // per pixel.
    setzeDesk(800, 500);
    // Values unlike the defaults, to show that initform() overwrites an existing view.
    ansicht().DeskBreite = 5000;
    ansicht().NullpunktX = 77;
    drawing::initform();
    EXPECT_EQ(ansicht().DeskBreite, 20000);
    // The width of 20000 leaves 2000 mm on either side of the 16000 mm roof.
    EXPECT_EQ(ansicht().NullpunktX, -2000);
    EXPECT_EQ(ansicht().NullpunktY, -2000);
    EXPECT_EQ(ansicht().DachBreite, 16000);
    EXPECT_EQ(ansicht().DachHoehe, 8000);
    EXPECT_EQ(ansicht().HScroll1, 20000);
    EXPECT_EQ(ansicht().Texti[1], "20000");
    EXPECT_EQ(ansicht().Texti[5], "16000");
    EXPECT_EQ(ansicht().mmProPixel, 25.0f);
    EXPECT_EQ(ansicht().Detailansicht, 1);
    // The lock must be open again at the end, or later entries in the fields would go unreported.
    EXPECT_EQ(ansicht().AnsichtSperre, 0);
    // While the fields are filled nothing is marked changed; the desk is shown at the end.
    EXPECT_EQ(log, QStringList({"hide", "allesneu", "zeigePDesk"}));
}

TEST_F(DeskAnsichtTest, AnsichtsfelderSpeichernIhrenWert)
{
    // The member pointer names the field that each text index must reach, so one loop covers all
    // rows. The texts may carry the leading blank that number texts use for a positive sign.
    struct Fall {
        int index;
        const char* text;
        int32_t DeskAnsicht::*feld;
        int32_t wert;
    };
    const Fall faelle[] = {
        {1, " 12750", &DeskAnsicht::DeskBreite, 12750},
        {3, "-1275", &DeskAnsicht::NullpunktX, -1275},
        {4, "-5", &DeskAnsicht::NullpunktY, -5},
        {5, "10000", &DeskAnsicht::DachBreite, 10000},
        {6, "5000", &DeskAnsicht::DachHoehe, 5000},
        {1, "2.5", &DeskAnsicht::DeskBreite, 2},      // halves to even
        {3, "12abc", &DeskAnsicht::NullpunktX, 12},   // leading number
        {4, "abc", &DeskAnsicht::NullpunktY, 0},
    };
    for (const auto& f : faelle) {
        drawing::resetState();
        // With the lock set, the values are stored without the reactions to a change, which
        // another test covers.
        ansicht().AnsichtSperre = 1;
        drawing::setzeTexti(f.index, QString::fromUtf8(f.text));
        EXPECT_EQ(ansicht().*(f.feld), f.wert) << f.text;
    }
    // A number the field cannot hold leaves it as it was.
    ansicht().DeskBreite = 777;
    // The number exceeds the largest 32-bit value, 2147483647. It must be refused, not cut down to
    // some other width.
    drawing::setzeTexti(1, "99999999999");
    EXPECT_EQ(ansicht().DeskBreite, 777);
}

TEST_F(DeskAnsichtTest, AnsichtsfelderMeldenAenderungenNurOhneSperre)
{
    setzeDesk(800, 400);
    // Values written under the lock are stored all the same: the height of 6000 turns up below in
    // the report for the new width.
    ansicht().AnsichtSperre = 1;
    drawing::setzeTexti(5, "12000");
    drawing::setzeTexti(6, "6000");
    EXPECT_TRUE(log.isEmpty());

    // Without the lock the two roof fields react differently: the width passes on both roof
    // measures, the height marks the project changed and redraws.
    ansicht().AnsichtSperre = 0;
    drawing::setzeTexti(5, "13000");
    EXPECT_EQ(log, QStringList({"dach 13000x6000"}));
    log.clear();
    drawing::setzeTexti(6, "6500");
    EXPECT_EQ(log, QStringList({"dirty", "allesneu"}));
    log.clear();
    // The same text again is no change.
    drawing::setzeTexti(6, "6500");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DeskAnsichtTest, RollbalkenSchreibtBreiteUndZeichnetNeu)
{
    setzeDesk(1000, 400);
    // Values outside the range are turned down with false, before anything is hidden or redrawn.
    EXPECT_FALSE(drawing::setzeHScroll1(999));
    EXPECT_FALSE(drawing::setzeHScroll1(32001));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(drawing::setzeHScroll1(15000));
    // The width is written as a number text, its sign a blank.
    EXPECT_EQ(ansicht().Texti[1], " 15000");
    EXPECT_EQ(ansicht().DeskBreite, 15000);
    EXPECT_EQ(ansicht().mmProPixel, 15.0f);
    // The log has no "dirty": changing the view width leaves the project unmarked.
    EXPECT_EQ(log, QStringList({"hide", "allesneu"}));
    log.clear();
    EXPECT_TRUE(drawing::setzeHScroll1(5000));
    EXPECT_EQ(ansicht().DeskBreite, 5000);
    EXPECT_EQ(log, QStringList({"hide", "allesneu"}));
}

// ---- Zoom command -----------------------------------------------------------------------

TEST_F(DeskAnsichtTest, ZoomSchritteUndGrenzen)
{
    // The two texts for the upper zoom limit differ by a single blank. Indexes 1 and 11 use the
    // one with two blanks, index 5 the other, and the comparison is exact.
    const QString gross2 = QStringLiteral("Keine weitere Vergrößerung  sinnvoll !");
    const QString gross1 = QStringLiteral("Keine weitere Vergrößerung sinnvoll !");
    const QString klein = QStringLiteral("Keine weitere Verkleinerung sinnvoll !");
    // Index 0 sets a fixed 25 mm per pixel; the others scale the width. 1 divides by 1.4 (20000
    // becomes 14286), 5 by 1.2 and 11 by 1.07; 2 multiplies by 1.3, 4 by 1.15, 6 by 1.003 and 12
    // by 1.05. Except for index 6, a result outside 1000 to 200000 is set to the limit and
    // reported.
    struct Fall {
        int index;
        int32_t vorher;
        int32_t nachher;
        QString meldung;
    };
    const Fall faelle[] = {
        {0, 16000, 20000, {}},       // 25 mm per pixel on 800 pixels
        {1, 20000, 14286, {}},
        {1, 1200, 1000, gross2},     // 857 raised to the limit
        {1, 1400, 1000, {}},         // exactly at the limit: no message
        {2, 10000, 13000, {}},
        {2, 180000, 200000, klein},  // 234000 lowered to the limit
        {4, 20000, 23000, {}},       // widens by 15 %
        {4, 180000, 200000, klein},
        {5, 12000, 10000, {}},
        {5, 1100, 1000, gross1},     // one blank before "sinnvoll"
        {6, 20000, 20060, {}},
        {6, 250000, 250750, {}},     // no limit
        {11, 10700, 10000, {}},
        {11, 1050, 1000, gross2},
        {12, 20000, 21000, {}},
        {12, 195000, 200000, klein},
        {7, 20000, 20000, {}},       // unknown index: re-centre and redraw only
    };
    for (const auto& f : faelle) {
        // The checks below expect one redraw and one status text per row, so no row may see the
        // records of the one before.
        neu();
        setzeDesk(800, 400);
        ansicht().DeskBreite = f.vorher;
        ansicht().NullpunktX = 1000;
        ansicht().NullpunktY = 500;
        drawing::machxy();
        // Half the width plus the zero point is the centre. From 20000 to 14286 it stays at 11000,
        // so the zero point moves from 1000 to about 3857. The height uses 0.5 * width because the
        // desk is 800 x 400; another desk shape needs another factor here.
        const double cxVorher = f.vorher / 2.0 + 1000;
        const double cyVorher = 0.5 * f.vorher / 2.0 + 500;

        drawing::m_bauteil_zoomin_Click(f.index);

        const QString was = QStringLiteral("Index %1 von %2").arg(f.index).arg(f.vorher);
        EXPECT_EQ(ansicht().DeskBreite, f.nachher) << qPrintable(was);
        const QStringList erwartet = f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung};
        EXPECT_EQ(ui->texts(), erwartet) << qPrintable(was);
        for (const auto& m : ui->messages) {
            EXPECT_EQ(m.buttons, platform::MsgButtons::Ok);
            EXPECT_EQ(m.title, "Tegrion");
        }
        // The view centre stays where it was.
        EXPECT_NEAR(ansicht().DeskBreite / 2.0 + ansicht().NullpunktX, cxVorher, 1.0) << qPrintable(was);
        EXPECT_NEAR(0.5 * ansicht().DeskBreite / 2.0 + ansicht().NullpunktY, cyVorher, 1.0) << qPrintable(was);
        // Fields written, redrawn once, scale reported.
        EXPECT_EQ(ansicht().Texti[1], zahlTextL(f.nachher)) << qPrintable(was);
        EXPECT_EQ(ansicht().Texti[3], zahlTextL(ansicht().NullpunktX)) << qPrintable(was);
        EXPECT_EQ(anzahl("allesneu"), 1) << qPrintable(was);
        EXPECT_EQ(status, QStringList{" m=" + zahlTextD(f.nachher / 800.0)}) << qPrintable(was);
        EXPECT_EQ(ansicht().AnsichtSperre, 0);
    }
}

TEST_F(DeskAnsichtTest, AnsichtZentrierenErreichtDetailansicht)
{
    // 40000 / 800 = 50 mm per pixel is too coarse for the detail view. Index 0 goes to 25, the
    // coarsest scale that still has it, so the scale must be recomputed after the width.
    setzeDesk(800, 500);
    ansicht().DeskBreite = 40000;
    drawing::machxy();
    EXPECT_EQ(ansicht().Detailansicht, 0);
    drawing::m_bauteil_zoomin_Click(0);
    EXPECT_EQ(ansicht().DeskBreite, 20000);
    EXPECT_EQ(ansicht().mmProPixel, 25.0f);
    EXPECT_EQ(ansicht().Detailansicht, 1);
}

// Index 3 fits the whole roof instead of scaling the width. The zero point comes from the fit, so
// the 4444 set beforehand must vanish and not be kept through re-centring. The figures match those
// of the fit with factor 0.
TEST_F(DeskAnsichtTest, GanzesDachErsetztZoomUndSchreibtFelder)
{
    struct Fall {
        int32_t deskB, deskH;
        const char *t1, *t3, *t4, *status;
    };
    const Fall faelle[] = {
        {1000, 400, " 12750", "-1275", "-5", " m= 12.75"},
        {600, 400, " 10200", "-100", "-90", " m= 17"},
    };
    for (const auto& f : faelle) {
        neu();
        setzeDesk(f.deskB, f.deskH);
        ansicht().DachBreite = 10000;
        ansicht().DachHoehe = 5000;
        ansicht().NullpunktX = 4444;
        drawing::m_bauteil_zoomin_Click(3);
        EXPECT_EQ(ansicht().Texti[1], f.t1);
        EXPECT_EQ(ansicht().Texti[3], f.t3);
        EXPECT_EQ(ansicht().Texti[4], f.t4);
        EXPECT_EQ(status, QStringList{f.status});
        // Writing the fields under the lock marks nothing changed.
        EXPECT_EQ(log, QStringList{"allesneu"});
        EXPECT_TRUE(ui->texts().isEmpty());
    }
}

// Without desk pixels there is no scale, so the step 14000 / 1.4 = 10000 is applied, but the view
// isn't re-centred and no scale is reported. The redraw still happens once.
TEST_F(DeskAnsichtTest, ZoomOhneDeskBreiteAendertNurDieBreite)
{
    setzeDesk(0, 0);
    ansicht().DeskBreite = 14000;
    ansicht().NullpunktY = 321;
    drawing::m_bauteil_zoomin_Click(1);
    EXPECT_EQ(ansicht().DeskBreite, 10000);
    EXPECT_EQ(ansicht().NullpunktY, 321);
    EXPECT_TRUE(status.isEmpty());
    EXPECT_EQ(anzahl("allesneu"), 1);
}
