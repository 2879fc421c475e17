// Grab handles and the rubber band, driven through the desk scene with mouse events: the
// handle widths, the keys and fixed sizes that turn a resize into a move, the applied band with
// its undo entry, an edge carried over to the selection, the waiting band, the zoom frame, and
// the region pictures of shaped components.
#include "DeskFixture.h"
#include "editing/DeskMaus.h"
#include "editing/Gummiband.h"
#include "editing/Undo.h"
#include "core/EinstellungsDienste.h"
#include "core/Einstellungen.h"
#include "project/ProjektDienste.h"
#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>
#include <QRegularExpression>

using namespace editing;

namespace {

// Sends synthetic mouse events into the desk scene and compares component positions, sizes and
// editing state afterwards. A test places components with their pictures, then hovers, presses,
// drags and releases; the release only arms the band, and the event loop has to run before the new
// size reaches the component. Checks made between release and processEvents therefore see the old
// size. Editing, drawing and project state are shared with the code under test, and the service
// callbacks write to the fixture's log, where the order of calls can be read.
class GummibandTest : public DeskTest {
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        core::optionen().nieRastern = 1;
        auto& d = state().dienste;
        d.zeigMenue = [this](const QString& m) { log << "menue " + m; };
        d.zeigEditor = [this](int32_t nr) { log << QStringLiteral("editor %1").arg(nr); };
        core::einstellungsDienste().command13Click = [this] { log << "reset"; };
        project::dienste().leftBarFokus = [this] { log << "leftbar"; };
    }
    // The callbacks set on the core and project services capture this. They are replaced before
    // the fixture dies, since a later call would otherwise write to a destroyed log; the empty
    // lambda keeps leftBarFokus callable.
    void TearDown() override
    {
        core::resetEinstellungsDienste();
        project::dienste().leftBarFokus = [] {};
        DeskTest::TearDown();
    }

    // knopf is the button that caused the event, knoepfe the buttons held during it. Only the
    // scene position is filled in, and sendEvent delivers at once, so a test can check the state
    // right after the call.
    void maus(QEvent::Type typ, QPointF p, Qt::MouseButton knopf, Qt::MouseButtons knoepfe,
              Qt::KeyboardModifiers tasten = {})
    {
        QGraphicsSceneMouseEvent e(typ);
        e.setScenePos(p);
        e.setButton(knopf);
        e.setButtons(knoepfe);
        e.setModifiers(tasten);
        QCoreApplication::sendEvent(&szene, &e);
    }
    void bewege(QPointF p, Qt::KeyboardModifiers tasten = {}) { maus(QEvent::GraphicsSceneMouseMove, p, Qt::NoButton, {}, tasten); }
    void drueck(QPointF p, Qt::KeyboardModifiers tasten = {}, Qt::MouseButton knopf = Qt::LeftButton)
    {
        maus(QEvent::GraphicsSceneMousePress, p, knopf, knopf, tasten);
    }
    // A move has no causing button; the held left button is what tells this drag from the hover in
    // bewege.
    void zieh(QPointF p) { maus(QEvent::GraphicsSceneMouseMove, p, Qt::NoButton, Qt::LeftButton); }
    // The held mask is empty because the released button no longer counts as down, as in Qt's own
    // release events.
    void lass(QPointF p, Qt::KeyboardModifiers tasten = {}, Qt::MouseButton knopf = Qt::LeftButton)
    {
        maus(QEvent::GraphicsSceneMouseRelease, p, knopf, {}, tasten);
    }
    // Hover, press at von, drag to nach, release there and let Timer1 run.
    void ziehe(QPointF von, QPointF nach, Qt::KeyboardModifiers tasten = {})
    {
        // The modifiers go with hover, press and release, but not with the drag between them.
        bewege(von, tasten);
        drueck(von, tasten);
        zieh(nach);
        lass(nach, tasten);
        QCoreApplication::processEvents();
    }

