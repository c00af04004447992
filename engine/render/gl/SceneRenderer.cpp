/*
 * Clears the whole framebuffer, runs the world pass once per camera inside that camera's viewport,
 * and then lays the interface over the result at full size.
 */
#include "engine/render/gl/SceneRenderer.h"

namespace engine::gl {

bool SceneRenderer::Initialise(std::string& error) {
    return _world.Initialise(error) && _interface.Initialise(error);
}

void SceneRenderer::setLighting(const WorldLighting& lighting) {
    _lighting = lighting;
    _world.setLighting(lighting);
}

void SceneRenderer::Draw(const FrameDrawLists& lists, glm::ivec2 size) {
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    if (lists.transparent()) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    } else {
        glClearColor(_lighting.skyHorizon.r, _lighting.skyHorizon.g, _lighting.skyHorizon.b, 1.0f);
    }
    // glClear obeys the depth mask, so with the mask left off the old depth would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (std::size_t i = 0; i < lists.cameraCount(); ++i) {
        const CameraDrawList& pass = lists.camera(i);
        glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
        // The world pass clears depth itself, and glClear ignores the viewport but obeys the
        // scissor box, so this confines that clear to the camera's own rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
        _world.Draw(pass.world, pass.viewport);
        glDisable(GL_SCISSOR_TEST);
    }
    _interface.Draw(lists.interface(), lists.atlas(), size);
    glViewport(0, 0, size.x, size.y);
}

}  // namespace engine::gl
