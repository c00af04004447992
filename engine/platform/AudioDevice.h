#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/anim/AudioMixer.h"

namespace engine {

// The sound card: an SDL audio device whose callback pulls stereo float frames from a
// mixer. Open it after the mixer and close it (destroy it) before the mixer goes.
class AudioDevice {
public:
    // Nullptr, with the reason, when the machine has no sound output to open.
    static std::unique_ptr<AudioDevice> Open(AudioMixer& mixer, std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice() = default;
    std::uint32_t _device = 0;
};

// Reads an Ogg Vorbis file (the desktop's sound themes ship them as .oga) into a clip,
// made stereo. False, with the reason, when it cannot.
bool LoadVorbisClip(const std::filesystem::path& file, AudioClip& clip, std::string& error);

}  // namespace engine
