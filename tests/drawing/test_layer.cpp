#include "DrawingFixture.h"
#include "core/Layer.h"
#include "drawing/LayerTabellen.h"
#include "platform/Clock.h"

using namespace drawing;

namespace {

LayerZustand& z() { return state().layer; }
int box(int i) { return core::optionen().clayer(i); }

} // namespace

class LayerTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        fuelleLayerTabellen();
    }
};

// ---- Tables -----------------------------------------------------------------------------

TEST_F(LayerTest, TabellenNachDemStart)
{
    struct Zeile {
        const char* key;
        const char* name;
        int16_t status;
        int mitTeilen;
        const char* box;
    };
    const Zeile tabelle[layer::Anzahl] = {
        {"L_DESK", "Raster", 1, 0, "0 Raster"},
        {"L_SPARREN", "Sparren", 1, 0, "1 Sparren"},
        {"L_MONT0", "Halter", 1, 1, "2 Halter"},
        {"L_EINDECKUNG", "Eindeckung", 1, 0, "3 Eindeckung"},
        {"L_MONT1", "Montage 1", 1, 1, "4 Montage 1"},
        {"L_MONT2", "Montage 2", 1, 1, "5 Montage 2"},
        {"L_NUTZ", "Nutzfläche", 1, 0, "6 Nutzfläche"},
        {"L_SPERR", "Sperrfläche", 1, 0, "7 Sperrfläche"},
        {"L_MODUL", "Module ", 1, 1, "8 Module"},
        {"L_AREA", "Lastflächen", 0, 0, "9 Lastflächen"},
        {"L_MONTAGELINIE", "MontageLinie", 1, 0, "10 MontageLinie"},
        {"L_MONT3", "Befestiger", 1, 1, "11 Befestiger"},
        {"L_MONT4", "Schrauben", 1, 1, "12 Schrauben"},
    };
    for (int i = 0; i < layer::Anzahl; ++i) {
        EXPECT_EQ(layer::LayerKeys()[i], QString::fromUtf8(tabelle[i].key));
        EXPECT_EQ(layer::LayerNamenStandard()[i], QString::fromUtf8(tabelle[i].name));
        EXPECT_EQ(z().LayerStatus[i], tabelle[i].status) << i;
        EXPECT_EQ(box(i), tabelle[i].status) << i;
        EXPECT_EQ(layer::LayerMitTeilen(i), tabelle[i].mitTeilen) << i;
        EXPECT_EQ(core::optionen().clayerCaption(i), QString::fromUtf8(tabelle[i].box));
    }

    const QStringList filter = layerFilterEintraege();
    ASSERT_EQ(filter.size(), 14);
    EXPECT_EQ(filter[8], "Module ");
    EXPECT_EQ(filter[13], "Alle Montageteile");
    EXPECT_EQ(z().Combo3Index, 8);
    // The top layer counts only once Text9's handler runs.
    EXPECT_EQ(z().Text9, "08");
    EXPECT_EQ(z().obersteLayer, 0);
}

TEST(LayerNrAusKey, SchluesselZuNummer)
{
    struct Fall {
        const char* key;
        int nr;
        const char* danach;
    };
    const Fall faelle[] = {
        {"L_MODUL", 8, "L_MODUL"},
        {"L_MONTAGEBAND", 10, "L_MONTAGELINIE"},
        {"L_MONTAGELINIE", 10, "L_MONTAGELINIE"},
        {"L_MONT4", 12, "L_MONT4"},
        {"l_modul", 0, "l_modul"},     // case matters
        {"L_MODUL ", 0, "L_MODUL "},
        {"", 0, ""},
    };
    for (const auto& f : faelle) {
        QString key = QString::fromUtf8(f.key);
        EXPECT_EQ(LayerNrAusKey(key), f.nr) << f.key;
        EXPECT_EQ(key, QString::fromUtf8(f.danach));
    }
}

TEST_F(LayerTest, FilterDesPinsels)
{
    struct Fall {
        int32_t auswahl;
        std::vector<int> durch;
    };
    const Fall faelle[] = {
        {8, {8}},
        {0, {0}},
        {12, {12}},
        {13, {2, 4, 5, 11, 12}},
        {-1, {}},
        {14, {}},
    };
    for (const auto& f : faelle) {
        z().Combo3Index = f.auswahl;
        for (int l = -1; l <= layer::Anzahl; ++l) {
            const bool erwartet = std::find(f.durch.begin(), f.durch.end(), l) != f.durch.end();
            EXPECT_EQ(inCombo3(l), erwartet ? 1 : 0) << f.auswahl << " Layer " << l;
        }
    }
}

