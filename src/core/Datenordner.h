#pragma once
#include <QString>
#include <functional>

namespace core {

// Texts of the data-folder options.
namespace datenordnertext {
inline const QString PfadOk = QStringLiteral("Pfad ok");
inline const QString PfadUngueltig = QStringLiteral("ungültiger Pfad");
inline const QString KeinOrdnerEingabe = QStringLiteral(
    "Dieser Pfad ist kein gültiger Tegrion Ordner !\nEs fehlt zB der Unterordner Bauteile ...\n"
    "Installieren Sie am besten zuerst das Programm auf dem Ziellaufwerk , damit die notwendigen "
    "Ordner vorhanden sind !");
inline const QString SucheHinweis =
    QStringLiteral("Suchen Sie nun das Tegrion Verzeichnis und klicken darin eine BELIEBIGE Datei an !");
inline const QString SucheOk = QStringLiteral("Ja - das scheint ein gültiges Tegrion Verzeichnis zu sein !");
inline const QString SucheUngueltig = QStringLiteral("Dieses Verzeichnis ist kein gültiges Tegrion Verzeichnis !");
inline const QString NeuStarten = QStringLiteral("Bitte starten Sie nun Tegrion ...");
inline const QString DebugDatei = QStringLiteral("tegrion.pro");
} // namespace datenordnertext

// Whether the folder (ending with a separator, or empty for the working folder) holds at
// least one component file BAUTEILE\*.bau, in any letter case. A lookup that fails is no.
bool istDatenordner(const QString& ordner);

// Whether the text ends with a folder separator ("\" or "/").
bool endetMitTrenner(const QString& text);

// A typed data folder: an empty text stays empty; a missing end separator gets "\"; a text
// of only "\" becomes empty.
QString datenordnerAusEingabe(const QString& text);

// The data folder of a picked file: the path up to its last separator; a file picked in one
// of the data folder's subfolders pictures, projekte, bauteile or settings leads to the data
// folder itself. The letter case is kept.
QString datenordnerAusDatei(const QString& datei);

// Start-up check of the data folder: an empty folder or one with component files passes.
// Otherwise the splash is hidden, the user is told and offered the data-folder dialog until
// the folder passes; when the dialog is cancelled the user is asked to start again and the
// result is false: the program must end at once, without its shut-down steps.
bool pruefeDatenpfad();

// The data-folder options dialog ("Netzwerk") without its window: the values its controls
// show and what its buttons do. The form shows these fields and calls the handlers.
class NetzwerkOptionen {
public:
    QString text1;        // data folder
    QString text2;        // user identifier
    int check1 = 0;       // debug log
    int check2 = 0;       // roofs saved in the quick form only
    int check3 = 0;       // new write method for network folders
    QString label3;       // verdict: "", "Pfad ok" or "ungültiger Pfad"
    QString pfadBeimOeffnen;

    // The form minimises itself before the library is reloaded.
    std::function<void()> minimieren;
    // The open-file dialog; defaults to the one of the program's services.
    std::function<QString(const QString&, const QString&, const QString&, int)> dateiDialog;

    // Form load: saves a changed roof, then takes the current settings into the controls.
    // False when the save failed or was stopped and the planner kept the changes: the form
    // does not open, so the data folder cannot change under the roof.
    bool laden();
    // A key in the folder box empties the verdict.
    void text1Taste() { label3.clear(); }
    // Leaving the folder box: separator added, folder checked.
    void text1VerliertFokus();
    // "?": the folder chosen by picking any file in it.
    void pfadSuchen();
    // "&OK": takes the entries over, writes the settings, reloads the library when the folder
    // changed. The form closes afterwards. The roof on the desk belongs to the old folder: it
    // is let go (saved or dropped by the planner when the form opened) before the folder changes.
    void ok();
    // "Reload Toolbox": reloads the library from the folder as it stands; entries are dropped.
    // The reload clears the desk: the roof is let go first.
    void reloadToolbox();
    // The debug-log box was clicked; wert is its new value.
    void check1Klick(int wert);
};

} // namespace core
