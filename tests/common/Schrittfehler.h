#pragma once
// Fails or watches one step of the writers' disk work (platform::setFileStepFault): the n-th
// step (counting from 1) fails with errnum, or, with davor set, runs davor instead (to take the
// disk's picture as a crash right before that step leaves it). Counts every step it is asked.
#include "platform/TextFile.h"
#include <cerrno>
#include <functional>

namespace testsupport {

struct Schrittfehler {
    explicit Schrittfehler(int schritt = 0, int fehler = EIO) : n(schritt), errnum(fehler) {}
    Schrittfehler(const Schrittfehler&) = delete;
    Schrittfehler& operator=(const Schrittfehler&) = delete;

    int n = 0;
    int errnum = EIO;
    int gezaehlt = 0;
    std::function<void()> davor;

    void an()
    {
        gezaehlt = 0;
        platform::setFileStepFault([this](platform::FileStep, const QString&) {
            if (++gezaehlt != n)
                return 0;
            if (davor) {
                davor();
                return 0;
            }
            return errnum;
        });
    }
    ~Schrittfehler() { platform::setFileStepFault({}); }
};

} // namespace testsupport
