/*
 * Kills one drone again and again through the manager and checks what each kill pays, what it adds
 * to the vault, what the launcher tracks afterwards and what is shown to the player. The fixture
 * adds a vault, a launcher and a drone to the economy's scene, and KillOnce measures a kill as the
 * difference in the manager's two balances. Whether a kill pays credits or gold is drawn at
 * random, so the fixture seeds the generator, and the tests either repeat kills until the wanted
 * kind comes up or count over many.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/GoldVault.h"
#include "engine/math/Random.h"
#include "engine/ui/RectTransform.h"
#include "scene/DroneDefence.h"
#include "support/EconomyFixture.h"
#include "ui/UIRewardDroneKill.h"
#include "world/DroneRecon.h"
#include "world/MissileLauncher.h"
#include "world/Reward.h"

using namespace game;
using game::testing_support::EconomyFixture;

namespace {

// The economy with a vault, a launcher and one drone to kill.
class DroneKillTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // A fixed seed makes the draws repeat from run to run, which the counts and the set of
        // gold amounts below depend on.
        engine::Random::InitState(11);
        vault = &scene.CreateGameObject("GoldVault").AddComponent<GoldVault>();
        launcher = &scene.CreateGameObject("Launcher").AddComponent<MissileLauncher>();
        drone = &scene.CreateGameObject("Drone").AddComponent<DroneRecon>();
    }

    // What one kill added to each balance. A kill pays one kind or the other, so gold == 0 marks a
    // credit kill.
    struct Kill {
        double credits = 0.0;
        int gold = 0;
    };
    Kill KillOnce() {
        const double creditsBefore = static_cast<double>(manager->credits->current());
        const int goldBefore = manager->goldCredits;
        manager->DroneKill(*drone);
        return {static_cast<double>(manager->credits->current()) - creditsBefore,
                manager->goldCredits - goldBefore};
    }
    // Kills until one pays credits; returns what it paid.
    double NextCreditsKill() {
        // With about a third of kills paying gold, a hundred in a row without credits is
        // practically impossible. The limit turns a broken draw into a failure instead of an
        // endless loop.
        for (int i = 0; i < 100; ++i) {
            if (const Kill kill = KillOnce(); kill.gold == 0) {
                return kill.credits;
            }
        }
        ADD_FAILURE() << "no credit kill in 100";
        return 0.0;
    }

    GoldVault* vault = nullptr;
    MissileLauncher* launcher = nullptr;
    DroneRecon* drone = nullptr;
};

}  // namespace

TEST_F(DroneKillTest, CreditKillsPaySevenPercentOfTheValuationTimesTheDroneBoostAtLeastTen) {
    struct Case {
        double valuation;
        double boost;  // bonus of a one-level DroneRewards boost; 0 for none
        double paid;
    };
    // Seven percent of 0 and of 100 is 0 and 7, both raised to the least payment of 10. Of 10000
    // it is 700, and a boost of 0.5 makes that 700 * 1.5 = 1050.
    for (const Case& c :
         {Case{0, 0, 10}, Case{100, 0, 10}, Case{10000, 0, 700}, Case{10000, 0.5, 1050}}) {
        // Clears the boost of the case before, which would otherwise still count.
        manager->gameDataBoosts->items.clear();
        if (c.boost > 0) {
            AddBoost(BoostType::DroneRewards, c.boost, 1);
        }
        manager->RecalculateRates();
        // Set after RecalculateRates, so that nothing worked out there can replace the case's
        // figure.
        manager->valuation = IdleNumber(c.valuation);
        EXPECT_NEAR(NextCreditsKill(), c.paid, 1e-6 * c.paid)
            << "valuation " << c.valuation << ", boost " << c.boost;
    }
}

TEST_F(DroneKillTest, AboutAThirdOfKillsPayTwoToNineGoldAndEveryKillFillsTheVaultByThree) {
    std::set<int> goldSeen;
    int creditKills = 0;
    constexpr int kKills = 600;
    for (int i = 0; i < kKills; ++i) {
        const int vaultBefore = vault->gold();
        const Kill kill = KillOnce();
        // A rise of exactly 3 needs a vault that is not yet full: 600 kills want room for 1800
        // gold below the limit.
        EXPECT_EQ(vault->gold(), vaultBefore + 3) << "kill " << i;
        if (kill.gold == 0) {
            ++creditKills;
            EXPECT_GE(kill.credits, 10.0);
        } else {
            EXPECT_EQ(kill.credits, 0.0);
            goldSeen.insert(kill.gold);
        }
    }
    EXPECT_EQ(goldSeen, (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9})) << "never 10, never 1";
    // 0.06 of 600 kills is 36, so 360 to 432 credit kills pass. That is about three standard
    // deviations either way, wide enough for another seed.
    EXPECT_NEAR(creditKills / static_cast<double>(kKills), 0.66, 0.06);
    EXPECT_EQ(manager->dronesKilled, kKills);

    // Two below the limit, a kill's 3 would overshoot by one, which tells capping from plain
    // adding. The next kill starts from a full vault.
    vault->SetGold(GoldVault::Limit - 2);
    KillOnce();
    EXPECT_EQ(vault->gold(), GoldVault::Limit) << "capped";
    KillOnce();
    EXPECT_EQ(vault->gold(), GoldVault::Limit);
}

TEST_F(DroneKillTest, TheKillStopsTheLauncherTrackingThatDroneOnly) {
    auto& other = scene.CreateGameObject("Other").AddComponent<DroneRecon>();
    // The launcher follows a drone other than the one KillOnce kills, so its target must survive
    // the kill.
    launcher->trackingDrone = &other;
    KillOnce();
    EXPECT_EQ(launcher->trackingDrone, &other);
    launcher->trackingDrone = drone;
    KillOnce();
    EXPECT_FALSE(launcher->trackingDrone);
}

TEST_F(DroneKillTest, TheKillShowsItsAmountWhereTheDroneWasAndOnTheInterface) {
    manager->rewardTemplate = DroneDefence::RewardTemplate();
    auto& readOutObject = scene.CreateGameObject<engine::RectTransform>("Drone Kill Reward");
    auto& readOut = readOutObject.AddComponent<UIRewardDroneKill>();
    auto& animation =
        scene.CreateGameObject<engine::RectTransform>("Animation", &readOutObject.transform());
    // The cast holds because the object was created with a RectTransform as its transform.
    readOut.animationRT = static_cast<engine::RectTransform*>(&animation.transform());
    readOut.rewardAmountText =
        &scene.CreateGameObject<engine::RectTransform>("Amount", &animation.transform())
             .AddComponent<engine::Text>();
    drone->transform().setPosition({4, 30, -2});
    manager->valuation = IdleNumber(10000);

    // Twenty kills, so that both kinds of payment are likely to be checked.
    for (int kill = 0; kill < 20; ++kill) {
        const Kill paid = KillOnce();
        const std::vector<Reward*> popUps = scene.FindObjectsOfType<Reward>();
        // The scene is not ticked in this loop, so earlier pop-ups stay and each kill adds one.
        // The newest is expected at the back of the list.
        ASSERT_EQ(popUps.size(), static_cast<std::size_t>(kill + 1));
        const Reward& popUp = *popUps.back();
        EXPECT_EQ(popUp.transform().position(), glm::vec3(4, 30, -2));
        const std::string text =
            paid.gold > 0 ? std::to_string(paid.gold) : IdleNumber(paid.credits).GetAsString();
        EXPECT_EQ(popUp.rewardText->text(), text);
        // The gold effect is switched on for a gold kill and must be off for a credit kill.
        EXPECT_EQ(popUp.psGold->gameObject().activeSelf(), paid.gold > 0);
        EXPECT_EQ(readOut.rewardAmountText->text(), text);
        EXPECT_TRUE(animation.activeSelf());
    }
}
