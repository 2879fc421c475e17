/*
 * Presses the buttons, swatches, scroll bars and menu items of the main window and compares the
 * service calls they cause with an expected list. The recorder takes the place of the services and
 * writes down each call with its arguments; where a command must really change something, a test
 * puts its own function in its place. Another fixture leaves the recorder out and checks the
 * opposite direction, where project and drawing services act on the window. A control is enabled
 * according to the services present, so a test that adds or removes one calls
 * aktualisiereFreigaben() afterwards.
 */
#include "app/PanelInhaltAnbindung.h"
#include "AppTestSupport.h"
#include "app/Sample.h"
#include "project/ProjectState.h"
#include "uibase/Styler.h"
#include "common/TestSupport.h"
#include "core/Protokoll.h"
#include <QComboBox>
#include <QListWidget>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

namespace {

using apptest::frisch;

class KnopfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        rec.installiere();
        w = std::make_unique<app::MDIForm1>();
        // The window installs its own side panels' service; the recording takes its place.
        uibase::dienste().closeAllFlips = [this](int i) { rec.merke("closeAllFlips(" + QString::number(i) + ")"); };
        w->setzeEinprojekt();
    }
    void TearDown() override
    {
        w.reset();
        frisch();
    }
    // Components 1..n with the given layers; all live.
    void bauteile(std::initializer_list<int> layer)
    {
        auto& st = core::state();
        st.Bauteile.resize(1);
        for (int l : layer) {
            Bauteil b;
            b.Layer = static_cast<int16_t>(l);
            st.Bauteile.push_back(b);
        }
        st.AnzahlBauteile = static_cast<int32_t>(layer.size());
    }
    void klick(QWidget* k) { QTest::mouseClick(k, Qt::LeftButton); }

    platform::ScopedScriptedUi ui;
    apptest::Aufzeichnung rec;
    std::unique_ptr<app::MDIForm1> w;
};

TEST_F(KnopfTest, QuickToolBarButtonsRunTheirCommands)
{
    struct Fall {
        int ix;
        QString erwartet;
    };
    const Fall faelle[] = {
        {1, "doUndo(0)"},
        {2, "m_montageGruppenZaubern(0)"},
        {3, "m_montageAlleGruppenMontieren(0)"},
        {4, "m_bauteil_maxverteilen(0)"},
    };
    for (const Fall& f : faelle) {
        // Cleared for each case, so the comparison also shows that the button made no second call.
        rec.aufrufe.clear();
        klick(w->IX[f.ix]);
        EXPECT_EQ(rec.aufrufe, QStringList{f.erwartet}) << f.ix;
    }
}

TEST_F(KnopfTest, TrashDeletesAndMakesTheNextOfTheLayerCurrent)
{
    // 1 and 3 are modules, 2 a rafter: deleting 1 makes 3 current.
    bauteile({8, 1, 8});
    rec.AktBauteilNr = 1;
    // The recorder's command would only note the call. This one also sets the delete flag, so the
    // search for the next component sees number 1 as gone, passes over number 2 of another layer
    // and finds number 3.
    uibase::dienste().befehle.insert("m_bauteil_loeschen", [this](int) {
        core::state().Bauteile[static_cast<size_t>(rec.AktBauteilNr)].Loeschflag = 1;
        rec.merke("loeschen");
    });
    klick(w->IX[0]);
    EXPECT_EQ(rec.aufrufe, (QStringList{"loeschen", "clickBauteil(3)"}));

    // The last live one of its layer: nothing else becomes current.
    rec.aufrufe.clear();
    rec.AktBauteilNr = 2;
    // Number 2 is the only component of layer 1, so no clickBauteil follows although number 3 is
    // still live.
    klick(w->IX[0]);
    EXPECT_EQ(rec.aufrufe, QStringList{"loeschen"});
}

