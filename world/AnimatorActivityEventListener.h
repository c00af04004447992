#pragma once

#include <string>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// Passes a clip's "OnSetTrigger" event on as a trigger of another animator (scene-set).
class AnimatorActivityEventListener : public engine::Component,
                                      public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Animator> characterController;

    // Sets the trigger of that name on characterController.
    void OnSetTrigger(const std::string& trigger);

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace game