// ---- Drawing order ----------------------------------------------------------------------

TEST_F(LayerTest, ZeichenfolgeNachEindeckung)
{
    using Folge = std::array<int16_t, layer::Anzahl>;
    const Folge ziegel{0, 1, 10, 2, 3, 4, 5, 12, 6, 7, 8, 11, 9};
    const Folge blech{0, 1, 10, 3, 2, 4, 5, 12, 6, 7, 8, 11, 9};
    EXPECT_EQ(z().LayerOrder, ziegel);

    machLayerOrder(1, 0);
    EXPECT_EQ(z().LayerOrder, blech);
    EXPECT_EQ(z().LayerOrderInvers[2], 4);
    EXPECT_EQ(z().LayerOrderInvers[3], 3);
    for (int p = 0; p < layer::Anzahl; ++p)
        EXPECT_EQ(z().LayerOrderInvers[z().LayerOrder[p]], p);
    EXPECT_EQ(anzahl("allesneu"), 0);

    // The same case again changes nothing and does not redraw.
    z().LayerOrder[5] = 99;
    machLayerOrder(1, 1);
    EXPECT_EQ(z().LayerOrder[5], 99);
    EXPECT_EQ(anzahl("allesneu"), 0);

    // Back to tiles with a redraw.
    machLayerOrder(0, 1);
    EXPECT_EQ(z().LayerOrder, ziegel);
    EXPECT_EQ(z().LayerOrderInvers[2], 3);
    EXPECT_EQ(z().LayerOrderInvers[3], 4);
    EXPECT_EQ(anzahl("allesneu"), 1);

    // An unknown covering keeps the order.
    machLayerOrder(3, 0);
    EXPECT_EQ(z().LayerOrder, ziegel);
}

TEST_F(LayerTest, StapelfolgeNachLayernUndObersterLayer)
{
    // Index 0 is the roof surface (layer 0).
    const int32_t modul1 = bauteilAuf(layer::L_MODUL);
    const int32_t klemme = bauteilAuf(layer::L_MONT3);
    const int32_t last = bauteilAuf(layer::L_AREA);
    const int32_t modul2 = bauteilAuf(layer::L_MODUL, 1);   // deleted ones are stacked too
    const int32_t haken = bauteilAuf(layer::L_MONT0);
    const int32_t ziegel = bauteilAuf(layer::L_EINDECKUNG);
    const int32_t fremd = bauteilAuf(20);                  // outside the table: left alone

    struct Fall {
        int16_t oberste;
        std::vector<int32_t> folge;
    };
    const Fall faelle[] = {
        // Tiles: hooks below the covering; load areas on top.
        {0, {haken, ziegel, modul1, modul2, klemme, last}},
        {8, {haken, ziegel, klemme, last, modul1, modul2}},
        {2, {ziegel, modul1, modul2, klemme, last, haken}},
    };
    for (const auto& f : faelle) {
        z().obersteLayer = f.oberste;
        EXPECT_EQ(zorderFolge(), f.folge) << f.oberste;
    }
    (void)fremd;

    // Sheet roofs: the holders above the sheets.
    machLayerOrder(1, 0);
    z().obersteLayer = 0;
    EXPECT_EQ(zorderFolge(), (std::vector<int32_t>{ziegel, haken, modul1, modul2, klemme, last}));

    vorn.clear();
    zordern();
    EXPECT_EQ(vorn, zorderFolge());
}

TEST_F(LayerTest, SuperlayerGiltErstMitSeinemAenderungsereignis)
{
    bauteilAuf(layer::L_MODUL);
    bauteilAuf(layer::L_AREA);
    EXPECT_EQ(z().obersteLayer, 0);
    // Switching box 9 on or off runs Text9's handler.
    schalteLayerAnAus(layer::L_AREA, 1);
    EXPECT_EQ(z().obersteLayer, 8);
    EXPECT_EQ(vorn, (std::vector<int32_t>{2, 1}));

    setzeText9("0");
    EXPECT_EQ(z().obersteLayer, 0);
    setzeText9("11");
    EXPECT_EQ(z().obersteLayer, 11);
    // A number the field cannot hold changes nothing.
    setzeText9("70000");
    EXPECT_EQ(z().obersteLayer, 11);

    // While sperrZordern is set the top layer is stored but nothing is re-stacked; the box
    // is told of a text set by code.
    int gezeigt = 0;
    drawing::state().dienste.text9Geaendert = [&gezeigt] { ++gezeigt; };
    z().sperrZordern = 1;
    vorn.clear();
    setzeText9("8");
    EXPECT_EQ(z().obersteLayer, 8);
    EXPECT_TRUE(vorn.empty());
    EXPECT_EQ(gezeigt, 1);
    z().sperrZordern = 0;
    setzeText9("9");
    EXPECT_EQ(vorn, (std::vector<int32_t>{1, 2}));
}

