/*
 * Tests how positions and sizes are snapped to a raster, from rounding one number, through one
 * component, to a pass over the roof's components chosen by selection type. The fixture swaps two
 * services of the editing state for recorders, so a test can compare log lines and newly issued
 * IDs with the component's fields afterwards. The raster width is passed by reference and raised
 * to at least 1, which is why callers hold it in local variables. Tests that loop over table rows
 * and need a fresh state call SetUp again, but the recorder lists survive that and must be emptied
 * separately.
 */
#include "EditingFixture.h"
#include "editing/Raster.h"

using namespace editing;

class RasterTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        state().dienste.prot = [this](const QString& t) { prot << t; };
        // The standard services are held by value and captured by copy, so the lambda can still
        // use them after SetUp has returned. It notes the index first and then passes the call on,
        // so the component really gets its ID and the test can look at it.
        const auto standard = State::standardDienste();
        state().dienste.neueBauteilID = [this, standard](int32_t n) {
            neueIds << n;
            standard.neueBauteilID(n);
        };
    }

    // A module "Modul 250" with its nominal size.
    int32_t bauteil(int32_t x, int32_t y, int32_t w, int32_t h, int32_t nennB, int32_t nennH,
                    int layerNr = layer::L_MODUL)
    {
        // The qualification is needed: the overload here hides the base one, and an unqualified
        // call with five arguments would not compile.
        const int32_t k = EditingTest::bauteil(x, y, w, h, layerNr);
        bt(k).Icontext = QStringLiteral("Modul 250");
        // Breite and Hoehe hold the nominal size, while w and h went into the actual size,
        // Istbreite and Isthoehe. The difference between the two decides whether a component
        // counts as deviating.
        bt(k).Breite = nennB;
        bt(k).Hoehe = nennH;
        return k;
    }

    QStringList prot;
    QList<int32_t> neueIds;
};

TEST(RundeAufRaster, HalbeRundenAuf)
{
    struct Fall {
        int32_t raster;
        float wert;
        int32_t ergebnis, rasterDanach;
    };
    const Fall faelle[] = {
        {10, 1234, 1230, 10},
        {10, 1235, 1240, 10},     // half up, not to even
        {10, 1245, 1250, 10},
        {10, -1235, -1230, 10},   // half up towards plus
        {10, -1236, -1240, 10},
        {10, 0, 0, 10},
        {10, 4, 0, 10},
        {10, 5, 10, 10},
        {25, 37, 25, 25},
        {25, 38, 50, 25},
        {1, 1234, 1234, 1},
        {0, 1234, 1234, 1},       // a raster below 1 becomes 1 in the caller's variable
        {-5, -17, -17, 1},
        {1000, 1500, 2000, 1000},
        {1000, 2500, 3000, 1000},
        {10, 24.9f, 20, 10},
        {10, 25.0f, 30, 10},
        {0, 7.4f, 7, 1},
        {10, -25.0f, -20, 10},    // -2.5 steps give -2 steps
    };
    for (const auto& f : faelle) {
        // A copy, because the row is const and the function writes the corrected raster back.
        int32_t raster = f.raster;
        EXPECT_EQ(rundeAufRaster(raster, f.wert), f.ergebnis) << f.raster << " " << f.wert;
        EXPECT_EQ(raster, f.rasterDanach);
    }
}

