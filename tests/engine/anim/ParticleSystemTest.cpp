/*
 * Tests how particles are emitted, age, move and die, and at which point of a frame the scene
 * steps them. Some tests tick the whole scene in frames of a sixtieth of a second, while others
 * call Simulate directly to choose their own step. Settings are usually followed by Play, so that
 * they hold for the round under test. Random results are checked against ranges or repeated with a
 * fixed seed. The last test plays the same effects in a drawn and a never drawn scene and compares
 * them frame by frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSimulation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class ParticleSystemTest : public testing::Test {
protected:
    // A system that emits nothing until a test says so; it plays on creation.
    ParticleSystem& Add(glm::vec3 position = glm::vec3(0.0f)) {
        auto& object = scene.CreateGameObject("effect");
        object.transform().setPosition(position);
        auto& ps = object.AddComponent<ParticleSystem>();
        ps.rateOverTime = 0.0f;
        return ps;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.Tick(kDt);
        }
    }
    Scene scene;
};

}  // namespace

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeAndTheSystemIsAliveUntilTheLastDies) {
    ParticleSystem& ps = Add({1, 2, 3});
    ps.burstCount = 25;
    // Shorter than the lifetime, so there is a stretch in which the system no longer plays but is
    // still alive.
    ps.duration = 0.1f;
    ps.startLifetime = 0.5f;
    ps.Play();  // the settings above apply from this round
    EXPECT_TRUE(ps.IsAlive()) << "the burst is due";
    EXPECT_EQ(ps.particleCount(), 0u);

    scene.Tick(kDt);  // the motion phase emits
    ASSERT_EQ(ps.particleCount(), 25u);
    EXPECT_EQ(ps.particles().front().position, glm::vec3(1, 2, 3));
    Frames(6);  // 0.1 s: the round is over, the particles live on
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.IsAlive());
    EXPECT_EQ(ps.particleCount(), 25u);
    // With the 6 frames above this makes 29, about 0.483 s and still under the lifetime of 0.5 s.
    // The tick that emitted the burst does not count towards its age.
    Frames(23);
    EXPECT_EQ(ps.particleCount(), 25u) << "29 frames old";
    scene.Tick(kDt);  // 30 frames, 0.5 s
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, RateEmitsOverTheDurationAndLoopsRestartTheRound) {
    ParticleSystem& ps = Add();
    ps.rateOverTime = 30.0f;
    ps.duration = 1.0f;
    // Longer than all the time simulated in this test, so no particle dies of age and the count
    // shows what was emitted.
    ps.startLifetime = 10.0f;
    ps.Play();
    for (int i = 0; i < 60; ++i) {
        ps.Simulate(kDt);
    }
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 30.0, 1.0);
    for (int i = 0; i < 60; ++i) {
        ps.Simulate(kDt);
    }
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 30.0, 1.0) << "one round only";

    ps.loop = true;
    ps.burstCount = 5;
    ps.maxParticles = 70;
    ps.Play();
    // Uncapped, this step would emit 75 particles by rate and 15 in three bursts, 90 in all, so
    // the count of 70 can only come from the cap.
    ps.Simulate(2.5f);  // a long step: 2.5 rounds of 30, with a burst at each start
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 70u) << "emission stops at the cap";
    // Clearing matters here: the particles have seconds left to live and would otherwise keep the
    // system alive.
    ps.Stop(ParticleSystem::StopMode::EmittingAndClear);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, SizeColourAndGravityFollowTheLifetime) {
    ParticleSystem& ps = Add();
    ps.burstCount = 1;
    ps.startLifetime = 2.0f;
    // Without a starting speed, the velocity checked below comes from gravity alone.
    ps.startSpeed = 0.0f;
    ps.startSize = 4.0f;
    ps.startColour = {1, 0.5f, 0, 1};
    ps.sizeOverLifetime = {1.0f, 0.0f};
    ps.colourOverLifetime = {glm::vec4(1), glm::vec4(1, 1, 1, 0)};
    ps.gravityModifier = 1.0f;
    ps.Play();
    // A step of no length emits the burst at age 0. The ten steps of 0.1 s that follow then bring
    // the particle to 1 s, half of its lifetime.
    ps.Simulate(0.0f);
    ASSERT_EQ(ps.particleCount(), 1u);
    for (int i = 0; i < 10; ++i) {
        ps.Simulate(0.1f);
    }
    const auto& p = ps.particles().front();
    EXPECT_NEAR(p.size, 2.0f, 1e-4f) << "halfway from 4 to 0";
    EXPECT_NEAR(p.colour.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.colour.g, 0.5f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f) << "one second of standard gravity";
    // A loose bound, since the distance depends on the order of the update. In ten steps of 0.1 s
    // the fall is about 4.41 if position moves before velocity and 5.40 if it moves after.
    EXPECT_LT(p.position.y, -4.0f);
}

TEST_F(ParticleSystemTest, AFixedSeedRepeatsAndConeParticlesLeaveUpwards) {
    ParticleSystem& ps = Add();
    ps.burstCount = 50;
    ps.startSpeed = {2.0f, 6.0f};
    ps.shape = ParticleSystem::Shape::Cone;
    ps.coneAngle = 30.0f;
    ps.useAutoRandomSeed = false;
    ps.randomSeed = 42;
    // Each call plays a fresh round and returns its starting velocities. Clear removes the
    // particles of the call before, and Play has to begin the random sequence again from
    // randomSeed for two calls to agree.
    const auto velocities = [&ps] {
        ps.Clear();
        ps.Play();
        ps.Simulate(0.0f);
        std::vector<glm::vec3> all;
        for (const auto& p : ps.particles()) {
            all.push_back(p.velocity);
        }
        return all;
    };
    const auto first = velocities();
    ASSERT_EQ(first.size(), 50u);
    EXPECT_EQ(velocities(), first);
    for (const glm::vec3& v : first) {
        const float speed = glm::length(v);
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 6.0f + 1e-4f);
        // The upward part divided by the speed is the cosine of the angle to the vertical. Within
        // 30 degrees it is at least about 0.866, and the small margin allows for rounding.
        EXPECT_GE(v.y / speed, std::cos(glm::radians(30.0f)) - 1e-4f);
    }
    // A different seed has to change the result; otherwise the match above could come from a
    // sequence that ignores the seed.
    ps.randomSeed = 43;
    EXPECT_NE(velocities(), first);
}

TEST_F(ParticleSystemTest, PlaysWhenShownAndFreezesWhileHidden) {
    auto& object = scene.CreateGameObject("explosion");
    // Hidden before the component is added, so it does not play at once and the burst settings are
    // in place when the object is shown.
    object.SetActive(false);
    auto& ps = object.AddComponent<ParticleSystem>();
    ps.rateOverTime = 0.0f;
    ps.burstCount = 3;
    scene.Tick(kDt);
    EXPECT_FALSE(ps.IsAlive()) << "not played while hidden";
    object.SetActive(true);
    EXPECT_TRUE(ps.IsAlive());
    scene.Tick(kDt);
    EXPECT_EQ(ps.particleCount(), 3u);
    const float age = ps.particles().front().age;
    object.SetActive(false);
    Frames(5);
    // Exact equality is meant: even one simulated frame would have raised the age.
    EXPECT_EQ(ps.particles().front().age, age) << "a hidden system is not simulated";
    EXPECT_EQ(ParticleSimulation::Of(scene).systemCount(), 0u);
}

namespace {
// Plays a burst in its Update and counts the particles there and in LateUpdate.
class Probe : public Component {
public:
    // Not owned, and to be set before the first Tick, because Update uses it without a check.
    ParticleSystem* ps = nullptr;
    // Starts at a count the test does not expect, so a hook that never ran makes it fail.
    std::size_t inUpdate = 99;
    std::size_t inLateUpdate = 99;
    void Update() override {
        ps->Play();
        inUpdate = ps->particleCount();
    }
    void LateUpdate() override { inLateUpdate = ps->particleCount(); }
};
}  // namespace

TEST_F(ParticleSystemTest, ParticlesMoveInTheMotionPhaseBetweenUpdateAndLateUpdate) {
    ParticleSystem& ps = Add();
    ps.playOnAwake = false;
    ps.burstCount = 4;
    // Add returns a system that is already playing, and turning playOnAwake off afterwards does
    // not undo that. Stopping and clearing leaves the probe's Play as the only start.
    ps.Stop(ParticleSystem::StopMode::EmittingAndClear);
    auto& probe = scene.CreateGameObject("probe").AddComponent<Probe>();
    probe.ps = &ps;
    scene.Tick(kDt);
    EXPECT_EQ(probe.inUpdate, 0u);
    EXPECT_EQ(probe.inLateUpdate, 4u);
}

// In a scene nobody draws, a decorative system keeps only its particles' ages and lifetimes,
// drawn from the same random sequence: it lives, and each particle dies, on the same frame
// as in a drawn scene, whatever the shape, and the other systems are simulated in full.
TEST(ParticleSystemNeverDrawn, ADecorativeSystemEndsOnTheFrameADrawnOneDoes) {
    struct Run {
        std::vector<std::size_t> counts;
        glm::vec3 plainPosition{0.0f};
    };
    for (const ParticleSystem::Shape shape :
         {ParticleSystem::Shape::Sphere, ParticleSystem::Shape::Cone}) {
        // Builds a new scene for each run, so the two runs differ only in the drawing setting.
        const auto play = [shape](Scene::Drawing drawing) {
            Scene scene;
            scene.setDrawing(drawing);
            auto make = [&scene, shape](const char* name, bool decorative) -> ParticleSystem& {
                auto& ps = scene.CreateGameObject(name).AddComponent<ParticleSystem>();
                ps.decorative = decorative;
                ps.shape = shape;
                ps.shapeRadius = 0.5f;
                ps.useAutoRandomSeed = false;
                ps.randomSeed = 11;
                // Lifetimes are drawn at random, so if the undrawn system skipped a draw, later
                // particles would get other lifetimes and the counts would differ.
                ps.startLifetime = {0.2f, 0.9f};
                ps.startSpeed = {1.0f, 3.0f};
                ps.rateOverTime = 40.0f;
                ps.burstCount = 8;
                ps.duration = 0.5f;
                ps.Play();
                return ps;
            };
            ParticleSystem& smoke = make("smoke", true);
            ParticleSystem& plain = make("plain", false);
            Run run;
            // Emission lasts 0.5 s and the longest life is 0.9 s, so about 84 frames are expected.
            // The limit of 200 ends the loop if the system never dies, and the check on the size
            // below then fails.
            while (smoke.IsAlive() && run.counts.size() < 200) {
                scene.Tick(kDt);
                run.counts.push_back(smoke.particleCount());
                // Ten frames are about 0.17 s, less than the shortest lifetime of 0.2 s, so no
                // particle has died yet and both runs look at the same one.
                if (run.counts.size() == 10 && plain.particleCount() > 0) {
                    run.plainPosition = plain.particles().front().position;
                }
            }
            return run;
        };
        const Run drawn = play(Scene::Drawing::Drawn);
        const Run never = play(Scene::Drawing::NeverDrawn);
        EXPECT_EQ(drawn.counts, never.counts) << "particles alive frame by frame";
        EXPECT_LT(drawn.counts.size(), 200u);
        EXPECT_EQ(drawn.plainPosition, never.plainPosition) << "a system that is not for show";
        // Two runs that never took a position would both hold zero and compare equal, so this
        // shows that one was taken.
        EXPECT_NE(never.plainPosition, glm::vec3(0.0f));
    }
}
