/*
 * Keeps playback as a start time and a flag and derives position and end from the scene clock on
 * demand, so no per-frame update is needed.
 */
#include "engine/anim/AudioSource.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    // Before its own wake is fine (a settings owner may start the music first).
    if (!enabled() || !gameObject().activeInHierarchy() || gameObject().isDestroyed()) {
        return;
    }
    _played = true;
    _startTime = Time::time();
    ++_playSerial;
}

void AudioSource::Stop() {
    _played = false;
}

bool AudioSource::isPlaying() const {
    // _played stays set after a clip runs out; the clock comparison alone ends it.
    return _played && (loop || Time::time() - _startTime < clipLength);
}

float AudioSource::time() const {
    if (!isPlaying()) {
        return 0.0f;
    }
    const double elapsed = Time::time() - _startTime;
    // With a 2 second loop, 5 seconds elapsed gives 1. A zero length skips the fmod, which would
    // yield NaN.
    if (loop && clipLength > 0.0f) {
        return static_cast<float>(std::fmod(elapsed, static_cast<double>(clipLength)));
    }
    return static_cast<float>(elapsed);
}

}  // namespace engine
