/*
 * Routes three clip events by name to empty handlers and returns true for them; a different name
 * returns false, as not handled.
 */
#include "world/NavMeshActivityEventListener.h"

namespace game {

bool NavMeshActivityEventListener::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName == "OnFire") {
        OnFire();
    } else if (event.functionName == "OnWeaponUp") {
        OnWeaponUp();
    } else if (event.functionName == "OnWeaponDown") {
        OnWeaponDown();
    } else {
        return false;
    }
    return true;
}

}  // namespace game
