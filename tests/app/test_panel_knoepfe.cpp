/*
 * Checks the commands behind the main window's panel buttons in two layers: first the app
 * functions on roofs built in code, then the buttons of a real window, the project sort and the
 * colour-set editor. The tests share global state, which the fixtures reset around them, and
 * replace service hooks with recorders, so the order of calls can be compared as a list of
 * strings. Questions to the user are answered from a scripted list that has to be filled before
 * the call.
 */
#include "AppTestSupport.h"
#include "panels/ui/FarbsetEditorFenster.h"
#include "app/PanelKnoepfe.h"
#include "common/TestSupport.h"
#include "controls/Farben.h"
#include "controls/ctlToolBox.h"
#include "core/Hilfen.h"
#include "core/Panelfarben.h"
#include "core/Syntax.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include "core/CoreHooks.h"
#include "editing/EditingState.h"
#include "project/ProjektListe.h"
#include <QStringList>

namespace {

using apptest::frisch;

// A roof of components in code: layer, selected; every layer shown unless a test turns one
// off. Deleting records "loesche <i>" and sets the deleted mark, as the real one does.
class PanelKnoepfeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        editing::resetState();
        core::resetHooks();
        // Starts with all layers on; a test that needs a hidden or locked layer changes single
        // entries afterwards.
        drawing::state().layer.LayerStatus.fill(drawing::LayerAn);
        core::hooks().loescheBauteilMitUndo = [this](int32_t i) {
            log << QStringLiteral("loesche %1").arg(i);
            core::state().Bauteile[static_cast<size_t>(i)].Loeschflag = 1;
        };
        drawing::state().dienste.zeigbauteil = [this](int32_t i, int a, int b) {
            log << QStringLiteral("zeig %1 %2 %3").arg(i).arg(a).arg(b);
        };
        drawing::state().dienste.bufferREIN = [this] { log << "rein"; };
        drawing::state().dienste.bufferRAUS = [this] { log << "raus"; };
        drawing::state().dienste.allesneu = [this](int i) { log << QStringLiteral("allesneu %1").arg(i); };
    }
    // The hooks capture this fixture, so they have to be dropped before it is destroyed.
    void TearDown() override
    {
        core::resetHooks();
        editing::resetState();
        frisch();
    }
    struct Teil {
        int layer;
        int selektiert;
    };
    void dach(std::initializer_list<Teil> teile)
    {
        auto& b = core::state().Bauteile;
        // Components are numbered from 1: slot 0 is only a filler, so the array holds one element
        // more than AnzahlBauteile. Three parts give four slots and a count of 3. The picture
        // array is kept at the same size.
        b.assign(teile.size() + 1, Bauteil{});
        drawing::state().deskBilder.pBauteil.assign(teile.size() + 1, drawing::BauteilBild{});
        int i = 1;
        for (const Teil& t : teile) {
            b[static_cast<size_t>(i)].Layer = static_cast<int16_t>(t.layer);
            b[static_cast<size_t>(i)].Selektiert = static_cast<int16_t>(t.selektiert);
            // A value other than 0, so that a reset of Extra to 0 can be seen.
            b[static_cast<size_t>(i)].Extra = 5;
            ++i;
        }
        core::state().AnzahlBauteile = static_cast<int32_t>(teile.size());
    }
    // The reference points into the component vector and becomes invalid once dach() or a
    // push_back changes it, so fetch it anew instead of keeping it.
    static Bauteil& bt(int i) { return core::state().Bauteile[static_cast<size_t>(i)]; }
    static project::Dach& dachRecord() { return project::state().dach; }

    platform::ScopedScriptedUi ui;
    QStringList log;
};

