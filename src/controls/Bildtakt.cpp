/*
 * Paces a run of animation frames with a single-shot timer that is set anew while the run goes on.
 * starte shows frame 0, tick shows the following ones and finally runs the end step, and lauf_
 * tells a frame that its run was ended or replaced from inside a callback.
 */
#include "Bildtakt.h"
#include "platform/Clock.h"
#include <QTimer>
#include <algorithm>

namespace controls {

Bildtakt::Bildtakt(QObject* parent) : QObject(parent)
{
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &Bildtakt::tick);
}

Bildtakt::~Bildtakt() = default;

void Bildtakt::starte(int anzahl, std::function<void(int)> bild, std::function<void()> ende)
{
    abbreche();
    if (anzahl <= 0) {
        if (ende)
            ende();
        return;
    }
    ++lauf_;
    anzahl_ = anzahl;
    naechstes_ = 0;
    bild_ = std::move(bild);
    ende_ = std::move(ende);
    zeigeNaechstes();
}

void Bildtakt::zeigeNaechstes()
{
    const uint64_t lauf = lauf_;
    letzterStart_ = platform::tickCount();
    const int nr = naechstes_++;
    // A copy: the frame may end the run, which drops the stored step.
    const auto bild = bild_;
    if (bild)
        bild(nr);
    if (lauf_ != lauf)
        return;
    emit bildGezeigt(nr);
    if (lauf_ != lauf)
        return;
    planeTick();
}

void Bildtakt::planeTick()
{
    const int64_t vergangen = platform::tickCount() - letzterStart_;
    // Counts from the frame's start: after a frame of 4 ms the wait is 11 - 4 = 7 ms, after one of
    // 30 ms the lower bound gives 1.
    const int64_t rest = std::clamp<int64_t>(Mindestabstand + 1 - vergangen, 1, Mindestabstand + 1);
    timer_->start(static_cast<int>(rest));
}

void Bildtakt::tick()
{
    if (!laeuft())
        return;
    if (platform::tickCount() - letzterStart_ <= Mindestabstand) {
        planeTick();
        return;
    }
    if (naechstes_ < anzahl_) {
        zeigeNaechstes();
        return;
    }
    // raeumeAuf comes first, so the end step finds the driver idle and may start a new run.
    if (auto ende = raeumeAuf())
        ende();
}

void Bildtakt::vollende()
{
    if (!laeuft())
        return;
    if (auto ende = raeumeAuf())
        ende();
}

void Bildtakt::abbreche()
{
    if (laeuft())
        raeumeAuf();
}

std::function<void()> Bildtakt::raeumeAuf()
{
    timer_->stop();
    anzahl_ = 0;
    naechstes_ = 0;
    // Makes a zeigeNaechstes still on the stack stop after its callback.
    ++lauf_;
    bild_ = {};
    auto ende = std::move(ende_);
    ende_ = {};
    return ende;
}

} // namespace controls
