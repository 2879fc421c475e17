#pragma once
#include <QString>
#include <functional>

namespace controls {

// Twips per pixel, both ways: the own controls measure their own sizes in twips, their
// placement and inner scale in pixels.
constexpr int TwipsProPixel = 15;

// The module-level state of the own controls.
struct State {
    // Receives the "F:" texts of the controls' failure sink. Empty: the texts are discarded,
    // as the controls do; tests install a recorder.
    std::function<void(const QString&)> fehlerAufzeichner;
};

State& state();
// Back to a fresh start (tests).
void resetState();

// The failure sink of the own controls: hands the text to the recorder, if one is installed.
void meldeFehler(const QString& text);

} // namespace controls