TEST_F(PanelKnoepfeTest, SelektionLoeschen)
{
    // One row of the table: the parts of the roof, the current component in akt (0 for none), the
    // scripted answers, and then the expected deletions, messages and dirty state. The text in was
    // labels failures, but one row is also recognised by it further down.
    struct Fall {
        const char* was;
        std::vector<Teil> teile;
        int dontAsk;
        int32_t akt;
        QList<int> antworten;
        QStringList geloescht;
        QStringList meldungen;
        bool dirty;
    };
    const QString frage = "Sollen wirklich die ganzen selektierten Bauteile gelöscht werden ?";
    // Layer 9 is off in each case, so a part on 9 is hidden. In the case with one hidden part,
    // components 1 and 2 are both selected, the question is answered with Yes, only 1 is deleted
    // and a second message reports the 1 left over. With a single selected part, or with dontAsk
    // set to 1, no question may appear.
    const Fall faelle[] = {
        {"nichts selektiert: das aktuelle Bauteil", {{8, 0}, {8, 0}}, 0, 2, {}, {"loesche 2"}, {}, true},
        {"nichts selektiert, aktuelles auf ausgeschalteter Layer", {{8, 0}, {9, 0}}, 0, 2, {}, {}, {}, false},
        {"eines selektiert: keine Frage", {{8, 1}, {8, 0}}, 0, 2, {}, {"loesche 1"}, {}, true},
        {"zwei selektiert, Ja", {{8, 1}, {4, 1}, {8, 0}}, 0, 0, {platform::Yes}, {"loesche 1", "loesche 2"}, {frage}, true},
        {"zwei selektiert, Nein", {{8, 1}, {4, 1}}, 0, 0, {platform::No}, {}, {frage}, true},
        {"zwei selektiert, eines versteckt", {{8, 1}, {9, 1}}, 0, 0, {platform::Yes}, {"loesche 1"},
         {frage, "Es sind noch  1 Bauteile in einer nicht sichtbaren Layer!"}, true},
        {"Menue fragt nicht", {{8, 1}, {4, 1}}, 1, 0, {}, {"loesche 1", "loesche 2"}, {}, true},
        {"geloeschte zaehlen nicht", {{8, 1}, {8, 1}}, 0, 0, {}, {"loesche 2"}, {}, true},
    };
    for (const Fall& f : faelle) {
        // The framework runs SetUp once per test, not per row, so it is called again here. It does
        // not touch log or the scripted messages, which is why these are cleared by hand.
        SetUp();
        log.clear();
        ui->messages.clear();
        // dach() takes an initializer list while the row holds a vector, so the call only empties
        // the roof and the parts are filled in below, again from slot 1.
        dach({});
        auto& b = core::state().Bauteile;
        b.assign(f.teile.size() + 1, Bauteil{});
        for (size_t i = 0; i < f.teile.size(); ++i) {
            b[i + 1].Layer = static_cast<int16_t>(f.teile[i].layer);
            b[i + 1].Selektiert = static_cast<int16_t>(f.teile[i].selektiert);
            b[i + 1].Extra = 5;
        }
        core::state().AnzahlBauteile = static_cast<int32_t>(f.teile.size());
        drawing::state().layer.LayerStatus[9] = drawing::LayerAus;
        // The table has no column for the deleted mark, so this row is found by its label. Whoever
        // changes the label there has to change it here too, or component 1 would be deleted as
        // well.
        if (QString(f.was) == "geloeschte zaehlen nicht")
            b[1].Loeschflag = 1;
        editing::state().AktBauteilNr = f.akt;
        ui->answers = f.antworten;
        // Filled by the call through a reference; its value is checked in the next test.
        int16_t region = 0;
        app::selektierteBauteileLoeschen(f.dontAsk, region);
        EXPECT_EQ(log, f.geloescht) << f.was;
        EXPECT_EQ(ui->texts(), f.meldungen) << f.was;
        EXPECT_EQ(dachRecord().Dirty == 1 && dachRecord().DirtyStatistik == 1, f.dirty) << f.was;
        for (const QString& z : f.geloescht) {
            // "loesche " is eight characters long, so mid(8) leaves the number: "loesche 2" gives
            // 2.
            const int i = z.mid(8).toInt();
            EXPECT_EQ(bt(i).Selektiert, 0) << f.was;
            EXPECT_EQ(bt(i).Extra, 0) << f.was;
        }
        // Applies when the current component was itself deleted for want of a selection, which is
        // the first row: 2 was current, 2 is gone, so the current number must fall back to 0 and
        // not point at a deleted component.
        if (f.akt != 0 && !f.geloescht.isEmpty() && f.teile[0].selektiert == 0) {
            EXPECT_EQ(editing::state().AktBauteilNr, 0) << f.was;
        }
    }
}