TEST_F(KnopfTest, DropsOnTheQuickToolBar)
{
    // One drop: the button it lands on, the kind of data dragged, and the calls expected. An empty
    // list means that the button ignores this kind.
    struct Fall {
        int ix;
        const char* mime;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {0, "application/x-tegrion-toolzelle", {"toolboxDelete(17,0)"}},
        {0, "application/x-tegrion-bauteil", {"m_bauteil_loeschen(0)"}},
        {0, "text/plain", {}},
        {1, "application/x-tegrion-bauteil", {}},
        {2, "text/plain", {"m_montageGruppenZaubern(0)"}},
        {3, "application/x-tegrion-bauteil", {"m_montageAlleGruppenMontieren(0)"}},
        {4, "application/x-tegrion-toolzelle", {"m_bauteil_maxverteilen(0)"}},
    };
    for (const Fall& f : faelle) {
        rec.aufrufe.clear();
        QMimeData daten;
        daten.setData(QString::fromLatin1(f.mime), "1");
        // The source is worked out from the kind of the data. So the trash deletes from the
        // toolbox or from the roof depending on what was dropped, ignores plain text, and button 1
        // does not react to a component.
        w->IX_DragDrop(f.ix, app::IXKnopf::quelleVon(&daten));
        EXPECT_EQ(rec.aufrufe, f.erwartet) << f.ix << " " << f.mime;
    }
}

TEST_F(KnopfTest, PanelToggleAlternatesAndShowsItsState)
{
    // The caption carries the state: with "X" a click collapses the panels (argument 1) and
    // changes it to "O", with "O" a click expands them (0) and changes it back.
    ASSERT_EQ(w->PushButton2->text(), "X");
    klick(w->PushButton2);
    EXPECT_EQ(w->PushButton2->text(), "O");
    klick(w->PushButton2);
    EXPECT_EQ(w->PushButton2->text(), "X");
    EXPECT_EQ(rec.aufrufe, (QStringList{"closeAllFlips(1)", "closeAllFlips(0)"}));
    EXPECT_TRUE(core::protokoll().zeilen().join("\n").contains("FlipAnAus:"));
}

TEST_F(KnopfTest, FlipMenuItemsForceTheirOwnDirection)
{
    // "schließen" always collapses and "öffnen" always expands, however often they are used.
    for (const char* n : {"m_extra(3)", "m_extra(3)", "m_extra(4)", "m_extra(4)", "m_extra(3)"})
        w->aktion(n)->trigger();
    EXPECT_EQ(rec.aufrufe, (QStringList{"closeAllFlips(1)", "closeAllFlips(1)", "closeAllFlips(0)",
                                        "closeAllFlips(0)", "closeAllFlips(1)"}));
}

TEST_F(KnopfTest, BuffersMenu)
{
    w->aktion("m_extra(0)")->trigger();
    w->aktion("m_extra(1)")->trigger();
    w->aktion("m_extra(2)")->trigger();
    // One record for all three items together. The redraw comes last, after the buffers and the
    // component pictures have been emptied, so it cannot draw from old ones.
    EXPECT_EQ(rec.aufrufe, (QStringList{"loeschePuffer(1)", "bauteilBilderLeeren", "loeschePuffer(1)",
                                        "bauteilBilderLeeren", "allesneu(0)"}));
}

