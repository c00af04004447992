#pragma once

#include <memory>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace game {

// Sits on the object of the munition upgrade animator: when the take-off animation ends,
// its end event reaches OnFinished, which completes the upgrade.
class CharacterBomb : public engine::Component, public engine::AnimationEventReceiver {
public:
    // The trigger that starts the take-off, and the event at the take-off's end.
    static constexpr const char* TakeOffTrigger = "TakeOff";
    static constexpr const char* TakeOffState = "TakeOff";
    static constexpr const char* FinishedEvent = "OnFinished";

    // Completes the munition upgrade of the central game state, when there is one.
    void OnFinished();

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;

    // The upgrade animator's description: an idle state and a take-off clip of
    // `takeOffSeconds` that the trigger starts from any state, that ends with the finished
    // event and goes back to idle.
    static std::shared_ptr<const engine::AnimatorController> TakeOffController(
        float takeOffSeconds);
};

}  // namespace game
