/*
 * Holds the installed wall clock and advances the scene's frame values. Wall time comes straight
 * from the clock and is untouched by scene resets or the time scale.
 */
#include "engine/time/Time.h"

#include <chrono>

namespace engine {

namespace {
std::shared_ptr<WallClock>& InstalledClock() {
    static std::shared_ptr<WallClock> clock = std::make_shared<SystemWallClock>();
    return clock;
}
}  // namespace

double SystemWallClock::SecondsSinceEpoch() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Time::TimeSinceEpoch() {
    return InstalledClock()->SecondsSinceEpoch();
}

void Time::SetWallClock(std::shared_ptr<WallClock> clock) {
    InstalledClock() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

void Time::ResetForScene() {
    // The time scale is not reset, so it carries over into the next scene.
    _time = 0.0;
    _unscaledTime = 0.0;
    _deltaTime = 0.0f;
    _unscaledDeltaTime = 0.0f;
    _frameCount = 0;
}

void Time::BeginFrame(float unscaledDeltaSeconds) {
    ++_frameCount;
    _unscaledDeltaTime = unscaledDeltaSeconds;
    // The scale is sampled here, so a change made during a frame first counts in the next one.
    _deltaTime = unscaledDeltaSeconds * _timeScale;
    _unscaledTime += unscaledDeltaSeconds;
    _time += _deltaTime;
}

}  // namespace engine