TEST_F(KnopfTest, PanelButtonsCallTheirRoutines)
{
    // tu does the whole action of a case, preparation included, so cases that need a state first
    // fit into the same table.
    struct Fall {
        std::function<void()> tu;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {[this] { klick(w->com[0]); }, {"doUndo(0)"}},
        {[this] {
             core::optionen().setzeXCheck(9, 1);
             // Switching the option on is recorded as well; it is removed here so that only the
             // call of the button, which switches the option off, is compared.
             rec.aufrufe.clear();
             w->Command21->click();
         },
         {"XCheck(9,0)"}},
        {[this] { w->Command22->click(); }, {"m_bauteil_bearbeiten(0)"}},
        {[this] { w->Command23->click(); }, {"m_bauteil_zoomin(3)"}},
        {[this] { w->Command24[2]->click(); }, {"m_zeiglast(2)"}},
        {[this] { w->Command24[0]->click(); }, {"m_zeiglast(0)"}},
        {[this] { w->Command26->click(); }, {"zeigFarbsetEditor"}},
        {[this] { klick(w->Command4); }, {"m_dach_neuesdach(1)"}},
        {[this] { klick(w->Command6); }, {"m_dach_neuesdach(0)"}},
        {[this] { klick(w->Picture7[12]); }, {"Kacheln(2)"}},
    };
    int i = 0;
    for (const Fall& f : faelle) {
        rec.aufrufe.clear();
        f.tu();
        EXPECT_EQ(rec.aufrufe, f.erwartet) << "case " << i++;
    }
}

TEST_F(KnopfTest, TileSwatchKeepsTheBackColour)
{
    core::einstellungen().Backcolor = 0x123456;
    klick(w->Picture7[12]);
    // Swatch 12 stands for tile 2. Only the tile index changes, and the stored colour stays,
    // unlike with the colour swatches.
    EXPECT_EQ(core::einstellungen().Kachelindex, 2);
    EXPECT_EQ(core::einstellungen().Backcolor, 0x123456);
}

TEST_F(KnopfTest, ColourSwatchRestylesAndRefreshes)
{
    klick(w->Picture7[6]);
    EXPECT_EQ(core::einstellungen().Farbindex, 6);
    EXPECT_EQ(core::einstellungen().Backcolor, 0x282828);   // grey 40
    // The order is part of the check: toolbar, picture size, zoom and list are refreshed one after
    // another, each of them once.
    EXPECT_EQ(rec.aufrufe, (QStringList{"machToolbar(1)", "sizePicture2", "m_bauteil_zoomin(6)", "fListeReset"}));
    // The main window took the new colour; the swatches kept theirs.
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(40, 40, 40));
    // Swatch 0 keeps its own grey of 192. Had the restyling reached it, it would no longer show
    // the colour it offers.
    EXPECT_EQ(w->Picture7[0]->hintergrund(), QColor(192, 192, 192));
    // The list's background is set a little lighter than the window: 56 against 40.
    EXPECT_EQ(w->List1->palette().color(QPalette::Base), QColor(56, 56, 56));
}

TEST_F(KnopfTest, ToolboxColumns)
{
    // The width is fixed first because the cell size comes from it: 240 / 3 - 4 gives 76, and the
    // height is set to the same value.
    w->PToolBack->resize(240, 400);
    klick(w->Command25[2]);   // "3"
    EXPECT_EQ(rec.ToolSpalten, 3);
    EXPECT_EQ(rec.ToolBreite, 240 / 3 - 4);
    EXPECT_EQ(rec.ToolHoehe, rec.ToolBreite);
    EXPECT_EQ(rec.aufrufe, QStringList{"machToolbar(1)"});
    for (QPushButton* k : w->Command25)
        EXPECT_TRUE(k->isEnabled());
    EXPECT_FALSE(w->PToolBack->isHidden());
}

TEST_F(KnopfTest, BackgroundBarsShowTheOptionsAndRebuild)
{
    w->HScroll2->setValue(90);
    EXPECT_EQ(core::optionen().helligkeit(), 90);
    // The contrast bar has not been moved yet, so its value 1 goes along. Each rebuild receives
    // both values, not only the one that changed.
    EXPECT_EQ(rec.aufrufe.last(), "machHintergruende(90,1)");
    w->HScroll3->setValue(87);
    EXPECT_EQ(rec.aufrufe.last(), "machHintergruende(90,87)");
    EXPECT_EQ(w->Label21[0]->text(), "90");
    EXPECT_EQ(w->Label21[1]->text(), "87");
    // Set in the model (the settings file), the bars follow.
    core::optionen().setzeKontrast(95);
    EXPECT_EQ(w->HScroll3->value(), 95);
    EXPECT_EQ(w->Label21[1]->text(), "95");
    // "HG" rebuilds with what the bars show.
    rec.aufrufe.clear();
    w->Command27->click();
    EXPECT_EQ(rec.aufrufe, QStringList{"machHintergruende(90,95)"});
}

