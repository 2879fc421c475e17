#include "DrawingFixture.h"
#include "core/Syntax.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/ui/DeskSzene.h"
#include <QImage>
#include <QPainter>
#include <algorithm>

using namespace drawing;

namespace {

// A roof with the real image services: the desk shows 1 px per 10 mm, 1000 x 800 px.
class BilderTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        echteBildDienste();
        auto& d = state().dienste;
        d.dachSchluessel = [this] { return schluessel; };
        d.ladeBild = [this](const QString& name) {
            geladen << name;
            QImage bild(40, 20, QImage::Format_RGB32);
            bild.fill(name == QLatin1String("rot") ? Qt::red : Qt::blue);
            // "kachel": left half red, right half blue, so the tiling shows.
            if (name == QLatin1String("kachel"))
                for (int y = 0; y < 20; ++y)
                    for (int x = 0; x < 20; ++x)
                        bild.setPixelColor(x, y, Qt::red);
            return bild;
        };
        fuelleLayerTabellen();
        auto& a = state().ansicht;
        a.PDeskBreite = 1000;
        a.PDeskHoehe = 800;
        a.DeskBreite = 10000;
        a.NullpunktX = 0;
        a.NullpunktY = 0;
        // The redraw takes the detail flag before it recomputes the scale, as after a zoom.
        a.machxy();
        prot.clear();
        log.clear();
    }

    int32_t modul(int32_t x, int32_t y, int32_t b = 1000, int32_t h = 500, const QString& id = "M1",
                  int layerNr = 8)
    {
        const int32_t i = bauteilAuf(layerNr);
        Bauteil& t = core::state().Bauteile[static_cast<size_t>(i)];
        t.Id = id;
        t.Bildname = "blau";
        t.PosX = x;
        t.PosY = y;
        t.Istbreite = b;
        t.Isthoehe = h;
        loadpbauteil(i);
        return i;
    }

    const BauteilBild& bild(int32_t i) const { return state().deskBilder.pBauteil[static_cast<size_t>(i)]; }
    Bauteil& teil(int32_t i) { return core::state().Bauteile[static_cast<size_t>(i)]; }

    std::pair<int32_t, int32_t> schluessel{1, 1};
    QStringList geladen;
};

TEST_F(BilderTest, RoofOfManyComponentsHasRectanglesOrderAndVisibility)
{
    // 300 modules in rows, 20 rafters on layer 3 and a blocking area on layer 6.
    for (int r = 0; r < 15; ++r)
        for (int s = 0; s < 20; ++s)
            modul(s * 450, r * 500, 400, 450);
    for (int s = 0; s < 20; ++s)
        modul(s * 500, 0, 80, 8000, "Sparren", 3);
    const int32_t sperr = modul(2000, 2000, 1500, 1000, "Kamin", 6);
    DeskSzene szene;
    szene.setSceneRect(0, 0, 1000, 800);
    allesneu(0);

    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i) {
        const Bauteil& t = teil(i);
        const BauteilBild& b = bild(i);
        EXPECT_EQ(QRect(b.left, b.top, b.width, b.height),
                  QRect(t.PosX / 10, t.PosY / 10, t.Istbreite / 10, t.Isthoehe / 10)) << i;
        EXPECT_TRUE(b.sichtbar) << i;
        EXPECT_EQ(t.ZeichenStatus, -1);
    }
    // Painting order: rafters (layer 3) below modules (8), the top layer 8 above the blocking
    // area; every visible image is painted once.
    const std::vector<int32_t>& folge = szene.zeichenfolge();
    const auto stelle = [&](int32_t i) { return std::find(folge.begin(), folge.end(), i) - folge.begin(); };
    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
        EXPECT_EQ(std::count(folge.begin(), folge.end(), i), 1) << i;
    EXPECT_LT(stelle(301), stelle(sperr));
    EXPECT_LT(stelle(sperr), stelle(1));
    EXPECT_LT(stelle(1), stelle(2));
    // What the scene paints where a module overlaps the blocking area is the module.
    QImage desk(1000, 800, QImage::Format_RGB32);
    desk.fill(Qt::white);
    {
        QPainter p(&desk);
        szene.render(&p, QRectF(0, 0, 1000, 800), QRectF(0, 0, 1000, 800));
    }
    const BauteilBild& k = bild(sperr);
    const QPoint inKamin(k.left + 1, k.top + 1);
    const int32_t oben = szene.indexBei(inKamin);
    ASSERT_GT(oben, 0);
    EXPECT_EQ(teil(oben).Layer, 8);
    const BauteilBild& o = bild(oben);
    EXPECT_EQ(desk.pixel(inKamin), o.bild.pixel(inKamin - QPoint(o.left, o.top)));

    // Switching the rafter layer off and redrawing leaves them hidden.
    schalteLayerAnAus(3, 0);
    allesneu(1);
    EXPECT_FALSE(bild(301).sichtbar);
    EXPECT_EQ(stelle(301), static_cast<std::ptrdiff_t>(szene.zeichenfolge().size()));
    EXPECT_TRUE(bild(1).sichtbar);
    // Locked (grey) layers are shown.
    schalteLayerAnAus(3, 2);
    allesneu(1);
    EXPECT_TRUE(bild(301).sichtbar);
    EXPECT_LT(stelle(301), static_cast<std::ptrdiff_t>(szene.zeichenfolge().size()));
}

