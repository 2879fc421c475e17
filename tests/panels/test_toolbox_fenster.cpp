// The toolbox's windows: the grid that paints the cells and turns mouse, keys and drops into
// the toolbox's calls, its scroll bar, and the component list beside a cell.
#include "common/TestSupport.h"
#include "ToolboxFixture.h"
#include "core/ZiehDaten.h"
#include "drawing/Texturkacheln.h"
#include "panels/PopToolBox.h"
#include "panels/ToolboxFlaeche.h"
#include "platform/Clock.h"
#include <QDrag>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <memory>

namespace {

// Drives real toolbox widgets on screen with synthetic mouse, key, drag and tooltip events and
// checks what reaches the shared toolbox state and its service hooks. Actions that would wait for
// a user are replaced by hooks: the component list writes to log, and a started drag is kept in
// gezogen. The state outlives the widgets, so a fixture sets it up, lays out the cells, empties
// log and takes its widgets down before the base fixture. A second fixture opens the component
// list for cell 4 and checks its lines, its size and the number a choice leaves in popToolAuswahl.
class ToolboxFensterTest : public ToolboxTest {
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        flaeche = std::make_unique<panels::ToolboxFlaeche>();
        // The bar's width is added so that 230 pixels remain for the grid, room for three cells of
        // 76 in a row.
        flaeche->resize(230 + panels::ToolboxLeiste::Breite, 150);
        flaeche->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(flaeche.get()));
        // The component list would wait for a user: it only records where it was asked for.
        panels::state().toolbox.dienste.zeigKomponentenliste = [this](const QRect& r) {
            log << QStringLiteral("liste %1,%2").arg(r.x()).arg(r.y());
        };
        // QDrag::exec would run until the mouse button is released; the hook takes the drag over
        // instead, and gezogen now owns it.
        gitter()->ziehen = [this](QDrag* d) {
            gezogen.reset(d);
        };
        panels::machToolbar(0);
        QApplication::processEvents();
        // Cleared last, so that a test finds its own first entry at index 0 of log.
        log.clear();
    }
    void TearDown() override
    {
        // A QDrag is a child of its source widget. If the window went first, it would delete the
        // drag and gezogen would delete it a second time.
        gezogen.reset();
        flaeche.reset();
        ToolboxTest::TearDown();
    }
    panels::ToolboxZellen* gitter() const { return flaeche->gitter(); }
    // A point of cell k, in the grid's pixels.
    QPoint in(int32_t k, int x, int y) const { return gitter()->zellenRechteck(k).topLeft() + QPoint(x, y); }

    std::unique_ptr<panels::ToolboxFlaeche> flaeche;
    std::unique_ptr<QDrag> gezogen;
};

TEST_F(ToolboxFensterTest, GridShowsTheCellsAndScrollsThem)
{
    EXPECT_EQ(gitter()->width(), 230);
    // Five cells at three a row make two rows of 95, so 190; the window shows 150 of them, which
    // leaves the 40 that the bar can scroll.
    EXPECT_EQ(gitter()->height(), 190);
    EXPECT_EQ(flaeche->leiste()->maximum(), 40);
    EXPECT_EQ(flaeche->leiste()->singleStep(), 2);
    EXPECT_EQ(flaeche->leiste()->pageStep(), 5);
    const QImage bild = gitter()->grab().toImage();
    // The turn button of the module in cell 2, the grid line of cell 3, no cell beyond 5.
    EXPECT_EQ(bild.pixelColor(in(2, 73, 14)), QColor(192, 192, 192));
    EXPECT_EQ(bild.pixelColor(in(3, 0, 50)), QColor(128, 128, 128));
    // The third place of the second row, where a sixth cell would stand. grab() paints the whole
    // grid, including the part below the window's edge.
    EXPECT_EQ(bild.pixelColor(QPoint(200, 150)), QColor(240, 240, 240));
    flaeche->leiste()->setValue(40);
    // Scrolling moves the grid widget itself, so a cell's position in the grid's own pixels stays
    // the same.
    EXPECT_EQ(gitter()->y(), -40);
}

