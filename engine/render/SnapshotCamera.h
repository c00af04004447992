#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace engine {

class FrameDrawLists;

// Photographs template objects on their own render layer. It builds the template under
// itself, places it in front of the camera at its default distance plus an extra offset
// and an extra turn about the vertical axis, takes the picture and removes the object
// again. The picture is drawn by the renderer of the front end (SetPainter): the template
// alone, as the game draws it, on a transparent background. Where no front end draws (the
// headless run), it is the silhouette of the template's box and sphere colliders as this
// camera sees them, in one flat colour.
//
// Pictures are saved as PNG files in a folder inside the application's data folder, never
// outside it: the folder is created when missing, and a folder that is absolute or climbs
// out with ".." is refused.
class SnapshotCamera : public Component {
public:
    // Creates the camera's object (named `objectName`, on `layer`) at the scene's root.
    static SnapshotCamera& Create(Scene& scene, int layer, const std::string& objectName);

    // The application's data folder, under which pictures are saved; set by the front end.
    // When unset, the folder of the open player store is used.
    static void SetDataFolder(std::filesystem::path folder);

    // Draws a snapshot's lists into a picture of `size` pixels. A front end with a renderer
    // sets it for as long as the renderer lives, and sets an empty one after.
    using Painter = std::function<Picture(const FrameDrawLists& lists, glm::ivec2 size)>;
    static void SetPainter(Painter painter);
    static std::filesystem::path DataFolder();

    // Distance from the camera to the template's origin before the extra offset.
    float distance = 10.0f;
    glm::vec4 silhouetteColour{0.55f, 0.58f, 0.62f, 1.0f};

    void SetFieldOfView(float degrees);
    float fieldOfView() const;
    void SetOffset(glm::vec3 offset) { _offset = offset; }
    void SetYRotation(float degrees) { _yRotation = degrees; }

    // Builds the template, photographs it and removes it; the template's name is in
    // `name` when asked for.
    Picture TakeSnapshot(const Prefab<Transform>& templateObject, int width, int height,
                         std::string* name = nullptr);

    // Writes <data folder>/<folder>/<name>.png. Returns the file, or nothing (with an error
    // in the log) when the folder is not inside the data folder or the file cannot be
    // written. Characters other than letters, digits, '-', '_' and ' ' in the name become
    // '_'.
    static std::optional<std::filesystem::path> SavePicture(const Picture& picture,
                                                            const std::string& name,
                                                            const std::filesystem::path& folder);

    void Awake() override;

private:
    void DrawSilhouette(Transform& built, Picture& picture) const;

    Ref<Camera> _camera;
    glm::vec3 _offset{0.0f};
    float _yRotation = 0.0f;
};

}  // namespace engine
