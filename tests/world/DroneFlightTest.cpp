/*
 * Runs a drone made from the DroneDefence template through scene ticks and checks how its flight
 * starts and ends and what marking it changes. Each test builds its own scene, with a GameManager
 * whose haptic count records the pulses. The first tick runs the drone's start, so its start
 * position can be read only after that.
 */
#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "scene/DroneDefence.h"
#include "services/GameManager.h"
#include "world/DroneRecon.h"

using namespace game;

TEST(DroneFlight, StartsTwoHundredBehindItsSpawnPointAndEndsInTheFirstFramePast400) {
    engine::Scene scene;
    auto* services = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    const glm::vec3 spawn{5.0f, 45.0f, 10.0f};
    const glm::quat authored = engine::math::Euler(10.0f, 80.0f, 0.0f);  // pitched down 10
    engine::Random::InitState(21);
    // The draws the drone's start makes, in its order: heading, then x and z scatter.
    const float heading = engine::Random::Range(0.0f, 360.0f);
    const float r1 = engine::Random::Range(-30.0f, 30.0f);
    const float r2 = engine::Random::Range(-30.0f, 30.0f);
    // Winds the generator back so the drone draws these same three numbers; one more draw before
    // the first tick would shift them.
    engine::Random::InitState(21);

    DroneRecon* drone = scene.Instantiate(DroneDefence::DroneTemplate(), spawn, authored);
    drone->speed = 40.0f;
    engine::Ref<engine::GameObject> object = &drone->gameObject();
    ASSERT_TRUE(drone->targetUI);
    EXPECT_TRUE(drone->targetUI->activeSelf()) << "shown in the template, hidden at start";
    scene.Tick(0.0f);  // Start only: no time passes
    EXPECT_FALSE(drone->targetUI->activeSelf());

    const glm::vec3 euler = engine::math::EulerAngles(drone->transform().rotation());
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f) << "the pitch is kept";
    EXPECT_NEAR(euler.y, heading, 1e-3f);
    const glm::vec3 f = drone->transform().forward();
    // The forward read here already has the new heading. Pitched down 10 degrees, it falls 0.174
    // per unit, so stepping 200 back also raises the start by about 34.7.
    const glm::vec3 expected = spawn + glm::vec3(r1, 0.0f, r2) - 200.0f * f;
    EXPECT_NEAR(glm::distance(drone->transform().position(), expected), 0.0f, 1e-3f);

    // Steps of exactly 10 units: 400 after 40 frames is not past the end, 410 is.
    for (int frame = 1; frame <= 40; ++frame) {
        // Both 0.25 and 40 are exact in binary, so the distance sums without rounding and lands on
        // the limit itself.
        scene.Tick(0.25f);
    }
    ASSERT_TRUE(object);
    EXPECT_FLOAT_EQ(drone->distanceTravelled(), 400.0f);
    EXPECT_NEAR(glm::distance(drone->transform().position(), expected + 400.0f * f), 0.0f, 1e-2f);
    scene.Tick(0.25f);
    EXPECT_FALSE(object);
    EXPECT_EQ(services->mediumHaptics, 0);
}

TEST(DroneFlight, MarkingTurnsTheColliderOffShowsTheMarkerAndPulses) {
    engine::Scene scene;
    auto* services = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    DroneRecon* drone = scene.Instantiate(DroneDefence::DroneTemplate(), DroneDefence::DroneSpawn);
    // Start hides the marker, so it must run before marking or it would undo what SetTargetted
    // shows.
    scene.Tick(1.0f / 60.0f);
    auto* collider = drone->gameObject().GetComponent<engine::SphereCollider>();
    ASSERT_TRUE(collider->isActiveAndEnabled());
    drone->SetTargetted();
    EXPECT_TRUE(drone->targetted());
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(drone->targetUI->activeSelf());
    EXPECT_EQ(services->mediumHaptics, 1);
}
