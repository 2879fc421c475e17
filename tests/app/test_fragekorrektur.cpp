/*
 * Tests the correction window for a component that crosses the roof edge, and the roof menu's
 * alignment commands. The window is checked first by itself, then as the question that
 * checkBauteilR asks, and last the menu commands run through a main window with the services
 * installed. Components go straight into the global core state and are addressed by their index
 * there, so the fixture resets that state before and after each test.
 */
#include "AppTestSupport.h"
#include "app/EditingAnbindung.h"
#include "editing/ui/FrageKorrektur.h"
#include "app/ProjektAnbindung.h"
#include "common/TestSupport.h"
#include "core/BauteilAbfragen.h"
#include "core/CoreHooks.h"
#include "editing/Dachgrenze.h"
#include "editing/EditingState.h"
#include "project/DachBau.h"
#include "project/DachDienste.h"
#include "project/DachMenue.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace {

// The editing state, hooks and service tables are global, so whatever one test installs would
// still be in place for the next without these resets.
void korrekturZurueck()
{
    apptest::frisch();
    editing::resetState();
    core::resetHooks();
    project::resetDachDienste();
    project::resetDachBauDienste();
    project::resetDachMenueDienste();
}

class AusrichtungFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        korrekturZurueck();
        // Replaces the drawing service with one that does nothing, so placing or moving a
        // component needs no desk.
        drawing::state().dienste.zeigbauteil = [](int32_t, int, int) {};
        drawing::state().ansicht.DachBreite = 10000;
        drawing::state().ansicht.DachHoehe = 8000;
    }
    void TearDown() override { korrekturZurueck(); }

    // Appends a selected component on layer 8 and returns its index, which the tests pass on as
    // the component number.
    int32_t modul(int32_t x, int32_t y, int32_t w = 1700, int32_t h = 1000)
    {
        auto& c = core::state();
        Bauteil b;
        b.PosX = x;
        b.PosY = y;
        b.Istbreite = w;
        b.Isthoehe = h;
        b.Layer = 8;
        b.Selektiert = 1;
        c.Bauteile.push_back(b);
        // The count is one less than the vector's size, so it equals the index of the entry just
        // added.
        c.AnzahlBauteile = static_cast<int32_t>(c.Bauteile.size()) - 1;
        // The rectangle has to be built after position and size are set, as it belongs to these
        // values.
        machBauteilRect(c.AnzahlBauteile);
        return c.AnzahlBauteile;
    }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
};

TEST_F(AusrichtungFensterTest, FensterZeigtDasBauteilUndSeineKnoepfe)
{
    const int32_t k = modul(-300, 100, 2000, 1000);
    app::FrageKorrektur f(k);
    EXPECT_EQ(f.windowTitle(), "Korrektur");
    EXPECT_EQ(f.Label1->text(), editing::dachgrenze::Frage);
    const QStringList werte{"-300", "100", "2000", "1000"};
    const QStringList labels{"Start X", "Start Y", "Breite mm", "Höhe mm"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.Text1[static_cast<size_t>(i)]->text(), werte[i]);
        EXPECT_EQ(f.Label2[static_cast<size_t>(i)]->text(), labels[i]);
    }
    const QStringList knoepfe{"Abbrechen", "Autokorrektur", "manuelle Korrektur", "löschen"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.Command1[static_cast<size_t>(i)]->text(), knoepfe[i]);
    EXPECT_EQ(f.Command2->text(), "Immer Autok.");
}

