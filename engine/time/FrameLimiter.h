#pragma once

#include <chrono>

namespace engine {

// Holds a loop to a frame rate by sleeping, never by spinning: each frame has a deadline one
// period after the last, and the loop sleeps until it. A loop that falls behind by more than
// a frame starts again from now instead of rushing to catch up, so a stall never turns into
// a burst of frames. Main thread only.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // The frames per second to hold; 0 or less turns the limiter off.
    void setFrameRate(int framesPerSecond);
    int frameRate() const { return _framesPerSecond; }

    // When the frame that ends at `now` may hand over to the next one (now, when the
    // limiter is off or the loop is late).
    Clock::time_point NextDeadline(Clock::time_point now);
    // Sleeps until NextDeadline(Clock::now()).
    void Wait();

private:
    int _framesPerSecond = 0;
    Clock::time_point _deadline{};
    bool _started = false;
};

}  // namespace engine
