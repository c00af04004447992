#include "engine/render/FrameDrawLists.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/Camera.h"
#include "engine/render/InterfaceText.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Debian's fonts-dejavu-core and fonts-font-awesome.
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kIconFont = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

}  // namespace

FrameDrawLists::FrameDrawLists() {
    _fonts.regular = _atlas.AddFont(kRegularFont);
    _fonts.bold = _atlas.AddFont(kBoldFont);
    _fonts.icons = _atlas.AddFont(kIconFont);
}

void FrameDrawLists::Build(const Scene& scene) {
    std::vector<const Camera*> cameras;
    for (const Camera* camera : Camera::allCameras()) {
        if (camera->enabled() && camera->gameObject().activeInHierarchy()) {
            cameras.push_back(camera);
        }
    }
    // Ties keep the order the cameras were enabled in.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    if (_cameras.size() < cameras.size()) {
        _cameras.resize(cameras.size());
    }
    _cameraCount = cameras.size();
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const PixelRect rect = cameras[i]->pixelRect();
        _cameras[i].viewport = {
            static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)),
            static_cast<int>(std::lround(rect.width)), static_cast<int>(std::lround(rect.height))};
        BuildWorldDrawList(scene, *cameras[i], _cameras[i].world);
    }
    _interface.Clear();
    // World labels go under the interface, drawn as camera-facing text at the size their
    // distance gives them.
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        AddWorldLabels(*cameras[i], _cameras[i].world);
    }
    // The interface tree is read here once the toolkit's canvas places its elements.
}

void FrameDrawLists::AddWorldLabels(const Camera& camera, const WorldDrawList& world) {
    const PixelRect viewport = camera.pixelRect();
    const float focal =
        viewport.height / (2.0f * std::tan(glm::radians(camera.fieldOfView()) * 0.5f));
    const glm::vec4 clip{viewport.x, viewport.y, viewport.x + viewport.width,
                         viewport.y + viewport.height};
    for (const WorldLabel& label : world.labels) {
        const glm::vec3 screen = camera.WorldToScreenPoint(label.anchor);
        if (screen.z <= camera.nearClipPlane()) {
            continue;  // behind the camera
        }
        const float pixels = label.lineHeight * focal / screen.z;
        if (pixels < 4.0f) {
            continue;  // too far to read
        }
        const float width = MeasureText(_atlas, _fonts.bold, pixels, label.text);
        // Centred on the anchor, the anchor at the middle of the capitals.
        const glm::vec2 baseline{screen.x - width * 0.5f, screen.y - pixels * 0.35f};
        AddText(_interface, _atlas, _fonts.bold, pixels, label.text, baseline, label.colour, clip);
    }
}

}  // namespace engine
