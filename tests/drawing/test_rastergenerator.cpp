/*
 * Turns texts into raster values, draws background tiles from them and writes the tiles out as
 * image series. standardTexte() supplies a set that leseRasterWerte accepts; the values it returns
 * go to rasterKachel for a single tile or to schreibeRasterSerie for a whole directory. The four
 * line routines are tried separately on a small bare image, and the refusal test spoils one text
 * at a time. The tests share nothing but standardTexte().
 */
#include "common/TestSupport.h"
#include "drawing/Rastergenerator.h"
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The values are positional: file stem, tile size, large spacing, small spacing, background, then
// the two line colours. As they are all strings, reordering the members of RasterTexte would still
// compile and silently shift them.
drawing::RasterTexte standardTexte()
{
    return {QStringLiteral("back1"), QStringLiteral("100"), QStringLiteral("20"), QStringLiteral("10"),
            QStringLiteral("&HFFE97F"), QStringLiteral("&HA0A0A0"), QStringLiteral("&HA0A0A0")};
}

TEST(Rastergenerator, ASeriesWrites20TilesAndTheirJpegCopies)
{
    QTemporaryDir ordner;
    const auto werte = drawing::leseRasterWerte(standardTexte(), nullptr);
    ASSERT_TRUE(werte);
    EXPECT_EQ(werte->hintergrund, QColor(0x7F, 0xE9, 0xFF));   // &H: blue, green, red
    // Both series go into the same directory under the same names, so the second pass has to
    // overwrite the first: the count at the end stays 40 instead of growing to 80.
    for (const bool diagonal : {false, true}) {
        SCOPED_TRACE(diagonal);
        QString fehler;
        const QStringList namen = drawing::schreibeRasterSerie(*werte, diagonal, ordner.path(), &fehler);
        // 20 tiles with two files each. A tile's name is followed directly by that of its copy,
        // which has a leading underscore.
        ASSERT_EQ(namen.size(), 40) << fehler.toStdString();
        EXPECT_EQ(namen.first(), QStringLiteral("back1111.jpg"));
        EXPECT_EQ(namen.at(1), QStringLiteral("_back1111.jpg"));
        EXPECT_EQ(namen.last(), QStringLiteral("_back1225.jpg"));
        // The file without the underscore holds BMP data in spite of its .jpg ending, so the test
        // looks at the leading bytes and not at the name.
        const QByteArray bmp = testsupport::readBytes(ordner.filePath(QStringLiteral("back1225.jpg")));
        const QByteArray jpg = testsupport::readBytes(ordner.filePath(QStringLiteral("_back1225.jpg")));
        EXPECT_TRUE(bmp.startsWith("BM"));
        EXPECT_TRUE(jpg.startsWith("\xFF\xD8"));   // a real JPEG
        EXPECT_EQ(QImage::fromData(bmp).size(), QSize(100, 100));
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files).size(), 40);   // the other series replaced
    }
}

TEST(Rastergenerator, LinesOfTheOrthogonalRaster)
{
    drawing::RasterWerte w = *drawing::leseRasterWerte(standardTexte(), nullptr);
    w.rasterKlein = 1000;   // the small raster only at 0
    // The small raster still draws its line at 0; with equal colours it does not matter which
    // raster paints that line last.
    w.farbeKlein = w.farbeGross;
    const QRgb grau = w.farbeGross.rgb();
    const QRgb hg = w.hintergrund.rgb();
    // Pitch 1: solid lines at 0, 20, ..., 80 (100 lies outside the tile).
    const QImage voll = drawing::rasterKachel(w, 1, 1, 1, false);
    for (int y : {0, 20, 40, 60, 80})
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(voll.pixel(x, y), grau) << x << "," << y;
    // Row 10 would carry a line if the small spacing were still 10, and column 5 keeps clear of
    // the vertical lines.
    EXPECT_EQ(voll.pixel(5, 10), hg);
    EXPECT_EQ(voll.pixel(5, 99), hg);
    // Pitch 2: every second pixel along a line.
    const QImage punkte = drawing::rasterKachel(w, 1, 2, 1, false);
    EXPECT_EQ(punkte.pixel(40, 20), grau);
    // Column 41 is odd and lies on no vertical line, so it shows the gap in the horizontal line;
    // (20,41) shows the same for a vertical one.
    EXPECT_EQ(punkte.pixel(41, 20), hg);
    EXPECT_EQ(punkte.pixel(20, 41), hg);
    // Thickness 2 is two pixels wide.
    const QImage dick = drawing::rasterKachel(w, 2, 1, 1, false);
    // A line at 20 with thickness 2 covers rows 20 and 21, growing away from the origin.
    EXPECT_EQ(dick.pixel(50, 21), grau);
    EXPECT_EQ(dick.pixel(50, 22), hg);
}

