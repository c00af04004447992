#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace engine {

// The main-thread queue through which platform services deliver their callbacks. A
// service posts a callback, now or after a delay; the frame runs every callback that is
// due in its platform-callbacks phase (right after input, see SceneFrame.cpp), in the
// order they became due and, for the same moment, in the order they were posted.
//
// Its clock is its own: the sum of the unscaled frame times it has been pumped with, so a
// service's delays are real time, unaffected by the game's time scale and by scene loads.
// Main thread only; tests without a scene pump it themselves.
class ServiceCallbacks {
public:
    // Runs `callback` at the first pump at or after now + delaySeconds (0: the next pump).
    static void Post(std::function<void()> callback, double delaySeconds = 0.0);
    // Runs one callback; the frame passes one that logs a callback's exception and goes on.
    using Runner = std::function<void(const std::function<void()>&)>;
    // Advances the clock by unscaledSeconds and runs what is due, including callbacks that
    // those callbacks post with no delay; each through `run` when one is given.
    static void Pump(double unscaledSeconds, const Runner& run = {});
    // Seconds the queue has been pumped for.
    static double now();
    static std::size_t pendingCount();
    // Seconds of the queue's clock until the earliest pending callback is due (0 when one
    // runs at the next pump); none when nothing is pending. Drivers that jump the clock
    // over idle time stop there.
    static std::optional<double> NextDueIn();
    // Drops every pending callback (a service being replaced, a test ending).
    static void Clear();
};

}  // namespace engine
