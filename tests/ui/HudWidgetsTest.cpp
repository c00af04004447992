/*
 * Tests four HUD widgets in small hand-built scenes instead of the main one: the morale badge, the
 * safe-area anchors, the offline earnings panel and the valuation border. Each test creates the
 * objects a widget needs, assigns its references, and runs frames to let it start and animate.
 * Time moves only through those frames, so the expected moments can be given to within one frame
 * of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/IdleManager.h"

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/Text.h"
#include "support/UITestScene.h"
#include "ui/SafeArea.h"
#include "ui/UIMoraleBonus.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIValuationProgress.h"

using namespace engine;
using game::UIMoraleBonus;

namespace {

// A badge with its image, label and morale component already wired. The references are assigned
// before the constructor's first frame, so the component has them when it starts, and a test
// begins with the badge in its hidden state.
struct MoraleBadge : UITestScene {
    UIMoraleBonus* morale = nullptr;
    Image* holder = nullptr;
    Text* text = nullptr;

    MoraleBadge() {
        RectTransform& rect = Rect("badge", {0, 0}, {560, 72});
        holder = &Add<Image>(rect);
        text = &Add<Text>(Rect("text", {0, 0}, {540, 60}, &rect));
        morale = &Add<UIMoraleBonus>(rect);
        morale->holderImage = holder;
        morale->bonusText = text;
        Frame();
    }
    float scale() const { return holder->transform().localScale().x; }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so float error cannot drop one: 0.2 s runs
        // 12 frames and 0.25 s runs 15.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Frame();
        }
    }
};

}  // namespace

TEST(UIMoraleBonus, StartsHiddenAndShowsTheBonusText) {
    MoraleBadge ui;
    EXPECT_EQ(ui.scale(), 0.0f);
    EXPECT_FALSE(ui.holder->enabled());
    EXPECT_FALSE(ui.text->enabled());

    ui.morale->UpdateValues(1.0, false);
    EXPECT_EQ(ui.text->text(), "Morale Bonus +0.00%");
    EXPECT_FALSE(ui.holder->enabled()) << "no bonus, still hidden";

    // The label shows the value less 1 with two decimals, so 1.25 reads 0.25, and the flag adds
    // the MAX suffix. The image and label are enabled at once, while the scale grows over the
    // following frames.
    ui.morale->UpdateValues(1.25, true);
    EXPECT_EQ(ui.text->text(), "Morale Bonus +0.25% MAX");
    EXPECT_TRUE(ui.holder->enabled());
    EXPECT_TRUE(ui.text->enabled());
    ui.Seconds(0.2f);
    EXPECT_GT(ui.scale(), 0.0f);
    EXPECT_FALSE(ui.morale->isShown()) << "shown only once it has appeared";
    ui.Seconds(0.25f);
    EXPECT_EQ(ui.scale(), 1.0f);
    EXPECT_TRUE(ui.morale->isShown());
}

TEST(UIMoraleBonus, RoundsTiesAwayFromZeroAsTheGamesNumberFormatsDo) {
    MoraleBadge ui;
    // Less 1, these leave 0.125 and 0.625, which binary floating point holds exactly, so they are
    // real ties. Rounding to even would print 0.12 and 0.62.
    for (const auto& [bonus, shown] : std::vector<std::pair<double, std::string>>{
             {1.125, "Morale Bonus +0.13%"}, {1.625, "Morale Bonus +0.63%"}}) {
        ui.morale->UpdateValues(bonus, false);
        EXPECT_EQ(ui.text->text(), shown) << bonus;
    }
}

TEST(UIMoraleBonus, JudgesByItsLastFinishedAnimation) {
    MoraleBadge ui;
    ui.morale->UpdateValues(1.5, false);
    ui.Seconds(0.1f);
    const float midway = ui.scale();
    ASSERT_GT(midway, 0.0f);
    ui.morale->UpdateValues(1.5, false);  // restarts the show from the current scale
    ui.Frame();
    EXPECT_GE(ui.scale(), midway);
    // The badge has not finished appearing, so it still counts as hidden and a call without a
    // bonus does not turn it round.
    ui.morale->UpdateValues(1.0, false);  // appearing: not hidden
    ui.Seconds(0.5f);
    EXPECT_EQ(ui.scale(), 1.0f);
    EXPECT_TRUE(ui.morale->isShown());

    // The same call now hides it, because the appearance has finished.
    ui.morale->UpdateValues(1.0, false);
    ui.Seconds(0.2f);
    ui.morale->UpdateValues(1.2, false);  // disappearing: not shown again
    ui.Seconds(0.25f);
    EXPECT_EQ(ui.scale(), 0.0f);
    EXPECT_FALSE(ui.holder->enabled());
    EXPECT_FALSE(ui.morale->isShown());
    ui.morale->UpdateValues(1.2, false);
    EXPECT_TRUE(ui.holder->enabled()) << "the next call after it settled shows it";
}

TEST(SafeArea, AnchorsFollowTheSafeAreaAndAreWrittenOnlyWhenItChanges) {
    UITestScene ui(100, 200);
    // Of a screen 200 high, the area runs from 10 to 190, which gives anchors of 10/200 = 0.05 and
    // 190/200 = 0.95. It is set before the component is added, and the anchors are checked without
    // running a frame.
    Screen::SetSafeArea({0, 10, 100, 180});
    RectTransform& rect = ui.Rect("safe", {0, 0}, {0, 0});
    rect.StretchToParent();
    ui.Add<game::SafeArea>(rect);
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.0f, 0.05f));
    EXPECT_EQ(rect.anchorMax(), glm::vec2(1.0f, 0.95f));
    EXPECT_NEAR(rect.screenRect().y, 10.0f, 1e-4f);
    EXPECT_NEAR(rect.screenRect().height, 180.0f, 1e-4f) << "zero offsets cover the safe area";

    // These anchors act as a marker: a component that rewrote them each frame would put 0.05 and
    // 0.95 back.
    rect.setAnchors({0.2f, 0.2f}, {0.8f, 0.8f});  // unchanged safe area: left alone
    ui.Frame();
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.2f, 0.2f));
    // 10 to 90 of a width of 100 gives 0.1 and 0.9, and the full height gives 0 and 1.
    Screen::SetSafeArea({10, 0, 80, 200});  // turned: within the frame
    ui.Frame();
    EXPECT_EQ(rect.anchorMin(), glm::vec2(0.1f, 0.0f));
    EXPECT_EQ(rect.anchorMax(), glm::vec2(0.9f, 1.0f));
}

TEST(UIOfflineEarnings, PopulatesTheEarningsAndTheWholeWorkersHired) {
    UITestScene ui;
    RectTransform& rect = ui.Rect("panel", {0, 0}, {900, 800});
    auto& panel = ui.Add<game::UIOfflineEarnings>(rect);
    panel.earningsText = &ui.Add<Text>(ui.Rect("earnings", {0, 0}, {800, 100}, &rect));
    panel.recruitmentText = &ui.Add<Text>(ui.Rect("recruitment", {0, -200}, {800, 100}, &rect));
    // The first frame hides the panel; Populate then only fills in the labels, and Show makes it
    // visible.
    ui.Frame();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    panel.Populate(game::IdleNumber(1234567.0), 12.6);
    EXPECT_EQ(panel.earningsText->text(), game::IdleNumber(1234567.0).GetAsString());
    EXPECT_EQ(panel.recruitmentText->text(), "13");
    panel.Populate(game::IdleNumber(10.0), 2.5);
    EXPECT_EQ(panel.recruitmentText->text(), "3") << "a tie rounds away from zero";
    panel.Show();
    EXPECT_TRUE(panel.gameObject().activeSelf());
}

TEST(UIValuationProgress, FillsTheBorderFirstAfterAMomentThenEverySecond) {
    UITestScene ui;
    // A central game state that never starts: just the munitions and the valuation.
    auto& manager = ui.scene.CreateGameObject("IdleManager").AddComponent<game::IdleManager>();
    manager.setEnabled(false);
    manager.gameDataMunitions = std::make_unique<game::GameDataMunitions>();
    // With the second item as the next munition, the fill is the valuation over 1000: 250 gives
    // 0.25 and 500 gives 0.5.
    for (double upgrade : {0.0, 1000.0}) {
        auto item = std::make_unique<game::MunitionItem>();
        item->upgrade = game::IdleNumber(upgrade);
        manager.gameDataMunitions->items.push_back(std::move(item));
    }
    manager.valuation = game::IdleNumber(250.0);

    RectTransform& rect = ui.Rect("border", {0, 0}, {200, 200});
    auto& border = ui.Add<RoundedImage>(rect);
    border.setFillAmount(0.0f);
    ui.Add<game::UIValuationProgress>(rect);
    ui.Frame();  // start
    const double startedAt = Time::time();
    auto frameOfChange = [&ui, &border] {
        const float before = border.fillAmount();
        // The limit of 200 frames, over three seconds, makes a border that never changes fail the
        // checks instead of hanging the test.
        for (int frame = 0; frame < 200 && border.fillAmount() == before; ++frame) {
            ui.Frame();
        }
        return Time::time();
    };
    const double firstAt = frameOfChange();
    EXPECT_FLOAT_EQ(border.fillAmount(), 0.25f);
    EXPECT_GE(firstAt - startedAt, 0.02 - 1e-9);
    // Frames fall about 0.0167 s and 0.0333 s after the start, so a delay of 0.02 s is first
    // noticed on the second one.
    EXPECT_LE(firstAt - startedAt, 0.02 + 1.0 / 60.0);

    manager.valuation = game::IdleNumber(500.0);
    const double secondAt = frameOfChange();
    EXPECT_FLOAT_EQ(border.fillAmount(), 0.5f);
    EXPECT_NEAR(secondAt - firstAt, 1.0, 1.0 / 60.0 + 1e-9);

    // Without a rounded image on its object it stays still.
    ui.Add<game::UIValuationProgress>(ui.Rect("plain", {0, 0}, {10, 10}));
    // No expectation follows; getting through the frame without a crash is the check.
    ui.Frame();
}
