// The mouse on the component images: grab zones and their pointers, the press cases (move,
// resize, select, lock, pan mode, the menus), the release, an edge resize carried over to the
// selection, the brush, the Delete key's debounce and the plan panel's hit list.
#include "DeskFixture.h"
#include "editing/DeskMaus.h"
#include "editing/Undo.h"
#include "core/Einstellungen.h"
#include "project/ProjectState.h"
#include <QApplication>
#include <QDrag>
#include <QRegularExpression>
#include <optional>
#include "Quellordner.h"

using namespace editing;

namespace {

// Replaces the service callbacks with ones that write a line each into log, so a test can check
// which callbacks ran, with what arguments and in what order, without a real menu or panel.
class DeskMausTest : public DeskTest {
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        auto& d = state().dienste;
        // Stands in for a menu that returns once the user has chosen. With vollesMenue set, the
        // m_sperr call sets VollesMenue as if the full menu had been picked, and the press handler
        // reads that flag right after the call.
        d.zeigMenue = [this](const QString& m) {
            log << "menue " + m;
            if (m == QLatin1String("m_sperr") && vollesMenue)
                project::state().VollesMenue = 1;
        };
        d.setzeHaken = [this](const QString& i, bool an) { log << QStringLiteral("haken %1 %2").arg(i).arg(an); };
        d.versteckeLed = [this] { log << "led weg"; };
        d.List2_Click = [this] { log << "editor"; };
        d.setzeMenuePunkt = [this](const QString& i, bool sichtbar, const QString& text) {
            log << QStringLiteral("punkt %1 %2 %3").arg(i).arg(sichtbar).arg(text);
        };
        d.zeigeLi1 = [this](const QString& t) { log << "li1 " + t; };
    }

    // Module 1 at (3000, 1000) mm: image 250/150, 50 x 85 pixels.
    int32_t modul()
    {
        // The expected pixels follow from 20 mm a pixel and a desk origin at pixel 100/100: 3000 /
        // 20 + 100 = 250, 1000 / 20 + 100 = 150, and 1000 x 1700 mm give 50 x 85 pixels. Many
        // points below depend on these numbers.
        const int32_t k = bauteil(3000, 1000, 1000, 1700);
        mitBild(k);
        return k;
    }

    // The components of the move entries a drop made itself (snapping and carrying along
    // mark theirs).
    QList<int32_t> eigeneZuege() const
    {
        QList<int32_t> n;
        // Undo entries count from 1 up to and including UndoAnzahl. The Auto filter matters
        // because one drop can also write entries for components it snapped or carried along.
        for (int32_t k = 1; k <= state().UndoAnzahl; ++k)
            if (undo(k).Art == UndoVerschieben && undo(k).Auto == 0)
                n << undo(k).Nr;
        return n;
    }

    // Set before a right press on a sub-roof to make the faked m_sperr menu ask for the full
    // component menu.
    bool vollesMenue = false;
};

// ---- grab zones and pointers ----------------------------------------------------------------

