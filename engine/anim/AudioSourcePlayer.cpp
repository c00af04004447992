#include "engine/anim/AudioSourcePlayer.h"

#include "engine/scene/Scene.h"

namespace engine {

AudioSourcePlayer::~AudioSourcePlayer() {
    StopAll();
}

void AudioSourcePlayer::StopAll() {
    for (auto& [source, tracked] : _tracked) {
        _mixer.Stop(tracked.voice);
    }
    _tracked.clear();
}

void AudioSourcePlayer::Sync(const Scene& scene) {
    ++_sync;
    for (AudioSource* source : scene.FindObjectsOfType<AudioSource>()) {
        Tracked& tracked = _tracked[source];
        if (!tracked.source || tracked.source.get() != source) {
            // A new source, or a new one where a dead one lived.
            _mixer.Stop(tracked.voice);
            tracked = Tracked{Ref<AudioSource>(source)};
        }
        tracked.seen = _sync;
        const bool playing = source->enabled() && source->isPlaying();
        if (playing && !tracked.wasPlaying) {
            _mixer.Stop(tracked.voice);
            tracked.voice = _mixer.Play(source->clip, source->volume, source->loop);
        } else if (!playing && tracked.wasPlaying) {
            _mixer.Stop(tracked.voice);
            tracked.voice = 0;
        } else if (playing) {
            _mixer.SetVolume(tracked.voice, source->volume);
        }
        tracked.wasPlaying = playing;
    }
    // Sources gone from the scene (destroyed or deactivated) fall silent.
    for (auto it = _tracked.begin(); it != _tracked.end();) {
        if (it->second.seen != _sync) {
            _mixer.Stop(it->second.voice);
            it = _tracked.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
