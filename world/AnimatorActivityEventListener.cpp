/*
 * Relays one kind of animation event to another animator, with the event's string parameter as the
 * trigger name.
 */
#include "world/AnimatorActivityEventListener.h"

namespace game {

void AnimatorActivityEventListener::OnSetTrigger(const std::string& trigger) {
    if (characterController) {
        characterController->SetTrigger(trigger);
    }
}

bool AnimatorActivityEventListener::OnAnimationEvent(const engine::AnimationEvent& event) {
    // A matching event returns true even when no animator is set.
    if (event.functionName != "OnSetTrigger") {
        return false;
    }
    OnSetTrigger(event.stringParameter);
    return true;
}

}  // namespace game
