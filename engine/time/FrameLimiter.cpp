/*
 * Paces a loop against a running deadline. Wait takes the time once, has NextDeadline move the
 * deadline on, and sleeps only if it lies ahead.
 */
#include "engine/time/FrameLimiter.h"

#include <thread>

namespace engine {

void FrameLimiter::setFrameRate(int framesPerSecond) {
    const int rate = framesPerSecond > 0 ? framesPerSecond : 0;
    // Setting the same rate again keeps the running deadline.
    if (rate != _framesPerSecond) {
        _framesPerSecond = rate;
        _started = false;
    }
}

FrameLimiter::Clock::time_point FrameLimiter::NextDeadline(Clock::time_point now) {
    if (_framesPerSecond <= 0) {
        return now;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / _framesPerSecond));
    if (!_started) {
        _started = true;
        _deadline = now + period;
        return _deadline;
    }
    _deadline += period;
    // With a 20 ms period and a deadline of 40, now = 50 returns 50 but keeps 40; now = 70
    // restarts from 70.
    if (_deadline + period < now) {
        // More than a frame behind: start again from now.
        _deadline = now;
    }
    return _deadline < now ? now : _deadline;
}

void FrameLimiter::Wait() {
    const Clock::time_point now = Clock::now();
    const Clock::time_point deadline = NextDeadline(now);
    if (deadline > now) {
        std::this_thread::sleep_until(deadline);
    }
}

}  // namespace engine
