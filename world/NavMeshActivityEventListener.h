#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"

namespace game {

// Receives the firing and weapon events of the worker characters' clips so that they always
// find a receiver. They do nothing.
class NavMeshActivityEventListener : public engine::Component,
                                     public engine::AnimationEventReceiver {
public:
    void OnFire() {}
    void OnWeaponUp() {}
    void OnWeaponDown() {}

    bool OnAnimationEvent(const engine::AnimationEvent& event) override;
};

}  // namespace game
