/*
 * Instantiates a template in front of a disabled camera, turns it into an RGBA picture, and can
 * write such a picture out as a PNG. The painter and the data folder are process-wide settings
 * held in function-local statics, so all cameras share them. TakeSnapshot needs the camera
 * component that Awake finds or adds; it hands the built object to the painter or to
 * DrawSilhouette, then destroys it. Saving is a separate static step that works on a finished
 * picture.
 */
#include "engine/render/SnapshotCamera.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/debug/Log.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/FrameDrawLists.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"

// Static: the writer's functions stay private to this file, whoever else uses stb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {

std::filesystem::path& DataFolderSetting() {
    static std::filesystem::path folder;
    return folder;
}

SnapshotCamera::Painter& PainterSetting() {
    static SnapshotCamera::Painter painter;
    return painter;
}

// A relative folder that stays inside its root: no root name, no root directory, no "..".
bool StaysInside(const std::filesystem::path& folder) {
    // An empty folder passes and means the root itself.
    if (folder.is_absolute() || folder.has_root_name() || folder.has_root_directory()) {
        return false;
    }
    for (const auto& part : folder) {
        // Compares whole path parts, so "a..b" is accepted, while "a/../b" is refused even though
        // it would end up inside.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// Works byte by byte: "Mk.2/a" gives "Mk_2_a", so a name cannot add folders of its own. Different
// names can end up the same, as "a.b" and "a:b" do.
std::string SafeFileName(const std::string& name) {
    std::string safe = name;
    for (char& c : safe) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ' ';
        if (!keep) {
            c = '_';
        }
    }
    return safe.empty() ? std::string("_") : safe;
}

// Paints the pixels the rectangle touches, replacing what was there without blending. Bounds are
// widened to whole pixels and cut to the picture: x from 2.3 to 5.1 fills columns 2 to 5, and a
// rectangle wholly outside fills none.
void FillRect(Picture& picture, glm::vec2 low, glm::vec2 high, glm::vec4 colour) {
    const int x0 = std::max(0, static_cast<int>(std::floor(low.x)));
    const int x1 = std::min(picture.size.x, static_cast<int>(std::ceil(high.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(low.y)));
    const int y1 = std::min(picture.size.y, static_cast<int>(std::ceil(high.y)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Screen y goes up; picture rows go down.
            const std::size_t at =
                (static_cast<std::size_t>(picture.size.y - 1 - y) * picture.size.x + x) * 4;
            for (int c = 0; c < 4; ++c) {
                picture.rgba[at + c] = static_cast<std::uint8_t>(
                    std::lround(std::clamp(colour[c], 0.0f, 1.0f) * 255.0f));
            }
        }
    }
}

void SetLayerRecursively(Transform& root, int layer) {
    root.gameObject().setLayer(layer);
    for (Transform* child : root.children()) {
        SetLayerRecursively(*child, layer);
    }
}

}  // namespace

SnapshotCamera& SnapshotCamera::Create(Scene& scene, int layer, const std::string& objectName) {
    GameObject& object = scene.CreateGameObject(objectName);
    object.setLayer(layer);
    return object.AddComponent<SnapshotCamera>();
}

void SnapshotCamera::SetPainter(Painter painter) {
    PainterSetting() = std::move(painter);
}

void SnapshotCamera::SetDataFolder(std::filesystem::path folder) {
    DataFolderSetting() = std::move(folder);
}

// The explicit setting wins over the player store's folder; an empty result means neither is
// known, and SavePicture then refuses to write.
std::filesystem::path SnapshotCamera::DataFolder() {
    if (!DataFolderSetting().empty()) {
        return DataFolderSetting();
    }
    if (const KeyValueStore* store = PlayerStore::Get()) {
        return store->file().parent_path();
    }
    return {};
}

void SnapshotCamera::Awake() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) {
        camera = &gameObject().AddComponent<Camera>();
    }
    // It takes pictures when asked, never as a view of the world.
    camera->setEnabled(false);
    _camera = camera;
}

void SnapshotCamera::SetFieldOfView(float degrees) {
    if (Camera* camera = _camera.get()) {
        camera->setFieldOfView(degrees);
    }
}

float SnapshotCamera::fieldOfView() const {
    const Camera* camera = _camera.get();
    return camera ? camera->fieldOfView() : 0.0f;
}

