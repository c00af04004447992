/*
 * Keeps a scene's list of registered animators and advances them in registration order. Callbacks
 * may change the list during a step, so Step and Unregister cooperate through the walking flag:
 * slots are nulled during the walk and swept out after it.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"

namespace engine {

void AnimationSystem::Step(float deltaTime) {
    _walking = true;
    // Indexing survives a reallocation caused by Register, and the count taken up front keeps
    // newcomers out of this step.
    for (std::size_t i = 0, count = _animators.size(); i < count; ++i) {
        if (Animator* animator = _animators[i]) {
            // Root motion and animation events call game code: its faults stay local.
            _scene.RunHook(animator, "Animation", [&] { animator->Advance(deltaTime); });
        }
    }
    _walking = false;
    _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
}

// Only a registered animator is carried over; one missing from this list is not added to the next
// scene's list either.
void AnimationSystem::MoveToScene(Component& component, Scene& next) {
    auto* animator = dynamic_cast<Animator*>(&component);
    if (!animator ||
        std::find(_animators.begin(), _animators.end(), animator) == _animators.end()) {
        return;
    }
    Unregister(*animator);
    next.GetOrCreateSystem<AnimationSystem>(SystemSlot::Animation).Register(*animator);
}

void AnimationSystem::Register(Animator& animator) {
    // A second entry would advance the animator twice per frame.
    if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) {
        _animators.push_back(&animator);
    }
}

void AnimationSystem::Unregister(Animator& animator) {
    auto found = std::find(_animators.begin(), _animators.end(), &animator);
    if (found == _animators.end()) {
        return;
    }
    // Erasing during the walk would shift the rest: with A, B, C and A leaving at index 0, B would
    // be skipped and index 2 would lie past the end.
    if (_walking) {
        *found = nullptr;
    } else {
        _animators.erase(found);
    }
}

bool AnimationSystem::IsMoving() const {
    // Slots can be null when this is asked during a step.
    return std::any_of(_animators.begin(), _animators.end(),
                       [](const Animator* a) { return a && a->IsActing(); });
}

std::size_t AnimationSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; }));
}

}  // namespace engine
