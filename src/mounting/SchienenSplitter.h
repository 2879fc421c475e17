#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// The rail splitter: a rail laid over the whole roof is shortened to reach from the support
// before the first module to the support after the last one, and cut wherever two or more
// supports lie between the end of one module and the start of the next. The rail itself
// becomes the first piece; every further piece is appended as a copy of it, with its desk
// image but without an undo entry or a component-list line (the mounting run redraws at its
// end).
namespace mounting {

// One cut mark on a rail: where a module starts ("M1") or ends ("M0") or where the rail crosses
// a support ("S"), along the rail's direction, with the support's width (0: centre only).
struct Schnittmarke {
    int32_t Pos = 0;
    QString Art;
    int32_t Breite = 0;
};

// Where the walk is between two marks.
enum class SplitPhase { Offen, NachModulStart, NachModulEnde };
enum class MarkenArt { Stuetze, ModulStart, ModulEnde };

// The state of one splitter walk; the overhang rules read and change it.
struct SplitLauf {
    bool achseX = true;
    int32_t schiene = 0;          // the rail's index in Bauteile
    int32_t UeberstandMax = 0;
    int32_t kragmax = 0;
    int32_t off = 0;
    // The marks in walk order 1 to n (sorted, neighbouring duplicates dropped); entry 0 is the
    // empty mark at position 0 that the rules read when they look back before the first.
    std::vector<Schnittmarke> m;
    int32_t i = 0;                // the mark being walked
    int32_t start = 0;
    int32_t ende = 0;
    SplitPhase phase = SplitPhase::Offen;
    MarkenArt vorige = MarkenArt::Stuetze;
    bool modulGesehen = false;
    bool ersteGegeben = false;
    int32_t startsSeitSchnitt = 0;
    int32_t stuetzenSeitStart = 0;   // along X only
    int32_t letzteStuetze = 0;       // along X only; 0: none yet

    // Mark k of the walk; k below 0 reads the empty mark, as k = 0 does.
    const Schnittmarke& marke(int32_t k) const;
};

// Splits rail `schiene` (1-based index in Bauteile) that runs along X (PosX, Istbreite), resp.
// along Y (PosY, Isthoehe), at the marks 1 to anzahl of `marken` (entry 0 stays empty; the list
// is not changed). Marks are walked in ascending order of Pos, a module start counting 1 mm
// later, marks with equal keys in their input order. Every step runs under its own handler:
// a failure is logged "F:SplitBauteilX " / "F:SplitBauteilY " and the walk goes on.
void SplitBauteilX(int32_t schiene, const std::vector<Schnittmarke>& marken, int32_t anzahl,
                   int32_t UeberstandMax, int32_t kragmax, int32_t off);
void SplitBauteilY(int32_t schiene, const std::vector<Schnittmarke>& marken, int32_t anzahl,
                   int32_t UeberstandMax, int32_t kragmax, int32_t off);

// The walk order: indices 1 to anzahl of `marken` sorted by Pos (+1 for "M1"), stable.
std::vector<int32_t> schnittmarkenOrdnung(const std::vector<Schnittmarke>& marken, int32_t anzahl);

} // namespace mounting
