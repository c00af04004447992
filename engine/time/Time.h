#pragma once

#include <memory>

namespace engine {

// Source of wall-clock time in seconds since 1970-01-01 00:00:00 UTC. The game reads it
// in one place only (offline time); tests inject a clock they can move.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double SecondsSinceEpoch() const = 0;
};

// The system's UTC clock.
class SystemWallClock final : public WallClock {
public:
    double SecondsSinceEpoch() const override;
};

// A clock that only moves when told to; for tests and scripted runs.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(double secondsSinceEpoch = 1.8e9) : _now(secondsSinceEpoch) {}
    double SecondsSinceEpoch() const override { return _now; }
    void Set(double secondsSinceEpoch) { _now = secondsSinceEpoch; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now;
};

// The scene clock and frame counter. All gameplay time comes from here.
//
// Guarantees: time() and frameCount() are constant within one frame. BeginFrame runs first
// in every Scene::Tick, so during frame n (n >= 1) time() is the sum of the scaled deltas of
// frames 1..n. Before the first frame of a scene, frameCount() is 0 and time() is 0.
class Time {
public:
    // Seconds since the scene was loaded, scaled by timeScale.
    static double time() { return _time; }
    // Scaled duration of the current frame in seconds.
    static float deltaTime() { return _deltaTime; }
    // Unscaled duration of the current frame in seconds.
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    // Unscaled seconds since the scene was loaded.
    static double unscaledTime() { return _unscaledTime; }
    // Number of the current frame; 0 before the first frame of the scene.
    static int frameCount() { return _frameCount; }

    static float timeScale() { return _timeScale; }
    static void setTimeScale(float scale) { _timeScale = scale; }

    // Seconds since 1970 UTC from the installed wall clock (the system clock by default).
    static double TimeSinceEpoch();
    // Installs a wall clock; nullptr restores the system clock. The clock is shared so
    // that a test can keep moving it.
    static void SetWallClock(std::shared_ptr<WallClock> clock);

    // Driven by Scene: a scene load resets the clock, each frame begins with BeginFrame.
    // Tests that have no scene may drive them directly.
    static void ResetForScene();
    static void BeginFrame(float unscaledDeltaSeconds);

private:
    static inline double _time = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline float _deltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline int _frameCount = 0;
    static inline float _timeScale = 1.0f;
};

}  // namespace engine
