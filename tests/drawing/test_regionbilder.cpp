/*
 * Builds small roofs, gives their shaped components region pictures and asks which component a
 * desk point belongs to. teil() puts a component into the core state and its plain image into the
 * drawing state; machRegionpic handles one component, updateRegions the whole roof. Both store the
 * picture in a slot whose number the component keeps in RegionPicNr. regionBauteilBei and
 * DeskSzene then work from these slots, so components that are to cut a shape must exist before
 * its region is built.
 */
#include "DrawingFixture.h"
#include "core/Layer.h"
#include "drawing/LayerTabellen.h"
#include "drawing/Regionbilder.h"
#include "drawing/ui/DeskSzene.h"
#include <QImage>
#include <QPainter>

// Region pictures of shaped components: the slot table, the region with the cut-outs of
// components drawn above, and what the desk shows and hits through the cut parts. The desk
// shows 1 px per 10 mm.

using namespace drawing;

namespace {

class RegionTest : public DrawingTest {
protected:
    // The two scale values are reciprocals and have to be changed together, as teil() divides by
    // 10 on its own. The replaced versteckeBild service notes the call and then does the real
    // hiding, so tests can check both the request and its effect.
    void SetUp() override
    {
        DrawingTest::SetUp();
        fuelleLayerTabellen();
        state().ansicht.PixelProMm = 0.1f;
        state().ansicht.mmProPixel = 10.0f;
        state().dienste.versteckeBild = [this](int32_t i) {
            log << QStringLiteral("weg %1").arg(i);
            versteckeBild(i);
        };
        state().dienste.prot = [this](const QString& t) { prot << t; };
    }

    // A component with its image at x/10, y/10 (pixels), drawn and shown.
    int32_t teil(int32_t x, int32_t y, int32_t w, int32_t h, int layerNr, const char* form = "",
                 Qt::GlobalColor farbe = Qt::blue)
    {
        auto& c = core::state();
        Bauteil b;
        b.PosX = x;
        b.PosY = y;
        b.Istbreite = w;
        b.Isthoehe = h;
        b.Rechteck = RECTL{x, y, x + w, y + h};
        b.Layer = static_cast<Int16>(layerNr);
        b.RegionType = QString::fromUtf8(form);
        b.HasRegion = *form ? 1 : 0;
        // -1 marks the component as drawn; with 0 updateRegions passes it over. Tests that need
        // another state change it after teil() returns.
        b.ZeichenStatus = -1;
        c.Bauteile.push_back(b);
        c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
        const int32_t n = c.AnzahlBauteile;
        // Has to come before the access to pBauteil[n] below, which needs an entry for the new
        // component.
        loadpbauteil(n);
        BauteilBild& bild = state().deskBilder.pBauteil[static_cast<size_t>(n)];
        bild.left = x / 10;
        bild.top = y / 10;
        bild.width = w / 10;
        bild.height = h / 10;
        bild.bild = QImage(bild.width, bild.height, QImage::Format_RGB32);
        bild.bild.fill(farbe);
        bild.sichtbar = true;
        return n;
    }
    static const RegionBild& slot(int32_t s) { return state().regionBilder.regionPic[static_cast<size_t>(s)]; }
    // The slot number is set by machRegionpic or updateRegions, so ask for it after one of them
    // has run.
    static int32_t slotVon(int32_t n) { return core::state().Bauteile[static_cast<size_t>(n)].RegionPicNr; }

