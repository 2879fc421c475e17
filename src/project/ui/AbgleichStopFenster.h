#pragma once
#include <QWidget>
#include <cstdint>

class QPushButton;

namespace app {

// The STOP button of a long run (the project-wide refresh): a small tool window shown while
// the run lasts. Pressing it sets the stop flag that the run polls after each roof.
class AbgleichStopFenster : public QWidget {
    Q_OBJECT
public:
    explicit AbgleichStopFenster(QWidget* parent = nullptr);

    void Command2_Click();

    QPushButton* Command2 = nullptr;   // "STOP"
    // StopGedrueckt: set by the button, cleared at the end of the run.
    int16_t StopGedrueckt = 0;
};

// Installs the window as the STOP button of the project-wide refresh (shown and hidden by the
// run, its flag polled and cleared there).
void installiereAbgleichStop(QWidget* parent = nullptr);

} // namespace app
