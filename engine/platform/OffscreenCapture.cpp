/*
 * Renders scenes into a framebuffer and reads them back as pictures, using a hidden window for its
 * GL context. Create brings up the window, the renderer and the target in that order, because the
 * later two need a current context. Capturing a scene builds its draw lists and passes them to the
 * overload that draws and reads back.
 */
#include "engine/platform/OffscreenCapture.h"

#include "engine/display/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/SceneRenderer.h"

namespace engine {

std::unique_ptr<OffscreenCapture> OffscreenCapture::Create(glm::ivec2 size, std::string& error) {
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = 64;
    settings.height = 64;
    std::unique_ptr<OffscreenCapture> capture(new OffscreenCapture());
    capture->_window = Window::Open(settings, error);
    if (!capture->_window) {
        return nullptr;
    }
    capture->_renderer = std::make_unique<gl::SceneRenderer>();
    // An early return destroys the partly built capture, which releases what was made so far.
    if (!capture->_renderer->Initialise(error)) {
        return nullptr;
    }
    capture->_target = std::make_unique<gl::OffscreenTarget>();
    if (!capture->_target->Create(size, error)) {
        return nullptr;
    }
    return capture;
}

OffscreenCapture::~OffscreenCapture() {
    // GL objects go before the context that holds them.
    _target.reset();
    _renderer.reset();
    _window.reset();
}

void OffscreenCapture::setLighting(const WorldLighting& lighting) {
    _renderer->setLighting(lighting);
}

glm::ivec2 OffscreenCapture::size() const {
    return _target->size();
}

Picture OffscreenCapture::Capture(const Scene& scene) {
    const glm::ivec2 size = _target->size();
    // Opening the window set the screen to the window's own drawable size, so it has to be changed
    // before the lists are built.
    if (Screen::width() != size.x || Screen::height() != size.y) {
        Screen::SetSize(size.x, size.y);
    }
    _lists.Build(scene);
    return Capture(_lists);
}

Picture OffscreenCapture::Capture(const FrameDrawLists& lists) {
    const glm::ivec2 size = _target->size();
    // Bound before drawing so that the frame lands in the target and not in the hidden window.
    _target->Bind();
    _renderer->Draw(lists, size);
    Picture picture;
    picture.size = size;
    picture.rgba = _target->ReadPixels();
    return picture;
}

bool WritePicture(const std::filesystem::path& file, const Picture& picture) {
    return gl::WritePng(file, picture.size, picture.rgba);
}

}  // namespace engine