TEST_F(KnopfTest, BrushChoice)
{
    w->Combo4->addItems({"Select", "Sperr", "Aus"});
    // The mode is the index plus 1, so 2 gives 3 and 0 gives 1. The choice goes to the last entry
    // first because a combo box reports only a change of index.
    w->Combo4->setCurrentIndex(2);
    EXPECT_EQ(rec.PinselModus, 3);
    w->Combo4->setCurrentIndex(0);
    EXPECT_EQ(rec.PinselModus, 1);
}

TEST_F(KnopfTest, QuickInfoOptionShowsTheBoxOffTheDeskAndItsClickClears)
{
    core::optionen().setzeXCheck(9, 1);
    EXPECT_FALSE(w->quickInfo->isHidden());
    // The box is shown but lies outside the visible area of its parent, so switching the option on
    // does not yet cover anything.
    EXPECT_EQ(w->quickInfo->pos(), QPoint(-200, -200));
    rec.aufrufe.clear();
    w->quickInfo_Click();
    EXPECT_TRUE(w->quickInfo->isHidden());
    EXPECT_EQ(rec.QuickInfoNr, 0);
    // The click hides the box, sets the number to 0 and switches the option off, and the option's
    // handler still runs only once.
    EXPECT_EQ(rec.aufrufe, QStringList{"XCheck(9,0)"});
    EXPECT_EQ(core::optionen().xcheck(9), 0);
}

TEST_F(KnopfTest, StaticsAndWarningsButtonsToggleTheirWindows)
{
    QWidget statik;
    QWidget warnungen;
    // The services hand out the address of local windows, so the test can look at their state
    // directly.
    uibase::dienste().FStatik = [&] { return &statik; };
    uibase::dienste().f_warning = [&] { return &warnungen; };
    // Without this the buttons would keep the state they got before the two services existed, and
    // a disabled button takes no click.
    w->aktualisiereFreigaben();
    // Set so that the first click has a blinking to stop.
    w->CoolCommand1[0]->setBlinking(true);

    klick(w->CoolCommand1[0]);   // hidden: shown
    EXPECT_TRUE(statik.isVisible());
    EXPECT_FALSE(statik.isMinimized());
    EXPECT_FALSE(w->CoolCommand1[0]->Blinking());
    klick(w->CoolCommand1[0]);   // shown: minimised
    EXPECT_TRUE(statik.windowState() & Qt::WindowMinimized);
    klick(w->CoolCommand1[0]);   // minimised: normal again
    EXPECT_FALSE(statik.windowState() & Qt::WindowMinimized);
    // Three clicks go from hidden to shown, to minimised and back to normal. Each of them rebuilds
    // the tabs and checks the blinking, even the one that minimises.
    EXPECT_EQ(rec.aufrufe, (QStringList{"generateTabs", "checkBlinkerei", "generateTabs", "checkBlinkerei",
                                        "generateTabs", "checkBlinkerei"}));
    rec.aufrufe.clear();
    klick(w->CoolCommand1[2]);
    EXPECT_TRUE(warnungen.isVisible());
    // The warnings button follows the same pattern but has no tabs to rebuild.
    EXPECT_EQ(rec.aufrufe, QStringList{"checkBlinkerei"});
}

