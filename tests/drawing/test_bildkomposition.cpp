#include "DrawingFixture.h"
#include "core/Einstellungen.h"
#include "drawing/BildKomposition.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/Markierungen.h"
#include "drawing/Texturkacheln.h"
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using namespace drawing;

namespace {

const QColor LeinwandGrau = QColor::fromRgb(LeinwandFarbe);

// "halb": 20 x 10 px, left half red, right half blue; "gruen" all green.
QImage halbBild(int w = 20, int h = 10)
{
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            bild.setPixelColor(x, y, Qt::red);
    return bild;
}

bool einfarbig(const QImage& bild, QColor farbe)
{
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) != farbe)
                return false;
    return true;
}

// The real rendering on a desk of 1000 x 800 px showing 10 m: 0.1 px per mm, detail view.
class KompositionTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        echteBildDienste();
        auto& d = state().dienste;
        d.dachSchluessel = [this] { return schluessel; };
        d.ladeBild = [this](const QString& name) -> QImage {
            geladen << name;
            if (name.startsWith(QLatin1Char('*')))
                return ladeBauteilBildStandard(name);
            if (name == QLatin1String("rot")) {
                QImage rot(10, 10, QImage::Format_RGB32);
                rot.fill(Qt::red);
                return rot;
            }
            return halbBild();
        };
        state().komposition.trapez = [this] { return trapez; };
        fuelleLayerTabellen();
        ansicht(10000);
        prot.clear();
        log.clear();
    }

    static void ansicht(int32_t deskBreiteMm)
    {
        auto& a = state().ansicht;
        a.PDeskBreite = 1000;
        a.PDeskHoehe = 800;
        a.DeskBreite = deskBreiteMm;
        a.NullpunktX = 0;
        a.NullpunktY = 0;
        a.machxy();
    }

    int32_t teilAuf(int layerNr, int32_t x, int32_t y, int32_t b, int32_t h, const QString& bildname = "halb")
    {
        const int32_t i = bauteilAuf(layerNr);
        Bauteil& t = teil(i);
        t.Id = QStringLiteral("T%1").arg(i);
        t.Bildname = bildname;
        t.PosX = x;
        t.PosY = y;
        t.Istbreite = b;
        t.Isthoehe = h;
        t.Extra = -1;
        loadpbauteil(i);
        return i;
    }

    const QImage& bild(int32_t i) const { return state().deskBilder.pBauteil[static_cast<size_t>(i)].bild; }
    Bauteil& teil(int32_t i) { return core::state().Bauteile[static_cast<size_t>(i)]; }

    std::pair<int32_t, int32_t> schluessel{1, 1};
    std::pair<int32_t, int32_t> trapez{0, 0};
    QStringList geladen;
};

TEST_F(KompositionTest, StretchedAndTiledPicturesOfOneSource)
{
    // 1000 x 500 mm: 100 x 50 px. Stretched, the red half fills the left 50 px; tiled with tiles
    // of 200 x 100 mm (20 x 10 px) red and blue alternate every 10 px in both rows and columns.
    const int32_t gestreckt = teilAuf(6, 0, 0, 1000, 500);
    const int32_t gekachelt = teilAuf(6, 0, 1000, 1000, 500);
    teil(gekachelt).Kacheln = 1;
    teil(gekachelt).Breite = 200;
    teil(gekachelt).Hoehe = 100;
    zeigbauteil(gestreckt);
    zeigbauteil(gekachelt);

    ASSERT_EQ(bild(gestreckt).size(), QSize(100, 50));
    ASSERT_EQ(bild(gekachelt).size(), QSize(100, 50));
    struct Punkt {
        int x, y;
        QColor gestreckt, gekachelt;
    };
    for (const Punkt& p : std::vector<Punkt>{{5, 5, Qt::red, Qt::red},
                                             {15, 25, Qt::red, Qt::blue},
                                             {25, 45, Qt::red, Qt::red},
                                             {65, 5, Qt::blue, Qt::red},
                                             {95, 35, Qt::blue, Qt::blue}}) {
        EXPECT_EQ(bild(gestreckt).pixelColor(p.x, p.y), p.gestreckt) << p.x << "," << p.y;
        EXPECT_EQ(bild(gekachelt).pixelColor(p.x, p.y), p.gekachelt) << p.x << "," << p.y;
    }
    // The picture is loaded once for both.
    EXPECT_EQ(geladen, QStringList{"halb"});
}

