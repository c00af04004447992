#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A text drawn in the world at its object's pose: centred on the object's position, in the
// plane of its local x and y, reading along local x. The renderer draws it; this is what
// the game reads and writes. The object's scale scales it (a scale of 0 hides it).
class WorldText : public Component {
public:
    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }

    // RGBA, 0 to 1; alpha 0 is invisible.
    glm::vec4 colour() const { return _colour; }
    void setColour(glm::vec4 colour) { _colour = colour; }

    // Height of one line in world units at scale 1; never negative.
    float characterSize() const { return _characterSize; }
    void setCharacterSize(float size) { _characterSize = size > 0.0f ? size : 0.0f; }

private:
    std::string _text;
    glm::vec4 _colour{1.0f};
    float _characterSize = 1.0f;
};

}  // namespace engine
