#pragma once

#include "engine/scene/Component.h"

namespace engine {

// A stand-in for a particle effect: nothing is drawn yet, but it keeps the timing the game
// waits on. A played system is alive for `duration` plus `startLifetime` seconds of scene
// time (the last particles outlive the emission), or until stopped; a looping one until
// stopped.
class ParticleSystem : public Component {
public:
    float duration = 1.0f;
    float startLifetime = 1.0f;
    bool loop = false;
    bool playOnAwake = true;

    void Play();
    void Stop();
    // Emitting: played, not stopped, and within `duration` (or looping).
    bool isPlaying() const;
    // Emitting or with particles still alive.
    bool IsAlive() const;

    void Awake() override;

private:
    bool _played = false;
    double _startTime = 0.0;
};

}  // namespace engine
