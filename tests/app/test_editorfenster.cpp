// The property editor and the outline editor as windows: opened from their menus, the outline
// drawn with the mouse and the buttons, stored on OK.
#include "AppTestSupport.h"
#include "app/EditingAnbindung.h"
#include "editing/ui/EditorFenster.h"
#include "app/Menues.h"
#include "editing/ui/RegionEditorFenster.h"
#include "core/CoreHooks.h"
#include "core/Protokoll.h"
#include "editing/EditingState.h"
#include "platform/Clock.h"
#include "project/DachBau.h"
#include "project/DachDienste.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Gives each test one component, number 1, whose picture is a real file of 40 x 30 pixels in a
// temporary folder. The outline sizes expected further down follow from that picture.
class EditorFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zuruecksetzen();
        auto& c = core::state();
        Bauteil b;
        b.Id = QStringLiteral("MOD250");
        b.Layer = 8;
        b.PosX = 100;
        b.Istbreite = b.Breite = 1000;
        b.Isthoehe = b.Hoehe = 1700;
        QImage bild(40, 30, QImage::Format_RGB32);
        bild.fill(Qt::darkBlue);
        bildPfad = dir.filePath(QStringLiteral("modul.png"));
        ASSERT_TRUE(bild.save(bildPfad));
        b.Bildname = QStringLiteral("*") + bildPfad;
        c.Bauteile.push_back(b);
        c.AnzahlBauteile = 1;
        c.pBauteilMax = 1;
    }
    void TearDown() override { zuruecksetzen(); }
    static void zuruecksetzen()
    {
        apptest::frisch();
        editing::resetState();
        core::resetHooks();
        core::resetProtokoll();
        project::resetDachDienste();
        project::resetDachBauDienste();
    }
    // Looks the component up on each call, as a reference kept over a reset or a growing list
    // could dangle.
    Bauteil& bt() { return core::state().Bauteile[1]; }
    // Clicks the picture area at pixel p of the picture.
    static void klick(app::RegionEditorFenster& f, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                      Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::mouseClick(f.Picture1, b, m, p + QPoint(app::UmrissBild::Rahmen, app::UmrissBild::Rahmen));
    }
    // The texts of all rows in order, so that one comparison covers the number, the order and the
    // coordinates of the points.
    static QStringList zeilen(const QListWidget* l)
    {
        QStringList z;
        for (int i = 0; i < l->count(); ++i)
            z << l->item(i)->text();
        return z;
    }

    // Removes itself and the picture when the fixture is destroyed, after TearDown.
    QTemporaryDir dir;
    QString bildPfad;
    platform::ManualClock uhr;
    platform::ScopedScriptedUi ui;
};

TEST_F(EditorFensterTest, ComponentMenuOpensTheEditorOfTheCurrentComponent)
{
    app::MDIForm1 w;
    w.setzeEinprojekt();
    app::installiereEditingAnbindung(w);
    editing::state().AktBauteilNr = 1;
    QString titel;
    int zeilenAnzahl = 0;
    // The editor runs modally, so trigger() returns only once it is closed. The timer is therefore
    // set beforehand and fires inside the dialog's own event loop, where it notes the values and
    // presses Abbrechen. Without that click the test would hang.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<app::EditorFenster*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        titel = f->windowTitle();
        zeilenAnzahl = f->List2->count();
        f->Abbrechen->click();
    });
    QAction* a = w.aktion(app::steuerName(QStringLiteral("m_bauteil_bearbeiten"), 0));
    ASSERT_TRUE(a);
    a->trigger();
    EXPECT_EQ(titel, QStringLiteral("Bauteil Editor Nr: 1"));
    EXPECT_EQ(zeilenAnzahl, 47);
    // After closing, -1 says that no component is being edited.
    EXPECT_EQ(editing::state().EditorBauteilNr, -1);
}