TEST_F(BilderTest, EqualModulesShareOneBufferedPicture)
{
    const int32_t a = modul(0, 0);
    const int32_t b = modul(2000, 0);
    allesneu(0);
    const Bilder& bb = state().deskBilder;
    EXPECT_EQ(bb.PufferZahl, 1);
    EXPECT_EQ(bb.PufferTreffer, 1);
    EXPECT_EQ(bild(a).bild.cacheKey(), bild(b).bild.cacheKey());
    EXPECT_EQ(bild(a).bild.size(), QSize(100, 50));
    EXPECT_EQ(bild(a).bild.pixelColor(50, 25), QColor(Qt::blue));
}

TEST_F(BilderTest, BufferKeyTellsPictureSecondaryRoofAndTiling)
{
    struct Fall {
        const char* was;
        std::function<void(Bauteil&)> aendere;
    };
    const std::vector<Fall> faelle{
        {"picture", [](Bauteil& t) { t.Bildname = "rot"; }},
        {"secondary roof", [](Bauteil& t) { t.NebendachNummer = 2; }},
        {"tiling", [](Bauteil& t) { t.Kacheln = 1; }},
        {"selection", [](Bauteil& t) { t.Selektiert = -1; }},
        {"power", [](Bauteil& t) { t.Leistung = 300; }},
    };
    for (const Fall& f : faelle) {
        neu();
        SetUp();
        modul(0, 0);
        const int32_t b = modul(2000, 0);
        f.aendere(teil(b));
        allesneu(0);
        EXPECT_EQ(state().deskBilder.PufferZahl, 2) << f.was;
        EXPECT_EQ(state().deskBilder.PufferTreffer, 0) << f.was;
    }
}

TEST_F(BilderTest, FullRedrawDropsBuffersOnScaleRoofOrLargeRoof)
{
    modul(0, 0);
    modul(2000, 0);
    allesneu(0);
    allesneu(0);
    // Same roof and scale: the first module of the second pass hits too.
    EXPECT_EQ(state().deskBilder.PufferTreffer, 3);

    state().ansicht.DeskBreite = 20000;
    state().ansicht.machxy();
    allesneu(0);
    EXPECT_EQ(state().deskBilder.PufferZahl, 1);
    EXPECT_EQ(state().deskBilder.PufferTreffer, 1);

    // Project 2 roof 3 and project 3 roof 2 are different roofs.
    schluessel = {2, 3};
    allesneu(0);
    schluessel = {3, 2};
    allesneu(0);
    EXPECT_EQ(state().deskBilder.PufferTreffer, 1);
}

TEST_F(BilderTest, MoreThan2000ComponentsDropBuffersEveryRedraw)
{
    for (int n : {2000, 2001}) {
        neu();
        SetUp();
        for (int i = 0; i < n; ++i)
            modul((i % 100) * 100, (i / 100) * 100, 100, 100);
        allesneu(0);
        allesneu(0);
        // 2000: the second pass is served wholly from the buffer.
        EXPECT_EQ(state().deskBilder.PufferTreffer, n == 2000 ? 2 * n - 1 : n - 1) << n;
    }
}

