/*
 * Checks the pictures of roof components on the desk: where they are placed and cut, in which
 * order they are painted, when they are composed again, and when equal ones share a buffered
 * picture. modul() appends a component to core::state() and loads its image; allesneu(),
 * zeigBauteile() or zeigbauteil() then fill drawing::state().deskBilder, which bild() reads. Both
 * lists share one index, with the roof surface in slot 0. The scale comes from the view state, so
 * a test that changes DeskBreite calls machxy() before it draws.
 */
#include "DrawingFixture.h"
#include "core/Syntax.h"
#include "drawing/Bauteilbilder.h"
#include "drawing/ui/DeskSzene.h"
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <string>
#include <utility>

using namespace drawing;

namespace {

// A roof with the real image services: the desk shows 1 px per 10 mm, 1000 x 800 px.
class BilderTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Must follow the base SetUp, which installs the journal's services; without this line a
        // redraw would only write log entries and compose nothing.
        echteBildDienste();
        auto& d = state().dienste;
        // Reads the member at each call, so a test changes to another roof by assigning
        // schluessel.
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
        // Drops what the setup itself logged, so that tests can check for an empty or exact
        // protocol.
        prot.clear();
        log.clear();
    }

    // Appends a component with position and size in mm, loads its image and returns its index. The
    // defaults give 100 x 50 px at the fixture's scale. Flags and other fields are set by the
    // caller afterwards, through teil().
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
    // The reference points into a vector that modul() appends to, so it must not be used after the
    // next modul() call.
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
    // The modules took the indices 1 to 300, so the rafters get 301 to 320 and the blocking area
    // 321. The checks below rely on this order of creation.
    for (int s = 0; s < 20; ++s)
        modul(s * 500, 0, 80, 8000, "Sparren", 3);
    const int32_t sperr = modul(2000, 2000, 1500, 1000, "Kamin", 6);
    DeskSzene szene;
    szene.setSceneRect(0, 0, 1000, 800);
    allesneu(0);

    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i) {
        const Bauteil& t = teil(i);
        const BauteilBild& b = bild(i);
        // Everything lies inside the desk: the last module ends at 8950 x 7450 mm and the last
        // rafter at 9580 x 8000 mm. Nothing is cut, so each rectangle is simply the mm values
        // divided by 10.
        EXPECT_EQ(QRect(b.left, b.top, b.width, b.height),
                  QRect(t.PosX / 10, t.PosY / 10, t.Istbreite / 10, t.Isthoehe / 10)) << i;
        EXPECT_TRUE(b.sichtbar) << i;
        EXPECT_EQ(t.ZeichenStatus, -1);
    }
    // Painting order: rafters (layer 3) below modules (8), the top layer 8 above the blocking
    // area; every visible image is painted once.
    const std::vector<int32_t>& folge = szene.zeichenfolge();
    // Gives the place in the painting order; an index that is not painted gives the length of the
    // list, which the hidden-layer check below uses.
    const auto stelle = [&](int32_t i) { return std::find(folge.begin(), folge.end(), i) - folge.begin(); };
    for (int32_t i = 1; i <= core::state().AnzahlBauteile; ++i)
        EXPECT_EQ(std::count(folge.begin(), folge.end(), i), 1) << i;
    // The blocking area has the highest index, 321, and is still painted before module 1, so the
    // layer decides first. Within layer 8 the lower index is painted first.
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
    // The blocking area starts at pixel (200, 200), so the point is (201, 201). Module 85, in the
    // fifth column and fifth row, starts at (180, 200) and covers it, as does rafter 305. Three
    // images overlap here and the module must win.
    const QPoint inKamin(k.left + 1, k.top + 1);
    const int32_t oben = szene.indexBei(inKamin);
    ASSERT_GT(oben, 0);
    EXPECT_EQ(teil(oben).Layer, 8);
    const BauteilBild& o = bild(oben);
    // Compares the painted pixel with the module's own picture at the same spot, taken relative to
    // its upper left corner; for module 85 that is (21, 1).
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

