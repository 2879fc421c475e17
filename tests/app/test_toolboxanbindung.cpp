// The toolbox in the main window: the column buttons lay the library's grid out in the
// panel, the quick tool bar removes a dragged cell, and what the toolbox asks of the window
// (the desk picture, the key handler, the power-class window) reaches it.
#include "AppTestSupport.h"
#include "app/Steuerelemente.h"
#include "app/ToolboxAnbindung.h"
#include "core/Layer.h"
#include "library/ToolDef.h"
#include "library/ToolboxGitter.h"
#include "panels/Toolbox.h"
#include "common/TestSupport.h"
#include <QDir>
#include <QTest>

namespace {

using apptest::frisch;

class ToolboxAnbindungTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        // The path is used as a prefix and needs its closing slash. The settings folder below it
        // must exist before a test makes the toolbox write tool.def.
        core::einstellungen().NetzWerkPfad = scratch.path() + QStringLiteral("/");
        QDir().mkpath(scratch.file(QStringLiteral("settings")));
        auto& tool = core::state().ToolBauteile;
        // Entry 0 is a blank, so parts count from 1: desk 1, Holz 2, Modul 3, Sperr 4.
        tool.assign(1, Bauteil());
        for (auto [id, l] : {std::pair<const char*, int>{"desk", layer::L_DESK}, {"Holz", layer::L_DESK},
                             {"Modul", layer::L_MODUL}, {"Sperr", layer::L_SPERR}}) {
            Bauteil b;
            b.Id = QString::fromLatin1(id);
            b.Bildname = b.Id.toLower();
            b.Layer = static_cast<Int16>(l);
            tool.push_back(b);
        }
        core::state().AnzahlToolBauteile = 4;
        // Cells count from 1 as well: desk, Modul, Sperr. Holz has no cell yet, so cell and part
        // numbers differ from cell 2 on.
        baueToolMap({"desk", "Modul", "Sperr"});
        w = std::make_unique<app::MDIForm1>();
        w->setzeEinprojekt();
        app::installiereToolbox(*w);
        w->resize(1280, 800);
        uibase::state().LayoutErlaubt = 1;
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        // Called by hand once the window is exposed, so each test starts from a finished layout.
        w->Form_Resize();
    }
    void TearDown() override
    {
        // The window goes before the shared state is renewed, as it works on that state while it
        // lives.
        w.reset();
        frisch();
    }

    testsupport::ScratchDir scratch;
    platform::ScopedScriptedUi ui;
    std::unique_ptr<app::MDIForm1> w;
};

TEST_F(ToolboxAnbindungTest, ColumnButtonsLayTheGridOutInThePanel)
{
    // The window holds the address of the library's own column count, so both sides share one
    // value.
    ASSERT_EQ(uibase::dienste().ToolSpalten, &library::state().ToolSpalten);
    ASSERT_TRUE(w->Command25[1]->isEnabled());
    QTest::mouseClick(w->Command25[1], Qt::LeftButton);   // "2"
    const int breite = w->PToolBack->width();
    EXPECT_EQ(library::state().ToolSpalten, 2);
    // Each cell takes its share of the panel less 4 pixels: a panel of 230 would give 230 / 2 - 4
    // = 111.
    EXPECT_EQ(library::state().ToolBreite, breite / 2 - 4);
    EXPECT_EQ(library::state().ToolHoehe, library::state().ToolBreite);
    // 40 cells in 2 columns.
    EXPECT_EQ(panels::state().toolbox.kanvasHoehe, 20 * library::toolZellenHoehe());
    EXPECT_EQ(w->PToolBack->height(), panels::state().toolbox.kanvasHoehe);
    EXPECT_FALSE(w->PToolBack->isHidden());
}

TEST_F(ToolboxAnbindungTest, QuickToolBarRemovesTheDraggedCell)
{
    // Cell 2 is Modul. Once it is removed, Sperr moves up from cell 3 and the 40 cells become 39.
    panels::state().toolbox.dragToolZelle = 2;
    w->IX_DragDrop(0, app::IXKnopf::Toolzelle);
    EXPECT_EQ(library::state().AnzahlToolMap, 39);
    EXPECT_EQ(library::state().ToolMap[2].Id, "Sperr");
}

TEST_F(ToolboxAnbindungTest, DeskComponentInACellBecomesTheDesksPicture)
{
    // Cell 1 receives part 2, Holz, which lies on the desk layer, so its picture name becomes the
    // desk's.
    panels::ToolboxChange(1, 2);
    EXPECT_EQ(uibase::state().DeskBild, "holz");
    // Part 4, Sperr, is on another layer and must leave the desk picture alone.
    panels::ToolboxChange(2, 4);
    EXPECT_EQ(uibase::state().DeskBild, "holz");
    EXPECT_TRUE(QFile::exists(scratch.file(QStringLiteral("settings/tool.def"))));
}

TEST_F(ToolboxAnbindungTest, KeysAndThePowerButtonReachTheWindowsServices)
{
    QStringList aufrufe;
    // Set after the toolbox was installed, so the calls below only arrive if the service is looked
    // up at the time of the call.
    uibase::dienste().checkkey = [&](int16_t taste, int16_t shift) { aufrufe << QStringLiteral("checkkey %1 %2").arg(taste).arg(shift); };
    uibase::dienste().zeigLeistung = [&](int art, int32_t nr) { aufrufe << QStringLiteral("leistung %1 %2").arg(art).arg(nr); };
    library::setzeToolSpalten(3, 230);
    panels::state().toolbox.dienste.taste(46, 2);
    panels::pToolbox_MouseDown(2, 1, 0, 0);   // the power button of the module cell
    // The 3 is the part number of Modul, not its cell number 2. Comparing the whole list also
    // rules out extra calls.
    EXPECT_EQ(aufrufe, QStringList({"checkkey 46 2", "leistung 1 3"}));
}

} // namespace
