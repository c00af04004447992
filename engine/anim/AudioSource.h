#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A sound source. This component is only the playing state; it makes no sound itself. A
// headless run stays silent; the window's mixer reads the state below every audio block
// and plays the clip accordingly:
//   clip        the name of the sound to play (the mixer maps names to samples)
//   clipLength  the clip's length in seconds; a clip that does not loop stops after it
//   loop        start again at the end, for as long as it is playing
//   volume      0 (silent) to 1 (full); values outside are clamped when read
//   mute        silent while set, still playing (position keeps moving)
//   isPlaying() whether it plays now; time() how far into the clip it is, in seconds
//   playSerial() changes on every Play, so the mixer restarts the clip from the start
//                even when Play comes again while it still plays
// Time is scene time (scaled), so a paused game pauses its sounds. Play on an inactive
// object or a disabled source does nothing; disabling or deactivating stops it.
// playOnAwake plays each time the source becomes enabled and active.
class AudioSource : public Component {
public:
    std::string clip;
    float clipLength = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;

    float volume() const { return _volume; }
    void setVolume(float volume) {
        _volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    }

    void Play();
    void Stop();
    bool isPlaying() const;
    // Seconds into the clip (wrapped for a loop); 0 when not playing.
    float time() const;
    std::uint32_t playSerial() const { return _playSerial; }

    void OnEnable() override;
    void OnDisable() override;

private:
    float _volume = 1.0f;
    bool _played = false;
    double _startTime = 0.0;
    std::uint32_t _playSerial = 0;
};

}  // namespace engine