TEST_F(KompositionTest, LockedLayerGivesAClearedCanvasOfTheImageSize)
{
    // A red component first, so a canvas left over from it would show.
    const int32_t rot = teilAuf(6, 0, 0, 2000, 1000, "rot");
    zeigbauteil(rot);
    ASSERT_TRUE(einfarbig(bild(rot), Qt::red));

    schalteLayerAnAus(3, 2);
    const int32_t gekachelt = teilAuf(3, 0, 2000, 1000, 500);
    teil(gekachelt).Kacheln = 1;
    teil(gekachelt).Breite = 200;
    teil(gekachelt).Hoehe = 100;
    const int32_t gestreckt = teilAuf(3, 0, 3000, 800, 400);
    zeigbauteil(gekachelt);
    zeigbauteil(gestreckt);

    // Tiled: cleared to its own size without a status text; stretched: cleared with the text.
    EXPECT_EQ(bild(gekachelt).size(), QSize(100, 50));
    EXPECT_TRUE(einfarbig(bild(gekachelt), LeinwandGrau));
    EXPECT_EQ(bild(gestreckt).size(), QSize(80, 40));
    EXPECT_TRUE(einfarbig(bild(gestreckt), LeinwandGrau));
    EXPECT_EQ(status, QStringList{"Zu große Darstellungen! w: 80 h: 40"});
    // Both are shown.
    EXPECT_TRUE(state().deskBilder.pBauteil[static_cast<size_t>(gekachelt)].sichtbar);

    // Unlocked, the next full redraw composes the pictures instead of taking the cleared ones
    // from the buffer.
    schalteLayerAnAus(3, 1);
    allesneu(0);
    EXPECT_EQ(bild(gekachelt).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(bild(gestreckt).pixelColor(70, 5), QColor(Qt::blue));
}

TEST_F(KompositionTest, PixelLimitOfStretchedPictures)
{
    ansicht(1000);   // 1 px per mm
    struct Fall {
        int32_t w, h;
        bool gestreckt;
    };
    for (const Fall& f : std::vector<Fall>{{1500, 1334, false}, {1600, 1400, false}, {1000, 2000, true}}) {
        status.clear();
        const int32_t i = teilAuf(6, 0, 0, f.w, f.h);
        zeigbauteil(i);
        ASSERT_EQ(bild(i).size(), QSize(f.w, f.h)) << f.w;
        if (f.gestreckt) {
            EXPECT_TRUE(status.isEmpty());
            EXPECT_EQ(bild(i).pixelColor(10, 10), QColor(Qt::red));
            EXPECT_EQ(bild(i).pixelColor(f.w - 10, 10), QColor(Qt::blue));
        } else {
            EXPECT_EQ(status, QStringList{QStringLiteral("Zu große Darstellungen! w: %1 h: %2").arg(f.w).arg(f.h)});
            EXPECT_EQ(bild(i).pixelColor(10, 10), LeinwandGrau) << f.w;
        }
    }
}

TEST_F(KompositionTest, ComponentCutToTheDeskShowsItsOwnPart)
{
    ansicht(1000);
    // 3000 x 2000 px is above 4 000 000: only the visible right third (blue) is composed, not
    // the whole picture shrunk.
    const int32_t i = teilAuf(6, -2000, 0, 3000, 2000);
    zeigbauteil(i);
    ASSERT_EQ(bild(i).size(), QSize(1000, 800));
    EXPECT_TRUE(status.isEmpty());
    EXPECT_EQ(bild(i).pixelColor(10, 10), QColor(Qt::blue));
    EXPECT_EQ(bild(i).pixelColor(990, 790), QColor(Qt::blue));
    EXPECT_EQ(quellTeil(QSize(30, 20), QSize(3000, 2000), QRect(2000, 0, 1000, 800)), QRect(20, 0, 10, 8));
    EXPECT_EQ(quellTeil(QSize(30, 20), QSize(3000, 2000), QRect(0, 0, 3000, 2000)), QRect(0, 0, 30, 20));
}

TEST_F(KompositionTest, SecondaryRoofPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("pictures"));
    core::einstellungen().NetzWerkPfad = dir.path() + "/";
    // Roof pictures are bitmaps whatever their extension says.
    QImage gruen(30, 20, QImage::Format_RGB32);
    gruen.fill(Qt::green);
    ASSERT_TRUE(gruen.save(dir.path() + "/pictures/pro12_dach3.jpg", "BMP"));
    schluessel = {12, 1};

    // A component of the library picture first: the secondary roof still gets its stored picture.
    const int32_t vorher = teilAuf(6, 0, 3000, 1000, 500);
    zeigbauteil(vorher);
    const int32_t neben = teilAuf(6, 0, 0, 1000, 500);
    teil(neben).NebendachNummer = 3;
    teil(neben).Kacheln = 1;
    teil(neben).Breite = 200;
    teil(neben).Hoehe = 100;
    zeigbauteil(neben);
    EXPECT_EQ(teil(neben).Kacheln, 0);
    EXPECT_TRUE(einfarbig(bild(neben), Qt::green));
    EXPECT_EQ(bild(neben).size(), QSize(100, 50));

    // The next component of the same picture name shows its own picture, not the roof's.
    const int32_t eigenes = teilAuf(6, 0, 1000, 1000, 500);
    zeigbauteil(eigenes);
    EXPECT_EQ(bild(eigenes).pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(bild(eigenes).pixelColor(90, 10), QColor(Qt::blue));

    // No stored picture of roof 4: the library picture, still tiled.
    const int32_t ohne = teilAuf(6, 0, 2000, 1000, 500);
    teil(ohne).NebendachNummer = 4;
    teil(ohne).Kacheln = 1;
    teil(ohne).Breite = 200;
    teil(ohne).Hoehe = 100;
    zeigbauteil(ohne);
    EXPECT_EQ(teil(ohne).Kacheln, 1);
    EXPECT_EQ(bild(ohne).pixelColor(15, 5), QColor(Qt::blue));
}

TEST_F(KompositionTest, SheetCoveringTilesOnTheRibGrid)
{
    // Ribs every 200 mm (20 px): the sheet's own size of 1000 mm does not count.
    trapez = {200, 0};
    struct Fall {
        const char* kategorie;
        int layerNr;
        QColor bei65;
    };
    for (const Fall& f : std::vector<Fall>{{"EINDECKUNG S1", 3, Qt::red},
                                           {"EINDECKUNG s1", 3, Qt::blue},
                                           {"EINDECKUNG S1", 6, Qt::blue}}) {
        const int32_t i = teilAuf(f.layerNr, 0, 0, 2000, 1000);
        teil(i).Kategorie = f.kategorie;
        teil(i).Kacheln = 1;
        teil(i).Breite = 1000;
        teil(i).Hoehe = 1000;
        zeigbauteil(i);
        EXPECT_EQ(bild(i).pixelColor(65, 5), f.bei65) << f.kategorie << f.layerNr;
    }
}

TEST_F(KompositionTest, SheetPhaseFollowsTheRoofAndKeysTheBuffer)
{
    // First rib at 100 mm, ribs every 200 mm: a sheet at 0 starts half a pitch in, so its first
    // 10 px show the right (blue) half of the texture; one at 400 mm shows the same phase, one
    // at 100 mm starts on a rib.
    trapez = {200, 100};
    auto blech = [&](int32_t x) {
        const int32_t i = teilAuf(3, x, 0, 1000, 200);
        teil(i).Id = "Blech";
        teil(i).Kategorie = "S1";
        teil(i).Kacheln = 1;
        return i;
    };
    const int32_t a = blech(0);
    const int32_t b = blech(4000);
    const int32_t c = blech(100);
    allesneu(0);
    EXPECT_EQ(bild(a).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(bild(a).pixelColor(15, 5), QColor(Qt::red));
    EXPECT_EQ(bild(b).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(bild(c).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(bild(c).pixelColor(15, 5), QColor(Qt::blue));
    // a and b share one picture; c, of another phase, has its own.
    EXPECT_EQ(state().deskBilder.PufferZahl, 2);

    // A sheet is made anew on every rendering, even when nothing changed.
    const int32_t treffer = state().deskBilder.PufferTreffer;
    zeigbauteil(a);
    EXPECT_EQ(state().deskBilder.PufferTreffer, treffer + 1);
}

TEST_F(KompositionTest, TileFormCases)
{
    const QImage quelle = halbBild();
    // A tile of 0 px: the target stays cleared.
    QImage ziel(50, 30, QImage::Format_RGB32);
    ziel.fill(Qt::black);
    TileForm(ziel, quelle, 0.01f, 1.0f);
    EXPECT_TRUE(einfarbig(ziel, LeinwandGrau));
    // A target smaller than one tile (40 x 20): the first tile cut at the edge.
    QImage klein(15, 8, QImage::Format_RGB32);
    TileForm(klein, quelle, 2.0f, 2.0f);
    EXPECT_TRUE(einfarbig(klein, Qt::red));
    // An offset into the whole picture keeps the texture in place.
    QImage teil(20, 10, QImage::Format_RGB32);
    TileForm(teil, quelle, 1.0f, 1.0f, QPoint(10, 0));
    EXPECT_EQ(teil.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(teil.pixelColor(15, 5), QColor(Qt::red));
}

TEST_F(KompositionTest, TileForm2PhaseAndPitches)
{
    ansicht(1000);   // 1 px per mm
    const QImage quelle = halbBild();
    struct Fall {
        const char* was;
        int32_t pitch, phase, position;
        QColor bei5, bei15, bei25;
    };
    const QColor r = Qt::red, b = Qt::blue;
    for (const Fall& f : std::vector<Fall>{
             {"no phase", 20, 0, 37, r, b, r},
             {"half a pitch", 20, 10, 0, b, r, b},
             {"same phase one pitch further", 20, 10, 40, b, r, b},
             {"start on a rib", 20, 10, 10, r, b, r},
             {"start reduced by whole pitches", 20, 50, 0, b, r, b},
             {"phase of exactly one pitch", 20, 20, 0, r, b, r},
             {"pitch 0: first tile only", 0, 0, 0, r, b, LeinwandGrau},
             {"pitch 0 with a phase start", 0, 10, 0, r, b, LeinwandGrau},
             {"negative pitch", -20, 10, 0, r, b, LeinwandGrau},
         }) {
        QImage ziel(100, 30, QImage::Format_RGB32);
        TileForm2(ziel, quelle, 1.0f, 1.0f, f.pitch, f.pitch, 100, 30, f.phase, f.position);
        EXPECT_EQ(ziel.pixelColor(5, 5), f.bei5) << f.was;
        EXPECT_EQ(ziel.pixelColor(15, 5), f.bei15) << f.was;
        EXPECT_EQ(ziel.pixelColor(25, 5), f.bei25) << f.was;
        // Second row of tiles, one pitch below.
        if (f.pitch > 0) {
            EXPECT_EQ(ziel.pixelColor(25, 25), f.bei25) << f.was;
        }
    }
    EXPECT_EQ(kachelPhase(20, 50, 0), 10);
    EXPECT_EQ(kachelPhase(20, 20, 0), 20);
    EXPECT_EQ(kachelPhase(20, 10, 45), 5);
    EXPECT_EQ(kachelPhase(20, 10, -45), 15);
    EXPECT_EQ(kachelPhase(0, 10, 5), 0);
}

// ---- marks ------------------------------------------------------------------------------

class MarkenTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        state().ansicht.Detailansicht = 1;
        core::optionen().setzeXCheck(10, 0);
        modul.Layer = 8;
        modul.MontageNummer = 3;
        modul.Leistung = 370.5f;
        optionen(0, 0, 0);
    }

    QImage leinwand(int w, int h)
    {
        QImage c(w, h, QImage::Format_RGB32);
        c.fill(LeinwandFarbe);
        return c;
    }
    QStringList texte() const
    {
        QStringList l;
        for (const MarkenText& t : geschrieben)
            l << t.text;
        return l;
    }
    void optionen(int zahlen, int gruppen, int leistung)
    {
        core::optionen().setzeXCheck(6, zahlen);
        core::optionen().setzeXCheck(2, gruppen);
        core::optionen().setzeXCheck(0, leistung);
    }

    Bauteil modul;
    std::vector<MarkenText> geschrieben;
};

TEST_F(MarkenTest, SelectionAndLockTags)
{
    modul.Selektiert = -1;
    modul.Gesperrt = 1;
    QImage c = leinwand(120, 20);
    zeichneMarken(c, 5, modul, &geschrieben);
    // Clear of the text, which starts after three blanks.
    EXPECT_EQ(c.pixelColor(4, 6), QColor(255, 255, 0));
    EXPECT_EQ(c.pixelColor(58, 6), QColor(255, 0, 0));
    EXPECT_EQ(c.pixelColor(91, 5), LeinwandGrau);
    EXPECT_EQ(texte(), (QStringList{"   Selektiert", "   Fix"}));
    EXPECT_EQ(geschrieben[1].pos, QPoint(55, 0));
}

TEST_F(MarkenTest, CompactLayoutBelow32Pixels)
{
    optionen(1, 1, 1);
    QImage c = leinwand(100, 31);
    zeichneMarken(c, 5, modul, &geschrieben);
    // One cyan tag holding number and group; written again after the comment step; no power.
    EXPECT_EQ(c.pixelColor(29, 2), QColor(0, 255, 255));
    EXPECT_EQ(c.pixelColor(31, 1), LeinwandGrau);
    EXPECT_EQ(c.pixelColor(60, 5), LeinwandGrau);
    EXPECT_EQ(texte(), (QStringList{"53.Gr", "53.Gr"}));

    geschrieben.clear();
    optionen(0, 0, 1);
    modul.TextKommentar = "Kommentar";
    QImage leer = leinwand(100, 31);
    zeichneMarken(leer, 5, modul, &geschrieben);
    EXPECT_TRUE(geschrieben.empty());
    EXPECT_TRUE(einfarbig(leer, LeinwandGrau));
}

TEST_F(MarkenTest, TallLayoutTagsAndComment)
{
    optionen(1, 1, 1);
    modul.TextKommentar = QString::fromUtf8("a\u00a7b");
    modul.GewichtungD = 0.8f;
    modul.GewichtungS = 1.2f;
    QImage c = leinwand(100, 60);
    zeichneMarken(c, 5, modul, &geschrieben);
    EXPECT_EQ(texte(), (QStringList{" 5 ", "   a", "   b", " 5 ", "3.GR", QStringLiteral("370,5W")}));
    // The comment lines follow the number tag line by line from the left edge.
    EXPECT_EQ(geschrieben[1].pos.x(), 0);
    EXPECT_GT(geschrieben[1].pos.y(), 13);
    EXPECT_GT(geschrieben[2].pos.y(), geschrieben[1].pos.y());
    EXPECT_EQ(geschrieben[3].pos, QPoint(1, 13));
    // Tags at 13, 25 and 37; the yellow weighting field in the middle.
    const int32_t marker = gruppenMarkerFarbe(3);
    const QColor gruppe = QColor(marker & 0xFF, (marker >> 8) & 0xFF, marker >> 16);
    EXPECT_EQ(c.pixelColor(27, 26), gruppe);
    EXPECT_EQ(c.pixelColor(27, 38), QColor(255, 0, 0));
    EXPECT_EQ(c.pixelColor(90, 50), QColor(255, 255, 0));
    EXPECT_EQ(c.pixelColor(93, 50), LeinwandGrau);
}

TEST_F(MarkenTest, CommentNeedsNumbersOptionAndDetailView)
{
    modul.TextKommentar = "x";
    modul.GewichtungD = 1.3f;
    modul.GewichtungS = 1.3f;
    struct Fall {
        const char* was;
        int zahlen, keineKommentare, detail;
        bool kommentar;
    };
    for (const Fall& f : std::vector<Fall>{{"shown", 1, 0, 1, true},
                                           {"numbers off", 0, 0, 1, false},
                                           {"no comments", 1, 1, 1, false},
                                           {"overview", 1, 0, 0, false}}) {
        geschrieben.clear();
        optionen(f.zahlen, 0, 0);
        core::optionen().setzeXCheck(10, f.keineKommentare);
        state().ansicht.Detailansicht = static_cast<int16_t>(f.detail);
        QImage c = leinwand(100, 60);
        zeichneMarken(c, 7, modul, &geschrieben);
        EXPECT_EQ(texte().contains("   x"), f.kommentar) << f.was;
        EXPECT_EQ(c.pixelColor(80, 50) == QColor(255, 255, 0), f.kommentar) << f.was;
    }
    // A module without a comment never gets a field.
    modul.TextKommentar.clear();
    optionen(1, 0, 0);
    core::optionen().setzeXCheck(10, 0);
    state().ansicht.Detailansicht = 1;
    QImage c = leinwand(100, 60);
    zeichneMarken(c, 7, modul);
    EXPECT_EQ(c.pixelColor(80, 50), LeinwandGrau);
}

TEST(Markierungen, CommentLines)
{
    const QString p = QString::fromUtf8("\u00a7");
    EXPECT_EQ(kommentarZeilen("a" + p + "b" + p + "c"), (QStringList{"   a", "   b", "   c"}));
    EXPECT_EQ(kommentarZeilen("a" + p), (QStringList{"   a", "   "}));
    EXPECT_EQ(kommentarZeilen("abc"), QStringList{"   abc"});
}

TEST(Markierungen, WeightingColours)
{
    struct Fall {
        float d, s;
        int32_t farbe;
    };
    for (const Fall& f : std::vector<Fall>{{0.0f, 2.0f, 0xFF00},   {0.5f, 0.0f, 0xFF00},   {0.9f, 0.3f, 0xFF00},
                                           {0.95f, 0.3f, 0xC000},  {1.0f, 1.0f, 0xC000},   {1.00005f, 0.5f, -1},
                                           {1.0001f, 0.5f, 0x8000}, {1.1f, 1.05f, 0x8000}, {0.8f, 1.2f, 0xFFFF},
                                           {1.5f, 1.2f, 0xFFFF},    {1.6f, 0.5f, 0xFF},    {-0.5f, -0.2f, -1}})
        EXPECT_EQ(gewichtungsFarbe(f.d, f.s), f.farbe) << f.d << " " << f.s;
}

TEST_F(KompositionTest, MarksLandInTheComponentPicture)
{
    const int32_t i = teilAuf(8, 0, 0, 1000, 500);
    teil(i).Selektiert = -1;
    zeigbauteil(i);
    EXPECT_EQ(bild(i).pixelColor(3, 6), QColor(255, 255, 0));
    EXPECT_EQ(bild(i).pixelColor(80, 40), QColor(Qt::blue));
}

} // namespace
