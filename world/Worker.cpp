#include "world/Worker.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "world/Factory.h"

namespace game {

void Worker::Awake() {
    agent = gameObject().GetComponent<engine::NavMeshAgent>();
    anim = gameObject().GetComponent<engine::Animator>();
    // The agent plans and simulates; the body is moved by root motion and the pull below.
    if (agent) {
        agent->updatePosition = false;
    }
}

Factory* Worker::destinationFactory() const {
    return _destinationFactory.get();
}

int Worker::AvoidancePriorityFor(int factoryNumber) {
    return std::clamp(99 - 10 * factoryNumber, 0, 99);
}

void Worker::SetDestination(Factory& factory, float speed) {
    _destinationFactory = &factory;
    _walking = true;
    _destination = factory.workerEntryTransform ? factory.workerEntryTransform->position()
                                                : factory.transform().position();
    if (agent) {
        agent->SetDestination(_destination);
        agent->speed = engine::Random::Range(3.75f, 5.75f) * speed;
        agent->avoidancePriority = AvoidancePriorityFor(factory.number);
        // Playback follows the agent's speed so that the stride covers ground at the same rate:
        // 5.7 / 4.75 plays the clip at 1.2.
        if (anim) {
            anim->speed = agent->speed / WalkClipSpeed;
        }
        agent->angularSpeed = engine::Random::Range(50.0f, 360.0f);
    }
    factory.InformWorkerOnWay();
}

void Worker::Update() {
    if (!_walking) {
        return;
    }
    engine::Transform& body = transform();
    if (glm::distance(body.position(), _destination) < ArrivalDistance || AgentStandsAtTheDoor()) {
        if (Factory* factory = _destinationFactory.get()) {
            factory->InformWorkerArrived();
        }
        _walking = false;
        scene().Destroy(&gameObject());
        return;
    }
    // Each look through a Ref checks that its target lives; once per frame is enough.
    if (const engine::NavMeshAgent* walker = agent.get()) {
        const glm::vec3 next = walker->nextPosition();
        const glm::vec3 delta = next - body.position();
        if (glm::length(delta) > walker->radius) {
            body.setPosition(next - 0.9f * delta);
        }
    }
}

// The body walks by root motion along its facing, and an agent that stands no longer turns
// it: a body that reached the door facing away was pulled back and walked off again for
// ever, a step beyond the arrival distance, holding its factory place. The agent standing
// at the door is the arrival then.
bool Worker::AgentStandsAtTheDoor() const {
    const engine::NavMeshAgent* walker = agent.get();
    constexpr float kStandingSpeed = 1e-3f;
    return walker && walker->isOnNavMesh() && !walker->pathPending() &&
           glm::length(walker->velocity()) <= kStandingSpeed &&
           glm::distance(walker->nextPosition(), _destination) < ArrivalDistance;
}

void Worker::OnAnimatorMove() {
    const engine::Animator* animator = anim.get();
    const engine::NavMeshAgent* walker = agent.get();
    if (!animator || !walker) {
        return;
    }
    // Height comes from the agent, so root motion steers only x and z.
    const glm::vec3 root = animator->rootPosition();
    transform().setPosition({root.x, walker->nextPosition().y, root.z});
}

}  // namespace game
