/*
 * Feeds a mixer's output to an SDL audio device and decodes Ogg Vorbis files into stereo float
 * clips. Open hands SDL the Pull callback, which SDL runs on its own audio thread, so Mix runs
 * alongside whatever else uses the mixer.
 */
#include "engine/platform/AudioDevice.h"

#include <SDL.h>

#include <cstdlib>

// The decoder's own file reading is used; its C code is compiled here once.
#include <stb_vorbis.h>

namespace engine {

namespace {

// SDL asks in bytes. A stereo float frame takes 8, so 8192 bytes are 1024 frames.
void Pull(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<AudioMixer*>(userdata);
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = mixer.sampleRate();
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = Pull;
    wanted.userdata = &mixer;
    SDL_AudioSpec got{};
    // The last argument allows no change to the wanted format, so SDL converts for the hardware
    // and Pull can count on stereo floats at the mixer's rate.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (id == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    device->_device = id;
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(id, 0);
    return device;
}

AudioDevice::~AudioDevice() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool LoadVorbisClip(const std::filesystem::path& file, AudioClip& clip, std::string& error) {
    int channels = 0;
    int rate = 0;
    short* samples = nullptr;
    const int frames =
        stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &samples);
    if (frames <= 0 || !samples || channels <= 0) {
        // Freeing null is allowed, so this serves both a failed decode and an empty one.
        std::free(samples);
        error = "cannot decode " + file.string();
        return false;
    }
    clip.sampleRate = rate;
    clip.stereo.resize(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const short* frame = samples + static_cast<std::ptrdiff_t>(i) * channels;
        // Samples are interleaved by channel. The division maps -32768 to -1 and 32767 to just
        // under 1; mono goes to both sides, and channels past the second are dropped.
        const float left = static_cast<float>(frame[0]) / 32768.0f;
        const float right = channels > 1 ? static_cast<float>(frame[1]) / 32768.0f : left;
        clip.stereo[static_cast<std::size_t>(i) * 2] = left;
        clip.stereo[static_cast<std::size_t>(i) * 2 + 1] = right;
    }
    std::free(samples);
    return true;
}

}  // namespace engine
