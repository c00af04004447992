/*
 * Draws one camera's world in a fixed order: the sky without depth, the meshes that fill the depth
 * buffer, then shadows and particles blended against that depth without writing to it. Initialise
 * compiles the programs and records the vertex layouts in vertex arrays, so a draw only refills
 * instance buffers and binds an array. The blended passes rely on the depth test that DrawMeshes
 * switches on, and Draw puts depth writes back on and blending off at the end.
 */
#include "engine/render/gl/WorldRenderer.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace engine::gl {

namespace {

// Attribute locations are matched by number with the calls in Initialise, so both must change
// together. The model matrix arrives as four columns in locations 2 to 5. It must be invertible: a
// scale of zero on one axis leaves the normal undefined.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColour;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColour;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Non-uniform scales bend normals: use the inverse transpose.
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColour = aColour;
    gl_Position = uViewProjection * world;
}
)";

// A normal pointing straight up takes the sky's ambient, one pointing down the ground's, and a
// sideways one half of each. Haze is squared so that it starts gently: halfway between its start
// and end distances only 0.25 of the horizon colour is mixed in. The two distances must differ, as
// their difference is the divisor.
const char* const kLitFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec4 vColour;
uniform vec3 uSunDirection;
uniform vec3 uSunColour;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uHorizon;
uniform vec2 uHaze;
uniform highp vec4 uViewport;   // the pass's x, y, width and height in pixels
uniform highp vec4 uUnproject;  // 1 / P[0][0], 1 / P[1][1], -P[3][2], P[2][2]
out vec4 fragColour;
// The distance from the eye to this fragment, from its depth and its place on the screen.
// A world position carried from the vertices would do in theory, but the land's triangles
// reach from behind the eye to the horizon, and rasterisers disagree on such a triangle's
// perspective-corrected values (Mesa's put the far land 100 units too far, so it hazed to
// the horizon colour in a dome under the sky); the depth they agree on.
highp float EyeDistance() {
    highp vec2 ndc = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0;
    highp float viewZ = uUnproject.z / (uUnproject.w - (gl_FragCoord.z * 2.0 - 1.0));
    return viewZ * length(vec3(ndc * uUnproject.xy, 1.0));
}
void main() {
    vec3 n = normalize(vNormal);
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    float sun = max(dot(n, -uSunDirection), 0.0);
    vec3 colour = vColour.rgb * (ambient + uSunColour * sun * 0.75);
    float haze = clamp((EyeDistance() - uHaze.x) / (uHaze.y - uHaze.x), 0.0, 1.0);
    fragColour = vec4(mix(colour, uHorizon, haze * haze), vColour.a);
}
)";

// One triangle that covers the viewport; no buffers needed.
const char* const kSkyVertex = R"(#version 300 es
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec2 clip = corner * 2.0 - 1.0;
    vHeight = corner.y;
    gl_Position = vec4(clip, 1.0, 1.0);
}
)";

// The triangle reaches height 2 at clip y 3, so the visible part runs from 0 at the viewport's
// bottom edge to 1 at its top. The gradient is therefore tied to the screen and does not move when
// the camera tilts.
const char* const kSkyFragment = R"(#version 300 es
precision mediump float;
in float vHeight;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColour;
void main() {
    fragColour = vec4(mix(uHorizon, uTop, smoothstep(0.0, 1.0, vHeight)), 1.0);
}
)";

// Each disc lies flat at world height uLift, whatever the height of its caster. Corners of -1 to 1
// are scaled by the radius: centre x 4 with radius 2 covers x from 2 to 6.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aDisc;  // centre x, z, radius, strength
uniform mat4 uViewProjection;
uniform float uLift;
out vec2 vLocal;
out float vStrength;
void main() {
    vLocal = aCorner;
    vStrength = aDisc.w;
    vec3 world = vec3(aDisc.x + aCorner.x * aDisc.z, uLift, aDisc.y + aCorner.y * aDisc.z);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The shadow is at full strength out to 0.35 of the radius and gone at the rim, so the quad's
// corners, at about 1.41, stay invisible.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in float vStrength;
uniform float uDarkness;
out vec4 fragColour;
void main() {
    float r = length(vLocal);
    float alpha = (1.0 - smoothstep(0.35, 1.0, r)) * vStrength * uDarkness;
    fragColour = vec4(0.0, 0.0, 0.0, alpha);
}
)";

// The fourth component of aCentreSize is the full width, hence the 0.5: with unit camera axes, a
// size of 2 reaches 1 unit from the centre each way.
const char* const kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColour;
void main() {
    vLocal = aCorner;
    vColour = aColour;
    vec3 world = aCentreSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * 0.5 * aCentreSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 vLocal;
in vec4 vColour;
out vec4 fragColour;
void main() {
    float alpha = 1.0 - smoothstep(0.6, 1.0, length(vLocal));
    fragColour = vec4(vColour.rgb, vColour.a * alpha);
}
)";

