#pragma once

namespace app {

// Runs a step whose error is ignored, so that the caller goes on with its next step
// (start-up, shut-down and heartbeat keep running whatever one step does).
template <typename F>
void still(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

} // namespace app
