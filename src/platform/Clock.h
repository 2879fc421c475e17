#pragma once
#include <atomic>
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds of a monotonic clock: the tick count the timers measure intervals with.
// Tests replace the source so they need not sleep. Safe to read on any thread (the mail's
// transfer runs on a thread of its own).
int64_t tickCount();
void setTickSource(std::function<int64_t()> source);   // empty function restores the real clock

// A wait that sleeps until a tick (a limit of a network transfer) does not see a test's clock
// move. While a ClockWatch lives, moved runs whenever a ManualClock is set or moved on, on the
// thread that moved it, so that the wait looks again; moved may only post a call to its own
// thread. The real clock never calls it.
class ClockWatch {
public:
    explicit ClockWatch(std::function<void()> moved);
    ~ClockWatch();
    ClockWatch(const ClockWatch&) = delete;
    ClockWatch& operator=(const ClockWatch&) = delete;

private:
    friend class ManualClock;
    std::function<void()> moved_;
};

// A manual clock for tests: installs itself on construction, restores the real clock on destruction.
class ManualClock {
public:
    explicit ManualClock(int64_t start = 1000);
    ~ManualClock();
    void advance(int64_t ms);
    void set(int64_t ms);
    int64_t now() const { return now_; }
private:
    static void moved();
    std::atomic<int64_t> now_;
};

} // namespace platform