TEST_F(DeskMausTest, GrabZoneFollowsTheHandleWidth)
{
    const int32_t m = modul();                                                 // 250..300 x 150..235
    const int32_t schmal = bauteil(0, 0, 340, 2000, layer::L_SPERR);           // 17 px wide
    mitBild(schmal);                                                           // 100..117 x 100..200
    const int32_t klein = bauteil(6000, 0, 360, 360, layer::L_SPERR);          // 18 x 18 px
    mitBild(klein);                                                            // 400..418 x 100..118
    struct Fall {
        const char* was;
        int32_t bild;
        QPointF p;
        int shift;
        const char* zone;
    };
    // The first letter of a zone is the column (L, M, R), the second the row (O, M, U). Points are
    // desk pixels, and shift is 1 for Shift, 2 for Ctrl. The handle is 6 pixels wide from a size
    // of 18 on and 2 below it: on the 18-pixel square x = 405 lies before 400 + 6 and y = 112
    // reaches 118 - 6, hence LU, while on the 17-pixel strip x = 102 has already left the handle.
    const Fall faelle[] = {
        {"left handle", m, {255, 190}, 0, "LM"},
        {"Left + 6 is the middle", m, {256, 190}, 0, "MM"},
        {"before Right - 6", m, {293, 190}, 0, "MM"},
        {"Right - 6 is the right handle", m, {294, 190}, 0, "RM"},
        {"top left corner", m, {250, 150}, 0, "LO"},
        {"bottom right corner", m, {299, 234}, 0, "RU"},
        {"top edge", m, {270, 155}, 0, "MO"},
        {"Ctrl forces a move", m, {250, 150}, 2, "MM"},
        {"Shift does not", m, {250, 150}, 1, "LO"},
        {"17 px: 2-pixel handle", schmal, {102, 150}, 0, "MM"},
        {"17 px: inside it", schmal, {101, 150}, 0, "LM"},
        {"18 px: 6-pixel handle", klein, {405, 112}, 0, "LU"},
        {"18 px: middle", klein, {406, 106}, 0, "MM"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(griffZoneBei(f.bild, f.p, f.shift), f.zone) << f.was;

    // "Module fixe Größe": a module can only be moved, other components keep their handles.
    core::optionen().ModuleFixeGroesse = 1;
    // The same corner gave LO above, so only the option makes the difference. The second check
    // uses a component on L_SPERR to show that the option stops at modules.
    EXPECT_EQ(griffZoneBei(m, {250, 150}, 0), "MM");
    EXPECT_EQ(griffZoneBei(klein, {400, 100}, 0), "LO");
}

TEST_F(DeskMausTest, MouseMoveShowsTheZonesPointerAndTheComponent)
{
    const int32_t m = modul();
    struct Fall {
        QPointF imBild;
        int shift;
        int zeiger;
    };
    // Points are relative to the image here, so 49/84 is the last pixel of the 50 x 85 image.
    // Opposite corners share a pointer: 8 for top left and bottom right, 6 for the other two, 7
    // for top and bottom, 9 for the sides, 5 for the middle. Ctrl turns a corner into a move (5),
    // and Alt gives 2 wherever the zone would say otherwise.
    const Fall faelle[] = {
        {{25, 40}, 0, 5}, {{0, 0}, 0, 8}, {{49, 84}, 0, 8}, {{49, 0}, 0, 6}, {{0, 84}, 0, 6},
        {{25, 0}, 0, 7}, {{25, 84}, 0, 7}, {{0, 40}, 0, 9}, {{49, 40}, 0, 9}, {{0, 0}, 2, 5}, {{0, 0}, 4, 2},
    };
    for (const Fall& f : faelle) {
        // Without this an element line from an earlier case would satisfy the check for a case
        // that must not show the component.
        log.clear();
        pBauteil_MouseMove(m, 0, f.shift, f.imBild);
        EXPECT_EQ(ui->screenPointer(), f.zeiger) << f.imBild.x() << " " << f.imBild.y() << " " << f.shift;
        // The component is shown only when no modifier is held; both the Ctrl and the Alt case
        // expect no element line.
        EXPECT_EQ(log.contains(QStringLiteral("element %1").arg(m)), f.shift == 0);
    }
}

TEST_F(DeskMausTest, RoofSurfaceAndSubRoofLoadTheirCursorFilesOnce)
{
    core::einstellungen().NetzWerkPfad = testsupport::quellPfad("/data/");
    bt(0).Istbreite = 10000;
    bt(0).Isthoehe = 8000;
    mitBild(0);
    const int32_t kind = bauteil(3000, 1000, 1000, 1000, layer::L_SPERR);
    bt(kind).Kategorie = QStringLiteral("kind");
    mitBild(kind);
    // Neither 0 (roof surface) nor 1 (sub-roof), so the first move has to load a cursor file
    // instead of taking one for already loaded.
    state().mausZustand = -1;

    pBauteil_MouseMove(0, 0, 0, QPointF(200, 200));
    EXPECT_EQ(ui->screenPointer(), 99);
    EXPECT_TRUE(ui->screenMouseIcon().endsWith(QStringLiteral("dachcursorX.cur")));
    EXPECT_EQ(state().mausZustand, 0);
    pBauteil_MouseMove(kind, 0, 0, QPointF(20, 20));
    EXPECT_TRUE(ui->screenMouseIcon().endsWith(QStringLiteral("nebendach3.cur")));
    EXPECT_EQ(state().mausZustand, 1);

    // A missing file leaves the icon, but the state counts it as loaded.
    core::einstellungen().NetzWerkPfad = QStringLiteral("/gibt/es/nicht/");
    // Coming from the sub-roof the state changes from 1 to 0, so a load is tried. It fails and the
    // sub-roof's icon stays, yet mausZustand becomes 0.
    pBauteil_MouseMove(0, 0, 0, QPointF(200, 200));
    EXPECT_TRUE(ui->screenMouseIcon().endsWith(QStringLiteral("nebendach3.cur")));
    EXPECT_EQ(state().mausZustand, 0);
}

// ---- press and release ----------------------------------------------------------------------

TEST_F(DeskMausTest, LeftPressCases)
{
    struct Fall {
        const char* was;
        int16_t layerStatus;
        int shift;
        QPointF p;
        bool zug;          // a move is armed
        bool griff;        // a rubber band is grabbed
        int16_t selektiert, gesperrt;
        bool marker;
    };
    // Alt has two meanings here: on a normal layer it toggles the component's lock and arms no
    // move, on a locked layer (status 2) it lets the press through as if no key were held, so
    // Gesperrt stays 0.
    const Fall faelle[] = {
        {"plain press in the move zone", 1, 0, {25, 40}, true, false, 0, 0, true},
        {"plain press on a corner", 1, 0, {0, 0}, false, true, 0, 0, true},
        {"Ctrl on a corner moves", 1, 2, {0, 0}, true, false, 0, 0, true},
        {"Shift toggles the selection", 1, 1, {25, 40}, false, false, 1, 0, true},
        {"Alt toggles the lock only", 1, 4, {25, 40}, false, false, 0, 1, true},
        {"locked layer: nothing", 2, 0, {25, 40}, false, false, 0, 0, false},
        {"locked layer with Alt: a plain press", 2, 4, {25, 40}, true, false, 0, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case needs fresh state, because a selection, a lock or an armed move would carry
        // over. GoogleTest runs its own SetUp before the loop and TearDown after it, so both
        // functions have to cope with being run repeatedly.
        SetUp();
        const int32_t m = modul();
        drawing::state().layer.LayerStatus[layer::L_MODUL] = f.layerStatus;
        // The move before the press finds the zone (a Shift move would paint with the brush).
        pBauteil_MouseMove(m, 0, f.shift == 1 ? 0 : f.shift, f.p);
        // Drops what the preparing move wrote, so that a marker line found later comes from the
        // press itself.
        log.clear();
        pBauteil_MouseDown(m, 1, f.shift, f.p);
        EXPECT_EQ(state().zugBauteilNr == m, f.zug);
        EXPECT_EQ(state().gummibandGriff, f.griff);
        EXPECT_EQ(bt(m).Selektiert, f.selektiert);
        EXPECT_EQ(bt(m).Gesperrt, f.gesperrt);
        EXPECT_EQ(log.contains(QStringLiteral("marker 250 150 1")), f.marker);
        EXPECT_EQ(state().AktBauteilNr, m);
        // The current component and the grab point are expected in every case, even on the locked
        // layer where the press does nothing else. The grab point is in image pixels, and a later
        // drop subtracts it from the drop point.
        EXPECT_EQ(state().GreifpunktX, rundeBegrenzt(f.p.x()));
        TearDown();
    }
}

TEST_F(DeskMausTest, LeftPressOnTheRoofSurfaceStartsThePanMode)
{
    bt(0).Istbreite = 10000;
    bt(0).Isthoehe = 8000;
    mitBild(0);
    // 10000 x 8000 mm make the roof image 500 x 400 pixels, so 300/200 lies well inside it and
    // away from its edges.
    pBauteil_MouseDown(0, 1, 0, QPointF(300, 200));
    EXPECT_TRUE(state().DachVerschiebenModus);
    EXPECT_EQ(ui->screenPointer(), 99);
    EXPECT_TRUE(log.contains("led weg"));
    // The next press on a component ends it.
    const int32_t m = modul();
    // The Shift press only toggles the selection and arms no move, which shows that pan mode ends
    // with the press and does not need a drag.
    pBauteil_MouseDown(m, 1, 1, QPointF(25, 40));
    EXPECT_FALSE(state().DachVerschiebenModus);
}

TEST_F(DeskMausTest, RightPressOpensTheComponentMenuOrTheSubRoofsMenu)
{
    const int32_t m = modul();
    bt(m).Gesperrt = 1;
    pBauteil_MouseDown(m, 2, 0, QPointF(10, 20));
    // The click is converted to roof millimetres: 3000 + 10 x 20 = 3200 and 1000 + 20 x 20 = 1400.
    EXPECT_EQ(state().KlickXmm, 3200);
    EXPECT_EQ(state().KlickYmm, 1400);
    EXPECT_EQ(state().AktBauteilNr, m);
    // The order counts: the check mark for the lock has to be set before the menu opens, since the
    // menu call comes back only after the choice. The pattern keeps unrelated log lines out of the
    // comparison.
    EXPECT_EQ(log.filter(QRegularExpression("^(menue|haken)")),
              (QStringList{"haken m_bauteil_sperren 1", "menue m_bauteil"}));

    const int32_t kind = bauteil(0, 0, 1000, 1000, layer::L_SPERR);
    // Together with the lower-case value in the cursor test this shows that the category is
    // recognised whatever its case and with text after it.
    bt(kind).Kategorie = QStringLiteral("Kind 2");
    mitBild(kind);
    log.clear();
    pBauteil_MouseDown(kind, 2, 0, QPointF(10, 10));
    EXPECT_EQ(log.filter("menue"), QStringList{"menue m_sperr"});
    vollesMenue = true;
    log.clear();
    pBauteil_MouseDown(kind, 2, 0, QPointF(10, 10));
    EXPECT_EQ(log.filter("menue"), (QStringList{"menue m_sperr", "menue m_bauteil"}));
    // The flag is used up by the press. Left at 1, it would make the next right press on a
    // sub-roof open the full menu without being asked.
    EXPECT_EQ(project::state().VollesMenue, 0);
}

TEST_F(DeskMausTest, ReleaseArmsTheRubberBandUnlessItBelongsToADrop)
{
    const int32_t m = modul();
    state().bauteileJustiert = true;
    bt(m).HasRegion = 2;
    // A release less than 500 ms after a drop counts as part of that drop. At 499 ms nothing may
    // change; the single millisecond added below reaches 500 and the release takes effect.
    state().letzteDropZeit = uhr.now() - 499;
    pBauteil_MouseUp(m, 1, 0, QPointF(25, 40));
    EXPECT_FALSE(state().GummibandWartet);
    EXPECT_TRUE(state().bauteileJustiert);
    EXPECT_EQ(bt(m).HasRegion, 2);

    uhr.advance(1);
    pBauteil_MouseUp(m, 1, 0, QPointF(25, 40));
    EXPECT_TRUE(state().GummibandWartet);
    EXPECT_EQ(state().GummibandBauteilNr, m);
    EXPECT_TRUE(state().timer1Aktiv);
    EXPECT_FALSE(state().bauteileJustiert);
    EXPECT_EQ(state().LetztesBauteilNr, m);
    // The release brings HasRegion from 2 back to 1 and raises RegionsNeu, so the region pictures
    // are due to be rebuilt.
    EXPECT_EQ(bt(m).HasRegion, 1);
    EXPECT_EQ(drawing::state().RegionsNeu, 1);
}

TEST_F(DeskMausTest, PressInTheMoveZoneDragsTheImageOnceThePointerLeavesTheDragDistance)
{
    const int32_t m = modul();
    QImage bild(50, 85, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    drawing::state().deskBilder.pBauteil[static_cast<size_t>(m)].bild = bild;
    std::optional<core::BauteilZiehen> gezogen;
    QPoint hotSpot;
    // Takes the place of the real drag, whose exec would wait for mouse input. The payload and the
    // hot spot are copied out inside the callback because the drag object is only handed over for
    // the call.
    deskZiehen() = [&](QDrag& d) {
        gezogen = core::leseBauteilZiehen(d.mimeData());
        hotSpot = d.hotSpot();
    };
    // Builds the event as the desk would send it. The point inside the image is taken from the
    // module's corner at 250/150, even when the desk point lies elsewhere.
    const auto maus = [&](QPointF desk, Qt::MouseButtons knoepfe) {
        drawing::DeskMaus e;
        e.index = szene.indexBei(desk);
        e.desk = desk;
        e.imBild = desk - QPointF(250, 150);
        e.button = Qt::LeftButton;
        e.buttons = knoepfe;
        return e;
    };
    szene.mausDruck(maus({275, 190}, Qt::LeftButton));
    szene.mausBewegung(maus({276, 190}, Qt::LeftButton));
    EXPECT_FALSE(gezogen) << "still within the drag distance";
    // The distance is measured from the press at 275/190, not from the last move, so the one pixel
    // before does not shorten it.
    szene.mausBewegung(maus(QPointF(275 + QApplication::startDragDistance(), 190), Qt::LeftButton));
    ASSERT_TRUE(gezogen);
    EXPECT_EQ(gezogen->art, "pBauteil");
    EXPECT_EQ(gezogen->index, m);
    // The hot spot is the press point inside the image, 275 - 250 and 190 - 150. Taken from the
    // move that started the drag, it would be off by the drag distance and the image would jump
    // under the pointer.
    EXPECT_EQ(hotSpot, QPoint(25, 40));
    EXPECT_EQ(lage(m), "3000 1000 1000 1700") << "the image stays until the drop";

    // A press on a corner arms nothing.
    gezogen.reset();
    szene.mausDruck(maus({250, 150}, Qt::LeftButton));
    // This move covers 20 pixels each way, so a missing drag is due to the corner press and not to
    // the distance.
    szene.mausBewegung(maus({270, 170}, Qt::LeftButton));
    EXPECT_FALSE(gezogen);
    // The callback outlives the test, and the one set above refers to local variables that are
    // gone afterwards, so the real drag is put back.
    deskZiehen() = [](QDrag& d) { d.exec(Qt::MoveAction); };
}

// ---- the edge resize carried over -------------------------------------------------------------

TEST_F(DeskMausTest, ChangeMovementAlignsTheEdgesOfTheOtherSelected)
{
    const int32_t b = bauteil(1000, 1000, 2000, 1000);
    const int32_t a1 = bauteil(1500, 3000, 1500, 1000);
    const int32_t a2 = bauteil(800, 5000, 3000, 1000);
    const int32_t aus = bauteil(1500, 7000, 1500, 1000, layer::L_SPERR);   // selected, layer off
    for (int32_t k : {b, a1, a2, aus})
        bt(k).Selektiert = 1;
    drawing::state().layer.LayerStatus[layer::L_SPERR] = 0;
    // The zone's first letter names the edge the others take over from b; their opposite edge
    // stays. For LM the left edge is 1000: a1 ends at 3000 and grows to 2000, a2 ends at 3800 and
    // shrinks to 2800. RM then pulls a2's right edge to b's 3000, leaving 2000.
    changeMovement(QStringLiteral("LM"), b);
    EXPECT_EQ(lage(a1), "1000 3000 2000 1000");
    EXPECT_EQ(lage(a2), "1000 5000 2800 1000");
    EXPECT_EQ(lage(aus), "1500 7000 1500 1000");
    changeMovement(QStringLiteral("RM"), b);
    EXPECT_EQ(lage(a2), "1000 5000 2000 1000");
    EXPECT_EQ(eintraege(UndoVerschieben).size(), 4);
}

// ---- moving and panning by drop ---------------------------------------------------------------

TEST_F(DeskMausTest, MoveOnTheBareDeskCarriesTheSelectionAndGroup)
{
    const int32_t m = modul();
    const int32_t sel = bauteil(0, 0, 1000, 1700);
    const int32_t gruppe = bauteil(5000, 5000, 500, 500, layer::L_SPERR);
    const int32_t fremd = bauteil(7000, 100, 500, 500, layer::L_SPERR);
    bt(m).Gruppe = 4;
    bt(gruppe).Gruppe = 4;
    bt(sel).Selektiert = 1;
    // Normally the press stores this. The new top left corner is the drop point less the grab
    // point: 285 - 25 = 260 and 195 - 40 = 155, against 250/150 before.
    state().GreifpunktX = 25;
    state().GreifpunktY = 40;
    QMimeData d;
    d.setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtBauteilBild, m}));
    // 10 pixels right and 5 down: 200 and 100 mm, snapped to 3200 and 1100.
    lege(-1, QPointF(285, 195), &d);
    EXPECT_EQ(lage(m), "3200 1100 1000 1700");
    // The selected component and the one in group 4 move by the same 200 and 100 mm as the dragged
    // one, so their distances to it are kept.
    EXPECT_EQ(lage(sel), "200 100 1000 1700");
    EXPECT_EQ(lage(gruppe), "5200 5100 500 500");
    EXPECT_EQ(lage(fremd), "7000 100 500 500");

    // Dropped where it was, on the bare desk the drop still writes a move entry.
    const qsizetype vorher = eigeneZuege().count(m);
    // The image has to follow the new position first, to 260/155. Only then does the same drop
    // point mean no movement.
    mitBild(m);
    lege(-1, QPointF(285, 195), &d);
    EXPECT_EQ(eigeneZuege().count(m), vorher + 1);
}

TEST_F(DeskMausTest, MoveOntoAnImageKeepsSubPixelDropsAndTakesTheNeighboursGroup)
{
    const int32_t m = modul();
    state().GreifpunktX = 25;
    state().GreifpunktY = 40;
    QMimeData d;
    d.setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtBauteilBild, m}));
    // 275 - 25 and 190 - 40 give exactly the old corner 250/150. Over an image such a drop writes
    // no move entry, unlike on the bare desk, but the component still becomes the last one.
    lege(m, QPointF(275, 190), &d);
    EXPECT_TRUE(eigeneZuege().isEmpty()) << "no pixel moved";
    EXPECT_EQ(state().LetztesBauteilNr, m);

    // A rail with HandMontage dropped onto a module of group 9 takes that group; a module moved
    // onto an image takes its actual size as its nominal size.
    const int32_t ziel = bauteil(6000, 3000, 1000, 1700);
    bt(ziel).MontageNummer = 9;
    mitBild(ziel);
    const int32_t schiene = bauteil(0, 0, 3000, 40, layer::L_MONT0);
    bt(schiene).HandMontage = 1;
    mitBild(schiene);
    // The rail is 40 mm high, just 2 pixels, so it is grabbed at its corner. The drop point
    // 400/250 is then its new corner: 300 x 20 = 6000 and 150 x 20 = 3000 mm.
    state().GreifpunktX = 0;
    state().GreifpunktY = 0;
    d.setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtBauteilBild, schiene}));
    lege(ziel, QPointF(400, 250), &d);
    EXPECT_EQ(lage(schiene), "6000 3000 3000 40");
    EXPECT_EQ(bt(schiene).MontageNummer, 9);

    // The image is built while the width is 1400, that is 70 pixels, and the width is then set
    // back to 1000. The 1400 expected after the drop can therefore only come from the image, not
    // from the component's stored width.
    bt(m).Istbreite = 1400;
    mitBild(m);
    bt(m).Istbreite = 1000;
    d.setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtBauteilBild, m}));
    state().GreifpunktX = 25;
    state().GreifpunktY = 40;
    lege(ziel, QPointF(275, 190), &d);
    EXPECT_EQ(bt(m).Istbreite, 1400);
    EXPECT_EQ(bt(m).Breite, 1400);
}