// A size less than two position steps from nominal becomes the nominal size itself, not the
// nearest raster step: 1658 is 8 off 1650, below 20, and ends at 1650 instead of 1660. A size
// further away is rounded on the part raster, so 1047 against 990 becomes 1050, and the component
// gets a log line and a new ID.
TEST_F(RasterTest, RastertPositionUndGroesse)
{
    struct Fall {
        const char* was;
        int32_t rasterPos, rasterTeil;
        int32_t x, y, w, h, nennB, nennH;
        // 1 when position or size changed, otherwise 0. A deviating component that already lies on
        // the raster gives 0 and still gets its new ID.
        int ergebnis;
        int32_t x2, y2, w2, h2;
        const char* prot;   // empty: no line
        bool neueId;
    };
    const Fall faelle[] = {
        {"nahe am Nennmass", 10, 10, 1234, 995, 1651, 990, 1650, 990, 1, 1230, 1000, 1650, 990, "", false},
        {"schon im Raster", 10, 10, 1230, 1000, 1650, 990, 1650, 990, 0, 1230, 1000, 1650, 990, "", false},
        {"nur Groesse", 10, 10, 1230, 1000, 1658, 990, 1650, 990, 1, 1230, 1000, 1650, 990, "", false},
        {"Breite weicht ab", 10, 10, 1234, 1000, 1700, 990, 1650, 990, 1, 1230, 1000, 1700, 990,
         "Das Bauteil[Modul 250]wurde verschoben (Breite)und bekommt neue Id", true},
        {"Hoehe weicht ab, nur geaendert", 10, 10, 1230, 1000, 1650, 1047, 1650, 990, 1, 1230, 1000, 1650, 1050,
         "Das Bauteil[Modul 250]wurde geändert (Höhe)und bekommt neue Id", true},
        {"beides weicht ab und verschoben", 10, 10, 1234, 1000, 1700, 1047, 1650, 990, 1, 1230, 1000, 1700, 1050,
         "Das Bauteil[Modul 250]wurde verschoben und geändert (Breite+Höhe)und bekommt neue Id", true},
        {"abweichend, aber nichts zu tun", 10, 10, 1230, 1000, 1700, 990, 1650, 990, 0, 1230, 1000, 1700, 990,
         "Das Bauteil[Modul 250]durfte nicht geändert werden(Breite)", true},
        // The tolerance is two steps of the position raster, for both sizes.
        {"Toleranz aus Positionsraster", 50, 1, 1200, 1000, 1749, 990, 1650, 990, 1, 1200, 1000, 1650, 990, "", false},
        {"knapp ausserhalb", 50, 1, 1200, 1000, 1750, 990, 1650, 990, 0, 1200, 1000, 1750, 990,
         "Das Bauteil[Modul 250]durfte nicht geändert werden(Breite)", true},
        // Empty raster texts read as 0 and act as 1: tolerance 2 mm.
        {"Raster 0", 0, 0, 1234, 995, 1651, 990, 1650, 990, 1, 1234, 995, 1650, 990, "", false},
        {"Raster 0, 2 mm daneben", 0, 0, 1234, 995, 1650, 992, 1650, 990, 0, 1234, 995, 1650, 992,
         "Das Bauteil[Modul 250]durfte nicht geändert werden(Höhe)", true},
    };
    for (const auto& f : faelle) {
        SetUp();
        // SetUp does not touch the two recorder lists, so without this the previous row's entries
        // would be counted again.
        prot.clear();
        neueIds.clear();
        const int32_t k = bauteil(f.x, f.y, f.w, f.h, f.nennB, f.nennH);
        int32_t rp = f.rasterPos, rt = f.rasterTeil;
        EXPECT_EQ(checkRaster(rp, rt, k), f.ergebnis) << f.was;
        EXPECT_EQ(bt(k).PosX, f.x2) << f.was;
        EXPECT_EQ(bt(k).PosY, f.y2) << f.was;
        EXPECT_EQ(bt(k).Istbreite, f.w2) << f.was;
        EXPECT_EQ(bt(k).Isthoehe, f.h2) << f.was;
        // An empty text in the row means that no log line may appear at all, not that an empty one
        // is expected.
        const QStringList erwartet = *f.prot ? QStringList{QString::fromUtf8(f.prot)} : QStringList{};
        EXPECT_EQ(prot, erwartet) << f.was;
        EXPECT_EQ(neueIds.size(), f.neueId ? 1 : 0) << f.was;
        EXPECT_EQ(bt(k).Id.startsWith("MOD250@"), f.neueId) << f.was;
        EXPECT_GE(rp, 1);
        EXPECT_GE(rt, 1);
    }
}

// The lock keeps position and size, but the deviation is still judged: 1700 is 50 off 1650, beyond
// the 20 mm tolerance, so the ID and the log line come although the result is 0.
TEST_F(RasterTest, GesperrtesBauteilBleibtBekommtAberNeueId)
{
    const int32_t k = bauteil(1234, 995, 1700, 990, 1650, 990);
    bt(k).Gesperrt = 1;
    int32_t rp = 10, rt = 10;
    EXPECT_EQ(checkRaster(rp, rt, k), 0);
    EXPECT_EQ(bt(k).PosX, 1234);
    EXPECT_EQ(bt(k).Istbreite, 1700);
    EXPECT_EQ(neueIds, QList<int32_t>{k});
    EXPECT_EQ(prot, QStringList{"Das Bauteil[Modul 250]durfte nicht geändert werden(Breite)"});

    // Without deviation a locked component changes nothing and nothing is logged.
    const int32_t k2 = bauteil(1234, 995, 1651, 990, 1650, 990);
    bt(k2).Gesperrt = 1;
    prot.clear();
    EXPECT_EQ(checkRaster(rp, rt, k2), 0);
    EXPECT_TRUE(prot.isEmpty());
}

