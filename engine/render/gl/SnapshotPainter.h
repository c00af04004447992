#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/render/FrameDrawLists.h"
#include "engine/render/Picture.h"
#include "engine/render/gl/OffscreenTarget.h"
#include "engine/render/gl/SceneRenderer.h"

namespace engine::gl {

// Draws the snapshot camera's pictures through a scene renderer, in a framebuffer of their
// own in the current context, and puts back the framebuffer and viewport it found. While it
// lives it is the snapshot camera's painter; it needs the renderer's context for all of it.
class SnapshotPainter {
public:
    explicit SnapshotPainter(SceneRenderer& renderer);
    ~SnapshotPainter();
    SnapshotPainter(const SnapshotPainter&) = delete;
    SnapshotPainter& operator=(const SnapshotPainter&) = delete;

    Picture Paint(const FrameDrawLists& lists, glm::ivec2 size);

private:
    SceneRenderer& _renderer;
    std::unique_ptr<OffscreenTarget> _target;
};

}  // namespace engine::gl
