#pragma once
#include "core/Bauteil.h"
#include <QString>
#include <cstdint>

// Filling the roof, or the target area under the current module, with copies of that module:
// as many as fit beside each other at the module gaps, clear of everything that blocks
// modules (Sperrliste.h). Windowless: what the run needs of the window (STOP button, status,
// heartbeat, quick-info box, gap fields, event pump) goes through editing::state().dienste.
namespace editing {

namespace verteilen {
inline const QString KeinModul = QStringLiteral("Kein passendes Bauteil ausgewählt");
inline const QString SchrittNull = QStringLiteral(
    "Das Modul kann so nicht verteilt werden: Breite plus Luft X und Höhe plus Luft Y müssen größer als 0 sein.");
inline const QString Berechnen = QStringLiteral("Berechnen der Verteilung ...");
// The run ends as soon as the roof holds more components than this.
inline constexpr int32_t MaxBauteile = 20000;
} // namespace verteilen

// The most modules of breite x hoehe a distribution can lay on target ziel of a roof that holds
// anzahlBauteile components: as many as the target's area holds (laid modules never overlap),
// and no more than the run lays before it ends (MaxBauteile). The run makes room for them
// before its first place.
int64_t moeglicheModule(int32_t breite, int32_t hoehe, const RECTL& ziel, int32_t anzahlBauteile);

// A target area: a live component on the usable-area layer whose Stoertyp is 4.
bool istZielflaeche(const Bauteil& b);

// The first target area other than component k, in index order, whose rectangle overlaps
// k's (touching edges do not count); 0 when none.
int32_t decktZielFlaeche(int32_t k);

// The number of target areas on the roof.
int32_t countZielflaechen();

// Moves the candidate (editing::state().Kandidat) one step into b2: "R", "L", "O" or "U"
// (right, left, up, down) by its own size plus luft; any other direction keeps its place.
// Writes b2's PosX, PosY, Istbreite, Isthoehe and Rechteck; 1 when the new place lies
// entirely inside ziel (touching its edges), else 0.
int16_t schiebKandidat(const QString& richtung, int32_t luft, const RECTL& ziel);
int16_t schiebKandidat(char richtung, int32_t luft, const RECTL& ziel);

// "&Maximal auf Dach/Zielfläche verteilen": the current module (or the roof's only module
// when the current component is none) is copied into every free place of its grid over the
// target area, in phases that shift the grid by a 25th of the module until the gaps are
// filled. Each new module is an undo entry of its own; STOP ends the run after its phase.
void m_bauteil_maxverteilen_Click();

} // namespace editing
