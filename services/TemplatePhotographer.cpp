/*
 * Photographs the templates in one pass at start, through a single snapshot camera that it creates
 * in its scene and keeps a reference to.
 */
#include "services/TemplatePhotographer.h"

#include <algorithm>

#include "engine/scene/Scene.h"

namespace game {

void TemplatePhotographer::Start() {
    engine::SnapshotCamera& camera =
        engine::SnapshotCamera::Create(scene(), kRenderLayer, kCameraName);
    _snapCam = &camera;
    // Keeps the index inside all three lists: 3 templates, 2 offsets and 3 turns give 2 pictures.
    const std::size_t count = std::min({templates.size(), offsets.size(), yRots.size()});
    for (std::size_t i = 0; i < count; ++i) {
        camera.SetFieldOfView(kFieldOfView);
        camera.SetOffset(offsets[i]);
        camera.SetYRotation(yRots[i]);
        std::string name;
        const engine::Picture picture =
            camera.TakeSnapshot(templates[i], kPictureSize, kPictureSize, &name);
        engine::SnapshotCamera::SavePicture(picture, "Snap" + name, snapshotFolder);
    }
}

}  // namespace game
