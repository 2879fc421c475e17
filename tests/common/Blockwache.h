#pragma once
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testsupport {

// Sees a call that blocks the calling thread (the window's): a connect, a read, a sleep. A test
// on the program's clock cannot: that clock moves only when the test moves it, and a thread that
// blocks for a second between two of the event loop's turns leaves every count of the test as
// it was. While it lives, a timer of no interval runs on each turn of the thread's event loop
// (so the loop never waits for events meanwhile), and each turn takes the stretch since the one
// before apart: real time = time on a processor + time waiting for one (both from the kernel,
// /proc/thread-self/schedstat and the thread's processor clock) + the rest. A stretch counts
// only when the thread gave up its processor of its own in it (a voluntary context switch: a
// call that blocked); its rest is the time it slept. A loaded or slow machine makes the first two
// longer and switches the thread out against its will, and a virtual machine whose processor
// the host takes away leaves a rest without any switch (seen: 65 ms): neither counts. The
// longest sleep of one stretch is the verdict.
class Blockwache {
public:
    Blockwache()
    {
        verfuegbar_ = lies(letzte_);
        takt_.setInterval(0);
        QObject::connect(&takt_, &QTimer::timeout, [this] { runde(); });
        takt_.start();
    }
    Blockwache(const Blockwache&) = delete;
    Blockwache& operator=(const Blockwache&) = delete;

    // False where the kernel does not tell a thread's waiting time: nothing can be judged then.
    bool verfuegbar() const { return verfuegbar_; }
    // The longest time asleep between two turns so far, the stretch up to now included.
    int64_t laengsterSchlafMs()
    {
        runde();
        return laengsterNs_ / 1000000;
    }

private:
    struct Stand {
        int64_t echt = 0;      // real time
        int64_t rechnet = 0;   // on a processor
        int64_t wartet = 0;    // runnable, waiting for a processor
        long freiwillig = 0;   // times the thread gave up its processor of its own
    };

    static int64_t ns(clockid_t uhr)
    {
        timespec t{};
        clock_gettime(uhr, &t);
        return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

    static bool lies(Stand& s)
    {
        s.echt = ns(CLOCK_MONOTONIC);
        s.rechnet = ns(CLOCK_THREAD_CPUTIME_ID);
        rusage r{};
        if (getrusage(RUSAGE_THREAD, &r) != 0)
            return false;
        s.freiwillig = r.ru_nvcsw;
        // "<on a processor> <waiting for one> <turns>", in nanoseconds.
        const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        char text[128] = {};
        const ssize_t n = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        long long rechnet = 0, wartet = 0;
        if (n <= 0 || std::sscanf(text, "%lld %lld", &rechnet, &wartet) != 2)
            return false;
        s.wartet = wartet;
        return true;
    }

    void runde()
    {
        Stand jetzt;
        if (!lies(jetzt))
            return;
        const int64_t schlaf = (jetzt.echt - letzte_.echt) - (jetzt.rechnet - letzte_.rechnet) -
                               (jetzt.wartet - letzte_.wartet);
        if (jetzt.freiwillig > letzte_.freiwillig)
            laengsterNs_ = std::max(laengsterNs_, schlaf);
        letzte_ = jetzt;
    }

    QTimer takt_;
    Stand letzte_;
    int64_t laengsterNs_ = 0;
    bool verfuegbar_ = false;
};

} // namespace testsupport
