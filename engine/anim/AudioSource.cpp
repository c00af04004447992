#include "engine/anim/AudioSource.h"

#include "engine/time/Time.h"

namespace engine {

void AudioSource::Awake() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::Play() {
    _played = true;
    _startTime = Time::time();
}

void AudioSource::Stop() {
    _played = false;
}

bool AudioSource::isPlaying() const {
    return _played && (loop || Time::time() - _startTime < clipLength);
}

}  // namespace engine