TEST_F(PanelKnoepfeTest, SelektionLoeschenMeldetFormen)
{
    dach({{8, 1}, {8, 0}});
    // A deleted component with HasRegion set has to raise the flag to 1. The second roof is the
    // same but without a region, and there the flag must stay 0.
    bt(1).HasRegion = 1;
    int16_t region = 0;
    app::selektierteBauteileLoeschen(0, region);
    EXPECT_EQ(region, 1);
    dach({{8, 1}, {8, 0}});
    region = 0;
    app::selektierteBauteileLoeschen(0, region);
    EXPECT_EQ(region, 0);
}

TEST_F(PanelKnoepfeTest, AlleLoeschen)
{
    int refill = 0;
    // Reports a component list without rows, while refill counts how often the list is filled
    // again.
    core::hooks().bauteilListeZeilen = [] { return 0; };
    core::hooks().alleBauteileInListe = [&refill] { ++refill; };
    dach({{8, 0}, {9, 0}, {4, 1}});
    drawing::state().layer.LayerStatus[9] = drawing::LayerAus;
    ui->answers = {platform::No};
    app::alleLoeschen();
    EXPECT_TRUE(log.isEmpty());
    // The list is refilled even when the answer is No, though nothing is deleted and the roof does
    // not become dirty.
    EXPECT_EQ(refill, 1);
    EXPECT_EQ(dachRecord().Dirty, 0);
    EXPECT_EQ(ui->texts(), QStringList{"Soll wirklich die ganzen Bauteile gelöscht werden ?"});
    ui->answers = {platform::Yes};
    app::alleLoeschen();
    // Component 2 survives because its layer is off. Selection plays no part here: 1 is not
    // selected, 3 is, and both go.
    EXPECT_EQ(log, QStringList({"loesche 1", "loesche 3"}));
    EXPECT_EQ(refill, 2);
    EXPECT_EQ(dachRecord().Dirty, 1);
    EXPECT_EQ(dachRecord().DirtyStatistik, 1);
}

TEST_F(PanelKnoepfeTest, AlleSperrenUndEntsperren)
{
    // One component for each situation: 1 is free, 2 lies on a layer that is off, 3 gets the
    // deleted mark and 4 is already locked on a locked layer.
    dach({{8, 0}, {9, 0}, {4, 0}, {4, 0}});
    drawing::state().layer.LayerStatus[9] = drawing::LayerAus;
    drawing::state().layer.LayerStatus[4] = drawing::LayerGesperrt;
    bt(3).Loeschflag = 1;
    bt(4).Gesperrt = 1;
    app::alleSperren(1);
    // Only component 1 changes, so only it is redrawn; 4 was locked before and is skipped. The
    // drawing calls have to lie between "rein" and "raus".
    EXPECT_EQ(log, QStringList({"rein", "zeig 1 1 0", "raus"}));
    EXPECT_EQ(bt(1).Gesperrt, 1);
    EXPECT_EQ(bt(2).Gesperrt, 0);   // layer off
    EXPECT_EQ(bt(3).Gesperrt, 0);   // deleted
    // A busy state begun during the run must be ended again by the time the call returns.
    EXPECT_EQ(ui->busyDepth, 0);
    log.clear();
    app::alleSperren(0);
    // Now 1 and 4 are locked, and both are released and redrawn. The locked layer 4 does not keep
    // its component from being unlocked.
    EXPECT_EQ(log, QStringList({"rein", "zeig 1 1 0", "zeig 4 1 0", "raus"}));
    EXPECT_EQ(bt(4).Gesperrt, 0);
}

