/*
 * Exercises the picture loader against a scratch folder that stands in for the network path. The
 * fixture resets the global state, writes small bitmaps of distinct size and colour, and passes a
 * name to the loader. The tests then compare three results: the name as the loader rewrote it, the
 * picture it delivered, and the cache entries it left in the shared drawing state. Files are often
 * deleted or replaced between two loads, so that the second result shows whether it came from disk
 * or from the cache.
 */
#include "common/TestSupport.h"
#include "core/Einstellungen.h"
#include "core/Protokoll.h"
#include "drawing/BildLader.h"
#include "drawing/DrawingState.h"
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A picture of its own size and colour, so a test can tell which file was loaded. The top-left
// pixel is marked to follow a quarter turn.
QImage bild(int w, int h, QColor farbe)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(farbe);
    img.setPixelColor(0, 0, Qt::white);
    return img;
}

// Encodes in memory, so the format comes from the argument alone and never from a file extension.
QByteArray kodiert(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// Gelb is used on disk only for the picture "vorsicht", so a yellow centre means the loader fell
// back to the warning picture.
const QColor Rot(200, 0, 0), Gruen(0, 160, 0), Blau(0, 0, 200), Gelb(230, 200, 0), Grau(90, 90, 90);

class BildLaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetEinstellungen();
        core::resetProtokoll();
        drawing::resetState();
        // Set after the resets, which would otherwise discard it. The trailing slash is part of
        // the value.
        core::einstellungen().NetzWerkPfad = scratch.path() + QStringLiteral("/");
        QDir().mkpath(scratch.file("bauteile"));
        QDir().mkpath(scratch.file("settings"));
        // Bitmaps under ".jpg" names: lossless, and the loader must go by content.
        legeBild("vorsicht", bild(11, 11, Gelb));
        legeBild("Holz20", bild(20, 60, Rot));
        legeBild("SchieneQ3", bild(30, 4, Grau));
        legeBild("modul", bild(10, 17, Blau));
    }
    void TearDown() override
    {
        core::resetEinstellungen();
        drawing::resetState();
    }
    void legeBild(const QString& name, const QImage& img, const char* format = "BMP")
    {
        testsupport::writeBytes(scratch.file("bauteile/" + name + ".jpg"), kodiert(img, format));
    }
    // Writes the substitute table and loads it at once; a second call in the same test replaces
    // the earlier table.
    void ersatz(const QByteArray& inhalt, const QString& ordner = "settings")
    {
        testsupport::writeBytes(scratch.file(ordner + "/ErsatzBilder.txt"), inhalt);
        LoadErsatzBilder();
    }
    // Loads name into a fresh target; returns the name as the loader left it.
    QString lade(QString name, QImage& ziel)
    {
        // The loader changes the name it is given, so the by-value parameter serves as its working
        // copy and is returned for checking.
        doLoadPicture(ziel, name);
        return name;
    }
    // Samples the centre because the pixel at 0,0 is white in every test picture.
    static QColor mitte(const QImage& img) { return img.pixelColor(img.width() / 2, img.height() / 2); }
    const drawing::BildSpeicher& sp() { return drawing::state().bilder; }

    testsupport::ScratchDir scratch;
};

TEST_F(BildLaderTest, EmptyNameGivesAnEmptyPictureAndCachesNothing)
{
    QImage ziel = bild(3, 3, Rot);
    EXPECT_EQ(lade("", ziel), "");
    EXPECT_TRUE(ziel.isNull());
    EXPECT_EQ(sp().ImgZahl, 0);
}

TEST_F(BildLaderTest, PictureFileIsLoadedOnceAndThenServedFromTheCache)
{
    QImage ziel;
    EXPECT_EQ(lade("modul", ziel), "modul");
    EXPECT_EQ(ziel.size(), QSize(10, 17));
    EXPECT_EQ(mitte(ziel), Blau);
    ASSERT_EQ(sp().ImgZahl, 1);
    // Cache entries count from 1, which is why other tests skip index 0 with mid(1).
    EXPECT_EQ(sp().ImgNames[1], "modul");

    // With the file gone, a blue picture can only come from the cache.
    QFile::remove(scratch.file("bauteile/modul.jpg"));
    QImage nochmal;
    lade("modul", nochmal);
    EXPECT_EQ(mitte(nochmal), Blau);
    EXPECT_EQ(sp().ImgZahl, 1);
}

