// Whether a scene is in motion: the question a driver asks before it jumps the clock over
// idle time. Only the parts whose behaviour depends on the frame length answer yes.
#include "engine/scene/Scene.h"

namespace engine {

bool Scene::IsAnythingMoving() const {
    // Tweens that loop forever are motion to the eye only, like a looping clip: they never
    // complete, so a longer frame changes no outcome.
    if (_routines.HasFrameWaits() || _tweens->HasEndingTweens()) {
        return true;
    }
    // A component waiting for its Start gets it next frame, and its first Update sees that
    // frame's length. The pending list is long (every component of a hidden panel that never
    // showed) and is looked through only after a change that can let one start; a look that
    // finds none settles the question until the next such change, for the Start phase too.
    if (_pendingStartStale) {
        for (const Component* component : _pendingStart) {
            if (component->isActiveAndEnabled()) {
                return true;
            }
        }
        _pendingStartStale = false;
    }
    for (const auto& system : _systems) {
        if (system && system->IsMoving()) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
