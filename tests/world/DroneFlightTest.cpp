/*
 * Checks a DroneRecon made from the drone template: the pose it starts in, how far it flies before
 * it is destroyed, and what marking it does. Its heading and scatter come from the engine's shared
 * random generator, so a test seeds that generator first and can then replay the draws. Flight
 * advances through scene.Tick, and a Ref to the drone's object tells whether the object still
 * exists after a frame. A GameManager in the scene counts the haptic pulses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "scene/DroneDefence.h"
#include "services/GameManager.h"
#include "world/DroneRecon.h"

using namespace game;

TEST(DroneFlight, StartsTwoHundredBehindItsSpawnPointAsItIsMadeAndEndsInTheFirstFramePast400) {
    engine::Scene scene;
    auto* services = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    const glm::vec3 spawn{5.0f, 45.0f, 10.0f};
    const glm::quat authored = engine::math::Euler(10.0f, 80.0f, 0.0f);  // pitched down 10
    engine::Random::InitState(21);
    // The draws the drone's start makes, in its order: heading, then x and z scatter. The
    // heading turns the authored one, or its reverse, by up to the template's spread.
    const float spread = DroneDefence::DroneHeadingSpread;
    // One draw covers both cones: its lower half maps to turns from -spread to +spread, its upper
    // half to 180 - spread up to 180 + spread. If the spread were 10, a draw of 5 would give a
    // turn of -5 and a draw of 25 a turn of 175.
    const float draw = engine::Random::Range(0.0f, 4.0f * spread);
    const float turn = draw < 2.0f * spread ? draw - spread : draw - 3.0f * spread + 180.0f;
    const float heading = std::fmod(80.0f + turn + 360.0f, 360.0f);
    const float r1 = engine::Random::Range(-DroneDefence::DroneScatter, DroneDefence::DroneScatter);
    const float r2 = engine::Random::Range(-DroneDefence::DroneScatter, DroneDefence::DroneScatter);
    // Seeding again rewinds the generator, so Instantiate makes the same three draws as above.
    engine::Random::InitState(21);

    DroneRecon* drone = scene.Instantiate(DroneDefence::DroneTemplate(), spawn, authored);
    drone->speed = 40.0f;
    engine::Ref<engine::GameObject> object = &drone->gameObject();
    ASSERT_TRUE(drone->targetUI);
    // Made and placed before any frame draws it: never seen at the spawn point, nor with
    // its marker.
    EXPECT_FALSE(drone->targetUI->activeSelf());
    const glm::vec3 euler = engine::math::EulerAngles(drone->transform().rotation());
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f) << "the pitch is kept";
    EXPECT_NEAR(euler.y, heading, 1e-3f);
    const glm::vec3 f = drone->transform().forward();
    // Backing off along the pitched forward also raises the start: 200 * sin(10) is about 35 units
    // above the spawn height.
    const glm::vec3 expected = spawn + glm::vec3(r1, 0.0f, r2) - 200.0f * f;
    EXPECT_NEAR(glm::distance(drone->transform().position(), expected), 0.0f, 1e-3f);
    scene.Tick(0.0f);  // Start: no time passes, nothing moves
    EXPECT_NEAR(glm::distance(drone->transform().position(), expected), 0.0f, 1e-3f);

    // Steps of exactly 10 units: 400 after 40 frames is not past the end, 410 is.
    for (int frame = 1; frame <= 40; ++frame) {
        // 40 * 0.25 and its multiples up to 400 are exact in a float, so rounding cannot push the
        // 40th frame past the limit.
        scene.Tick(0.25f);
    }
    ASSERT_TRUE(object);
    EXPECT_FLOAT_EQ(drone->distanceTravelled(), 400.0f);
    EXPECT_NEAR(glm::distance(drone->transform().position(), expected + 400.0f * f), 0.0f, 1e-2f);
    scene.Tick(0.25f);
    EXPECT_FALSE(object);
    EXPECT_EQ(services->mediumHaptics, 0);
}

TEST(DroneFlight, HeadingsFillBothConesAroundTheAuthoredOneAndNothingElse) {
    engine::Scene scene;
    scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    engine::Random::InitState(5);
    int forward = 0;
    int backward = 0;
    for (int i = 0; i < 200; ++i) {
        DroneRecon* drone = scene.Instantiate(
            DroneDefence::DroneTemplate(), DroneDefence::DroneSpawn, engine::math::Euler(0, 30, 0));
        float yaw = engine::math::EulerAngles(drone->transform().rotation()).y;
        yaw = std::fmod(yaw + 360.0f, 360.0f);
        // remainder gives the signed shortest way round the circle: a yaw of 355 is 325 from 30,
        // which becomes -35, so 35 off.
        const float offForward = std::abs(std::remainder(yaw - 30.0f, 360.0f));
        const float offBackward = std::abs(std::remainder(yaw - 210.0f, 360.0f));
        ASSERT_LE(std::min(offForward, offBackward), DroneDefence::DroneHeadingSpread + 1e-3f)
            << yaw;
        (offForward < offBackward ? forward : backward) += 1;
        scene.Destroy(&drone->gameObject());
    }
    // An even split gives about 100 of each with a standard deviation near 7, so 70 leaves wide
    // room, and the fixed seed makes the counts repeat.
    EXPECT_GT(forward, 70);
    EXPECT_GT(backward, 70);
}

TEST(DroneFlight, MarkingTurnsTheColliderOffShowsTheMarkerAndPulses) {
    engine::Scene scene;
    auto* services = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    DroneRecon* drone = scene.Instantiate(DroneDefence::DroneTemplate(), DroneDefence::DroneSpawn);
    scene.Tick(1.0f / 60.0f);
    auto* collider = drone->gameObject().GetComponent<engine::SphereCollider>();
    ASSERT_TRUE(collider->isActiveAndEnabled());
    drone->SetTargetted();
    EXPECT_TRUE(drone->targetted());
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(drone->targetUI->activeSelf());
    EXPECT_EQ(services->mediumHaptics, 1);
}