TEST_F(BildLaderTest, JpegAndBitmapLoadUnderAnyName)
{
    legeBild("foto", bild(40, 30, Gruen), "JPG");
    QImage ziel;
    lade("foto", ziel);
    EXPECT_EQ(ziel.size(), QSize(40, 30));
    testsupport::writeBytes(scratch.file("bauteile/dachbild.bin"), kodiert(bild(8, 5, Rot), "BMP"));
    // A leading "*" marks the rest as a complete path, taken with its own extension instead of a
    // name in the component folder.
    lade("*" + scratch.file("bauteile/dachbild.bin"), ziel);
    EXPECT_EQ(ziel.size(), QSize(8, 5));
    EXPECT_EQ(mitte(ziel), Rot);
}

TEST_F(BildLaderTest, AliasNameIsLoadedAsItIs)
{
    QImage ziel;
    EXPECT_EQ(lade("SchieneQuer", ziel), "SchieneQ3");
    EXPECT_EQ(ziel.size(), QSize(30, 4));   // a name ending in "3" is never turned
    EXPECT_EQ(sp().ImgNames.value(1), "SchieneQ3");
}

TEST_F(BildLaderTest, NameEndingInQIsTheQuarterTurnedPicture)
{
    for (const char* name : {"Holz20Q", "Holz20q"}) {
        // Without the reset the second spelling would find "@Holz20" already cached and the turn
        // would not be tested again.
        drawing::resetState();
        QImage ziel;
        EXPECT_EQ(lade(name, ziel), "@Holz20");
        ASSERT_EQ(ziel.size(), QSize(60, 20));
        // Turned clockwise: the top-left corner of the source is now the top-right one.
        EXPECT_EQ(ziel.pixelColor(59, 0), QColor(Qt::white));
        EXPECT_EQ(ziel.pixelColor(0, 0), Rot);
        ASSERT_EQ(sp().ImgZahl, 1);
        EXPECT_EQ(sp().ImgNames[1], "@Holz20");   // the base picture is not cached
    }
}

TEST_F(BildLaderTest, TurnedCopyIsTakenFromTheCacheAndTheBaseFromTheCache)
{
    QImage ziel;
    lade("Holz20", ziel);
    // The base is cached but no longer on disk, so the turned copy must be made from the cached
    // one. Both stay cached, hence two entries.
    QFile::remove(scratch.file("bauteile/Holz20.jpg"));
    EXPECT_EQ(lade("@Holz20", ziel), "@Holz20");
    EXPECT_EQ(ziel.size(), QSize(60, 20));
    EXPECT_EQ(sp().ImgZahl, 2);
    EXPECT_EQ(lade("HolzbalkenQ", ziel), "@Holz20");   // alias, Q turn, then the cached copy
    EXPECT_EQ(sp().ImgZahl, 2);
}

TEST_F(BildLaderTest, StoredTurnedPictureIsUsedWithoutTurning)
{
    // The size 7 x 9 tells the cases apart: a turn of this file would give 9 x 7, a turn of
    // "Holz20" 60 x 20.
    legeBild("@Holz20", bild(7, 9, Gruen));
    QImage ziel;
    EXPECT_EQ(lade("Holz20Q", ziel), "@Holz20");
    EXPECT_EQ(ziel.size(), QSize(7, 9));
    EXPECT_EQ(mitte(ziel), Gruen);
}

TEST_F(BildLaderTest, FirstCacheLookUpHeedsLetterCase)
{
    QImage ziel;
    lade("modul", ziel);
    QFile::remove(scratch.file("bauteile/modul.jpg"));
    EXPECT_EQ(lade("MODUL", ziel), "MODUL");
    EXPECT_EQ(mitte(ziel), Gelb);   // not found: the warning picture
    // The miss adds a second entry, "MODUL", beside "modul".
    EXPECT_EQ(sp().ImgZahl, 2);
}

TEST_F(BildLaderTest, SubstituteMatchesIgnoringCaseAndTakesItsSpelling)
{
    // Both lines match "altesmodul" when case is ignored; the first one wins, so the result is
    // "modul" and not "Holz20".
    ersatz("ALTESMODUL=modul\r\nAltesModul=Holz20\r\n");
    QImage ziel;
    EXPECT_EQ(lade("altesmodul", ziel), "modul");
    EXPECT_EQ(mitte(ziel), Blau);
    EXPECT_EQ(sp().ImgNames.value(1), "modul");
    // The cache look-up after a substitution ignores case.
    ersatz("anders=MODUL\r\n");
    // "MODUL" now has no file to load and must be served by the cached "modul", so the count stays
    // at 1.
    QFile::remove(scratch.file("bauteile/modul.jpg"));
    EXPECT_EQ(lade("anders", ziel), "MODUL");
    EXPECT_EQ(mitte(ziel), Blau);
    EXPECT_EQ(sp().ImgZahl, 1);
}

