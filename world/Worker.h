#pragma once

#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorMoveReceiver.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Factory;

// A hired worker walking from the tent to its factory. The navigation agent plans the path
// and simulates its own position; the body follows by the walking clip's root motion and a
// pull toward the agent. Within 1.0 of the entry point (the body, or the agent standing
// there) the worker counts as arrived and its object is destroyed.
class Worker : public engine::Component, public engine::AnimatorMoveReceiver {
public:
    // Closer than this to the entry point (straight 3D distance) counts as arrived.
    static constexpr float ArrivalDistance = 1.0f;
    // Forward speed of the walking clip's root motion at playback speed 1.
    static constexpr float WalkClipSpeed = 4.75f;

    // Found on the worker's object at wake.
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void Update() override;
    void OnAnimatorMove() override;

    // Starts the walk to the factory's entry point at a random pace around `speed`.
    void SetDestination(Factory& factory, float speed);

    glm::vec3 destination() const { return _destination; }
    Factory* destinationFactory() const;

    // The avoidance priority of a factory's workers: 99 for factory 0, 89 for factory 1 and
    // so on, never below 0 (factories from number 10 on all get 0).
    static int AvoidancePriorityFor(int factoryNumber);

private:
    bool AgentStandsAtTheDoor() const;

    glm::vec3 _destination{0.0f};
    engine::Ref<Factory> _destinationFactory;
    bool _walking = false;  // sent to a factory and not yet arrived
};

}  // namespace game
