#pragma once
#include "MountingState.h"
#include <QString>
#include <cstdint>
#include <vector>

// The step pipeline of a mounting run: which mounting steps run, in which order and with
// which arguments, decided by the mounting type, the roof covering and the roof structure
// alone. The decision is a plan of steps (montagePlan), so it can be read and tested without
// running anything; montageSchritte runs the plan of the request on the roof.
namespace mounting {

enum class SchrittArt {
    HoehenS,   // H-S: rail heights from the modules' top and bottom edges
    HoehenW,   // H-W: from the left and right edges
    Trapez,    // T-a: heights snapped to mounting lines (a 1) or supports (a 2)
    Quer,      // full-length rails across
    Laengs,    // full-length rails up the roof
    Sperr,     // Sperr(a): rails of layer a cut out of blocking areas
    HS,        // HS(a): upper rails cut at supports of layer a
    HSF,       // HSF(a): the same, listing the free fields
    HF,        // upper rails across cut at free spacing
    VF,        // upper rails up cut at free spacing
    VP,        // upper rails up cut at the purlins
    VPP,       // upper rails up cut at imaginary purlins
    V8,        // V8(a, b): lower rails up cut at supports of layer a, tolerance b
    H8,        // H8(a): lower rails across cut at supports of layer a
    LS,        // LS(a): lower rails along the supports of layer a
    LF,        // lower rails up on the free fields
    QF,        // lower rails across on the free fields
    QP,        // lower rails across on the purlins
    SW,        // lower rails up cut at the upper rails
    WS,        // lower rails across cut at the upper rails
    K,         // K(a, b, c): hooks at crossings of layer a with layer b, purlin rule c
    KA,        // KA(a): hooks along the rails of layer a
    PhantasiepfettenWeg,   // the imaginary purlins deleted
    Pause,     // the step pause
    Klemmen,   // clamps: edge Id, inner Id, inset a
    Schrauben, // screws or connectors: Id
};

struct Schritt {
    SchrittArt art = SchrittArt::Pause;
    int32_t a = 0, b = 0, c = 0;
    QString id1, id2;
    // The step as the plan tables write it, e.g. "HS(1)", "K(1,4,0)", "▸".
    QString text() const;
};

// What the plan depends on.
struct PlanLage {
    int32_t typ = 0;           // mounting type 1 to 11
    int32_t eindeckung = 0;    // roof covering 0, 1 or 2
    int32_t pfetten = 0;       // 0 rafter roof, 1 purlin roof
    int32_t trapezDistanz = 0; // the roof's TrapezDistanz
    int32_t q = 0;             // 1 when the roof's mounting line runs up the roof ("R1")
    int32_t randabstand = 0;   // the request's Randabstand
    QString variante;          // the request's system variant
    bool befestiger = true;    // clamps and screws are placed ("Befestiger ja")
};

// The steps in order, pauses included; a type outside 1 to 11 or a covering outside 0 to 2
// runs no step (screws are still chosen by the variant).
std::vector<Schritt> montagePlan(const PlanLage& lage);

// The texts of a plan, joined by ", " (tests and traces).
QString planText(const std::vector<Schritt>& plan);

// The run's step service: runs the plan of the request Montageparameter on the current roof
// for the run's group: the values every step shares are set up first (ydiff, the cut limits,
// off 30, empty heights and free fields); in step mode every pause redraws and waits for
// "weiter...". Step failures are not caught here: the run that calls it restores the roof.
void montageSchritte(const Montagelauf& lauf);

// The run's step service as the start-up installs it: montageSchritte, then a failure when
// the plan lays rails or places hooks and none of them came onto the roof. A mounting that
// holds nothing must not be stamped mounted, saved and given a verdict: the run stops through
// its guard with the reason (a std::runtime_error with the German text).
void montageSchritteGeprueft(const Montagelauf& lauf);

} // namespace mounting