    // The band item as the desk shows it; null while none is shown.
    const QGraphicsItem* sichtbaresBand() const
    {
        // items() also returns hidden items, hence the visibility test. The band is recognised
        // only by its z value of 1e9 or more, and the scene keeps ownership of it.
        for (const QGraphicsItem* i : szene.items())
            if (i->zValue() >= 1e9 && i->isVisible())
                return i;
        return nullptr;
    }

    // A shaped component in region picture slot 1, at the desk rectangle r; its own image is
    // hidden, as the region picture stands in for it. The region is the whole rectangle
    // unless one is given (picture pixels).
    void regionBild(int32_t nr, QRect r, const QRegion& region = {})
    {
        bt(nr).HasRegion = 1;
        drawing::platziereBild(nr, r);
        drawing::state().deskBilder.pBauteil[static_cast<size_t>(nr)].sichtbar = false;
        auto& rb = drawing::state().regionBilder;
        rb.RegionPicZahl = 1;
        // Index 0 is a placeholder here and in regionPic below, so slot 1 leads to component nr,
        // and RegionPicZahl counts 1 although both lists have two entries.
        rb.RegionPicBauteil = {0, nr};
        drawing::RegionBild b;
        b.sichtbar = true;
        b.tag = QString::number(nr);
        b.left = r.left();
        b.top = r.top();
        b.width = r.width();
        b.height = r.height();
        b.mitRegion = !region.isEmpty();
        b.region = region;
        rb.regionPic = {drawing::RegionBild(), b};
    }

    // A module of 1000 x 1700 mm; the first at (3000, 1000) mm, its image 250..300 x 150..235.
    int32_t modul(int32_t x = 3000, int32_t y = 1000)
    {
        // At 20 mm a pixel the picture is 50 x 85 pixels. A module at x = 6000 lies 3000 mm or 150
        // pixels further right than the first, so its picture starts at 250 + 150 = 400.
        const int32_t k = bauteil(x, y, 1000, 1700);
        mitBild(k);
        return k;
    }
    // The top left corner of the second module's image.
    static constexpr QPointF ZweiteEcke{400, 150};
};

TEST_F(GummibandTest, BandStripsAreTheOrderedFrameOfTheGivenThickness)
{
    // Drawn from the lower right to the upper left: the same four strips.
    const std::vector<QRect> erwartet = {QRect(10, 20, 30, 2), QRect(10, 58, 30, 2), QRect(10, 22, 2, 36),
                                         QRect(38, 22, 2, 36)};
    // The top and bottom strips take the full width, the lower one at 60 - 2 = 58. The side strips
    // run from 22 for 40 - 4 = 36 pixels, so no corner is covered twice.
    EXPECT_EQ(gummibandStreifen(QRect(QPoint(10, 20), QSize(30, 40)), 2), erwartet);
    EXPECT_EQ(gummibandStreifen(QRect(QPoint(40, 60), QSize(-30, -40)), 2), erwartet);
}

