#pragma once
#include <QString>
#include <cstdint>

namespace project {

// One roof: lengths in millimetres on the roof, angles in degrees. The field types keep the
// widths of the roof file's values (16-bit Integer, 32-bit Long, Single, Byte).
struct Dach {
    uint8_t Lastok = 0;                 // 1 once the statics of the roof have been computed
    int32_t IdCount = 0;                // running counter for new component Ids
    int32_t Firstbreite = 0;            // ridge width of a hipped roof
    int32_t HauptDachNummer = 0;        // main roof of a secondary roof, else 0
    int32_t Gruppemax = 0;              // highest mounting group (not stored)
    int32_t DachNummer = 0;             // 0: no roof current; -1: roof file missing at load
    QString Name;
    QString Bemerkung;
    int32_t DachXmm = 0;
    int32_t DachYmm = 0;
    int16_t Dirty = 0;                  // unsaved changes (not stored)
    int16_t DirtyStatistik = 0;         // statistics must be recomputed (not stored)
    QString Bildname;
    QString Iconname;
    QString DachArt;                    // "Flach", "Pult", "Sattel", "Trog", "Walm"
    int32_t DeskXmm = 0;
    int32_t DeskYmm = 0;
    int32_t ZeroXmm = 0;
    int32_t ZeroYmm = 0;
    int16_t Pfetten = 0;                // 0 rafter roof, 1 purlin roof
    int16_t PfettenAuto = 0;
    int16_t PfettenAutoDontMittel = 0;  // not stored
    int32_t PfettenDistanz = 0;
    int32_t PfettenBauteilnr = 0;       // not stored
    int32_t PfettenStart = 0;
    int32_t GebaeudeHoehe = 0;
    int32_t GebaeudeTiefe = 0;
    float Dachwinkel = 0;
    float Dachwinkel90 = 0;
    float Dachwinkel180 = 0;
    float Dachwinkel270 = 0;
    int16_t Schneefang = 0;
    QString VariablenTyp;
    int32_t Eindeckungsart = 0;         // 0 tiles, 1 sheet on purlins, 2 sheet with sheet screws
    int32_t TrapezDistanz = 0;
    int32_t TrapezStart = 0;
    int32_t TrapezAuto = 0;             // not stored
    int32_t MontageLinieBauteilnr = 0;  // not stored
    int32_t Suedabweichung = 0;
    QString Bearbeiter;
    QString Ersteller;
    int32_t Power = 0;                  // written, not read
    float ModulFlaeche = 0;             // not stored
    int16_t FPlanung = 0;
    int16_t FMontage = 0;
    int16_t FAngebot = 0;
    int16_t FErledigt = 0;
    QString TPlanung;
    QString TMontage;
    QString TAngebot;
    QString TErledigt;
    int16_t Quicksave = 0;              // read, not written

    bool operator==(const Dach&) const = default;
};

// Building height and depth that a roof file without them stands for.
constexpr int32_t StandardGebaeudeHoehe = 10000;
constexpr int32_t StandardGebaeudeTiefe = 8000;

} // namespace project
