#pragma once
#include "reports/PlanAbbildung.h"
#include "reports/PlanSetup.h"
#include <QImage>
#include <QSizeF>
#include <array>
#include <cstdint>
#include <functional>

namespace reports {

class DrawingSurface;

// What the renderer reads of the plan window. The window installs these while it exists; the
// stand-ins take the set-up's layer switches, have no logo, picture or progress strip, so the
// renderer also runs (onto the printer or a given surface) before the window exists.
struct PlanDienste {
    // The layer box Check3(layer): whether the layer is drawn. Empty: aktSetup.LayerAn.
    std::function<bool(int layer)> layerAn;
    // The logo picture Picture3. Empty: no logo.
    std::function<QImage()> logo;
    // The progress strip Picture2: cleared with the scale 0..n, filled up to a.
    std::function<void(int32_t n)> fortschrittLeeren;
    std::function<void(int32_t a)> fortschritt;
    // The plan picture PBlue as the screen target; null when there is none.
    std::function<DrawingSurface*()> bild;
    // The plan picture's scale size in twips: the free text fields are stored in it.
    std::function<QSizeF()> bildGroesse;
};

// The component plan's shared state; one UI thread changes it in place.
struct PlanState {
    // Slot n is the content of settings\Plan<n>.ini; the window uses 1 to 5, 0 is "none chosen".
    std::array<PlanSetup, 6> PlanSetups{};
    PlanSetup aktSetup;
    // Plan colours 0x00BBGGRR: one per layer 0 to 12, and the six text colours 1 to 6 (0 unused).
    // One copy for the whole program; every set-up file carries it.
    std::array<int32_t, 13> BC{};
    std::array<int32_t, 7> FC{};
    PlanAbbildung abbildung;
    PlanDienste dienste;
};

PlanState& plan();
// Everything zero again (tests).
void resetPlan();

} // namespace reports
