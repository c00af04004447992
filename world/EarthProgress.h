#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The planet: its growth animation is frozen at the frame that matches the progress
// towards the next munition (at most 0.999 of it, so a full bar shows the last frame
// rather than wrapping to the first).
class EarthProgress : public engine::Component {
public:
    static constexpr float kLastFrame = 0.999f;

    std::string animationName = "anim_earth_grow";
    // Fetched at start from this object.
    engine::Ref<engine::Animator> anim;
    int animId = 0;

    void UpdateEarth();

    void Start() override;
};

}  // namespace game
