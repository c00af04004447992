#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A stand-in for a sound source: no audio device yet, but the playing state behaves as the
// game expects. A clip that does not loop plays for `clipLength` seconds of scene time.
class AudioSource : public Component {
public:
    std::string clip;
    float clipLength = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1.0f;

    void Play();
    void Stop();
    bool isPlaying() const;

    void Awake() override;

private:
    bool _played = false;
    double _startTime = 0.0;
};

}  // namespace engine
