#include "Clock.h"
#include <QElapsedTimer>

namespace platform {

namespace {
std::function<int64_t()>& source()
{
    static std::function<int64_t()> s;
    return s;
}
QElapsedTimer& realTimer()
{
    static QElapsedTimer t = [] { QElapsedTimer e; e.start(); return e; }();
    return t;
}
}

int64_t tickCount()
{
    if (source())
        return source()();
    return realTimer().elapsed();
}

void setTickSource(std::function<int64_t()> s) { source() = std::move(s); }

ManualClock::ManualClock(int64_t start) : now_(start)
{
    setTickSource([this] { return now_; });
}

ManualClock::~ManualClock() { setTickSource({}); }

} // namespace platform
