/*
 * Gives a tick count from a running timer or a replaceable source, and tells waiting code when a
 * manual clock moves. The source and the list of watches are process-wide, each behind its own
 * lock. ManualClock installs a source that reads its counter; a move stores the new time first,
 * then calls the registered watches.
 */
#include "Clock.h"
#include <QElapsedTimer>
#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The test's source, read under its lock: a test may change it while another thread reads.
struct Quelle {
    std::mutex m;
    std::function<int64_t()> f;
    std::atomic<bool> gesetzt{false};
};

Quelle& quelle()
{
    static Quelle q;
    return q;
}

QElapsedTimer& realTimer()
{
    static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t;
}

struct Wachen {
    std::mutex m;
    std::vector<ClockWatch*> liste;
};

Wachen& wachen()
{
    static Wachen w;
    return w;
}

} // namespace

int64_t tickCount()
{
    Quelle& q = quelle();
    // The flag spares the real clock the lock; q.f is tested again under it because the source may
    // have been cleared in between.
    if (q.gesetzt.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> g(q.m);
        if (q.f)
            return q.f();
    }
    return realTimer().elapsed();
}

void setTickSource(std::function<int64_t()> s)
{
    Quelle& q = quelle();
    std::lock_guard<std::mutex> g(q.m);
    // Taken before the move below, which leaves s unspecified.
    q.gesetzt = static_cast<bool>(s);
    q.f = std::move(s);
}

ClockWatch::ClockWatch(std::function<void()> moved) : moved_(std::move(moved))
{
    Wachen& w = wachen();
    std::lock_guard<std::mutex> g(w.m);
    w.liste.push_back(this);
}

ClockWatch::~ClockWatch()
{
    Wachen& w = wachen();
    std::lock_guard<std::mutex> g(w.m);
    w.liste.erase(std::remove(w.liste.begin(), w.liste.end(), this), w.liste.end());
}

ManualClock::ManualClock(int64_t start) : now_(start)
{
    setTickSource([this] { return now_.load(); });
}

// Waits for the source's lock, so no tickCount is still inside the lambda when now_ goes away.
ManualClock::~ManualClock() { setTickSource({}); }

void ManualClock::advance(int64_t ms)
{
    now_ += ms;
    moved();
}

void ManualClock::set(int64_t ms)
{
    now_ = ms;
    moved();
}

void ManualClock::moved()
{
    // Under the lock, so that a watch is not destroyed while its call runs.
    Wachen& w = wachen();
    // A moved_ that creates or destroys a ClockWatch on this thread would deadlock here.
    std::lock_guard<std::mutex> g(w.m);
    for (ClockWatch* c : w.liste)
        if (c->moved_)
            c->moved_();
}

} // namespace platform
