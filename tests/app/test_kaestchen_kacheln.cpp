/*
 * Checks the option and layer boxes against the option model, and the tiled background against the
 * tile files it is built from. Box changes travel both ways: a click runs a handler that writes
 * the model, and a change in the model sets the box. For the background, a grey tile is written to
 * disk, loaded through the Kacheln service, passed through the brightness and contrast tables and
 * laid over the desk and the bars. Both fixtures build a fresh window for each test and attach the
 * object under test to it.
 */
#include "AppTestSupport.h"
#include "app/Hintergrund.h"
#include "app/Optionskaestchen.h"
#include "app/Steuerelemente.h"
#include "common/TestSupport.h"
#include "core/Protokoll.h"
#include "drawing/Helligkeit.h"
#include "drawing/LayerTabellen.h"
#include "drawing/ui/DeskSzene.h"
#include <QDir>
#include <QTest>

namespace {

using apptest::frisch;

class KaestchenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        w = std::make_unique<app::MDIForm1>();
        k = new app::Optionskaestchen(*w);
        w->resize(1200, 800);
        w->show();
    }
    void TearDown() override
    {
        w.reset();
        frisch();
    }
    // Clicks the middle of the widget, with the left button unless another is given.
    void klick(QWidget* z, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(z, b, {}, z->rect().center()); }

    std::unique_ptr<app::MDIForm1> w;
    app::Optionskaestchen* k = nullptr;
};

TEST_F(KaestchenTest, BoxesExistWhereTheOptionsDoAndStartAsTheModel)
{
    for (int i = 0; i <= core::OptionenModell::XCheckMax; ++i) {
        SCOPED_TRACE(i);
        // Presence is compared before the box is used, since the array holds null where the model
        // has no option with that number.
        ASSERT_EQ(k->XCheck[i] != nullptr, core::OptionenModell::ois(i));
        if (k->XCheck[i]) {
            EXPECT_EQ(k->XCheck[i]->isChecked(), core::optionen().xcheck(i) == 1);
        }
    }
    // Box 11 exists but stays hidden, so existing and being visible are two separate things here.
    EXPECT_FALSE(k->XCheck[11]->isVisible());
    EXPECT_TRUE(k->XCheck[10]->isChecked());
    // Of the 13 layers only number 9 starts switched off.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(k->CLayer[i]->checkState(), i == 9 ? Qt::Unchecked : Qt::Checked) << i;
    EXPECT_TRUE(w->cx[2]->isAncestorOf(k->XCheck[0]));
    EXPECT_TRUE(w->cx[5]->isAncestorOf(k->XCheck[8]));
}

TEST_F(KaestchenTest, LayerBoxesAreTriStateViewsOfTheModelBothWays)
{
    core::OptionenModell& o = core::optionen();
    // Model to box.
    const std::pair<int, Qt::CheckState> werte[] = {{2, Qt::PartiallyChecked}, {0, Qt::Unchecked}, {1, Qt::Checked}};
    for (const auto& [wert, zustand] : werte) {
        o.setzeCLayer(4, wert);
        EXPECT_EQ(k->CLayer[4]->checkState(), zustand) << wert;
    }
    o.setzeCLayerAktiv(4, false);
    EXPECT_FALSE(k->CLayer[4]->isEnabled());
    o.setzeCLayerAktiv(4, true);

    // Box to model: a left click switches off to on and any other state off; the right
    // button locks.
    struct Fall {
        int vorher;
        Qt::MouseButton taste;
        int nachher;
    };
    const Fall faelle[] = {
        {0, Qt::LeftButton, 1}, {1, Qt::LeftButton, 0}, {2, Qt::LeftButton, 0},
        {0, Qt::RightButton, 2}, {1, Qt::RightButton, 2},
    };
    for (const Fall& f : faelle) {
        // Gives every case its own number in a failure message: the old value times ten plus Qt's
        // button value, so 21 is a left click on a locked box.
        SCOPED_TRACE(f.vorher * 10 + static_cast<int>(f.taste));
        o.setzeCLayer(6, f.vorher);
        klick(k->CLayer[6], f.taste);
        EXPECT_EQ(o.clayer(6), f.nachher);
        EXPECT_EQ(k->CLayer[6]->checkState(), app::LayerKaestchen::zustandFuer(f.nachher));
    }

    // The label: a grey box becomes unchecked.
    o.setzeCLayer(6, 2);
    // The label follows the same left click rule as the box: 2 goes to 0, and the next click takes
    // 0 to 1.
    klick(k->LCheck3[6]);
    EXPECT_EQ(o.clayer(6), 0);
    klick(k->LCheck3[6]);
    EXPECT_EQ(o.clayer(6), 1);
}

