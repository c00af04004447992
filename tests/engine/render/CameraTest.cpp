/*
 * Checks that a world point projected to the screen can be turned back into a ray through that
 * point, and that a minimum horizontal angle widens the vertical field of view on narrow screens.
 * The camera takes its shape from the static Screen, so a test sets a size and then reads the
 * camera, with no call on the camera in between. The fixture resets Screen after each test so that
 * a size set in one does not reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>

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
    object.setTag("MainCamera");
    auto& camera = object.AddComponent<engine::Camera>();
    object.transform().setPosition({0, 20, -20});
    // Looking 45 degrees down from (0, 20, -20), the camera faces the world origin, so points near
    // it are in view.
    object.transform().setRotation(engine::math::LookRotation(glm::vec3(0, -1, 1)));
    ASSERT_EQ(engine::Camera::main(), &camera);

    for (glm::ivec2 size : {glm::ivec2(1080, 1920), glm::ivec2(540, 960)}) {
        engine::Screen::SetSize(size.x, size.y);
        const glm::vec3 target{3.0f, 0.0f, 4.0f};
        const glm::vec3 screen = camera.WorldToScreenPoint(target);
        EXPECT_GT(screen.z, 0.0f);
        const engine::Ray ray = camera.ScreenPointToRay(glm::vec2(screen));
        // The ray passes through the target.
        const float along = glm::dot(target - ray.origin, glm::normalize(ray.direction));
        // `along` is the target's projection onto the ray, so this distance is how far the ray
        // misses the target.
        EXPECT_NEAR(glm::distance(ray.GetPoint(along), target), 0.0f, 1e-3f);
        // The centre of the screen looks straight ahead.
        const engine::Ray centre = camera.ScreenPointToRay({size.x / 2.0f, size.y / 2.0f});
        EXPECT_NEAR(glm::dot(glm::normalize(centre.direction), object.transform().forward()), 1.0f,
                    1e-5f);
    }
    // Points above the centre on screen lie higher in the world.
    const glm::vec3 low = camera.WorldToScreenPoint({0, 0, 0});
    const glm::vec3 high = camera.WorldToScreenPoint({0, 5, 0});
    EXPECT_GT(high.y, low.y);

    object.SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(CameraTest, ALeastHorizontalFieldOfViewWidensTheViewOnlyWhereTheScreenIsNarrower) {
    auto& camera = scene.CreateGameObject("Camera").AddComponent<engine::Camera>();
    camera.setFieldOfView(60.0f);
    // 36 degrees across is what 60 degrees up and down show at 9:16.
    const float across =
        2.0f * glm::degrees(std::atan(std::tan(glm::radians(30.0f)) * 9.0f / 16.0f));
    camera.setMinimumHorizontalFieldOfView(across);
    const auto horizontal = [&camera] {
        return 2.0f * glm::degrees(std::atan(std::tan(glm::radians(camera.fieldOfView() / 2.0f)) *
                                             camera.aspect()));
    };
    struct Case {
        glm::ivec2 size;
        float vertical;  // expected; 0 means "wider than 60, keeping `across`"
    };
    // The first three screens are 9:16 or wider and keep 60 degrees. At 540x1170 the aspect is
    // 0.46, so keeping about 36 degrees across takes about 70 up and down; at 400x1200 it takes
    // about 88.5.
    for (const Case& c :
         {Case{{540, 960}, 60.0f}, Case{{1080, 1920}, 60.0f}, Case{{960, 540}, 60.0f},
          Case{{540, 1170}, 0.0f}, Case{{400, 1200}, 0.0f}}) {
        engine::Screen::SetSize(c.size.x, c.size.y);
        if (c.vertical > 0.0f) {
            EXPECT_NEAR(camera.fieldOfView(), c.vertical, 1e-3f) << c.size.x << "x" << c.size.y;
        } else {
            EXPECT_GT(camera.fieldOfView(), 60.0f) << c.size.x << "x" << c.size.y;
            EXPECT_NEAR(horizontal(), across, 1e-3f) << c.size.x << "x" << c.size.y;
        }
    }
    // Zero lifts the minimum: the 60 degrees return although the screen is still 400x1200.
    camera.setMinimumHorizontalFieldOfView(0.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), 60.0f);
}

}  // namespace
