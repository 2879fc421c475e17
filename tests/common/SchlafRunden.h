#pragma once
// Wake-up tests of a sleeping wait: the press comes only once the wait sleeps (its event loop
// about to block), then the turns of the event loop are counted until the wait returns. Should
// the press not wake the wait, the 200th turn calls `zuSpaet`, which wakes it the slow way, so
// such a fault shows as a count of turns and never as a hang.
#include "net/CurlTreiber.h"
#include <QObject>
#include <QTimer>
#include <functional>
#include <utility>

namespace testsupport {

class SchlafRunden {
public:
    explicit SchlafRunden(std::function<void()> zuSpaet)
    {
        zaehler_.setInterval(0);
        QObject::connect(&zaehler_, &QTimer::timeout, [this, zuSpaet = std::move(zuSpaet)] {
            if (++runden == 200)
                zuSpaet();
        });
    }
    ~SchlafRunden() { ende(); }
    SchlafRunden(const SchlafRunden&) = delete;
    SchlafRunden& operator=(const SchlafRunden&) = delete;

    // `bereit` is asked at each sleep until it says yes; `druecke` then runs from the event loop
    // right after that sleep, and the count begins.
    void beimSchlaf(std::function<bool()> bereit, std::function<void()> druecke)
    {
        runden = -1;
        net::setzeSchlafMelder([this, bereit = std::move(bereit), druecke = std::move(druecke)] {
            if (runden >= 0 || !bereit())
                return;
            runden = 0;
            QTimer::singleShot(0, [this, druecke] {
                zaehler_.start();
                druecke();
            });
        });
    }
    void ende()
    {
        net::setzeSchlafMelder({});
        zaehler_.stop();
    }

    // -1 while the wait never slept ready for the press, else the turns since the press.
    int runden = -1;

private:
    QTimer zaehler_;
};

}  // namespace testsupport