TEST_F(KnopfTest, ButtonsOfMissingServicesAreDisabled)
{
    // Both service tables are emptied while the window stays as it is; the refresh below then has
    // to find out for each control that its service is gone.
    uibase::resetDienste();
    core::resetEinstellungsDienste();
    w->aktualisiereFreigaben();
    // The list type is written out because the controls are of different classes, and a plain
    // braced list would have no common type.
    for (QWidget* k : std::initializer_list<QWidget*>{w->IX[0], w->IX[1], w->IX[2], w->IX[3], w->IX[4],
                                                      w->PushButton2, w->com[0], w->Combo4, w->Command25[0],
                                                      w->Command27, w->Picture7[11], w->CoolCommand1[0],
                                                      w->CoolCommand1[2], w->Command4})
        EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
    // Colour swatches need nothing else.
    EXPECT_TRUE(w->Picture7[3]->isEnabled());
}

// ---- menu items with a small job of their own --------------------------------------------

TEST_F(KnopfTest, PowerClassOnlyForModules)
{
    // Number 1 lies on layer 1 and number 2 on layer 8, so one table serves both the refused and
    // the accepted case.
    bauteile({1, 8});
    rec.AktBauteilNr = 1;   // a rafter
    w->aktion("m_bauteil_leistungsklasse")->trigger();
    EXPECT_EQ(ui->texts(), QStringList{"Nur für Module anwendbar"});
    EXPECT_TRUE(rec.aufrufe.isEmpty());

    // The first call switches option 0 on, and its handler brings the display up to date. At the
    // second call the option is already on and no handler would run, so the redraw is asked for
    // directly.
    rec.AktBauteilNr = 2;   // a module, powers not shown yet: the option is switched on
    w->aktion("m_bauteil_leistungsklasse")->trigger();
    EXPECT_EQ(rec.aufrufe, (QStringList{"zeigLeistung(0,2)", "XCheck(0,1)"}));
    rec.aufrufe.clear();
    w->aktion("m_bauteil_leistungsklasse")->trigger();   // now shown: a full redraw
    EXPECT_EQ(rec.aufrufe, (QStringList{"zeigLeistung(0,2)", "allesneu(0)"}));
}

TEST_F(KnopfTest, LoadZoneTestMessages)
{
    QString ergebnis;
    // The service returns an optional text, which gives three outcomes: a text without content
    // means no overlap, other text names the overlaps, and no value at all means that no message
    // is due here.
    uibase::dienste().CheckAreaX = [&] { return ergebnis; };
    w->aktion("m_lastflaechentest")->trigger();
    ergebnis = "1/2 ";
    w->aktion("m_lastflaechentest")->trigger();
    EXPECT_EQ(ui->texts(), (QStringList{"Keine Überdeckungen", "Überdeckungen:1/2 "}));
    // A roof without load areas: the statics said so, no "Keine Überdeckungen" after it.
    uibase::dienste().CheckAreaX = [] { return std::optional<QString>(); };
    w->aktion("m_lastflaechentest")->trigger();
    // Still two messages, so the third call added none.
    EXPECT_EQ(ui->texts().size(), 2);
}

TEST_F(KnopfTest, PlanPanelEditorTakesTheNumberOfTheCaption)
{
    // The number is taken from the caption in front of the colon: "12:Modul 250" opens element 12,
    // whatever number the menu entry itself has.
    w->aktion("m_editor_bauteil(2)")->setText("12:Modul 250");
    w->aktion("m_editor_bauteil(2)")->trigger();
    EXPECT_EQ(rec.aufrufe, (QStringList{"zeigElement(12)", "List2_Click"}));
}

TEST_F(KnopfTest, StaticsOfTheCurrentGroup)
{
    bauteile({8, 8});
    // The group comes from the current component: number 2 belongs to group 4, so machStatik
    // receives 4 and not the component's number.
    core::state().Bauteile[2].MontageNummer = 4;
    rec.AktBauteilNr = 2;
    QWidget statik;
    uibase::dienste().FStatik = [&] { return &statik; };
    w->aktualisiereFreigaben();
    w->aktion("m_machstatik")->trigger();
    EXPECT_EQ(rec.aufrufe, (QStringList{"machStatik(4)", "generateTabs"}));
    EXPECT_TRUE(statik.isVisible());
}