TEST(Rastergenerator, DottedLineRoutinesDrawAtLeastOnePoint)
{
    QImage bild(10, 10, QImage::Format_RGB32);
    const auto schwarz = [&] {
        int n = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                n += bild.pixel(x, y) == qRgb(0, 0, 0);
        return n;
    };
    struct Fall {
        const char* was;
        // The four routines have the same signature, so one table can drive them through a
        // function pointer.
        void (*linie)(QImage&, int32_t, int32_t, int32_t, int32_t, int32_t, QColor, int);
        int32_t x0, y0, x1, y1, abstand;
        int punkte;
        QPoint letzter;
    };
    // Points start at the first end and advance by the pitch: 0, 3, 6, 9 gives 4 points. The
    // rising line starts at y1 and climbs: (0,9), (3,6), (6,3), (9,0).
    const Fall faelle[] = {
        {"horizontal every 3", drawing::xhline, 0, 2, 10, 2, 3, 4, {9, 2}},
        {"vertical, pitch 0 counts as 1", drawing::xvline, 4, 0, 4, 10, 0, 10, {4, 9}},
        {"falling", drawing::xsline, 0, 0, 10, 10, 2, 5, {8, 8}},
        {"rising from the end y", drawing::xtline, 0, 0, 10, 9, 3, 4, {9, 0}},
        {"no length: one point", drawing::xhline, 5, 5, 5, 5, 1, 1, {5, 5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        bild.fill(Qt::white);
        f.linie(bild, f.x0, f.y0, f.x1, f.y1, f.abstand, Qt::black, 1);
        EXPECT_EQ(schwarz(), f.punkte);
        EXPECT_EQ(bild.pixel(f.letzter), qRgb(0, 0, 0));
    }
}

TEST(Rastergenerator, UnusableValuesAreRefusedWithAMessage)
{
    struct Fall {
        const char* was;
        void (*aendere)(drawing::RasterTexte&);
        const char* meldung;
    };
    // Each row spoils exactly one field of a valid set, so the refusal can only come from that
    // field. The text fragment tells which check answered; a stem of one blank counts as empty.
    const Fall faelle[] = {
        {"spacing 0", [](drawing::RasterTexte& t) { t.rasterGross = QStringLiteral("0"); }, "Rasterabst"},
        {"negative small spacing", [](drawing::RasterTexte& t) { t.rasterKlein = QStringLiteral("-5"); }, "Rasterabst"},
        {"spacing no number", [](drawing::RasterTexte& t) { t.rasterKlein = QStringLiteral("abc"); }, "Rasterabst"},
        {"size 0", [](drawing::RasterTexte& t) { t.groesse = QStringLiteral("0"); }, "Pixel Breite/Hoch"},
        {"size no number", [](drawing::RasterTexte& t) { t.groesse = QString(); }, "Pixel Breite/Hoch"},
        {"stem with a folder", [](drawing::RasterTexte& t) { t.stamm = QStringLiteral("../back"); }, "Dateiname"},
        {"stem with a backslash", [](drawing::RasterTexte& t) { t.stamm = QStringLiteral("a\\b"); }, "Dateiname"},
        {"empty stem", [](drawing::RasterTexte& t) { t.stamm = QStringLiteral(" "); }, "Dateiname"},
        {"colour no number", [](drawing::RasterTexte& t) { t.farbeKlein = QStringLiteral("&Hxyz"); }, "Farben"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        drawing::RasterTexte t = standardTexte();
        f.aendere(t);
        QString meldung;
        EXPECT_FALSE(drawing::leseRasterWerte(t, &meldung));
        EXPECT_TRUE(meldung.contains(QString::fromUtf8(f.meldung))) << meldung.toStdString();
    }
}

} // namespace
