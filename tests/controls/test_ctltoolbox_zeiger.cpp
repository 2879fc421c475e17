/*
 * Checks how the panel answers the pointer: hover pictures, events for presses, releases and
 * moves, clicks that toggle, and the start and end of drags. The fixture replaces two hooks in
 * controls::state(), so the pointer stands where a test puts it and a drag is written down instead
 * of run. Some tests call the UserControl_ handlers directly with button and shift values. Others
 * send Qt mouse events to the panel or its picture labels, which also covers the way from the
 * widget to the handler.
 */
#include "common/TestSupport.h"
#include "controls/ControlsState.h"
#include "controls/Picholder.h"
#include "controls/ToolBoxRegeln.h"
#include "controls/ctlToolBox.h"
#include "platform/Ui.h"
#include <QDrag>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using controls::ctlToolBox;
using controls::TasteLinks;
using controls::TasteRechts;

namespace {

// A panel 100 × 200 pixels with its picture holder; the pointer goes where the test puts it
// (in panel pixels), drags are recorded instead of run, and a host writes down the events.
class Zeiger : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The member zeiger is read at each call, so a test moves the pointer by assigning to it.
        controls::state().zeigerPosition = [this] { return panel->mapToGlobal(zeiger); };
        // A real drag would wait for the user. What the tests need is copied out here, while the
        // QDrag still exists.
        controls::state().ziehen = [this](QDrag& zug, Qt::DropActions aktionen) {
            ziehen << QString::fromUtf8(zug.mimeData()->data(controls::MimePanel));
            zugBild = zug.pixmap();
            zugPunkt = zug.hotSpot();
            zugAktionen = aktionen;
        };
        eltern.resize(400, 600);
        panel = new ctlToolBox(&eltern);
        panel->setObjectName("cz(2)");
        panel->setGeometry(0, 0, 100, 200);
        panel->setPicholder(&ph);
        auto schreib = [this](const QString& t) { ereignisse << t; };
        QObject::connect(panel, &ctlToolBox::LabelDown, [=](int16_t& b) { schreib(QString("LabelDown %1").arg(b)); });
        QObject::connect(panel, &ctlToolBox::LabelClick, [=](int16_t& b) { schreib(QString("LabelClick %1").arg(b)); });
        QObject::connect(panel, &ctlToolBox::MouseOver, [=] { schreib("MouseOver"); });
        QObject::connect(panel, &ctlToolBox::IconClick, [=] { schreib("IconClick"); });
        QObject::connect(panel, &ctlToolBox::StatusChanged, [=](uint8_t& s, bool&) { schreib(QString("StatusChanged %1").arg(s)); });
        QObject::connect(panel, &ctlToolBox::OLEStartDrag, [=](QMimeData* d, int&) {
            schreib("OLEStartDrag " + QString::fromUtf8(d->data(controls::MimePanel)));
        });
    }
    // The hooks capture this fixture and must not outlive it.
    void TearDown() override { controls::resetState(); }

    bool zeigt(int16_t toggleBild) const
    {
        return panel->ImgToggle[0]->pixmap().toImage() == ph.getToggle(toggleBild).toImage();
    }
    // Mouse events of Qt on a widget, at a point of that widget.
    static void maus(QWidget* w, QEvent::Type typ, QPoint p, Qt::MouseButton taste, Qt::MouseButtons tasten,
                     Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(typ, QPointF(p), w->mapToGlobal(QPointF(p)), taste, tasten, mods);
        // sendEvent returns after the event has been handled, so its effects can be checked on the
        // next line.
        QCoreApplication::sendEvent(w, &e);
    }
    static void klick(QWidget* w, QPoint p, Qt::MouseButton taste = Qt::LeftButton)
    {
        maus(w, QEvent::MouseButtonPress, p, taste, taste);
        // In a Qt release event the released button is no longer among the pressed ones, hence
        // NoButton.
        maus(w, QEvent::MouseButtonRelease, p, taste, Qt::NoButton);
    }

    platform::ScopedScriptedUi ui;
    QWidget eltern;
    controls::Picholder ph;
    ctlToolBox* panel = nullptr;
    // Outside the panel, so hovering starts only when a test moves the pointer.
    QPoint zeiger{-500, -500};
    QStringList ereignisse, ziehen;
    QPixmap zugBild;
    QPoint zugPunkt;
    Qt::DropActions zugAktionen;
};

} // namespace

TEST_F(Zeiger, MouseXAndMouseYInScreenOrClientPixels)
{
    zeiger = QPoint(7, 9);
    EXPECT_EQ(panel->MouseX(panel), 7);
    EXPECT_EQ(panel->MouseY(panel), 9);
    const QPoint schirm = panel->mapToGlobal(QPoint(7, 9));
    // Without a widget the position is in screen pixels, with one it is relative to that widget.
    EXPECT_EQ(panel->MouseX(nullptr), schirm.x());
    EXPECT_EQ(panel->MouseY(nullptr), schirm.y());
}