TEST_F(KnopfTest, ProtocolItemShowsTheProtocolInFront)
{
    testsupport::ScratchDir dir;   // closing the window writes prot.txt
    w->aktion("m_datei_protokoll")->trigger();
    QWidget* f = nullptr;
    // The window is not reachable through a member, so it is looked for by title among the
    // top-level widgets. Hidden ones are left out, so that only a window really on the screen
    // counts.
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->windowTitle() == "Protokoll" && t->isVisible())
            f = t;
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    f->close();
}

// ---- the guided example ------------------------------------------------------------------

TEST_F(KnopfTest, GuidedExampleRunsEachStepOnce)
{
    // A library with the blocking area and the module the example places.
    auto& st = core::state();
    // The library counts from 1 like the component table: three entries with entry 0 unused, and a
    // count of 2.
    st.ToolBauteile.resize(3);
    st.ToolBauteile[1].Id = "Sperrstretch";
    st.ToolBauteile[1].Layer = 7;
    st.ToolBauteile[2].Id = "Kelmom112";
    st.ToolBauteile[2].Layer = 8;
    st.ToolBauteile[2].Istbreite = 1650;
    st.ToolBauteile[2].Isthoehe = 990;
    st.AnzahlToolBauteile = 2;

    // The new roof's command makes a roof, as the roof builder does.
    uibase::dienste().befehle.insert("m_dach_neuesdach", [this](int i) {
        rec.merke("m_dach_neuesdach(" + QString::number(i) + ")");
        ++project::state().DachFolge;
    });
    app::Sample s(w.get());
    EXPECT_EQ(s.windowTitle(), "Beispiel Dachaufbau");
    for (QPushButton* k : s.Command1)
        EXPECT_TRUE(k->isEnabled());

    s.Command1[0]->click();
    EXPECT_EQ(rec.aufrufe, QStringList{"m_dach_neuesdach(1)"});

    s.Command1[1]->click();
    ASSERT_EQ(st.AnzahlBauteile, 4);
    for (int i = 1; i <= 4; ++i) {
        const Bauteil& b = st.Bauteile[static_cast<size_t>(i)];
        // A placed component carries the library name followed by "@" and more, so only the part
        // before the sign is compared.
        EXPECT_EQ(b.Id.section('@', 0, 0), "Sperrstretch");
        // The four areas stand in one row, 2000 apart, at 100, 2100, 4100 and 6100.
        EXPECT_EQ(b.PosX, 100 + (i - 1) * 2000);
        EXPECT_EQ(b.PosY, 100);
        // The library entry was given no size here, so the 1000 by 1000 comes from the example
        // itself, while the module below keeps its library size.
        EXPECT_EQ(b.Istbreite, 1000);
        EXPECT_EQ(b.Isthoehe, 1000);
    }

    s.Command1[2]->click();
    ASSERT_EQ(st.AnzahlBauteile, 5);
    // The example remembers the number of the module it placed. The next step makes that component
    // the current one before it distributes.
    EXPECT_EQ(s.gesetztesModul, 5);
    EXPECT_EQ(st.Bauteile[5].PosX, 100);
    EXPECT_EQ(st.Bauteile[5].PosY, 4100);
    EXPECT_EQ(st.Bauteile[5].Istbreite, 1650);   // library size kept
    EXPECT_EQ(library::state().BauteilBefehle.size(), 2);   // the batch holds the module line only

    rec.aufrufe.clear();
    s.Command1[3]->click();
    EXPECT_EQ(rec.AktBauteilNr, 5);
    EXPECT_EQ(rec.aufrufe, QStringList{"m_bauteil_maxverteilen(0)"});
    rec.aufrufe.clear();
    s.Command1[4]->click();
    EXPECT_EQ(rec.aufrufe, QStringList{"Montage(0,0)"});

    for (QPushButton* k : s.Command1)
        EXPECT_FALSE(k->isEnabled());
    // The handler is called directly because click() on a disabled button does nothing. This shows
    // that the handler itself refuses a second run.
    s.Command1_Click(1);   // a second press does nothing
    EXPECT_EQ(st.AnzahlBauteile, 5);

    // Which steps are done is kept in the window and not in the project, so a second instance
    // starts with all of them.
    app::Sample neu(w.get());   // opened again: every step is there again
    for (QPushButton* k : neu.Command1)
        EXPECT_TRUE(k->isEnabled());
}

} // namespace

