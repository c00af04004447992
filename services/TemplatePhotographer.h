#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/SnapshotCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace game {

// Takes a 128 × 128 picture of each template at start, with its own offset and turn, and
// saves it as "Snap<template name>.png" in `snapshotFolder` inside the data folder. The
// shortest of the three lists decides how many pictures are taken.
class TemplatePhotographer : public engine::Component {
public:
    static constexpr int kRenderLayer = 5;
    static constexpr const char* kCameraName = "Snapshot Camera";
    static constexpr float kFieldOfView = 43.0f;
    static constexpr int kPictureSize = 128;

    std::vector<engine::Prefab<engine::Transform>> templates;
    std::vector<float> yRots;
    std::vector<glm::vec3> offsets;
    // Relative to the data folder; created when missing; never outside the data folder.
    std::string snapshotFolder = "Snapshots";

    engine::SnapshotCamera* snapCam() const { return _snapCam.get(); }

    void Start() override;

private:
    engine::Ref<engine::SnapshotCamera> _snapCam;
};

}  // namespace game
