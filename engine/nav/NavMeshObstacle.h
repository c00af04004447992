#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Marks an obstacle for the navigation mesh: every enabled BoxCollider on this object and
// below it is cut out of the ground (widened by the agent radius), so paths go around it.
// Obstacles are static: they are read when NavigationSystem::BuildNavMesh runs. Obstacle
// marking wins over a NavMeshSurface higher up.
class NavMeshObstacle : public Component {};

}  // namespace engine