TEST_F(DeskMausTest, RegionPictureMovesOnlyOntoAnImage)
{
    const int32_t m = modul();
    const int32_t ziel = bauteil(6000, 3000, 1000, 1700);
    mitBild(ziel);
    state().GreifpunktX = 0;
    state().GreifpunktY = 0;
    QMimeData d;
    d.setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtRegionPic, m}));
    // On the bare desk the region picture's drop is ignored; the same payload dropped on an image
    // moves the component to the drop point.
    lege(-1, QPointF(100, 100), &d);
    EXPECT_EQ(lage(m), "3000 1000 1000 1700");
    lege(ziel, QPointF(400, 250), &d);
    EXPECT_EQ(lage(m), "6000 3000 1000 1700");
}

TEST_F(DeskMausTest, PanMovesTheZeroPointByTheDragDistance)
{
    int neu = 0;
    drawing::state().dienste.allesneu = [&](int) { ++neu; };
    auto& a = drawing::state().ansicht;
    a.mmProPixel = 10;
    bt(0).Istbreite = 10000;
    bt(0).Isthoehe = 8000;
    drawing::platziereBild(0, QRect(200, 200, 1000, 800));
    // The press at 50/50 inside the image is desk point 250/250, so the drop at 350/250 is a
    // purely horizontal drag.
    pBauteil_MouseDown(0, 1, 0, QPointF(50, 50));
    ASSERT_TRUE(state().DachVerschiebenModus);
    a.AnsichtSperre = 1;
    QMimeData d;
    d.setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtBauteilBild, 0}));
    lege(-1, QPointF(350, 250), &d);   // 100 pixels to the right
    // The image's left edge goes from 200 to 300 pixels, and at 10 mm a pixel that matches -3000.
    // Vertically nothing moved, and -2000 matches the 200 pixels of the top edge.
    EXPECT_EQ(a.NullpunktX, -3000);
    EXPECT_EQ(a.NullpunktY, -2000);
    EXPECT_EQ(a.Texti[3], "-3000");
    // The drop has to lift the view lock set above, refresh the text of the zero point and redraw
    // exactly once.
    EXPECT_EQ(a.AnsichtSperre, 0);
    EXPECT_EQ(neu, 1);
    EXPECT_FALSE(state().DachVerschiebenModus);
    EXPECT_EQ(lage(0), "0 0 10000 8000") << "the roof surface itself stays";
}

