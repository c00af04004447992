#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

// A text label of the interface: the string it shows and its colour (RGBA, 0 to 1).
// Layout and glyphs come with the renderer; this is what the game reads and writes.
class Text : public Component {
public:
    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }

    glm::vec4 colour() const { return _colour; }
    void setColour(glm::vec4 colour) { _colour = colour; }

private:
    std::string _text;
    glm::vec4 _colour{1.0f};
};

}  // namespace engine
