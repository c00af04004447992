#include "engine/anim/ParticleSystem.h"

#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void ParticleSystem::Play() {
    _played = true;
    _startTime = Time::time();
}

void ParticleSystem::Stop() {
    _played = false;
}

bool ParticleSystem::isPlaying() const {
    return _played && (loop || Time::time() - _startTime < duration);
}

bool ParticleSystem::IsAlive() const {
    return _played && (loop || Time::time() - _startTime < duration + startLifetime);
}

}  // namespace engine
