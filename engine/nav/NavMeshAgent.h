#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {

class NavigationSystem;

// An agent of the scene's navigation crowd: it plans a path to its destination on the
// navigation mesh, steers along it around obstacles and other agents, and simulates its
// own position (nextPosition). The crowd advances in the frame's motion phase.
//
// An agent joins the crowd when it is enabled and a mesh exists (or when the mesh is
// built), at the mesh point nearest its transform. One placed beyond the search box of the
// mesh first walks in a straight line to the mesh's nearest point (its nextPosition and
// velocity show that walk) and joins there; one that finds the crowd at its largest size
// waits where it is and joins as soon as a place frees.
//
// With updatePosition on (the default) the transform is put there and then carried along,
// and a transform moved by anyone else puts the agent there (as a warp that keeps the
// destination). With it off, the transform is left alone and the simulation runs on by
// itself: the owner moves the body (by root motion, say) and may pull the simulation back
// with setNextPosition. With updateRotation on, the body turns toward the agent's velocity
// at angularSpeed, whether or not updatePosition is on.
//
// avoidancePriority: 0 is the most important and 99 the least (values are clamped into
// 0..99). It sets the crowd's separation weight, 2 * priority / 99: a priority-0 agent
// keeps its course and the others step aside from it, a priority-99 agent steps aside
// the most. Velocity-obstacle avoidance treats all agents alike; an agent with no other in
// its collision query range at the last step walks at its desired velocity without it.
class NavMeshAgent : public Component {
public:
    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // units per second squared
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int avoidancePriority = 50;
    bool updatePosition = true;
    bool updateRotation = true;

    // Asks for a path to the nearest mesh point of `target` (within the build settings'
    // searchExtents). The path is planned in the next frames. False when the target is too
    // far from the mesh (then nothing changes), or when the agent is not on a mesh yet (then
    // the destination is remembered and asked for once the agent joins one).
    bool SetDestination(glm::vec3 target);
    // The mesh point the agent is heading for (its last accepted destination).
    glm::vec3 destination() const { return _destination; }
    bool hasDestination() const { return _hasDestination; }
    // Stops following the path and keeps the agent where it is.
    void ResetPath();

    // Moves the agent to the nearest mesh point of `position` at once, keeping its
    // destination. False when that is too far from the mesh.
    bool Warp(glm::vec3 position);

    // The simulated position; the transform's position while the agent is off the mesh.
    glm::vec3 nextPosition() const;
    // Moves the simulated position toward `position` along the mesh (walls stop it).
    void setNextPosition(glm::vec3 position);
    glm::vec3 velocity() const { return _velocity; }
    glm::vec3 desiredVelocity() const { return _desiredVelocity; }

    bool isOnNavMesh() const { return _crowdIndex >= 0; }
    bool hasPath() const;
    bool pathPending() const;
    // Along the path's known corners; 0 without a destination.
    float remainingDistance() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    NavigationSystem* System() const;

    int _crowdIndex = -1;
    glm::vec3 _destination{0.0f};
    bool _hasDestination = false;
    glm::vec3 _nextPosition{0.0f};
    glm::vec3 _velocity{0.0f};
    glm::vec3 _desiredVelocity{0.0f};
    glm::vec3 _writtenPosition{0.0f};  // where the agent last put the transform
    bool _warned = false;              // a placement failure was logged
    // Placed too far from the mesh: walking (as _nextPosition) to its nearest point.
    bool _approaching = false;
    glm::vec3 _approachTarget{0.0f};
    // The largest turn of one step (radians) and its cosine and sine, kept while the angular
    // speed and the frame time stay the same.
    float _turnStep = -1.0f;
    float _turnStepCos = 1.0f;
    float _turnStepSin = 0.0f;
};

}  // namespace engine