// ---- Switches ---------------------------------------------------------------------------

TEST_F(LayerTest, LayerSichtbarZeigtUndVersteckt)
{
    const int32_t modul = bauteilAuf(layer::L_MODUL);
    const int32_t geloescht = bauteilAuf(layer::L_MODUL, 1);
    const int32_t verborgen = bauteilAuf(layer::L_MODUL, 2);
    const int32_t last = bauteilAuf(layer::L_AREA);         // layer off at start
    const int32_t fremd = bauteilAuf(-3);                  // outside the table: untouched
    z().LayerStatus[layer::L_SPERR] = LayerGesperrt;
    const int32_t sperr = bauteilAuf(layer::L_SPERR);

    platform::ManualClock uhr(5000);
    state().dienste.bufferREIN = [this, &uhr] {
        log << "rein";
        uhr.advance(7);
    };
    layerSichtbar(1, layer::L_MODUL);
    const QStringList erwartet{
        "rein",
        "zeig 0", QStringLiteral("zeig %1").arg(modul), QStringLiteral("zeig %1").arg(sperr),
        QStringLiteral("weg %1").arg(geloescht), QStringLiteral("weg %1").arg(verborgen),
        QStringLiteral("weg %1").arg(last),
        "raus",
    };
    EXPECT_EQ(log, erwartet);
    EXPECT_EQ(prot, QStringList{"Layersichtbar: T: 7"});
    EXPECT_FALSE(log.contains(QStringLiteral("zeig %1").arg(fremd)));
    EXPECT_FALSE(log.contains(QStringLiteral("weg %1").arg(fremd)));
}

TEST_F(LayerTest, LastflaechenAusZeichnetAllesNeu)
{
    bauteilAuf(layer::L_AREA);
    schalteLayerAnAus(layer::L_AREA, 1);
    EXPECT_TRUE(log.contains("wind 1"));
    EXPECT_EQ(core::optionen().xcheck(6), 1);    // "Zahlen"
    EXPECT_EQ(core::optionen().xcheck(10), 0);   // "keine Kommentare"
    EXPECT_TRUE(log.contains("lastinfo"));
    EXPECT_TRUE(log.contains("zeig 1"));
    EXPECT_EQ(anzahl("allesneu"), 0);
    EXPECT_EQ(z().LayerStatus[layer::L_AREA], 1);

    log.clear();
    schalteLayerAnAus(layer::L_AREA, 0);
    EXPECT_EQ(log, QStringList({"rein", "wind 0", "allesneu", "raus"}));
    EXPECT_EQ(core::optionen().xcheck(6), 0);
    EXPECT_EQ(core::optionen().xcheck(10), 1);
    EXPECT_EQ(z().LayerStatus[layer::L_AREA], 0);
    EXPECT_EQ(state().RegionsNeu, 1);
}

TEST_F(LayerTest, RechtsklickSperrtLayer)
{
    const int32_t schiene = bauteilAuf(layer::L_MONT2);
    CLayer_MouseDown(5, 2);
    EXPECT_EQ(box(5), LayerGesperrt);
    EXPECT_EQ(z().LayerStatus[5], LayerGesperrt);
    EXPECT_EQ(z().LayerMausTaste, 2);
    // A locked layer stays visible.
    EXPECT_TRUE(log.contains(QStringLiteral("zeig %1").arg(schiene)));
    EXPECT_FALSE(log.contains(QStringLiteral("weg %1").arg(schiene)));

    // A left press alone changes nothing; its click comes from the box.
    CLayer_MouseDown(5, 1);
    EXPECT_EQ(z().LayerMausTaste, 1);
    EXPECT_EQ(box(5), LayerGesperrt);
}