// ---- brush, Delete key, bare desk ------------------------------------------------------------

TEST_F(DeskMausTest, BrushSelectsLocksAndErasesThroughTheLayerFilter)
{
    const int32_t m1 = modul();
    const int32_t m2 = bauteil(5000, 1000, 1000, 1700);
    const int32_t schiene = bauteil(3000, 3000, 3000, 40, layer::L_MONT0);
    drawing::state().layer.Combo3Index = layer::L_MODUL;
    // The rail lies between the two modules in the sweep, so the filter must skip it without
    // ending the stroke, and m2 ends up as the last component.
    const auto fege = [&](int shift) {
        for (int32_t k : {m1, schiene, m2})
            pinsel(k, shift);
    };
    state().PinselModus = 1;
    fege(1);
    EXPECT_EQ(bt(m1).Selektiert + bt(m2).Selektiert, 2);
    EXPECT_EQ(bt(schiene).Selektiert, 0);
    EXPECT_EQ(state().LetztesBauteilNr, m2);
    fege(2);
    EXPECT_EQ(bt(m1).Selektiert + bt(m2).Selektiert, 0);

    state().PinselModus = 2;
    fege(1);
    EXPECT_EQ(bt(m1).Gesperrt + bt(m2).Gesperrt, 2);
    EXPECT_EQ(bt(schiene).Gesperrt, 0);
    fege(2);
    EXPECT_EQ(bt(m1).Gesperrt + bt(m2).Gesperrt, 0);

    state().PinselModus = 3;
    bt(m1).Selektiert = 1;
    fege(1);
    EXPECT_EQ(bt(m2).Selektiert, 0) << "Shift does nothing";
    // In mode 3 Ctrl acts as it does in mode 1, while Shift, which selects there, has no effect.
    fege(2);
    EXPECT_EQ(bt(m1).Selektiert, 0) << "Ctrl still deselects";
}

