#pragma once
#include <QPoint>
#include <QString>
#include <functional>

class QDrag;

namespace controls {

// Twips per pixel, both ways: the own controls measure their own sizes in twips, their
// placement and inner scale in pixels.
constexpr int TwipsProPixel = 15;

// The module-level state of the own controls.
struct State {
    // Receives the "F:" texts of the controls' failure sink. Empty: the texts are discarded,
    // as the controls do; tests install a recorder.
    std::function<void(const QString&)> fehlerAufzeichner;
    // Where the pointer is, in screen pixels. Empty: the real cursor; tests put it somewhere.
    std::function<QPoint()> zeigerPosition;
    // Runs a drag the controls started. Empty: QDrag::exec with the allowed actions; tests
    // record the drag instead of entering the drag loop.
    std::function<void(QDrag&, Qt::DropActions)> ziehen;
};

State& state();
// Back to a fresh start (tests).
void resetState();

// The failure sink of the own controls: hands the text to the recorder, if one is installed.
void meldeFehler(const QString& text);

// The pointer position in screen pixels (through state().zeigerPosition).
QPoint zeigerPosition();

} // namespace controls
