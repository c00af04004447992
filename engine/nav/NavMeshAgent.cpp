/*
 * Forwards an agent's requests to the scene's NavigationSystem and answers path queries straight
 * from the Detour crowd's record of the agent. _crowdIndex is the key to that record, and a
 * negative value means the agent has no place in the crowd. Queries then fall back on the
 * remembered destination and on the transform or the approach walk.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"

namespace engine {

NavigationSystem* NavMeshAgent::System() const {
    // The navigation slot only ever holds a NavigationSystem (NavigationSystem::Of puts it
    // there); the agent asks several times a frame, so no dynamic_cast.
    return static_cast<NavigationSystem*>(scene().GetSystem(SystemSlot::Navigation));
}

void NavMeshAgent::OnEnable() {
    // Of puts the system in its slot if need be, while System() only looks there and can come back
    // null.
    NavigationSystem::Of(scene()).Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* system = System()) {
        system->Unregister(*this);
    }
    // With the walk still flagged, nextPosition() would keep returning the old simulated point
    // instead of the transform's position.
    _approaching = false;
    _velocity = _desiredVelocity = glm::vec3(0.0f);
}

bool NavMeshAgent::SetDestination(glm::vec3 target) {
    NavigationSystem* system = System();
    if (!system || !system->hasNavMesh()) {
        // Remembered and asked for when the agent joins a mesh.
        _destination = target;
        // From here until the agent joins, pathPending() reports true although this call returns
        // false.
        _hasDestination = true;
        return false;
    }
    return system->RequestDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    // Cleared before the crowd check, so a destination remembered off the mesh is dropped too.
    _hasDestination = false;
    if (NavigationSystem* system = System(); system && system->_crowd && _crowdIndex >= 0) {
        system->_crowd->resetMoveTarget(_crowdIndex);
    }
}

bool NavMeshAgent::Warp(glm::vec3 position) {
    NavigationSystem* system = System();
    return system && system->MoveAgentTo(*this, position);
}

glm::vec3 NavMeshAgent::nextPosition() const {
    return _crowdIndex >= 0 || _approaching ? _nextPosition : transform().position();
}

void NavMeshAgent::setNextPosition(glm::vec3 position) {
    if (NavigationSystem* system = System()) {
        system->MoveSimulationToward(*this, position);
    }
}

bool NavMeshAgent::hasPath() const {
    NavigationSystem* system = System();
    if (!system || !system->_crowd || _crowdIndex < 0) {
        return false;
    }
    const dtCrowdAgent* agent = system->_crowd->getAgent(_crowdIndex);
    return agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->corridor.getPathCount() > 0;
}

bool NavMeshAgent::pathPending() const {
    NavigationSystem* system = System();
    if (!system || !system->_crowd || _crowdIndex < 0) {
        return _hasDestination;
    }
    const unsigned char state = system->_crowd->getAgent(_crowdIndex)->targetState;
    // A failed request is in none of these states, so it reads as neither pending nor a path.
    return state == DT_CROWDAGENT_TARGET_REQUESTING ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::remainingDistance() const {
    if (!_hasDestination) {
        return 0.0f;
    }
    NavigationSystem* system = System();
    if (!system || !system->_crowd || _crowdIndex < 0) {
        return glm::distance(nextPosition(), _destination);
    }
    const dtCrowdAgent* agent = system->_crowd->getAgent(_crowdIndex);
    // No usable corners yet, so the straight line stands in; this also keeps the ncorners - 1
    // index below from going negative.
    if (agent->targetState != DT_CROWDAGENT_TARGET_VALID || agent->ncorners == 0) {
        return glm::distance(_nextPosition, _destination);
    }
    float distance = 0.0f;
    glm::vec3 from = _nextPosition;
    for (int i = 0; i < agent->ncorners; ++i) {
        const glm::vec3 corner(agent->cornerVerts[i * 3], agent->cornerVerts[i * 3 + 1],
                               agent->cornerVerts[i * 3 + 2]);
        distance += glm::distance(from, corner);
        from = corner;
    }
    // The crowd holds just the next few corners. From (0,0,0) through (3,0,0) and (3,0,4) the sum
    // is 7; if the last is not the path's end and the destination is (3,0,10), the straight 6
    // makes 13.
    if (!(agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        distance += glm::distance(from, _destination);  // beyond the corners in view
    }
    return distance;
}

}  // namespace engine
