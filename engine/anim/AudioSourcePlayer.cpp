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
    _sources.clear();
    _scene = nullptr;
}

void AudioSourcePlayer::Sync(const Scene& scene) {
    ++_sync;
    // The sources are looked up again only when the scene's objects have changed.
    if (&scene != _scene || scene.structureVersion() != _sourcesVersion) {
        _sources.clear();
        for (AudioSource* source : scene.FindObjectsOfType<AudioSource>()) {
            _sources.emplace_back(source);
        }
        _scene = &scene;
        _sourcesVersion = scene.structureVersion();
    }
    for (const Ref<AudioSource>& listed : _sources) {
        AudioSource* source = listed.get();
        if (!source) {
            continue;
        }
        Tracked& tracked = _tracked[source];
        if (!tracked.source || tracked.source.get() != source) {
            // A new source, or a new one where a dead one lived.
            _mixer.Stop(tracked.voice);
            tracked = Tracked{Ref<AudioSource>(source)};
        }
        tracked.seen = _sync;
        const bool playing = source->isPlaying();
        const float volume = source->mute ? 0.0f : source->volume();
        // A new Play restarts the clip, even over itself.
        const bool restarted = playing && source->playSerial() != tracked.serial;
        if (playing && (!tracked.wasPlaying || restarted)) {
            _mixer.Stop(tracked.voice);
            tracked.voice = _mixer.Play(source->clip, volume, source->loop);
            tracked.serial = source->playSerial();
        } else if (!playing && tracked.wasPlaying) {
            _mixer.Stop(tracked.voice);
            tracked.voice = 0;
        } else if (playing) {
            _mixer.SetVolume(tracked.voice, volume);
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