TEST_F(BildLaderTest, SubstituteOfAMissingTurnBase)
{
    // "BalkenQ" asks for a turned "Balken", which has no file. The substitute "Holz20" is turned
    // instead, and the name becomes "@Holz20".
    ersatz("Balken=Holz20\r\n");
    QImage ziel;
    EXPECT_EQ(lade("BalkenQ", ziel), "@Holz20");
    EXPECT_EQ(ziel.size(), QSize(60, 20));
}

TEST_F(BildLaderTest, NothingFoundGivesTheWarningPictureCachedUnderTheName)
{
    QImage ziel = bild(2, 2, Rot);
    EXPECT_EQ(lade("gibtsnicht", ziel), "gibtsnicht");
    EXPECT_EQ(mitte(ziel), Gelb);
    EXPECT_EQ(lade("fehltQ", ziel), "@fehlt");
    EXPECT_EQ(mitte(ziel), Gelb);
    EXPECT_EQ(sp().ImgNames.mid(1), QStringList({"gibtsnicht", "@fehlt"}));
    // Later requests do not touch the disk.
    legeBild("gibtsnicht", bild(4, 4, Gruen));
    lade("gibtsnicht", ziel);
    EXPECT_EQ(mitte(ziel), Gelb);
}

TEST_F(BildLaderTest, UnreadablePictureFileCountsAsMissing)
{
    testsupport::writeBytes(scratch.file("bauteile/kaputt.jpg"), "kein Bild");
    // An unreadable file under the full name must not stop the loader from turning the base
    // "kaputt".
    testsupport::writeBytes(scratch.file("bauteile/kaputtQ.jpg"), QByteArray(100, '\0'));
    testsupport::writeBytes(scratch.file("bauteile/kaputt2.jpg"), "auch kein Bild");
    ersatz("kaputt2=modul\r\n");

    QImage ziel = bild(5, 5, Rot);
    EXPECT_EQ(lade("kaputt", ziel), "kaputt");
    EXPECT_EQ(mitte(ziel), Gelb);   // the warning picture, not the previous one
    EXPECT_EQ(lade("kaputt2", ziel), "modul");
    EXPECT_EQ(mitte(ziel), Blau);
    legeBild("kaputt", bild(6, 3, Gruen));   // the base of "kaputtQ" is readable now
    // Drops the warning picture cached under "kaputt", which would otherwise hide the file just
    // written. The substitute table is then loaded again.
    drawing::resetState();
    LoadErsatzBilder();
    EXPECT_EQ(lade("kaputtQ", ziel), "@kaputt");
    EXPECT_EQ(ziel.size(), QSize(3, 6));
}

TEST_F(BildLaderTest, WithoutTheWarningPictureTheTargetIsEmptyAndNothingIsCached)
{
    QFile::remove(scratch.file("bauteile/vorsicht.jpg"));
    QImage ziel = bild(5, 5, Rot);
    lade("gibtsnicht", ziel);
    EXPECT_TRUE(ziel.isNull());
    EXPECT_EQ(sp().ImgZahl, 0);
    // Since the failure was not cached, a file that appears later is found, unlike after a cached
    // warning picture.
    legeBild("gibtsnicht", bild(4, 4, Gruen));
    lade("gibtsnicht", ziel);
    EXPECT_EQ(mitte(ziel), Gruen);
}

TEST_F(BildLaderTest, KelmoIsReadFromItsBitmap)
{
    testsupport::writeBytes(scratch.file("bauteile/Kelmo4.bmp"), kodiert(bild(9, 9, Gruen), "BMP"));
    QImage ziel;
    EXPECT_EQ(lade("Kelmo", ziel), "Kelmo");
    EXPECT_EQ(mitte(ziel), Gruen);
}

