/*
 * Builds the game's sound clips as arithmetic on time and hands them to the mixer under the names
 * the game plays them by. Each recipe passes a function of seconds to one shared builder, which
 * calls it once per frame from the first to the last. The noise recipes depend on that order,
 * since every value builds on the one before. A clip with a theme file is synthesised only when
 * that file fails to load.
 */
#include "app/GameAudio.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/platform/AudioDevice.h"
#include "scene/GameSounds.h"

namespace {

constexpr float kTau = 6.28318530718f;
// Where Debian's sound-theme-freedesktop puts its sounds.
constexpr const char* kThemeFolder = "/usr/share/sounds/freedesktop/stereo/";

// A clip of `seconds` whose every frame is sample(t), the same on both sides.
engine::AudioClip Make(float seconds, int rate, const std::function<float(float)>& sample) {
    engine::AudioClip clip;
    clip.sampleRate = rate;
    // The fraction is cut off: 16 s at 48000 gives 768000 frames, stored as 1536000 interleaved
    // left and right values.
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate));
    clip.stereo.resize(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const float value = sample(static_cast<float>(i) / static_cast<float>(rate));
        clip.stereo[i * 2] = value;
        clip.stereo[i * 2 + 1] = value;
    }
    return clip;
}

// A repeatable noise in [-1, 1].
float Noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result runs from -1 at zero to just under 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

engine::AudioClip Tap(int rate) {
    return Make(0.06f, rate,
                [](float t) { return 0.5f * std::sin(kTau * 1400.0f * t) * std::exp(-t * 90.0f); });
}

engine::AudioClip Hire(int rate) {
    return Make(0.18f, rate, [](float t) {
        const float pitch = 520.0f + 380.0f * std::min(t / 0.08f, 1.0f);
        return 0.4f * std::sin(kTau * pitch * t) * std::exp(-t * 18.0f);
    });
}

engine::AudioClip Launch(int rate) {
    std::uint32_t state = 7;
    float low = 0.0f;
    // The state and filter level are copied into the mutable lambda and live on between samples.
    // Each call starts again from the same seed, so the clip is the same every time at a given
    // rate.
    return Make(0.9f, rate, [state, low](float t) mutable {
        // Noise through a low-pass that opens as the missile leaves: a rising whoosh.
        const float opening = 0.02f + 0.25f * std::min(t / 0.6f, 1.0f);
        low += opening * (Noise(state) - low);
        // The first factor fades in over 0.05 s, so the noise does not start with a click.
        return 0.8f * low * std::min(t * 20.0f, 1.0f) * std::exp(-t * 2.5f);
    });
}

engine::AudioClip Explosion(int rate) {
    std::uint32_t state = 11;
    float low = 0.0f;
    return Make(1.2f, rate, [state, low](float t) mutable {
        low += 0.06f * (Noise(state) - low);
        const float thump = std::sin(kTau * 55.0f * t) * std::exp(-t * 6.0f);
        return (1.6f * low + 0.6f * thump) * std::exp(-t * 3.5f);
    });
}

engine::AudioClip Chime(int rate) {
    return Make(0.7f, rate, [](float t) {
        const float a = std::sin(kTau * 880.0f * t) * std::exp(-t * 5.0f);
        // The second note counts time from its own start, so its sine begins at zero and joins
        // without a jump.
        const float b = t > 0.09f
                            ? std::sin(kTau * 1318.5f * (t - 0.09f)) * std::exp(-(t - 0.09f) * 5.0f)
                            : 0.0f;
        return 0.3f * (a + b);
    });
}

// Sixteen seconds of soft chords (C, A minor, F, G), a slow arpeggio over them, looping
// without a seam: every note ends inside its bar.
engine::AudioClip Music(int rate) {
    constexpr float kBar = 4.0f;
    const float chords[4][3] = {{261.63f, 329.63f, 392.00f},
                                {220.00f, 261.63f, 329.63f},
                                {174.61f, 220.00f, 261.63f},
                                {196.00f, 246.94f, 293.66f}};
    return Make(4 * kBar, rate, [&chords](float t) {
        const int bar = static_cast<int>(t / kBar) % 4;
        const float inBar = std::fmod(t, kBar);
        // The pad's phase follows the whole clip's time, so a chord change would jump; silence at
        // the bar ends hides it.
        const float swell = std::sin(3.14159265f * inBar / kBar);  // 0 at both bar ends
        float pad = 0.0f;
        for (float frequency : chords[bar]) {
            pad += std::sin(kTau * frequency * 0.5f * t) + 0.3f * std::sin(kTau * frequency * t);
        }
        const int step = static_cast<int>(inBar / 0.5f);
        const float inStep = std::fmod(inBar, 0.5f);
        // At t = 5.2 the bar is 1, the step 2 and the note 329.63 doubled, 659.26 Hz.
        const float note = chords[bar][step % 3] * 2.0f;
        // Each pluck restarts its phase, rises over 5 ms and has faded to about 3% when the next
        // begins.
        const float pluck = std::sin(kTau * note * inStep) * std::exp(-inStep * 7.0f) *
                            std::min(inStep * 200.0f, 1.0f);
        return 0.09f * pad * swell + 0.12f * pluck;
    });
}

void Add(engine::AudioMixer& mixer, const char* name, const char* themeFile,
         engine::AudioClip (*made)(int)) {
    engine::AudioClip clip;
    std::string error;
    // The null test must come first, as a null name cannot be appended to a string. A load error
    // is dropped and the recipe takes over.
    if (themeFile && engine::LoadVorbisClip(std::string(kThemeFolder) + themeFile, clip, error)) {
        mixer.AddClip(name, clip);
        return;
    }
    mixer.AddClip(name, made(mixer.sampleRate()));
}

}  // namespace

void LoadGameAudio(engine::AudioMixer& mixer) {
    using game::GameSounds;
    Add(mixer, GameSounds::Tap, nullptr, Tap);
    Add(mixer, GameSounds::Hire, nullptr, Hire);
    Add(mixer, GameSounds::Purchase, "complete.oga", Chime);
    Add(mixer, GameSounds::Reward, "message-new-instant.oga", Chime);
    Add(mixer, GameSounds::Launch, nullptr, Launch);
    Add(mixer, GameSounds::Explosion, nullptr, Explosion);
    Add(mixer, GameSounds::Music, nullptr, Music);
}
