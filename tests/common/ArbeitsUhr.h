#pragma once
// Long runs measured as the user meets them: the runs pause by the processor time of the whole
// process (all threads), which the machine's load does not stretch, or at every step (the step
// clock), and the test's own 50 ms timer stands for the main window's heartbeat. Tests take the
// longest stretch of the user-interface thread's work (its own processor time: helper threads
// may run on meanwhile, and a loaded machine may hold the thread back) without a tick; they
// never assert on the wall clock, nor on how many ticks came (the wall clock's pace).
#include "core/LangeArbeit.h"
#include "platform/Clock.h"
#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <functional>

namespace testsupport {

inline int64_t prozessUs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}
inline int64_t prozessMs() { return prozessUs() / 1000; }
inline int64_t fadenMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// The test's heartbeat: counts its ticks and the longest stretch (the thread's processor ms)
// without one, from start() to stop(). Made, started and stopped on the user-interface thread.
class Herzschlag {
public:
    Herzschlag()
    {
        timer_.setInterval(50);
        QObject::connect(&timer_, &QTimer::timeout, [this] { schlag(); });
    }
    void start()
    {
        ticks = 0;
        groessteLuecke = 0;
        letzter_ = fadenMs();
        timer_.start();
    }
    void stop()
    {
        timer_.stop();
        schlag();
        --ticks;
    }
    int ticks = 0;
    int64_t groessteLuecke = 0;

private:
    void schlag()
    {
        const int64_t jetzt = fadenMs();
        groessteLuecke = std::max(groessteLuecke, jetzt - letzter_);
        letzter_ = jetzt;
        ++ticks;
    }
    QTimer timer_;
    int64_t letzter_ = 0;
};

// For the length of a test: the tick count is the process's processor time, a long run's pause
// runs the event loop (and counts), and STOP is pressed at pause stopBei (0: never).
// schrittUhr() makes the tick count move by a pause's interval at each reading instead, so that
// every point at which a run may pause, pauses: pause n then falls at the same step of the work on
// every machine, however fast or loaded, and STOP at it too. Only a wait for a helper thread
// (core::wartendAusfuehren) pauses at each of its polls, and how many those are the disk and the
// load decide: a test that stops a run there first counts where its helpers begin.
class ArbeitsUhr {
public:
    ArbeitsUhr()
    {
        platform::setTickSource(prozessMs);
        core::resetLangeArbeitDienste();
        core::LangeArbeitDienste& d = core::langeArbeitDienste();
        d.ereignisse = [this] {
            ++pausen;
            QCoreApplication::processEvents();
        };
        d.stopGedrueckt = [this] { return stopBei > 0 && pausen >= stopBei; };
    }
    void schrittUhr()
    {
        // Read on helper threads too (a wait's helper may ask the time).
        platform::setTickSource([this] { return schritte_ += core::LangeArbeit::kTaktMs; });
    }
    ~ArbeitsUhr()
    {
        core::resetLangeArbeitDienste();
        platform::setTickSource({});
    }
    ArbeitsUhr(const ArbeitsUhr&) = delete;
    ArbeitsUhr& operator=(const ArbeitsUhr&) = delete;

    int pausen = 0;
    int stopBei = 0;

private:
    std::atomic<int64_t> schritte_{0};
};

} // namespace testsupport
