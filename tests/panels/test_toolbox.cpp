// The toolbox without windows: drawing the cells, turning a module, the press zones, the drag
// proxy, drops on cells, the caption commands and the component list.
#include "ToolboxFixture.h"
#include "platform/TextFile.h"
#include "platform/Clock.h"
#include <QFile>
#include <cerrno>
#include <functional>

namespace {

// Cell 2 shows the module (library index 3); the map holds cells 1 to 5.
constexpr int32_t ModulZelle = 2;

// ---- Cells ------------------------------------------------------------------------------

template <typename Passt>
bool hat(const QImage& bild, const QRect& bereich, Passt passt)
{
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if (passt(bild.pixelColor(x, y)))
                return true;
    return false;
}

// Near a colour: smoothing blends a thin stroke's exact colour away in some faces.
bool nahe(QColor c, QColor farbe, int abstand)
{
    return std::abs(c.red() - farbe.red()) <= abstand && std::abs(c.green() - farbe.green()) <= abstand &&
           std::abs(c.blue() - farbe.blue()) <= abstand;
}

// Text is smoothed: its strokes are dark, or blue, rather than exactly black or blue.
bool dunkel(QColor c) { return c.red() < 80 && c.green() < 80 && c.blue() < 80; }
bool blau(QColor c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; }

// The layout draws no cell: each is drawn when it is first asked for (the grid shows it), as
// zeichneToolZelle draws it, and once a layout has drawn it, not again.
TEST_F(ToolboxTest, LayoutDrawsCellsWhenAskedAndDropsPicturesOfCellsGone)
{
    panels::machToolbar(0);
    EXPECT_EQ(tb().kanvasHoehe, 2 * 95);
    ASSERT_EQ(tb().zellenBilder.size(), 6u);
    for (int32_t k = 1; k <= 5; ++k)
        EXPECT_TRUE(tb().zellenBilder[static_cast<size_t>(k)].isNull()) << k;
    for (int32_t k = 1; k <= 5; ++k) {
        QImage erwartet;
        panels::zeichneToolZelle(tool(library::state().ToolMap[static_cast<size_t>(k)].Nr), erwartet);
        EXPECT_EQ(panels::toolZellenBild(k), erwartet) << k;
        EXPECT_EQ(panels::toolZellenBild(k).constBits(), tb().zellenBilder[static_cast<size_t>(k)].constBits()) << k;
    }
    EXPECT_TRUE(panels::toolZellenBild(6).isNull());
    EXPECT_EQ(library::state().ToolMap[4].X, 0);
    EXPECT_EQ(library::state().ToolMap[4].Y, 95);
    EXPECT_EQ(log, QStringList{"zelleNeu -1"});

    toolboxDelete(5, 0);
    EXPECT_EQ(tb().zellenBilder.size(), 5u);
    EXPECT_EQ(tb().kanvasHoehe, 2 * 95);
}

TEST_F(ToolboxTest, ModuleCellShowsPowerAndTurnButtonOtherCellsNeither)
{
    const QColor weiss(255, 255, 255);
    const QColor drehKnopf(192, 192, 192);
    const QColor schatten(199, 199, 199);
    struct Fall {
        int32_t nr;
        bool modul;
    };
    for (const Fall f : {Fall{Modul, true}, Fall{Sperr, false}, Fall{Ziegel, false}}) {
        QImage z;
        panels::zeichneToolZelle(tool(f.nr), z);
        ASSERT_EQ(z.size(), QSize(76, 95)) << f.nr;
        // Inside the turn button (75 - 12 .. 75 - 2, 2 .. 15), beside the "D".
        EXPECT_EQ(z.pixelColor(73, 14) == drehKnopf, f.modul) << f.nr;
        EXPECT_EQ(hat(z, QRect(2, 2, 40, 12), [&](QColor c) { return nahe(c, schatten, 16); }), f.modul) << f.nr;
        EXPECT_EQ(hat(z, QRect(1, 1, 40, 12), dunkel), f.modul) << f.nr;
        // The grid lines along the top and left edge only.
        EXPECT_EQ(z.pixelColor(0, 50), QColor(128, 128, 128)) << f.nr;
        EXPECT_EQ(z.pixelColor(30, 0), QColor(128, 128, 128)) << f.nr;
        EXPECT_EQ(z.pixelColor(75, 50), weiss) << f.nr;
        EXPECT_EQ(z.pixelColor(30, 94), weiss) << f.nr;
        // The caption in blue in the bottom band.
        EXPECT_TRUE(hat(z, QRect(2, 76, 70, 19), blau)) << f.nr;
    }
}

TEST_F(ToolboxTest, PictureIsFittedWithItsAspect)
{
    // 100 by 170 into 72 by 72: r = 1.7, 42.35 wide, xoff 15, so 22 to 54 wide 32, 62 high.
    QImage z;
    panels::zeichneToolZelle(tool(Modul), z);
    EXPECT_EQ(z.pixelColor(38, 40), QColor(0, 0, 200));
    EXPECT_EQ(z.pixelColor(18, 40), QColor(255, 255, 255));
    EXPECT_EQ(z.pixelColor(58, 40), QColor(255, 255, 255));
    // Square picture in the square area: 7 to 68 by 5 to 66.
    QImage s;
    panels::zeichneToolZelle(tool(Sperr), s);
    EXPECT_EQ(s.pixelColor(8, 40), QColor(200, 0, 0));
    EXPECT_EQ(s.pixelColor(5, 40), QColor(255, 255, 255));
    EXPECT_EQ(s.pixelColor(40, 68), QColor(255, 255, 255));
}

TEST_F(ToolboxTest, PowerIsWrittenAsABlankSignedNumber)
{
    struct Fall {
        float leistung;
        const char* text;
    };
    for (const Fall f : {Fall{250.0f, " 250 W"}, Fall{247.5f, " 247.5 W"}, Fall{0.0f, " 0 W"}})
        EXPECT_EQ(panels::toolLeistungsText(f.leistung), QString::fromUtf8(f.text)) << f.leistung;
}

TEST_F(ToolboxTest, TurningTwiceGivesTheModuleBack)
{
    Bauteil& m = tool(Modul);
    const Bauteil vorher = m;
    panels::dreheBauteil(m);
    EXPECT_EQ(m.Bildname, "@modul");
    EXPECT_EQ(m.Kategorie, "R2MODULE");
    EXPECT_EQ(m.Breite, 1700);
    EXPECT_EQ(m.Hoehe, 1000);
    EXPECT_EQ(m.Istbreite, 1700);
    EXPECT_EQ(m.Isthoehe, 1000);
    panels::dreheBauteil(m);
    EXPECT_EQ(m.Bildname, vorher.Bildname);
    EXPECT_EQ(m.Kategorie, vorher.Kategorie);
    EXPECT_EQ(m.Breite, vorher.Breite);
    EXPECT_EQ(m.Hoehe, vorher.Hoehe);

    // Only "R1" and "R2" turn the category.
    Bauteil b = tool(Sperr);
    b.Kategorie = QStringLiteral("SPERR");
    panels::dreheBauteil(b);
    EXPECT_EQ(b.Kategorie, "SPERR");
}

TEST_F(ToolboxTest, ScrollBarStepsWhileADragHoversAtMostEvery100ms)
{
    platform::ManualClock uhr(10000);
    struct Schritt {
        int64_t vor;     // ms since the step before
        int32_t y;       // in a bar 200 high
        int32_t wert;
        std::optional<int32_t> erwartet;
    };
    const Schritt schritte[] = {
        {0, 20, 100, 90},                 // upper half: up
        {100, 20, 90, std::nullopt},      // not more than 100 ms later: nothing
        {1, 180, 90, 100},                // lower half: down
        {150, 100, 100, 90},              // the middle belongs to the upper half
        {150, 150, 995, 1000},            // held within the range
        {150, 10, 5, 0},
    };
    for (const Schritt& s : schritte) {
        uhr.advance(s.vor);
        EXPECT_EQ(panels::TScroll_DragOver(s.y, 200, s.wert, 0, 1000, 10), s.erwartet) << s.y << " " << s.wert;
    }
}

// ---- Press on a cell --------------------------------------------------------------------

TEST_F(ToolboxTest, PressZonesOfAModuleCell)
{
    projektOffen();
    const int w = library::toolZellenBreite();
    struct Fall {
        const char* name;
        int knopf;
        int x, y;
        bool gedreht;
        bool leistung;
        bool ziehen;
    };
    const Fall faelle[] = {
        {"TurnButton", 1, w - 12, 11, true, false, false},
        {"TurnButtonRight", 2, w - 12, 11, true, false, false},
        {"PowerButton", 1, w / 2, 11, false, true, false},
        {"BandBetween", 1, w / 2 + 1, 11, false, false, false},
        {"BelowTheBand", 1, w - 12, 12, false, false, true},
        {"MiddleButtonInTheBand", 4, 1, 1, false, false, false},
    };
    for (const Fall& f : faelle) {
        log.clear();
        const QString bild = tool(Modul).Bildname;
        EXPECT_EQ(panels::pToolbox_MouseDown(ModulZelle, f.knopf, f.x, f.y), f.ziehen) << f.name;
        EXPECT_EQ(tool(Modul).Bildname != bild, f.gedreht) << f.name;
        EXPECT_EQ(log.contains("leistung 1 3"), f.leistung) << f.name;
        // The cell is drawn anew after a turn and after the power-class window.
        EXPECT_EQ(log.contains("zelleNeu 2"), f.gedreht || f.leistung) << f.name;
    }
}

TEST_F(ToolboxTest, LeftPressStartsADragOnlyWithAnOpenRoof)
{
    struct Fall {
        int32_t projekt;
        int32_t dach;
        bool ziehen;
    };
    for (const Fall f : {Fall{3, 1, true}, Fall{-1, 1, false}, Fall{0, 1, false}, Fall{3, 0, false}, Fall{3, -1, false}}) {
        project::state().projekt.Projektnummer = f.projekt;
        project::state().dach.DachNummer = f.dach;
        // The band of other cells is no button and starts no drag either.
        EXPECT_FALSE(panels::pToolbox_MouseDown(1, 1, 40, 11));
        EXPECT_EQ(panels::pToolbox_MouseDown(1, 1, 40, 12), f.ziehen) << f.projekt << "/" << f.dach;
    }
}

TEST_F(ToolboxTest, RightPressSwitchesTheLayerButLeavesALockedOne)
{
    struct Fall {
        int vorher;
        int nachher;
    };
    for (const Fall f : {Fall{1, 0}, Fall{0, 1}, Fall{2, 2}}) {
        core::optionen().setzeCLayer(layer::L_SPERR, f.vorher);
        EXPECT_FALSE(panels::pToolbox_MouseDown(1, 2, 30, 40));
        EXPECT_EQ(core::optionen().clayer(layer::L_SPERR), f.nachher) << f.vorher;
    }
}

// ---- The drag proxy ---------------------------------------------------------------------

struct ProxyFall {
    const char* name;
    int32_t zelle;
    float pixelProMm;
    QSize groesse;
    QPoint hot;
    QColor mitte;
};

void PrintTo(const ProxyFall& f, std::ostream* os) { *os << f.name; }

class ToolboxProxy : public ToolboxTest, public ::testing::WithParamInterface<ProxyFall> {};

TEST_P(ToolboxProxy, ProxyHasTheComponentsSizeAtTheDesksScale)
{
    const ProxyFall& f = GetParam();
    drawing::state().ansicht.PixelProMm = f.pixelProMm;
    const auto proxy = panels::setupPTool(f.zelle, QPoint(500, 300));
    ASSERT_TRUE(proxy.has_value());
    EXPECT_EQ(proxy->bild.size(), f.groesse);
    EXPECT_EQ(QPoint(tb().dragToolHotX, tb().dragToolHotY), f.hot);
    EXPECT_EQ(proxy->hotSpot, f.hot);
    EXPECT_EQ(proxy->bild.pixelColor(f.groesse.width() / 2, f.groesse.height() / 2), f.mitte);
    EXPECT_EQ(tb().dragToolZelle, f.zelle);
    EXPECT_EQ(tb().dragToolNr, library::state().ToolMap[static_cast<size_t>(f.zelle)].Nr);
    EXPECT_EQ(tb().dragToolStart, QPoint(500, 300));
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, ToolboxProxy,
    ::testing::Values(
        // 1000 by 1700 mm at 0.05: 50 by 85; 42.5 goes to the even neighbour.
        ProxyFall{"Module", ModulZelle, 0.05f, QSize(50, 85), QPoint(25, 42), QColor(0, 0, 200)},
        // The sheet is one rib spacing square (333 mm), whatever its own size.
        ProxyFall{"SheetCoveringIsOneRibSquare", 3, 0.1f, QSize(33, 33), QPoint(16, 16), QColor(90, 90, 90)},
        // A tiled component: one tile as large as the proxy.
        ProxyFall{"TiledCovering", 4, 0.03f, QSize(30, 30), QPoint(15, 15), QColor(230, 120, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolboxTest, ProxyStoresThePictureSizeAndSwitchesTheLayerOn)
{
    drawing::state().ansicht.PixelProMm = 0.05f;
    core::optionen().setzeCLayer(layer::L_MODUL, 0);
    ASSERT_TRUE(panels::setupPTool(ModulZelle, QPoint()).has_value());
    EXPECT_EQ(tool(Modul).pixelwidth, 100);
    EXPECT_EQ(tool(Modul).pixelheight, 170);
    EXPECT_EQ(core::optionen().clayer(layer::L_MODUL), 1);
    EXPECT_FALSE(panels::setupPTool(9, QPoint()).has_value());
}

TEST_F(ToolboxTest, HugeProxyIsCutRoundItsCentre)
{
    // 1000 by 1700 mm at 4 pixels per mm: 4000 by 6800 pixels.
    drawing::state().ansicht.PixelProMm = 4.0f;
    const auto proxy = panels::setupPTool(ModulZelle, QPoint());
    ASSERT_TRUE(proxy.has_value());
    EXPECT_EQ(proxy->bild.size(), QSize(panels::ProxyGrenze, panels::ProxyGrenze));
    EXPECT_EQ(QPoint(tb().dragToolHotX, tb().dragToolHotY), QPoint(2000, 3400));
    EXPECT_EQ(proxy->hotSpot, QPoint(2000 - 976, 3400 - 2376));
}

// ---- Drops on cells ---------------------------------------------------------------------

class ToolboxDrop : public ToolboxTest {
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        drawing::state().ansicht.PixelProMm = 0.05f;
    }
    // Drags cell `von` from the press point and drops it on cell `auf` at p.
    void ziehe(int32_t von, int32_t auf, QPoint p, bool ctrl = false)
    {
        ASSERT_TRUE(panels::setupPTool(von, QPoint(100, 100)).has_value());
        panels::pToolbox_DragDrop(auf, true, ctrl, p);
    }
    const QStringList start{"Sperrflaeche", "Modul250", "Trapezblech", "Ziegel", "Schiene40"};
};

TEST_F(ToolboxDrop, DraggedCellMovesToTheDropCellBothWays)
{
    ziehe(2, 5, QPoint(300, 100));
    EXPECT_EQ(zellenIds(), QStringList({"Sperrflaeche", "Trapezblech", "Ziegel", "Schiene40", "Modul250"}));
    EXPECT_EQ(toolDefZeilen(), zellenIds());
    EXPECT_EQ(tb().ToolEditNr, 5);

    ziehe(5, 2, QPoint(300, 100));
    EXPECT_EQ(zellenIds(), start);
    EXPECT_EQ(toolDefZeilen(), start);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ToolboxDrop, DropThatMovesNothing)
{
    struct Fall {
        const char* name;
        int32_t auf;
        QPoint p;
    };
    // The press was at 100/100.
    const Fall faelle[] = {
        {"WithinFourPixels", 5, QPoint(102, 101)},
        {"OnItsOwnCell", 2, QPoint(200, 100)},
        {"BesideTheCells", 0, QPoint(200, 100)},
    };
    for (const Fall& f : faelle) {
        ziehe(2, f.auf, f.p);
        EXPECT_EQ(zellenIds(), start) << f.name;
    }
    EXPECT_FALSE(QFile::exists(toolDef()));
    // Another cell showing the same component counts as its own.
    library::state().ToolMap[4] = library::state().ToolMap[2];
    ziehe(2, 4, QPoint(300, 100));
    EXPECT_EQ(zellenIds(), QStringList({"Sperrflaeche", "Modul250", "Trapezblech", "Modul250", "Schiene40"}));
}

TEST_F(ToolboxDrop, CtrlDropOnItsOwnCellInsertsACopyThereOnly)
{
    // A caption clicked before leaves a current cell elsewhere.
    tb().ToolEditNr = 4;
    ziehe(2, 2, QPoint(100, 100), true);
    EXPECT_EQ(zellenIds(), QStringList({"Sperrflaeche", "Modul250", "Modul250", "Trapezblech", "Ziegel", "Schiene40"}));
    EXPECT_EQ(toolDefZeilen(), zellenIds());
    EXPECT_EQ(tb().ToolEditNr, 2);

    // With Ctrl on another cell it is an ordinary move.
    ziehe(1, 4, QPoint(300, 100), true);
    EXPECT_EQ(zellenIds(), QStringList({"Modul250", "Modul250", "Trapezblech", "Sperrflaeche", "Ziegel", "Schiene40"}));
}

TEST_F(ToolboxDrop, AnythingButACellIsRefused)
{
    ASSERT_TRUE(panels::setupPTool(2, QPoint(100, 100)).has_value());
    panels::pToolbox_DragDrop(5, false, false, QPoint(300, 100));
    panels::pToolbox_DragDrop(2, false, true, QPoint(100, 100));
    EXPECT_EQ(ui->texts(), QStringList({"Das ist nicht erlaubt !", "Das ist nicht erlaubt !"}));
    EXPECT_EQ(zellenIds(), start);
}

// ---- Captions and the component list ----------------------------------------------------

TEST_F(ToolboxTest, ListStoreHoldsTheGroupWithoutHiddenComponents)
{
    auto& st = core::state();
    Bauteil zweitesBlech = bauteil("Welle", "Wellblech", layer::L_EINDECKUNG, "trapez");
    st.ToolBauteile.push_back(zweitesBlech);
    Bauteil versteckt = bauteil("Alt", "Altes Blech", layer::L_EINDECKUNG, "trapez");
    versteckt.Blendaus = 1;
    st.ToolBauteile.push_back(versteckt);
    st.AnzahlToolBauteile = static_cast<int32_t>(st.ToolBauteile.size()) - 1;

    struct Fall {
        const char* name;
        int32_t layer;
        int32_t zelle;
        std::vector<panels::ToolboxEintrag> erwartet;
    };
    const Fall faelle[] = {
        {"GroupOfTheCell", layer::L_EINDECKUNG, 4,
         {{"B4 Trapezblech Trapezblech", false}, {"B5 Ziegel Ziegel", true}, {"B7 Wellblech Welle", false}}},
        {"EveryLayer", -1, 1,
         {{"B1 Raster desk", false},
          {"B2 Sperrfläche Sperrflaeche", true},
          {"B3 Modul 250 Modul250", false},
          {"B4 Trapezblech Trapezblech", false},
          {"B5 Ziegel Ziegel", false},
          {"B6 Schiene Schiene40", false},
          {"B7 Wellblech Welle", false}}},
        {"EmptyGroup", layer::L_AREA, 1, {{"-", false}}},
    };
    for (const Fall& f : faelle) {
        panels::machM_Toolbox(f.layer, f.zelle);
        const auto& liste = tb().m_toolbox_1;
        ASSERT_EQ(liste.size(), f.erwartet.size()) << f.name;
        for (size_t i = 0; i < liste.size(); ++i) {
            EXPECT_EQ(liste[i].Caption, f.erwartet[i].Caption) << f.name;
            EXPECT_EQ(liste[i].Checked, f.erwartet[i].Checked) << f.name << " " << i;
        }
    }
}

TEST_F(ToolboxTest, CaptionClickShowsTheGroupAndPutsTheChoiceIntoTheCell)
{
    QRect gezeigtBei;
    std::vector<panels::ToolboxEintrag> angeboten;
    panels::ToolboxDienste& d = tb().dienste;
    d.zelleAufBildschirm = [](int32_t k) { return QRect(10, 20 + k, 76, 95); };
    d.zeigKomponentenliste = [&](const QRect& r) {
        gezeigtBei = r;
        angeboten = tb().m_toolbox_1;
        EXPECT_EQ(tb().popToolAuswahl, 4);
        EXPECT_EQ(tb().popToolLayer, layer::L_EINDECKUNG);
        tb().popToolAuswahl = 0;   // "B4 Trapezblech"
    };
    panels::Label1_MouseDown(4, 1);
    EXPECT_EQ(gezeigtBei, QRect(10, 24, 76, 95));
    ASSERT_EQ(angeboten.size(), 2u);
    EXPECT_EQ(zellenIds(), QStringList({"Sperrflaeche", "Modul250", "Trapezblech", "Trapezblech", "Schiene40"}));
    EXPECT_EQ(library::state().ToolMap[4].Nr, Blech);
    EXPECT_EQ(toolDefZeilen(), zellenIds());
    EXPECT_TRUE(log.contains("zelleNeu 4"));
}

TEST_F(ToolboxTest, ComponentListWithoutChoiceOrWithTheSameLine)
{
    // Escape leaves the cell as it was and writes nothing.
    tb().dienste.zeigKomponentenliste = [](const QRect&) { panels::state().toolbox.popToolAuswahl = -1; };
    panels::Label1_MouseDown(4, 1);
    EXPECT_EQ(library::state().ToolMap[4].Nr, Ziegel);
    EXPECT_FALSE(QFile::exists(toolDef()));

    // The line that was current assigns the same component again and writes the file.
    tb().dienste.zeigKomponentenliste = [](const QRect&) { panels::state().toolbox.popToolAuswahl = 1; };
    panels::Label1_MouseDown(4, 1);
    EXPECT_EQ(library::state().ToolMap[4].Nr, Ziegel);
    EXPECT_EQ(toolDefZeilen(), zellenIds());
}

TEST_F(ToolboxTest, CaptionClickInAnAllHiddenGroupShowsWhyAndNoList)
{
    tool(Schiene).Blendaus = 1;
    bool gezeigt = false;
    tb().dienste.zeigKomponentenliste = [&](const QRect&) { gezeigt = true; };
    panels::Label1_MouseDown(5, 1);
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(ui->texts(), QStringList{"Es sind vermutlich alle Bauteile dieser Bauteilgruppe ausgeblendet !\r\n"
                                       "Klicken Sie rechts auf den Bauteiltext\r\n"
                                       "und entfernen Sie im Toolbox Editor die Ausblendhäkchen ... "});
    EXPECT_EQ(tb().ToolEditNr, 5);
}

TEST_F(ToolboxTest, RightClickOnACaptionOpensTheEditor)
{
    struct Fall {
        const char* name;
        int32_t gewaehlt;
        int32_t nr;
    };
    for (const Fall f : {Fall{"NothingChosen", 0, Ziegel}, Fall{"DeskChosen", Desk, Desk}}) {
        QFile::remove(toolDef());
        log.clear();
        int32_t zelleImEditor = -1;
        tb().dienste.zeigToolEditor = [&] {
            zelleImEditor = tb().ToolEditNr;
            tb().ToolEditNr = f.gewaehlt;
        };
        panels::Label1_MouseDown(4, 2);
        EXPECT_EQ(zelleImEditor, 4) << f.name;
        EXPECT_EQ(library::state().ToolMap[4].Nr, f.nr) << f.name;
        EXPECT_EQ(log.contains("zelleNeu 4"), f.gewaehlt > 0) << f.name;
        // Written whether or not a component was chosen.
        EXPECT_EQ(toolDefZeilen(), zellenIds()) << f.name;
    }
    EXPECT_EQ(library::state().ToolMap[4].Id, "desk");
}

TEST_F(ToolboxTest, AssigningWritesTheFileAndADeskComponentChangesTheDesk)
{
    panels::ToolboxChange(1, Desk);
    EXPECT_EQ(zellenIds().value(0), "desk");
    EXPECT_EQ(toolDefZeilen(), zellenIds());
    EXPECT_EQ(log, QStringList({"zelleNeu 1", "deskBild desk", "allesneu"}));

    log.clear();
    panels::ToolboxChange(1, Schiene);
    EXPECT_EQ(log, QStringList{"zelleNeu 1"});
    EXPECT_EQ(library::state().ToolMap[1].Id, "Schiene40");

    // No cell, or no such component: nothing happens.
    log.clear();
    for (auto [zelle, nr] : {std::pair<int32_t, int32_t>{0, Desk}, {6, Desk}, {1, 99}})
        panels::ToolboxChange(zelle, nr);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(library::state().ToolMap[1].Id, "Schiene40");
}

// A toolbox change that cannot be written (a full disk) is told to the user once, with the file
// and the reason, on each of the three roads that save it; the file keeps its old lines and the
// toolbox in memory keeps the change.
TEST_F(ToolboxTest, FailedSaveIsToldOnceAndTheChangeStaysInMemory)
{
    struct Fall {
        const char* name;
        int32_t zelle;
        std::function<void()> aendere;
    };
    const Fall faelle[] = {
        {"assigned", 1, [] { panels::ToolboxChange(1, Schiene); }},
        {"tool editor",
         4,
         [this] {
             tb().dienste.zeigToolEditor = [this] { tb().ToolEditNr = Schiene; };
             panels::Label1_MouseDown(4, 2);
         }},
        {"library's own cell setter", 2,
         [] { library::State::standardDienste().toolboxChange(2, Schiene); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        testsupport::writeBytes(toolDef(), "alt\r\n");
        ui->messages.clear();
        platform::setFileStepFault([](platform::FileStep schritt, const QString&) {
            return schritt == platform::FileStep::Write ? ENOSPC : 0;
        });
        f.aendere();
        platform::setFileStepFault({});
        EXPECT_EQ(library::state().ToolMap[static_cast<size_t>(f.zelle)].Id, "Schiene40");
        EXPECT_EQ(testsupport::readBytes(toolDef()), QByteArray("alt\r\n"));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].text, "Die Toolbox konnte nicht gespeichert werden:\n" + toolDefPfadPersoenlich() +
                                            "\nKein Speicherplatz auf dem Gerät\n\n"
                                            "Die Änderung gilt nur bis zum Ende dieser Sitzung.");
        EXPECT_EQ(QDir(scratch.file("settings")).entryList(QDir::Files), QStringList({"tool.def"}));
    }
}

TEST_F(ToolboxTest, LibraryMapOperationsDrawThroughTheToolbox)
{
    toolboxInsert(1, Modul, 0);
    EXPECT_EQ(zellenIds().value(0), "Modul250");
    EXPECT_EQ(toolDefZeilen(), zellenIds());
    EXPECT_EQ(log, QStringList({"zelleNeu 1", "zelleNeu -1"}));
}

TEST_F(ToolboxTest, ComponentListOpensUpwardsNearTheScreensBottom)
{
    struct Fall {
        const char* name;
        QRect zelle;
        QPoint erwartet;
    };
    // A window 300 by 200 on a screen 800 high.
    const Fall faelle[] = {
        {"BesideTheCellsTop", QRect(10, 100, 76, 95), QPoint(86, 100)},
        {"JustFits", QRect(10, 560, 76, 95), QPoint(86, 560)},
        {"BottomLevelWithTheCell", QRect(10, 561, 76, 95), QPoint(86, 456)},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(panels::popToolPosition(f.zelle, QSize(300, 200), 800), f.erwartet) << f.name;
}

} // namespace
