#pragma once

#include "engine/scene/Component.h"

namespace game {

// Plays the audio source on its object at start, when sound is on in the settings (on
// when the scene has no services shell to ask).
class AudioPlayOnAwake : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
