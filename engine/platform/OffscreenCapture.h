#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FrameDrawLists.h"
#include "engine/render/Picture.h"
#include "engine/render/WorldLighting.h"

namespace engine {

class Scene;
class Window;
namespace gl {
class OffscreenTarget;
class SceneRenderer;
}  // namespace gl

// Draws scenes into pictures with no display: a hidden window on SDL's offscreen driver
// (EGL; Mesa's software renderer where there is no GPU) and a framebuffer of the picture's
// size. The screen the game sees is set to the picture's size before the frame is read.
class OffscreenCapture {
public:
    // Nullptr, with the reason, when no OpenGL ES 3.0 context can be made.
    static std::unique_ptr<OffscreenCapture> Create(glm::ivec2 size, std::string& error);
    ~OffscreenCapture();

    void setLighting(const WorldLighting& lighting);
    // Draws the scene as it stands (after its last Tick) and reads the picture back.
    Picture Capture(const Scene& scene);
    // Draws lists built by the caller (the interface pass on its own, say).
    Picture Capture(const FrameDrawLists& lists);
    glm::ivec2 size() const;
    // Its renderer, in its context (the snapshot camera's painter draws with it).
    gl::SceneRenderer& renderer() { return *_renderer; }

private:
    OffscreenCapture() = default;
    std::unique_ptr<Window> _window;
    std::unique_ptr<gl::SceneRenderer> _renderer;
    std::unique_ptr<gl::OffscreenTarget> _target;
    FrameDrawLists _lists;
};

// Writes a picture as a PNG file; false when it cannot.
bool WritePicture(const std::filesystem::path& file, const Picture& picture);

}  // namespace engine