TEST_F(DeskMausTest, DeleteIsTakenAtMostOnceIn500ms)
{
    int geloescht = 0;
    state().dienste.selektierteBauteileLoeschen = [&] {
        ++geloescht;
        return false;
    };
    checkkey(46, 0);
    uhr.advance(300);
    checkkey(46, 0);
    EXPECT_EQ(geloescht, 1);
    // 300 + 200 ms after the first press this one is accepted. The refused press in between did
    // not restart the wait, or only 200 ms would have passed.
    uhr.advance(200);
    checkkey(46, 0);
    EXPECT_EQ(geloescht, 2);
    uhr.advance(600);
    // It deletes nothing but starts the 500 ms anew, which is why the Delete 499 ms later is
    // refused and the count stays at 2.
    checkkey(65, 0);   // another key is only debounced
    uhr.advance(499);
    checkkey(46, 0);
    EXPECT_EQ(geloescht, 2);
}

TEST_F(DeskMausTest, DeleteWithoutThePanelsDeletesTheSelectionOrTheCurrentOne)
{
    int regionen = 0;
    state().dienste.updateRegions = [&] { ++regionen; };
    const int32_t a = bauteil(0, 0, 100, 100);
    const int32_t b = bauteil(0, 0, 100, 100);
    const int32_t aus = bauteil(0, 0, 100, 100, layer::L_SPERR);
    bt(a).Selektiert = 1;
    bt(a).HasRegion = 1;
    bt(aus).Selektiert = 1;
    // Selected but on a switched-off layer, so the key must leave it alone.
    drawing::state().layer.LayerStatus[layer::L_SPERR] = 0;
    checkkey(46, 0);
    EXPECT_EQ(bt(a).Loeschflag, 1);
    EXPECT_EQ(bt(b).Loeschflag, 0);
    EXPECT_EQ(bt(aus).Loeschflag, 0);
    EXPECT_EQ(regionen, 1);
    // Gets past the key's 500 ms wait; otherwise the second Delete would be dropped. With a
    // already deleted and the other selected component on a hidden layer, the current component b
    // is taken.
    uhr.advance(600);
    state().AktBauteilNr = b;
    checkkey(46, 0);
    EXPECT_EQ(bt(b).Loeschflag, 1);
    EXPECT_EQ(eintraege(UndoLoeschen), (QList<int32_t>{a, b}));
}

