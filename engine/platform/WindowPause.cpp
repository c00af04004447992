#include "engine/platform/Window.h"

#include "engine/scene/Scene.h"

// The part of the window that the desktop and the browser share: a pause reaches the scene
// once per change, however many times the platform reports it.
namespace engine {

void Window::SetPaused(Scene& scene, bool paused) {
    if (paused != _paused) {
        _paused = paused;
        scene.NotifyApplicationPause(paused);
    }
}

}  // namespace engine
