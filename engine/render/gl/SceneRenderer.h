#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/render/FrameDrawLists.h"
#include "engine/render/WorldLighting.h"
#include "engine/render/gl/InterfaceRenderer.h"
#include "engine/render/gl/WorldRenderer.h"

namespace engine::gl {

// Draws one frame's draw lists into the bound framebuffer: every camera's world into its
// viewport, in the lists' order, then the interface on top. A frame with no camera shows
// the sky's horizon colour.
class SceneRenderer {
public:
    bool Initialise(std::string& error);
    void setLighting(const WorldLighting& lighting);

    // `size`: the framebuffer's pixels (the screen's size).
    void Draw(const FrameDrawLists& lists, glm::ivec2 size);

private:
    WorldRenderer _world;
    InterfaceRenderer _interface;
    WorldLighting _lighting;
};

}  // namespace engine::gl