TEST_F(PanelKnoepfeTest, Klonen)
{
    QStringList geklont;
    // Replaces the real cloning: notes "direction:number" of the component in AktBauteil and
    // appends a copy of it. The push_back may move the vector, so klonen must not rely on
    // references taken before this call.
    app::klonDienste().doDoppeln = [&geklont](int16_t richtung) {
        auto& cs = core::state();
        geklont << QStringLiteral("%1:%2").arg(richtung).arg(editing::state().AktBauteil.Nummer);
        cs.Bauteile.push_back(editing::state().AktBauteil);
        // The copy starts unselected, so it does not add to the selection being cloned.
        cs.Bauteile.back().Selektiert = 0;
        ++cs.AnzahlBauteile;
        editing::DoppelErgebnis e;
        e.kopien = e.behalten = 1;
        return e;
    };
    int refill = 0;
    core::hooks().bauteilListeZeilen = [] { return 0; };
    core::hooks().alleBauteileInListe = [&refill] { ++refill; };
    // Sets Nummer to the slot index, which lets the record tell which component was copied. dach()
    // builds blank components, so this has to run after each call of it.
    const auto nummern = [] {
        for (int i = 1; i <= core::state().AnzahlBauteile; ++i)
            bt(i).Nummer = i;
    };

    // Several selected and the last touched among them: each selected one, then deselected.
    dach({{8, 1}, {8, 0}, {8, 1}});
    nummern();
    // The last touched component decides between cloning the selection and cloning one part. Here
    // 3 is itself selected, so direction 3 yields "3:1" and "3:3".
    editing::state().LetztesBauteilNr = 3;
    app::klonen(3);
    EXPECT_EQ(geklont, QStringList({"3:1", "3:3"}));
    EXPECT_EQ(log, QStringList({"zeig 1 0 0", "zeig 3 0 0"}));
    EXPECT_EQ(bt(1).Selektiert, 0);
    EXPECT_EQ(dachRecord().Dirty, 1);
    // One refill for the whole run, not one for each copy.
    EXPECT_EQ(refill, 1);

    // The last touched one not among the selected: only that one.
    geklont.clear();
    // Built anew because the first run deselected its components and appended two copies.
    dach({{8, 1}, {8, 0}, {8, 1}});
    nummern();
    editing::state().LetztesBauteilNr = 2;
    app::klonen(5);
    // Component 2 is cloned although 1 and 3 are the selected ones.
    EXPECT_EQ(geklont, QStringList({"5:2"}));

    // Nothing touched yet.
    geklont.clear();
    // The runs above set Dirty, so it is cleared to show that the refused call does not set it.
    project::state().dach.Dirty = 0;
    editing::state().LetztesBauteilNr = 0;
    app::klonen(1);
    EXPECT_TRUE(geklont.isEmpty());
    EXPECT_EQ(ui->texts(), QStringList{"Bitte zuerst ein Bauteil anklicken !"});
    EXPECT_EQ(project::state().dach.Dirty, 0);
}

