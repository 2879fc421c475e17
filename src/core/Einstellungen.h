#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>

namespace core {

// The colour-set text that stands for the default panel colours.
inline const QString FarbsetStandard = QStringLiteral("93/81/84/31/27/28/89/69/19/251/182/0/44/44/44/66/66/66/");
// The settings file in the working folder.
inline const QString EinstellungsDatei = QStringLiteral("tegrion4.ini");

// The program settings of the settings file that live in shared variables, with the values
// they have before the file is read. The raster boxes, the background scroll bars, the three
// label options and the crosshair box live in the options model (OptionenModell.h).
struct Einstellungen {
    // Data folder in front of projekte\, bauteile\, settings\ and pictures\; empty = working
    // folder; when set it ends with a folder separator.
    QString NetzWerkPfad;
    // Personal identifier of a network user: selects the per-user toolbox definition.
    QString UserToolDef;
    int32_t ModulLuftX = 20;     // gaps between modules, mm
    int32_t ModulLuftY = 30;
    int32_t GruppenLuftX = 50;   // gaps between mounting groups, mm
    int32_t GruppenLuftY = 50;
    QString TPar;                // kept as read and written back
    int16_t ImmerSchnellSichern = 1;
    int16_t SaveMethodeNeu = 1;
    QString FARBSET = FarbsetStandard;
    int32_t Backcolor = 12632256;   // light grey, R = G = B = 192
    int16_t Farbindex = 0;
    int16_t Kachelindex = 0;
    int32_t LastServerListVersion = 0;
    int32_t Fadenkreuz = 0;
    // 1 while the debug event log is written; not saved.
    int16_t DebugDateiAn = 0;
    // File the event log goes to once it was started; empty = not started. Not saved.
    QString EreignisLogDatei;
    // That file refused a line, told once until it takes one again. Not saved.
    bool EreignisLogVerweigert = false;
};

Einstellungen& einstellungen();
// Back to the values before reading (tests).
void resetEinstellungen();

// Reads the settings file into the settings and the options model, then sets up the side
// panels and the option labels and checks the data folder. False when the data folder holds
// no component files and the user did not fix it: the start-up must end at once then.
bool LadeEinstellungen();
// Writes the settings file (folder "settings" created first), then the panel layout table.
// False when the settings file could not be written (the old file stays).
bool SaveEinstellungen();
// Applies the lines of a settings file to the settings and the options model (the reading
// part of LadeEinstellungen): a known key takes its value, anything else changes nothing.
void leseEinstellungsZeilen(const QStringList& zeilen);
// The lines of the settings file as SaveEinstellungen writes them, FARBSET as it stands.
QStringList einstellungsZeilen();

// Directs the event log into a file (appended, one line per event).
void starteEreignisLog(const QString& datei);
// Writes one event into the log when it was started, appended as a save finds its file
// (platform::haengeAnDatei). A refused line is told once, as the protocol line
// "F:schreibeEreignis:" + the file + ": " + the reason, until the file takes a line again.
void schreibeEreignis(const QString& text);

} // namespace core
