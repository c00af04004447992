/*
 * Builds each shape as a plain list of triangles whose three vertices carry the same face normal.
 * BuildMeshTriangles picks the shape: the box and the plane are written out as quads, while the
 * round shapes are (radius, y) profiles that AddLathe sweeps about the y axis. All of it ends in
 * AddTriangle, which derives the normal from the corner order, so that order decides which way a
 * face points.
 */
#include "engine/render/MeshShape.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Segments around the round shapes: few enough for the faceted look, enough to read round.
constexpr int kSegments = 16;
constexpr int kRings = 8;

void AddTriangle(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // Corners that coincide or lie on one line give a zero cross product; straight up stands in
    // for the normal, which avoids dividing by zero.
    normal = length > 0.0f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    out.push_back({a, normal});
    out.push_back({b, normal});
    out.push_back({c, normal});
}

// Splits the quad along a-c. The corners must follow the outline and lie in one plane, or the two
// halves get different normals.
void AddQuad(std::vector<MeshVertex>& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    AddTriangle(out, a, b, c);
    AddTriangle(out, a, c, d);
}

glm::vec3 Around(float angle, float radius, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// With 16 segments, segment 4 is a quarter turn, and segment 16 closes the circle at a full turn.
float AngleOf(int segment) {
    return glm::two_pi<float>() * static_cast<float>(segment) / kSegments;
}

void AddBox(std::vector<MeshVertex>& out) {
    const float h = 0.5f;
    const glm::vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                            {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    AddQuad(out, p[0], p[3], p[2], p[1]);  // -z
    AddQuad(out, p[5], p[6], p[7], p[4]);  // +z
    AddQuad(out, p[4], p[7], p[3], p[0]);  // -x
    AddQuad(out, p[1], p[2], p[6], p[5]);  // +x
    AddQuad(out, p[3], p[7], p[6], p[2]);  // +y
    AddQuad(out, p[0], p[1], p[5], p[4]);  // -y
}

// A surface of revolution through the given (radius, y) profile, top to bottom, with caps
// where the profile starts or ends off the axis.
void AddLathe(std::vector<MeshVertex>& out, const std::vector<glm::vec2>& profile) {
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = AngleOf(s);
        const float a1 = AngleOf(s + 1);
        for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
            const glm::vec2 upper = profile[i];
            const glm::vec2 lower = profile[i + 1];
            const glm::vec3 u0 = Around(a0, upper.x, upper.y);
            const glm::vec3 u1 = Around(a1, upper.x, upper.y);
            const glm::vec3 l0 = Around(a0, lower.x, lower.y);
            const glm::vec3 l1 = Around(a1, lower.x, lower.y);
            // A ring of radius 0 is a single point, so its strip is one triangle per segment; a
            // quad there would add a second one without area.
            if (upper.x <= 0.0f) {
                AddTriangle(out, u0, l1, l0);
            } else if (lower.x <= 0.0f) {
                AddTriangle(out, u0, u1, l0);
            } else {
                AddQuad(out, u0, u1, l1, l0);
            }
        }
        // The caps take their rim points in opposite orders, so that the top normal points up and
        // the bottom one down.
        const glm::vec2 top = profile.front();
        if (top.x > 0.0f) {
            AddTriangle(out, {0.0f, top.y, 0.0f}, Around(a1, top.x, top.y),
                        Around(a0, top.x, top.y));
        }
        const glm::vec2 bottom = profile.back();
        if (bottom.x > 0.0f) {
            AddTriangle(out, {0.0f, bottom.y, 0.0f}, Around(a0, bottom.x, bottom.y),
                        Around(a1, bottom.x, bottom.y));
        }
    }
}

// Gives kRings / 2 + 1 = 5 points, with the angle measured from the pole in steps of 22.5 degrees.
// Both halves run from top to bottom, as AddLathe expects.
std::vector<glm::vec2> HemisphereProfile(float radius, float centreY, bool upper) {
    std::vector<glm::vec2> profile;
    const int rings = kRings / 2;
    for (int r = 0; r <= rings; ++r) {
        // From the pole to the equator for the upper half, the other way for the lower.
        const float t = static_cast<float>(upper ? r : rings - r) / rings;
        const float angle = t * glm::half_pi<float>();
        const float y = radius * std::cos(angle);
        profile.emplace_back(radius * std::sin(angle), upper ? centreY + y : centreY - y);
    }
    return profile;
}

}  // namespace

std::vector<MeshVertex> BuildMeshTriangles(MeshShape shape) {
    std::vector<MeshVertex> out;
    switch (shape) {
        case MeshShape::None:
            break;
        case MeshShape::Box:
            AddBox(out);
            break;
        case MeshShape::Cylinder:
            // Both ends are off the axis, so AddLathe closes them: two side and two cap triangles
            // for each of 16 segments make 64 triangles.
            AddLathe(out, {{0.5f, 0.5f}, {0.5f, -0.5f}});
            break;
        case MeshShape::Cone:
            AddLathe(out, {{0.0f, 0.5f}, {0.5f, -0.5f}});
            break;
        case MeshShape::Sphere: {
            std::vector<glm::vec2> profile;
            for (int r = 0; r <= kRings; ++r) {
                const float angle = glm::pi<float>() * static_cast<float>(r) / kRings;
                profile.emplace_back(0.5f * std::sin(angle), 0.5f * std::cos(angle));
            }
            // Rounding can leave the sine at pi slightly off 0. Exact zeros put the poles on the
            // axis, so AddLathe adds no caps there.
            profile.front().x = 0.0f;
            profile.back().x = 0.0f;
            AddLathe(out, profile);
            break;
        }
        case MeshShape::Capsule: {
            std::vector<glm::vec2> profile = HemisphereProfile(0.5f, 0.5f, true);
            const std::vector<glm::vec2> lower = HemisphereProfile(0.5f, -0.5f, false);
            // The upper half ends at (0.5, 0.5) and the lower begins at (0.5, -0.5); the strip
            // between these two points becomes the straight side.
            profile.insert(profile.end(), lower.begin(), lower.end());
            profile.front().x = 0.0f;
            profile.back().x = 0.0f;
            AddLathe(out, profile);
            break;
        }
        case MeshShape::Plane:
            // This corner order gives the normal +y; no second face is built for the underside.
            AddQuad(out, {-0.5f, 0.0f, -0.5f}, {-0.5f, 0.0f, 0.5f}, {0.5f, 0.0f, 0.5f},
                    {0.5f, 0.0f, -0.5f});
            break;
    }
    return out;
}

}  // namespace engine