namespace {

using apptest::frisch;

// Works without the recorder, so the window's own functions stay in the service tables and can be
// called as the project and drawing code would.
class FensterDiensteTest : public ::testing::Test {
protected:
    void SetUp() override { frisch(); }
    void TearDown() override { frisch(); }
    platform::ScopedScriptedUi ui;
};

TEST_F(FensterDiensteTest, ProjectAndRoofListsShowTheirModels)
{
    app::MDIForm1 w;
    int geoeffnet = 0;
    // Counts changes of the selection, the signal that a user's choice would send as well. Filling
    // the list must not look like such a choice.
    QObject::connect(w.Combo1, &QComboBox::currentIndexChanged, [&] { ++geoeffnet; });
    project::state().Combo1 = QStringList{"0001 Meier", "0002 Schulz"};
    // The index counts from 0, so 1 selects the second project. List and index are both written
    // before the service is told, because it shows what the model holds at that moment.
    project::state().Combo1ListIndex = 1;
    project::dienste().projektListeGeaendert();
    EXPECT_EQ(w.Combo1->count(), 2);
    EXPECT_EQ(w.Combo1->currentText(), "0002 Schulz");
    EXPECT_EQ(geoeffnet, 0);   // shown with its signals blocked: nothing is opened
    project::state().Combo2 = QStringList{"1 Süd", "2 Nord"};
    project::state().Combo2ListIndex = 0;
    project::dienste().dachListeGeaendert();
    EXPECT_EQ(w.Combo2->currentText(), "1 Süd");

    // Opening a project switches the window's state through the same services.
    project::dienste().setzeEinprojekt();
    EXPECT_FALSE(w.ohneProjekt());
    project::dienste().versteckeDesk();
    EXPECT_TRUE(w.PictureBack->isHidden());
    // Connects the info lists to the window, so that the text added next arrives in List1 and
    // there is something to empty.
    app::installiereInfolisten(w);
    panels::list1Anhaengen("x");
    ASSERT_EQ(w.List1->count(), 1);
    // One call does two things: it empties the list and shows the desk that versteckeDesk() had
    // hidden.
    project::dienste().leereListenZeigeDesk();
    EXPECT_EQ(w.List1->count(), 0);
    EXPECT_FALSE(w.PictureBack->isHidden());
}

TEST_F(FensterDiensteTest, DeskServicesReachTheWindowAndEndWithIt)
{
    {
        app::MDIForm1 w;
        drawing::state().dienste.windrichtungsKnoepfe(true);
        for (QPushButton* k : w.Command24)
            EXPECT_FALSE(k->isHidden());
        drawing::state().dienste.windrichtungsKnoepfe(false);
        EXPECT_TRUE(w.Command24[4]->isHidden());
        // Hidden by hand first, so that the service has something to do.
        w.PDesk->hide();
        drawing::state().dienste.zeigePDesk();
        EXPECT_FALSE(w.PDesk->isHidden());
        EXPECT_TRUE(static_cast<bool>(core::einstellungsDienste().zeigDateiDialog));
    }
    // The window is gone: the services fall back to their stand-ins.
    drawing::state().dienste.windrichtungsKnoepfe(true);
    drawing::state().dienste.zeigePDesk();
    project::dienste().setzeKeinprojekt();
    EXPECT_FALSE(static_cast<bool>(core::einstellungsDienste().quickInfo));
}

} // namespace
