#pragma once

#include "engine/anim/AnimatorController.h"

namespace engine {

// Implemented by components that handle the animation events of the animator on their
// object. Every enabled receiver on that object is offered each event; it returns true
// when it handled the event's function name. An event that no receiver handles is logged.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
