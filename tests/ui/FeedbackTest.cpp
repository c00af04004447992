/*
 * Checks what the HUD tells the player after an action: coins flying to a counter, a greyed button
 * explaining itself, and the next goal's bar. The tests act through the manager or the driver, let
 * a stated time pass, then read the widgets. Values written straight into the manager reach a
 * widget only after its refresh, either called by hand or waited for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/IdleManager.h"
#include "engine/display/Screen.h"
#include "support/MainSceneFixture.h"
#include "ui/UICreditsFlight.h"
#include "ui/UIMunitionsPanel.h"
#include "ui/UINextGoal.h"
#include "ui/UIRefusal.h"

using namespace game;

namespace {

class Feedback : public testing_support::MainSceneFixture {
protected:
    int CoinsShowing() const {
        const auto& coins = world.hud.creditsFlight->coins;
        return static_cast<int>(std::count_if(coins.begin(), coins.end(), [](const auto& coin) {
            return coin->gameObject().activeSelf();
        }));
    }
    float CounterScale() const { return world.hud.creditsText->transform().localScale().x; }
};

TEST_F(Feedback, ABigRewardSendsCoinsToTheCounterWhichSwellsAndSettles) {
    UICreditsFlight& flight = *world.hud.creditsFlight;
    ASSERT_EQ(UICreditsFlight::instance(), &flight);
    EXPECT_EQ(CoinsShowing(), 0) << "idle: no coin on screen";
    manager->BigReward(IdleNumber(50), false);
    EXPECT_TRUE(flight.flying());
    driver.Run(0.2);
    EXPECT_GT(CoinsShowing(), 0);
    // The swell is short-lived, so it is read here; a second later the scale must be back at
    // exactly 1.
    driver.Run(UICreditsFlight::FlightSeconds);
    EXPECT_GT(CounterScale(), 1.01f) << "the counter swells as the coins land";
    driver.Run(1.0);
    EXPECT_FALSE(flight.flying());
    EXPECT_EQ(CoinsShowing(), 0);
    EXPECT_FLOAT_EQ(CounterScale(), 1.0f);
}

TEST_F(Feedback, OneLongFrameLandsEveryCoin) {
    manager->credits->setCurrent(IdleNumber(1000));
    manager->BigReward(IdleNumber(50), true);
    driver.Frame();
    EXPECT_EQ(world.hud.creditsFlight->coins[0]->sprite(), "gold");
    scene.Tick(5.0f);
    EXPECT_FALSE(world.hud.creditsFlight->flying());
    EXPECT_EQ(CoinsShowing(), 0);
    EXPECT_FLOAT_EQ(world.hud.goldText->transform().localScale().x, 1.0f);
}

TEST_F(Feedback, AGreyedUpgradeSaysWhyWhenPressedAndAnActiveOneDoesNot) {
    UIMunitionsPanel& panel = *world.factoryPanels.munitionsPanel;
    Open(*world.factoryPanels.munitionsButton);
    engine::Button& upgrade = *panel.upgradeButton;
    ASSERT_FALSE(upgrade.IsInteractable()) << "a new game is far from the next munition";
    auto* refusal = upgrade.gameObject().GetComponent<UIRefusal>();
    ASSERT_NE(refusal, nullptr);
    ASSERT_TRUE(refusal->message);
    // Taken before the tap, since the shake moves this same position and must bring it back
    // exactly.
    const glm::vec2 rest = refusal->shaken->anchoredPosition();

    driver.Tap(upgrade);
    EXPECT_TRUE(refusal->refusing());
    EXPECT_TRUE(refusal->messageRoot->activeInHierarchy());
    EXPECT_EQ(refusal->message->text(), "Not enough valuation");
    EXPECT_EQ(manager->munitionLevel, 0) << "nothing happens to the game";
    // Samples the shake in mid-movement; the message is still up at this point.
    driver.Run(0.1);
    EXPECT_NE(refusal->shaken->anchoredPosition(), rest) << "it shakes";
    driver.Run(UIRefusal::MessageSeconds);
    EXPECT_FALSE(refusal->refusing());
    EXPECT_FALSE(refusal->messageRoot->activeInHierarchy());
    EXPECT_EQ(refusal->shaken->anchoredPosition(), rest) << "and comes to rest where it was";

    // Exactly the required valuation is enough: equality enables the button and fills the bar to
    // 1.
    manager->valuation = manager->GetNextMunitionItem()->upgrade;
    // The valuation was assigned directly, so the panel is refreshed by hand before its button is
    // read.
    panel.UpdateUI();
    ASSERT_TRUE(upgrade.IsInteractable());
    EXPECT_FLOAT_EQ(panel.valuationBar->fillAmount(), 1.0f) << "the bar has reached it";
    driver.Press(upgrade);
    EXPECT_FALSE(refusal->refusing()) << "a control that can act has nothing to explain";
}

TEST_F(Feedback, TheNextGoalShowsTheNextMunitionsValuationOnceTheTutorialIsOver) {
    UINextGoal& goal = *world.hud.nextGoal;
    // The goal is redrawn at intervals, so a full interval has to pass after a change before its
    // text, bar or visibility can be checked.
    driver.Run(UINextGoal::RefreshSeconds);
    ASSERT_TRUE(goal.root->activeInHierarchy()) << "a returning player has finished the tutorial";
    const MunitionItem& next = *manager->GetNextMunitionItem();
    EXPECT_EQ(goal.goalText->text(), "Next goal: " + next.upgrade.GetAsString());
    // A quarter of the target should give a fill of 0.25; the munition level is unchanged, so the
    // target stays the same.
    manager->valuation = next.upgrade * 0.25;
    driver.Run(UINextGoal::RefreshSeconds);
    EXPECT_NEAR(goal.bar->fillAmount(), 0.25f, 1e-4f);

    // Going back to a tutorial step must hide a goal that was already showing.
    world.tutorial->SetStep(TutorialManager::Step::TapWorkerBar1);
    driver.Run(UINextGoal::RefreshSeconds);
    EXPECT_FALSE(goal.root->activeInHierarchy()) << "the tutorial's hints say what to do";
}

}  // namespace