TEST_F(DeskMausTest, RightPressOnTheBareDeskDeselectsThenOpensTheMenu)
{
    const int32_t m = modul();
    bt(m).Selektiert = 1;
    // Goes through the scene with index -1, the value for no image under the pointer, so the
    // routing of a bare-desk press is tested too.
    szene.mausDruck([] {
        drawing::DeskMaus e;
        e.index = -1;
        e.button = Qt::LeftButton;
        return e;
    }());
    EXPECT_EQ(bt(m).Selektiert, 1) << "a left press does nothing";
    PDesk_MouseDown(2, 0, QPointF(900, 500));
    EXPECT_EQ(bt(m).Selektiert, 0);
    EXPECT_EQ(log.filter("menue"), QStringList{"menue m_bauteil"});
}

// ---- the plan panel -------------------------------------------------------------------------

TEST_F(DeskMausTest, PlanHitsListLiveComponentsHighestFirst)
{
    auto& plan = drawing::state().plan;
    plan.PlanFaktor = 0.1f;   // 10 mm a pixel from (0, 0)
    const int32_t a = bauteil(0, 0, 2000, 2000);
    const int32_t weg = bauteil(500, 500, 1000, 1000);
    const int32_t b = bauteil(1000, 1000, 500, 500);
    const int32_t c = bauteil(900, 900, 200, 200);
    bt(weg).Loeschflag = 1;
    for (int32_t k : {a, b, c})
        bt(k).Name = QStringLiteral("T%1").arg(k);
    PBlue_MouseDown(2, 0, 100, 100);   // (1000, 1000) mm: edges count
    // The list runs from the highest number down, and the deleted component 2 is left out although
    // it covers the point. The current plan component is the last in the list, the lowest number,
    // here the large one underneath.
    EXPECT_EQ(state().PlanTreffer, (std::vector<int32_t>{c, b, a}));
    EXPECT_EQ(state().PlanBauteilNr, a);
    EXPECT_EQ(log.filter("punkt"), (QStringList{"punkt m_editor_bauteil(0) 1  4:T4",
                                                "punkt m_editor_bauteil(1) 1  3:T3",
                                                "punkt m_editor_bauteil(2) 1  1:T1",
                                                "punkt m_editor_bauteil(3) 0 ", "punkt m_editor_bauteil(4) 0 "}));
    EXPECT_EQ(log.filter("menue"), QStringList{"menue m_editor"});
    log.clear();
    PBlue_DblClick();
    EXPECT_EQ(log, (QStringList{"element 1", "editor"}));

    // With a modifier held, or at the same point, the list stays.
    PBlue_MouseMove(0, 1, 5, 5);
    PBlue_MouseMove(0, 0, 100, 100);
    EXPECT_EQ(state().PlanTrefferZahl, 3);
}

TEST_F(DeskMausTest, PlanHitListHoldsAThousandAtMost)
{
    drawing::state().plan.PlanFaktor = 1;
    for (int k = 0; k < 1005; ++k)
        bauteil(0, 0, 100, 100);
    // Every one of the 1005 components covers the point. Searching from the top, the list fills
    // with 1005 down to 6 and stops, so numbers 1 to 5 are cut off and 6 is the last entry and the
    // current one.
    PBlue_MouseMove(0, 0, 50, 50);
    EXPECT_EQ(state().PlanTrefferZahl, 1000);
    EXPECT_EQ(state().PlanTreffer.front(), 1005);
    EXPECT_EQ(state().PlanBauteilNr, 6);
}

} // namespace
