#include "engine/render/FrameDrawLists.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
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
    // The interface tree is read here once the toolkit's canvas places its elements.
    _interface.Clear();
}

}  // namespace engine