TEST_F(BildLaderTest, RemovedCacheEntryIsLoadedAgain)
{
    const QString pfad = scratch.file("bauteile/dach.bmp");
    testsupport::writeBytes(pfad, kodiert(bild(4, 4, Rot), "BMP"));
    QImage ziel;
    lade("*" + pfad, ziel);
    lade("modul", ziel);
    testsupport::writeBytes(pfad, kodiert(bild(4, 4, Gruen), "BMP"));
    removeFromImgNames(pfad);   // finds the entry "*" + path
    // The remaining entry moves up to index 1, and the reloaded roof picture is appended behind
    // it.
    EXPECT_EQ(sp().ImgZahl, 1);
    lade("*" + pfad, ziel);
    EXPECT_EQ(mitte(ziel), Gruen);
    lade("modul", ziel);
    EXPECT_EQ(mitte(ziel), Blau);
    EXPECT_EQ(sp().ImgNames.mid(1), QStringList({"modul", "*" + pfad}));
    removeFromImgNames("gibtsnicht");
    EXPECT_EQ(sp().ImgZahl, 2);
}

TEST_F(BildLaderTest, SubstituteFileWithLineFeedsReadsLikeOneWithCrLf)
{
    struct Zeile {
        QString name, ersatz;
    };
    // Copies the entries, because the next call of ersatz overwrites the table. Entries count from
    // 1, like the cache.
    auto tabelle = [this] {
        std::vector<Zeile> t;
        for (int32_t i = 1; i <= sp().ErsatzBildZahl; ++i)
            t.push_back({sp().ErsatzBildListe[static_cast<size_t>(i)].Name,
                         sp().ErsatzBildListe[static_cast<size_t>(i)].Ersatz});
        return t;
    };
    ersatz("a=b=c\r\n x = y \r\n\"q=r\"\r\nohne\r\n\r\n");
    const auto crlf = tabelle();
    ersatz("a=b=c\n x = y \n\"q=r\"\nohne\n\n");
    const auto lf = tabelle();
    // The blank last line counts as an entry too, with both name and substitute empty.
    ASSERT_EQ(crlf.size(), 5u);
    ASSERT_EQ(lf.size(), 5u);
    // Split at the first "=", nothing trimmed.
    EXPECT_EQ(crlf[0].name, "a");
    EXPECT_EQ(crlf[0].ersatz, "b=c");
    EXPECT_EQ(crlf[1].name, " x ");
    EXPECT_EQ(crlf[1].ersatz, " y ");
    EXPECT_EQ(crlf[2].name, "\"q");
    EXPECT_EQ(crlf[3].name, "");   // no "=": the whole line is the substitute
    EXPECT_EQ(crlf[3].ersatz, "ohne");
    EXPECT_EQ(crlf[4].ersatz, "");
    // With LF line ends each line is trimmed and loses one pair of quotes first.
    EXPECT_EQ(lf[0].ersatz, "b=c");
    // " x = y " is trimmed to "x = y" before the split, so only the blanks next to "=" survive.
    EXPECT_EQ(lf[1].name, "x ");
    EXPECT_EQ(lf[1].ersatz, " y");
    EXPECT_EQ(lf[2].name, "q");
    EXPECT_EQ(lf[2].ersatz, "r");
    EXPECT_EQ(lf[3].ersatz, "ohne");
    EXPECT_EQ(lf[4].ersatz, "");
    EXPECT_EQ(suchErsatzBild("A"), "b=c");
    // The result equals the argument because a name without a match is returned unchanged.
    EXPECT_EQ(suchErsatzBild("ohne"), "ohne");   // entries without a name match no name
}

TEST_F(BildLaderTest, SubstituteFileOfTheComponentFolderWhenSettingsHasNone)
{
    ersatz("x=modul\r\n", "bauteile");
    EXPECT_EQ(suchErsatzBild("X"), "modul");
    // Both folders now hold a table, and the one in settings takes precedence.
    testsupport::writeBytes(scratch.file("settings/ErsatzBilder.txt"), "x=Holz20\r\n");
    LoadErsatzBilder();
    EXPECT_EQ(suchErsatzBild("x"), "Holz20");
    QFile::remove(scratch.file("settings/ErsatzBilder.txt"));
    QFile::remove(scratch.file("bauteile/ErsatzBilder.txt"));
    // With neither file present, loading empties the table instead of keeping the old entries.
    LoadErsatzBilder();
    EXPECT_EQ(sp().ErsatzBildZahl, 0);
    EXPECT_EQ(suchErsatzBild("x"), "x");
}

TEST_F(BildLaderTest, BildGivesThePathOfAnExistingFile)
{
    EXPECT_EQ(Bild(scratch.file("bauteile/modul.jpg")), scratch.file("bauteile/modul.jpg"));
    EXPECT_EQ(Bild(scratch.file("bauteile/fehlt.jpg")), "");
}

} // namespace
