#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A sound in memory: interleaved stereo samples in [-1, 1] at `sampleRate` per second.
struct AudioClip {
    int sampleRate = 48000;
    std::vector<float> stereo;

    std::size_t frames() const { return stereo.size() / 2; }
};

// Mixes playing voices of named clips into one stereo stream. The game's side (Play, Stop,
// volumes) runs on the main thread; Mix runs on the audio device's thread; a lock keeps
// them apart and is held only for short copies of voice state. Clips are resampled to the
// mixer's rate when added, so mixing is a plain sum with a soft limit.
class AudioMixer {
public:
    using Voice = std::uint32_t;  // 0: no voice
    explicit AudioMixer(int sampleRate = 48000) : _sampleRate(sampleRate) {}

    int sampleRate() const { return _sampleRate; }
    // Adds or replaces a clip under its name.
    void AddClip(const std::string& name, const AudioClip& clip);
    bool HasClip(const std::string& name) const;

    // Starts a voice; 0 when the clip is unknown.
    Voice Play(const std::string& clip, float volume, bool loop);
    void Stop(Voice voice);
    void SetVolume(Voice voice, float volume);
    // Playing: started, not stopped, and (if it does not loop) not at its end yet.
    bool IsPlaying(Voice voice) const;
    // 0 .. 1, over every voice.
    void SetMasterVolume(float volume);
    std::size_t playingCount() const;

    // Fills `frames` stereo frames (2 * frames floats).
    void Mix(float* stereo, std::size_t frames);

private:
    struct Playing {
        const AudioClip* clip;
        std::size_t position;  // in frames
        float volume;
        bool loop;
    };
    int _sampleRate;
    float _master = 1.0f;
    std::unordered_map<std::string, AudioClip> _clips;
    std::unordered_map<Voice, Playing> _voices;
    Voice _next = 1;
    mutable std::mutex _lock;
};

// Resamples a clip to another rate (linear interpolation; good enough for effects).
AudioClip Resample(const AudioClip& clip, int sampleRate);

}  // namespace engine
