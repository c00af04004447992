/*
 * Casts rays into small scenes and checks which collider answers, how far away and with which
 * normal. Raycast takes no scene, so it finds the fixture's colliders through shared state, and
 * gtest's new fixture for each test keeps their objects apart. A result is empty on a miss, and
 * distances are in world units whatever the length of the direction. Boxes, spheres and planes are
 * covered along with the filters: layer mask, reach, active state and triggers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// These are layer indices, not masks; LayerBit turns one into the mask that Raycast takes.
constexpr int kGroundLayer = 8;
constexpr int kDroneLayer = 9;

class RaycastTest : public testing::Test {
protected:
    // The size goes to the collider and the transform keeps its scale, so local and world size
    // agree until a test scales the object.
    BoxCollider& AddBox(const char* name, glm::vec3 position, glm::vec3 size, int layer) {
        auto& object = scene.CreateGameObject(name);
        object.transform().setPosition(position);
        object.setLayer(layer);
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        return box;
    }
    Scene scene;
};

}  // namespace

TEST_F(RaycastTest, HitsTheNearestBoxOnTheMask) {
    // The farther box is created first, so taking the first match instead of the nearest would
    // fail.
    auto& far = AddBox("far", {0, 0, 10}, glm::vec3(2), kGroundLayer);
    auto& near = AddBox("near", {0, 0, 5}, glm::vec3(2), kGroundLayer);
    AddBox("drone", {0, 0, 2}, glm::vec3(2), kDroneLayer);  // nearer still, but off the mask

    auto hit = Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100.0f, LayerBit(kGroundLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &near);
    // The near box spans z = 4 to 6, and from z = -10 to its front face is 14.
    EXPECT_FLOAT_EQ(hit->distance, 14.0f);
    EXPECT_NEAR(hit->point.z, 4.0f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);

    near.setEnabled(false);
    hit = Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100.0f, LayerBit(kGroundLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &far);
}

TEST_F(RaycastTest, MissesBoxesOffTheMaskBeyondReachOrInactive) {
    auto& drone = AddBox("drone", {0, 0, 5}, glm::vec3(2), kDroneLayer);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, LayerBit(kGroundLayer)));
    // The front face is at z = 5 - 1 = 4, so a reach of 3.9 falls short and 4.1 gets there.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, LayerBit(kDroneLayer)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.1f, LayerBit(kDroneLayer)));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, 100.0f));
    // A zero direction can't be normalised; it has to count as a miss.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 100.0f)) << "starts inside";

    drone.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
    drone.gameObject().SetActive(true);
    drone.isTrigger = true;
    // Triggers are skipped only on request: the call after this one leaves the argument out and
    // hits.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Physics::AllLayers,
                                  TriggerInteraction::Ignore));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f));
}

TEST_F(RaycastTest, BoxesTurnAndScaleWithTheirTransform) {
    // A ground slab 1 thick at y = -0.5..0.5, scaled up and turned 45 degrees about y.
    auto& ground = AddBox("ground", {0, 0, 0}, {1, 1, 1}, kGroundLayer);
    // Lowering the centre by half the thickness puts the top face at y = 0, where the ray below is
    // expected to land.
    ground.center = {0, -0.5f, 0};
    ground.transform().setLocalScale({10, 1, 2});
    ground.transform().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));

    // Straight down from a camera-like point: hits the top face at y = 0.
    auto hit = Physics::Raycast(Ray{{3, 20, -3}, {0, -2, 0}}, 1000.0f, LayerBit(kGroundLayer));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 20.0f, 1e-4f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    // (3, -3) lies across the turned slab's short side: outside its 2-unit width.
    EXPECT_FALSE(Physics::Raycast({-3, 20, -3}, {0, -1, 0}, 1000.0f, LayerBit(kGroundLayer)));
}

TEST_F(RaycastTest, SpheresAreHitOnTheirSurface) {
    auto& object = scene.CreateGameObject("drone");
    object.setLayer(kDroneLayer);
    object.transform().setPosition({0, 10, 0});
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.radius = 2.0f;
    auto hit = Physics::Raycast({0, 0, 0}, {0, 1, 0}, 100.0f, LayerBit(kDroneLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &sphere);
    // The centre is 10 up and the radius 2, so the surface is met at 8. A ray 3 to the side passes
    // outside that radius.
    EXPECT_NEAR(hit->distance, 8.0f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast({3, 0, 0}, {0, 1, 0}, 100.0f));
}

TEST_F(RaycastTest, PlanesAreOneSidedAndBoundedByTheirSize) {
    auto& object = scene.CreateGameObject("ground");
    object.setLayer(kGroundLayer);
    object.transform().setPosition({0, 2, 0});
    auto& plane = object.AddComponent<PlaneCollider>();

    // From above, slanting down: the hit reports point, distance, collider and object.
    auto hit = Physics::Raycast({0, 12, -10}, {0, -1, 1}, 1000.0f, LayerBit(kGroundLayer));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &plane);
    EXPECT_EQ(hit->gameObject(), &object);
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->distance, 10.0f * std::sqrt(2.0f), 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 12, -10}, {0, -1, 1}, 14.0f, LayerBit(kGroundLayer)))
        << "beyond the maximum distance";
    EXPECT_FALSE(Physics::Raycast({0, -5, 0}, {0, 1, 0}, 1000.0f)) << "from below";
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {1, 0, 0}, 1000.0f)) << "along it";
    EXPECT_FALSE(Physics::Raycast({0, 12, -10}, {0, 1, 1}, 1000.0f)) << "pointing away";

    // A bounded plane, scaled: 10 x 4 local units at scale 2 is 20 x 8 in the world.
    plane.size = {10, 4};
    object.transform().setLocalScale(glm::vec3(2.0f));
    // Half extents are 10 along x and 4 along z: 9.5 and 3.5 are inside, while 10.5 and 4.5 each
    // cross one edge. The second size component runs along local z.
    EXPECT_TRUE(Physics::Raycast({9.5f, 10, 3.5f}, {0, -1, 0}, 1000.0f));
    EXPECT_FALSE(Physics::Raycast({10.5f, 10, 0}, {0, -1, 0}, 1000.0f));
    EXPECT_FALSE(Physics::Raycast({0, 10, 4.5f}, {0, -1, 0}, 1000.0f));

    // A turned plane faces its object's up.
    plane.size = glm::vec2(std::numeric_limits<float>::infinity());
    // Turning by -90 degrees about x takes up from +y to -z.
    object.transform().setRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    hit = Physics::Raycast({0, 2, -10}, {0, 0, 1}, 1000.0f);
    ASSERT_TRUE(hit) << "up turned to -z faces a ray coming along +z";
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}