// A toolbox of many cells draws only those in view, and those scrolled into view when they
// show; what shows is what drawing every cell showed.
TEST_F(ToolboxFensterTest, OnlyCellsInViewAreDrawnAndLookAsEver)
{
    auto& lib = library::state();
    for (int32_t k = 0; k < 300; ++k)
        lib.ToolMap.push_back(ToolRef{QString(), 2 + k % 5, 0, 0});
    // Index 0 holds no cell: cells count from 1, so the number of cells is one less than the size.
    lib.AnzahlToolMap = static_cast<int32_t>(lib.ToolMap.size()) - 1;
    // The layout must be made again before soll runs, because soll reads each cell's X and Y from
    // ToolMap.
    panels::machToolbar(0);
    QApplication::processEvents();
    // A cell not drawn yet has a null image, so counting the others tells how many were drawn so
    // far.
    const auto gezeichnet = [this] {
        int n = 0;
        for (const QImage& b : tb().zellenBilder)
            n += b.isNull() ? 0 : 1;
        return n;
    };
    // Every cell drawn as before, for comparison: what the grid must show at its offset.
    const auto soll = [&](QRect sicht) {
        QImage bild(sicht.size(), QImage::Format_RGB32);
        bild.fill(QColor(drawing::LeinwandFarbe));
        QPainter p(&bild);
        for (int32_t k = 1; k <= lib.AnzahlToolMap; ++k) {
            QImage zelle;
            panels::zeichneToolZelle(tool(lib.ToolMap[static_cast<size_t>(k)].Nr), zelle);
            // Subtracting the view's corner brings its first pixel to 0,0; the painter clips cells
            // outside the view.
            p.drawImage(QPoint(lib.ToolMap[static_cast<size_t>(k)].X, lib.ToolMap[static_cast<size_t>(k)].Y) - sicht.topLeft(), zelle);
        }
        return bild;
    };
    const QRect sicht(0, 0, 230, 150);
    // Both pictures need the same format, since QImage compares unequal when the formats differ.
    QImage bild = gitter()->grab(sicht).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(bild, soll(sicht));
    // 150 pixels touch two rows of 95, so at least 6 cells are drawn; the upper bound of 9 leaves
    // room for one more row.
    EXPECT_GE(gezeichnet(), 6);
    EXPECT_LE(gezeichnet(), 9);

    // Scrolled down: the cells there are drawn when they show.
    const QRect unten(0, 20 * 95, 230, 150);
    bild = gitter()->grab(unten).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(bild, soll(unten));
    // Pictures drawn earlier still count, so two views of at most 9 cells give 18, far below the
    // more than 300 cells there are.
    EXPECT_LE(gezeichnet(), 18);
}

TEST_F(ToolboxFensterTest, LeftPressBelowTheBandDragsTheCellsProxy)
{
    projektOffen();
    drawing::state().ansicht.PixelProMm = 0.05f;
    QTest::mousePress(gitter(), Qt::LeftButton, {}, in(2, 30, 40));
    ASSERT_TRUE(gezogen);
    const auto daten = core::leseToolzelle(gezogen->mimeData());
    ASSERT_TRUE(daten.has_value());
    EXPECT_EQ(daten->dragToolNr, Modul);
    EXPECT_EQ(daten->dragToolZelle, 2);
    // The hot spot is the proxy's middle, not the pressed point 30,40: 50 / 2 = 25 and 85 / 2 = 42
    // in whole numbers.
    EXPECT_EQ(QPoint(daten->dragToolHotX, daten->dragToolHotY), QPoint(25, 42));
    // At 0.05 pixels per mm, 50 by 85 pixels stand for a module of 1000 by 1700 mm.
    EXPECT_EQ(QSize(daten->proxyBreite, daten->proxyHoehe), QSize(50, 85));
    EXPECT_EQ(gezogen->pixmap().size(), QSize(50, 85));
    EXPECT_EQ(gezogen->hotSpot(), QPoint(25, 42));
    EXPECT_EQ(tb().dragToolStart, gitter()->mapToGlobal(in(2, 30, 40)));

    // Without an open roof a press starts nothing.
    gezogen.reset();
    project::state().dach.DachNummer = 0;
    QTest::mousePress(gitter(), Qt::LeftButton, {}, in(2, 30, 40));
    EXPECT_FALSE(gezogen);
}

