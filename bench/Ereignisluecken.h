#pragma once
// The longest stretch of the window's thread without a turn of the event loop while a command
// runs, by the wall clock and by the thread's processor time: a zero timer ticks whenever the
// loop turns. And the program's window services with a real event loop for such benchmarks: a
// pause of a long run lets Qt's events (the timer among them) run; message boxes answer by
// default.
#include "Vergleich.h"
#include "platform/Ui.h"
#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <functional>

namespace bench {

inline double msUhr(clockid_t uhr) { return 1000.0 * sekunden(uhr); }

class EreignisUi : public platform::ScriptedUi {
public:
    void processEvents() override { QCoreApplication::processEvents(); }
};

class Luecken {
public:
    Luecken()
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    }
    // From here the stretches count ...
    void beginne()
    {
        wand_ = beginn_ = msUhr(CLOCK_MONOTONIC);
        faden_ = msUhr(CLOCK_THREAD_CPUTIME_ID);
        timer_.start();
    }
    // ... up to here; gesamt the longest span from beginne to ende.
    void ende()
    {
        tick();
        timer_.stop();
        gesamt = std::max(gesamt, wand_ - beginn_);
    }
    void miss(const std::function<void()>& befehl)
    {
        beginne();
        befehl();
        ende();
    }
    double wand = 0;
    double faden = 0;
    double gesamt = 0;

private:
    void tick()
    {
        const double w = msUhr(CLOCK_MONOTONIC);
        const double f = msUhr(CLOCK_THREAD_CPUTIME_ID);
        wand = std::max(wand, w - wand_);
        faden = std::max(faden, f - faden_);
        wand_ = w;
        faden_ = f;
    }
    QTimer timer_;
    double wand_ = 0;
    double faden_ = 0;
    double beginn_ = 0;
};

} // namespace bench
