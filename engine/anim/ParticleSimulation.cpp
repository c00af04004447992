/*
 * Holds raw, non-owning pointers to a scene's particle systems, which add themselves in OnEnable
 * and must leave in OnDisable, before they die.
 */
#include "engine/anim/ParticleSimulation.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

ParticleSimulation& ParticleSimulation::Of(Scene& scene) {
    return scene.GetOrCreateSystem<ParticleSimulation>(SystemSlot::Particles);
}

void ParticleSimulation::Step(float deltaTime) {
    // A simulation step runs no game code, so the list cannot change during the walk.
    for (ParticleSystem* system : _systems) {
        system->Simulate(deltaTime);
    }
}

// Ignores other component types and unlisted systems, so a disabled one does not start being
// stepped in the new scene.
void ParticleSimulation::MoveToScene(Component& component, Scene& next) {
    auto* system = dynamic_cast<ParticleSystem*>(&component);
    if (!system || std::find(_systems.begin(), _systems.end(), system) == _systems.end()) {
        return;
    }
    Unregister(*system);
    Of(next).Register(*system);
}

// A decorative system never counts, even with particles alive.
bool ParticleSimulation::IsMoving() const {
    return std::any_of(_systems.begin(), _systems.end(), [](const ParticleSystem* system) {
        return !system->decorative && system->IsAlive();
    });
}

// A second entry would age the system twice per frame, so a repeat is ignored.
void ParticleSimulation::Register(ParticleSystem& system) {
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) {
        _systems.push_back(&system);
    }
}

// Keeps the others' order; does nothing if absent.
void ParticleSimulation::Unregister(ParticleSystem& system) {
    _systems.erase(std::remove(_systems.begin(), _systems.end(), &system), _systems.end());
}

}  // namespace engine
