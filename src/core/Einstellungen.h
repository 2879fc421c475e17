#pragma once
#include <QString>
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
};

Einstellungen& einstellungen();
// Back to the values before reading (tests).
void resetEinstellungen();

} // namespace core
