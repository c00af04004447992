#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/anim/AudioMixer.h"
#include "engine/anim/AudioSource.h"
#include "engine/scene/Ref.h"

namespace engine {

class Scene;

// Plays the scene's audio sources through a mixer: after each frame, a source that has
// started playing (or was played again) gets a voice of its clip from the start, at its
// volume (none while muted), looping when it loops; a source that has stopped, or died,
// loses its voice. Sources whose clip the mixer does not have stay silent. Main thread
// only.
class AudioSourcePlayer {
public:
    explicit AudioSourcePlayer(AudioMixer& mixer) : _mixer(mixer) {}
    ~AudioSourcePlayer();

    void Sync(const Scene& scene);
    // Silences every voice it started (the scene is going away).
    void StopAll();

private:
    struct Tracked {
        Ref<AudioSource> source;
        AudioMixer::Voice voice = 0;
        bool wasPlaying = false;
        std::uint32_t serial = 0;  // the source's play serial the voice was started for
        unsigned seen = 0;
    };
    AudioMixer& _mixer;
    std::unordered_map<const AudioSource*, Tracked> _tracked;
    unsigned _sync = 0;
    // The scene's sources on active objects, as found at the scene's structure version.
    std::vector<Ref<AudioSource>> _sources;
    const Scene* _scene = nullptr;
    std::uint64_t _sourcesVersion = 0;
};

}  // namespace engine
