#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <array>
#include <cstdint>

// One set-up of the component plan: which layers are drawn and how, the grid, the font sizes,
// the rail displays, zoom and pan, the free texts and where they stand. The plan window shows
// the active one and keeps five in settings\Plan<n>.ini.
namespace reports {

// Layer slots carried by a set-up: layers 0 to 12 exist, 13 to 20 ride along in the file.
constexpr int PlanLayerSlots = 21;

struct PlanSetup {
    int16_t Raster = 0;            // draw the grid
    int32_t RasterWidth = 0;       // grid spacing in mm
    int32_t RasterWidthText = 0;   // spacing of the grid labels in mm
    // Points: component numbers, distances, scale, free texts 1 to 3.
    int16_t PrintFontSize = 0;
    int16_t PrintFontSize2 = 0;
    int16_t PrintFontSize3 = 0;
    int16_t PrintFontSize4 = 0;
    int16_t PrintFontSize5 = 0;
    int16_t PrintFontSize6 = 0;
    // Distance labels shown: horizontal from left/right, vertical from left/right; 0 all.
    std::array<int16_t, 4> DistanzZeig{};
    std::array<int16_t, PlanLayerSlots> ZeigXy{};
    std::array<int16_t, PlanLayerSlots> ZeigNummer{};
    int16_t ZeigFlaeche = 0;
    int16_t ZeigFlaecheKreuz = 0;
    std::array<QString, PlanLayerSlots> Text{};   // abbreviation per layer
    float Zoom = 0;        // per cent of the page the plan fills
    float ZoomStart = 0;   // working value of a zoom drag, not stored
    std::array<int16_t, PlanLayerSlots> LayerAn{};
    int16_t BlackPrint = 0;
    std::array<int16_t, PlanLayerSlots> Dicke{};
    int16_t ZeigLaenge = 0;
    int16_t ZeigLaenge2 = 0;
    int16_t ZeigLaengeSw = 0;
    int32_t MinX = 0;
    int32_t MinY = 0;
    std::array<int16_t, PlanLayerSlots> UseMin{};
    int16_t YTausch = 0;
    // Free texts 1 to 3 (0..2) and the footer (3); slot 4 is never read or written.
    std::array<QString, 5> DruckText{};
    int32_t XOff = 0;
    int32_t YOff = 0;
    float Bildfaktor = 0;   // working value, not stored
    int16_t Textverteil = 0;
    RECTL TFeld1;
    RECTL TFeld2;
    RECTL TFeld3;
};

// The file of set-up n: NetzWerkPfad & "settings\Plan<n>.ini".
QString planSetupPfad(int n);

// Reads the set-up file n into PlanSetups(n), BC and FC. 1 when the file exists (whatever it
// holds), 0 when it does not; nothing changes then.
int LadePlanSetup(int n);

// Writes PlanSetups(n), BC and FC to the set-up file n, atomically. On failure the old file
// stays, the protocol gets "F:SavePlanSetup <reason>" and the user is told. True when written.
bool SavePlanSetup(int n);

// The lines SavePlanSetup writes; false with the reason when a text cannot be held by them.
bool planSetupZeilen(const PlanSetup& s, QStringList& zeilen, QString* fehler = nullptr);

// The set-up a plan starts from while none has been loaded or shown (a working folder without
// set-up files): grid 500 mm with labels every 2000 mm, every font at the 8 points a set-up file
// without font sizes reads, 96 % of the page, lines 1 wide, minimum sizes 100 mm, texts spread,
// and the layers the plan window switches on for a new set-up.
PlanSetup standardPlanSetup();
// True for the record as the program starts it: no font size and no zoom, nothing the plan
// could be drawn with.
bool istLeererPlanSetup(const PlanSetup& s);

// The default plan colours of every layer and text.
void setzePlanFarben();

} // namespace reports