TEST_F(KaestchenTest, OptionBoxesAndTheirLabelsRunTheOptionsHandler)
{
    core::OptionenModell& o = core::optionen();
    klick(k->XCheck[5]);
    EXPECT_EQ(o.xcheck(5), 1);
    // The handler also writes the option into the field that other code reads, so the click is
    // checked in both places.
    EXPECT_EQ(o.nieRastern, 1);
    klick(k->LXCheck[5]);
    EXPECT_EQ(o.xcheck(5), 0);
    EXPECT_FALSE(k->XCheck[5]->isChecked());

    // Starting the blinking from its label switches the module layer off.
    klick(k->LXCheck[8]);
    // Option 8 and layer 8 are linked: switching the one on takes the other off.
    EXPECT_TRUE(k->XCheck[8]->isChecked());
    EXPECT_EQ(k->CLayer[8]->checkState(), Qt::Unchecked);

    o.setzeXCheck(16, 1);
    EXPECT_TRUE(k->XCheck[16]->isChecked());
    // A reset of the model has to reach the boxes too, both the one set through the model and the
    // one set by a click.
    o.reset();
    EXPECT_FALSE(k->XCheck[16]->isChecked());
    EXPECT_FALSE(k->XCheck[8]->isChecked());
}

TEST_F(KaestchenTest, LabelsTakeTheCaptionsOnceAndOnlyRefreshLater)
{
    ASSERT_TRUE(core::einstellungsDienste().init_labels);
    core::einstellungsDienste().init_labels();
    // The second call must find the labels of the first one and refresh them. Counting the
    // children by name would give 2 if it made new ones.
    core::einstellungsDienste().init_labels();
    EXPECT_EQ(w->findChildren<app::KlickLabel*>("LCheck3(3)").size(), 1);
    EXPECT_EQ(w->findChildren<app::KlickLabel*>("LXCheck(4)").size(), 1);
    EXPECT_EQ(k->LXCheck[4]->text(), "keine Dreiecke");
    EXPECT_EQ(k->LXCheck[11]->text(), "");   // the hidden box's label stays empty
    EXPECT_EQ(k->LCheck3[9]->text(), QString::fromUtf8("Lastflächen"));

    // The layer table's captions of the delayed start-up show at once.
    drawing::fuelleLayerTabellen();
    EXPECT_EQ(k->LCheck3[9]->text(), drawing::layerBoxText(9));
    core::einstellungsDienste().layerKlick = nullptr;
    core::einstellungsDienste().layerSichtbar = nullptr;
}

class KachelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        core::resetProtokoll();
        w = std::make_unique<app::MDIForm1>();
        h = new app::Hintergrund(*w);
        // The tile paths are relative and saving an image does not create folders, so the folder
        // has to exist before kachel() is called.
        QDir().mkpath("settings");
    }
    void TearDown() override
    {
        w.reset();
        frisch();
    }
    // A tile of one grey level.
    void kachel(const char* datei, int grau)
    {
        QImage bild(64, 64, QImage::Format_RGB32);
        bild.fill(qRgb(grau, grau, grau));
        ASSERT_TRUE(bild.save(QString::fromLatin1(datei), "PNG"));
    }

    testsupport::ScratchDir dir;
    std::unique_ptr<app::MDIForm1> w;
    app::Hintergrund* h = nullptr;
};

