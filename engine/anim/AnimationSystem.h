#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class Animator;
class Scene;

// Advances every enabled animator of a scene once per frame, in the motion phase after the
// navigation agents. Animators join when enabled and leave when disabled; joining or
// leaving from inside an animator's callbacks is safe (a new animator first runs next frame).
class AnimationSystem final : public SceneSystem {
public:
    explicit AnimationSystem(Scene& scene) : _scene(scene) {}

    void Step(float deltaTime) override;
    void MoveToScene(Component& component, Scene& next) override;
    // Some animator plays something that acts (see Animator::IsActing).
    bool IsMoving() const override;

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    std::size_t animatorCount() const;

private:
    Scene& _scene;
    std::vector<Animator*> _animators;  // a left animator is nulled during a walk
    bool _walking = false;
};

}  // namespace engine
