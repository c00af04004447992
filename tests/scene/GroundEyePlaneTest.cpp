#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "support/MainSceneFixture.h"

namespace {

// A corner of a ground piece in the plane through the camera's eye has a clip-space w of
// zero, which the browser's software WebGL draws with a wrong depth (the field then paints
// over the whole base). Whatever the framing, the big ground pieces keep their corners off
// that plane and still cover what they covered.
struct Framing {
    const char* name;
    glm::vec3 eye;
    glm::vec3 euler;  // degrees: pitch, yaw, roll
};
constexpr Framing kFramings[] = {
    // The field's near edge (z = -120) lay exactly in this one's eye plane.
    {"the first framing", {0.0f, 60.0f, -60.0f}, {45.0f, 0.0f, 0.0f}},
    {"panned to the near limit", {-30.0f, 60.0f, -90.0f}, {45.0f, 0.0f, 0.0f}},
    {"eye plane through a land corner", {0.0f, 100.0f, -100.0f}, {45.0f, 0.0f, 0.0f}},
    {"low and level", {6.0f, 4.0f, -34.0f}, {8.0f, -8.0f, 0.0f}},
    {"turned to a corner", {-20.0f, 30.0f, -80.0f}, {30.0f, 45.0f, 0.0f}},
};

using GroundEyePlane = game::testing_support::MainSceneFixture;

TEST_F(GroundEyePlane, NoCornerOfTheFieldOrTheLandLiesNearTheEyePlane) {
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    struct Piece {
        const char* name;
        glm::vec2 min;  // the piece's own extent, x and z
        glm::vec2 max;
    };
    const Piece pieces[] = {{"Field", {-100.0f, -120.0f}, {100.0f, 80.0f}},
                            {"Land", {-200.0f, -200.0f}, {200.0f, 200.0f}}};
    for (const Framing& framing : kFramings) {
        SCOPED_TRACE(framing.name);
        camera->transform().setPosition(framing.eye);
        camera->transform().setRotation(engine::math::Euler(framing.euler));
        driver.Frame();
        const glm::vec3 forward = camera->transform().forward();
        for (const Piece& piece : pieces) {
            SCOPED_TRACE(piece.name);
            const engine::GameObject* ground = scene.Find("Ground Look");
            ASSERT_NE(ground, nullptr);
            const engine::Transform* object = ground->transform().Find(piece.name);
            ASSERT_NE(object, nullptr);
            const glm::vec3 centre = object->position();
            const glm::vec3 size = object->localScale();
            const glm::vec2 low{centre.x - size.x / 2, centre.z - size.z / 2};
            const glm::vec2 high{centre.x + size.x / 2, centre.z + size.z / 2};
            EXPECT_LE(low.x, piece.min.x);
            EXPECT_LE(low.y, piece.min.y);
            EXPECT_GE(high.x, piece.max.x);
            EXPECT_GE(high.y, piece.max.y);
            for (const glm::vec2 corner :
                 {low, high, glm::vec2{low.x, high.y}, glm::vec2{high.x, low.y}}) {
                const float depth =
                    glm::dot(glm::vec3(corner.x, centre.y, corner.y) - framing.eye, forward);
                EXPECT_GE(std::abs(depth), 1.0f) << "corner " << corner.x << ", " << corner.y;
            }
        }
    }
}

}  // namespace
