#pragma once
#include <array>
#include <cstdint>

namespace core {

// One colour of the side panels as red, green and blue (0..255 each).
struct PanelRGB {
    int16_t rot = 0;
    int16_t gruen = 0;
    int16_t blau = 0;
};

// The colours the side panels take: seven colours, 21 Integers, in this order. The colour-set
// text of the settings holds the first six (LabelColor is not part of it).
struct Panelfarben {
    PanelRGB GradientStartColor;
    PanelRGB GradientStartColor2;
    PanelRGB GradientStartColor3;
    PanelRGB GradientEndColor;
    PanelRGB GradientEndColor2;
    PanelRGB GradientEndColor3;
    PanelRGB LabelColor;
};

// The seven colours in the order of the colour-set text and of the colour-set editor's rows:
// start 1, end 1, start 2, end 2, start 3, end 3, then the title text (not in the text).
std::array<PanelRGB*, 7> farbsetFolge(Panelfarben& p);

// The shared panel colours of the main window.
Panelfarben& panelfarben();
// All 21 values back to 0 (tests).
void resetPanelfarben();

// The default panel colours: the six gradient colours; LabelColor stays as it is.
void startColors();

} // namespace core