TEST_F(GummibandTest, PressDecidesBetweenResizeAndMove)
{
    struct Fall {
        const char* was;
        int32_t breite, hoehe;   // mm at 20 mm a pixel
        QPoint druck;            // offset from the picture's top left, pixels
        Qt::KeyboardModifiers tasten;
        int16_t fixX, fixY, fixeModule;
        const char* griff;       // the zone grabbed, or nullptr for a move
    };
    // The offsets follow from the size: the lower right corner (49, 84) of a 50 x 85 picture lies
    // in the right and bottom margins. FixX takes the horizontal part away and leaves MU, FixY
    // leaves RM; on the plain right edge FixX leaves nothing to resize, so the press becomes a
    // move.
    const Fall faelle[] = {
        {"17 px wide: the margin is 2", 340, 2000, {2, 50}, {}, 0, 0, 0, nullptr},
        {"17 px wide: inside the 2-pixel margin", 340, 2000, {1, 50}, {}, 0, 0, 0, "LM"},
        {"18 px square: the margin is 6", 360, 360, {5, 9}, {}, 0, 0, 0, "LM"},
        {"18 px square: past the margin", 360, 360, {6, 9}, {}, 0, 0, 0, nullptr},
        {"corner", 1000, 1700, {0, 0}, {}, 0, 0, 0, "LO"},
        {"Ctrl on a corner moves", 1000, 1700, {0, 0}, Qt::ControlModifier, 0, 0, 0, nullptr},
        {"FixX on the right edge moves", 1000, 1700, {49, 40}, {}, 1, 0, 0, nullptr},
        {"FixX on the lower right corner: only the height", 1000, 1700, {49, 84}, {}, 1, 0, 0, "MU"},
        {"FixY on the lower right corner: only the width", 1000, 1700, {49, 84}, {}, 0, 1, 0, "RM"},
        {"a module of fixed size is always moved", 1000, 1700, {49, 84}, {}, 0, 0, 1, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The framework has already run SetUp once and runs TearDown once more after the loop, so
        // both must stand being called twice in a row.
        SetUp();
        core::optionen().ModuleFixeGroesse = f.fixeModule;
        const int32_t k = bauteil(3000, 1000, f.breite, f.hoehe);
        bt(k).FixX = f.fixX;
        bt(k).FixY = f.fixY;
        const QRect r = mitBild(k);
        const QPointF p = r.topLeft() + QPointF(f.druck);
        bewege(p, f.tasten);
        drueck(p, f.tasten);
        EXPECT_EQ(state().AktBauteilNr, k);
        EXPECT_EQ(gummibandGreift(), f.griff != nullptr);
        // A press starts either a band or a move: zugBauteilNr holds the component for a move and
        // stays 0 when a handle is grabbed.
        EXPECT_EQ(state().zugBauteilNr, f.griff ? 0 : k);
        if (f.griff) {
            // The pointer goes onto the grabbed corner or edge: the table of the zones.
            const QString z = QString::fromLatin1(f.griff);
            // A middle letter falls back to left or top, so RM on a picture at 250, 150 gives
            // (300, 150). Left plus width is used because QRect::right() would be one pixel less.
            const int x = z[0] == 'R' ? r.left() + r.width() : r.left();
            const int y = z[1] == 'U' ? r.top() + r.height() : r.top();
            EXPECT_EQ(QPoint(ui->cursorX(), ui->cursorY()), QPoint(x, y));
        }
        lass(p, f.tasten);
        QCoreApplication::processEvents();
        EXPECT_FALSE(gummibandGreift());
        EXPECT_EQ(state().greifTiefe, 0);
        TearDown();
    }
}

TEST_F(GummibandTest, FixXCornerDragChangesOnlyTheHeight)
{
    const int32_t k = modul();
    bt(k).FixX = 1;
    // The press at y 234 puts the pointer onto the lower edge at 235, so the drag to 245 counts as
    // 10 pixels, not 11: 10 * 20 = 200 mm, 1700 + 200 = 1900.
    ziehe({299, 234}, {260, 245});   // 10 pixels down; x stays on the right edge
    EXPECT_EQ(lage(k), "3000 1000 1000 1900");
}

TEST_F(GummibandTest, CornerDragResizesWithOneUndoEntryWhereverThePointerCanGo)
{
    // At 50 mm a pixel from (0, 0): the component 2000 x 1000 at (1000, 1000) is the picture
    // 20..60 x 20..40. The lower right corner goes 20 pixels left and 10 down.
    for (const bool versetzbar : {true, false}) {
        SCOPED_TRACE(versetzbar ? "pointer put onto the corner" : "pointer stays where pressed");
        SetUp();
        ui->cursorMovable = versetzbar;
        auto& a = drawing::state().ansicht;
        a.mmProPixel = 50;
        a.NullpunktX = 0;
        a.NullpunktY = 0;
        const int32_t k = bauteil(1000, 1000, 2000, 1000);
        drawing::platziereBild(k, QRect(20, 20, 40, 20));
        // Pressed 3 pixels inside the corner; where the pointer jumps, it then moves from there.
        const QPointF druck(57, 37);
        // Both runs must end alike. Where the pointer cannot be moved, the 3 pixels between press
        // and corner have to be kept: dragging from 57 to 37 still brings the edge from 60 to 40.
        const QPointF start = versetzbar ? QPointF(60, 40) : druck;
        bewege(druck);
        drueck(druck);
        zieh(start + QPointF(-20, 10));
        ASSERT_NE(sichtbaresBand(), nullptr);
        EXPECT_EQ(sichtbaresBand()->boundingRect(), QRectF(20, 20, 20, 30));
        lass(start + QPointF(-20, 10));
        EXPECT_EQ(sichtbaresBand(), nullptr);
        EXPECT_EQ(lage(k), "1000 1000 2000 1000") << "applied only by Timer1";
        // Cleared after the release, so the element entry checked below can only come from
        // applying the band.
        log.clear();
        QCoreApplication::processEvents();
        // The band of 20 x 30 pixels at 50 mm each gives 1000 x 1500 mm. Width and height change
        // together, so a single undo entry restores both.
        EXPECT_EQ(lage(k), "1000 1000 1000 1500");
        EXPECT_EQ(state().UndoAnzahl, 1);
        EXPECT_TRUE(log.contains(QStringLiteral("element %1").arg(k)));
        EXPECT_EQ(project::state().dach.Dirty, 1);
        EXPECT_FALSE(state().GummibandWartet);
        EXPECT_FALSE(state().GummibandLaeuft);
        doUndo();
        EXPECT_EQ(lage(k), "1000 1000 2000 1000");
        TearDown();
    }
}

TEST_F(GummibandTest, EdgeDragCarriesTheEdgeToTheOtherSelectedCornerDragDoesNot)
{
    const int32_t k = modul();                            // 250..300 x 150..235
    const int32_t andere = modul(3000, 4000);
    bt(k).Selektiert = 1;
    bt(andere).Selektiert = 1;
    // The pointer jumps from 299 onto the edge at 300, so 310 means 10 pixels or 200 mm. The other
    // module has the same x and width, so its right edge also goes from 4000 to 4200.
    ziehe({299, 190}, {310, 190});                        // right edge, 10 pixels right
    EXPECT_EQ(lage(k), "3000 1000 1200 1700");
    EXPECT_EQ(lage(andere), "3000 4000 1200 1700");

    // The picture is placed anew from the new width of 1200 mm, 60 pixels. Only then does the next
    // press at (309, 234) hit the lower right corner.
    mitBild(k);
    ziehe({309, 234}, {320, 245});                        // lower right corner
    EXPECT_EQ(lage(k), "3000 1000 1400 1900");
    EXPECT_EQ(lage(andere), "3000 4000 1200 1700");
}

TEST_F(GummibandTest, ASecondPressWhileABandWaitsDoesNothing)
{
    const int32_t k = modul();
    const int32_t zweites = modul(6000);
    bewege({299, 234});
    drueck({299, 234});
    zieh({310, 245});
    lass({310, 245});
    // The event loop has not run since the release, so the first band is armed but not yet applied
    // when the second press arrives.
    ASSERT_TRUE(state().GummibandWartet);
    const QPoint anker = state().GummibandAnker;
    bewege(ZweiteEcke);
    drueck(ZweiteEcke);
    EXPECT_FALSE(gummibandGreift());
    EXPECT_EQ(state().GummibandAnker, anker);
    lass(ZweiteEcke);
    // Now the first band is applied, with its own corners: 10 pixels each way make 1200 x 1900,
    // and the second module is neither resized nor moved.
    QCoreApplication::processEvents();
    EXPECT_EQ(lage(k), "3000 1000 1200 1900");
    EXPECT_EQ(lage(zweites), "6000 1000 1000 1700");
}

TEST_F(GummibandTest, AReleaseWithoutAMoveChangesNothing)
{
    // A band applied first leaves its corners behind; the next grab must not reuse them.
    const int32_t k = modul();
    const int32_t zweites = modul(6000);
    ziehe({299, 234}, {310, 245});
    ASSERT_EQ(lage(k), "3000 1000 1200 1900");
    const int32_t eintraege = state().UndoAnzahl;
    // The two points cover both kinds of press: the corner grabs a handle, the point 25, 40
    // further in lies in the middle and starts a move. Neither may add an undo entry.
    for (const QPointF p : {ZweiteEcke, ZweiteEcke + QPointF(25, 40)}) {   // a corner, the middle
        ziehe(p, p);
        EXPECT_EQ(lage(zweites), "6000 1000 1000 1700");
        EXPECT_EQ(state().UndoAnzahl, eintraege);
    }
}

TEST_F(GummibandTest, ABandWiderThan32767PixelsIsApplied)
{
    auto& a = drawing::state().ansicht;
    a.mmProPixel = 2;
    a.NullpunktX = 0;
    a.NullpunktY = 0;
    a.DachBreite = 200000;
    const int32_t k = bauteil(0, 0, 2000, 2000, layer::L_SPERR);
    drawing::platziereBild(k, QRect(0, 0, 1000, 1000));
    // The right edge goes from pixel 1000 to 40000, past the 16-bit limit of 32767. At 2 mm a
    // pixel that gives 80000 mm, so band coordinates need more than 16 bits.
    ziehe({999, 500}, {40000, 500});
    EXPECT_EQ(lage(k), "0 0 80000 2000");
}

TEST_F(GummibandTest, RoofSurfaceBandIsAZoomFrame)
{
    int neu = 0;
    drawing::state().dienste.allesneu = [&](int) { ++neu; };
    bt(0).Istbreite = 10000;
    bt(0).Isthoehe = 8000;
    mitBild(0);                                           // 100..600 x 100..500
    auto& a = drawing::state().ansicht;
    // A copy, while the variable above is a reference to the live view; the comparisons below need
    // the values from before the zoom.
    const drawing::DeskAnsicht vorher = a;

    // A click, and a frame of 1 pixel, zoom nowhere.
    ziehe({100, 100}, {100, 100});
    // The upper left corner goes to 599 while the right edge stays at 600, which leaves a frame
    // one pixel wide.
    ziehe({100, 100}, {599, 300});
    EXPECT_EQ(neu, 0);
    EXPECT_EQ(a.DeskBreite, vorher.DeskBreite);

    // The upper left corner dragged to 350: the frame is 250 pixels wide, the desk 1000.
    ziehe({100, 100}, {350, 300});
    // The expected view is the old one zoomed by 1000 / 250 = 4. Using machDeskGanzesDach itself
    // means the test checks the factor taken from the frame, not the arithmetic of the zoom.
    drawing::DeskAnsicht erwartet = vorher;
    erwartet.machDeskGanzesDach(4.0f);
    EXPECT_EQ(neu, 1);
    EXPECT_EQ(a.DeskBreite, erwartet.DeskBreite);
    EXPECT_EQ(a.NullpunktX, erwartet.NullpunktX);
    EXPECT_EQ(a.NullpunktY, erwartet.NullpunktY);
    EXPECT_EQ(a.Texti[1], zahlTextL(erwartet.DeskBreite));
    EXPECT_EQ(a.AnsichtSperre, 0);
    EXPECT_EQ(state().ZoomRahmenModus, 0);
    EXPECT_EQ(lage(0), "0 0 10000 8000") << "the roof surface keeps its size";
}

// ---- region pictures ---------------------------------------------------------------------------

TEST_F(GummibandTest, RegionPictureWorksOnItsComponentNotItsSlot)
{
    // Six fillers push the module to number 7 while its region picture sits in slot 1. Code that
    // took the slot for the component number would change component 1, whose position is compared
    // at the end.
    for (int i = 0; i < 6; ++i)
        bauteil(500 * i, 6000, 400, 400, layer::L_SPERR);
    const int32_t k = modul();                            // component 7
    ASSERT_EQ(k, 7);
    // A triangle: the lower right half of the picture 250..300 x 150..235.
    regionBild(k, QRect(250, 150, 50, 85), QRegion(QPolygon({QPoint(50, 0), QPoint(50, 85), QPoint(0, 85)})));
    const QString eins = lage(1);

    // The point is (40, 50) within the picture. At that height the triangle begins at about x =
    // 21, so the hover hits the region and not just its rectangle.
    bewege({290, 200}, Qt::ShiftModifier);
    EXPECT_TRUE(log.contains("element 7"));
    ziehe({299, 234}, {310, 245});
    EXPECT_EQ(lage(k), "3000 1000 1200 1900");
    EXPECT_EQ(lage(1), eins);
    EXPECT_EQ(state().GummibandBild, "regionPic");
}

TEST_F(GummibandTest, RegionPictureZonesAndPointers)
{
    const int32_t k = modul();
    regionBild(k, QRect(250, 150, 50, 15));               // 15 pixels high: 2-pixel handles
    struct Fall {
        QPointF p;
        Qt::KeyboardModifiers tasten;
        const char* zone;
        int zeiger;
    };
    // The picture covers y 150..165, so with 2-pixel handles the middle runs from 152 to 162, and
    // 163 = 165 - 2 is already the lower edge. With Ctrl even the corner points count as middle.
    const Fall faelle[] = {
        {{270, 151}, {}, "MO", ZeigerNS},      {{270, 152}, {}, "MM", ZeigerVerschieben},
        {{270, 162}, {}, "MM", ZeigerVerschieben}, {{270, 163}, {}, "MU", ZeigerNS},
        {{251, 164}, {}, "LU", ZeigerNOSW},   {{299, 157}, {}, "RM", ZeigerWO},
        {{250, 150}, Qt::ControlModifier, "MM", ZeigerVerschieben},
        {{299, 164}, Qt::ControlModifier, "MM", ZeigerVerschieben},
    };
    // The state is not reset between rows, so each hover has to replace the zone and pointer left
    // by the one before.
    for (const Fall& f : faelle) {
        bewege(f.p, f.tasten);
        EXPECT_EQ(state().GriffZone, f.zone) << f.p.x() << " " << f.p.y();
        EXPECT_EQ(ui->screenPointer(), f.zeiger) << f.p.x() << " " << f.p.y();
    }
}

TEST_F(GummibandTest, RegionPictureSubRoofIconWithoutItsFile)
{
    const int32_t k = modul();
    bt(k).Kategorie = QStringLiteral("Kind");
    regionBild(k, QRect(250, 150, 50, 85));
    // Icon and mausZustand start with marker values: the icon must survive when its file cannot be
    // found, while the state still changes to 1 and the pointer to ZeigerEigen.
    ui->setScreenMouseIcon(QStringLiteral("vorher.cur"));
    state().mausZustand = -1;
    core::einstellungen().NetzWerkPfad = QStringLiteral("/gibt/es/nicht/");
    bewege({275, 190});
    EXPECT_EQ(ui->screenMouseIcon(), "vorher.cur");
    EXPECT_EQ(state().mausZustand, 1);
    EXPECT_EQ(ui->screenPointer(), ZeigerEigen);
}

TEST_F(GummibandTest, RegionPictureReleaseOnALockedLayerOrComponentArmsNothing)
{
    struct Fall {
        const char* was;
        int16_t layerStatus;
        int16_t gesperrt;
        bool armiert;
    };
    const Fall faelle[] = {
        {"free", 1, 0, true}, {"locked layer", 2, 0, false}, {"locked component", 1, 1, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        SetUp();
        const int32_t k = modul();
        regionBild(k, QRect(250, 150, 50, 85));
        drawing::state().layer.LayerStatus[layer::L_MODUL] = f.layerStatus;
        bt(k).Gesperrt = f.gesperrt;
        // Set beforehand so that the reset becomes visible: the release clears the flag even when
        // a lock keeps the band from being armed.
        state().bauteileJustiert = true;
        // The handler is called directly, without a press before it, so the lock check is tested
        // on the release alone.
        regionPic_MouseUp(k, 1, 0);
        EXPECT_FALSE(state().bauteileJustiert);
        EXPECT_EQ(state().GummibandWartet, f.armiert);
        TearDown();
    }
}

TEST_F(GummibandTest, RegionPictureMenuEditorAndDoubleClick)
{
    const int32_t k = modul();
    regionBild(k, QRect(250, 150, 50, 85));
    drueck({275, 190}, {}, Qt::RightButton);
    EXPECT_EQ(state().AktBauteilNr, k);
    // The filter keeps the order of the log, so this also fixes that the menu is shown before the
    // reset. Both happen on the press; the release follows later.
    EXPECT_EQ(log.filter(QRegularExpression("^(menue|reset|editor)")), (QStringList{"menue m_bauteil", "reset"}));
    lass({275, 190}, {}, Qt::RightButton);

    log.clear();
    drueck({275, 190}, Qt::AltModifier, Qt::RightButton);
    const QString element = QStringLiteral("element %1").arg(k), editor = QStringLiteral("editor %1").arg(k);
    // The pattern includes menue although none is expected, so a menu opened despite Alt would
    // fail the comparison.
    EXPECT_EQ(log.filter(QRegularExpression("^(menue|editor|leftbar|element)")), (QStringList{element, editor, "leftbar"}));
    EXPECT_EQ(state().EditorBauteilNr, k);
    lass({275, 190}, Qt::AltModifier, Qt::RightButton);

    log.clear();
    maus(QEvent::GraphicsSceneMouseDoubleClick, {275, 190}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(log.filter(QRegularExpression("^(editor|leftbar)")), (QStringList{editor, "leftbar"}));
}

TEST_F(GummibandTest, RegionPictureIgnoresTheQuickToolbarsDrop)
{
    const int32_t k = modul();
    const int32_t ziel = bauteil(6000, 3000, 1000, 1700);
    // The target's picture starts at x 400 and, 2000 mm or 100 pixels below the first module's, at
    // y 250. With a grab point of 0, 0 a drop at (400, 250) puts the module exactly at 6000, 3000.
    regionBild(ziel, mitBild(ziel));
    state().GreifpunktX = 0;
    state().GreifpunktY = 0;
    QMimeData d;
    d.setData(core::MimeBauteil, core::bauteilZiehDaten({core::ArtBauteilBild, k}));
    // The toolbar's drop comes first and must leave the module at 3000, 1000. The second drop
    // carries the same data and does move it, which shows that the origin alone made the
    // difference.
    for (const char* herkunft : {"Quicktoolbar", ""}) {
        drawing::DeskZiehen z;
        z.index = ziel;
        z.quelle = core::ArtRegionPic;
        z.desk = QPointF(400, 250);
        // Only the address is stored, so the mime data must live at least until ablegen returns;
        // it is declared outside the loop.
        z.daten = &d;
        z.herkunft = QString::fromLatin1(herkunft);
        szene.ablegen(z);
        QCoreApplication::processEvents();
        EXPECT_EQ(lage(k), *herkunft ? "3000 1000 1000 1700" : "6000 3000 1000 1700") << herkunft;
    }
}

} // namespace
