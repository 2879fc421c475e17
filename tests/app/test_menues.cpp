/*
 * Checks the main window's menus against a fixed table and against the services behind them. One
 * test flattens the whole menu tree into text lines and compares them with Erwartet; the others
 * look up items by object name, trigger them and watch counters, recorded indexes or enabled
 * flags. Commands reach the window through the shared uibase::dienste(), and the project tests
 * write to the shared project::state(). A test that installs commands itself calls
 * aktualisiereFreigaben() afterwards, before it triggers the items. The function key tests open
 * the about box, once by a real key press and once through the key table.
 */
#include "AppTestSupport.h"
#include "app/AboutBox.h"
#include <QMenu>
#include <QComboBox>
#include <QListWidget>
#include <QMenuBar>
#include <QTest>

namespace {

using apptest::frisch;

// Every menu and item of the menu bar, depth first: "path|caption|shortcut|visible". Hidden
// items are listed with 0; a separator reads "-".
const QStringList Erwartet = {
    "m_datei|&Datei||1",
    "m_datei/m_datei_drucker|&Drucker||1",
    "m_datei/m_datei_drucker/m_datei_drucker1(0)|&Druckerauswahl||1",
    "m_datei/m_datei_drucker/m_datei_drucker1(1)|&Druckeereinstellung||1",
    "m_datei/m_datei_protokoll|&Protokoll||1",
    "m_datei/m_datei_rastergenerator|&Rastergenerator||1",
    "m_datei/m_datei_regioneditor|&Regioneditor||1",
    "m_datei/m_datei_test|&Test||1",
    "m_datei/m_datei_test/m_schienenlaengentest|&Schienenlängen Test||1",
    "m_datei/m_datei_test/m_lastflaechentest|&Lastflächentest||1",
    "m_datei/m_extras_optionen(0)|&Netzwerkeinstellungen||1",
    "m_datei/m_extras_optionen(1)|&Auf Update überprüfen||0",
    "m_datei/m_extras_optionen(2)|&Neue Zugangsdaten||1",
    "m_datei/m_Pool|&BauteilPool verwalten||1",
    "m_datei/m_ResetToolbox|&Reset Toolbox||1",
    "m_datei/m_ResetQuicktoolbar|&Reset Quicktoolbar||1",
    "m_datei/m_dach_dateibeenden|&Beenden||1",
    "m_projekt|&Projekt||1",
    "m_projekt/m_dach_neuesprojekt|&Neues Projekt||1",
    "m_projekt/m_dach_projektoeffnen|&Projekt öffnen||1",
    "m_projekt/m_Projektabgleich|&Projekt Bauteile neu abgleichen und Dachvorschaubilder erstellen||1",
    "m_projekt/m_projekt_löschen|&Projekt löschen||1",
    "m_dach|&Dach||1",
    "m_dach/m_dach_neuesdach(0)|&Dach bearbeiten||1",
    "m_dach/m_dach_neuesdach(1)|&Neues Dach||1",
    "m_dach/m_dach_dachoeffnen|&Dach öffnen||1",
    "m_dach/m_dach_dachspeichern|&Dach speichern||1",
    "m_dach/m_dach_dachspeichernSiko|&Dach speichern + Siko||1",
    "m_dach/m_dach_dachspeichernunter|&Dach speichern unter||1",
    "m_dach/m_dach_dachexportieren|&Dach exportieren||1",
    "m_dach/m_dach_dachperemailsenden|&Dach per EMail senden||0",
    "m_dach/m_dach_dachimportieren|&Dach importieren||1",
    "m_dach/m_dach_bauteilabgleich|&Dach Bauteilabgleich||1",
    "m_dach/m_dach_loeschen|&Dach löschen||1",
    "m_dach/m_dach_leereloeschen|&Leere Dächer löschen||1",
    "m_dach/m_dach_bildspeichern|&Dach als Bild speichern||1",
    "m_dach/-",
    "m_dach/m_dach_dachdrucken|&Dach ausdrucken||1",
    "m_dach/m_dach_Stueckliste(0)|&Stückliste kurz||1",
    "m_dach/m_dach_Stueckliste(1)|&Stückliste lang||1",
    "m_dach/m_dach_Stueckliste(2)|&Stückliste kurz rechtsbündig||1",
    "m_dach/m_dach_Stueckliste(3)|&Statikliste mit Einzelmodulen||1",
    "m_dach/m_dach_Stueckliste(4)|&Statikliste kurz||1",
    "m_sperr|&Sperr||0",
    "m_sperr/m_sperr_loeschen|&löschen||1",
    "m_sperr/m_sperr_nebendachbearbeiten|&Nebendach bearbeiten||1",
    "m_sperr/m_sperr_vollesmenu|&volles Menü||1",
    "m_bauteil|&Bauteil||1",
    "m_bauteil/m_bauteil_leistungsklasse|&Leistungsklasse||1",
    "m_bauteil/m_bauteil_bearbeiten(0)|&Bearbeiten im Editor||1",
    "m_bauteil/m_bauteil_bearbeiten(1)|&Klonen||1",
    "m_bauteil/m_bauteil_loeschen|&Löschen||1",
    "m_bauteil/m_bauteil_selektionaus|&Selektion abwählen||1",
    "m_bauteil/m_bauteil_selektionan|Sele&ktieren||1",
    "m_bauteil/m_zurückzumHauptdach|&zurück zum Hauptdach||0",
    "m_bauteil/-",
    "m_bauteil/m_bauteiMontage|&Montage||1",
    "m_bauteil/m_bauteiMontageInfo|&Montageinfo||1",
    "m_bauteil/m_bauteiMontageGruppeZusammenfassen|&Als neue Montagegruppe zusammenfassen||1",
    "m_bauteil/m_bauteil_MontagegruppeSelektieren|&Montagegruppe komplett selektieren||1",
    "m_bauteil/m_bauteil_MontagegruppeModuleSelektieren|&Module der Montagegruppe selektieren||1",
    "m_bauteil/m_dach_montageteiledergruppeloeschen|&Montageteile dieser Gruppe löschen||1",
    "m_bauteil/m_statik|&Statik der Gruppe berechnen||1",
    "m_bauteil/m_statikAlleGruppen|&Statik aller Gruppen berechnen||1",
    "m_bauteil/-",
    "m_bauteil/m_bauteil_undo|&Undo||1",
    "m_bauteil/m_bauteil_redo|&Redo||1",
    "m_bauteil/m_bauteil_ansicht|&Ansicht||1",
    "m_bauteil/m_bauteil_ansicht/m_bauteil_zoomin(0)|&Ansicht zentrieren||1",
    "m_bauteil/m_bauteil_ansicht/m_bauteil_zoomin(1)|&Zoom in|Ctrl+Z|1",
    "m_bauteil/m_bauteil_ansicht/m_bauteil_zoomin(2)|&Zoom out||1",
    "m_bauteil/m_bauteil_ansicht/m_bauteil_zoomin(3)|&Ganzes Dach zeigen|Ctrl+G|1",
    "m_bauteil/m_bauteil_ansicht/m_bauteil_zoomin(4)|&Stark Zoom in |Ctrl+S|1",
    "m_bauteil/-",
    "m_bauteil/m_bauteil_sperren|&sperren/entsperren||1",
    "m_bauteil/m_bauteil_einziges|&Einziges Bauteil auf Layer - übrige löschen||1",
    "m_bauteil/m_bauteil_klonen|&Klonen||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl|&Anzahl||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl/m_bauteil_anzahlen(1)|1||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl/m_bauteil_anzahlen(2)|2||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl/m_bauteil_anzahlen(3)|3||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl/m_bauteil_anzahlen(4)|4||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl/m_bauteil_anzahlen(5)|5||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl/m_bauteil_anzahlen(6)|6||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl/m_bauteil_anzahlen(8)|8||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl/m_bauteil_anzahlen(10)|10||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_anzahl/m_bauteil_anzahlen(20)|20||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_doppeln(0)|&doppeln||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_doppeln(1)|+ &links||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_doppeln(2)|+ &oben||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_doppeln(3)|&+ rechts||1",
    "m_bauteil/m_bauteil_klonen/m_bauteil_doppeln(4)|+ &unten||1",
    "m_bauteil/m_bauteil_teilvertikal|&Vertikal aufteilen||1",
    "m_bauteil/m_bauteil_teilhorizontal|&Horizontal aufteilen||1",
    "m_bauteil/m_bauteil_maxverteilen|&Maximal auf Dach/Zielfläche verteilen|Ctrl+M|1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit|&Layer und Sichtbarkeit||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_nachvorne|&Bauteil nach vorne||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_nachhinten|&Bauteil nach hinten||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_neuordnen|&Sichtbarkeit neu ordnen||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_einzigesauflayer|&Einziges Bauteil auf Layer|Ctrl+E|1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_Layerkomplettlöschen|&Layer komplett löschen||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_Layerselektieren|&Layer selektieren|Ctrl+L|1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_Allesdeselektieren|&Alles deselektieren||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_Layernachoben|&Layer nach oben holen||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_Layerunsichtbar|&Layer unsichtbar||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_Layernormal|&Layer normal||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_LayerAlleAn|&Layer alle an||1",
    "m_bauteil/m_bauteil_layerundsichtbarkeit/m_bauteil_LayerSperren|&Layer sperren||1",
    "m_bauteil/m_dach_dreieck|&Form in Dreieck ändern||1",
    "m_bauteil/m_dach_dreieck/m_datei_indreieck(0)|&In Dreieck links oben frei||1",
    "m_bauteil/m_dach_dreieck/m_datei_indreieck(1)|&In Dreieck rechts oben frei||1",
    "m_bauteil/m_dach_dreieck/m_datei_indreieck(2)|&In Dreieck links unten frei||1",
    "m_bauteil/m_dach_dreieck/m_datei_indreieck(3)|&In Dreieck rechts unten frei||1",
    "m_bauteil/m_dach_dreieck/m_datei_indreieck(4)|&In Rahmen wandeln||1",
    "m_bauteil/m_dach_dreieck/m_datei_indreieck(5)|&Benutzerdefinierte Form||1",
    "m_bauteil/m_dach_dreieck/m_datei_keindreieck|&wieder zurückwandeln in Rechteck||1",
    "m_bauteil/m_bauteil_justieren|Justieren||1",
    "m_bauteil/m_bauteil_justieren/m_dach_justieren(0)|&Justieren Größe + Raster||1",
    "m_bauteil/m_bauteil_justieren/m_dach_justieren(1)|&Justieren Größe + Raster sehr eng||1",
    "m_bauteil/m_bauteil_justieren/m_dach_justieren(2)|&Justieren ohne Größenänderung||1",
    "m_bauteil/m_bauteil_justieren/m_dach_justieren(3)|&Größe justieren||1",
    "m_bauteil/m_bauteil_justieren/m_dach_justieren(4)|&Abstand an Nachbar ausrichten||1",
    "m_bauteil/m_bauteil_justieren/m_dach_justieren(5)|&Bauteile sind justiert||1",
    "m_bauteil/-",
    "m_bauteil/m_extras_zeigeBauteilPlan|&Zeige Bauteilplan||1",
    "m_montage|&Montage||1",
    "m_montage/m_montageGruppenFreigaben|&Komplette Montage aller Gruppen neu vornehmen||0",
    "m_montage/m_montageautomatik|&Gruppe Automatisch montieren|Ctrl+A|0",
    "m_montage/m_montagevollautomatik|&Gruppe Vollautomatisch montieren||0",
    "m_montage/m_montageGruppenZaubern|&Automatisch Montagegruppen bilden||1",
    "m_montage/m_montageAlleGruppenMontieren|&Alle Montagegruppen montieren||1",
    "m_montage/m_montagealleteileloeschen|&Alle Montageteile löschen||1",
    "m_montage/m_montageteileManuellNeuGruppieren|&Manuelle Montageteile neu gruppieren||1",
    "m_montage/m_machstatik|&Statik für Montagegruppe berechnen||1",
    "m_montage/m_statikAlleGruppen2|Statik &aller Montagegruppen berechnen||1",
    "m_montage/m_statikfensterzeigen|&Statikfenster zeigen||1",
    "m_montage/m_montage_zeiglast|&Zeig Lastflächen||1",
    "m_montage/m_montage_zeiglast/m_zeiglast(0)|&Resultierende||1",
    "m_montage/m_montage_zeiglast/m_zeiglast(1)|0 Grad Anströmrichtung||1",
    "m_montage/m_montage_zeiglast/m_zeiglast(2)|90 Grad Anströmrichtung||1",
    "m_montage/m_montage_zeiglast/m_zeiglast(3)|180 Grad Anströmrichtung||1",
    "m_montage/m_montage_zeiglast/m_zeiglast(4)|270 Grad Anströmrichtung||1",
    "m_editor|&Editor||0",
    "m_editor/m_editor_bauteil(0)|&Bauteil 1||1",
    "m_editor/m_editor_bauteil(1)|&Bauteil 2||1",
    "m_editor/m_editor_bauteil(2)|&Bauteil 3||1",
    "m_editor/m_editor_bauteil(3)|&Bauteil 4||1",
    "m_editor/m_editor_bauteil(4)|&Bauteil 5||1",
    "m_extras|E&xtras||0",
    "m_extras/m_extra(0)|&Puffer freigeben||1",
    "m_extras/m_extra(1)|&Pufferbilder ->0||1",
    "m_extras/m_extra(2)|&alle Puffer Reset||1",
    "m_extras/m_extra(3)|&Alle Flips schließen||1",
    "m_extras/m_extra(4)|&Alle Flips öffnen||1",
    "m_extras/m_extra(5)|Testformular||0",
    "m_info|&Info||1",
    "m_info/m_info1|&über Tegrion||1",
    "m_info/m_info2|&Nutzungsbedingungen||1",
    "m_info/m_info3|&Anzugs-Drehmomente||1",
    "m_toolbox|&Toolbox||0",
    "m_toolbox/m_toolbox_1(0)|&1.Element||1",
    "m_funktionstasten|&Funktionstasten||0",
    "m_funktionstasten/m_f(1)|&F1|F1|1",
    "m_funktionstasten/m_f(2)|&F2|F2|1",
    "m_funktionstasten/m_f(3)|&F3|F3|1",
    "m_funktionstasten/m_f(4)|&F4|F4|1",
    "m_funktionstasten/m_f(5)|&F5|F5|1",
    "m_funktionstasten/m_f(6)|&F6|F6|1",
    "m_funktionstasten/m_f(7)|&F7|F7|1",
    "m_funktionstasten/m_f(8)|&F8|F8|1",
    "m_funktionstasten/m_f(9)|&F9|F9|1",
    "m_funktionstasten/m_f(10)|&F10|Ctrl+F1|1",
    "m_funktionstasten/m_f(11)|&F11|F11|1",
    "m_funktionstasten/m_f(12)|&F12|F12|1",
};

// Appends one line for each action to aus, parents before their children, so the result has the
// order of Erwartet. pfad is the chain of object names above this level and is empty for the menu
// bar itself. The names are read from the actions, so the action of a submenu needs an object name
// just as a plain item does.
void walk(const QList<QAction*>& aktionen, const QString& pfad, QStringList& aus)
{
    for (QAction* a : aktionen) {
        // Without the test for an empty path the top menus would read "/m_datei" instead of
        // "m_datei".
        const QString hier = pfad.isEmpty() ? a->objectName() : pfad + "/" + a->objectName();
        // A separator gets the short form "m_dach/-" with no caption, shortcut or flag, so its
        // object name plays no part. The continue keeps it out of the four-field line below.
        if (a->isSeparator()) {
            aus.append(pfad + "/-");
            continue;
        }
        // PortableText gives "Ctrl+Z" on every platform and in every language, where the native
        // form would differ. The last field is the action's own flag and does not take in its
        // parents: m_sperr has 0 while m_sperr/m_sperr_loeschen below it has 1.
        aus.append(hier + "|" + a->text() + "|" + a->shortcut().toString(QKeySequence::PortableText) + "|"
                   + (a->isVisible() ? "1" : "0"));
        // menu() is null for a plain item, which ends the descent. For a submenu the path grows by
        // one name, so m_bauteil_zoomin(1) is listed as
        // "m_bauteil/m_bauteil_ansicht/m_bauteil_zoomin(1)|&Zoom in|Ctrl+Z|1".
        if (a->menu())
            walk(a->menu()->actions(), hier, aus);
    }
}

// Common base of the menu tests. The window is a local of each test body, so it is gone before
// TearDown runs.
class MenueTest : public ::testing::Test {
protected:
    // frisch runs on both sides of a test because the tests write to program-wide state that
    // outlives the window: installed commands, project numbers, the key table.
    void SetUp() override { frisch(); }
    void TearDown() override { frisch(); }
    // As a member it is constructed before SetUp and destroyed after TearDown, so the scripted
    // user interface is in place for both calls of frisch and for the whole life of the window.
    platform::ScopedScriptedUi ui;
};

TEST_F(MenueTest, MenuTreeHasEveryCaptionShortcutAndVisibility)
{
    app::MDIForm1 w;
    QStringList ist;
    walk(w.menuBar()->actions(), QString(), ist);
    // The sizes are compared without stopping the test, so that a missing or extra item still
    // leads to the line by line comparison, which shows where the lists part.
    EXPECT_EQ(ist.size(), Erwartet.size());
    for (int i = 0; i < qMin(ist.size(), Erwartet.size()); ++i)
        EXPECT_EQ(ist[i], Erwartet[i]) << "line " << i;
}

TEST_F(MenueTest, ItemsOfMissingServicesAreDisabledUntilInstalled)
{
    app::MDIForm1 w;
    QAction* speichern = w.aktion("m_dach_dachspeichern");
    QAction* raster = w.aktion("m_datei_rastergenerator");
    // Stops here if a name is not found, before the pointers are dereferenced.
    ASSERT_TRUE(speichern && raster);
    EXPECT_FALSE(speichern->isEnabled());
    EXPECT_FALSE(raster->isEnabled());
    // Always there: the about box, the printer set-up, the quick tool bar reset, F-keys.
    for (const char* n : {"m_info1", "m_datei_drucker1(1)", "m_ResetQuicktoolbar", "m_f(1)", "m_datei_protokoll"})
        EXPECT_TRUE(w.aktion(n)->isEnabled()) << n;

    // The lambdas below hold references to these counters, so the commands must not be called once
    // this test has returned.
    int gespeichert = 0;
    int raster_ = 0;
    // Two ways of installing are covered: an entry in befehle under the item's own name, whose
    // function takes an index that is ignored here, and a separate function member of dienste()
    // for the raster generator.
    uibase::dienste().befehle.insert("m_dach_dachspeichern", [&](int) { ++gespeichert; });
    uibase::dienste().zeigRastergenerator = [&] { ++raster_; };
    // The window was built before the commands were there, so its items are refreshed before the
    // checks. The order matters for the triggers too, as Qt ignores trigger() on an action that
    // was disabled with setEnabled(false).
    w.aktualisiereFreigaben();
    EXPECT_TRUE(speichern->isEnabled());
    EXPECT_TRUE(raster->isEnabled());
    speichern->trigger();
    raster->trigger();
    // Exactly 1 also rules out a command that is connected twice.
    EXPECT_EQ(gespeichert, 1);
    EXPECT_EQ(raster_, 1);
}

TEST_F(MenueTest, ArrayItemsPassTheirIndex)
{
    app::MDIForm1 w;
    QList<int> indizes;
    // The key is the name without the parentheses, so one entry serves all five items
    // m_dach_Stueckliste(0) to (4), and the number in the parentheses arrives as the argument.
    uibase::dienste().befehle.insert("m_dach_Stueckliste", [&](int i) { indizes.append(i); });
    uibase::dienste().befehle.insert("m_bauteil_anzahlen", [&](int i) { indizes.append(i); });
    w.aktualisiereFreigaben();
    w.aktion("m_dach_Stueckliste(3)")->trigger();
    // The indexes of this array have gaps (1 to 6, 8, 10, 20). The item is the ninth in its
    // submenu but has to pass 20, so a position in the menu would not do as the argument.
    w.aktion("m_bauteil_anzahlen(20)")->trigger();
    // Both lambdas append to the same list, so this also fixes the order and shows that each item
    // called its command once.
    EXPECT_EQ(indizes, (QList<int>{3, 20}));
}

TEST_F(MenueTest, NoProjectDisablesTheFourProjectMenus)
{
    app::MDIForm1 w;
    apptest::Aufzeichnung rec;
    // Installed before the project is opened, since the check further down needs
    // m_bauteil_maxverteilen enabled at first; otherwise finding it disabled later would prove
    // nothing.
    rec.installiere();
    // Values other than 0, so that the zeros expected after setzeKeinprojekt show a reset and not
    // just the initial state.
    project::state().projekt.Projektnummer = 5;
    project::state().projekt.Dirty = 1;
    project::state().dach.DachNummer = 2;
    project::state().dach.Dirty = 1;
    w.setzeEinprojekt();
    const QStringList vier = {"m_projekt", "m_dach", "m_bauteil", "m_montage"};
    for (const QString& m : vier)
        EXPECT_TRUE(w.menue(m)->menuAction()->isEnabled()) << m.toStdString();
    EXPECT_TRUE(w.aktion("m_bauteil_maxverteilen")->isEnabled());

    // From here on the same menus and items are expected in the opposite state, on the same
    // window.
    w.setzeKeinprojekt();
    for (const QString& m : vier)
        EXPECT_FALSE(w.menue(m)->menuAction()->isEnabled()) << m.toStdString();
    // Their items' shortcuts go dark with them.
    EXPECT_FALSE(w.aktion("m_bauteil_maxverteilen")->isEnabled());
    // This item sits one level deeper, in m_bauteil_ansicht, and carries Ctrl+Z. Qt keeps an
    // item's enabled flag apart from that of the menu holding it, so disabling the four menus
    // alone would not satisfy this check.
    EXPECT_FALSE(w.aktion("m_bauteil_zoomin(1)")->isEnabled());
    // An item without a shortcut is switched off as well.
    EXPECT_FALSE(w.aktion("m_dach_dachspeichern")->isEnabled());
    // The other menus stay open.
    EXPECT_TRUE(w.menue("m_datei")->menuAction()->isEnabled());
    EXPECT_TRUE(w.menue("m_info")->menuAction()->isEnabled());
    // The shared state is emptied too: the numbers 5 and 2 and both Dirty fields have to read 0.
    EXPECT_EQ(project::state().projekt.Projektnummer, 0);
    EXPECT_EQ(project::state().projekt.Dirty, 0);
    EXPECT_EQ(project::state().dach.DachNummer, 0);
    EXPECT_EQ(project::state().dach.Dirty, 0);
    // isHidden() is used because this test does not show the window itself. isVisible() is false
    // for a child as long as its window is not shown, so it could not tell a hidden child from one
    // that is merely waiting for its window.
    EXPECT_TRUE(w.PictureBack->isHidden());
    // The element type is spelled out because a braced list of pointers to different widget
    // classes has no common type for the loop to deduce.
    for (QWidget* c : std::initializer_list<QWidget*>{w.List1, w.List2, w.List3, w.List4, w.Label8, w.Combo2,
                                                      w.Command4, w.Command6})
        EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();

    // The way back. The project number is still 0 here and the recorder is not installed again, so
    // the widgets and the item have to return through this call alone.
    w.setzeEinprojekt();
    EXPECT_FALSE(w.PictureBack->isHidden());
    EXPECT_FALSE(w.List3->isHidden());
    EXPECT_TRUE(w.aktion("m_bauteil_maxverteilen")->isEnabled());
}

// Adds the search for the about box to the menu fixture.
class FunktionstastenTest : public MenueTest {
protected:
    // The visible about box, if one is open.
    app::Info* offeneInfo(app::MDIForm1& w)
    {
        // Searches the children of w at all depths, so a box is found only if w is among its
        // parents. A box that was closed but not yet deleted is still a child, hence the test for
        // visibility. The pointer is borrowed; the caller must not delete it.
        for (auto* i : w.findChildren<app::Info*>())
            if (i->isVisible())
                return i;
        // Null means that no box is open, which the key test below relies on for its cases without
        // effect.
        return nullptr;
    }
};

TEST_F(FunktionstastenTest, F1OpensTheAboutBoxAndNoOtherKeyDoes)
{
    app::MDIForm1 w;
    w.resize(800, 600);
    w.show();
    QApplication::setActiveWindow(&w);
    // Qt matches a window's shortcuts only while that window is active. Without this stop the
    // cases that expect no box would pass simply because no key got through.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

    struct Fall {
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
    };
    // F10 stands for a key without an item of its own: in the table m_f(10) has the shortcut
    // Ctrl+F1. The last case therefore reaches m_f(10), which must not open the box either,
    // although the key itself is F1.
    const Fall nichts[] = {{Qt::Key_F2, {}}, {Qt::Key_F5, {}}, {Qt::Key_F10, {}}, {Qt::Key_F12, {}},
                           {Qt::Key_F1, Qt::ControlModifier}};
    // These cases come before the plain F1, because a box left open by it would make each search
    // here find one.
    for (const Fall& f : nichts) {
        QTest::keyClick(&w, f.taste, f.mod);
        EXPECT_EQ(offeneInfo(w), nullptr) << f.taste;
    }
    // The key press is handled before keyClick returns, so the box can be looked up at once. This
    // needs a box that opens without blocking; with a modal exec() the test would hang here.
    QTest::keyClick(&w, Qt::Key_F1);
    app::Info* info = offeneInfo(w);
    // Stops the test before a null pointer is used below.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), "Info");
    // The version is part of the expected text, so a change of the label has to be followed here.
    EXPECT_EQ(info->Titel->text(), "Tegrion V.4.0.12");
    info->close();
}

// What a function key does comes from FTastenTabelle and not from the key itself.
TEST_F(FunktionstastenTest, FunctionKeyTableDecides)
{
    app::MDIForm1 w;
    // The slot has the number of the item, and the value 1 gives F3 the effect that F1 has in the
    // test above. The window already exists and is not refreshed afterwards, so the table has to
    // be read when the key fires, not copied when the window is built.
    uibase::state().FTastenTabelle[3] = 1;
    // Triggering the action goes round the keyboard, so the window needs neither to be shown nor
    // to be active here.
    w.aktion("m_f(3)")->trigger();
    EXPECT_NE(offeneInfo(w), nullptr);
}

} // namespace