TEST_F(AusrichtungFensterTest, KnoepfeGebenIhreAntwort)
{
    const int32_t k = modul(-300, 100, 2000, 1000);
    struct Fall {
        const char* was;
        // Works the window as the user would; the fields after it are the expected answer. The
        // four numbers stay 0 except for the manual correction, even though the text fields start
        // out filled.
        std::function<void(app::FrageKorrektur&)> tu;
        int antwort;
        bool immer;
        int32_t x, y, w, h;
    };
    const Fall faelle[] = {
        {"Abbrechen", [](app::FrageKorrektur& f) { f.Command1[0]->click(); }, 0, false, 0, 0, 0, 0},
        {"Autokorrektur", [](app::FrageKorrektur& f) { f.Command1[1]->click(); }, 1, false, 0, 0, 0, 0},
        {"manuelle Korrektur",
         [](app::FrageKorrektur& f) {
             f.Text1[0]->setText("50");
             f.Text1[1]->setText("60,7");   // a decimal comma ends the number
             // Reading stops at the first character that cannot belong to a whole number, so this
             // gives 60, " 1500 mm" gives 1500 and the empty field gives 0.
             f.Text1[2]->setText(" 1500 mm");
             f.Text1[3]->setText("");
             f.Command1[2]->click();
         },
         2, false, 50, 60, 1500, 0},
        {"löschen", [](app::FrageKorrektur& f) { f.Command1[3]->click(); }, 3, false, 0, 0, 0, 0},
        {"Immer Autok.", [](app::FrageKorrektur& f) { f.Command2->click(); }, 1, true, 0, 0, 0, 0},
        {"Titelleiste", [](app::FrageKorrektur& f) { f.reject(); }, 0, false, 0, 0, 0, 0},
    };
    for (const auto& fall : faelle) {
        // A fresh window for each case keeps the texts and the answer of the case before out of
        // this one.
        app::FrageKorrektur f(k);
        fall.tu(f);
        const editing::KorrekturAntwort& a = f.antwort();
        EXPECT_EQ(a.antwort, fall.antwort) << fall.was;
        EXPECT_EQ(a.immerAutokorrektur, fall.immer) << fall.was;
        EXPECT_EQ(a.X, fall.x) << fall.was;
        EXPECT_EQ(a.Y, fall.y) << fall.was;
        EXPECT_EQ(a.Breite, fall.w) << fall.was;
        EXPECT_EQ(a.Hoehe, fall.h) << fall.was;
    }
}

TEST_F(AusrichtungFensterTest, PruefungFragtUeberDasFenster)
{
    // The installed question is the window: answered here by its button while it is shown.
    app::installiereFrageKorrektur();
    core::optionen().setzeXCheck(7, 0);
    core::optionen().setzeXCheck(12, 0);
    const int32_t k = modul(-300, 100, 2000, 1000);
    // Queued before the check because checkBauteilR returns only once the question is answered;
    // the timer fires while the window is open and finds it among the top-level widgets.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<app::FrageKorrektur*>(w); f && f->isVisible())
                f->Command1[1]->click();
    });
    EXPECT_EQ(editing::checkBauteilR(k), 0);
    // The component started at -300, so the automatic correction moves it 300 to the right, onto
    // the roof's edge at 0.
    EXPECT_EQ(core::state().Bauteile[static_cast<size_t>(k)].PosX, 0);
    EXPECT_EQ(editing::state().KorrekturDX, 300);
}

TEST_F(AusrichtungFensterTest, JustierenImDachmenue)
{
    app::MDIForm1 w;
    app::installiereEditingAnbindung(w);
    app::installiereProjektAnbindung(w);
    for (int i = 0; i <= 5; ++i)
        EXPECT_TRUE(w.aktion(QStringLiteral("m_dach_justieren(%1)").arg(i))->isEnabled()) << i;

    // A reference to the global current component number: assigning to it selects the component
    // the next menu command works on.
    int32_t& akt = editing::state().AktBauteilNr;
    const int32_t ref = modul(0, 0);
    const int32_t b = modul(1800, 10, 1650, 1000);
    akt = ref;
    ui->inputs = {"20", "30"};
    w.menuBefehl(QStringLiteral("m_dach_justieren"), 0);
    // The reference is 1700 wide and starts at 0; with the entered distance of 20 the neighbour
    // starts at 0 + 1700 + 20 = 1720. It also takes over the reference's width, 1700 instead of
    // 1650.
    EXPECT_EQ(core::state().Bauteile[static_cast<size_t>(b)].PosX, 1720);
    EXPECT_EQ(core::state().Bauteile[static_cast<size_t>(b)].Istbreite, 1700);
    EXPECT_TRUE(editing::state().bauteileJustiert);

    // "&Abstand an Nachbar ausrichten" for the current component.
    core::state().Bauteile[static_cast<size_t>(b)].PosX = 1850;
    // PosX was changed directly, so the rectangle must be brought into line before the command
    // runs.
    machBauteilRect(b);
    akt = b;
    w.menuBefehl(QStringLiteral("m_dach_justieren"), 4);
    // No further input is scripted, yet the component returns from 1850 to 1720, the same distance
    // of 20 as before.
    EXPECT_EQ(core::state().Bauteile[static_cast<size_t>(b)].PosX, 1720);

    // Cleared first, so that the flag can only have been set by the command that follows.
    editing::state().bauteileJustiert = false;
    w.menuBefehl(QStringLiteral("m_dach_justieren"), 5);
    EXPECT_TRUE(editing::state().bauteileJustiert);
}

} // namespace
