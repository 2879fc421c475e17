#include "Parallel.h"
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace platform {

// Shared with the helpers: a helper the pool starts only after the job has ended finds no part
// left and never calls arbeit, whose captures may be gone by then.
struct Fliessband::Lage {
    Lage(int t, std::function<void(int)> a) : teile(t), arbeit(std::move(a)) {}

    const int teile;
    const std::function<void(int)> arbeit;
    std::mutex mutex;
    std::condition_variable wechsel;   // a part became ready, the job ended, or a part is done
    int bereit = 0;
    int genommen = 0;
    int erledigt = 0;
    bool schluss = false;

    // Takes and works off parts until none is left to wait for (the caller: none is ready).
    void abarbeiten(bool warten)
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            if (warten)
                wechsel.wait(lock, [&] { return genommen < bereit || schluss; });
            if (genommen >= bereit)
                return;
            const int k = genommen++;
            lock.unlock();
            arbeit(k);
            lock.lock();
            ++erledigt;
            wechsel.notify_all();
        }
    }
};

Fliessband::Fliessband(int teile, int helfer, std::function<void(int)> arbeit)
    : lage_(std::make_shared<Lage>(std::max(0, teile), std::move(arbeit)))
{
    helfer = std::clamp(helfer, 0, std::max(0, teile - 1));
    for (int i = 0; i < helfer; ++i)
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
    lage_->bereit = std::clamp(bis, lage_->bereit, lage_->teile);
    lage_->wechsel.notify_all();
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

int helferThreads()
{
    return std::max(0, QThread::idealThreadCount() - 1);
}

} // namespace platform
