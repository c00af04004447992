#pragma once

#include <array>
#include <string>

#include "engine/render/WorldDrawList.h"
#include "engine/render/WorldLighting.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

// The world pass on the GPU: the sky gradient, every mesh shape in one instanced draw, the
// contact shadows blended on the ground, then the particles as camera-facing quads. It
// draws into whatever framebuffer is bound, inside the viewport the caller has set.
// Needs a current OpenGL ES 3.0 context for its whole life.
class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool Initialise(std::string& error);
    void setLighting(const WorldLighting& lighting) { _lighting = lighting; }
    void Draw(const WorldDrawList& list, glm::ivec4 viewport);

private:
    struct ShapeBuffers {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint instances = 0;
        GLsizei vertexCount = 0;
        std::size_t instanceCapacity = 0;
    };
    void DrawSky();
    void DrawMeshes(const WorldDrawList& list, glm::ivec4 viewport);
    void DrawShadows(const WorldDrawList& list);
    void DrawParticles(const WorldDrawList& list);

    WorldLighting _lighting;
    GlProgram _lit;
    GlProgram _sky;
    GlProgram _shadow;
    GlProgram _particle;
    std::array<ShapeBuffers, kMeshShapeCount> _shapes{};
    GLuint _emptyArray = 0;
    GLuint _quadArray = 0;
    GLuint _quadCorners = 0;
    GLuint _shadowInstances = 0;
    GLuint _particleInstances = 0;
    GLuint _particleArray = 0;
    std::size_t _shadowCapacity = 0;
    std::size_t _particleCapacity = 0;
};

}  // namespace engine::gl
