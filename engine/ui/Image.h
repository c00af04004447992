#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A picture of the interface: a tint colour (RGBA, 0 to 1, white by default) and the name
// of the sprite it shows (empty: a plain rectangle of the colour). The sprite stays a name
// until the renderer gives it a texture.
class Image : public Component {
public:
    glm::vec4 colour() const { return _colour; }
    void setColour(glm::vec4 colour) { _colour = colour; }

    const std::string& sprite() const { return _sprite; }
    void setSprite(std::string sprite) { _sprite = std::move(sprite); }

private:
    glm::vec4 _colour{1.0f};
    std::string _sprite;
};

}  // namespace engine
