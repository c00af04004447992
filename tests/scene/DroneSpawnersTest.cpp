/*
 * Plays the fully built main scene in fixed ticks and checks what its timed spawners bring: drones
 * once the tutorial is finished, and video offers once a video is ready. The fixture builds a
 * seeded scene, and its helpers advance the clock, note when drones first appear and bring up a
 * local ad service. The later tests skip the waiting: they write an offer straight into the
 * manager, or ask it for a big reward, and look at the payment and the reward object. The ad key
 * and the services are global, so they are cleared after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "scene/MainScene.h"
#include "services/AdSdkKey.h"
#include "services/GameManager.h"
#include "services/ServicesFixture.h"
#include "tutorial/TutorialManager.h"
#include "world/DroneRecon.h"
#include "world/Reward.h"

using namespace game;

namespace {

// Events are only seen at a tick, so the time limits below allow one step of slack. A quarter is
// exact in binary, so adding it up brings no rounding drift.
constexpr float kStep = 0.25f;

// The main scene after its start-up, with no saved game (the tutorial unstarted).
class DroneSpawners : public testing::Test {
protected:
    // The seed goes in before the scene is built, so that draws made while building or in the
    // first tick repeat from run to run as well.
    void SetUp() override {
        engine::Random::InitState(17);
        world = MainScene::Build(scene);
        scene.Tick(kStep);
        manager = world.manager.get();
    }
    // Runs `seconds` of frames; returns the times at which new drones appeared.
    std::vector<double> Run(double seconds) {
        std::vector<double> spawned;
        // Counted from the present time, so calls follow on from each other: Run(0.5) is two
        // ticks.
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end) {
            scene.Tick(kStep);
            for (DroneRecon* drone : scene.FindObjectsOfType<DroneRecon>()) {
                // The list of known drones belongs to the fixture, so a drone reported by one call
                // is not reported again by the next.
                if (std::find(seen.begin(), seen.end(), engine::Ref<DroneRecon>(drone)) ==
                    seen.end()) {
                    seen.emplace_back(drone);
                    spawned.push_back(engine::Time::time());
                }
            }
        }
        return spawned;
    }
    void TearDown() override {
        // Both are static state that would otherwise carry over into the next test of the same
        // process.
        AdSdkKey::Set({});
        engine::Services::Reset();
    }
    // Consent settled with a local ad service that fills at once: a video is ready.
    void MakeVideoReady() {
        engine::LocalAdMediation::Options options;
        options.initialiseSeconds = 0.0;
        options.loadSeconds = 0.0;
        engine::Services::Set services;
        services.ads = std::make_unique<engine::LocalAdMediation>(options);
        engine::Services::Install(std::move(services));
        AdSdkKey::Set(engine::SecretText(testing_support::FakeSdkKey()));
        world.services->ATTChecked();
        // Even with zero delays the service is given a few ticks to start and load before the
        // check.
        for (int frame = 0; frame < 3; ++frame) {
            scene.Tick(kStep);
        }
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(world.services->IsRVAvailable());
    }
    engine::GameObject& Button() { return *manager->rvButtonObject; }
    // The tests take back() as the newest reward, so they rely on the scene listing rewards in
    // order of creation.
    std::vector<Reward*> Rewards() const { return scene.FindObjectsOfType<Reward>(); }

    engine::ScopedLogCapture quiet;  // no saved game: the start-up warns of it
    // Members are destroyed in reverse order: the world goes before the scene it was built in, and
    // the log capture goes last.
    engine::Scene scene;
    MainScene world;
    IdleManager* manager = nullptr;
    std::vector<engine::Ref<DroneRecon>> seen;
};

}  // namespace

TEST_F(DroneSpawners, NoDroneUntilTheTutorialIsFinishedThenOneEveryOneToSixtySeconds) {
    EXPECT_TRUE(Run(600.0).empty());
    world.tutorial->SetStep(TutorialManager::Step::Finished);
    std::vector<double> spawned = Run(1800.0);
    // The spawner kept drawing while it waited: the first drone comes within one interval.
    ASSERT_FALSE(spawned.empty());
    EXPECT_LE(spawned.front() - 600.0, 60.0 + kStep);
    // Gaps spread evenly over 1 to 60 s average (1 + 60) / 2 = 30.5 s, or about 59 drones in 1800
    // s; asking for more than 40 leaves room for chance.
    ASSERT_GT(spawned.size(), 40u);
    for (std::size_t i = 1; i < spawned.size(); ++i) {
        const double gap = spawned[i] - spawned[i - 1];
        EXPECT_GE(gap, 1.0 - 1e-6);
        EXPECT_LE(gap, 60.0 + kStep);
    }
    // Mean gap about 30.5 s.
    const double mean =
        (spawned.back() - spawned.front()) / static_cast<double>(spawned.size() - 1);
    EXPECT_NEAR(mean, 30.5, 6.0);
}

TEST_F(DroneSpawners, OneOfferSpawnerAtMostAndEachOfferIsCreditsOrTenToFortyNineGold) {
    MakeVideoReady();
    EXPECT_FALSE(Button().activeSelf()) << "hidden while the spawner waits";
    const engine::RoutineHandle running = manager->rvRoutine;
    ASSERT_TRUE(manager->IsRoutineRunning(running));
    // The routine count would rise by one if the second start were not ignored.
    const std::size_t routines = scene.routines().count();
    manager->StartRVButtonSpawner();
    EXPECT_EQ(scene.routines().count(), routines) << "no second spawner";

    // Makes a credits offer predictable: 0.15 of 10000, about 1500.
    manager->valuation = IdleNumber(10000);
    int creditOffers = 0;
    int goldOffers = 0;
    for (int offer = 0; offer < 40; ++offer) {
        const double start = engine::Time::time();
        double shownAt = -1.0;
        // The search gives up after 95 s, past the longest wait. An offer that never came leaves
        // shownAt at -1, which fails the lower limit below.
        while (engine::Time::time() < start + 95.0 && shownAt < 0.0) {
            scene.Tick(kStep);
            if (Button().activeSelf()) {
                shownAt = engine::Time::time() - start;
            }
        }
        ASSERT_GE(shownAt, 60.0 - kStep) << "offer " << offer;
        ASSERT_LE(shownAt, 90.0 + kStep);
        EXPECT_FALSE(manager->IsRoutineRunning(manager->rvRoutine)) << "it ends with its offer";
        if (manager->rvCreditsReward) {
            ++creditOffers;
            EXPECT_EQ(manager->rvGoldCreditsReward, -1);
            // The factor is a float widened to double, about 0.15000000596, so the offer is about
            // 1500.00006; comparing with a plain 1500 would fail.
            EXPECT_DOUBLE_EQ(static_cast<double>(*manager->rvCreditsReward),
                             10000 * static_cast<double>(0.15f));
        } else {
            ++goldOffers;
            EXPECT_GE(manager->rvGoldCreditsReward, 10);
            EXPECT_LE(manager->rvGoldCreditsReward, 49);
        }
        Run(0.5);
        EXPECT_NEAR(Button().transform().localScale().x, 1.0f, 1e-5f) << "popped up in 0.3 s";
        // The player declines; the panel starts the spawner again.
        manager->CancelRVButton();
        EXPECT_FALSE(Button().activeSelf());
        manager->StartRVButtonSpawner();
    }
    EXPECT_GT(creditOffers, 5);
    EXPECT_GT(goldOffers, 5);
}

TEST_F(DroneSpawners, NoOfferWhileNoVideoIsReady) {
    Run(400.0);
    EXPECT_FALSE(Button().activeSelf());
    EXPECT_TRUE(manager->IsRoutineRunning(manager->rvRoutine));
    MakeVideoReady();
    // Just over the longest wait of 90 s, so the offer is due even if the whole wait began only
    // when the video became ready.
    Run(91.0);
    EXPECT_TRUE(Button().activeSelf());

    // The video went away: hidden, and the spawner waits for the next.
    manager->RVUnloaded();
    EXPECT_FALSE(Button().activeSelf());
    EXPECT_TRUE(manager->IsRoutineRunning(manager->rvRoutine));
}

TEST_F(DroneSpawners, AWatchedVideoPaysTheOfferAndShowsTheBigReward) {
    // The offer is written in by hand, so no ad service is needed. An empty credits value and a
    // gold value of -1 each mean that this kind is not on offer.
    manager->rvCreditsReward = IdleNumber(1500);
    manager->rvGoldCreditsReward = -1;
    const double credits = static_cast<double>(manager->credits->current());
    manager->ApplyRVReward();
    EXPECT_DOUBLE_EQ(static_cast<double>(manager->credits->current()), credits + 1500);
    ASSERT_EQ(Rewards().size(), 1u);
    EXPECT_EQ(Rewards().front()->rewardText->text(), IdleNumber(1500).GetAsString());

    manager->rvCreditsReward.reset();
    manager->rvGoldCreditsReward = 12;
    const int gold = manager->goldCredits;
    manager->ApplyRVReward();
    EXPECT_EQ(manager->goldCredits, gold + 12);
    ASSERT_EQ(Rewards().size(), 2u);
    EXPECT_EQ(Rewards().back()->rewardText->text(), "12");
    EXPECT_TRUE(Rewards().back()->psGold->gameObject().activeSelf());

    // No offer was ever made: nothing is paid, and no gold is taken.
    manager->rvGoldCreditsReward = -1;
    // Adding the -1 blindly would leave gold + 11 instead of gold + 12.
    manager->ApplyRVReward();
    EXPECT_EQ(manager->goldCredits, gold + 12);
    EXPECT_EQ(Rewards().size(), 2u);
}

TEST_F(DroneSpawners, TheBigRewardStandsAboveTheGroundMidViewOrAtTheOriginWhenTheViewMissesIt) {
    engine::Transform& view = world.droneDefence.camera->transform();
    manager->BigReward(IdleNumber(50), false);
    ASSERT_EQ(Rewards().size(), 1u);
    // The ground mid-view: where the camera's forward meets the ground.
    const glm::vec3 forward = view.forward();
    // The next step divides by -forward.y, so the camera must look downwards for the ground point
    // to exist and lie ahead.
    ASSERT_LT(forward.y, 0.0f);
    // Height over downward slope is the distance along the view to y = 0: from a height of 100
    // with forward.y at -0.5 it is 200.
    const glm::vec3 ground = view.position() + forward * (view.position().y / -forward.y);
    const glm::vec3 expected = ground + glm::vec3(0, 25, 0);
    EXPECT_NEAR(glm::distance(Rewards().front()->transform().position(), expected), 0.0f, 1e-3f);

    view.setRotation(engine::math::LookRotation(glm::vec3(0, 1, 1)));  // at the sky
    manager->BigReward(IdleNumber(50), true);
    ASSERT_EQ(Rewards().size(), 2u);
    // The fallback is the origin itself, without the 25 units of lift.
    EXPECT_EQ(Rewards().back()->transform().position(), glm::vec3(0.0f));
}
