/*
 * Runs the research, boost and achievement panels inside the main scene, from their tables to the
 * labels, buttons and currencies a player sees. A typical test opens a panel, gives the manager
 * credits or gold, presses a row's button through the driver, and then checks the item, the
 * balance and the row together. Rows react to manager events only while their panel is open, and
 * panels slide, so opening one and letting it settle comes before any press. Other tests cover row
 * order, text fit, scrolling and the safe area, using screen coordinates whose y grows upwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IdleManager.h"
#include "data/GoldVault.h"
#include "engine/display/Screen.h"
#include "engine/input/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "scene/MainScene.h"
#include "services/GameManager.h"
#include "support/MainSceneFixture.h"
#include "ui/ItemViewText.h"
#include "ui/UIAchievementItem.h"
#include "ui/UIAchievementNotification.h"
#include "ui/UIAchievementsPanel.h"
#include "ui/UIBoostItem.h"
#include "ui/UIBoostsPanel.h"
#include "ui/UIPanel.h"
#include "ui/UIResearchItem.h"
#include "ui/UIResearchPanel.h"
#include "ui/UIResearchTier.h"
#include "world/Factory.h"

using namespace game;

namespace {

// The main scene, a game with the shipped tables, no credits and no gold.
class UpgradePanelsTest : public testing_support::MainSceneFixture {
protected:
    void TearDown() override {
        // The base fixture is taken down first, then the screen is reset. The screen's state is
        // static, so a safe area set by one test would otherwise carry over into the next.
        MainSceneFixture::TearDown();
        engine::Screen::Reset();
    }

    std::vector<UIResearchItem*> ResearchRows() {
        return RowsOf<UIResearchItem>(*world.upgradePanels.researchContent);
    }
    std::vector<UIBoostItem*> BoostRows() {
        return RowsOf<UIBoostItem>(*world.upgradePanels.boostContent);
    }
    std::vector<UIAchievementItem*> AchievementRows() {
        // Gathered again on each call and in display order. Achievements are sorted when their
        // panel opens, so an index may name a different row afterwards, while a reference taken
        // earlier keeps to its row.
        return RowsOf<UIAchievementItem>(*world.upgradePanels.achievementContent);
    }
    // The credits change, and a frame passes so the rows' buttons follow.
    void SetCredits(const IdleNumber& value) {
        manager->credits->setCurrent(value);
        driver.Frame();
    }
    IdleNumber Credits() const { return manager->credits->current(); }
    // Panels slide for 0.4 s.
    void Show(UIPanel& panel) {
        panel.Show();
        // Slightly longer than the slide, so a press that follows aims at a button that has
        // stopped moving.
        driver.Run(0.5);
    }
    void Hide(UIPanel& panel) {
        panel.Hide();
        driver.Run(0.5);
    }
};

}  // namespace

TEST_F(UpgradePanelsTest, ResearchRowsFollowTheTableUnderOneHeaderPerTier) {
    const auto& items = manager->gameDataResearch->items;
    std::vector<std::string> expected;
    // Starting below tier 0 gives the first tier a header too.
    int lastTier = -1;
    for (const auto& item : items) {
        // Only a tier higher than the highest so far gets a header, so several items of one tier
        // share it.
        if (item->tier > lastTier) {
            // Tiers count from 0 in the table and from 1 on the screen.
            expected.push_back("Research Tier " + std::to_string(item->tier + 1));
            lastTier = item->tier;
        }
        expected.push_back(item->title);
    }
    std::vector<std::string> shown;
    // Headers and rows are siblings under one parent, so walking the children in order compares
    // the whole layout with the table, including where each header stands.
    for (engine::Transform* child : world.upgradePanels.researchContent->children()) {
        if (auto* tier = child->gameObject().GetComponent<UIResearchTier>()) {
            shown.push_back(tier->tierText->text());
            EXPECT_EQ(tier->tierImage->sprite(), manager->GetTierSprite(tier->tier()));
            EXPECT_FALSE(tier->tierImage->sprite().empty()) << "every shipped tier has a picture";
        } else if (auto* row = child->gameObject().GetComponent<UIResearchItem>()) {
            shown.push_back(row->titleText->text());
        }
    }
    EXPECT_EQ(shown, expected);

    const UIResearchItem& first = *ResearchRows()[0];
    EXPECT_EQ(first.descriptionText->text(), "Factories produce 30% faster per level");
    EXPECT_EQ(first.bonusText->text(), "");
    EXPECT_EQ(first.costText->text(), "20.0");
    EXPECT_FLOAT_EQ(first.unlockedBarImage->fillAmount(), 0.0f);
    UIResearchItem& tent = *ResearchRows()[1];
    EXPECT_EQ(tent.descriptionText->text(), "The recruitment tent holds 5 more per level");
    // SetLevel changes the item alone, so the row is asked to refresh. Two levels of 5 each give
    // +10.
    tent.item()->SetLevel(2);
    tent.UpdateUILevelValues();
    EXPECT_EQ(tent.bonusText->text(), "+10");
}

TEST_F(UpgradePanelsTest, ResearchIsBoughtWithExactlyEnoughCredits) {
    UIResearchItem& row = *ResearchRows()[0];
    Show(*world.upgradePanels.researchPanel);
    // Just short of the first price of 20, to pin down the lower side of the comparison.
    SetCredits(IdleNumber(19.99));
    EXPECT_FALSE(row.costButton->interactable());
    driver.Tap(*row.costButton);
    EXPECT_EQ(row.item()->currentLevel, 0) << "a press on a greyed button buys nothing";
    // Called directly, past the greyed button, to show that the purchase itself also checks the
    // credits and leaves them untouched.
    EXPECT_FALSE(row.DoUpgrade());
    EXPECT_EQ(static_cast<double>(Credits()), 19.99);
    ASSERT_TRUE(row.purchaseSound);
    EXPECT_FALSE(row.purchaseSound->isPlaying()) << "nothing bought, nothing heard";

    SetCredits(IdleNumber(20));
    EXPECT_TRUE(row.costButton->interactable()) << "the button follows the credits every frame";
    // The vault is compared by difference, so whatever it held before the purchase does not
    // matter.
    const std::int32_t vaultBefore = world.vault->gold();
    driver.Tap(*row.costButton);
    EXPECT_EQ(row.item()->currentLevel, 1);
    EXPECT_TRUE(row.purchaseSound->isPlaying()) << "the purchase is heard";
    // Credits equal to the price are enough, and the whole balance is spent.
    EXPECT_EQ(static_cast<double>(Credits()), 0.0);
    EXPECT_EQ(manager->researchedCounter, 1);
    EXPECT_EQ(world.vault->gold(),
              vaultBefore + GoldVault::GoldFor(GoldVault::PlayerAction::Research));
    EXPECT_EQ(row.bonusText->text(), "+30%");
    EXPECT_EQ(row.costText->text(), "34.0");
    // One level of five fills a fifth of the bar.
    EXPECT_FLOAT_EQ(row.unlockedBarImage->fillAmount(), 0.2f);
    EXPECT_FALSE(row.costButton->interactable());
    EXPECT_FALSE(row.IsRoutineRunning(row.upgradingRoutine)) << "34 cannot follow: no wait";
    // The default of -1 tells a key that was never written apart from a saved level of 0.
    EXPECT_EQ(engine::PlayerStore::Get()->GetInt("r-level-0", -1), 1) << "the purchase saves";
}

TEST_F(UpgradePanelsTest, HoldingBuysUntilTheNextLevelIsUnaffordable) {
    UIResearchItem& row = *ResearchRows()[0];
    Show(*world.upgradePanels.researchPanel);
    // That is 112.8 credits: enough for the first three levels, with 1 left over.
    SetCredits(IdleNumber(20 + 34 + 57.8 + 1));
    driver.Press(*row.costButton);
    EXPECT_EQ(row.item()->currentLevel, 1) << "the first level is bought on the press";
    // Still short of the 0.4 s hold delay, so nothing more has been bought.
    driver.Run(0.35);
    EXPECT_EQ(row.item()->currentLevel, 1);
    // At 0.55 s of holding, the purchases due at 0.4 s and 0.5 s have both been made, which brings
    // the level from 1 to 3.
    driver.Run(0.2);
    EXPECT_EQ(row.item()->currentLevel, 3) << "0.4 s, then every 0.1 s";
    driver.Run(1.0);
    EXPECT_EQ(row.item()->currentLevel, 3) << "98.3 cannot be paid";
    // The repeat ends by itself while the button is still held; letting go then clears the stored
    // handle as well.
    EXPECT_FALSE(row.IsRoutineRunning(row.upgradingRoutine));
    driver.Release();
    EXPECT_FALSE(row.upgradingRoutine);
}

TEST_F(UpgradePanelsTest, HoldingBuysUntilMaxedThenShowsTheCompleteMarker) {
    UIResearchItem& row = *ResearchRows()[0];
    Show(*world.upgradePanels.researchPanel);
    SetCredits(IdleNumber(1e6));
    driver.Press(*row.costButton);
    // One level comes with the press and the other four at 0.4, 0.5, 0.6 and 0.7 s, so 2 s is
    // ample.
    driver.Run(2.0);
    EXPECT_TRUE(row.item()->IsComplete());
    // The counter goes up once for each level bought, not once for each finished item, so one item
    // with five levels counts five.
    EXPECT_EQ(manager->researchedCounter, row.item()->levels());
    EXPECT_FALSE(row.costButtonObject->activeSelf());
    EXPECT_TRUE(row.completeObject->activeSelf());
    EXPECT_EQ(row.costText->text(), "167") << "the last price stays";
    EXPECT_EQ(row.bonusText->text(), "+150%");
    EXPECT_FLOAT_EQ(row.unlockedBarImage->fillAmount(), 1.0f);
    // The five prices add up to 377.1. An exact total shows that nothing was charged after the
    // last level, although the button stayed down.
    EXPECT_NEAR(static_cast<double>(Credits()), 1e6 - (20 + 34 + 57.8 + 98.3 + 167), 1e-6);
}

TEST_F(UpgradePanelsTest, ATierHeaderTurnsCompleteDuringThePurchaseBeforeTheCreditsAreSpent) {
    UIResearchTier* header = nullptr;
    for (engine::Transform* child : world.upgradePanels.researchContent->children()) {
        // The headers share their parent with the item rows, so children without the tier
        // component are passed over.
        if (auto* tier = child->gameObject().GetComponent<UIResearchTier>();
            tier && tier->tier() == 0) {
            header = tier;
        }
    }
    ASSERT_NE(header, nullptr);
    std::vector<UIResearchItem*> tierRows;
    for (UIResearchItem* row : ResearchRows()) {
        if (row->item()->tier == 0) {
            tierRows.push_back(row);
        }
    }
    for (UIResearchItem* row : tierRows) {
        // Fills the whole tier except for one level of its last row, so that a single purchase
        // completes it.
        row->item()->SetLevel(row->item()->levels() - (row == tierRows.back() ? 1 : 0));
    }
    Show(*world.upgradePanels.researchPanel);
    EXPECT_EQ(header->rewardText->colour(), header->incompleteColor);
    EXPECT_EQ(header->tierImage->colour(), header->incompleteColor);

    // More than the last level costs, and a round figure that is easy to recognise when the probe
    // reads the balance.
    SetCredits(IdleNumber(1000));
    glm::vec4 colourSeen{0.0f};
    // Starts at 0, so if the event is never raised the check for 1000 fails.
    double creditsSeen = 0.0;
    // Subscribed after the panel was opened. The probe records what is true while the event is
    // being raised, in the middle of the purchase, which cannot be seen once the tap has returned.
    auto probe = IdleManager::OnResearchItemComplete.Subscribe([&] {
        colourSeen = header->tierImage->colour();
        creditsSeen = static_cast<double>(Credits());
    });
    driver.Tap(*tierRows.back()->costButton);
    // The event is static and the probe captures locals by reference, so it must be removed before
    // they go out of scope.
    IdleManager::OnResearchItemComplete.Unsubscribe(probe);

    EXPECT_TRUE(tierRows.back()->item()->IsComplete());
    EXPECT_EQ(colourSeen, header->completeColor);
    EXPECT_EQ(creditsSeen, 1000.0) << "the header changed before the price was paid";
    EXPECT_EQ(header->rewardText->colour(), header->completeColor);
    EXPECT_LT(static_cast<double>(Credits()), 1000.0);
}

TEST_F(UpgradePanelsTest, BoostsAreBoughtWithGoldAndShowTheirFormats) {
    std::vector<UIBoostItem*> rows = BoostRows();
    ASSERT_EQ(rows.size(), manager->gameDataBoosts->items.size());
    UIBoostItem& hire = *rows[0];
    UIBoostItem& drones = *rows[6];
    EXPECT_EQ(hire.descriptionText->text(), "Holding the button hires 1 more a second per level");
    EXPECT_EQ(drones.descriptionText->text(), "Shot-down drones pay 25% more per level");
    EXPECT_EQ(hire.costText->text(), "20");
    // Two levels at 25% each give the +50% checked below.
    drones.item()->SetLevel(2);
    drones.UpdateUILevelValues();
    EXPECT_EQ(drones.bonusText->text(), "+50%");

    Show(*world.upgradePanels.boostsPanel);
    EXPECT_FALSE(hire.costButton->interactable());
    // No frame is run before the next check, so the button must react to the event itself and not
    // to a later update.
    manager->AwardGoldCredits(20);
    EXPECT_TRUE(hire.costButton->interactable()) << "gold changes raise OnUpdateUI";
    const std::int32_t vaultBefore = world.vault->gold();
    driver.Tap(*hire.costButton);
    EXPECT_EQ(hire.item()->currentLevel, 1);
    EXPECT_EQ(manager->goldCredits, 0);
    // A boost adds 25 gold to the vault, apart from the 20 gold spent from the balance.
    EXPECT_EQ(world.vault->gold(), vaultBefore + 25);
    EXPECT_EQ(hire.bonusText->text(), "+1");
    EXPECT_EQ(hire.costText->text(), "40");
    EXPECT_EQ(manager->workersPerSecondWhenHeld, 3) << "the rates follow the purchase";
    EXPECT_FALSE(hire.costButton->interactable());

    // Held, it stops after the purchase that leaves less gold than the next price.
    manager->AwardGoldCredits(40 + 80 + 100);
    // The 220 gold pays 40 on the press and 80 on the first repeat, which reaches level 3 with 100
    // left.
    driver.Press(*hire.costButton);
    driver.Run(1.0);
    driver.Release();
    EXPECT_EQ(hire.item()->currentLevel, 3);
    EXPECT_EQ(manager->goldCredits, 100);
    EXPECT_EQ(hire.bonusText->text(), "+3");
}

TEST_F(UpgradePanelsTest, ALowerRowIsScrolledIntoViewAndBoughtOut) {
    UIBoostItem& row = *BoostRows()[6];
    Show(*world.upgradePanels.boostsPanel);
    // The content's parent is the window the list scrolls behind, so its rectangle marks what can
    // be seen.
    const engine::PixelRect view = world.upgradePanels.boostContent->parentRect()->screenRect();
    const auto rowArea = [&row] {
        return static_cast<engine::RectTransform&>(row.transform()).screenRect();
    };
    ASSERT_LT(rowArea().y, view.y) << "the last boost starts below the fold";

    // A finger drags the list up, from low in the view to high, and lets it settle.
    const glm::vec2 from{view.x + view.width / 2.0f, view.y + 100.0f};
    engine::PointerInput& input = engine::PointerInput::Of(scene);
    // The pointer events are queued one to a frame, so the scroll view receives a steady drag and
    // not a single jump.
    input.Queue({engine::PointerPhase::Down, 0, from});
    driver.Frame();
    for (int step = 1; step <= 20; ++step) {
        // Twenty steps of 60 pixels move the finger 1200 pixels in all, and it is lifted at that
        // same point.
        input.Queue({engine::PointerPhase::Drag, 0, from + glm::vec2(0.0f, 60.0f * step)});
        driver.Frame();
    }
    input.Queue({engine::PointerPhase::Up, 0, from + glm::vec2(0.0f, 1200.0f)});
    driver.Run(3.0);
    // The row's bottom and top edges must both lie within the view, otherwise the press below
    // could miss its button.
    ASSERT_GE(rowArea().y, view.y);
    ASSERT_LE(rowArea().y + rowArea().height, view.y + view.height);

    // Exactly the sum of the five prices, 465, so the row can be completed and the balance must
    // end at 0.
    manager->AwardGoldCredits(15 + 30 + 60 + 120 + 240);
    driver.Press(*row.costButton);
    driver.Run(1.0);
    EXPECT_EQ(row.item()->currentLevel, row.item()->levels());
    EXPECT_EQ(manager->goldCredits, 0);
    EXPECT_TRUE(row.completeObject->activeSelf());
    EXPECT_FALSE(row.costButtonObject->activeSelf());
    EXPECT_EQ(row.costText->text(), "240") << "the last price stays";
    EXPECT_EQ(row.bonusText->text(), "+125%");
    // By now the button has been replaced by the complete marker, and the finger is lifted only
    // afterwards.
    driver.Release();
}

TEST_F(UpgradePanelsTest, AchievementsOpenReadyFirstThenInProgressThenCollected) {
    auto& items = manager->gameDataAchievements->items;
    items[0]->unlocked = items[0]->collected = true;
    // Items 2 and 3 are ready to collect, item 0 is already collected, and the rest stay locked,
    // so all three groups are present.
    items[2]->unlocked = true;
    items[3]->unlocked = true;
    Show(*world.upgradePanels.achievementsPanel);

    std::vector<int> order;
    for (UIAchievementItem* row : AchievementRows()) {
        order.push_back(row->Item()->number);
    }
    ASSERT_EQ(order.size(), items.size());
    // The ready items 2 and 3 come first, then the locked ones from 1 onwards; table order holds
    // within each group.
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 4), (std::vector<int>{2, 3, 1, 4}));
    EXPECT_EQ(order.back(), 0);

    // Collected while open: the row stays where it is until the panel opens again.
    AchievementRows()[0]->CollectPressed();
    EXPECT_EQ(AchievementRows()[0]->Item()->number, 2);
    Hide(*world.upgradePanels.achievementsPanel);
    Show(*world.upgradePanels.achievementsPanel);
    EXPECT_EQ(AchievementRows()[0]->Item()->number, 3);
    // Items 0 and 2 are both collected now and stand at the end in table order, not in the order
    // they were collected.
    EXPECT_EQ(AchievementRows()[items.size() - 2]->Item()->number, 0);
    EXPECT_EQ(AchievementRows().back()->Item()->number, 2);
}

TEST_F(UpgradePanelsTest, RewardRowsShowTheirCurrencyAndPayIt) {
    std::vector<UIAchievementItem*> rows = AchievementRows();
    UIAchievementItem& credits = *rows[0];  // 100 credits for 10 workers
    UIAchievementItem& gold = *rows[2];     // 5 gold for 100 workers
    EXPECT_EQ(credits.descriptionText->text(), "Workers in your factories: 10");
    EXPECT_EQ(credits.rewardValueText->text(), "100");
    EXPECT_TRUE(credits.rewardCreditsImage->gameObject().activeSelf());
    EXPECT_FALSE(credits.rewardGoldImage->gameObject().activeSelf());
    EXPECT_EQ(gold.rewardValueText->text(), "5");
    EXPECT_FALSE(gold.rewardCreditsImage->gameObject().activeSelf());
    EXPECT_TRUE(gold.rewardGoldImage->gameObject().activeSelf());

    EXPECT_EQ(rows[1]->rewardValueText->text(), "1.00K") << "credits in the display form";

    // Half-way to its 10 workers, the first one shows a partial bar when the panel opens.
    world.factories[0]->workers.setCapacity(-1);
    world.factories[0]->workers.setCurrent(5);
    // Opening the panel brings the bar up to date: 5 of 10 workers fill half of it.
    Show(*world.upgradePanels.achievementsPanel);
    EXPECT_FLOAT_EQ(credits.unlockedBarImage->fillAmount(), 0.5f);
    EXPECT_FALSE(credits.collectButton->interactable()) << "locked";
    EXPECT_TRUE(credits.collectButtonObject->activeSelf());
    EXPECT_FALSE(credits.collectedObject->activeSelf());
    // Calls the handler directly, past the greyed button, so the handler's own check for a locked
    // item is what stops the payment.
    credits.CollectPressed();
    EXPECT_EQ(static_cast<double>(Credits()), 0.0) << "a locked achievement pays nothing";

    credits.Item()->unlocked = true;
    gold.Item()->unlocked = true;
    // Setting the flags alone tells nobody; this call makes the open rows update their buttons.
    manager->AchievementUnlocked();
    EXPECT_TRUE(credits.collectButton->interactable());
    credits.CollectPressed();
    driver.Frame();  // one save per frame
    gold.CollectPressed();
    // The repeated press is deliberate: the balance must still show a single payment of 5 gold.
    gold.CollectPressed();
    EXPECT_EQ(static_cast<double>(Credits()), 100.0);
    EXPECT_EQ(manager->goldCredits, 5) << "each pays once";
    EXPECT_TRUE(gold.collectedObject->activeSelf());
    EXPECT_FALSE(gold.collectButtonObject->activeSelf());
    EXPECT_FLOAT_EQ(gold.unlockedBarImage->fillAmount(), 1.0f);
    driver.Frame();  // a save asked for in a frame that already saved is written in the next
    EXPECT_EQ(engine::PlayerStore::Get()->GetInt("a-collected-2", 0), 1);
}

TEST_F(UpgradePanelsTest, TheBadgeShowsWhileAnAchievementWaitsAndGoesWithTheLastCollection) {
    engine::Image& badge =
        *world.upgradePanels.achievementBadge->gameObject().GetComponent<engine::Image>();
    EXPECT_FALSE(badge.enabled()) << "a new game has nothing to collect";

    auto& items = manager->gameDataAchievements->items;
    items[0]->unlocked = true;
    items[1]->unlocked = true;
    manager->AchievementUnlocked();
    EXPECT_TRUE(badge.enabled());

    Show(*world.upgradePanels.achievementsPanel);
    // Rows keep their places while the panel is open, so indexes 0 and 1 still name the two ready
    // items after the first has been collected.
    AchievementRows()[0]->CollectPressed();
    EXPECT_TRUE(badge.enabled()) << "one is still waiting";
    AchievementRows()[1]->CollectPressed();
    EXPECT_FALSE(badge.enabled());
}

TEST_F(UpgradePanelsTest, RowsListenOnlyWhileTheirPanelIsOpen) {
    // The event is static and may have other subscribers, so the test compares with this starting
    // count and not with zero.
    const std::size_t before = IdleManager::OnUpdateUI.subscriberCount();
    const std::size_t researchRows = ResearchRows().size();
    Show(*world.upgradePanels.researchPanel);
    // Opening adds exactly one subscription per item row; the tier headers add none to this event.
    EXPECT_EQ(IdleManager::OnUpdateUI.subscriberCount(), before + researchRows);
    Hide(*world.upgradePanels.researchPanel);
    Show(*world.upgradePanels.researchPanel);
    EXPECT_EQ(IdleManager::OnUpdateUI.subscriberCount(), before + researchRows)
        << "reopening subscribes each row once";
    Hide(*world.upgradePanels.researchPanel);
    // Back at the starting count, so a closed panel no longer does any work when the interface
    // updates.
    EXPECT_EQ(IdleManager::OnUpdateUI.subscriberCount(), before);
}

TEST_F(UpgradePanelsTest, TierHeadersFollowRisingTiersInTableOrder) {
    auto table = std::make_unique<GameDataResearch>();
    // The tiers are out of order on purpose. Tier 1 comes after tier 2 and gets no header, and the
    // second tier 2 item does not get another one.
    for (int tier : {0, 0, 2, 1, 2, 3}) {
        auto item = std::make_unique<ResearchItem>();
        item->tier = tier;
        item->title = "Tier " + std::to_string(tier);
        item->costs = {IdleNumber(1)};
        table->items.push_back(std::move(item));
    }
    manager->gameDataResearch = std::move(table);
    auto& content = scene.CreateGameObject<engine::RectTransform>("Content");
    // Points the manager at a new, empty container, so the rows the scene already built do not mix
    // with these.
    manager->researchContentView = static_cast<engine::RectTransform*>(&content.transform());
    manager->PopulateResearchPanel();

    std::vector<std::string> shown;
    for (engine::Transform* child : content.transform().children()) {
        if (auto* tier = child->gameObject().GetComponent<UIResearchTier>()) {
            shown.push_back(tier->tierText->text());
        } else {
            shown.push_back(child->gameObject().GetComponent<UIResearchItem>()->titleText->text());
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Research Tier 1", "Tier 0", "Tier 0",
                                               "Research Tier 3", "Tier 2", "Tier 1", "Tier 2",
                                               "Research Tier 4", "Tier 3"}));
}

TEST_F(UpgradePanelsTest, TheHudButtonsOpenThePanelsAndTheirCloseButtonsShutThem) {
    const UpgradePanels& panels = world.upgradePanels;
    struct Case {
        engine::Button* open;
        engine::Button* close;
        UIPanel* panel;
    } cases[] = {
        {panels.researchButton.get(), panels.researchClose.get(), panels.researchPanel.get()},
        {panels.boostsButton.get(), panels.boostsClose.get(), panels.boostsPanel.get()},
        {panels.achievementsButton.get(), panels.achievementsClose.get(),
         panels.achievementsPanel.get()},
    };
    // One blanker serves all the panels, so it is checked again after each one opens and closes.
    engine::GameObject& blanker = *UIPanel::blankerObject();
    EXPECT_FALSE(blanker.activeSelf()) << "the launch-time hide put the blanker away";
    // The launch may already have counted some haptics, so only the difference is compared: three
    // panels, each opened and closed, make 6.
    const int hapticsBefore = world.services->lightHaptics;
    for (const Case& c : cases) {
        engine::GameObject& panel = c.panel->gameObject();
        EXPECT_FALSE(panel.activeSelf()) << panel.name();
        driver.Tap(*c.open);
        driver.Run(0.5);
        EXPECT_TRUE(panel.activeSelf()) << panel.name();
        EXPECT_TRUE(blanker.activeSelf());
        driver.Tap(*c.close);
        driver.Run(0.5);
        EXPECT_FALSE(panel.activeSelf()) << panel.name();
        EXPECT_FALSE(blanker.activeSelf());
    }
    EXPECT_EQ(world.services->lightHaptics - hapticsBefore, 6) << "every open and close";
}

TEST_F(UpgradePanelsTest, RowsStackDownTheOpenPanelInsideTheScreen) {
    driver.Tap(*world.upgradePanels.researchButton);
    driver.Run(0.5);
    const auto& view = *world.upgradePanels.researchContent->parentRect();
    const engine::PixelRect viewArea = view.screenRect();
    EXPECT_GE(viewArea.y, 0.0f);
    EXPECT_LE(viewArea.y + viewArea.height, 1920.0f);
    // Starts at the top edge of the view. Each child's top must not rise above the previous
    // bottom, which rules out overlaps and wrong order alike.
    float previousBottom = viewArea.y + viewArea.height;
    int rowsShown = 0;
    for (engine::Transform* child : world.upgradePanels.researchContent->children()) {
        const engine::PixelRect area = static_cast<engine::RectTransform*>(child)->screenRect();
        EXPECT_FLOAT_EQ(area.width, viewArea.width);
        EXPECT_LE(area.y + area.height, previousBottom) << child->gameObject().name();
        previousBottom = area.y;
        // A child counts when its bottom edge is at or above the bottom of the view, meaning it is
        // shown whole; tier headers count as well.
        rowsShown += area.y >= viewArea.y ? 1 : 0;
    }
    EXPECT_GE(rowsShown, 4) << "several rows fit on the screen at once";
    const engine::PixelRect button =
        static_cast<engine::RectTransform&>(ResearchRows()[0]->costButton->transform())
            .screenRect();
    // The shorter side is measured, so a wide but flat button would not pass.
    EXPECT_GE(std::min(button.width, button.height), 144.0f) << "a thumb-sized target";
}

TEST_F(UpgradePanelsTest, APlayerCollectsAnAchievementWithItsButton) {
    auto& items = manager->gameDataAchievements->items;
    items[1]->unlocked = true;  // 1K credits
    manager->AchievementUnlocked();
    engine::Image& badge =
        *world.upgradePanels.achievementBadge->gameObject().GetComponent<engine::Image>();
    EXPECT_TRUE(badge.enabled());

    driver.Tap(*world.upgradePanels.achievementsButton);
    driver.Run(0.5);
    // The rows are fetched after opening, because opening moves the ready item 1 ahead of the
    // locked item 0.
    UIAchievementItem& ready = *AchievementRows()[0];
    UIAchievementItem& locked = *AchievementRows()[1];
    ASSERT_EQ(ready.Item()->number, 1);
    // A real tap on the screen, unlike a direct call to the handler, also goes through the
    // button's own greyed state.
    driver.Tap(*locked.collectButton);
    EXPECT_FALSE(locked.Item()->collected) << "a locked achievement's button does nothing";

    driver.Tap(*ready.collectButton);
    EXPECT_TRUE(ready.Item()->collected);
    EXPECT_EQ(static_cast<double>(Credits()), 1000.0);
    EXPECT_FALSE(badge.enabled());
    EXPECT_FALSE(ready.collectButtonObject->activeSelf());
    // The button was hidden by the collection, so this tap falls on the place where it used to be.
    driver.Tap(*ready.collectButton);
    EXPECT_EQ(static_cast<double>(Credits()), 1000.0) << "paid once";
}

// Every label of every row holds its text inside its box at its font size (or at the size
// best fit chose), with the shipped tables' longest titles, descriptions and prices.
TEST_F(UpgradePanelsTest, EveryRowTextFitsItsBox) {
    const auto fits = [](const engine::Text& label) {
        const engine::TextLayoutResult& layout = label.layout();
        const engine::Rect box = label.rectTransform()->rect();
        // The half pixel allows for rounding in the text measurement.
        return layout.width <= box.width + 0.5f && layout.height <= box.height + 0.5f;
    };
    const auto checkAll = [&](UIPanel& panel, const engine::Ref<engine::RectTransform>& content) {
        // Opened before measuring and closed afterwards, so the labels are measured on a settled
        // panel and only one panel is open at a time.
        Show(panel);
        for (engine::Text* label : content->gameObject().GetComponentsInChildren<engine::Text>()) {
            EXPECT_TRUE(fits(*label)) << label->gameObject().name() << ": " << label->text();
        }
        Hide(panel);
    };
    checkAll(*world.upgradePanels.researchPanel, world.upgradePanels.researchContent);
    checkAll(*world.upgradePanels.boostsPanel, world.upgradePanels.boostContent);
    checkAll(*world.upgradePanels.achievementsPanel, world.upgradePanels.achievementContent);

    Show(*world.upgradePanels.researchPanel);
    for (UIResearchItem* row : ResearchRows()) {
        // The pass above sees only the price now on show. Writing each cost into the label covers
        // the later and longer ones too.
        for (const IdleNumber& cost : row->item()->costs) {
            row->costText->setText(cost.GetAsString());
            EXPECT_TRUE(fits(*row->costText)) << row->costText->text();
        }
        row->bonusText->setText(
            itemviewtext::BonusText(row->item()->value * row->item()->levels(),
                                    itemviewtext::ResearchValueFormat(*row->item())));
        EXPECT_TRUE(fits(*row->bonusText)) << row->bonusText->text();
    }
}

TEST_F(UpgradePanelsTest, APanelKeepsItsControlsInsideTheSafeArea) {
    // A notch of 120 pixels at the top and a system bar of 60 at the bottom.
    const engine::PixelRect safe{0.0f, 60.0f, 1080.0f, 1740.0f};
    engine::Screen::SetSafeArea(safe);
    // A frame has to pass so that the panel's anchors take up the new safe area before it is
    // opened.
    driver.Frame();
    driver.Tap(*world.upgradePanels.researchButton);
    driver.Run(0.5);
    ASSERT_TRUE(world.upgradePanels.researchPanel->gameObject().activeSelf());

    const auto inside = [&safe](const engine::Component& node) {
        const engine::PixelRect area =
            static_cast<const engine::RectTransform&>(node.transform()).screenRect();
        // Only the vertical edges are compared, since this safe area spans the full width. The top
        // limit is 60 + 1740 = 1800, with half a pixel of tolerance.
        return area.y >= safe.y - 0.5f && area.y + area.height <= safe.y + safe.height + 0.5f;
    };
    EXPECT_TRUE(inside(*world.upgradePanels.researchClose));
    // The scroll window is checked and not the content, which may run past it when there are many
    // rows.
    EXPECT_TRUE(inside(*world.upgradePanels.researchContent->parentRect()));
    // The close button must also work from its shifted position, not just be drawn there.
    driver.Tap(*world.upgradePanels.researchClose);
    driver.Run(0.5);
    EXPECT_FALSE(world.upgradePanels.researchPanel->gameObject().activeSelf());
}