TEST_F(EditorFensterTest, ChoosingARowFillsKeyAndValueAndTakeOverWritesThrough)
{
    // The window's constructor is not told a component; the number has to stand in the editing
    // state before the window is built.
    editing::state().EditorBauteilNr = 1;
    app::EditorFenster f;
    EXPECT_EQ(f.Label1->text(), QStringLiteral("gewählt..."));
    // The component has no outline to remove. isVisibleTo is asked because the window is never
    // shown, and isVisible would be false for every control.
    EXPECT_FALSE(f.RegionEntfernen->isVisibleTo(&f));
    f.List2->setCurrentRow(8);
    // setCurrentRow does not emit itemClicked, so the click is signalled by hand.
    emit f.List2->itemClicked(f.List2->item(8));
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Name"));
    f.Text2->setText(QStringLiteral("Süd"));
    // The value reaches the component and its row at once, without waiting for OK.
    f.Aendern->click();
    EXPECT_EQ(bt().Name, QStringLiteral("Süd"));
    EXPECT_EQ(f.List2->item(8)->text(), QStringLiteral("Name: Süd"));
    f.Text1[0]->setText(QStringLiteral("2,5"));
    // setText does not emit editingFinished either. The signal makes the box convert its entry:
    // "2,5" with a decimal comma becomes 2500, a thousandfold, and row 0 follows.
    emit f.Text1[0]->editingFinished();
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("2500"));
    EXPECT_EQ(f.List2->item(0)->text(), QStringLiteral("Posx:2500"));
    f.OK->click();
    EXPECT_EQ(bt().PosX, 2500);
}

// OK with a size box that holds no length in range keeps the window open with the boxes as typed.
TEST_F(EditorFensterTest, OkWithABoxThatIsNoLengthStaysOpen)
{
    editing::state().EditorBauteilNr = 1;
    app::EditorFenster f;
    // Has to be shown here, since otherwise isVisible could not tell a window kept open from one
    // that OK closed.
    f.show();
    f.Text1[0]->setText(QStringLiteral("abc"));
    f.OK->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Text1[0]->text(), QStringLiteral("abc"));
    // Exactly one message, which names the box and its limits; PosX keeps the fixture's 100.
    EXPECT_EQ(ui->texts(), QStringList{QStringLiteral("Start X: Bitte eine ganze Zahl von -200000 bis 200000 eingeben !")});
    EXPECT_EQ(bt().PosX, 100);
    // No editingFinished is sent this time, so OK itself must read the box. A whole number is
    // taken as it stands.
    f.Text1[0]->setText(QStringLiteral("300"));
    f.OK->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(bt().PosX, 300);
}

TEST_F(EditorFensterTest, RegionMenuWithoutComponentAsksForAPictureAndStoresNothing)
{
    app::MDIForm1 w;
    w.setzeEinprojekt();
    app::installiereEditingAnbindung(w);
    QStringList titel;
    // Stands in for the file dialog: it records title and filter and answers with the fixture's
    // picture, whatever the filter says.
    core::einstellungsDienste().zeigDateiDialog = [&](const QString& t, const QString&, const QString& filter, int) {
        titel << t + QStringLiteral("|") + filter;
        return bildPfad;
    };
    w.aktion("m_datei_regioneditor")->trigger();
    // The window is not modal, so trigger() has already returned and the window is found as a
    // child of the main window.
    auto* f = w.findChild<app::RegionEditorFenster*>();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    // The picture area includes an edge of 2 pixels on each side: 300 x 200 before loading, and 40
    // x 30 gives 44 x 34 afterwards.
    EXPECT_EQ(f->Picture1->size(), QSize(304, 204));
    f->Laden->click();
    EXPECT_EQ(titel, QStringList{QStringLiteral("Bilddatei|Bilddateien|*.jpg")});
    EXPECT_EQ(f->Picture1->size(), QSize(44, 34));
    f->RahmenKnopf->click();
    f->OK->click();
    // A frame was drawn, but the editor was opened for no component, so the one in the list stays
    // untouched.
    EXPECT_TRUE(bt().RegionString.isEmpty());
}