Picture SnapshotCamera::TakeSnapshot(const Prefab<Transform>& templateObject, int width, int height,
                                     std::string* name) {
    Picture picture;
    // Sizes below 1 are raised to 1, so the aspect division has no zero divisor. The zeroed bytes
    // make each early return a fully transparent picture.
    picture.size.x = std::max(1, width);
    picture.size.y = std::max(1, height);
    picture.rgba.assign(static_cast<std::size_t>(picture.size.x) * picture.size.y * 4, 0);
    Camera* camera = _camera.get();
    if (!templateObject || !camera) {
        return picture;
    }
    // Default placement: `distance` in front of the camera, facing it, plus the extras.
    const glm::vec3 place = transform().position() + transform().forward() * distance + _offset;
    // The half turn makes the template look back at the camera; with an extra rotation of 30 the
    // angle is 210 degrees. The offset in `place` is along world axes, not the camera's.
    const glm::quat turn = transform().rotation() * math::Euler(0.0f, 180.0f + _yRotation, 0.0f);
    Transform* built = scene().Instantiate(templateObject, place, turn);
    if (!built) {
        return picture;
    }
    // A template may move itself as it wakes (a drone takes its place on its way in): the
    // picture is of it where the camera put it.
    built->setPosition(place);
    built->setRotation(turn);
    if (name) {
        *name = built->gameObject().name();
    }
    // On the camera's layer, out of every other camera's sight for the frame it lives.
    SetLayerRecursively(*built, gameObject().layer());
    if (const Painter& painter = PainterSetting()) {
        // The lists keep their glyph atlas, so one set serves every picture.
        static FrameDrawLists lists;
        lists.BuildSnapshot(*built, *camera, picture.size);
        Picture painted = painter(lists, picture.size);
        // A painted picture of another size is dropped and the transparent one returned, so the
        // result keeps the size chosen above.
        if (painted.size == picture.size) {
            picture = std::move(painted);
        }
    } else {
        DrawSilhouette(*built, picture);
    }
    scene().Destroy(&built->gameObject());
    return picture;
}

// Draws coarse shapes: a screen-aligned rectangle around each box's projected corners and a square
// around each sphere. It relies on TakeSnapshot having checked that the camera exists.
void SnapshotCamera::DrawSilhouette(Transform& built, Picture& picture) const {
    const Camera* camera = _camera.get();
    // The camera's own square viewport, whatever the screen is.
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView()) * 0.5f);
    // Maps a world point to picture pixels with y up, or to nothing when it is behind or almost at
    // the camera, where dividing by the depth would break down. With a 90 degree field of view
    // tanHalf is 1; in a 200 by 100 picture the local point (10, 5, 10) lands at (150, 75).
    const auto project = [&](glm::vec3 world) -> std::optional<glm::vec2> {
        const glm::vec3 local = transform().InverseTransformPoint(world);
        if (local.z <= 1e-3f) {
            return std::nullopt;
        }
        const float aspect = static_cast<float>(picture.size.x) / picture.size.y;
        return glm::vec2((local.x / (local.z * tanHalf * aspect) * 0.5f + 0.5f) * picture.size.x,
                         (local.y / (local.z * tanHalf) * 0.5f + 0.5f) * picture.size.y);
    };
    for (BoxCollider* box : built.gameObject().GetComponentsInChildren<BoxCollider>()) {
        // The seeds are reversed extremes, so the first visible corner sets both; corners behind
        // the camera do not widen the rectangle.
        glm::vec2 low(1e9f), high(-1e9f);
        bool seen = false;
        for (const glm::vec3& corner : box->WorldCorners()) {
            if (auto point = project(corner)) {
                low = glm::min(low, *point);
                high = glm::max(high, *point);
                seen = true;
            }
        }
        if (seen) {
            FillRect(picture, low, high, silhouetteColour);
        }
    }
    for (SphereCollider* sphere : built.gameObject().GetComponentsInChildren<SphereCollider>()) {
        const Transform& at = sphere->transform();
        const glm::vec3 scale = at.lossyScale();
        // The largest axis of the scale counts: radius 0.5 at scale (1, 3, 2) becomes 1.5.
        const float radius = sphere->radius * std::max({scale.x, scale.y, scale.z});
        const glm::vec3 centre = at.TransformPoint(sphere->center);
        const auto middle = project(centre);
        // The rim point is offset along the camera's up axis, so it shares the centre's depth and
        // its pixel distance from the centre is the radius on screen.
        const auto rim = project(centre + transform().up() * radius);
        if (middle && rim) {
            const float r = glm::length(*rim - *middle);
            FillRect(picture, *middle - glm::vec2(r), *middle + glm::vec2(r), silhouetteColour);
        }
    }
}

std::optional<std::filesystem::path> SnapshotCamera::SavePicture(
    const Picture& picture, const std::string& name, const std::filesystem::path& folder) {
    const std::filesystem::path root = DataFolder();
    if (root.empty()) {
        Log::Error("No data folder is set: the snapshot " + SafeFileName(name) + " was not saved");
        return std::nullopt;
    }
    if (!StaysInside(folder)) {
        Log::Error("The snapshot folder " + folder.string() +
                   " is not inside the data folder: the snapshot was not saved");
        return std::nullopt;
    }
    const std::filesystem::path target = root / folder;
    std::error_code error;
    std::filesystem::create_directories(target, error);
    // create_directories returns false for a folder that already exists, so the error code
    // decides.
    if (error) {
        Log::Error("Cannot create the snapshot folder " + target.string() + ": " + error.message());
        return std::nullopt;
    }
    const std::filesystem::path file = target / (SafeFileName(name) + ".png");
    // The byte count is checked before the writer runs, since the writer reads height times stride
    // bytes without knowing the buffer's length.
    if (picture.size.x <= 0 || picture.size.y <= 0 ||
        picture.rgba.size() != static_cast<std::size_t>(picture.size.x) * picture.size.y * 4 ||
        stbi_write_png(file.string().c_str(), picture.size.x, picture.size.y, 4,
                       picture.rgba.data(), picture.size.x * 4) == 0) {
        Log::Error("Cannot write the snapshot " + file.string());
        return std::nullopt;
    }
    return file;
}

}  // namespace engine