TEST_F(PanelKnoepfeTest, ZoomKnopfUndUndo)
{
    // Starts at -1, so a command that was never called differs from one that saw the flag at 0.
    int16_t aktivImBefehl = -1;
    uibase::dienste().befehle.insert("m_bauteil_zoomin", [&](int i) {
        aktivImBefehl = uibase::state().zoomAktiv;
        log << QStringLiteral("zoom %1").arg(i);
    });
    uibase::dienste().zeiglabel32 = [this] { log << "label32"; };
    app::zoomKnopf(3);
    EXPECT_EQ(log, QStringList({"zoom 3", "label32"}));
    // The flag is 1 only while the zoom command runs and is 0 again afterwards. The button number
    // 3 is passed on unchanged.
    EXPECT_EQ(aktivImBefehl, 1);
    EXPECT_EQ(uibase::state().zoomAktiv, 0);

    // Undo all: as long as entries are left, and never round and round.
    editing::state().UndoAnzahl = 3;
    editing::state().UndoPos = 3;
    int rufe = 0;
    // Each call takes two entries off but never goes below 0, so the position runs 3, 1, 0 and two
    // calls are enough.
    uibase::dienste().doUndo = [&rufe](int32_t) {
        ++rufe;
        editing::state().UndoPos = std::max(0, editing::state().UndoPos - 2);
    };
    app::allesUndo();
    EXPECT_EQ(rufe, 2);
    editing::state().UndoPos = 2;
    // This undo leaves the position at 2. The loop has to notice the lack of progress and stop
    // after one call, which takes rufe from 2 to 3.
    uibase::dienste().doUndo = [&rufe](int32_t) { ++rufe; };
    app::allesUndo();
    EXPECT_EQ(rufe, 3);

    // Answers are used in order: the first call gets No and keeps the 3 entries, the second gets
    // Yes and sets count and position to 0.
    ui->answers = {platform::No, platform::Yes};
    app::undoListeLoeschen();
    EXPECT_EQ(editing::state().UndoAnzahl, 3);
    app::undoListeLoeschen();
    EXPECT_EQ(editing::state().UndoAnzahl, 0);
    EXPECT_EQ(editing::state().UndoPos, 0);
    EXPECT_EQ(ui->texts().first(), "Soll wirklich die ganze Undo-Liste glöscht werden ?");
}

} // namespace

// ---- the buttons in the window ------------------------------------------------------------

namespace {

class PanelKnopfFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        rec.installiere();
        w = std::make_unique<app::MDIForm1>();
    }
    void TearDown() override
    {
        // The window goes first, while the state and services it works with are still in place.
        w.reset();
        frisch();
    }
    platform::ScopedScriptedUi ui;
    apptest::Aufzeichnung rec;
    std::unique_ptr<app::MDIForm1> w;
};