// What a pass over the roof leaves behind, to hold the pass against showing each component
// by itself.
struct Zeichenstand {
    std::vector<std::array<int64_t, 8>> bilder;   // Extra, ZeichenStatus, rectangle, visible, z
    std::vector<QImage> bildInhalt;
    std::string puffer;
    int32_t treffer = 0;
    RECTL sicht;
    std::string ptemp;
    std::string para;
    std::string prot;
};

bool operator==(const RECTL& a, const RECTL& b)
{
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// Copies everything by value. QImage shares its data and detaches on writing, so a later redraw
// does not change a snapshot taken earlier.
Zeichenstand zeichenstand(const QStringList& prot)
{
    Zeichenstand z;
    const auto& c = core::state();
    const Bilder& bb = state().deskBilder;
    // Starts at 0 so that the roof surface is compared as well.
    for (int32_t i = 0; i <= c.AnzahlBauteile; ++i) {
        const Bauteil& t = c.Bauteile[static_cast<size_t>(i)];
        const BauteilBild& b = bb.pBauteil[static_cast<size_t>(i)];
        z.bilder.push_back({t.Extra, t.ZeichenStatus, b.left, b.top, b.width, b.height, b.sichtbar, b.z});
        z.bildInhalt.push_back(b.bild);
    }
    z.puffer = zeigPufferListe().join('|').toStdString();
    z.treffer = bb.PufferTreffer;
    z.sicht = bb.SichtRect;
    z.ptemp = bb.PTempBild.toStdString();
    z.para = bb.PufferSuche.Para.toStdString();
    // The pass's own timing lines hold clock values.
    for (const QString& zeile : prot)
        if (!zeile.contains(QStringLiteral("T:")))
            z.prot += zeile.toStdString() + '|';
    return z;
}

// Builds the same roof twice, draws it once with zeigBauteile() and once with einzeln(), and
// compares the snapshots after a first and a second run. A change to one of the two ways that
// alters images, buffer, hit count or protocol shows here.
TEST_F(BilderTest, PassOverTheRoofLeavesWhatShowingEachComponentLeaves)
{
    // Modules inside, across every edge and beyond every side of the 1000 x 800 px desk (10 mm
    // per pixel), on the half-pixel edges, deleted, selected, locked, with a comment, on a hidden,
    // a locked and an unknown layer, with an image not loaded yet; the roof surface 0 as well.
    struct Fall {
        int32_t x, y, b, h;
        int layer;
        int16_t loesch = 0, selekt = 0, gesperrt = 0;
        const char* kommentar = "";
        bool geladen = true;
        float leistung = 0;
    };
    // At 10 mm per pixel, 9995 lies at pixel 999.5 and 10005 at 1000.5, on either side of the
    // right edge at 1000; 7995 and 8005 do the same for the lower edge at 800. A difference in
    // rounding between the two ways would show in these rows.
    const std::vector<Fall> faelle{
        {0, 0, 1000, 500, 8},          {1050, 0, 1000, 500, 8},      {2100, 0, 1000, 500, 8, 0, 1},
        {3150, 0, 1000, 500, 8, 0, 0, 1}, {4200, 0, 1000, 500, 8, 0, 0, 0, "K"}, {5250, 0, 1000, 500, 8, 0, 0, 0, "", true, 370},
        {-500, 100, 1000, 500, 8},     {9500, 100, 1000, 500, 8},    {100, -300, 1000, 500, 8},
        {100, 7800, 1000, 500, 8},     {9995, 0, 1000, 500, 8},      {10005, 0, 1000, 500, 8},
        {0, 7995, 1000, 500, 8},       {0, 8005, 1000, 500, 8},      {10000, 8000, 1000, 500, 8},
        {20000, 0, 1000, 500, 8},      {0, 20000, 1000, 500, 8},     {-5000, 0, 1000, 500, 8},
        {0, -5000, 1000, 500, 8},      {0, 20000, 1000, 500, 8, 2},  {20000, 20000, 1000, 500, 8, 0, 1, 1},
        {500, 500, 80, 8000, 3},       {500, 9000, 80, 8000, 3},     {600, 600, 1500, 1000, 6},
        {600, 9000, 1500, 1000, 6},    {700, 700, 400, 40, 4},       {700, 9700, 400, 40, 4},
        {800, 800, 400, 400, 99},      {800, 9800, 400, 400, 99},    {900, 900, 400, 400, -1},
        {30000, 900, 400, 400, 5},     {900, 30000, 400, 400, 5},    {2000, 2000, 1000, 500, 8, 0, 0, 0, "", false},
        {2000, 20000, 1000, 500, 8, 0, 0, 0, "", false}, {1000, 3000, 1000, 500, 9}, {1000, 30000, 1000, 500, 9},
        {3000, 3000, 1000, 500, 8},    {4050, 3000, 1000, 500, 8},   {5100, 3000, 1000, 500, 8, 0, 1},
    };
    const auto baue = [&] {
        // neu() calls the virtual SetUp, so this runs the whole BilderTest setup and puts options,
        // view, layers and buffers back. Both ways thus start from the same state.
        neu();
        Bauteil& dach = core::state().Bauteile[0];
        dach.Id = "Dach";
        dach.Bildname = "kachel";
        // The surface runs from -1000 to 11000 mm across and from -500 to 8500 mm down, so it
        // reaches beyond all four sides of the 10000 x 8000 mm desk.
        dach.Istbreite = 12000;
        dach.Isthoehe = 9000;
        dach.PosX = -1000;
        dach.PosY = -500;
        dach.Kacheln = 1;
        dach.Breite = 1000;
        dach.Hoehe = 1000;
        loadpbauteil(0);
        for (const Fall& f : faelle) {
            const int32_t i = modul(f.x, f.y, f.b, f.h, f.layer == 8 ? "M1" : "T" + QString::number(f.layer), f.layer);
            Bauteil& t = teil(i);
            t.Loeschflag = f.loesch;
            t.Selektiert = f.selekt;
            t.Gesperrt = f.gesperrt;
            t.TextKommentar = QString::fromLatin1(f.kommentar);
            t.Leistung = f.leistung;
            t.MontageNummer = i % 3 == 0 ? 4 : 0;
            // -1 asks for the picture to be composed, so that the first run of either way has work
            // to do for the components it shows.
            t.Extra = -1;
            // modul() has already loaded the image; taking the flag back makes the drawing code
            // meet a component that is not loaded.
            if (!f.geladen)
                state().deskBilder.pBauteil[static_cast<size_t>(i)].geladen = false;
        }
        schalteLayerAnAus(5, 0);
        schalteLayerAnAus(6, 2);
        prot.clear();
    };
    // The components one by one, in the pass's order, each by itself, then stacked.
    const auto einzeln = [&] {
        const auto& c = core::state();
        // Layer 8 comes first and the other layers follow by index. The order counts, because the
        // first of several equal components fills the buffer and the later ones hit it, and the
        // snapshots compare both the buffer list and the hit count.
        if (state().layer.LayerStatus[8] != 0)
            for (int32_t i = 0; i <= c.AnzahlBauteile; ++i)
                if (c.Bauteile[static_cast<size_t>(i)].Layer == 8)
                    zeigbauteil(i, 1, 0);
        for (int32_t i = 0; i <= c.AnzahlBauteile; ++i) {
            // The range is tested before LayerStatus is read, since layers such as -1 and 99 would
            // index outside the table. Such components are shown, while those on a layer with
            // status 0 are left out.
            const int l = c.Bauteile[static_cast<size_t>(i)].Layer;
            if (l != 8 && (l < 0 || l >= layer::Anzahl || state().layer.LayerStatus[static_cast<size_t>(l)] != 0))
                zeigbauteil(i, 1, 0);
        }
        zordern();
    };
    struct Optionen {
        int zahlen, gruppen, leistung, keinDesk, ohneKommentare, breite;
    };
    // The widths set the scale: 10000 gives 10 mm per pixel, 2000 gives 2 mm, and 7777 gives 7.777
    // mm with a shifted origin, so that positions and sizes seldom fall on whole pixels.
    for (const Optionen o : {Optionen{0, 0, 0, 0, 1, 10000}, Optionen{1, 0, 0, 0, 1, 10000},
                             Optionen{0, 1, 1, 0, 0, 10000}, Optionen{1, 1, 1, 1, 0, 10000},
                             Optionen{1, 0, 0, 0, 0, 2000}, Optionen{0, 0, 1, 0, 0, 2000},
                             Optionen{0, 0, 0, 1, 1, 7777}}) {
        // Must run after baue(), whose setup resets options and view. machxy() stands last so that
        // it works from the new width and origin.
        const auto setze = [&] {
            core::optionen().setzeXCheck(6, o.zahlen);
            core::optionen().setzeXCheck(2, o.gruppen);
            core::optionen().setzeXCheck(0, o.leistung);
            core::optionen().setzeXCheck(13, o.keinDesk);
            core::optionen().setzeXCheck(10, o.ohneKommentare);
            state().ansicht.DeskBreite = o.breite;
            state().ansicht.NullpunktX = o.breite == 7777 ? -333 : 0;
            state().ansicht.NullpunktY = o.breite == 7777 ? 17 : 0;
            state().ansicht.machxy();
        };
        // With layer 8 off, both ways must leave the modules out and still treat the other layers
        // alike.
        for (const bool module : {true, false}) {
            const std::string fall = "Optionen " + std::to_string(o.zahlen) + std::to_string(o.gruppen) +
                                     std::to_string(o.leistung) + std::to_string(o.keinDesk) +
                                     std::to_string(o.ohneKommentare) + " Breite " + std::to_string(o.breite) +
                                     (module ? " Module an" : " Module aus");
            baue();
            setze();
            schalteLayerAnAus(8, module ? 1 : 0);
            prot.clear();
            zeigBauteile();
            const Zeichenstand durchgang = zeichenstand(prot);
            // Twice, as a redraw finds the images of the last one.
            zeigBauteile();
            // prot is not cleared between the runs, so this snapshot holds the lines of both; the
            // one-by-one side does the same and stays comparable.
            const Zeichenstand zweiter = zeichenstand(prot);

            baue();
            setze();
            schalteLayerAnAus(8, module ? 1 : 0);
            prot.clear();
            einzeln();
            const Zeichenstand einzelnStand = zeichenstand(prot);
            einzeln();
            const Zeichenstand einzelnZweiter = zeichenstand(prot);

            for (const auto& [a, b] : {std::pair{&durchgang, &einzelnStand}, std::pair{&zweiter, &einzelnZweiter}}) {
                // The lengths must agree before the loop indexes both lists with the same i.
                ASSERT_EQ(a->bilder.size(), b->bilder.size()) << fall;
                for (size_t i = 0; i < a->bilder.size(); ++i) {
                    EXPECT_EQ(a->bilder[i], b->bilder[i]) << fall << " Bauteil " << i;
                    EXPECT_EQ(a->bildInhalt[i], b->bildInhalt[i]) << fall << " Bauteil " << i;
                }
                EXPECT_EQ(a->puffer, b->puffer) << fall;
                EXPECT_EQ(a->treffer, b->treffer) << fall;
                EXPECT_TRUE(a->sicht == b->sicht) << fall;
                EXPECT_EQ(a->ptemp, b->ptemp) << fall;
                EXPECT_EQ(a->para, b->para) << fall;
                EXPECT_EQ(a->prot, b->prot) << fall;
            }
        }
    }
}

// The full redraw marks every component to be composed anew (Extra -1), also those of a
// hidden layer, which it then does not show; allesneu(1) leaves their mark.
TEST_F(BilderTest, FullRedrawMarksEveryComponentAnew)
{
    const int32_t gezeigt = modul(0, 0);
    const int32_t draussen = modul(0, 20000);
    const int32_t versteckt = modul(0, 1000, 1000, 500, "T5", 5);
    const int32_t geloescht = modul(0, 2000);
    teil(geloescht).Loeschflag = 1;
    schalteLayerAnAus(5, 0);
    // 7 is a mark set by hand, so that the checks can tell a component whose mark was left alone
    // from one that was marked anew.
    for (const int32_t i : {gezeigt, draussen, versteckt, geloescht})
        teil(i).Extra = 7;
    allesneu(1);
    EXPECT_EQ(teil(versteckt).Extra, 7);
    allesneu(0);
    // Being shown replaces the -1 with the component's signature. This holds also for the one at y
    // = 20000 mm, which is pixel 2000 on a desk 800 px high.
    EXPECT_EQ(teil(gezeigt).Extra, renderSignatur(teil(gezeigt)));
    EXPECT_EQ(teil(draussen).Extra, renderSignatur(teil(draussen)));
    EXPECT_EQ(teil(versteckt).Extra, -1);
    // The deleted component is marked like the others, but the drawing step then sets its mark to
    // 0 in place of a signature.
    EXPECT_EQ(teil(geloescht).Extra, 0);
}

TEST_F(BilderTest, EqualModulesShareOneBufferedPicture)
{
    const int32_t a = modul(0, 0);
    const int32_t b = modul(2000, 0);
    allesneu(0);
    const Bilder& bb = state().deskBilder;
    // The first module is composed and fills one buffer, the second finds it and counts one hit.
    // Equal cache keys prove that both hold the same image data and not two equal copies.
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
    // Each row changes a single field of the second module. If that field were missing from the
    // buffer key, the second module would take the first one's picture, giving one buffer and one
    // hit instead of two and none.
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

// Follows the hit count to see when buffers are dropped. Dropping them also starts the count
// again, so two equal modules give 1 after each redraw that began with empty buffers.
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
    // At 20 mm per pixel the old pictures have the wrong size. One is composed anew and one hit is
    // counted from zero.
    EXPECT_EQ(state().deskBilder.PufferTreffer, 1);

    // Project 2 roof 3 and project 3 roof 2 are different roofs.
    schluessel = {2, 3};
    allesneu(0);
    schluessel = {3, 2};
    allesneu(0);
    // The swapped pair guards against a comparison that mixes the two numbers, such as their sum.
    // Had {3, 2} counted as the same roof as {2, 3}, the buffers would have stayed and the count
    // would be 3.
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
    // A deleted component is hidden and its mark set to 0, whatever stood there before.
    EXPECT_EQ(teil(weg).Extra, 0);

    const int32_t draussen = modul(20000, 0);
    zeigbauteil(draussen);
    // x = 20000 mm is pixel 2000 on a desk 1000 px wide, so the component is neither drawn nor
    // given a size.
    EXPECT_EQ(teil(draussen).ZeichenStatus, 0);
    EXPECT_EQ(bild(draussen).width, 0);

    // Exactly 4 000 000 pixels: placed whole; one more row: cut to the visible part.
    state().ansicht.DeskBreite = 1000;   // 1 px per mm
    state().ansicht.machxy();
    const int32_t genau = modul(0, 0, 2000, 2000);
    zeigbauteil(genau);
    EXPECT_EQ(bild(genau).width, 2000);
    EXPECT_EQ(prot.filter("zu groß").size(), 0);
    // 2000 x 2001 gives 4 002 000 pixels. From -100 the component reaches to 1900, so its visible
    // part is the whole desk, and both the rectangle and the picture shrink to 1000 x 800.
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
    // The changed Bildname alone composes nothing: the cache key stays the same until Extra is -1.
    // Code that changes a component's look in this way has to set that mark or run allesneu(0).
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
    // Each component shows its own number, so a shared picture would carry a wrong one; no buffer
    // may come into being although all five are equal in size and image.
    for (int i = 0; i < 5; ++i)
        modul(i * 300, 0, 250, 250);
    allesneu(0);
    ASSERT_EQ(state().ansicht.Detailansicht, 1);
    EXPECT_EQ(state().deskBilder.PufferZahl, 0);
    // The search key still holds the last component drawn, and it begins with that component's
    // number, 5.
    EXPECT_TRUE(state().deskBilder.PufferSuche.Para.startsWith(QStringLiteral(" 5")));
}

TEST_F(BilderTest, LightEmptyingReleasesImagesAbove100)
{
    // Fills 150 entries by hand. neuerPuffer() counts from 1, so entry X5 stands at index 5, and
    // the picture list needs one slot more than the highest index.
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
    // Ids are compared with regard to case, and 0 means that nothing was found; it is not a valid
    // buffer index.
    EXPECT_EQ(suchePuffer(such), 0);
    // Emptying forgets all entries at once, so X5 is no longer found, but the images up to index
    // 100 stay allocated and only those above are released. An image that is still there thus does
    // not mean a valid entry.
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
    // Under the lock the redraw must return before it draws: no protocol line is written and no
    // picture gets into the buffer.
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
    // Stands in for the service to record the freeze flag at each call, then hands on to the real
    // zeigbauteil(), so the redraw does its full work.
    d.zeigbauteil = [&](int32_t i, int a, int b) {
        beimZeichnen << state().deskBilder.deskEingefroren;
        zeigbauteil(i, a, b);
    };
    allesneu(0);
    // Hiding the images inside the redraw does not thaw the desk early.
    EXPECT_EQ(einfrieren, (QList<bool>{true, false}));
    // An empty list would pass the next check without any component having been drawn.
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
    // 80 modules and the roof surface make 81 image slots, which stay while the component list
    // shrinks to slot 0. deskBilder.pBauteil can therefore be longer than the roof; AnzahlBauteile
    // tells how many components count.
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
    // The surface has 2000 x 1000 = 2 000 000 pixels, below the limit for large components, and is
    // cut to the desk all the same, without the "zu groß" line.
    ASSERT_EQ(bild(0).bild.size(), QSize(1000, 800));
    // Tiles of 100 x 50 px: red left half, blue right half, repeated.
    EXPECT_EQ(bild(0).bild.pixelColor(25, 10), QColor(Qt::red));
    EXPECT_EQ(bild(0).bild.pixelColor(75, 10), QColor(Qt::blue));
    // (125, 60) lies in the second tile across and the second down, at (25, 10) inside it, and so
    // in the red half again.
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
    // With the origin back at 0 a drawn surface would start at pixel 0; that it stays at 200 shows
    // that the call left it untouched.
    state().ansicht.NullpunktX = 0;
    zeigbauteil(0, 1, 0);
    EXPECT_EQ(bild(0).left, 200);
}

TEST(BilderFarbe, GroupMarkerColours)
{
    struct Fall {
        int32_t a, r, g, b;
    };
    // The expected value has red in the lowest byte, then green, then blue; number 2 gives 215 +
    // 256 * 215 = 55255. From 2 to 10 red and green fall from 215 to 55, which is 20 a step on
    // average. At 11 that would give 35, but 40 is expected, the same as for -1.
    for (const Fall& f : std::vector<Fall>{{0, 0, 255, 255}, {1, 0, 255, 255}, {2, 215, 215, 0},
                                           {10, 55, 55, 0}, {11, 40, 40, 0}, {-1, 40, 40, 0}})
        EXPECT_EQ(gruppenMarkerFarbe(f.a), f.r + 256 * f.g + 65536 * f.b) << f.a;
}

} // namespace
