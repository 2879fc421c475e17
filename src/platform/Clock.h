#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds of a monotonic clock: the tick count the timers measure intervals with.
// Tests replace the source so they need not sleep.
int64_t tickCount();
void setTickSource(std::function<int64_t()> source);   // empty function restores the real clock

// A manual clock for tests: installs itself on construction, restores the real clock on destruction.
class ManualClock {
public:
    explicit ManualClock(int64_t start = 1000);
    ~ManualClock();
    void advance(int64_t ms) { now_ += ms; }
    void set(int64_t ms) { now_ = ms; }
    int64_t now() const { return now_; }
private:
    int64_t now_;
};

} // namespace platform
