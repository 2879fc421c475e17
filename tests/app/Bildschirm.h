#pragma once
#include <QGuiApplication>
#include <QScreen>
#include <QSize>

namespace apptest {

// Makes the one screen of the offscreen platform b x h pixels, as a planner's screen is; false
// when the platform offers no such call (another platform than offscreen).
bool setzeBildschirm(QSize groesse);

// The screen as the platform started it, put back when the test ends.
class BildschirmWaechter {
public:
    BildschirmWaechter() : vorher_(QGuiApplication::primaryScreen()->geometry().size()) {}
    ~BildschirmWaechter() { setzeBildschirm(vorher_); }

private:
    QSize vorher_;
};

} // namespace apptest
