/*
 * Checks the object that supplies numbered pictures, hands them out as pixmaps and stores a few
 * plain properties. getPicture and getToggle turn a number into a pixmap, the latter by way of a
 * mapping onto the array imgToggle returns. Pixels are compared to see what was drawn, cache keys
 * to see whether two numbers share one picture. The property tests send values through a
 * PropertyStore and back, and the last test writes the held pictures to disk.
 */
#include "common/TestSupport.h"
#include "controls/Picholder.h"
#include "platform/Ui.h"
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <gtest/gtest.h>

using controls::Picholder;

namespace {

// Pixels that were never drawn come back with alpha 0, which the tests use to recognise the
// transparent ground.
QColor pixelFarbe(const QPixmap& bild, int x, int y) { return bild.toImage().pixelColor(x, y); }

const QColor GriffUmriss(41, 41, 42), GriffFuellung(83, 83, 83), Orange(240, 170, 0);
const QColor HellUmriss(159, 159, 160), HellFuellung(191, 191, 191), DunkelFuellung(64, 64, 64);

} // namespace

TEST(Picholder, GetPictureHandsOutTheGripStripsTheBlinkPhaseAndTheMoveSymbol)
{
    Picholder ph;
    // Numbers 0 to 3 are the strip in its four directions and 4 to 7 the same shapes in orange.
    // The probe points mirror each other: in a strip 9 pixels high, row 5 of picture 0 becomes row
    // 8 - 5 = 3 in picture 3.
    const struct {
        int16_t i;
        QSize groesse;
        QPoint innen;     // a pixel inside the first triangle
        QColor fuellung;
    } faelle[] = {
        {0, {50, 9}, {6, 5}, GriffFuellung},
        {1, {9, 50}, {5, 6}, GriffFuellung},
        {2, {9, 50}, {3, 6}, GriffFuellung},
        {3, {50, 9}, {6, 3}, GriffFuellung},
        {4, {50, 9}, {6, 5}, Orange},
        {5, {9, 50}, {5, 6}, Orange},
        {6, {9, 50}, {3, 6}, Orange},
        {7, {50, 9}, {6, 3}, Orange},
        {14, {50, 9}, {6, 5}, Orange},
        {17, {50, 9}, {6, 3}, Orange},
    };
    for (const auto& f : faelle) {
        const QPixmap bild = ph.getPicture(f.i);
        // A null pixmap has no pixels to read, so the test has to stop here.
        ASSERT_FALSE(bild.isNull()) << f.i;
        EXPECT_EQ(bild.size(), f.groesse) << f.i;
        EXPECT_EQ(pixelFarbe(bild, f.innen.x(), f.innen.y()), f.fuellung) << f.i;
    }
    // The double line along the edge the arrows point away from.
    EXPECT_EQ(pixelFarbe(ph.getPicture(0), 25, 0), GriffUmriss);
    EXPECT_EQ(pixelFarbe(ph.getPicture(0), 25, 2), GriffUmriss);
    EXPECT_EQ(pixelFarbe(ph.getPicture(3), 25, 8), GriffUmriss);
    EXPECT_EQ(pixelFarbe(ph.getPicture(1), 0, 25), GriffUmriss);
    EXPECT_EQ(pixelFarbe(ph.getPicture(2), 8, 25), GriffUmriss);
    // Rows 0 and 2 carry the lines, and the row between them stays transparent. That gap makes the
    // line a double one.
    EXPECT_EQ(pixelFarbe(ph.getPicture(0), 25, 1).alpha(), 0);
    // Copies of a pixmap share the cache key, while a second drawing with the same pixels would
    // have its own. 14 therefore hands out the very picture of 4.
    EXPECT_EQ(ph.getPicture(4).cacheKey(), ph.getPicture(14).cacheKey());

    const QPixmap bewegen = ph.getPicture(8);
    EXPECT_EQ(bewegen.size(), QSize(16, 16));
    // The hot spot must lie on a drawn pixel of the symbol, so moving the drawing means moving the
    // constant too.
    EXPECT_EQ(pixelFarbe(bewegen, Picholder::BewegenHotSpot.x(), Picholder::BewegenHotSpot.y()), QColor(Qt::black));
}

