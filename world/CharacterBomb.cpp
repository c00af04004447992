/*
 * Completes the munition upgrade when the take-off clip reports its end, and builds the animator
 * that sends that report. Both sides use the same FinishedEvent name, which is what joins them.
 */
#include "world/CharacterBomb.h"

#include "core/IdleManager.h"

namespace game {

void CharacterBomb::OnFinished() {
    if (IdleManager* manager = IdleManager::instance()) {
        manager->UpgradeMunitionComplete();
    }
}

bool CharacterBomb::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != FinishedEvent) {
        return false;
    }
    OnFinished();
    return true;
}

std::shared_ptr<const engine::AnimatorController> CharacterBomb::TakeOffController(
    float takeOffSeconds) {
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState idle;
    idle.name = "Idle";
    idle.loop = true;
    engine::AnimatorState takeOff;
    takeOff.name = TakeOffState;
    takeOff.length = takeOffSeconds;
    takeOff.loop = false;
    takeOff.events.push_back({1.0f, FinishedEvent, {}});
    takeOff.next = idle.name;
    // The states are copied into the list, so each must be fully set up before this; their names
    // stay readable below.
    controller->states = {idle, takeOff};
    controller->transitions.push_back({"", TakeOffTrigger, takeOff.name});
    controller->defaultState = idle.name;
    return controller;
}

}  // namespace game