TEST_F(PanelKnopfFensterTest, EveryButtonHasItsCaptionAndTooltip)
{
    struct Fall {
        QPushButton* knopf;
        const char* caption;
        const char* tooltip;
    };
    const char* klonen = "Klonen";
    // Pairs each button with the exact caption and tooltip expected of it; an empty string means
    // that the button must have none.
    std::vector<Fall> faelle = {
        {w->Command5[0], "x", ""},
        {w->Command5[1], "+", "Hiermit zommt man sich in die Dachansicht weiter hinein"},
        {w->Command5[2], "-", "Hiermit zommt man sich aus der Dachansicht weiter heraus"},
        {w->Command5[3], "G", ""},
        {w->Command16[0], "AN", "Hiermit schalten Sie die Sichtbarkeit einer Lage/Layer ein"},
        {w->Command16[1], "AUS", "Hiermit schalten Sie die Sichtbarkeit einer Lage/Layer aus"},
        {w->Command16[2], "SPERR", ""},
        {w->Command3[0], "+", "Neues Projekt erstellen"},
        {w->Command3[1], "Edit", "Das aktuelle Projekt bearbeiten"},
        {w->Command4, "+", "Neues Dach erstellen"},
        {w->Command6, "Edit", "Das aktuelle Dach bearbeiten"},
        {w->Command12[0], "Sort abc", ""},
        {w->Command12[1], "Sort Nr", ""},
        {w->Command11[0], "Alle entsperren", ""},
        {w->Command11[1], "Alle sperren", "Alle Bauteile sperren "},
        {w->Command7, "Alle löschen", "Hiermit werden alle Bauteile gelöscht"},
        {w->Command8, "Selektion löschen", "Hiermit werden alle selektierten Bauteile gelöscht"},
        {w->Command14, "Sperrtest", "Hiermit kann geprüft werden, ob sich Bauteile unzulässig überdecken"},
        {w->Command15, "BEISPIEL", "Hiermit wird ein Montagebeispiel durchgespielt"},
        {w->Command9, "Masse Rastern",
         "Sollen die Masse gerastert werden (alle x und y Werte an das einstellbare mm-Raster anpassen und "
         "die 'Luft' zwischen den Modulen an die erforderlichen Abstände anpassen"},
        {w->Command2, "STOP", ""},
        {w->Command13, "Reset", "Größenänderungen übernehmen und anzeigen"},
        {w->Command26, "Gradienten", ""},
    };
    // The clone buttons are checked from index 1 to 8, so slot 0 is left out.
    for (size_t i = 1; i <= 8; ++i)
        faelle.push_back({w->Command20[i], "+", klonen});
    for (const Fall& f : faelle) {
        // Stops the test before a missing button would be dereferenced just below.
        ASSERT_NE(f.knopf, nullptr) << f.caption;
        const QString name = f.knopf->objectName();
        EXPECT_EQ(f.knopf->text(), QString::fromUtf8(f.caption)) << name.toStdString();
        EXPECT_EQ(f.knopf->toolTip(), QString::fromUtf8(f.tooltip)) << name.toStdString();
    }
    // The buttons the form shows only while their runs need them.
    EXPECT_TRUE(w->Command2->isHidden());
    // The window is never shown here, so isVisible() would be false for any button. isHidden()
    // tells whether the button itself was hidden.
    EXPECT_TRUE(w->Command13->isHidden());
    EXPECT_TRUE(w->Command26->isHidden());
    EXPECT_EQ(w->Command2->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_EQ(w->Command7->palette().color(QPalette::Button), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(w->Command13->palette().color(QPalette::Button), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(PanelKnopfFensterTest, EditingTheRoofCountsItsStaticsAsNotComputed)
{
    // Set to 1 first, so that the 0 after the click can only come from the click.
    project::state().dach.Lastok = 1;
    w->Command6->click();
    EXPECT_EQ(rec.aufrufe, QStringList{"m_dach_neuesdach(0)"});
    EXPECT_EQ(project::state().dach.Lastok, 0);
}

// ---- the project sort ----------------------------------------------------------------------

// Projects on the disk of a scratch folder; opening one is recorded.
class ProjektSortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frisch();
        project::dienste().setzeEinprojekt = [this] { log << "geladen"; };
        project::dienste().projektListeGeaendert = [this] { log << "liste"; };
        // The names are chosen so that the two orders differ: by number it is Mitte, Zebra, Alpha,
        // by name Alpha, Mitte, Zebra.
        for (const auto& [n, name] : {std::pair{1, "Mitte"}, std::pair{2, "Zebra"}, std::pair{3, "Alpha"}})
            ASSERT_TRUE(testsupport::writeBytes(
                dir.file(QStringLiteral("projekte/pro%1/projekt.pro").arg(n)),
                "'PROJEKT START\r\nProjektnummer; " + QByteArray::number(n) + "\r\nName;\"" + name +
                    "\"\r\n'PROJEKT ENDE\r\n"));
    }
    void TearDown() override { frisch(); }
    static int32_t nummer(int32_t k)
    {
        // A row begins with the project number, so "0009 Weg" gives 9. For an index outside the
        // list, value() returns an empty string instead of failing.
        return fuehrendeZahlLong(project::state().Combo1.value(k));
    }

    testsupport::ScratchDir dir;
    platform::ScopedScriptedUi ui;
    QStringList log;
};

TEST_F(ProjektSortTest, KeepsTheCurrentProjectOrLoadsTheFirst)
{
    struct Fall {
        const char* was;
        int sortierung;
        int32_t aktuell;   // project number shown before; 0 none, 9 one that is gone
        int32_t erwartet;  // project number selected after
        bool geladen;
    };
    // When the current project cannot be kept, the first row of the new order is loaded: project 3
    // (Alpha) by name, project 1 by number.
    const Fall faelle[] = {
        {"by name, current kept", 0, 2, 2, false},
        {"by number, current kept", 1, 3, 3, false},
        {"current gone: the first one loaded", 0, 9, 3, true},
        {"no project shown: the first one loaded", 1, 0, 1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        project::State& ps = project::state();
        project::fuelleProjektListe(1);
        if (f.aktuell == 9) {
            // Adds a row for a project that has no folder on disk and makes it the current one.
            // Sorting has to drop it, since the names compared at the end are just the three real
            // ones.
            ps.Combo1 << QStringLiteral("0009 Weg");
            ps.Combo1ListIndex = static_cast<int32_t>(ps.Combo1.size()) - 1;
        } else {
            // Relies on the list being filled in number order, where project 2 sits at index 1.
            // With 0 the index becomes -1, meaning no selection.
            ps.Combo1ListIndex = f.aktuell - 1;
        }
        // Cleared after the filling, so that only calls made by the sort count.
        log.clear();
        app::sortiereProjekte(f.sortierung);
        ASSERT_GE(ps.Combo1ListIndex, 0);
        EXPECT_EQ(nummer(ps.Combo1ListIndex), f.erwartet);
        EXPECT_EQ(log.contains("geladen"), f.geladen);
        EXPECT_FALSE(ps.Combo1Ignorieren);
        if (!f.geladen) {
            // Nothing is loaded when the project is kept, so its remembered row must follow the
            // move. Project 2 goes from index 1 to index 2 when sorted by name.
            EXPECT_EQ(ps.projekt.Combo1index, ps.Combo1ListIndex);
        }
        // The list is in the order asked for.
        const QStringList erwartet = f.sortierung == 0 ? QStringList{"Alpha", "Mitte", "Zebra"}
                                                       : QStringList{"Mitte", "Zebra", "Alpha"};
        // The name is taken as the last word of a row, which works because the test names contain
        // no spaces.
        QStringList namen;
        for (const QString& z : ps.Combo1)
            namen << z.section(' ', -1);
        EXPECT_EQ(namen, erwartet);
    }
}

// ---- the colour-set editor -----------------------------------------------------------------

class FarbsetEditorFensterTest : public PanelKnopfFensterTest {
protected:
    void SetUp() override
    {
        PanelKnopfFensterTest::SetUp();
        core::resetPanelfarben();
        core::startColors();
        // Eighteen numbers, three for each of six colours. The seventh colour, for the text, is
        // left out on purpose for the tests below, and the string has to be set before
        // leseFarbset() reads it.
        core::einstellungen().FARBSET = "93/81/84/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/";
        ASSERT_TRUE(leseFarbset());
        app::installiereFarbsetEditor(*w);
        core::einstellungsDienste().init_labels = [this] { rec.merke("init_labels"); };
        // Brings the enabled states up to date after the editor is installed; the first test below
        // requires Command26 to be enabled.
        w->aktualisiereFreigaben();
    }
    void TearDown() override
    {
        core::resetPanelfarben();
        PanelKnopfFensterTest::TearDown();
    }
    // Looks the editor up among the window's children and gives null while none exists, so callers
    // check the result first.
    app::Form3* editor() const { return w->findChild<app::Form3*>(); }
    static QStringList zeile(app::Form3* f, int z)
    {
        QStringList t;
        for (QLineEdit* e : f->Text[static_cast<size_t>(z)])
            t << e->text();
        return t;
    }
};

TEST_F(FarbsetEditorFensterTest, GradientenOpensOneEditorShowingTheSet)
{
    // click() does nothing on a disabled button, so this is checked before the click is relied on.
    ASSERT_TRUE(w->Command26->isEnabled());
    w->Command26->click();
    app::Form3* f = editor();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->windowTitle(), "Form3");
    EXPECT_EQ(zeile(f, 0), QStringList({"93", "81", "84"}));
    // Row n shows the values from 3n on: row 3 starts at the tenth number and gives 251, 182, 0.
    // Row 6 has no numbers in the text and shows zeros.
    EXPECT_EQ(zeile(f, 3), QStringList({"251", "182", "0"}));
    EXPECT_EQ(zeile(f, 6), QStringList({"0", "0", "0"}));
    EXPECT_EQ(f->Zeilennamen[6]->text(), "Schrift");
    EXPECT_EQ(f->Text[1][2]->geometry(), QRect(225, 42, 43, 19));
    // Opening the editor also writes the set back, now padded with 0/0/0/ to seven colours.
    EXPECT_EQ(core::einstellungen().FARBSET, "93/81/84/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/0/0/0/");
    // A second click brings the same editor forward.
    w->Command26->click();
    EXPECT_EQ(w->findChildren<app::Form3*>().size(), 1);
}

TEST_F(FarbsetEditorFensterTest, ApplyPaintsEveryPanelAndStaysOpen)
{
    w->Command26->click();
    app::Form3* f = editor();
    ASSERT_NE(f, nullptr);
    // Covers the conversion of typed text: 12.5 becomes 12 and 12.6 becomes 13, so values are
    // rounded but this half does not go up. Text without a number gives 0, and 300 is held to 255.
    f->Text[0][0]->setText("12.5");
    f->Text[0][1]->setText("abc");
    f->Text[0][2]->setText("300");
    f->Text[6][0]->setText("12.6");
    // Drops what was recorded before, so that the list shows the effect of applying alone.
    rec.aufrufe.clear();
    f->Command1->click();
    EXPECT_EQ(rec.aufrufe, QStringList{"init_labels"});
    const int32_t start = controls::farbeRGB(12, 0, 255);
    const int32_t text = controls::farbeRGB(13, 0, 0);
    // Gathers the tool boxes of all four groups. The fixed total of 23 below makes the test fail
    // when panels are added or removed, so the number has to be adapted then.
    std::vector<controls::ctlToolBox*> alle(w->cx.begin(), w->cx.end());
    alle.insert(alle.end(), w->cy.begin(), w->cy.end());
    alle.insert(alle.end(), w->cz.begin(), w->cz.end());
    alle.insert(alle.end(), w->cw.begin(), w->cw.end());
    ASSERT_EQ(alle.size(), 23u);
    for (controls::ctlToolBox* p : alle) {
        EXPECT_EQ(p->GradientStartColor(), start) << p->objectName().toStdString();
        EXPECT_EQ(p->LabelColor(), text) << p->objectName().toStdString();
    }
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FarbsetEditorFensterTest, TestTakesTheBuiltInSetAndCloses)
{
    w->Command26->click();
    // A QPointer turns null when its object is destroyed, which lets the test see that the editor
    // is really gone and not just hidden.
    QPointer<app::Form3> f = editor();
    ASSERT_TRUE(f);
    f->Text[0][0]->setText("1");
    f->Command2->click();
    // No event loop runs in the test, so a deletion put off with deleteLater() would stay pending.
    // This carries it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(f);
    const core::Panelfarben& p = core::panelfarben();
    // The 1 typed above is discarded in favour of the built-in 93.
    EXPECT_EQ(p.GradientStartColor.rot, 93);
    EXPECT_EQ(p.LabelColor.gruen, 33);
    EXPECT_EQ(w->cz[0]->LabelColor(), controls::farbeRGB(33, 33, 33));
    // The settings writer's colour-set text.
    machFarbset();
    // The text holds six colours, so the label colour 33/33/33, which the panels do use, does not
    // appear in it.
    EXPECT_EQ(core::einstellungen().FARBSET, "93/81/84/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/");
}

TEST_F(FarbsetEditorFensterTest, ListingFillsTheListsAndTheCounts)
{
    // Stored out of order, so that the listing has to put "a" first. ImgZahl is set to match the
    // number of names.
    drawing::state().bilder.ImgNames << "b" << "a";
    drawing::state().bilder.ImgZahl = 2;
    w->Command26->click();
    app::Form3* f = editor();
    ASSERT_NE(f, nullptr);
    // A leftover row, which must be gone after listing: two rows are expected, not three.
    f->List1->addItem("alt");
    f->Command3->click();
    ASSERT_EQ(f->List1->count(), 2);
    EXPECT_EQ(f->List1->item(0)->text(), "a");
    EXPECT_TRUE(f->List2->isHidden());
    EXPECT_EQ(f->List3->count(), 0);
    // Shows the row counts of List1 and List3, each number with a leading blank and one more blank
    // between them.
    EXPECT_EQ(f->Label6->text(), " 2  0");
}

} // namespace
