/*
 * Sums playing voices of stored clips into a stereo buffer, with one mutex guarding clips, voices
 * and volumes. AddClip converts a clip to the mixer's rate, Play creates a voice that points at
 * the stored clip, and Mix advances each voice and drops it once a non-looping clip runs out. A
 * voice is alive exactly while its entry is in the map, so Stop, IsPlaying and playingCount need
 * no separate flag.
 */
#include "engine/anim/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip Resample(const AudioClip& clip, int sampleRate) {
    // Nothing to interpolate, or no usable source rate: the samples are kept and only the rate
    // label changes.
    if (clip.sampleRate == sampleRate || clip.frames() == 0 || clip.sampleRate <= 0) {
        AudioClip same = clip;
        same.sampleRate = sampleRate;
        return same;
    }
    // Source frames per output frame. From 24000 to 48000 the step is 0.5, so 100 frames become
    // 200, and output frame 3 lies at 1.5, halfway between source frames 1 and 2.
    const double step = static_cast<double>(clip.sampleRate) / sampleRate;
    const auto frames = static_cast<std::size_t>(static_cast<double>(clip.frames()) / step);
    AudioClip out;
    out.sampleRate = sampleRate;
    out.stereo.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto left = static_cast<std::size_t>(at);
        // The last output frames may fall past the final source frame, which then serves as both
        // neighbours.
        const std::size_t right = std::min(left + 1, clip.frames() - 1);
        const auto t = static_cast<float>(at - static_cast<double>(left));
        for (std::size_t channel = 0; channel < 2; ++channel) {
            out.stereo[i * 2 + channel] =
                clip.stereo[left * 2 + channel] * (1.0f - t) + clip.stereo[right * 2 + channel] * t;
        }
    }
    return out;
}

void AudioMixer::AddClip(const std::string& name, const AudioClip& clip) {
    // Done before taking the lock, so the audio thread does not wait for the conversion.
    AudioClip resampled = Resample(clip, _sampleRate);
    std::lock_guard guard(_lock);
    // A replaced clip's voices would read freed samples: they end with it.
    const auto old = _clips.find(name);
    if (old != _clips.end()) {
        for (auto it = _voices.begin(); it != _voices.end();) {
            it = it->second.clip == &old->second ? _voices.erase(it) : std::next(it);
        }
    }
    // Voices hold pointers to clips in this map. An unordered_map does not move its elements when
    // it grows, so adding a clip leaves voices of other clips valid.
    _clips[name] = std::move(resampled);
}

bool AudioMixer::HasClip(const std::string& name) const {
    std::lock_guard guard(_lock);
    return _clips.count(name) != 0;
}

AudioMixer::Voice AudioMixer::Play(const std::string& clip, float volume, bool loop) {
    std::lock_guard guard(_lock);
    const auto found = _clips.find(clip);
    // An empty clip gets no voice, since a looping one would make Mix read a sample that does not
    // exist.
    if (found == _clips.end() || found->second.frames() == 0) {
        return 0;
    }
    const Voice voice = _next++;
    // When the counter wraps it skips 0, which means no voice.
    if (_next == 0) {
        _next = 1;
    }
    _voices[voice] = {&found->second, 0, std::clamp(volume, 0.0f, 1.0f), loop};
    return voice;
}

void AudioMixer::Stop(Voice voice) {
    std::lock_guard guard(_lock);
    // Erasing an unknown, finished or 0 voice does nothing, so callers need not check first.
    _voices.erase(voice);
}

void AudioMixer::SetVolume(Voice voice, float volume) {
    std::lock_guard guard(_lock);
    const auto found = _voices.find(voice);
    if (found != _voices.end()) {
        found->second.volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

bool AudioMixer::IsPlaying(Voice voice) const {
    std::lock_guard guard(_lock);
    return _voices.count(voice) != 0;
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard guard(_lock);
    _master = std::clamp(volume, 0.0f, 1.0f);
}

std::size_t AudioMixer::playingCount() const {
    std::lock_guard guard(_lock);
    return _voices.size();
}

// Overwrites the buffer, then holds the lock until it returns, so a volume change or Stop takes
// effect between blocks and not within one.
void AudioMixer::Mix(float* stereo, std::size_t frames) {
    std::fill(stereo, stereo + frames * 2, 0.0f);
    std::lock_guard guard(_lock);
    for (auto it = _voices.begin(); it != _voices.end();) {
        Playing& voice = it->second;
        const std::vector<float>& samples = voice.clip->stereo;
        const std::size_t length = voice.clip->frames();
        const float gain = voice.volume * _master;
        bool ended = false;
        for (std::size_t i = 0; i < frames; ++i) {
            // The wrap is tested before each read, so a loop shorter than the block can repeat
            // several times within it.
            if (voice.position >= length) {
                if (!voice.loop) {
                    ended = true;
                    break;
                }
                voice.position = 0;
            }
            stereo[i * 2] += samples[voice.position * 2] * gain;
            stereo[i * 2 + 1] += samples[voice.position * 2 + 1] * gain;
            ++voice.position;
        }
        // The second test catches a clip whose last sample falls exactly at the end of the block,
        // so it stops counting as playing now and not one block later.
        if (ended || (!voice.loop && voice.position >= length)) {
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
    // A soft limit instead of hard clipping when many sounds meet.
    for (std::size_t i = 0; i < frames * 2; ++i) {
        // A sum of 2.0 comes out near 0.96 and 0.5 near 0.46, so quieter sums are bent slightly
        // too.
        stereo[i] = std::tanh(stereo[i]);
    }
}

}  // namespace engine