// Contact shadows float this far above the ground so they never fight it for depth.
constexpr float kShadowLift = 0.03f;

// Grows a dynamic buffer to hold `bytes`, or refills it; WebGL 2 has no mapping, so data
// goes in with glBufferData (growing) or glBufferSubData.
void Upload(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    // `capacity` counts bytes and must belong to this same buffer. The buffer stays bound to
    // GL_ARRAY_BUFFER afterwards.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // Reserving half as much again keeps a slowly growing list from reallocating every frame:
        // 1000 bytes reserve 1500. Growing drops the old contents, which the write below replaces.
        // The buffer's name does not change, so vertex arrays that refer to it remain valid.
        capacity = bytes * 3 / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Records the attribute in the bound vertex array, reading from the buffer bound to
// GL_ARRAY_BUFFER at this moment, so both must be bound first. The divisor of 1 advances it once
// per instance instead of once per vertex.
void InstanceAttribute(GLuint index, GLint size, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(index, 1);
}

// glUniform calls write to the program in use, so `program` must already be the current one.
void SetVec3(const GlProgram& program, const char* name, glm::vec3 value) {
    glUniform3fv(program.Uniform(name), 1, glm::value_ptr(value));
}

}  // namespace

// GL ignores the name 0 when deleting, so the unused first shape and an object whose Initialise
// failed need no checks.
WorldRenderer::~WorldRenderer() {
    for (ShapeBuffers& shape : _shapes) {
        glDeleteVertexArrays(1, &shape.vertexArray);
        glDeleteBuffers(1, &shape.vertices);
        glDeleteBuffers(1, &shape.instances);
    }
    const GLuint arrays[] = {_emptyArray, _quadArray, _particleArray};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {_quadCorners, _shadowInstances, _particleInstances};
    glDeleteBuffers(3, buffers);
}

bool WorldRenderer::Initialise(std::string& error) {
    // The first program that fails ends the chain and leaves its message in `error`, before any
    // buffer has been made.
    if (!_lit.Build(kLitVertex, kLitFragment, error) ||
        !_sky.Build(kSkyVertex, kSkyFragment, error) ||
        !_shadow.Build(kShadowVertex, kShadowFragment, error) ||
        !_particle.Build(kParticleVertex, kParticleFragment, error)) {
        return false;
    }
    // Shape 0 gets no buffers, and DrawMeshes skips it in the same way.
    for (std::size_t i = 1; i < kMeshShapeCount; ++i) {
        ShapeBuffers& shape = _shapes[i];
        const std::vector<MeshVertex> triangles = BuildMeshTriangles(static_cast<MeshShape>(i));
        shape.vertexCount = static_cast<GLsizei>(triangles.size());
        glGenVertexArrays(1, &shape.vertexArray);
        glGenBuffers(1, &shape.vertices);
        glGenBuffers(1, &shape.instances);
        glBindVertexArray(shape.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(triangles.size() * sizeof(MeshVertex)),
                     triangles.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        // This buffer has no storage until Upload first fills it; the attributes refer to it by
        // name, so they can be set up now.
        glBindBuffer(GL_ARRAY_BUFFER, shape.instances);
        // A matrix attribute takes one location per column: column 2 goes to location 4 and starts
        // 32 bytes into the model matrix.
        for (GLuint column = 0; column < 4; ++column) {
            InstanceAttribute(2 + column, 4, sizeof(MeshInstance),
                              offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
        }
        InstanceAttribute(6, 4, sizeof(MeshInstance), offsetof(MeshInstance, colour));
    }

    // The sky shader builds its corners from gl_VertexID, so its array has no attributes enabled.
    glGenVertexArrays(1, &_emptyArray);
    // Two triangles spanning -1 to 1, shared by shadows and particles; with this range, the length
    // of a corner coordinate is a distance in radii.
    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f,  1.0f,
                             -1.0f, -1.0f, 1.0f, 1.0f,  -1.0f, 1.0f};
    glGenBuffers(1, &_quadCorners);
    glBindBuffer(GL_ARRAY_BUFFER, _quadCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);

    glGenVertexArrays(1, &_quadArray);
    glGenBuffers(1, &_shadowInstances);
    glBindVertexArray(_quadArray);
    glBindBuffer(GL_ARRAY_BUFFER, _quadCorners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _shadowInstances);
    InstanceAttribute(1, 4, sizeof(glm::vec4), 0);

    glGenVertexArrays(1, &_particleArray);
    glGenBuffers(1, &_particleInstances);
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, _quadCorners);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _particleInstances);
    // Four floats are read starting at `centre`, and the shader takes the fourth as the size, so
    // the layout of ParticleQuad must keep them adjacent.
    InstanceAttribute(1, 4, sizeof(ParticleQuad), offsetof(ParticleQuad, centre));
    InstanceAttribute(2, 4, sizeof(ParticleQuad), offsetof(ParticleQuad, colour));
    glBindVertexArray(0);
    return true;
}