TEST_F(RasterTest, FesteBreiteBleibtBeimRastern)
{
    const int32_t k = bauteil(1234, 995, 1651, 990, 1700, 990);
    bt(k).FixX = 1;
    int32_t rp = 10, rt = 10;
    // The width would deviate but may not change: moved only.
    EXPECT_EQ(checkRaster(rp, rt, k), 1);
    EXPECT_EQ(bt(k).Istbreite, 1651);
    EXPECT_EQ(bt(k).PosX, 1230);
    EXPECT_EQ(prot, QStringList{"Das Bauteil[Modul 250]wurde verschoben (Breite)und bekommt neue Id"});
    // The drawn rectangle must follow the move with the width kept: 1230 + 1651 = 2881.
    EXPECT_EQ(bt(k).Rechteck.Right, 1230 + 1651);
}

// The first text gives the position raster, as the row with 100 shows by moving 1234 to 1200. Text
// that is no number acts like an empty one. For 2.5 the position tells the rounding apart: a
// raster of 2 leaves 1234, a raster of 3 would give 1233.
TEST_F(RasterTest, RasterAusDenTextfeldern)
{
    struct Fall {
        const char* text7;
        const char* text8;
        int16_t nie;
        int ergebnis;
        int32_t x, w;
    };
    const Fall faelle[] = {
        {"10", "10", 0, 1, 1230, 1650},
        {"100", "10", 0, 1, 1200, 1650},
        {"", "", 0, 1, 1234, 1650},          // raster 1, tolerance 2 mm
        {"abc", "x", 0, 1, 1234, 1650},
        {"2.5", "10", 0, 1, 1234, 1650},     // 2.5 reads as 2 (halves to even)
        {"10", "10", 1, 0, 1234, 1651},      // "nie rastern"
    };
    for (const auto& f : faelle) {
        SetUp();
        core::optionen().setzeRasterX(QString::fromUtf8(f.text7));
        core::optionen().setzeRasterY(QString::fromUtf8(f.text8));
        core::optionen().nieRastern = f.nie;
        const int32_t k = bauteil(1234, 995, 1651, 990, 1650, 990);
        EXPECT_EQ(doCheckRaster(k), f.ergebnis) << f.text7;
        EXPECT_EQ(bt(k).PosX, f.x) << f.text7;
        EXPECT_EQ(bt(k).Istbreite, f.w) << f.text7;
    }
}

TEST_F(RasterTest, MasseRasternNachLayerUndAuswahl)
{
    // Components: live module, selected module, module on a locked layer, deleted,
    // hidden, on a layer that is off.
    const int32_t modul = bauteil(1234, 995, 1650, 990, 1650, 990);
    const int32_t gewaehlt = bauteil(1234, 995, 1650, 990, 1650, 990);
    bt(gewaehlt).Selektiert = 1;
    const int32_t gesperrt = bauteil(1234, 995, 1650, 990, 1650, 990, layer::L_SPERR);
    // A locked layer does not keep its components from being snapped here, unlike the lock on a
    // single component.
    drawing::state().layer.LayerStatus[layer::L_SPERR] = drawing::LayerGesperrt;
    const int32_t geloescht = bauteil(1234, 995, 1650, 990, 1650, 990);
    bt(geloescht).Loeschflag = 1;
    const int32_t verborgen = bauteil(1234, 995, 1650, 990, 1650, 990);
    bt(verborgen).Loeschflag = 2;
    const int32_t last = bauteil(1234, 995, 1650, 990, 1650, 990, layer::L_AREA);   // off
    const int32_t fremd = bauteil(1234, 995, 1650, 990, 1650, 990, 44);

    struct Fall {
        int auswahltyp;
        std::vector<int32_t> gerastert;
    };
    // Types 0 and 5 reach the same components, -1 only the selected one, and -2 none of these.
    const Fall faelle[] = {
        {0, {modul, gewaehlt, gesperrt}},
        {5, {modul, gewaehlt, gesperrt}},
        {-1, {gewaehlt}},
        {-2, {}},
    };
    const std::vector<int32_t> alle{modul, gewaehlt, gesperrt, geloescht, verborgen, last, fremd};
    for (const auto& f : faelle) {
        // The row before has moved some of them to 1230. Only PosX is reset, as only PosX is
        // compared.
        for (int32_t k : alle)
            bt(k).PosX = 1234;
        // "nie rastern" does not stop it.
        core::optionen().nieRastern = 1;
        int32_t rp = 10, rt = 10;
        masseRastern(rp, rt, f.auswahltyp);
        for (int32_t k : alle) {
            const bool erwartet = std::find(f.gerastert.begin(), f.gerastert.end(), k) != f.gerastert.end();
            EXPECT_EQ(bt(k).PosX, erwartet ? 1230 : 1234) << f.auswahltyp << " Bauteil " << k;
        }
    }
    // The roof surface element (index 0) is never snapped.
    bt(0).PosX = 7;
    // On a raster of 10 the 7 would become 10, so an unchanged 7 proves that index 0 was skipped.
    int32_t rp = 10, rt = 10;
    masseRastern(rp, rt, 0);
    EXPECT_EQ(bt(0).PosX, 7);
}