TEST(Picholder, NumbersWithoutAPictureGiveANullPixmap)
{
    Picholder ph;
    // 9 to 13 lie between valid numbers and still have no picture, so a caller has to test for
    // null and not just compare with the highest number.
    for (int16_t i : {-1, 9, 10, 11, 12, 13, 18, 32767})
        EXPECT_TRUE(ph.getPicture(i).isNull()) << "getPicture " << i;
    for (int16_t i : {-1, 13, 100})
        EXPECT_TRUE(ph.getToggle(i).isNull()) << "getToggle " << i;
}

TEST(Picholder, GetToggleMapsItsNumbersOntoTheToggleArray)
{
    Picholder ph;
    const struct {
        int16_t i;
        // 0, 2, 3, 5 and 9 are redirected and the other numbers stand for themselves. 0, 9 and 10
        // all reach entry 10, while entries 3, 5 and 9 cannot be reached through getToggle.
        int j;
    } faelle[] = {{0, 10}, {2, 12}, {3, 2}, {5, 0}, {9, 10}, {1, 1}, {4, 4}, {6, 6}, {7, 7}, {8, 8},
                  {10, 10}, {11, 11}, {12, 12}};
    for (const auto& f : faelle) {
        const QPixmap bild = ph.getToggle(f.i);
        ASSERT_FALSE(bild.isNull()) << f.i;
        EXPECT_EQ(bild.cacheKey(), ph.imgToggle().at(f.j).cacheKey()) << f.i;
    }
    EXPECT_EQ(ph.getToggle(0).cacheKey(), ph.getToggle(9).cacheKey());
}

TEST(Picholder, TogglePicturesHaveTheirShapesAndColours)
{
    Picholder ph;
    // These are getToggle numbers, not array positions: row 0 looks at entry 10 and row 5 at entry
    // 0. Each row probes one point in the filled shape and one on its outline.
    const struct {
        int16_t i;
        QSize groesse;
        QPoint innen;
        QColor fuellung;
        QPoint rand;
        QColor umriss;
    } faelle[] = {
        // up/down: up triangle rows 2..6 around column 7
        {0, {16, 16}, {7, 5}, HellFuellung, {3, 6}, HellUmriss},
        {5, {16, 16}, {7, 5}, DunkelFuellung, {3, 6}, QColor(96, 96, 95)},
        {4, {16, 16}, {7, 10}, Qt::white, {7, 13}, QColor(0, 0, 8)},
        // left/right
        {2, {16, 16}, {5, 7}, HellFuellung, {6, 3}, HellUmriss},
        {3, {16, 16}, {10, 7}, DunkelFuellung, {9, 3}, QColor(96, 96, 95)},
        // diagonal
        {11, {16, 16}, {4, 4}, HellFuellung, {2, 2}, HellUmriss},
        {1, {16, 16}, {11, 11}, DunkelFuellung, {13, 13}, QColor(96, 96, 95)},
    };
    for (const auto& f : faelle) {
        const QPixmap bild = ph.getToggle(f.i);
        EXPECT_EQ(bild.size(), f.groesse) << f.i;
        EXPECT_EQ(pixelFarbe(bild, f.innen.x(), f.innen.y()), f.fuellung) << f.i;
        EXPECT_EQ(pixelFarbe(bild, f.rand.x(), f.rand.y()), f.umriss) << f.i;
        // The corner must stay transparent so that the surface below shows around the symbol.
        EXPECT_EQ(pixelFarbe(bild, 0, 0).alpha(), 0) << f.i;
    }
    EXPECT_EQ(ph.getToggle(6).size(), QSize(11, 10));
    EXPECT_EQ(ph.getToggle(8).size(), QSize(10, 11));
    EXPECT_EQ(ph.getToggle(7).size(), QSize(16, 16));
}