TEST_F(LayerTest, NachRechtsklickBehaltenSpaetereAenderungenIhrenWert)
{
    // Each change after a right press on a box: the box takes the value it is given.
    struct Fall {
        const char* was;
        int box;
        std::function<void()> aenderung;
        int16_t erwartet;
    };
    const Fall faelle[] = {
        {"Tastatur auf aus", 5, [] { schalteLayerAnAus(5, 0); }, LayerAus},
        {"Werkzeug schaltet an", 5, [] { schalteLayerAnAus(5, 1); }, LayerAn},
        {"Knopf AN", 5, [] { Command16_Click(0); }, LayerAn},
        {"Knopf AUS", 5, [] { Command16_Click(1); }, LayerAus},
        {"andere Box per Code", 4, [] { schalteLayerAnAus(4, 0); }, LayerAus},
    };
    for (const auto& f : faelle) {
        neu();
        fuelleLayerTabellen();
        CLayer_MouseDown(5, 2);
        ASSERT_EQ(box(5), LayerGesperrt);
        f.aenderung();
        EXPECT_EQ(box(f.box), f.erwartet) << f.was;
        EXPECT_EQ(z().LayerStatus[f.box], f.erwartet) << f.was;
    }

    // A right press on a box that is already grey, then a change by code.
    neu();
    fuelleLayerTabellen();
    CLayer_MouseDown(5, 2);
    CLayer_MouseDown(5, 2);
    schalteLayerAnAus(5, 1);
    EXPECT_EQ(z().LayerStatus[5], LayerAn);
}

TEST_F(LayerTest, KnoepfeAnAusSperr)
{
    platform::ManualClock uhr;
    bauteilAuf(layer::L_MODUL);
    bauteilAuf(layer::L_AREA);

    z().sperrLayerSichtbar = 1;
    Command16_Click(1);   // AUS
    for (int i = 0; i < layer::Anzahl; ++i)
        EXPECT_EQ(z().LayerStatus[i], LayerAus) << i;
    // Each box and the pass with their milliseconds in the protocol; the pass's guard cleared.
    EXPECT_EQ(prot.count("lauf 0 0"), 1);
    EXPECT_EQ(prot.count("lauf 12 0"), 1);
    EXPECT_EQ(prot.count("lus  13 0"), 1);
    EXPECT_EQ(z().sperrLayerSichtbar, 0);
    // The boxes only store their state; the visibility pass runs once at the end.
    EXPECT_EQ(prot.count("Layersichtbar: T: 0"), 1);
    EXPECT_EQ(core::optionen().CLayerIgnorieren, 0);

    Command16_Click(0);   // AN leaves the load areas off
    for (int i = 0; i < layer::Anzahl; ++i)
        EXPECT_EQ(z().LayerStatus[i], i == layer::L_AREA ? LayerAus : LayerAn) << i;

    Command16_Click(2);   // SPERR
    for (int i = 0; i < layer::Anzahl; ++i)
        EXPECT_EQ(z().LayerStatus[i], LayerGesperrt) << i;
}

// Without a protocol service (a window-less caller sets none) the buttons still switch.
TEST_F(LayerTest, KnoepfeOhneProtokolldienst)
{
    state().dienste.prot = nullptr;
    Command16_Click(1);
    for (int i = 0; i < layer::Anzahl; ++i)
        EXPECT_EQ(z().LayerStatus[i], LayerAus) << i;
    EXPECT_TRUE(prot.isEmpty());
}

TEST_F(LayerTest, UngueltigeBoxenWerdenIgnoriert)
{
    const auto vorher = z().LayerStatus;
    schalteLayerAnAus(13, 1);
    schalteLayerAnAus(-1, 1);
    schalteLayerAnAus(3, 5);
    CLayer_MouseDown(13, 2);
    CLayer_Click(40);
    Command16_Click(3);
    EXPECT_EQ(z().LayerStatus, vorher);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(LayerTest, BoxenDesOptionsmodellsSchaltenDieLayer)
{
    const int32_t schiene = bauteilAuf(layer::L_MONT2);
    // A click on the box's caption label.
    core::optionen().klickLayerLabel(5);
    EXPECT_EQ(z().LayerStatus[5], LayerAus);
    EXPECT_TRUE(log.contains(QStringLiteral("weg %1").arg(schiene)));
    EXPECT_EQ(state().RegionsNeu, 1);

    // The options model's pass over all boxes ends in one visibility pass of the drawing.
    log.clear();
    prot.clear();
    core::optionen().schalteBlinken();
    EXPECT_EQ(z().LayerStatus[5], LayerAn);
    EXPECT_TRUE(log.contains(QStringLiteral("zeig %1").arg(schiene)));
    EXPECT_EQ(prot.filter("Layersichtbar:").size(), 1);
}