TEST_F(Zeiger, TheHoverTickSwitchesThePictureWhenThePointerCrossesTheTitle)
{
    const struct {
        int16_t style;
        uint8_t status;
        QPoint titel;
        int16_t ruhig, hover;
    } faelle[] = {
        {0, 0, {60, 9}, 0, 3},   // anywhere on the bar, not only on the toggle picture
        {0, 1, {60, 9}, 2, 5},
        {1, 0, {9, 120}, 2, 5},
        {1, 1, {9, 120}, 0, 3},
    };
    for (const auto& f : faelle) {
        panel->setStyle(f.style);
        panel->setStatus(f.status);
        // Comes after setStatus, which shrinks a panel of status 1 to 18 pixels. At full size (50,
        // 100) is on the body again for each style in the table.
        panel->setGeometry(0, 0, 100, 200);
        // Reset for each row, so that the next tick counts as a first one and loads a picture even
        // with the pointer on the body.
        panel->hoverSeen = 0;
        zeiger = QPoint(50, 100);
        panel->Timer1_Timer();   // the first tick always loads a picture
        EXPECT_TRUE(zeigt(f.ruhig)) << f.style << "/" << int(f.status);
        zeiger = f.titel;
        panel->Timer1_Timer();
        EXPECT_TRUE(zeigt(f.hover)) << f.style << "/" << int(f.status);
        // Staying there loads nothing again.
        panel->ImgToggle[0]->setPixmap(ph.getToggle(7));
        panel->Timer1_Timer();
        // Picture 7 is none of those the rows expect (0, 2, 3 and 5), so it is still there only if
        // the tick loaded nothing.
        EXPECT_TRUE(zeigt(7));
        zeiger = QPoint(50, 100);
        panel->Timer1_Timer();
        EXPECT_TRUE(zeigt(f.ruhig)) << f.style << "/" << int(f.status);
    }
}

TEST_F(Zeiger, TheHoverTimerRunsEveryHundredMilliseconds)
{
    panel->Timer1_Timer();
    zeiger = QPoint(60, 9);
    // No tick is called here after the pointer has moved; the panel's own timer has to bring the
    // picture.
    EXPECT_TRUE(testsupport::warteBis([&] { return zeigt(3); }));
    EXPECT_EQ(panel->hoverState, 3);
}

TEST_F(Zeiger, AfterAToggleThePlainPictureStaysWhileThePointerStaysOnTheTitle)
{
    zeiger = QPoint(60, 9);
    panel->Timer1_Timer();
    EXPECT_TRUE(zeigt(3));
    panel->setNoSmooth(1);
    panel->ImgToggle_Click(0);
    // Picture 2 is the plain one of a collapsed Style 0 panel, not the hover picture 5. The
    // pointer has not crossed the title edge, so nothing asks for a hover picture.
    EXPECT_TRUE(zeigt(2));
}

TEST_F(Zeiger, PressesOnTheTitleRaiseLabelDownAndReleasesLabelClick)
{
    const struct {
        QPoint druck, los;
        int16_t taste;
        QStringList erwartet;
    } faelle[] = {
        {{50, 9}, {50, 9}, TasteLinks, {"LabelDown 1", "LabelClick 1"}},
        {{50, 9}, {52, 10}, TasteRechts, {"LabelDown 2", "LabelClick 2"}},
        {{10, 9}, {10, 9}, TasteLinks, {}},                       // on the toggle picture
        {{95, 9}, {95, 9}, TasteLinks, {"LabelDown 1", "LabelClick 1"}},   // the icon end is not excluded
        {{50, 100}, {50, 9}, TasteLinks, {}},                     // pressed below, released on it
        {{50, 9}, {50, 100}, TasteLinks, {"LabelDown 1"}},        // and the reverse
    };
    for (const auto& f : faelle) {
        ereignisse.clear();
        panel->UserControl_MouseDown(f.taste, 0, f.druck.x(), f.druck.y());
        // LabelClick needs both points in the title zone: the release is judged together with the
        // press kept by UserControl_MouseDown. LabelDown depends on the press alone, which is why
        // the last row still raises it.
        panel->UserControl_MouseUp(f.taste, 0, f.los.x(), f.los.y());
        EXPECT_EQ(ereignisse, f.erwartet) << f.druck.x() << "," << f.druck.y();
    }
    EXPECT_TRUE(ziehen.isEmpty());
}

