// The main window's connection to editing: undo and redo by menu and button, the component
// list line of an append, the current component and mouse tracking over the desk.
#include "AppTestSupport.h"
#include "app/EditingAnbindung.h"
#include "core/CoreHooks.h"
#include "editing/Anhaengen.h"
#include "editing/EditingState.h"
#include "editing/Undo.h"
#include "platform/Clock.h"
#include "project/DachBau.h"
#include "project/DachDienste.h"
#include "drawing/ui/DeskSzene.h"
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class EditingAnbindungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zuruecksetzen();
        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        app::installiereEditingAnbindung(*w);
        auto& c = core::state();
        Bauteil b;
        b.Layer = 8;
        b.Istbreite = 1000;
        b.Isthoehe = 1700;
        c.Bauteile.push_back(b);
        c.AnzahlBauteile = 1;
        c.pBauteilMax = 1;
    }
    void TearDown() override
    {
        w.reset();
        zuruecksetzen();
    }
    static void zuruecksetzen()
    {
        apptest::frisch();
        editing::resetState();
        core::resetHooks();
        project::resetDachDienste();
        project::resetDachBauDienste();
    }

    platform::ManualClock uhr;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<app::MDIForm1> w;
};

TEST_F(EditingAnbindungTest, UndoUndRedoUeberMenueUndKnopf)
{
    QAction* undo = w->aktion("m_bauteil_undo");
    QAction* redo = w->aktion("m_bauteil_redo");
    ASSERT_TRUE(undo && redo);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_TRUE(w->com[0]->isEnabled());

    editing::verschiebeBauteilMitUndo(1, 500, 0, 1000, 1700);
    QTest::mouseClick(w->com[0], Qt::LeftButton);
    EXPECT_EQ(core::state().Bauteile[1].PosX, 0);
    redo->trigger();
    EXPECT_EQ(core::state().Bauteile[1].PosX, 500);
    undo->trigger();
    EXPECT_EQ(core::state().Bauteile[1].PosX, 0);
    EXPECT_EQ(project::state().dach.Dirty, 1);
}

TEST_F(EditingAnbindungTest, AnhaengenSchreibtDieListenzeile)
{
    core::state().b2.Bildname = QStringLiteral("haken");
    editing::neuesBauteilAusb2(0);
    ASSERT_EQ(w->List1->count(), 1);
    EXPECT_EQ(w->List1->item(0)->text(), " 2 haken");
}

TEST_F(EditingAnbindungTest, AktuellesBauteilUndMausverfolgung)
{
    ASSERT_EQ(app::dienste().AktBauteilNr, &editing::state().AktBauteilNr);
    editing::state().AktBauteilNr = 1;
    drawing::state().dienste.aktBauteilNull();
    EXPECT_EQ(editing::state().AktBauteilNr, 0);
    EXPECT_TRUE(w->DeskSicht->viewport()->hasMouseTracking());
}

} // namespace