TEST(Picholder, StoredPropertiesWithTheirDefaultsAndChangeNotices)
{
    Picholder ph;
    EXPECT_EQ(ph.BackColor(), 0);
    EXPECT_EQ(ph.ForeColor(), 0);
    EXPECT_FALSE(ph.Enabled());
    EXPECT_EQ(ph.BackStyle(), 0);
    EXPECT_EQ(ph.BorderStyle(), 0);

    controls::PropertyStore leer;
    ph.writeProperties(leer);
    // Each value still equals its write default, so nothing is stored.
    EXPECT_TRUE(leer.isEmpty()) << leer.keys().join(",").toStdString();

    QSignalSpy spy(&ph, &Picholder::PropertyChanged);
    // BorderStyle is set first on purpose: the notices follow the order of the calls, the stored
    // keys further down the fixed order in writeProperties.
    ph.setBorderStyle(1);
    ph.setBackColor(255);
    ph.setEnabled(true);
    ph.setBackStyle(1);
    // The entries are read by position next, so a missing notice has to end the test here.
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.at(0).at(0).toString(), "BorderStyle");
    EXPECT_EQ(spy.at(1).at(0).toString(), "BackColor");

    controls::PropertyStore s;
    ph.writeProperties(s);
    EXPECT_EQ(s.keys(), QStringList({"BackColor", "Enabled", "BackStyle", "BorderStyle"}));

    Picholder zweiter;
    zweiter.readProperties(s);
    EXPECT_EQ(zweiter.BackColor(), 255);
    EXPECT_TRUE(zweiter.Enabled());
    EXPECT_EQ(zweiter.BackStyle(), 1);
    EXPECT_EQ(zweiter.BorderStyle(), 1);
    // ForeColor was never changed and so has no key. The reader fills it from the default.
    EXPECT_EQ(zweiter.ForeColor(), 0);
}

TEST(Picholder, ARestoreValueThatDoesNotFitLeavesTheMember)
{
    Picholder ph;
    // A value other than the default 0, so that keeping the member can be told from resetting it.
    ph.setBackStyle(2);
    controls::PropertyStore s;
    // 40000 exceeds the 16-bit maximum of 32767. The key is present, so the default is not used
    // either and the member keeps its 2. The lower-case spelling must still be found.
    s.write("backstyle", 40000);
    s.write("ForeColor", QString("rot"));
    // A good value after two bad ones shows that reading goes on past a failed conversion.
    s.write("BorderStyle", 3);
    ph.readProperties(s);
    EXPECT_EQ(ph.BackStyle(), 2);
    EXPECT_EQ(ph.ForeColor(), 0);
    EXPECT_EQ(ph.BorderStyle(), 3);
}

TEST(Picholder, DumpWritesEveryHeldPictureIntoTheCurrentFolder)
{
    testsupport::ScratchDir dir;
    // The scripted platform records the message dump shows, so it can be checked below.
    platform::ScopedScriptedUi ui;
    Picholder ph;
    // The expected count comes from the two containers, so adding a picture does not break the
    // test.
    const int n = static_cast<int>(ph.image1().size() + ph.imgToggle().size());
    EXPECT_EQ(ph.dump(), n);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, "DUMP" + QString::number(n));
    for (const char* name : {"image1_0.bmp", "image1_8.bmp", "image1_14.bmp", "ImgToggle_10.bmp", "ImgToggle_6.bmp"})
        EXPECT_TRUE(QFile::exists(dir.file(name))) << name;
    // Reading a file back shows that it holds a picture of the right size, not merely that it
    // exists.
    QImage gelesen(dir.file("image1_1.bmp"));
    EXPECT_EQ(gelesen.size(), QSize(9, 50));
}
