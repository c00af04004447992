/*
 * Projects a world point to the screen and casts a ray back through the result, at two screen
 * sizes, to check that the two conversions undo each other. The camera works from the shared
 * Screen size, so it is set before each round trip and reset after the test.
 */
#include <gtest/gtest.h>

#include "engine/display/Screen.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Screen::Reset(); }
    engine::Scene scene;
};

TEST_F(CameraTest, ScreenPointAndRayAreInverseUnderTwoScreenSizes) {
    auto& object = scene.CreateGameObject("Main Camera");
    // Camera::main is expected to find this camera by its tag while the object is active; the last
    // check switches the object off.
    object.setTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    object.transform().setPosition({0, 20, -20});
    // From (0, 20, -20) this direction meets the ground at the origin, so the points tested lie in
    // front.
    object.transform().setRotation(engine::math::LookRotation(glm::vec3(0, -1, 1)));
    ASSERT_EQ(engine::Camera::main(), &camera);

    for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        engine::Screen::SetSize(size.x, size.y);
        const glm::vec3 target{3.0f, 0.0f, 4.0f};
        const glm::vec3 screen = camera.WorldToScreenPoint(target);
        // A positive z means the point is in front of the camera.
        EXPECT_GT(screen.z, 0.0f);
        const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
        // The ray passes through the target.
        const float along = glm::dot(target - ray.origin, glm::normalize(ray.direction));
        // The dot product gives how far along the ray the point nearest the target lies; that
        // point must coincide with the target.
        EXPECT_NEAR(glm::distance(ray.GetPoint(along), target), 0.0f, 1e-3f);
        // The centre of the screen looks straight ahead.
        const engine::Ray centre = camera.ScreenPointToRay({size.x / 2.0f, size.y / 2.0f});
        EXPECT_NEAR(glm::dot(glm::normalize(centre.direction), object.transform().forward()), 1.0f,
                    1e-5f);
    }
    // Points above the centre on screen lie higher in the world.
    const glm::vec3 low = camera.WorldToScreenPoint({0, 0, 0});
    const glm::vec3 high = camera.WorldToScreenPoint({0, 5, 0});
    // Screen y grows upward.
    EXPECT_GT(high.y, low.y);

    object.SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
