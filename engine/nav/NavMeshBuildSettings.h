#pragma once

#include <glm/glm.hpp>

namespace engine {

// How the navigation mesh is built and how many agents it carries. Lengths are in world
// units, angles in degrees. The agent dimensions shape the mesh: ground within
// `agentRadius` of an obstacle or an edge is left out, so agents of that radius keep clear.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;

    float cellSize = 0.25f;  // horizontal voxel size
    // Vertical voxel size; the mesh lies up to one cell height above the ground it was
    // built from.
    float cellHeight = 0.05f;
    float regionMinSize = 8.0f;     // in cells: smaller islands are dropped
    float regionMergeSize = 20.0f;  // in cells: smaller regions merge into neighbours
    float edgeMaxLength = 12.0f;
    float edgeMaxError = 1.3f;
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.0f;  // in cells
    float detailSampleMaxError = 1.0f;  // in cell heights

    // The crowd starts with room for a few agents and doubles when it is full, up to this
    // many; beyond it, a new agent waits off the crowd until a place frees.
    int maxAgents = 1024;
    // Agents are placed on, and destinations snapped to, the nearest mesh point within this
    // box around them (half sizes).
    glm::vec3 searchExtents{2.0f, 4.0f, 2.0f};

    // Steering in the crowd, tuned for walkers on open ground around a few buildings: each
    // agent weighs its nearest neighbours (at most six) and the walls within
    // `collisionQueryRadii` of its own radius, and picks its velocity from an adaptive
    // pattern of `avoidanceDivisions` directions on `avoidanceRings` rings, refined
    // `avoidanceDepth` times (only while some neighbour is in range; alone, it takes its
    // desired velocity); every few steps it cuts its path short where it can see further
    // along it, up to `pathOptimizationRadii` radii ahead. Fewer samples and a shorter range cost
    // less each frame and steer a little later. None of these shape the mesh itself.
    float collisionQueryRadii = 4.0f;
    float pathOptimizationRadii = 30.0f;
    int avoidanceDivisions = 5;
    int avoidanceRings = 2;
    int avoidanceDepth = 1;
};

}  // namespace engine
