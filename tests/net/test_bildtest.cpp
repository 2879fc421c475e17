// The picture test window: slider tables by the examples, the 24-bit question with its
// messages and protocol lines, and pictures of different size left alone.
#include "common/TestSupport.h"
#include "core/CoreState.h"
#include "core/Protokoll.h"
#include "net/Bildtest.h"
#include "net/ui/Form2.h"
#include "platform/Ui.h"
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using net::Bildtest;

// A 24-bit picture whose bytes run 0, 1, ... 255, 0, ... row by row.
QImage verlauf(int breite = 16, int hoehe = 16, QImage::Format format = QImage::Format_RGB888)
{
    // The count runs over bytesPerLine, padding included, so a value's place follows from the row
    // length alone. An 8 x 8 picture at 32 bits has 8 rows of 32 bytes, just enough to hold each
    // value from 0 to 255 once.
    QImage b(breite, hoehe, format);
    int n = 0;
    for (int y = 0; y < b.height(); ++y) {
        uchar* z = b.scanLine(y);
        for (qsizetype x = 0; x < b.bytesPerLine(); ++x)
            z[x] = static_cast<uchar>(n++ % 256);
    }
    return b;
}

uchar byteVon(const QImage& b, int wert)
{
    // verlauf puts the value v at byte v of the first rows.
    const qsizetype zeile = b.bytesPerLine();
    // In the 16 wide 24-bit picture a row has 48 bytes, so value 200 is in row 4 at byte 8 (4 * 48
    // + 8).
    return b.constScanLine(static_cast<int>(wert / zeile))[wert % zeile];
}

Bildtest mitBild(const QImage& b)
{
    // All three pictures start with the same size and format, because MakeBitmap leaves a target
    // alone when its source differs in either.
    Bildtest t;
    t.bild1 = b;
    t.bild2 = b;
    t.bild3 = b;
    return t;
}

QStringList protokollZeilen()
{
    QStringList z;
    for (const QString& s : core::protokoll().zeilen())
        z << s;
    return z;
}

// The protocol is shared by the whole program, so it is emptied before and after each test; the
// line counts below depend on that. The scripted ui records the message boxes and answers them.
class BildtestTest : public ::testing::Test {
protected:
    void SetUp() override { core::protokoll().zuruecksetzen(); }
    void TearDown() override { core::protokoll().zuruecksetzen(); }
    platform::ScopedScriptedUi ui;
};

TEST_F(BildtestTest, SliderTablesGiveTheExamples)
{
    struct Fall {
        int hell, kontr, ein;
        int nachHell, nachKontr;   // Picture2, Picture3
    };
    // At brightness 127 the inputs 108 and 109 mark the upper end: the first still gives 252, the
    // second 255.
    const Fall faelle[] = {
        {90, 0, 200, 202, 127},    // contrast 0: uniform grey
        {127, 0, 100, 234, 127},
        {127, 0, 108, 252, 127},
        {127, 0, 109, 255, 127},
        {0, 0, 200, 0, 127},       // brightness 0: black
        {90, 127, 89, 90, 1},      // 89 becomes 90 by brightness, then 1 by contrast
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.hell << "/" << f.kontr << "/" << f.ein);
        Bildtest t = mitBild(verlauf());
        // Setting the contrast value directly runs no pass. The brightness move that follows
        // applies both tables, brightness from Picture1 to Picture2 and then contrast from
        // Picture2 to Picture3.
        t.HScroll2 = f.kontr;
        t.HScroll1_Change(f.hell);
        EXPECT_EQ(byteVon(t.bild2, f.ein), f.nachHell);
        EXPECT_EQ(byteVon(t.bild3, f.ein), f.nachKontr);
        // Picture1 must stay as loaded, since it is the source of every brightness move; otherwise
        // repeated moves would add up.
        EXPECT_EQ(t.bild1, verlauf());
    }
    // Contrast 127 alone (brightness 90 keeps 89, 90, 164, 165 apart from the table's input).
    const auto k = drawing::kontrastTabelle(127);
    EXPECT_EQ(k[89], 0);
    EXPECT_EQ(k[90], 1);
    EXPECT_EQ(k[164], 253);
    EXPECT_EQ(k[165], 255);
    const auto h = drawing::helligkeitsTabelle(90);
    EXPECT_EQ(h[200], 202);
}

