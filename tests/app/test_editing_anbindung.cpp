/*
 * These tests build a main window, connect it to the editing code, and then drive that code
 * through menu actions, buttons and direct editing calls. The results are read back from the
 * global core, editing, project and panel states, not from return values. Because those states
 * outlive a test, the fixture resets them before and after it. The tests count components from 1,
 * and the one from the fixture is number 1.
 */
#include "app/PanelInhaltAnbindung.h"
// The main window's connection to editing: undo and redo by menu and button, the component
// list line of an append, the current component and mouse tracking over the desk.
#include "AppTestSupport.h"
#include "app/PanelKnoepfe.h"
#include "app/EditingAnbindung.h"
#include "core/CoreHooks.h"
#include "editing/Anhaengen.h"
#include "core/BauteilAbfragen.h"
#include "core/Einstellungen.h"
#include "uibase/Dienste.h"
#include "drawing/DrawingState.h"
#include "editing/Auswahl.h"
#include "project/DachVerwaltungDienste.h"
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
    // The window and its wiring come after the reset, which would otherwise take the freshly
    // installed hooks away again. The component bypasses the editing calls, so both counters are
    // set by hand to match the list.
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
    // The window is destroyed first, while the services it was wired to are still in place.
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

    // PosX goes from 0 to 500 here, and the last two arguments repeat the component's own size.
    // The button then undoes to 0, the menu redoes to 500 and undoes to 0 again, so both roads
    // work on one history.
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
    // The list box shows the component lists' model.
    app::installiereInfolisten(*w);
    core::state().b2.Bildname = QStringLiteral("haken");
    // The new component gets number 2 because the fixture's holds 1. Number 1 has no line of its
    // own, since it never went through an append.
    editing::neuesBauteilAusb2(0);
    EXPECT_EQ(panels::state().infolisten.List1, QStringList{" 2 haken"});
    ASSERT_EQ(w->List1->count(), 1);
    EXPECT_EQ(w->List1->item(0)->text(), " 2 haken");
}

TEST_F(EditingAnbindungTest, AktuellesBauteilUndMausverfolgung)
{
    // The addresses are compared, not the values: the service must point at the editing state's
    // own field, so that a change on one side is seen on the other.
    ASSERT_EQ(uibase::dienste().AktBauteilNr, &editing::state().AktBauteilNr);
    editing::state().AktBauteilNr = 1;
    drawing::state().dienste.aktBauteilNull();
    EXPECT_EQ(editing::state().AktBauteilNr, 0);
    // Without tracking, Qt delivers move events only while a mouse button is held.
    EXPECT_TRUE(w->DeskSicht->viewport()->hasMouseTracking());
}

} // namespace

namespace {

TEST_F(EditingAnbindungTest, KlonenUndVerteilenUeberMenueUndKnopf)
{
    // The module of the fixture at (0, 0) on a roof of three modules' width: "&+ rechts" clones
    // it once, the button IX(4) distributes it into the rest of the row.
    drawing::state().ansicht.DachBreite = 3000;
    drawing::state().ansicht.DachHoehe = 1700;
    // With no gap between modules the positions are plain multiples of the width: 0, 1000 and 2000
    // fill the 3000 exactly.
    core::einstellungen().ModulLuftX = 0;
    machBauteilRect(1);
    drawing::loadpbauteil(1);
    editing::clickBauteil(1);
    QAction* rechts = w->aktion("m_bauteil_doppeln(3)");
    ASSERT_TRUE(rechts);
    EXPECT_TRUE(rechts->isEnabled());
    EXPECT_TRUE(w->IX[4]->isEnabled());
    EXPECT_TRUE(static_cast<bool>(app::klonDienste().doDoppeln));

    rechts->trigger();
    ASSERT_EQ(core::state().AnzahlBauteile, 2);
    EXPECT_EQ(core::state().Bauteile[2].PosX, 1000);

    bool stopGezeigt = false;
    // The flag is latched with |=, so a later call that hides the button does not erase that it
    // was shown.
    project::dachVerwaltungDienste().zeigStopKnopf = [&](bool an) { stopGezeigt |= an; };
    editing::state().AktBauteilNr = 1;
    w->IX_Click(4);
    // Two modules cover 2000 of 3000, which leaves room for exactly one more, at 2000.
    ASSERT_EQ(core::state().AnzahlBauteile, 3);
    EXPECT_EQ(core::state().Bauteile[3].PosX, 2000);
    EXPECT_TRUE(stopGezeigt) << "the run shows the STOP of the long runs";
    // The callback refers to the local stopGezeigt, so it has to be dropped before this function
    // ends.
    project::resetDachVerwaltungDienste();
}

} // namespace
