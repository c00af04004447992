#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/MeshShape.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws one of the renderer's built-in meshes at its object's transform, in one colour
// (RGBA, 0 to 1). The materials stay names the game reads and writes (a material's colour
// is the renderer's colour today). An object that stands on the ground may ask for a
// contact shadow: a soft dark disc on the ground under it, `shadowRadius` world units
// across at its scale 1 (0: none).
class MeshRenderer : public Component {
public:
    const std::vector<std::string>& materials() const { return _materials; }
    void setMaterials(std::vector<std::string> materials) { _materials = std::move(materials); }

    MeshShape mesh() const { return _mesh; }
    void setMesh(MeshShape mesh) { _mesh = mesh; }

    glm::vec4 colour() const { return _colour; }
    void setColour(glm::vec4 colour) { _colour = colour; }

    float shadowRadius() const { return _shadowRadius; }
    void setShadowRadius(float radius) { _shadowRadius = radius > 0.0f ? radius : 0.0f; }

private:
    std::vector<std::string> _materials;
    MeshShape _mesh = MeshShape::None;
    glm::vec4 _colour{1.0f};
    float _shadowRadius = 0.0f;
};

}  // namespace engine
