#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// The meshes the renderer builds in code. Every shape is centred on its object's origin
// and fits the unit cube (-0.5 .. 0.5 on each axis) except the capsule, which is 0.5 in
// radius and 2 tall, and the plane, a 1 x 1 square at y = 0 facing up. A transform's scale
// sizes them.
enum class MeshShape { None, Box, Cylinder, Cone, Sphere, Capsule, Plane };
inline constexpr std::size_t kMeshShapeCount = 7;

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Flat-shaded triangles (three vertices each, one normal per face) of a shape: the
// low-poly look comes from the face normals, so vertices are not shared.
std::vector<MeshVertex> BuildMeshTriangles(MeshShape shape);

}  // namespace engine