TEST_F(Zeiger, ThePressIsKeptInWholePixels)
{
    panel->UserControl_MouseDown(TasteRechts, 0, 12.5f, 13.5f);
    EXPECT_EQ(panel->mouseDownButton, TasteRechts);
    // Halves go to the even number: 12.5 becomes 12 and 13.5 becomes 14.
    EXPECT_EQ(panel->mouseDownX, 12);
    EXPECT_EQ(panel->mouseDownY, 14);
}

TEST_F(Zeiger, ShiftAloneStartsADragBeforeLabelDown)
{
    const struct {
        int16_t shift;
        QPoint punkt;
        QStringList erwartet;
    } faelle[] = {
        {platform::KeyShift, {50, 100}, {"OLEStartDrag cz(2)"}},   // anywhere on the surface
        {platform::KeyShift, {50, 9}, {"OLEStartDrag cz(2)", "LabelDown 1"}},
        {platform::KeyShift | platform::KeyCtrl, {50, 100}, {}},
        {0, {50, 100}, {}},
    };
    for (const auto& f : faelle) {
        ereignisse.clear();
        panel->UserControl_MouseDown(TasteLinks, f.shift, f.punkt.x(), f.punkt.y());
        EXPECT_EQ(ereignisse, f.erwartet) << f.shift;
    }
    // The list is not cleared between the rows, so it holds one drag for each of the two rows with
    // Shift alone.
    EXPECT_EQ(ziehen, (QStringList{"cz(2)", "cz(2)"}));
    EXPECT_EQ(zugAktionen, Qt::CopyAction | Qt::MoveAction);
}

TEST_F(Zeiger, ALeftMoveOfMoreThanFivePixelsStartsADrag)
{
    const struct {
        int16_t taste;
        QPoint nach;
        bool zieht;
    } faelle[] = {
        {TasteLinks, {56, 100}, true},
        {TasteLinks, {50, 94}, true},
        {TasteLinks, {55, 105}, false},
        {TasteRechts, {70, 100}, false},
        {0, {70, 100}, false},
    };
    for (const auto& f : faelle) {
        ziehen.clear();
        ereignisse.clear();
        // For the row with button 0 the press is still a left one. It is the button reported by
        // the move that decides, not the one pressed before.
        panel->UserControl_MouseDown(f.taste == 0 ? int16_t(TasteLinks) : f.taste, 0, 50, 100);
        panel->UserControl_MouseMove(f.taste, 0, f.nach.x(), f.nach.y());
        // Each direction is measured alone and must exceed 5 pixels. From (50, 100) to (56, 100)
        // is 6 and starts a drag; (55, 105) is exactly 5 both ways and does not, although the
        // direct distance is about 7.
        EXPECT_EQ(ziehen.size(), f.zieht ? 1 : 0) << f.taste << " " << f.nach.x() << "," << f.nach.y();
        // MouseOver comes last, after the OLEStartDrag of a move that starts a drag.
        EXPECT_EQ(ereignisse.last(), "MouseOver");
    }
}

TEST_F(Zeiger, TheHostSetsTheDragPictureOrCallsTheDragOff)
{
    QPixmap symbol = ph.getPicture(8);
    auto verbindung = QObject::connect(panel, &ctlToolBox::OLEStartDrag, [&](QMimeData*, int&) {
        // The host sets the picture from within OLEStartDrag, and the drag that follows must
        // already carry it.
        panel->setDragIcon(symbol, controls::Picholder::BewegenHotSpot);
    });
    panel->OLEDrag();
    ASSERT_EQ(ziehen.size(), 1);
    EXPECT_EQ(zugBild.toImage(), symbol.toImage());
    EXPECT_EQ(zugPunkt, controls::Picholder::BewegenHotSpot);
    QObject::disconnect(verbindung);
    // A host that sets the allowed effects to 0 stops the drag, so the count below stays at 1.
    QObject::connect(panel, &ctlToolBox::OLEStartDrag, [&](QMimeData*, int& erlaubt) { erlaubt = 0; });
    panel->OLEDrag();
    EXPECT_EQ(ziehen.size(), 1);
}

TEST_F(Zeiger, EveryMoveOverSurfaceTogglePictureAndIconRaisesMouseOver)
{
    panel->setStyle(0);
    panel->setGeometry(0, 0, 100, 200);   // the pictures placed: toggle (0, 0), icon (82, 0)
    // The casts give the list one element type, as the panel and its labels are of different
    // classes.
    for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(panel->ImgToggle[0]),
                       static_cast<QWidget*>(panel->imgIcon)}) {
        ereignisse.clear();
        // The point belongs to the widget named, so moves over the two labels have to reach the
        // panel's event too.
        maus(w, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(ereignisse, QStringList{"MouseOver"}) << w->objectName().toStdString();
    }
}