    QStringList prot;
};

TEST_F(RegionTest, SlotsWerdenWiederverwendet)
{
    // Slots count from 1, and a 0 in RegionPicBauteil means free. The search returns the lowest
    // free number but reserves nothing; the slot is taken once a component number is entered.
    EXPECT_EQ(suchFreiePicNr(), 1);
    state().regionBilder.RegionPicBauteil[1] = 7;
    EXPECT_EQ(suchFreiePicNr(), 2);
    state().regionBilder.RegionPicBauteil[2] = 8;
    state().regionBilder.RegionPicBauteil[1] = 0;
    EXPECT_EQ(suchFreiePicNr(), 1);

    const int32_t a = teil(0, 0, 1000, 500, layer::L_SPERR, "DUL");
    const int32_t b = teil(2000, 0, 1000, 500, layer::L_SPERR, "DOR");
    // Slot 2 is still marked as taken by component 8 here. That b nevertheless gets slot 2 shows
    // that the rebuild releases the old entries before handing out slots.
    updateRegions();
    EXPECT_EQ(slotVon(a), 1);
    EXPECT_EQ(slotVon(b), 2);
    EXPECT_TRUE(slot(1).sichtbar && slot(2).sichtbar);
    releasePicnr();
    EXPECT_FALSE(slot(1).sichtbar || slot(2).sichtbar);
    // Releasing hides the pictures and frees their numbers, but the table keeps its size, so the
    // next build can use the same slots again.
    EXPECT_EQ(state().regionBilder.RegionPicZahl, 2);
    EXPECT_EQ(suchFreiePicNr(), 1);
}

TEST_F(RegionTest, RegionbildStehtAnStelleDesBildes)
{
    // A "DUL" component of 100 x 50 pixels.
    const int32_t n = teil(1000, 2000, 1000, 500, layer::L_SPERR, "DUL");
    machRegionpic(n);
    const RegionBild& r = slot(slotVon(n));
    EXPECT_EQ(r.tag, QStringLiteral(" 1"));
    EXPECT_EQ(QRect(r.left, r.top, r.width, r.height), QRect(100, 200, 100, 50));
    EXPECT_TRUE(r.mitRegion);
    // Region points count from the picture's own corner, hit points from the desk's. With the
    // picture at (100,200), desk point (105,245) is region point (5,45) in the filled lower left,
    // and (190,205) is (90,5) in the free upper right.
    EXPECT_TRUE(r.region.contains(QPoint(5, 45)));
    EXPECT_FALSE(r.region.contains(QPoint(90, 5)));
    // The plain image must go once the region picture stands in its place; otherwise it would
    // still cover the free half.
    EXPECT_EQ(log, QStringList{QStringLiteral("weg 1")});
    EXPECT_FALSE(state().deskBilder.pBauteil[1].sichtbar);
    // The shaped half takes the point, the free half does not.
    EXPECT_EQ(regionBauteilBei(105, 245), n);
    EXPECT_EQ(regionBauteilBei(190, 205), -1);
}

TEST_F(RegionTest, AusschnitteNachZeichenposition)
{
    // Default drawing order: rafters (1) and the load areas' neighbours lowest; usable
    // elements (6) just below the blocking areas (7), modules (8) above them.
    struct Fall {
        const char* was;
        int formLayer;
        int andererLayer;
        bool loch;
    };
    const Fall faelle[] = {
        {"Modul über Sperrfläche", layer::L_SPERR, layer::L_MODUL, true},
        {"Nutzelement unter Sperrfläche", layer::L_SPERR, layer::L_NUTZ, false},
        {"Sparren unter Form auf Layer 1", layer::L_SPARREN, layer::L_DESK, false},
        {"gleicher Layer", layer::L_SPERR, layer::L_SPERR, false},
        {"Montagelinie: Dachhaut darüber", layer::L_MONTAGELINIE, layer::L_EINDECKUNG, true},
    };
    for (const auto& f : faelle) {
        // Each case starts from empty tables, so components and slots left from the previous case
        // can't cut into this one.
        core::resetState();
        state().deskBilder = Bilder();
        state().regionBilder = RegionBilder();
        const int32_t n = teil(0, 0, 2000, 2000, f.formLayer, "DOL");
        // This component is appended after the shape in every case, yet it cuts a hole only in
        // some: the layer's drawing position decides, not the order of creation. It covers pixels
        // 20 to 69 both ways, so (30,30) lies inside it and (10,10) outside.
        teil(200, 200, 500, 500, f.andererLayer);
        machRegionpic(n);
        const RegionBild& r = slot(slotVon(n));
        EXPECT_EQ(!r.region.contains(QPoint(30, 30)), f.loch) << f.was;
        // Guards against a region that is empty altogether, which would also pass as a hole at
        // (30,30).
        EXPECT_TRUE(r.region.contains(QPoint(10, 10))) << f.was;
    }
}

TEST_F(RegionTest, AusschnittDerAllesNaehmeBleibtAus)
{
    const int32_t n = teil(0, 0, 1000, 1000, layer::L_SPERR, "DOL");
    // The module covers the full extent of the shape. Subtracting it would leave an empty region
    // that can be neither seen nor hit, so the cut-out is dropped and the shape stays whole.
    teil(0, 0, 1000, 1000, layer::L_MODUL);
    machRegionpic(n);
    EXPECT_TRUE(slot(slotVon(n)).region.contains(QPoint(5, 5)));
}

TEST_F(RegionTest, UnbekannteFormUndUmrissOhneGroesse)
{
    const int32_t leer = teil(0, 0, 1000, 1000, layer::L_SPERR, "XYZ");
    machRegionpic(leer);
    // An unknown form name is no error: the region is empty, the component takes no hits, its
    // plain image is hidden and nothing is logged.
    EXPECT_TRUE(slot(slotVon(leer)).region.isEmpty());
    EXPECT_EQ(regionBauteilBei(50, 50), -1);
    EXPECT_FALSE(state().deskBilder.pBauteil[static_cast<size_t>(leer)].sichtbar);
    EXPECT_TRUE(prot.isEmpty());

    const int32_t user = teil(2000, 0, 1000, 1000, layer::L_SPERR, "USER");
    core::state().Bauteile[static_cast<size_t>(user)].RegionString = QStringLiteral("0/100/0/0/0/100/100/100");
    machRegionpic(user);
    // An outline that yields no region falls back to the full rectangle and logs one line. The
    // picture spans x 200 to 299, so the hit at (295,5) is close to its upper right corner.
    EXPECT_FALSE(slot(slotVon(user)).mitRegion);
    EXPECT_EQ(regionBauteilBei(295, 5), user);
    ASSERT_EQ(prot.size(), 1);
    EXPECT_TRUE(prot[0].startsWith(QStringLiteral("Fehler machRegionPic"))) << prot[0].toStdString();
}

TEST_F(RegionTest, NeuaufbauNurFuerGezeichneteFormenAufSichtbarenLayern)
{
    // Of the six components only a and b qualify. The four between them are deleted, not drawn,
    // without a form, or on a layer switched off; they use up no slot, so b gets number 2.
    const int32_t a = teil(0, 0, 1000, 1000, layer::L_SPERR, "DOL");
    const int32_t geloescht = teil(0, 0, 1000, 1000, layer::L_SPERR, "DOL");
    core::state().Bauteile[static_cast<size_t>(geloescht)].Loeschflag = 1;
    const int32_t ungezeichnet = teil(0, 0, 1000, 1000, layer::L_SPERR, "DOL");
    core::state().Bauteile[static_cast<size_t>(ungezeichnet)].ZeichenStatus = 0;
    teil(0, 0, 1000, 1000, layer::L_SPERR);   // a rectangle
    const int32_t aus = teil(0, 0, 1000, 1000, layer::L_AREA, "DOL");
    state().layer.LayerStatus[layer::L_AREA] = 0;
    const int32_t b = teil(0, 0, 1000, 1000, layer::L_MODUL, "DUR");
    state().RegionsNeu = 1;
    updateRegions();
    EXPECT_EQ(state().RegionsNeu, 0);
    EXPECT_EQ(state().regionBilder.RegionPicZahl, 2);
    EXPECT_EQ(state().regionBilder.RegionPicBauteil[1], a);
    EXPECT_EQ(state().regionBilder.RegionPicBauteil[2], b);
    (void)aus;
}

TEST_F(RegionTest, DeskZeigtUndTrifftDurchDieFreieHaelfte)
{
    // A rafter under a blocking triangle, a module over it: the rafter shows and is hit in the
    // free half, the module through its cut-out, the triangle elsewhere.
    const int32_t sparren = teil(1500, 0, 200, 1000, layer::L_SPARREN, "", Qt::darkYellow);
    const int32_t dreieck = teil(0, 0, 2000, 1000, layer::L_SPERR, "DUL", Qt::red);
    const int32_t modul = teil(100, 700, 300, 200, layer::L_MODUL, "", Qt::blue);
    DeskSzene szene;
    szene.setSceneRect(0, 0, 300, 200);
    // Runs after all three components exist, because the triangle's region needs the module for
    // its cut-out.
    updateRegions();

    struct Fall {
        const char* was;
        QPoint p;
        int32_t index;
        const char* quelle;
        QColor farbe;
    };
    // The triangle's edge runs from (0,0) to (200,100), so at x = 160 it lies at y = 80: y 20 is
    // free and y 95 is covered. The module fills rows 70 to 89, which puts (20,80) on it and
    // (20,90) just below, on the triangle again.
    const Fall faelle[] = {
        {"Dreieck", {20, 90}, dreieck, "regionPic", Qt::red},
        {"Sparren in der freien Hälfte", {160, 20}, sparren, "pBauteil", Qt::darkYellow},
        {"Sparren unter dem Dreieck", {160, 95}, dreieck, "regionPic", Qt::red},
        {"Modul im Ausschnitt", {20, 80}, modul, "pBauteil", Qt::blue},
        {"freier Desk", {100, 10}, -1, "", Qt::white},
    };
    QImage desk(300, 200, QImage::Format_RGB32);
    desk.fill(Qt::white);
    {
        // The inner block destroys the painter before the pixels are read. Source and target
        // rectangles are equal, so a scene point is also the pixel of the same coordinates.
        QPainter p(&desk);
        szene.render(&p, QRectF(0, 0, 300, 200), QRectF(0, 0, 300, 200));
    }
    for (const auto& f : faelle) {
        QString quelle;
        // The same point is checked for hit and for colour, so what the user sees and what a click
        // takes can't drift apart. quelle names the picture table that answered and stays empty on
        // the free desk.
        EXPECT_EQ(szene.indexBei(f.p, &quelle), f.index) << f.was;
        EXPECT_EQ(quelle, QString::fromUtf8(f.quelle)) << f.was;
        EXPECT_EQ(desk.pixelColor(f.p), f.farbe) << f.was;
    }
}

} // namespace
