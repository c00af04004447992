/*
 * Follows the coins that fly to a HUD counter after a big reward, from launch to landing.
 * BigReward starts the flight, stepping the scene moves it on, and the tests then read the coin
 * objects and the counter label's scale. Both must end at rest, with no coin active and a scale of
 * 1.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/IdleManager.h"
#include "engine/display/Screen.h"
#include "support/MainSceneFixture.h"
#include "ui/UICreditsFlight.h"

using namespace game;

namespace {

class CreditsFlightTest : public testing_support::MainSceneFixture {
protected:
    int CoinsShowing() const {
        const auto& coins = world.hud.creditsFlight->coins;
        return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const auto& coin) {
            return coin->gameObject().activeSelf();
        }));
    }
    float CounterScale() const { return world.hud.creditsText->transform().localScale().x; }
};

TEST_F(CreditsFlightTest, ABigRewardSendsCoinsToTheCounterWhichSwellsAndSettles) {
    UICreditsFlight& flight = *world.hud.creditsFlight;
    ASSERT_EQ(UICreditsFlight::instance(), &flight);
    EXPECT_EQ(CoinsShowing(), 0) << "idle: no coin on screen";
    manager->BigReward(IdleNumber(50), false);
    EXPECT_TRUE(flight.flying());
    driver.Run(0.2);
    EXPECT_GT(CoinsShowing(), 0);
    // Together with the 0.2 s already run, this samples just after a flight's length, before the
    // swell has died away.
    driver.Run(UICreditsFlight::FlightSeconds);
    EXPECT_GT(CounterScale(), 1.01f) << "the counter swells as the coins land";
    driver.Run(1.0);
    EXPECT_FALSE(flight.flying());
    EXPECT_EQ(CoinsShowing(), 0);
    EXPECT_FLOAT_EQ(CounterScale(), 1.0f);
}

TEST_F(CreditsFlightTest, OneLongFrameLandsEveryCoin) {
    manager->credits->setCurrent(IdleNumber(1000));
    manager->BigReward(IdleNumber(50), true);
    driver.Frame();
    EXPECT_EQ(world.hud.creditsFlight->coins[0]->sprite(), "gold");
    // A single 5 s step must finish the flight and the settling without any frames in between.
    scene.Tick(5.0f);
    EXPECT_FALSE(world.hud.creditsFlight->flying());
    EXPECT_EQ(CoinsShowing(), 0);
    EXPECT_FLOAT_EQ(world.hud.goldText->transform().localScale().x, 1.0f);
}

}  // namespace
