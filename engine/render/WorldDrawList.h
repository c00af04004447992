#pragma once

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/MeshShape.h"

namespace engine {

class Camera;
class Transform;
class Scene;

// One drawn copy of a mesh: its model matrix and colour.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
};

// A soft dark disc on the ground (y of `centre`) under an object, `radius` across, fading
// with the object's height above the ground.
struct ContactShadow {
    glm::vec3 centre;
    float radius;
    float strength;  // 0 .. 1
};

// A camera-facing square of a particle: world centre, side length and colour.
struct ParticleQuad {
    glm::vec3 centre;
    float size;
    glm::vec4 colour;
};

// A text label standing in the world and facing the camera: its anchor, the height of a
// line in world units, colour and string.
struct WorldLabel {
    glm::vec3 anchor;
    float lineHeight;
    glm::vec4 colour;
    std::string text;
};

// Everything the world pass draws for one camera in one frame, built on the CPU from the
// scene after the frame's LateUpdate and handed to the GPU side as plain arrays. Meshes are
// grouped by shape so each shape is one instanced draw.
struct WorldDrawList {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};
    glm::vec4 background{0.0f, 0.0f, 0.0f, 1.0f};
    // The sky gradient behind the world; off for a picture of one object on a clear ground.
    bool sky = true;
    std::array<std::vector<MeshInstance>, kMeshShapeCount> meshes;
    std::vector<ContactShadow> shadows;
    std::vector<ParticleQuad> particles;
    std::vector<WorldLabel> labels;

    // Empties the lists and keeps their storage, so a frame allocates nothing once warm.
    void Clear();
    std::size_t meshInstanceCount() const;
};

// Fills `out` with what `camera` sees of the scene's active, enabled mesh renderers.
// The ground is y = 0: contact shadows lie on it.
void BuildWorldDrawList(const Scene& scene, const Camera& camera, WorldDrawList& out);
// The same for `root` and what is under it alone, seen by `camera` through a picture of the
// given aspect, with no sky and no contact shadows: a snapshot of one object.
void BuildWorldDrawList(const Transform& root, const Camera& camera, float aspect,
                        WorldDrawList& out);

}  // namespace engine
