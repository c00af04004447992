/*
 * Checks the pop-up that shows a reward: how the amount is written, which particle effect goes
 * with gold or credits, and how the text moves until the pop-up removes itself. The tests make
 * pop-ups from the game's own template and set their value right after, then tick the scene to
 * play the animation. The pop-up belongs to the scene and vanishes during a tick, so the lifetime
 * test watches it through a Ref.
 */
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "scene/DroneDefence.h"
#include "world/Reward.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class RewardTest : public testing::Test {
protected:
    void SetUp() override {
        auto& view = scene.CreateGameObject("Main Camera");
        view.setTag("MainCamera");
        // Turned on two axes, so text that merely kept its default rotation would fail the check
        // that it faces the camera.
        view.transform().setRotation(engine::math::Euler(40.0f, 20.0f, 0.0f));
        camera = &view.AddComponent<engine::Camera>();
    }
    Reward* PopUp(glm::vec3 at, IdleNumber value, bool gold) {
        Reward* reward = scene.Instantiate(DroneDefence::RewardTemplate(), at);
        reward->SetReward(at, value, gold);
        return reward;
    }
    engine::Scene scene;
    engine::Camera* camera = nullptr;
};

}  // namespace

TEST(RewardAmountText, CreditsInTheirDisplayFormGoldAsAWholeNumber) {
    EXPECT_EQ(RewardAmountText(IdleNumber(7), true), "7");
    EXPECT_EQ(RewardAmountText(IdleNumber(9.9), true), "9") << "truncated";
    EXPECT_EQ(RewardAmountText(IdleNumber(1234567.0), false), IdleNumber(1234567.0).GetAsString());
    // The value is held to the largest 32-bit integer. Casting such a number straight to an int
    // would be undefined in C++.
    EXPECT_EQ(RewardAmountText(IdleNumber(1.0, 300), true), "2147483647")
        << "beyond 32 bits it shows the nearer end";
}

TEST_F(RewardTest, GoldShowsTheGoldEffectCreditsTheDollarEffect) {
    Reward* gold = PopUp({1, 2, 3}, IdleNumber(7), true);
    EXPECT_EQ(gold->rewardText->text(), "7");
    EXPECT_TRUE(gold->psGold->gameObject().activeSelf());
    EXPECT_FALSE(gold->psDollar->gameObject().activeSelf());
    EXPECT_EQ(gold->transform().position(), glm::vec3(1, 2, 3));

    Reward* credits = PopUp({0, 0, 0}, IdleNumber(1500.0), false);
    EXPECT_EQ(credits->rewardText->text(), IdleNumber(1500.0).GetAsString());
    EXPECT_FALSE(credits->psGold->gameObject().activeSelf());
    EXPECT_TRUE(credits->psDollar->gameObject().activeSelf());
}

TEST_F(RewardTest, TheTextRisesGrowsAndFadesThenThePopUpWaitsForItsParticles) {
    Reward* reward = PopUp({5, 20, 5}, IdleNumber(100), false);
    // A Ref turns empty when its object is destroyed. The plain pointer and the text reference may
    // be used only while this one still holds.
    engine::Ref<Reward> alive = reward;
    engine::Transform& text = reward->rewardText->transform();
    EXPECT_EQ(text.localScale(), glm::vec3(0.0f));
    // 120 frames are 2 s, the whole text animation: up by 10 from y 20 to 30, scale from 0 to 1,
    // and alpha down to 0 while the colour stays white.
    for (int frame = 0; frame < 120; ++frame) {
        scene.Tick(kDt);
    }
    ASSERT_TRUE(alive);
    EXPECT_NEAR(text.position().y, 30.0f, 1e-3f);
    EXPECT_NEAR(text.localScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(reward->rewardText->colour().a, 0.0f, 1e-5f);
    EXPECT_EQ(glm::vec3(reward->rewardText->colour()), glm::vec3(1.0f));
    EXPECT_NEAR(engine::math::Angle(text.rotation(), camera->transform().rotation()), 0.0f, 0.01f)
        << "faces the camera";

    // Faded, but its particles still live: it stays until they have died.
    ASSERT_TRUE(reward->ps->IsAlive());
    // The limit of 600 frames, or 10 s, ends the loop if the pop-up never goes. After each tick it
    // must be either gone or still have live particles, so lingering even one frame too long
    // fails.
    for (int frame = 0; frame < 600 && alive; ++frame) {
        scene.Tick(kDt);
        if (alive) {
            ASSERT_TRUE(reward->ps->IsAlive()) << "gone in the frame its particles end";
        }
    }
    EXPECT_FALSE(alive);
}
