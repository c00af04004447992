/*
 * Exercises the path from a tapped drone to its destruction: ShootDrone queues the drone and makes
 * it the one tracked, the turret turns a little from frame to frame, and a missile leaves once the
 * turret points at the front of the queue. The missile then flies by itself, explodes on reaching
 * its drone or on losing it, and is removed when its particles have died out. The turret's turning
 * rests on MissileLauncher::SmoothDamp, which is also tested on its own. Time passes through
 * scene.Tick, and the haptic counts in GameManager tell a hit from an explosion without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "scene/DroneDefence.h"
#include "services/GameManager.h"
#include "world/DroneRecon.h"
#include "world/Missile.h"
#include "world/MissileLauncher.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A launcher whose turret stands at (0, 3, 0) looking along +z, and drones that hover where
// they are put.
class LauncherTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Random::InitState(5);
        services = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
        launcher = AddLauncher(0.05f);
    }
    // The scope lasts to the end of this method, so turret, smoothing and template are set before
    // construction is over. A smaller speed value makes the turret turn faster, as it is used as a
    // smoothing time.
    MissileLauncher* AddLauncher(float speed) {
        engine::Scene::ConstructionScope construction(scene);
        auto& object = scene.CreateGameObject("Launcher");
        auto& turret = scene.CreateGameObject("Turret", &object.transform());
        turret.transform().setLocalPosition({0, 3, 0});
        auto& added = object.AddComponent<MissileLauncher>();
        added.turret = &turret.transform();
        added.speed = speed;
        added.missileTemplate = DroneDefence::MissileTemplate();
        return &added;
    }
    DroneRecon* AddDrone(glm::vec3 position) {
        DroneRecon* drone = scene.Instantiate(DroneDefence::DroneTemplate(), position);
        // At a speed of 0 the drone covers no distance, so it does not end its flight by itself
        // during a test.
        drone->speed = 0.0f;
        scene.Tick(0.0f);  // its start moves it off; put it back
        drone->transform().setPosition(position);
        return drone;
    }
    // Missiles that exist now, by the drone each was fired at.
    std::vector<Missile*> Missiles() const { return scene.FindObjectsOfType<Missile>(); }
    glm::vec3 TurretForward() const { return launcher->turret->forward(); }
    glm::vec3 TurretPosition() const { return launcher->turret->position(); }

    engine::Scene scene;
    GameManager* services = nullptr;
    MissileLauncher* launcher = nullptr;
};

// The pitch of a direction in degrees, positive upwards.
float Pitch(glm::vec3 direction) {
    // Rounding can leave a normalised y slightly beyond 1, for which asin gives NaN, hence the
    // clamp. The direction must not be zero. (0, 1, 1) gives 45.
    return glm::degrees(std::asin(glm::clamp(glm::normalize(direction).y, -1.0f, 1.0f)));
}

}  // namespace

TEST_F(LauncherTest, FiresAtTappedDronesInTapOrderOnePerFrameOnlyWhenAimed) {
    const std::vector<DroneRecon*> drones = {AddDrone({-60, 40, 60}), AddDrone({70, 30, 40}),
                                             AddDrone({0, 50, -80})};
    for (DroneRecon* drone : drones) {
        launcher->ShootDrone(*drone);
    }
    EXPECT_EQ(launcher->drones.size(), 3u);
    EXPECT_EQ(launcher->trackingDrone, drones.back());

    std::vector<DroneRecon*> firedAt;
    std::size_t seen = 0;
    for (int frame = 0; frame < 600 && firedAt.size() < 3; ++frame) {
        scene.Tick(kDt);
        const std::vector<Missile*> missiles = Missiles();
        ASSERT_LE(missiles.size(), seen + 1) << "at most one missile per frame";
        // A count one higher than in the last frame means a launch, and the newest missile is
        // taken to be the last in the list.
        if (missiles.size() == seen + 1) {
            Missile* fresh = missiles.back();
            ASSERT_TRUE(fresh->drone());
            firedAt.push_back(fresh->drone());
            const glm::vec3 aim =
                glm::normalize(fresh->drone()->transform().position() - TurretPosition());
            // A dot product of 0.98 allows about 11.5 degrees between the aim and the missile's
            // direction.
            EXPECT_GT(glm::dot(aim, fresh->transform().forward()), 0.98f)
                << "fired only when aimed, at missile " << firedAt.size();
            EXPECT_EQ(fresh->transform().position(), TurretPosition());
            EXPECT_EQ(launcher->drones.size(), 3u - firedAt.size());
        }
        seen = missiles.size();
    }
    EXPECT_EQ(firedAt, drones);
    EXPECT_EQ(launcher->trackingDrone, drones.back()) << "followed after its missile is away";
}

TEST_F(LauncherTest, ATargetFarToTheSideIsTurnedToLevelBeforeTheTurretLifts) {
    // High and behind: more than 72.5 degrees to the side of the turret's forward.
    DroneRecon* drone = AddDrone({10, 80, -60});
    launcher->ShootDrone(*drone);
    float highestWhileSideways = -90.0f;
    bool lifted = false;
    for (int frame = 0; frame < 300 && Missiles().empty(); ++frame) {
        const glm::vec3 before = TurretForward();
        scene.Tick(kDt);
        glm::vec3 flatAim = drone->transform().position() - TurretPosition();
        flatAim.y = 0;
        glm::vec3 flatBefore = before;
        flatBefore.y = 0;
        // With y removed the dot product compares headings alone, and 0.3 is the cosine of about
        // 72.5 degrees. The first frame falls here: the drone is nearly straight behind, at about
        // -0.99.
        if (glm::dot(glm::normalize(flatAim), glm::normalize(flatBefore)) < 0.3f) {
            highestWhileSideways = std::max(highestWhileSideways, Pitch(TurretForward()));
        } else if (Pitch(TurretForward()) > 20.0f) {
            lifted = true;
        }
    }
    EXPECT_LT(highestWhileSideways, 1.0f) << "swings round level";
    EXPECT_TRUE(lifted);
    EXPECT_EQ(Missiles().size(), 1u);
}

TEST_F(LauncherTest, IdleTurretKeepsItsHeadingAndLevelsOutThreeTimesMoreSlowly) {
    // Two turrets pitched up 30 degrees at a heading of 40: one idle with smoothing s, one
    // aiming level along its heading with smoothing 3 s. They move as one.
    MissileLauncher* aiming = AddLauncher(3.0f * 0.05f);
    const glm::quat start = engine::math::Euler(-30.0f, 40.0f, 0.0f);
    launcher->turret->setRotation(start);
    aiming->turret->setRotation(start);
    const glm::vec3 heading = engine::math::Euler(0.0f, 40.0f, 0.0f) * glm::vec3(0, 0, 1);
    // The drone is put at the turret's own height, so the aim along the heading is level, just
    // where an idle turret settles.
    DroneRecon* ahead = AddDrone(aiming->turret->position() + 5000.0f * heading);
    aiming->ShootDrone(*ahead);
    // Emptying the queue leaves trackingDrone set, so this turret goes on aiming but has nothing
    // to fire at.
    aiming->drones.clear();  // followed, never fired at
    MissileLauncher* quick = AddLauncher(0.05f);
    quick->turret->setRotation(start);
    quick->trackingDrone = ahead;

    for (int frame = 0; frame < 90; ++frame) {
        scene.Tick(kDt);
        const glm::vec3 idle = launcher->turret->forward();
        EXPECT_NEAR(glm::dot(idle, aiming->turret->forward()), 1.0f, 1e-5f) << "frame " << frame;
        EXPECT_NEAR(engine::math::EulerAngles(launcher->turret->rotation()).y, 40.0f, 0.01f);
        // Eleven ticks in, about 0.18 s, the gap between smoothing 0.05 and 0.15 is still wide; it
        // closes later as both come near level.
        if (frame == 10) {
            EXPECT_GT(Pitch(idle), Pitch(quick->turret->forward()) + 5.0f)
                << "slower than a turret aiming with the same smoothing";
        }
    }
    EXPECT_NEAR(Pitch(launcher->turret->forward()), 0.0f, 0.5f) << "level after 1.5 s";
    EXPECT_TRUE(Missiles().empty());
}

TEST_F(LauncherTest, AQueuedDroneThatEndsItsFlightLeavesTheQueueUnshot) {
    DroneRecon* behind = AddDrone({0, 40, -100});
    DroneRecon* ahead = AddDrone({0, 40, 100});
    launcher->ShootDrone(*behind);
    launcher->ShootDrone(*ahead);
    scene.Tick(kDt);
    ASSERT_TRUE(Missiles().empty()) << "still turning towards the first";
    scene.Destroy(&behind->gameObject());
    for (int frame = 0; frame < 120; ++frame) {
        scene.Tick(kDt);
    }
    // In these two seconds the missile covers at most about 60 units of the 107 to its drone, so
    // ahead still exists and may be used below.
    const std::vector<Missile*> missiles = Missiles();
    ASSERT_EQ(missiles.size(), 1u) << "only the live drone is fired at";
    EXPECT_EQ(missiles.front()->drone(), ahead);
    EXPECT_TRUE(launcher->drones.empty());

    // With the queue empty and the tracked drone gone, nothing more is fired.
    scene.Destroy(&ahead->gameObject());
    for (int frame = 0; frame < 120; ++frame) {
        scene.Tick(kDt);
    }
    // The first missile may still be here with its explosion running; one that has not exploded
    // would have been fired since.
    for (Missile* missile : Missiles()) {
        EXPECT_TRUE(missile->exploded);
    }
}

TEST(QuaternionSmoothDamp, ConvergesOnTheNearerOfTheTwoEquivalentTargets) {
    engine::Scene scene;
    scene.Tick(kDt);  // a frame time for the smoothing
    const glm::quat target = engine::math::Euler(0.0f, 90.0f, 0.0f);
    glm::quat rotation(1, 0, 0, 0);
    // SmoothDamp keeps its state here between calls, so one velocity belongs to one rotation and
    // has to be passed back unchanged.
    glm::vec4 velocity(0.0f);
    for (int i = 0; i < 300; ++i) {
        // The negated target is the same rotation; the result must not flip through zero.
        rotation = MissileLauncher::SmoothDamp(rotation, -target, velocity, 0.1f);
        // The result has to stay a unit quaternion, and the velocity at right angles to it,
        // because a part along the rotation would only change its length.
        ASSERT_NEAR(glm::length(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)), 1.0f,
                    1e-5f);
        ASSERT_NEAR(glm::dot(velocity, glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w)),
                    0.0f, 1e-4f);
    }
    EXPECT_NEAR(engine::math::Angle(rotation, target), 0.0f, 0.1f);

    scene.Tick(0.0f);
    // The target is a different rotation here, so an exact match shows that the time step, not the
    // distance, stops the movement.
    const glm::quat held =
        MissileLauncher::SmoothDamp(rotation, glm::quat(1, 0, 0, 0), velocity, 0.1f);
    EXPECT_EQ(held, rotation) << "a frame of no time changes nothing";
}

// A missile fired from the origin along +z at a hovering drone.
class MissileTest : public LauncherTest {
protected:
    Missile* Fire(DroneRecon* drone, glm::vec3 from = glm::vec3(0.0f)) {
        Missile* missile = scene.Instantiate(DroneDefence::MissileTemplate(), from);
        if (drone) {
            missile->ShootAt(*drone);
        }
        return missile;
    }
    static const engine::ParticleSystem& Explosion(const Missile& missile) {
        return *missile.missileExplosion->GetComponent<engine::ParticleSystem>();
    }
};

TEST_F(MissileTest, SpeedGrowsByItsAccelerationUpToTopSpeed) {
    // Far enough that the missile, which covers about 438 units in this test, does not reach it.
    Missile* missile = Fire(AddDrone({0, 0, 5000}));
    struct Case {
        int frames;
        float speed;
    };
    // The count runs on across the cases, so frames are totals since launch. 33 frames give 99,
    // and the 34th would give 102 but is capped at 100.
    int done = 0;
    for (const Case& c : {Case{1, 3}, Case{10, 30}, Case{33, 99}, Case{34, 100}, Case{60, 100}}) {
        for (; done < c.frames; ++done) {
            scene.Tick(0.1f);
        }
        EXPECT_NEAR(missile->speed(), c.speed, 1e-3f) << "after " << c.frames << " frames";
    }
    // Flying straight at the drone, it covered the sum of its speeds times the step.
    EXPECT_NEAR(missile->transform().position().z, 0.1f * (3.0f * (33 * 34 / 2) + 100.0f * 27),
                0.5f);
}

TEST_F(MissileTest, WithinOneUnitItHitsEvenPointingAwayAndIsGoneWhenTheExplosionEnds) {
    // The distance is sqrt(0.09 + 0.81), about 0.95, just inside the one unit.
    DroneRecon* drone = AddDrone({0.3f, 0, -0.9f});  // behind the missile
    engine::Ref<engine::GameObject> droneObject = &drone->gameObject();
    Missile* missile = Fire(drone);
    // The missile is destroyed later in the test. The Ref turns false then, and the raw pointer
    // may be used only while it is true.
    engine::Ref<Missile> alive = missile;
    scene.Tick(kDt);
    EXPECT_TRUE(missile->exploded);
    EXPECT_EQ(services->heavyHaptics, 1);
    EXPECT_FALSE(droneObject) << "the drone is destroyed";
    EXPECT_FALSE(missile->missileVisual->activeSelf());
    EXPECT_TRUE(missile->missileExplosion->activeSelf());
    EXPECT_EQ(missile->transform().position(), glm::vec3(0.0f)) << "no move in the hit frame";
    EXPECT_GT(Explosion(*missile).particleCount(), 0u);

    int frames = 0;
    while (alive && frames < 600) {
        // Read before the tick, since the tick may destroy the missile and its particle system
        // with it.
        const bool particlesLeft = Explosion(*missile).IsAlive();
        scene.Tick(kDt);
        ++frames;
        if (alive) {
            EXPECT_TRUE(particlesLeft);
        }
    }
    EXPECT_FALSE(alive);
    EXPECT_GT(frames, 20) << "stays while its particles live";
}

TEST_F(MissileTest, AMissileWhoseDroneIsGoneExplodesWhereItIsAndPaysNothing) {
    DroneRecon* drone = AddDrone({0, 0, 500});
    Missile* missile = Fire(drone);
    engine::Ref<Missile> alive = missile;
    for (int i = 0; i < 30; ++i) {
        scene.Tick(kDt);
    }
    scene.Destroy(&drone->gameObject());  // it ends its flight in the next frame
    // The first tick after the loss still leaves the missile flying, and the second explodes it on
    // the spot.
    scene.Tick(kDt);
    const glm::vec3 where = missile->transform().position();
    ASSERT_GT(where.z, 1.0f);
    EXPECT_FALSE(missile->exploded);
    scene.Tick(kDt);
    EXPECT_TRUE(missile->exploded);
    EXPECT_EQ(missile->transform().position(), where);
    EXPECT_EQ(services->heavyHaptics, 0);
    for (int i = 0; i < 600 && alive; ++i) {
        scene.Tick(kDt);
    }
    EXPECT_FALSE(alive) << "never stays in the world";

    Missile* unaimed = Fire(nullptr);
    engine::Ref<Missile> stray = unaimed;
    for (int i = 0; i < 600 && stray; ++i) {
        scene.Tick(kDt);
    }
    EXPECT_FALSE(stray) << "a missile with no target goes too";
}

// Fast-forward waits while the turret swings: its heading decides when the next missile
// leaves.
TEST_F(LauncherTest, TurnsWhileItSwingsTowardItsAimAndSettlesWithNoTarget) {
    launcher->speed = DroneDefence::TurretSmoothing;
    scene.Tick(kDt);
    EXPECT_FALSE(launcher->IsTurning()) << "level, with nothing to aim at";
    DroneRecon* drone = AddDrone({60, 40, 20});
    launcher->ShootDrone(*drone);
    scene.Tick(kDt);
    EXPECT_TRUE(launcher->IsTurning());
    // Both steps are needed to leave the turret without an aim: clearing the queue alone would
    // keep the drone tracked.
    launcher->drones.clear();
    launcher->DontTrack(*drone);
    int frames = 0;
    while (launcher->IsTurning() && frames < 60 * 10) {
        scene.Tick(kDt);
        ++frames;
    }
    EXPECT_FALSE(launcher->IsTurning()) << "still turning after " << frames << " frames";
    EXPECT_GT(frames, 10) << "it levels out over a while";
    EXPECT_NEAR(Pitch(TurretForward()), 0.0f, 1.0f);
}