void WorldRenderer::Draw(const WorldDrawList& list, glm::ivec4 viewport) {
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Only depth is cleared, so without a sky the colour already in the framebuffer shows behind
    // the meshes. The clear needs depth writes on, which is why this method turns them back on
    // before returning.
    glClear(GL_DEPTH_BUFFER_BIT);
    if (list.sky) {
        DrawSky();
    }
    DrawMeshes(list, viewport);
    DrawShadows(list);
    DrawParticles(list);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void WorldRenderer::DrawSky() {
    // With the test and writes both off, the sky covers every pixel of the viewport and leaves the
    // cleared depth for the meshes. DrawMeshes turns both on again.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glUseProgram(_sky.id());
    SetVec3(_sky, "uTop", _lighting.skyTop);
    SetVec3(_sky, "uHorizon", _lighting.skyHorizon);
    glBindVertexArray(_emptyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void WorldRenderer::DrawMeshes(const WorldDrawList& list, glm::ivec4 viewport) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glUseProgram(_lit.id());
    const glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(_lit.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    // The shader expects a unit vector along the light's travel and negates it to face the sun. A
    // zero direction cannot be normalised.
    SetVec3(_lit, "uSunDirection", glm::normalize(_lighting.sunDirection));
    SetVec3(_lit, "uSunColour", _lighting.sunColour);
    SetVec3(_lit, "uSkyAmbient", _lighting.skyAmbient);
    SetVec3(_lit, "uGroundAmbient", _lighting.groundAmbient);
    SetVec3(_lit, "uHorizon", _lighting.skyHorizon);
    glUniform2f(_lit.Uniform("uHaze"), _lighting.hazeStart, _lighting.hazeEnd);
    // gl_FragCoord counts from the framebuffer's corner, so this must equal the viewport set by
    // the caller, or haze distances come out wrong.
    glUniform4f(_lit.Uniform("uViewport"), static_cast<float>(viewport.x),
                static_cast<float>(viewport.y), static_cast<float>(viewport.z),
                static_cast<float>(viewport.w));
    const glm::mat4& p = list.projection;
    // These terms let the shader turn depth back into distance, for a projection whose view z
    // grows away from the eye and whose depth runs from -1 to 1. With near 1 and far 3, p[2][2] is
    // 2 and p[3][2] is -3: depth -1 gives 3 / (2 + 1) = 1, and depth 1 gives 3 / (2 - 1) = 3.
    glUniform4f(_lit.Uniform("uUnproject"), 1.0f / p[0][0], 1.0f / p[1][1], -p[3][2], p[2][2]);
    for (std::size_t i = 1; i < kMeshShapeCount; ++i) {
        const auto& instances = list.meshes[i];
        if (instances.empty()) {
            continue;
        }
        ShapeBuffers& shape = _shapes[i];
        Upload(shape.instances, shape.instanceCapacity, instances.data(),
               instances.size() * sizeof(MeshInstance));
        glBindVertexArray(shape.vertexArray);
        glDrawArraysInstanced(GL_TRIANGLES, 0, shape.vertexCount,
                              static_cast<GLsizei>(instances.size()));
    }
}

void WorldRenderer::DrawShadows(const WorldDrawList& list) {
    if (list.shadows.empty()) {
        return;
    }
    std::vector<glm::vec4> discs;
    discs.reserve(list.shadows.size());
    for (const ContactShadow& shadow : list.shadows) {
        discs.emplace_back(shadow.centre.x, shadow.centre.z, shadow.radius, shadow.strength);
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: a shadow of 0.4 over an empty
    // background stores 0.4, where GL_SRC_ALPHA would store 0.16. Over an opaque pixel it stays 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Overlapping discs would hide one another if they wrote depth; the test stays on, so meshes
    // in front still cover them.
    glDepthMask(GL_FALSE);
    glUseProgram(_shadow.id());
    const glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(_shadow.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform1f(_shadow.Uniform("uLift"), kShadowLift);
    glUniform1f(_shadow.Uniform("uDarkness"), _lighting.shadowStrength);
    Upload(_shadowInstances, _shadowCapacity, discs.data(), discs.size() * sizeof(glm::vec4));
    glBindVertexArray(_quadArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(discs.size()));
}

void WorldRenderer::DrawParticles(const WorldDrawList& list) {
    if (list.particles.empty()) {
        return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Particles blend in list order, with no sorting here. Without depth writes, a near one drawn
    // first does not cut a hole in those behind it.
    glDepthMask(GL_FALSE);
    glUseProgram(_particle.id());
    const glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(_particle.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    SetVec3(_particle, "uRight", list.cameraRight);
    SetVec3(_particle, "uUp", list.cameraUp);
    Upload(_particleInstances, _particleCapacity, list.particles.data(),
           list.particles.size() * sizeof(ParticleQuad));
    glBindVertexArray(_particleArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(list.particles.size()));
}

}  // namespace engine::gl
