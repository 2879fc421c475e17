#pragma once
#include <QObject>
#include <cstdint>
#include <functional>

class QTimer;

namespace controls {

// The frame driver of the controls' size animations: shows a run of frames one per timer
// tick without ever blocking the event loop, each frame more than `Mindestabstand` ms after
// the one before by platform::tickCount(), and one more interval after the last frame runs
// the end step. The first frame is shown at once by `starte`.
//
// The controls' animations used to wait actively between frames; here the event loop runs
// in between, so whatever the user does meanwhile must be sorted by the control (ignore a
// second toggle, finish the run at once with `vollende`). Tests install a
// platform::ManualClock, advance it and call `tick()`, and count frames on `bildGezeigt`.
class Bildtakt : public QObject {
    Q_OBJECT
public:
    // Frames come more than this many milliseconds apart.
    static constexpr int64_t Mindestabstand = 10;

    explicit Bildtakt(QObject* parent = nullptr);
    ~Bildtakt() override;

    // Starts a run of `anzahl` frames: `bild(i)` shows frame i (0-based), `ende` follows the
    // last one. A run still going is ended first without its end step. With no frames the
    // end step runs at once.
    void starte(int anzahl, std::function<void(int)> bild, std::function<void()> ende = {});
    bool laeuft() const { return anzahl_ > 0; }
    // The next frame number the run will show.
    int naechstesBild() const { return naechstes_; }
    // The tick count at which the last frame began.
    int64_t bildStart() const { return letzterStart_; }

    // Shows the next frame, or runs the end step, when its time has come; the timer calls it.
    void tick();
    // Ends the run now: no more frames; the end step runs at once.
    void vollende();
    // Ends the run now without its end step.
    void abbreche();

signals:
    // Frame nr has been shown.
    void bildGezeigt(int nr);

private:
    // Shows frame naechstes_ and plans the next tick.
    void zeigeNaechstes();
    void planeTick();
    // Ends the run and hands out its end step.
    std::function<void()> raeumeAuf();

    QTimer* timer_ = nullptr;
    int anzahl_ = 0;
    int naechstes_ = 0;
    int64_t letzterStart_ = 0;
    // Counts runs, so a frame whose step started another run or ended this one stops there.
    uint64_t lauf_ = 0;
    std::function<void(int)> bild_;
    std::function<void()> ende_;
};

} // namespace controls