TEST_F(KachelTest, TilePictureFollowsTheTable)
{
    // One row of the expected table: which file belongs to the index, and the brightness and
    // contrast used for it. The letters do not run with the index: 2 takes file d and 3 takes file
    // c.
    struct Fall {
        int index;
        const char* datei;
        int lightness;
        int kontrast;
    };
    const Fall faelle[] = {
        {0, "settings/wabex42a.jpg", 90, 87},
        {1, "settings/wabex42b.jpg", 100, 90},
        {2, "settings/wabex42d.jpg", 93, 95},
        {3, "settings/wabex42c.jpg", 93, 95},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.index);
        // Each index gets its own grey, 40, 70, 100 and 130, so a picture left over from the
        // previous case is noticed.
        kachel(f.datei, 40 + 30 * f.index);
        ASSERT_TRUE(uibase::dienste().Kacheln);
        uibase::dienste().Kacheln(f.index);
        ASSERT_FALSE(h->wabe[0].isNull());
        const int grau = qRed(h->wabe[0].pixel(0, 0));
        EXPECT_EQ(grau, 40 + 30 * f.index);
        // The three pictures form a chain: wabe[0] is the tile as loaded, wabe[1] its grey through
        // the brightness table, and wabe[2] that result through the contrast table. The order
        // matters, since the second lookup starts from the value of the first.
        const int hell = drawing::helligkeitsTabelle(f.lightness)[static_cast<size_t>(grau)];
        const int dunkel = drawing::kontrastTabelle(f.kontrast)[static_cast<size_t>(hell)];
        EXPECT_EQ(qRed(h->wabe[1].pixel(5, 5)), hell);
        EXPECT_EQ(qRed(h->wabe[2].pixel(5, 5)), dunkel);
        // The desk and the bars share the one tiled picture.
        const QImage desk = w->PDesk->bild().toImage();
        ASSERT_FALSE(desk.isNull());
        // The point (300, 200) lies far outside the first 64 pixel tile, so it has the right grey
        // only if the tile is repeated.
        EXPECT_EQ(qRed(desk.pixel(300, 200)), dunkel);
        // Equal cache keys mean that the pixmaps share one set of pixels, not merely that they
        // look alike.
        EXPECT_EQ(w->PLeftbar->bild().cacheKey(), w->PDesk->bild().cacheKey());
        EXPECT_EQ(w->FlipOben->bild().cacheKey(), w->PDesk->bild().cacheKey());
        EXPECT_EQ(w->DeskSicht->backgroundBrush().texture().cacheKey(), w->PDesk->bild().cacheKey());
    }
    EXPECT_EQ(h->KachelnAnzahl, 4);
    EXPECT_TRUE(core::protokoll().zeilen().join('\n').contains("Kacheln: T:"));
}

TEST_F(KachelTest, MissingFileOrUnknownIndexKeepsTheBackground)
{
    // Before any tile file: the built-in honeycomb, rebuilt by the "HG" button.
    ASSERT_FALSE(h->wabe[0].isNull());
    w->Command27_Click();
    EXPECT_EQ(h->KachelnAnzahl, 1);
    EXPECT_FALSE(w->PDesk->bild().isNull());

    kachel("settings/wabex42a.jpg", 100);
    uibase::dienste().Kacheln(0);
    const qint64 vorher = w->PDesk->bild().cacheKey();
    // Index 1 is in the table but has no file here; -1 and 4 lie outside the table's range of 0 to
    // 3. All three leave both the picture and the counter alone.
    for (int i : {1, -1, 4}) {
        uibase::dienste().Kacheln(i);
        EXPECT_EQ(w->PDesk->bild().cacheKey(), vorher) << i;
    }
    EXPECT_EQ(h->KachelnAnzahl, 2);

    // The brightness bar rebuilds from the loaded tile.
    core::optionen().setzeHelligkeit(150);
    EXPECT_EQ(h->KachelnAnzahl, 3);
    EXPECT_NE(w->PDesk->bild().cacheKey(), vorher);
}

TEST_F(KachelTest, TilesRepeatInStepsOfTheirHimetricSize)
{
    // The step is seven eighths of the pixel size, 64 to 56 and 32 to 28, and is the same for 15
    // and for 12. Neighbouring tiles therefore lie closer together than their pixel width.
    EXPECT_EQ(app::kachelSchritt(QSize(64, 64), 15, 15), QSize(56, 56));
    EXPECT_EQ(app::kachelSchritt(QSize(64, 32), 12, 12), QSize(56, 28));

    // A tile with a red first column: the column comes back every 56 pixels.
    QImage kachel(64, 64, QImage::Format_RGB32);
    kachel.fill(Qt::black);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 4; ++x)
            kachel.setPixel(x, y, qRgb(255, 0, 0));
    const QImage bild = app::kachelLogoPicture(kachel, QSize(200, 100), 15, 15).toImage();
    // Samples one pixel inside each red column. Row 60 is already in the second row of tiles, so
    // the downward step is covered as well.
    for (int x : {0, 56, 112, 168})
        EXPECT_GT(qRed(bild.pixel(x + 1, 60)), 200) << x;
    // These points lie 30 pixels after a column start (56 + 30 = 86, 112 + 30 = 142), well inside
    // the black part.
    for (int x : {30, 86, 142})
        EXPECT_LT(qRed(bild.pixel(x, 60)), 50) << x;
}

TEST_F(KachelTest, SwatchesGetThePaletteGreys)
{
    // Starts from red so that the grey afterwards must come from farbtest().
    w->Picture7[3]->setzeHintergrund(Qt::red);
    h->farbtest();
    EXPECT_EQ(w->Picture7[3]->hintergrund(), QColor(90, 90, 90));
    EXPECT_EQ(w->Picture7[9]->hintergrund(), QColor(1, 1, 1));
    // The palette entry packs the same grey 30 into its three lowest bytes.
    EXPECT_EQ(uibase::state().Farbpalette[13], 30 | (30 << 8) | (30 << 16));
}

} // namespace