TEST_F(BilderTest, RenderingSkipsHidesAndClips)
{
    const int32_t weg = modul(0, 0);
    teil(weg).Loeschflag = 2;
    teil(weg).Extra = 5;
    zeigbauteil(weg);
    EXPECT_FALSE(bild(weg).sichtbar);
    EXPECT_EQ(teil(weg).Extra, 0);

    const int32_t draussen = modul(20000, 0);
    zeigbauteil(draussen);
    EXPECT_EQ(teil(draussen).ZeichenStatus, 0);
    EXPECT_EQ(bild(draussen).width, 0);

    // Exactly 4 000 000 pixels: placed whole; one more row: cut to the visible part.
    state().ansicht.DeskBreite = 1000;   // 1 px per mm
    state().ansicht.machxy();
    const int32_t genau = modul(0, 0, 2000, 2000);
    zeigbauteil(genau);
    EXPECT_EQ(bild(genau).width, 2000);
    EXPECT_EQ(prot.filter("zu groß").size(), 0);
    const int32_t gross = modul(-100, 0, 2000, 2001);
    zeigbauteil(gross);
    EXPECT_EQ(bild(gross).left, 0);
    EXPECT_EQ(bild(gross).width, 1000 - 0);
    EXPECT_EQ(bild(gross).height, 800);
    EXPECT_EQ(bild(gross).bild.size(), QSize(1000, 800));
    ASSERT_EQ(prot.filter("zu groß").size(), 1);
    EXPECT_EQ(prot.filter("zu groß").first(), QStringLiteral("!zu groß ! 4002000 2000x 2001 blau"));
}

TEST_F(BilderTest, UnchangedComponentComposesNothingUntilAskedAnew)
{
    const int32_t i = modul(0, 0);
    allesneu(0);
    const qint64 vorher = bild(i).bild.cacheKey();
    teil(i).Bildname = "rot";
    zeigbauteil(i, 1, 0);
    EXPECT_EQ(bild(i).bild.cacheKey(), vorher);
    teil(i).Extra = -1;
    zeigbauteil(i, 1, 0);
    EXPECT_EQ(bild(i).bild.pixelColor(1, 1), QColor(Qt::red));
}

TEST_F(BilderTest, NumbersInDetailViewAreNeverBuffered)
{
    core::optionen().setzeXCheck(6, 1);
    state().ansicht.DeskBreite = 2000;   // 2 mm per pixel: detail view
    state().ansicht.machxy();
    for (int i = 0; i < 5; ++i)
        modul(i * 300, 0, 250, 250);
    allesneu(0);
    ASSERT_EQ(state().ansicht.Detailansicht, 1);
    EXPECT_EQ(state().deskBilder.PufferZahl, 0);
    EXPECT_TRUE(state().deskBilder.PufferSuche.Para.startsWith(QStringLiteral(" 5")));
}

TEST_F(BilderTest, LightEmptyingReleasesImagesAbove100)
{
    auto& bb = state().deskBilder;
    for (int i = 1; i <= 150; ++i) {
        PufferEintrag e;
        e.Id = QStringLiteral("X%1").arg(i);
        const int32_t k = neuerPuffer(e);
        bb.pPuffer.resize(static_cast<size_t>(k) + 1);
        bb.pPuffer[static_cast<size_t>(k)] = QImage(2, 2, QImage::Format_RGB32);
    }
    PufferEintrag such;
    such.Id = "X5";
    EXPECT_EQ(suchePuffer(such), 5);
    such.Id = "x5";
    EXPECT_EQ(suchePuffer(such), 0);
    loeschePuffer(0);
    EXPECT_FALSE(bb.pPuffer[100].isNull());
    EXPECT_TRUE(bb.pPuffer[101].isNull());
    such.Id = "X5";
    EXPECT_EQ(suchePuffer(such), 0);
    EXPECT_TRUE(zeigPufferListe().isEmpty());
}

TEST_F(BilderTest, RedrawUnderViewLockDoesNothing)
{
    modul(0, 0);
    state().ansicht.AnsichtSperre = 1;
    allesneu(0);
    EXPECT_TRUE(prot.isEmpty());
    EXPECT_EQ(state().deskBilder.PufferZahl, 0);
}