TEST_F(EditorFensterTest, FrameThenOkStoresTheOuterSizeOutline)
{
    editing::state().RegionEditorBauteilNr = 1;
    app::RegionEditorFenster f;
    EXPECT_TRUE(f.Punkte.empty());
    // Without points the string holds only the size, width before height, with the edge counted
    // in.
    EXPECT_EQ(f.machString(), QStringLiteral("44/34"));
    f.RahmenKnopf->click();
    EXPECT_EQ(f.List1->count(), 5);
    f.OK->click();
    // After the size 44/34 come the points as x/y pairs: 0/0, 0/34, 44/34, 44/0 and again 0/0. The
    // repeated corner closes the frame and makes it five rows.
    EXPECT_EQ(bt().RegionString, QStringLiteral("44/34/0/0/0/34/44/34/44/0/0/0"));
    EXPECT_EQ(bt().HasRegion, 0);
}

TEST_F(EditorFensterTest, MouseAppendsGrabsDeletesAndInsertsPoints)
{
    // Size 44/34, then three points: 2/2, 20/2 and 20/20.
    bt().RegionString = QStringLiteral("44/34/2/2/20/2/20/20");
    editing::state().RegionEditorBauteilNr = 1;
    app::RegionEditorFenster f;
    EXPECT_EQ(zeilen(f.List1), (QStringList{" 2 2", " 20 2", " 20 20"}));
    // No marker is near 30/25, so the click appends a fourth point there. After the release
    // nothing is held, which reads as 0.
    klick(f, QPoint(30, 25));
    EXPECT_EQ(f.List1->count(), 4);
    EXPECT_EQ(f.gegriffenerPunkt, 0);
    // A press on a marker grabs the nearest point; dragging moves it.
    QTest::mousePress(f.Picture1, Qt::LeftButton, {}, QPoint(21, 5));
    // The press at 21/5 is in widget coordinates; less the edge of 2 it is 19/3, nearest to 20/2.
    // Points count from 1 here, list rows from 0, so point 2 is item 1.
    EXPECT_EQ(f.gegriffenerPunkt, 2);
    EXPECT_EQ(f.Label1->text(), QStringLiteral(" 2"));
    // A move has no button of its own; the held left button is passed in the buttons argument.
    // 12/7 less the edge moves the point to 10/5.
    QMouseEvent zug(QEvent::MouseMove, QPointF(12, 7), QPointF(12, 7), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.Picture1, &zug);
    EXPECT_EQ(f.List1->item(1)->text(), QStringLiteral(" 10 5"));
    QTest::mouseRelease(f.Picture1, Qt::LeftButton, {}, QPoint(12, 7));
    // Right press on a marker deletes, with Shift it inserts after the nearest point.
    klick(f, QPoint(20, 20), Qt::RightButton);
    EXPECT_EQ(zeilen(f.List1), (QStringList{" 2 2", " 10 5", " 30 25"}));
    klick(f, QPoint(2, 2), Qt::RightButton, Qt::ShiftModifier);
    // The new point lies halfway between 2/2 and its successor 10/5: x is 6, and y, 3.5, comes out
    // as 4.
    EXPECT_EQ(zeilen(f.List1), (QStringList{" 2 2", " 6 4", " 10 5", " 30 25"}));
    // A right press away from every marker does nothing.
    klick(f, QPoint(40, 30), Qt::RightButton);
    EXPECT_EQ(f.List1->count(), 4);
    // Closing appends a copy of the first point as a fifth row.
    f.KreisSchliessen->click();
    EXPECT_EQ(f.List1->item(4)->text(), QStringLiteral(" 2 2"));
    f.AllesLoeschen->click();
    EXPECT_EQ(f.List1->count(), 0);
}

TEST_F(EditorFensterTest, AMissingPictureIsReportedAndTheOutlineKept)
{
    bt().Bildname = QStringLiteral("*") + dir.filePath(QStringLiteral("fehlt.jpg"));
    bt().RegionString = QStringLiteral("104/64/0/0/100/60");
    editing::state().RegionEditorBauteilNr = 1;
    app::RegionEditorFenster f;
    // Building the window already reports the missing file, once, and goes on with the stored
    // outline.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].text.contains(QStringLiteral("fehlt.jpg")));
    EXPECT_EQ(f.Punkte.size(), 2u);
    f.OK->click();
    // The size 104/64 comes back as stored and is not replaced by that of an empty picture area.
    EXPECT_EQ(bt().RegionString, QStringLiteral("104/64/0/0/100/60"));
}

} // namespace
