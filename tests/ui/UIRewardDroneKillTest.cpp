/*
 * Follows the drone kill read-out through two rewards, the second arriving while the first is
 * still on show. The fixture builds a root with the component and, below it, an animated object
 * that carries the amount and the two currency images. SetReward fills and shows the read-out,
 * which then grows, rises and hides again after 2.5 s; the test moves to chosen moments with RunTo
 * and checks each stage.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIRewardDroneKill.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class UIRewardDroneKillTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Scene::ConstructionScope construction(scene);
        auto& root = scene.CreateGameObject<engine::RectTransform>("Drone Kill Reward");
        readOut = &root.AddComponent<UIRewardDroneKill>();
        auto& animation =
            scene.CreateGameObject<engine::RectTransform>("Animation", &root.transform());
        rt = static_cast<engine::RectTransform*>(&animation.transform());
        // The references are filled in while the construction scope is still open; it closes at
        // the end of SetUp.
        readOut->animationRT = rt;
        readOut->rewardAmountText = &Add<engine::Text>("Amount");
        readOut->creditsImage = &Add<engine::Image>("Credits");
        readOut->goldCreditsImage = &Add<engine::Image>("Gold");
    }
    template <class T>
    T& Add(const char* name) {
        // Created under rt, the object Shown reads, so the amount and both images go away together
        // with it.
        return scene.CreateGameObject<engine::RectTransform>(name, rt).template AddComponent<T>();
    }
    // Runs frames until `seconds` of scene time have passed since the test began.
    void RunTo(double seconds) {
        // The argument is a point in scene time, not a length, which is why callers add to a
        // stored start. The 1e-6 keeps rounding from adding a frame.
        while (engine::Time::time() + 1e-6 < seconds) {
            scene.Tick(kDt);
        }
    }
    bool Shown() const { return rt->gameObject().activeSelf(); }

    engine::Scene scene;
    UIRewardDroneKill* readOut = nullptr;
    engine::RectTransform* rt = nullptr;
};

}  // namespace

TEST_F(UIRewardDroneKillTest, HiddenUntilAKillAndAgainTwoAndAHalfSecondsAfterTheLast) {
    scene.Tick(kDt);
    EXPECT_EQ(UIRewardDroneKill::instance(), readOut);
    EXPECT_FALSE(Shown());

    readOut->SetReward(IdleNumber(1500.0), false);
    const double first = engine::Time::time();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(readOut->rewardAmountText->text(), IdleNumber(1500.0).GetAsString());
    EXPECT_TRUE(readOut->creditsImage->gameObject().activeSelf());
    EXPECT_FALSE(readOut->goldCreditsImage->gameObject().activeSelf());
    RunTo(first + 0.3);
    EXPECT_NEAR(rt->localScale().x, 1.0f, 1e-4f) << "grown in 0.3 s";

    // The first reward still has 1.5 s to go here, so the second one has to interrupt it.
    RunTo(first + 1.0);
    readOut->SetReward(IdleNumber(7), true);
    const double second = engine::Time::time();
    EXPECT_EQ(rt->localScale(), glm::vec3(0.0f)) << "starts again from nothing";
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(readOut->rewardAmountText->text(), "7");
    EXPECT_TRUE(readOut->goldCreditsImage->gameObject().activeSelf());
    EXPECT_FALSE(readOut->creditsImage->gameObject().activeSelf());
    scene.Tick(kDt);
    EXPECT_GT(rt->localScale().x, 0.0f);
    EXPECT_LT(rt->localScale().x, 0.5f);

    // Past the first reward's end at 2.5 s, but only about 1.6 s into the second.
    RunTo(first + 2.6);
    EXPECT_TRUE(Shown()) << "the first kill's animation was stopped";
    // 2.45 s and 2.55 s enclose the end at 2.5 s, with room for the frame RunTo may overshoot.
    RunTo(second + 2.45);
    EXPECT_TRUE(Shown());
    EXPECT_GT(rt->anchoredPosition().y, 45.0f) << "risen nearly all of its 50";
    RunTo(second + 2.55);
    EXPECT_FALSE(Shown());
    // Neither tween may outlive the display, or it would go on changing a hidden object.
    EXPECT_FALSE(readOut->scaleTween.IsActive());
    EXPECT_FALSE(readOut->moveTween.IsActive());
}