TEST_F(Zeiger, ClicksOnThePicturesAndTheTitle)
{
    panel->setNoSmooth(1);
    klick(panel->imgIcon, {5, 5});
    EXPECT_EQ(ereignisse, QStringList{"IconClick"});
    ereignisse.clear();
    klick(panel->ImgToggle[0], {5, 5});
    // The whole list is compared: a click on the toggle picture raises neither LabelDown nor
    // LabelClick.
    EXPECT_EQ(ereignisse, QStringList{"StatusChanged 1"});
    klick(panel->ImgToggle[0], {5, 5}, Qt::RightButton);
    EXPECT_EQ(panel->Status(), 1);
    panel->setStatus(0);
    const struct {
        QPoint punkt;
        Qt::MouseButton taste;
        bool schaltet;
    } faelle[] = {
        {{50, 9}, Qt::LeftButton, true},     // a left click on the bar
        {{50, 9}, Qt::RightButton, false},
        {{50, 100}, Qt::LeftButton, false},  // below the bar
    };
    for (const auto& f : faelle) {
        panel->setStatus(0);
        // Gives the panel its 200 pixels again, so that the point at y = 100 lies on it.
        panel->resize(100, 200);
        klick(panel, f.punkt, f.taste);
        EXPECT_EQ(panel->Status(), f.schaltet ? 1 : 0) << f.punkt.y() << " " << f.taste;
    }
    // Style 1: the strip at the left.
    panel->setStatus(0);
    panel->setStyle(1);
    panel->resize(100, 200);
    // With Style 0 this point would be far below the bar; with Style 1 it lies in the strip, whose
    // columns end at 17.
    klick(panel, {9, 100});
    EXPECT_EQ(panel->Status(), 1);
}

TEST_F(Zeiger, ADoubleClickTogglesOnce)
{
    panel->setNoSmooth(1);
    for (QWidget* w : {static_cast<QWidget*>(panel), static_cast<QWidget*>(panel->ImgToggle[0])}) {
        panel->setStatus(0);
        panel->resize(100, 200);
        ereignisse.clear();
        // The point (5, 9) lies on the toggle picture and in the title bar, so it suits both
        // widgets, and it is still on the panel after the first click has collapsed it to 18
        // pixels.
        klick(w, {5, 9});
        // Qt sends this event in place of the second press. Taken as another click it would toggle
        // the panel back and raise StatusChanged 0.
        maus(w, QEvent::MouseButtonDblClick, {5, 9}, Qt::LeftButton, Qt::LeftButton);
        maus(w, QEvent::MouseButtonRelease, {5, 9}, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(ereignisse.count("StatusChanged 1"), 1) << w->objectName().toStdString();
        EXPECT_EQ(ereignisse.count("StatusChanged 0"), 0) << w->objectName().toStdString();
    }
}

TEST_F(Zeiger, DropsOnAPanel)
{
    QWidget fremd;
    std::vector<QWidget*> abgelegt;
    QObject::connect(panel, &ctlToolBox::DragDrop, [&](QWidget* q, float, float) { abgelegt.push_back(q); });
    const auto daten = [](const QString& typ, const QByteArray& inhalt) {
        auto d = std::make_unique<QMimeData>();
        d->setData(typ, inhalt);
        return d;
    };
    const struct {
        const char* name;
        // The row owns its data; ablegen only gets the pointer.
        std::unique_ptr<QMimeData> daten;
        // Qt gives a null source for a drag that began in another program. The first and third row
        // carry the same data and differ only in this, and the third ends in a message instead of
        // DragDrop.
        QObject* quelle;
        QStringList meldungen;
        size_t abgelegt;
    } faelle[] = {
        {"a panel of this program", daten(controls::MimePanel, "cx(3)"), &fremd, {}, 1},
        {"a toolbox cell", daten("application/x-tegrion-toolzelle", "7"), &fremd, {"!"}, 0},
        {"a panel of another program", daten(controls::MimePanel, "cx(3)"), nullptr, {"ole dragdrop"}, 0},
        {"a file from outside", daten("text/uri-list", "file:///tmp/a.txt"), nullptr, {"ole dragdrop"}, 0},
    };
    for (const auto& f : faelle) {
        ui->messages.clear();
        abgelegt.clear();
        panel->ablegen(f.daten.get(), f.quelle, QPointF(3, 4));
        // The second row has a source but not the data of a panel: it gets its own message and no
        // DragDrop.
        EXPECT_EQ(ui->texts(), f.meldungen) << f.name;
        EXPECT_EQ(abgelegt.size(), f.abgelegt) << f.name;
        if (!abgelegt.empty()) {
            // The host is handed the widget the drag came from, not the panel it was dropped on.
            EXPECT_EQ(abgelegt[0], &fremd);
        }
    }
}
