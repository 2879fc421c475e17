#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The shared state of loads and statics: the wind table of the roof kind, the zones and load
// areas of the current roof, the working values of a statics run and its verdict. One UI thread
// reads and changes it in place.
namespace statics {

// One row of a roof kind's wind table (settings\dach_<kind>.par), in the record's field order;
// the file has the two suction columns the other way round.
struct DachParameterZeile {
    int32_t Richtung = 0;     // direction key 0, 90 or 180
    QString Parametertyp;     // matched against the roof's VariablenTyp
    float Winkel = 0;         // pitch, or the flat-roof parameter, at which the row applies
    QString Zone;             // zone name as the builders spell it
    float Druck = 0;
    float Sog1 = 0;
    float Sog10 = 0;
};

// A row of the wind table that was refused because a number in it cannot be read or is not
// finite: its line in the file and what of it names the zone it was meant for, so that a zone
// left without its row is told apart from a zone the table never had.
struct VerworfeneZeile {
    int32_t Zeile = 0;          // line of the file, from 1
    bool mitRichtung = false;   // the direction key could be read
    int32_t Richtung = 0;
    QString Parametertyp;
    QString Zone;
};

// One wind zone or one load area: a named rectangle of the roof face in millimetres (right and
// bottom exclusive) and its three coefficients, 0 until the statics give them. A load area's
// name is its grid letter, extended by the zones that govern it.
struct Lastzone {
    QString Name;
    int32_t Richtung = 0;   // wind direction 0, 90, 180 or 270; 0 for a load area
    RECTL Rechteck;
    float Druck = 0;
    float Sog10 = 0;
    float Sog1 = 0;
};

// Why a load came out as 0 while the site asked for one. A zero load and a missing input must
// not look alike in the results, so the computations record which input made the value 0.
enum class NullGrund : uint8_t {
    Keiner,               // the value is what the site and roof give (0 only when they say so)
    WindzoneFehlt,        // wind zone empty, no number or 0
    WindzoneUngueltig,    // wind zone outside 0 to 4
    GelaendeUngueltig,    // terrain category none of 0, 1, 2
    HoeheUeber300m,       // building higher than 300 m (the simplified rule does not reach it)
    SchneezoneUnbekannt,  // snow zone none of "1", "1a", "2", "2a", "3"
};

// What the statics need of windows and of other folders; each window's installer fills its
// entry at start-up. The stand-ins do nothing, so a run without windows (tests, benchmarks)
// computes and writes its file all the same.
struct Dienste {
    // The statics window after a run: shown without blocking, its tabs rebuilt, the group
    // shown, then minimised, so the user finds it on the bar.
    std::function<void()> zeigeFStatik = [] {};
    std::function<void()> generateTabs = [] {};
    std::function<void(int32_t G)> showUp = [](int32_t) {};
    std::function<void()> minimiereFStatik = [] {};
    // The main window's bar button "Statik" blinks, and the lower bar with it (doBlink(1)).
    std::function<void(bool)> setBlinking = [](bool) {};
    std::function<void(int)> doBlink = [](int) {};
};

// The working values of one statics run (kN/m², μ and cosA pure numbers) and why a load is 0.
struct Laufwerte {
    float qz = 0;
    float sk = 0;
    float mu = 0;
    float s = 0;
    float sD = 0;
    float cosA = 0;
    NullGrund qzGrund = NullGrund::Keiner;
    NullGrund skGrund = NullGrund::Keiner;
    // The run rests on one of our shipped sample files (a wind table or the location
    // database): its verdict is computed all the same, but it is no proof.
    bool beispielwerte = false;
};

struct State {
    // Reference velocity pressure of wind zones 1 to 4 in kN/m²; entry 0 stays 0. The start-up
    // fills it, and every velocity-pressure computation writes it again.
    std::array<float, 5> WindzonenStaudruck{};

    // The wind table last read, rows 1..AnzahlDachParameter in file order; element 0 unused.
    std::vector<DachParameterZeile> DachParameter = std::vector<DachParameterZeile>(1);
    int32_t AnzahlDachParameter = 0;
    // The file it came from (bare name), whether its first line marks it as our sample, the
    // rows it refused, and why it gave no rows at all (empty when it gave some).
    QString DachParameterDatei;
    bool DachParameterBeispiel = false;
    std::vector<VerworfeneZeile> DachParameterVerworfen;
    QString DachParameterFehler;

    // The zones and load areas of the last build, records 1..count; element 0 unused. They
    // belong to the roof they were built for (ZonenDachFolge, project::State::DachFolge):
    // once another roof took the desk, zonenDesAktuellenDachs() empties them.
    std::vector<Lastzone> Windzonen = std::vector<Lastzone>(1);
    int32_t AnzahlWindzonen = 0;
    std::vector<Lastzone> Lastflaechen = std::vector<Lastzone>(1);
    int32_t AnzahlLastflaechen = 0;
    uint64_t ZonenDachFolge = 0;

    Laufwerte lauf;

    // The verdict of the last statics run that reached its hooks; the verdict window shows it.
    QString StatikMeldung;
};

State& state();
Dienste& dienste();

// Empties the zones and load areas and gives them to the current roof: a statics run does
// this before it builds them, so that a run that stops early leaves none of an earlier build.
void leereZonen();
// The zones and load areas as the current roof's: emptied when they were built for another
// roof. True when the current roof has load areas or zones to show.
bool zonenDesAktuellenDachs();
// Back to a fresh start (tests); the services stay.
void resetState();
// Back to the stand-ins (tests).
void resetDienste();

} // namespace statics
