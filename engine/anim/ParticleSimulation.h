#pragma once

#include <cstddef>
#include <vector>

#include "engine/scene/SceneSystem.h"

namespace engine {

class ParticleSystem;
class Scene;

// Steps every enabled particle system of a scene once per frame, in the motion phase after
// the animators. Systems join when enabled and leave when disabled.
class ParticleSimulation final : public SceneSystem {
public:
    explicit ParticleSimulation(Scene& /*scene*/) {}

    // The scene's simulation, installed on first use.
    static ParticleSimulation& Of(Scene& scene);

    void Step(float deltaTime) override;
    void MoveToScene(Component& component, Scene& next) override;
    // Some system emits or has particles alive.
    bool IsMoving() const override;

    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    std::size_t systemCount() const { return _systems.size(); }

private:
    std::vector<ParticleSystem*> _systems;  // enable order
};

}  // namespace engine
