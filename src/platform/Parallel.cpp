#include "Parallel.h"
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

// Shared with the helpers: a helper the pool starts only after the job has ended finds no part
// left and never calls arbeit, whose captures may be gone by then.
struct Fliessband::Lage {
    Lage(int t, int h, std::function<void(int)> a) : teile(t), helfer(h), arbeit(std::move(a)) {}

    const int teile;
    const int helfer;
    const std::function<void(int)> arbeit;
    std::mutex mutex;
    // For helpers: a part became ready or the job ended; for the caller: the last part taken
    // after the end is done. Each wake-up is a system call, so no thread is woken for nothing.
    std::condition_variable wechsel;
    int bereit = 0;
    int genommen = 0;
    int erledigt = 0;
    bool schluss = false;
    bool abgebrochen = false;   // no part is begun any more

    // Takes and works off parts until none is left to wait for (the caller: none is ready, or
    // zwischendurch answered false, which ends the job).
    void abarbeiten(bool warten, const std::function<bool()>* zwischendurch = nullptr)
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (warten)
                wechsel.wait(lock, [&] { return genommen < bereit || schluss; });
            if (genommen >= bereit || abgebrochen)
                return;
            const int k = genommen++;
            lock.unlock();
            arbeit(k);
            const bool weiter = !zwischendurch || (*zwischendurch)();
            lock.lock();
            ++erledigt;
            if (!weiter)
                abgebrochen = true;
            if (schluss && erledigt == genommen)
                wechsel.notify_all();
        }
    }
};

Fliessband::Fliessband(int teile, int helfer, std::function<void(int)> arbeit)
    : lage_(std::make_shared<Lage>(std::max(0, teile), std::clamp(helfer, 0, std::max(0, teile - 1)),
                                   std::move(arbeit)))
{
    for (int i = 0; i < lage_->helfer; ++i)
        QThreadPool::globalInstance()->start([lage = lage_] { lage->abarbeiten(true); });
}

Fliessband::~Fliessband()
{
    if (!abgeschlossen_)
        abschliessen();
}

void Fliessband::bereit(int bis)
{
    std::lock_guard<std::mutex> lock(lage_->mutex);
    const int neu = std::clamp(bis, lage_->bereit, lage_->teile) - lage_->bereit;
    lage_->bereit += neu;
    for (int i = 0; i < std::min(neu, lage_->helfer); ++i)
        lage_->wechsel.notify_one();
}

bool Fliessband::abschliessen()
{
    abgeschlossen_ = true;
    Lage& l = *lage_;
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        l.schluss = true;
        l.wechsel.notify_all();
    }
    l.abarbeiten(false);
    std::unique_lock<std::mutex> lock(l.mutex);
    l.wechsel.wait(lock, [&] { return l.erledigt == l.genommen; });
    return l.erledigt == l.teile;
}

bool Fliessband::abschliessen(const std::function<bool()>& zwischendurch)
{
    abgeschlossen_ = true;
    Lage& l = *lage_;
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        l.schluss = true;
        l.wechsel.notify_all();
    }
    l.abarbeiten(false, &zwischendurch);
    std::unique_lock<std::mutex> lock(l.mutex);
    // The helpers' parts: waited for in short steps, each followed by the caller's pause.
    while (l.erledigt != l.genommen) {
        l.wechsel.wait_for(lock, std::chrono::milliseconds(10), [&] { return l.erledigt == l.genommen; });
        if (l.erledigt == l.genommen)
            break;
        lock.unlock();
        const bool weiter = zwischendurch();
        lock.lock();
        if (!weiter)
            l.abgebrochen = true;
    }
    return !l.abgebrochen && l.erledigt == l.teile;
}

int helferThreads()
{
    return std::max(0, QThread::idealThreadCount() - 1);
}

} // namespace platform
