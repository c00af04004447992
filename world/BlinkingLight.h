#pragma once

#include "engine/scene/Component.h"

namespace game {

// A signal light that blinks: the mesh renderer on its object is on for `onShare` of every
// `period` seconds of the game clock, off for the rest. It only changes the look, and
// reads the clock rather than counting frames, so a long frame blinks it just the same.
class BlinkingLight : public engine::Component {
public:
    float period = 0.8f;
    float onShare = 0.5f;

    void Start() override;
    void Update() override;
};

}  // namespace game
