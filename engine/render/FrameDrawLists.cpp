#include "engine/render/FrameDrawLists.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <glm/gtc/constants.hpp>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/InterfaceText.h"
#include "engine/render/InterfaceTreeReader.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"

namespace engine {

namespace {

// How dark the plate behind a world label is, at the label's full opacity.
constexpr float kLabelPlateAlpha = 0.62f;

// The icon font of Debian's fonts-font-awesome, under each XDG data folder.
constexpr const char* kIconFont = "fonts/truetype/font-awesome/fontawesome-webfont.ttf";

// The text faces are the files the toolkit's layout measures with; -1 when missing.
GlyphAtlas::FontId AddTextFace(GlyphAtlas& atlas, FontStyle style) {
    try {
        return atlas.AddFont(Font::Get(style).file());
    } catch (const std::exception&) {
        return -1;
    }
}

GlyphAtlas::FontId AddIconFace(GlyphAtlas& atlas) {
    std::vector<std::filesystem::path> folders;
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            const GlyphAtlas::FontId id =
                atlas.AddFont(std::filesystem::path(list.substr(start, end - start)) / kIconFont);
            if (id >= 0) {
                return id;
            }
        }
        start = end + 1;
    }
    return -1;
}

}  // namespace

FrameDrawLists::FrameDrawLists() {
    _fonts.regular = AddTextFace(_atlas, FontStyle::Regular);
    _fonts.bold = AddTextFace(_atlas, FontStyle::Bold);
    _fonts.icons = AddIconFace(_atlas);
}

void FrameDrawLists::Build(const Scene& scene) {
    _transparent = false;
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
    // World labels go under the interface, drawn as camera-facing text at the size their
    // distance gives them. A page of glyphs cleared on the way leaves the quads before it
    // pointing at nothing: the interface is then built again on the fresh page.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const unsigned clears = _atlas.clears();
        _interface.Clear();
        for (std::size_t i = 0; i < cameras.size(); ++i) {
            const PixelRect rect = cameras[i]->pixelRect();
            AddWorldLabels(*cameras[i], _cameras[i].world,
                           {rect.x, rect.y, rect.width, rect.height});
        }
        AddInterfaceTree(scene, _atlas, _fonts, _interface);
        if (_atlas.clears() == clears) {
            break;
        }
    }
}

void FrameDrawLists::BuildSnapshot(const Transform& root, const Camera& camera, glm::ivec2 size) {
    _transparent = true;
    if (_cameras.empty()) {
        _cameras.resize(1);
    }
    _cameraCount = 1;
    CameraDrawList& pass = _cameras[0];
    pass.viewport = {0, 0, size.x, size.y};
    BuildWorldDrawList(root, camera, static_cast<float>(size.x) / std::max(size.y, 1), pass.world);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const unsigned clears = _atlas.clears();
        _interface.Clear();
        AddWorldLabels(camera, pass.world,
                       {0.0f, 0.0f, static_cast<float>(size.x), static_cast<float>(size.y)});
        if (_atlas.clears() == clears) {
            break;
        }
    }
}

// `viewport`: x, y, width, height in the frame's pixels. Labels are placed with the world
// list's own view and projection, so a snapshot's picture places them as the screen would.
void FrameDrawLists::AddWorldLabels(const Camera& camera, const WorldDrawList& world,
                                    glm::vec4 viewport) {
    const float focal = viewport.w / (2.0f * std::tan(glm::radians(camera.fieldOfView()) * 0.5f));
    const glm::vec4 clip{viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w};
    const glm::mat4 viewProjection = world.projection * world.view;
    for (const WorldLabel& label : world.labels) {
        const glm::vec4 at = viewProjection * glm::vec4(label.anchor, 1.0f);
        if (at.w <= camera.nearClipPlane()) {
            continue;  // behind the camera
        }
        const glm::vec3 screen{viewport.x + (at.x / at.w + 1.0f) * 0.5f * viewport.z,
                               viewport.y + (at.y / at.w + 1.0f) * 0.5f * viewport.w, at.w};
        const float pixels = label.lineHeight * focal / screen.z;
        if (pixels < 4.0f) {
            continue;  // too far to read
        }
        const float width = MeasureText(_atlas, _fonts.bold, pixels, label.text);
        // Centred on the anchor, the anchor at the middle of the capitals.
        const glm::vec2 baseline{screen.x - width * 0.5f, screen.y - pixels * 0.35f};
        // A dark plate behind it keeps any text colour readable over grass, roads and sky
        // alike; it fades with the text.
        const float pad = pixels * 0.3f;
        const glm::vec4 plate{baseline.x - pad, baseline.y - pixels * 0.3f - pad * 0.5f,
                              width + 2.0f * pad, pixels * 1.05f + pad};
        _interface
            .AddRect(plate, {0.0f, 0.0f, 0.0f, kLabelPlateAlpha * label.colour.a}, pixels * 0.35f)
            .clip = clip;
        AddText(_interface, _atlas, _fonts.bold, pixels, label.text, baseline, label.colour, clip);
    }
}

}  // namespace engine
