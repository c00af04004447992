#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Transform.h"

namespace engine {

// The transform of an interface element: a rectangle with a size, placed by its anchored
// position. For now the anchor is the parent's pivot, so the anchored position is the x
// and y of the local position (z is kept); anchors and layout come with the toolkit.
// Create one with Scene::CreateGameObject<RectTransform>(name, parent).
class RectTransform : public Transform {
public:
    glm::vec2 anchoredPosition() const { return glm::vec2(localPosition()); }
    void setAnchoredPosition(glm::vec2 position) {
        setLocalPosition(glm::vec3(position, localPosition().z));
    }

    // Width and height in interface units; never negative.
    glm::vec2 size() const { return _size; }
    void setSize(glm::vec2 size) { _size = glm::max(size, glm::vec2(0.0f)); }

private:
    glm::vec2 _size{100.0f, 100.0f};
};

}  // namespace engine
