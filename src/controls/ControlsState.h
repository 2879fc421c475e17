#pragma once
#include <QPoint>
#include <QString>
#include <cstdint>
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
    // Where the pointer is, in screen pixels. Empty: the window system is asked; tests put it
    // somewhere (and count the questions).
    std::function<QPoint()> zeigerPosition;
    // The pointer as last asked, for the polls (Zeigerwache.h).
    struct Zeigerstand {
        bool wache = false;      // the watch of the window system's events runs
        bool veraltet = true;    // a pointer or window event came since the last question
        uint32_t stand = 0;      // counts those events
        QPoint position;         // the last answer, screen pixels
    } zeiger;
    // Runs a drag the controls started. Empty: QDrag::exec with the allowed actions; tests
    // record the drag instead of entering the drag loop.
    std::function<void(QDrag&, Qt::DropActions)> ziehen;
};

State& state();
// Back to a fresh start (tests).
void resetState();

// The failure sink of the own controls: hands the text to the recorder, if one is installed.
void meldeFehler(const QString& text);

// The pointer position in screen pixels, asked of the window system now (through
// state().zeigerPosition); the answer stands for the polls (Zeigerwache.h).
QPoint zeigerPosition();

} // namespace controls