TEST_F(ToolboxFensterTest, PressesOnBandsCaptionsAndBesideTheCells)
{
    projektOffen();
    QTest::mousePress(gitter(), Qt::LeftButton, {}, in(2, 38, 5));
    QTest::mousePress(gitter(), Qt::LeftButton, {}, in(4, 30, 85));
    QTest::mousePress(gitter(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_EQ(log.value(0), "leistung 1 3");
    // The list is asked for at the cell's corner on the screen, wherever in the caption the press
    // was.
    const QPoint zelle4 = gitter()->mapToGlobal(in(4, 0, 0));
    EXPECT_TRUE(log.contains(QStringLiteral("liste %1,%2").arg(zelle4.x()).arg(zelle4.y()))) << log.join(" | ").toStdString();
    EXPECT_EQ(tb().ToolEditNr, 4);
    EXPECT_FALSE(gezogen);

    QTest::mousePress(gitter(), Qt::RightButton, {}, in(1, 30, 40));
    EXPECT_EQ(core::optionen().clayer(layer::L_SPERR), 0);
}

TEST_F(ToolboxFensterTest, CaptionShowsItsOwnTipAndPointer)
{
    struct Fall {
        QPoint p;
        const char* tipp;
        Qt::CursorShape zeiger;
    };
    const Fall faelle[] = {
        {in(1, 30, 85), "Rechtsclick:Editor Linksclick:Auswahlliste", Qt::WhatsThisCursor},
        {in(1, 30, 40), "Mit gedrückter Maustaste aufs Dach ziehen ...", Qt::ArrowCursor},
    };
    for (const Fall& f : faelle) {
        // The pointer shape follows the mouse move, so the move has to come before the check; the
        // tip is asked for by an event of its own, without the hover delay.
        QTest::mouseMove(gitter(), f.p);
        EXPECT_EQ(gitter()->cursor().shape(), f.zeiger);
        QHelpEvent hilfe(QEvent::ToolTip, f.p, gitter()->mapToGlobal(f.p));
        QApplication::sendEvent(gitter(), &hilfe);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(f.tipp));
    }
}

TEST_F(ToolboxFensterTest, KeysGoToTheMainWindowsKeyHandler)
{
    QList<std::pair<int, int>> tasten;
    tb().dienste.taste = [&](int taste, int shift) { tasten.append({taste, shift}); };
    for (auto [taste, shift] : {std::pair<int, Qt::KeyboardModifiers>{Qt::Key_Delete, {}},
                                {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier}}) {
        QKeyEvent druck(QEvent::KeyPress, taste, shift);
        QApplication::sendEvent(gitter(), &druck);
    }
    // Qt::Key_Delete is 0x01000007 in Qt and must arrive as 46, while Qt::Key_A already equals
    // 'A'. Shift and Control together give 3, no modifier gives 0.
    EXPECT_EQ(tasten, (QList<std::pair<int, int>>{{46, 0}, {'A', 3}}));
}

TEST_F(ToolboxFensterTest, ForeignDropIsRefused)
{
    QMimeData daten;
    // This is the format of a component, not the MimeToolzelle a toolbox cell travels in.
    daten.setData(core::MimeBauteil, "7");
    // A drop reaches the widget that took the drag's entry.
    QDragEnterEvent rein(in(3, 30, 40), Qt::MoveAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(gitter(), &rein);
    QDropEvent drop(QPointF(in(3, 30, 40)), Qt::MoveAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(gitter(), &drop);
    QApplication::processEvents();
    EXPECT_EQ(ui->texts(), QStringList{"Das ist nicht erlaubt !"});
    EXPECT_EQ(zellenIds().value(2), "Trapezblech");
}

TEST_F(ToolboxFensterTest, DragOverTheBarScrollsTheGrid)
{
    // The test moves this clock by hand, so the number of steps does not depend on how fast the
    // machine runs.
    platform::ManualClock uhr(10000);
    flaeche->leiste()->setValue(20);
    QMimeData daten;
    daten.setData(core::MimeToolzelle, core::toolzellenDaten({Modul, 2, 0, 0}));
    // Five pixels above the bar's lower end, where a hovering drag scrolls down.
    const int unten = flaeche->leiste()->height() - 5;
    QDragEnterEvent rein(QPoint(5, unten), Qt::MoveAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(flaeche->leiste(), &rein);
    QDragMoveEvent ueber(QPoint(5, unten), Qt::MoveAction, &daten, Qt::LeftButton, {});
    QApplication::sendEvent(flaeche->leiste(), &ueber);
    EXPECT_EQ(flaeche->leiste()->value(), 22);
    // Nothing is dropped on the bar.
    EXPECT_FALSE(ueber.isAccepted());
    // Standing still, the bar keeps stepping as the time passes.
    uhr.advance(101);
    EXPECT_TRUE(testsupport::warteBis([&] { return flaeche->leiste()->value() == 24; }));
    // Advancing by 101 allows one step, 22 to 24. The clock then stands still, so the value must
    // not run on.
    EXPECT_EQ(flaeche->leiste()->value(), 24);
    // Leaving the bar stops its own stepping, so no later tick moves it.
    QDragLeaveEvent raus;
    QApplication::sendEvent(flaeche->leiste(), &raus);
    EXPECT_FALSE(flaeche->leiste()->schrittTaktLaeuft());
    EXPECT_EQ(flaeche->leiste()->value(), 24);
}

// ---- The component list -----------------------------------------------------------------

class PopToolBoxTest : public ToolboxTest {
protected:
    void SetUp() override
    {
        ToolboxTest::SetUp();
        tb().popToolAuswahl = 4;   // open for cell 4
        tb().popToolLayer = layer::L_EINDECKUNG;
        // The component store is filled for this layer and cell before laden() builds the list
        // from it.
        panels::machM_Toolbox(layer::L_EINDECKUNG, 4);
        box = std::make_unique<panels::PopToolBox>();
        box->laden();
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    }
    void TearDown() override
    {
        box.reset();
        ToolboxTest::TearDown();
    }
    std::unique_ptr<panels::PopToolBox> box;
};

TEST_F(PopToolBoxTest, ListShowsTheStoreWithTheCellsComponentCurrent)
{
    EXPECT_EQ(box->Command1[0]->text(), "Eindeckung");
    EXPECT_EQ(box->Command1[1]->text(), "Alle Elemente");
    // Fatal on purpose: with fewer lines item(1) would be null and the next check would crash.
    ASSERT_EQ(box->List1->count(), 2);
    EXPECT_EQ(box->List1->item(1)->text(), "B5 Ziegel Ziegel");
    EXPECT_EQ(box->List1->currentRow(), 1);
    // Few lines: the list is one line higher than they need, the window as high as list and buttons.
    const int zeile = std::max(box->List1->sizeHintForRow(0), box->fontMetrics().height());
    // Two lines plus the spare one make three.
    EXPECT_EQ(box->List1->height(), 3 * zeile);
    EXPECT_EQ(box->height(), box->List1->height() + box->Command1[0]->height());
    // Making a line current while loading must not count as a choice, so the cell number is still
    // there.
    EXPECT_EQ(tb().popToolAuswahl, 4);
}

TEST_F(PopToolBoxTest, ButtonsSwitchBetweenTheLayerAndEveryComponent)
{
    QTest::mouseClick(box->Command1[1], Qt::LeftButton);
    EXPECT_EQ(box->List1->count(), core::state().AnzahlToolBauteile);
    // Components count from 1 and rows from 0, hence the minus one.
    EXPECT_EQ(box->List1->currentRow(), Ziegel - 1);
    QTest::mouseClick(box->Command1[0], Qt::LeftButton);
    EXPECT_EQ(box->List1->count(), 2);
}

TEST_F(PopToolBoxTest, ClickChoosesTheLineEscapeNothing)
{
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list.
    QTest::mouseClick(box->List1->viewport(), Qt::LeftButton, {},
                      box->List1->visualItemRect(box->List1->item(0)).center());
    EXPECT_EQ(tb().popToolAuswahl, 0);
    EXPECT_EQ(box->result(), QDialog::Accepted);

    // The click left 0 here and closed the window. Setting 4 and showing it again makes sure the
    // -1 comes from Escape.
    tb().popToolAuswahl = 4;
    box->show();
    QTest::keyClick(box->List1, Qt::Key_Escape);
    EXPECT_EQ(tb().popToolAuswahl, -1);
    EXPECT_FALSE(box->isVisible());
}

TEST_F(PopToolBoxTest, OpensBesideTheCell)
{
    box->platziere(QRect(100, 120, 76, 95));
    // The left edge is 100 + 76 = 176, the first pixel beside the cell; QRect::right() would give
    // 175. The top stays level with the cell's.
    EXPECT_EQ(box->pos(), QPoint(176, 120));
}

} // namespace
