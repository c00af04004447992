#pragma once

#include "engine/scene/Component.h"

namespace engine {

// Marks walkable ground for the navigation mesh: every enabled BoxCollider on this object
// and below it is ground, and the faces of those boxes that are flat enough become
// walkable. Read when NavigationSystem::BuildNavMesh runs.
class NavMeshSurface : public Component {};

}  // namespace engine
