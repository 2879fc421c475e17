#pragma once
#include <functional>
#include <memory>

namespace platform {

// Parts of one job that become ready one after another (the caller finds where each begins)
// and are worked off, in order, by up to `helfer` threads of Qt's global pool as soon as they
// are ready, and by the caller once it has nothing else to do. A busy pool only slows the job
// down: the caller takes every part no helper has taken. The parts must touch disjoint data;
// arbeit(k) may run on several threads at once, never twice for one k.
class Fliessband {
public:
    Fliessband(int teile, int helfer, std::function<void(int)> arbeit);
    // Ends the job if abschliessen was not called (waits for the parts being worked on).
    ~Fliessband();
    Fliessband(const Fliessband&) = delete;
    Fliessband& operator=(const Fliessband&) = delete;

    // The parts 0..bis - 1 are ready.
    void bereit(int bis);
    // No more parts become ready: the caller works off the ready parts no one has taken and
    // waits for the rest. True when every part has run.
    bool abschliessen();
    // The same, calling zwischendurch between the parts the caller works off and every few
    // milliseconds while it waits (the event loop of a long load). When it answers false, no
    // part is begun any more: the parts under way are waited for, and the result is false.
    bool abschliessen(const std::function<bool()>& zwischendurch);

private:
    struct Lage;
    std::shared_ptr<Lage> lage_;
    bool abgeschlossen_ = false;
};

// The helpers worth starting beside the calling thread: the processor's threads less one.
int helferThreads();

} // namespace platform
