/*
 * Describes the main window's whole menu as a tree of plain MenuEintrag values, without creating
 * any widgets or actions. Small helpers make entries, numbered entries, submenus and separators;
 * baue() nests them, and menuBaum() builds the tree on first use and then hands out the same
 * constant copy. Name and index together identify an entry, and steuerName() joins them into the
 * form used to look up its action. Handlers are registered elsewhere under the bare name, so a
 * renamed entry loses its command unless the handler is renamed too.
 */
#include "Menues.h"

namespace app {

// A negative index means the entry stands alone and keeps its bare name; otherwise the index is
// added in brackets, so "m_extra" with 3 becomes "m_extra(3)". Index 0 counts as numbered and
// gives "m_extra(0)".
QString steuerName(const QString& name, int index)
{
    return index < 0 ? name : name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The qualifier is needed: inside the class the plain name would find this member, which takes no
// arguments, and not the free function.
QString MenuEintrag::steuerName() const { return app::steuerName(name, index); }

namespace {

using E = MenuEintrag;

// A single entry. The index -1 marks it as not numbered, and the empty list at the end means it
// has no submenu.
E item(const char* name, const char* text, QKeySequence taste = {}, bool sichtbar = true)
{
    return E{QString::fromUtf8(name), -1, QString::fromUtf8(text), taste, sichtbar, {}};
}

// One of several entries that share a name and differ by index; the index is what their common
// handler receives.
E feld(const char* name, int index, const char* text, QKeySequence taste = {}, bool sichtbar = true)
{
    return E{QString::fromUtf8(name), index, QString::fromUtf8(text), taste, sichtbar, {}};
}

// An entry with children. It takes no shortcut, and sichtbar concerns this entry alone: the
// children keep their own setting.
E menue(const char* name, const char* text, std::vector<E> unter, bool sichtbar = true)
{
    return E{QString::fromUtf8(name), -1, QString::fromUtf8(text), {}, sichtbar, std::move(unter)};
}

// The text "-" is what marks a separator. Each still gets a name of its own, so that it can be
// told apart from the others.
E trenner(const char* name) { return item(name, "-"); }

// Ctrl together with one key, as a single key stroke.
QKeySequence strg(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }

// Puts the top-level menus together in the order in which they are appended. Texts and names go
// through fromUtf8(), so this source must stay UTF-8 or the umlauts break, in names as well as in
// captions.
std::vector<E> baue()
{
    std::vector<E> m;

    // The entries named m_extras_optionen sit in this menu despite their name, and their handler
    // goes by name and index, not by place. Number 1 is hidden and has no action. In captions "&"
    // marks the mnemonic letter.
    m.push_back(menue("m_datei", "&Datei", {
        menue("m_datei_drucker", "&Drucker", {
            feld("m_datei_drucker1", 0, "&Druckerauswahl"),
            feld("m_datei_drucker1", 1, "&Druckeereinstellung"),
        }),
        item("m_datei_protokoll", "&Protokoll"),
        item("m_datei_rastergenerator", "&Rastergenerator"),
        item("m_datei_regioneditor", "&Regioneditor"),
        menue("m_datei_test", "&Test", {
            item("m_schienenlaengentest", "&Schienenlängen Test"),
            item("m_lastflaechentest", "&Lastflächentest"),
        }),
        feld("m_extras_optionen", 0, "&Netzwerkeinstellungen"),
        feld("m_extras_optionen", 1, "&Auf Update überprüfen", {}, false),
        feld("m_extras_optionen", 2, "&Neue Zugangsdaten"),
        item("m_Pool", "&BauteilPool verwalten"),
        item("m_ResetToolbox", "&Reset Toolbox"),
        item("m_ResetQuicktoolbar", "&Reset Quicktoolbar"),
        item("m_dach_dateibeenden", "&Beenden"),
    }));

    // One name here contains an umlaut; a handler for it must spell it exactly the same way.
    m.push_back(menue("m_projekt", "&Projekt", {
        item("m_dach_neuesprojekt", "&Neues Projekt"),
        item("m_dach_projektoeffnen", "&Projekt öffnen"),
        item("m_Projektabgleich", "&Projekt Bauteile neu abgleichen und Dachvorschaubilder erstellen"),
        item("m_projekt_löschen", "&Projekt löschen"),
    }));

    // The numbers are part of the contract with callers: the window's buttons run m_dach_neuesdach
    // with 0 to edit the roof and with 1 for a new one. Swapping them would swap the buttons'
    // effect too.
    m.push_back(menue("m_dach", "&Dach", {
        feld("m_dach_neuesdach", 0, "&Dach bearbeiten"),
        feld("m_dach_neuesdach", 1, "&Neues Dach"),
        item("m_dach_dachoeffnen", "&Dach öffnen"),
        item("m_dach_dachspeichern", "&Dach speichern"),
        item("m_dach_dachspeichernSiko", "&Dach speichern + Siko"),
        item("m_dach_dachspeichernunter", "&Dach speichern unter"),
        item("m_dach_dachexportieren", "&Dach exportieren"),
        item("m_dach_dachperemailsenden", "&Dach per EMail senden", {}, false),
        item("m_dach_dachimportieren", "&Dach importieren"),
        item("m_dach_bauteilabgleich", "&Dach Bauteilabgleich"),
        item("m_dach_loeschen", "&Dach löschen"),
        item("m_dach_leereloeschen", "&Leere Dächer löschen"),
        item("m_dach_bildspeichern", "&Dach als Bild speichern"),
        trenner("m_dach_sep"),
        item("m_dach_dachdrucken", "&Dach ausdrucken"),
        feld("m_dach_Stueckliste", 0, "&Stückliste kurz"),
        feld("m_dach_Stueckliste", 1, "&Stückliste lang"),
        feld("m_dach_Stueckliste", 2, "&Stückliste kurz rechtsbündig"),
        feld("m_dach_Stueckliste", 3, "&Statikliste mit Einzelmodulen"),
        feld("m_dach_Stueckliste", 4, "&Statikliste kurz"),
    }));

    // The whole menu starts hidden, through the false at the end, while its entries themselves are
    // marked visible.
    m.push_back(menue("m_sperr", "&Sperr", {
        item("m_sperr_loeschen", "&löschen"),
        item("m_sperr_nebendachbearbeiten", "&Nebendach bearbeiten"),
        item("m_sperr_vollesmenu", "&volles Menü"),
    }, false));

    // The list is built beforehand because its entries come from a loop; it is inserted below as
    // the submenu for the number of clones.
    std::vector<E> anzahl;
    // The index is the number itself, not the position: the seventh entry is
    // "m_bauteil_anzahlen(8)", and there is no 7 or 9. The temporary byte array lives until the
    // call ends, and feld() has copied the text by then.
    for (int n : {1, 2, 3, 4, 5, 6, 8, 10, 20})
        anzahl.push_back(feld("m_bauteil_anzahlen", n, QByteArray::number(n).constData()));

    // Ctrl+Z belongs to zooming in here, not to undo, which has no shortcut of its own. The
    // maximum distribution, deletion and whole-roof zoom are also run by name from the window's
    // buttons, so those names and indexes must stay. m_bauteiMontageInfo, m_bauteil_LayerAlleAn
    // and m_bauteil_LayerSperren are registered with an empty action.
    m.push_back(menue("m_bauteil", "&Bauteil", {
        item("m_bauteil_leistungsklasse", "&Leistungsklasse"),
        feld("m_bauteil_bearbeiten", 0, "&Bearbeiten im Editor"),
        feld("m_bauteil_bearbeiten", 1, "&Klonen"),
        item("m_bauteil_loeschen", "&Löschen"),
        item("m_bauteil_selektionaus", "&Selektion abwählen"),
        item("m_bauteil_selektionan", "Sele&ktieren"),
        item("m_zurückzumHauptdach", "&zurück zum Hauptdach", {}, false),
        trenner("m_sep4"),
        item("m_bauteiMontage", "&Montage"),
        item("m_bauteiMontageInfo", "&Montageinfo"),
        item("m_bauteiMontageGruppeZusammenfassen", "&Als neue Montagegruppe zusammenfassen"),
        item("m_bauteil_MontagegruppeSelektieren", "&Montagegruppe komplett selektieren"),
        item("m_bauteil_MontagegruppeModuleSelektieren", "&Module der Montagegruppe selektieren"),
        item("m_dach_montageteiledergruppeloeschen", "&Montageteile dieser Gruppe löschen"),
        item("m_statik", "&Statik der Gruppe berechnen"),
        item("m_statikAlleGruppen", "&Statik aller Gruppen berechnen"),
        trenner("m_sep8"),
        item("m_bauteil_undo", "&Undo"),
        item("m_bauteil_redo", "&Redo"),
        menue("m_bauteil_ansicht", "&Ansicht", {
            feld("m_bauteil_zoomin", 0, "&Ansicht zentrieren"),
            feld("m_bauteil_zoomin", 1, "&Zoom in", strg(Qt::Key_Z)),
            feld("m_bauteil_zoomin", 2, "&Zoom out"),
            feld("m_bauteil_zoomin", 3, "&Ganzes Dach zeigen", strg(Qt::Key_G)),
            feld("m_bauteil_zoomin", 4, "&Stark Zoom in ", strg(Qt::Key_S)),
        }),
        trenner("m_sep6"),
        item("m_bauteil_sperren", "&sperren/entsperren"),
        item("m_bauteil_einziges", "&Einziges Bauteil auf Layer - übrige löschen"),
        menue("m_bauteil_klonen", "&Klonen", {
            menue("m_bauteil_anzahl", "&Anzahl", anzahl),
            feld("m_bauteil_doppeln", 0, "&doppeln"),
            feld("m_bauteil_doppeln", 1, "+ &links"),
            feld("m_bauteil_doppeln", 2, "+ &oben"),
            feld("m_bauteil_doppeln", 3, "&+ rechts"),
            feld("m_bauteil_doppeln", 4, "+ &unten"),
        }),
        item("m_bauteil_teilvertikal", "&Vertikal aufteilen"),
        item("m_bauteil_teilhorizontal", "&Horizontal aufteilen"),
        item("m_bauteil_maxverteilen", "&Maximal auf Dach/Zielfläche verteilen", strg(Qt::Key_M)),
        menue("m_bauteil_layerundsichtbarkeit", "&Layer und Sichtbarkeit", {
            item("m_bauteil_nachvorne", "&Bauteil nach vorne"),
            item("m_bauteil_nachhinten", "&Bauteil nach hinten"),
            item("m_bauteil_neuordnen", "&Sichtbarkeit neu ordnen"),
            item("m_bauteil_einzigesauflayer", "&Einziges Bauteil auf Layer", strg(Qt::Key_E)),
            item("m_bauteil_Layerkomplettlöschen", "&Layer komplett löschen"),
            item("m_bauteil_Layerselektieren", "&Layer selektieren", strg(Qt::Key_L)),
            item("m_bauteil_Allesdeselektieren", "&Alles deselektieren"),
            item("m_bauteil_Layernachoben", "&Layer nach oben holen"),
            item("m_bauteil_Layerunsichtbar", "&Layer unsichtbar"),
            item("m_bauteil_Layernormal", "&Layer normal"),
            item("m_bauteil_LayerAlleAn", "&Layer alle an"),
            item("m_bauteil_LayerSperren", "&Layer sperren"),
        }),
        menue("m_dach_dreieck", "&Form in Dreieck ändern", {
            feld("m_datei_indreieck", 0, "&In Dreieck links oben frei"),
            feld("m_datei_indreieck", 1, "&In Dreieck rechts oben frei"),
            feld("m_datei_indreieck", 2, "&In Dreieck links unten frei"),
            feld("m_datei_indreieck", 3, "&In Dreieck rechts unten frei"),
            feld("m_datei_indreieck", 4, "&In Rahmen wandeln"),
            feld("m_datei_indreieck", 5, "&Benutzerdefinierte Form"),
            item("m_datei_keindreieck", "&wieder zurückwandeln in Rechteck"),
        }),
        menue("m_bauteil_justieren", "Justieren", {
            feld("m_dach_justieren", 0, "&Justieren Größe + Raster"),
            feld("m_dach_justieren", 1, "&Justieren Größe + Raster sehr eng"),
            feld("m_dach_justieren", 2, "&Justieren ohne Größenänderung"),
            feld("m_dach_justieren", 3, "&Größe justieren"),
            feld("m_dach_justieren", 4, "&Abstand an Nachbar ausrichten"),
            feld("m_dach_justieren", 5, "&Bauteile sind justiert"),
        }),
        trenner("m_sep5"),
        item("m_extras_zeigeBauteilPlan", "&Zeige Bauteilplan"),
    }));

    // The first three entries start hidden, among them the one that carries Ctrl+A. The command
    // for the statics of all groups also appears in the component menu; the 2 at the end of the
    // name here keeps the two entries apart. The indexes of m_zeiglast match the numbers that the
    // load buttons pass on.
    m.push_back(menue("m_montage", "&Montage", {
        item("m_montageGruppenFreigaben", "&Komplette Montage aller Gruppen neu vornehmen", {}, false),
        item("m_montageautomatik", "&Gruppe Automatisch montieren", strg(Qt::Key_A), false),
        item("m_montagevollautomatik", "&Gruppe Vollautomatisch montieren", {}, false),
        item("m_montageGruppenZaubern", "&Automatisch Montagegruppen bilden"),
        item("m_montageAlleGruppenMontieren", "&Alle Montagegruppen montieren"),
        item("m_montagealleteileloeschen", "&Alle Montageteile löschen"),
        item("m_montageteileManuellNeuGruppieren", "&Manuelle Montageteile neu gruppieren"),
        item("m_machstatik", "&Statik für Montagegruppe berechnen"),
        item("m_statikAlleGruppen2", "Statik &aller Montagegruppen berechnen"),
        item("m_statikfensterzeigen", "&Statikfenster zeigen"),
        menue("m_montage_zeiglast", "&Zeig Lastflächen", {
            feld("m_zeiglast", 0, "&Resultierende"),
            feld("m_zeiglast", 1, "0 Grad Anströmrichtung"),
            feld("m_zeiglast", 2, "90 Grad Anströmrichtung"),
            feld("m_zeiglast", 3, "180 Grad Anströmrichtung"),
            feld("m_zeiglast", 4, "270 Grad Anströmrichtung"),
        }),
    }));

    // Five places for components, counted from 0 in the index and from 1 in the caption: index 0
    // reads "Bauteil 1". The handler reads the number from the caption, so the text is data here
    // and not just a label.
    std::vector<E> editor;
    for (int i = 0; i < 5; ++i)
        editor.push_back(feld("m_editor_bauteil", i, ("&Bauteil " + QByteArray::number(i + 1)).constData()));
    // Hidden at first, like the extras, toolbox and function key menus below.
    m.push_back(menue("m_editor", "&Editor", editor, false));

    // The indexes 0 to 5 are the cases of the handler registered for m_extra: 3 closes all flips
    // and 4 opens them. Number 5 is hidden on its own account as well, so showing the menu does
    // not reveal it.
    m.push_back(menue("m_extras", "E&xtras", {
        feld("m_extra", 0, "&Puffer freigeben"),
        feld("m_extra", 1, "&Pufferbilder ->0"),
        feld("m_extra", 2, "&alle Puffer Reset"),
        feld("m_extra", 3, "&Alle Flips schließen"),
        feld("m_extra", 4, "&Alle Flips öffnen"),
        feld("m_extra", 5, "Testformular", {}, false),
    }, false));

    m.push_back(menue("m_info", "&Info", {
        item("m_info1", "&über Tegrion"),
        item("m_info2", "&Nutzungsbedingungen"),
        item("m_info3", "&Anzugs-Drehmomente"),
    }));

    // A single numbered entry, so its full name is "m_toolbox_1(0)"; the 1 belongs to the name and
    // the 0 is the index.
    m.push_back(menue("m_toolbox", "&Toolbox", {
        feld("m_toolbox_1", 0, "&1.Element"),
    }, false));

    std::vector<E> tasten;
    // Counts from 1 so that the index equals the number of the key, which the handler uses
    // directly as its position in the key table.
    for (int i = 1; i <= 12; ++i) {
        // The tenth item answers Ctrl+F1; F10 itself stays free.
        const QKeySequence taste = i == 10 ? QKeySequence(Qt::CTRL | Qt::Key_F1)
                                           : QKeySequence(Qt::Key_F1 + (i - 1));
        // Qt numbers the function keys consecutively, so i = 5 gives Key_F1 + 4, which is F5. The
        // caption of the tenth still says F10 although its shortcut differs.
        tasten.push_back(feld("m_f", i, ("&F" + QByteArray::number(i)).constData(), taste));
    }
    m.push_back(menue("m_funktionstasten", "&Funktionstasten", tasten, false));

    return m;
}

} // namespace

// Gives access to the one tree. The reference stays valid until the program ends, and since the
// tree is constant, changes while the program runs, such as a new caption, have to be made on the
// actions and not here.
const std::vector<MenuEintrag>& menuBaum()
{
    // Built on the first call and not at program start, and the language guarantees that this
    // happens once even if several threads ask at the same time.
    static const std::vector<MenuEintrag> baum = baue();
    return baum;
}

} // namespace app