TEST_F(BildtestTest, ContrastFollowsPictureTwoAndCaptionShowsBothValues)
{
    Bildtest t = mitBild(verlauf());
    t.HScroll1_Change(127);
    EXPECT_EQ(t.caption, "Bri: 127 Kon: 0");
    t.HScroll2_Change(127);
    EXPECT_EQ(t.caption, "Bri: 127 Kon: 127");
    // Picture3 is the contrast table over Picture2, not over Picture1.
    const auto k = drawing::kontrastTabelle(127);
    // Brightness 127 changes the value 50 first, so reading Picture1 by mistake would look up
    // another table entry.
    EXPECT_EQ(byteVon(t.bild3, 50), k[byteVon(t.bild2, 50)]);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(BildtestTest, ThirtyTwoBitPictureAsksOnceAndAfterNoChangesNothing)
{
    const QImage b32 = verlauf(16, 16, QImage::Format_RGB32);
    Bildtest t = mitBild(b32);
    // One answer for each box in order: two notices, then the question.
    ui->answers = {platform::Ok, platform::Ok, platform::No};
    t.HScroll1_Change(127);
    ASSERT_EQ(ui->messages.size(), 3);
    EXPECT_EQ(ui->messages[0].text, "Es werden nur 24-Bit Bitmaps unterstützt - das System hat: 32");
    EXPECT_EQ(ui->messages[1].text, "Eine korrekte Helligkeits- und Kontrastdarstellung ist so nicht möglich !");
    EXPECT_EQ(ui->messages[2].text, "Versuchen?");
    EXPECT_EQ(ui->messages[2].buttons, platform::MsgButtons::YesNo);
    // The answer is kept in antwort, 1 after No and 6 after Yes, and decides later moves without
    // asking again.
    EXPECT_EQ(t.antwort, 1);
    EXPECT_EQ(t.bild2, b32);
    EXPECT_EQ(t.bild3, b32);
    // The brightness move applied two tables: the question for the first, a line for the second.
    QStringList z = protokollZeilen();
    ASSERT_EQ(z.size(), 2);
    EXPECT_TRUE(z[0].endsWith("24bit Warnung erteilt"));
    EXPECT_TRUE(z[1].endsWith("MakeBitmap nur 24bit...(hat 32)"));

    core::protokoll().zuruecksetzen();
    // The brightness move applies two tables and the contrast move one, which makes three protocol
    // lines and no further box.
    t.HScroll1_Change(50);
    t.HScroll2_Change(50);
    EXPECT_EQ(ui->messages.size(), 3);
    z = protokollZeilen();
    // Three equal lines in a row are kept as one that counts the two repeats.
    ASSERT_EQ(z.size(), 1);
    EXPECT_TRUE(z[0].contains(" 2.mal: ") && z[0].endsWith("MakeBitmap nur 24bit...(hat 32)"));
    EXPECT_EQ(t.bild2, b32);
    EXPECT_EQ(t.bild3, b32);
}

TEST_F(BildtestTest, ThirtyTwoBitPictureAfterYesIsMappedByteByByte)
{
    const QImage b32 = verlauf(8, 8, QImage::Format_RGB32);
    Bildtest t = mitBild(b32);
    ui->answers = {platform::Ok, platform::Ok, platform::Yes};
    t.HScroll2 = 127;
    t.HScroll1_Change(127);
    EXPECT_EQ(t.antwort, 6);
    const auto h = drawing::helligkeitsTabelle(127);
    // Byte 3 is the unused fourth byte of the first 32-bit pixel. It is mapped like the colour
    // bytes, as the table is applied without regard to pixels.
    for (int i : {0, 3, 100, 200})
        EXPECT_EQ(byteVon(t.bild2, i), h[byteVon(b32, i)]) << i;
}

TEST_F(BildtestTest, PicturesOfDifferentSizeOrFormatAreLeftAlone)
{
    struct Fall {
        const char* name;
        QImage quelle;
    };
    // The picture 15 wide is the close case: its 45 bytes are padded to 48, the same row length as
    // for 16 wide, so comparing row lengths would not tell them apart.
    const Fall faelle[] = {
        {"kleiner", verlauf(8, 8)},
        {"groesser", verlauf(32, 32)},
        {"schmaler", verlauf(15, 16)},
        {"anderes Format", verlauf(16, 16, QImage::Format_Grayscale8)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Bildtest t;
        QImage ziel = verlauf();
        // Brightness 0 turns every value to 0, so even a partly written target would differ from
        // the gradient.
        t.tabelle = drawing::helligkeitsTabelle(0);
        t.MakeBitmap(ziel, f.quelle);
        EXPECT_EQ(ziel, verlauf());
    }
}

TEST_F(BildtestTest, WindowLoadsTheTestPictureAsTwentyFourBitAndFollowsTheSliders)
{
    // The folder and the picture must exist before the window is built, because its constructor
    // already loads the picture.
    testsupport::ScratchDir arbeit;
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(QColor(200, 100, 50));
    ASSERT_TRUE(bild.save(arbeit.file("ziegel4.jpg"), "JPG"));
    net::Form2 w;
    EXPECT_EQ(w.windowTitle(), "Form2");
    ASSERT_FALSE(w.logik().bild1.isNull());
    // The file was saved from a 32-bit picture. Conversion to 24 bits on loading is what keeps the
    // slider moves below free of the question.
    EXPECT_EQ(w.logik().bild1.format(), QImage::Format_RGB888);
    EXPECT_EQ(w.logik().bild1.size(), QSize(40, 30));
    w.HScroll1->setValue(90);
    EXPECT_EQ(w.windowTitle(), "Bri: 90 Kon: 0");
    // Contrast 0: Picture3 is grey 127 whatever the brightness.
    EXPECT_EQ(w.logik().bild3.pixelColor(5, 5), QColor(127, 127, 127));
    EXPECT_FALSE(w.Picture3->pixmap().isNull());
    w.HScroll2->setValue(127);
    EXPECT_EQ(w.windowTitle(), "Bri: 90 Kon: 127");
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Without the file the pictures stay null, and a slider move must neither create one nor raise the
// 24-bit question.
TEST_F(BildtestTest, WindowWithoutThePictureLeavesTheBoxesEmpty)
{
    testsupport::ScratchDir arbeit;
    net::Form2 w;
    EXPECT_TRUE(w.logik().bild1.isNull());
    EXPECT_TRUE(w.Picture1->pixmap().isNull());
    w.HScroll1->setValue(10);
    EXPECT_TRUE(w.logik().bild2.isNull());
    EXPECT_TRUE(ui->messages.isEmpty());
}

} // namespace