TEST_F(BilderTest, RedrawKeepsTheDeskFrozenUntilItsEnd)
{
    modul(0, 0);
    QList<bool> einfrieren;
    QList<bool> beimZeichnen;
    auto& d = state().dienste;
    d.deskEinfrieren = [&](bool an) { einfrieren << an; };
    d.zeigbauteil = [&](int32_t i, int a, int b) {
        beimZeichnen << state().deskBilder.deskEingefroren;
        zeigbauteil(i, a, b);
    };
    allesneu(0);
    // Hiding the images inside the redraw does not thaw the desk early.
    EXPECT_EQ(einfrieren, (QList<bool>{true, false}));
    EXPECT_FALSE(beimZeichnen.isEmpty());
    EXPECT_FALSE(beimZeichnen.contains(false));
    // On its own, hiding freezes and thaws.
    einfrieren.clear();
    hideBauteile();
    EXPECT_EQ(einfrieren, (QList<bool>{true, false}));
}

TEST_F(BilderTest, ClearingKeepsImagesForTheNextRoof)
{
    for (int i = 0; i < 80; ++i)
        modul(i * 10, 0, 10, 10);
    loescheBauteile();
    EXPECT_EQ(core::state().AnzahlBauteile, 0);
    EXPECT_EQ(core::state().Bauteile.size(), 1u);
    EXPECT_EQ(state().deskBilder.pBauteil.size(), 81u);
    EXPECT_FALSE(bild(5).sichtbar);
}

TEST_F(BilderTest, RoofSurfaceIsTiledAndHeldInsideTheDesk)
{
    // The roof surface: 20 x 10 m with tiles of 1 x 0.5 m, so 2000 x 1000 px at 10 mm per pixel
    // on a desk of 1000 x 800 px.
    Bauteil& desk = teil(0);
    desk.Bildname = "kachel";
    desk.Breite = 1000;
    desk.Hoehe = 500;
    desk.Istbreite = 20000;
    desk.Isthoehe = 10000;
    desk.Kacheln = 1;
    desk.Layer = 0;
    zeigbauteil(0, 1, 0);
    EXPECT_EQ(bild(0).left, 0);
    EXPECT_EQ(bild(0).width, 1000);
    EXPECT_EQ(bild(0).height, 800);
    ASSERT_EQ(bild(0).bild.size(), QSize(1000, 800));
    // Tiles of 100 x 50 px: red left half, blue right half, repeated.
    EXPECT_EQ(bild(0).bild.pixelColor(25, 10), QColor(Qt::red));
    EXPECT_EQ(bild(0).bild.pixelColor(75, 10), QColor(Qt::blue));
    EXPECT_EQ(bild(0).bild.pixelColor(125, 60), QColor(Qt::red));
    EXPECT_EQ(prot.filter("zu groß").size(), 0);

    // Panned 2 m to the right: the surface starts at pixel 200 and is cut at the desk's edge;
    // the buffered picture of the other part is not taken.
    state().ansicht.NullpunktX = -2000;
    zeigbauteil(0, 1, 0);
    EXPECT_EQ(bild(0).left, 200);
    EXPECT_EQ(bild(0).width, 800);
    EXPECT_EQ(bild(0).bild.size(), QSize(800, 800));
    EXPECT_EQ(state().deskBilder.PufferTreffer, 0);

    // "kein Desk" leaves the surface as it is.
    core::optionen().setzeXCheck(13, 1);
    state().ansicht.NullpunktX = 0;
    zeigbauteil(0, 1, 0);
    EXPECT_EQ(bild(0).left, 200);
}

TEST(BilderFarbe, GroupMarkerColours)
{
    struct Fall {
        int32_t a, r, g, b;
    };
    for (const Fall& f : std::vector<Fall>{{0, 0, 255, 255}, {1, 0, 255, 255}, {2, 215, 215, 0},
                                           {10, 55, 55, 0}, {11, 40, 40, 0}, {-1, 40, 40, 0}})
        EXPECT_EQ(vbCyanFarbe(f.a), f.r + 256 * f.g + 65536 * f.b) << f.a;
}

} // namespace
