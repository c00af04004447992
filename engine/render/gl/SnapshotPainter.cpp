/*
 * Registers itself as the snapshot camera's painter for its lifetime and renders each request into
 * a cached offscreen target, rebuilt when the requested size changes.
 */
#include "engine/render/gl/SnapshotPainter.h"

#include <string>

#include "engine/debug/Log.h"
#include "engine/render/SnapshotCamera.h"

namespace engine::gl {

SnapshotPainter::SnapshotPainter(SceneRenderer& renderer) : _renderer(renderer) {
    SnapshotCamera::SetPainter(
        [this](const FrameDrawLists& lists, glm::ivec2 size) { return Paint(lists, size); });
}

SnapshotPainter::~SnapshotPainter() {
    // The registered callback holds this object's address, so it has to go before the object does.
    SnapshotCamera::SetPainter({});
}

Picture SnapshotPainter::Paint(const FrameDrawLists& lists, glm::ivec2 size) {
    Picture picture;
    if (!_target || _target->size() != size) {
        // The new target replaces the cached one only after Create succeeds; on failure the caller
        // gets a default Picture and the old target stays usable for its own size.
        auto target = std::make_unique<OffscreenTarget>();
        std::string error;
        if (!target->Create(size, error)) {
            Log::Error("A snapshot cannot be drawn: " + error);
            return picture;
        }
        _target = std::move(target);
    }
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    _target->Bind();
    _renderer.Draw(lists, size);
    picture.size = size;
    picture.rgba = _target->ReadPixels();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    return picture;
}

}  // namespace engine::gl
