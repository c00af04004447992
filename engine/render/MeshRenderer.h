#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

// Draws its object's mesh with a list of materials, one per sub-mesh. Materials stay names
// until the renderer gives them shaders and textures; this is what the game reads and
// writes.
class MeshRenderer : public Component {
public:
    const std::vector<std::string>& materials() const { return _materials; }
    void setMaterials(std::vector<std::string> materials) { _materials = std::move(materials); }

private:
    std::vector<std::string> _materials;
};

}  // namespace engine
