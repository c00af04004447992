/*
 * Plays the factory, munition and gold vault panels of a new game through taps and holds, then
 * compares labels, button states and the game's own numbers. Tests usually put credits, valuation
 * or gold straight into the manager or the vault, open a panel by its button and let the driver
 * run frames until the change should show. How long they run matters: a row is checked after a
 * single frame, while panel totals and the upgrade button get just over a second for the panel's
 * refresh routine. Munition upgrades are either tapped, with their take-off played out, or
 * completed directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IdleManager.h"
#include "data/GoldVault.h"
#include "engine/ui/Text.h"
#include "scene/MainScene.h"
#include "services/GameManager.h"
#include "support/MainSceneFixture.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIFactoriesPanel.h"
#include "ui/UIFactoryItem.h"
#include "ui/UIFactoryWarning.h"
#include "ui/UIGoldVaultPanel.h"
#include "ui/UIMunitionWarning.h"
#include "ui/UIMunitionsPanel.h"
#include "world/Factory.h"

using namespace game;

namespace {

// The main scene of a new game, played through pointer events on the real buttons.
class FactoryPanelsTest : public testing_support::MainSceneFixture {
protected:
    // Three factories are enough for one that is built from the start and two still to be built;
    // the fixed seed keeps runs alike.
    FactoryPanelsTest() : MainSceneFixture({.seed = 5, .scene = {.factoryCount = 3}}) {}
    void SetUp() override {
        // The base set-up has to come first: it makes the world that panels points into.
        MainSceneFixture::SetUp();
        panels = &world.factoryPanels;
    }

    // The first test checks that rows come in order of factory number; the others rely on it when
    // they take Rows()[0] as factory 0.
    std::vector<UIFactoryItem*> Rows() const {
        return RowsOf<UIFactoryItem>(*manager->factoryContentView);
    }
    // Expected prices go through the game's own number formatting, so these tests check the amount
    // and not how it is abbreviated.
    static std::string Display(const char* number) { return IdleNumber(number).GetAsString(); }

    FactoryPanels* panels = nullptr;
};

}  // namespace

TEST_F(FactoryPanelsTest, ANewGameListsItsFactoriesByNumberWithTheirNextLevelAndPrice) {
    Open(*panels->factoriesButton);
    ASSERT_TRUE(panels->factoriesPanel->gameObject().activeSelf());
    const std::vector<UIFactoryItem*> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    for (int number = 0; number < 3; ++number) {
        EXPECT_EQ(rows[number]->factory()->number, number);
    }

    // Factory 0 is built: the next level's name and price, its capacity and its bar.
    const UIFactoryItem& built = *rows[0];
    EXPECT_EQ(built.titleText->text(), "Small Plant");
    EXPECT_EQ(built.costText->text(), Display("60"));
    EXPECT_TRUE(built.capacityText->enabled());
    // Read from the factory rather than written as a number, because the table's capacity is
    // applied only later, after the first hire.
    EXPECT_EQ(built.capacityText->text(),
              "Max Capacity: " + std::to_string(world.factories[0]->workers.capacity()));
    EXPECT_TRUE(built.unlockedBar->activeSelf());
    EXPECT_TRUE(built.costButtonObject->activeSelf());
    EXPECT_FALSE(built.completeObject->activeSelf());
    EXPECT_FALSE(built.costButton->interactable()) << "no credits yet";

    // The others are to be built: the first level's name at their own price.
    const char* prices[] = {"10", "300", "60K"};
    for (int number = 1; number < 3; ++number) {
        const UIFactoryItem& row = *rows[number];
        EXPECT_EQ(row.titleText->text(), "Workshop");
        EXPECT_EQ(row.costText->text(), Display(prices[number]));
        EXPECT_FALSE(row.capacityText->enabled());
        EXPECT_FALSE(row.unlockedBar->activeSelf());
    }

    // After the first hire the rates apply the table's capacity (60, no bonuses yet).
    driver.Tap(*panels->hireButton);
    driver.Frame();
    EXPECT_EQ(built.capacityText->text(), "Max Capacity: 60");
    // The row has already changed after one frame; the panel's total is given over a second, so
    // that its refresh routine comes round.
    driver.Run(1.1);
    EXPECT_EQ(panels->factoriesPanel->maxWorkersText->text(), IdleNumber(60).GetAsString());
}

TEST_F(FactoryPanelsTest, HoldingTheBuyButtonBuysLevelsUntilTheLastOneAndShowsTheMarker) {
    // Far more than all levels cost together, so that only the end of the table can stop the
    // buying.
    manager->AwardCredits(IdleNumber("1AA"));
    Open(*panels->factoriesButton);
    UIFactoryItem& row = *Rows()[0];
    Factory& factory = *world.factories[0];
    const int vaultBefore = world.vault->gold();

    driver.Press(*row.costButton);
    EXPECT_EQ(factory.level, 1) << "the first level on the press";
    std::vector<double> boughtAt;
    // Takes the press as one frame before the present time, and the delays below are measured from
    // there.
    const double pressedAt = engine::Time::time() - testing_support::PanelDriver::kDt;
    int level = factory.level;
    while (engine::Time::time() < pressedAt + 2.0) {
        driver.Frame();
        if (factory.level != level) {
            level = factory.level;
            boughtAt.push_back(engine::Time::time() - pressedAt);
        }
    }
    // Levels run from 0 to size - 1, and the press itself bought level 1, so the loop sees last -
    // 1 purchases. A table of 10 rows would give last = 9 and 8 purchases, the final one at about
    // 0.4 + 7 * 0.1 = 1.1 s, well inside the 2 s.
    const int last = static_cast<int>(manager->gameDataFactories->items.size()) - 1;
    EXPECT_EQ(factory.level, last);
    ASSERT_EQ(static_cast<int>(boughtAt.size()), last - 1);
    // The repeat starts 0.4 s after the press and then comes every 0.1 s. Purchases happen on
    // frames, hence the tolerance of two frames.
    EXPECT_NEAR(boughtAt[0], 0.4, 2 * testing_support::PanelDriver::kDt);
    for (std::size_t i = 1; i < boughtAt.size(); ++i) {
        EXPECT_NEAR(boughtAt[i] - boughtAt[i - 1], 0.1, 2 * testing_support::PanelDriver::kDt);
    }
    EXPECT_FALSE(row.costButtonObject->activeSelf());
    EXPECT_TRUE(row.completeObject->activeSelf());
    EXPECT_EQ(row.titleText->text(), "Megafactory");
    // Each level bought puts 30 gold into the vault, and going from level 0 to the last one takes
    // exactly that many purchases.
    EXPECT_EQ(world.vault->gold(), vaultBefore + 30 * last);
    // Released only now, so the checks above also show that a button still held buys nothing
    // beyond the last level.
    driver.Release();

    // A munition upgrade resets the factories: the buy button is back, at level 0's next.
    manager->UpgradeMunitionComplete();
    driver.Frame();
    EXPECT_EQ(factory.level, 0);
    EXPECT_TRUE(row.costButtonObject->activeSelf());
    EXPECT_FALSE(row.completeObject->activeSelf());
    EXPECT_EQ(row.titleText->text(), "Small Plant");
}

TEST_F(FactoryPanelsTest, ATapWithExactlyEnoughCreditsBuildsAFactoryAndSavesAtOnce) {
    // Exactly the price of factory 1, so the tap must leave zero credits: a price equal to the
    // balance counts as affordable.
    manager->AwardCredits(IdleNumber(300));
    Open(*panels->factoriesButton);
    UIFactoryItem& row = *Rows()[1];
    ASSERT_TRUE(row.costButton->interactable());
    driver.Tap(*row.costButton);
    // Level 0 is a factory that has just been built; building it pays 30 gold into the vault just
    // as a later level does.
    EXPECT_EQ(world.factories[1]->level, 0);
    EXPECT_EQ(static_cast<double>(manager->credits->current()), 0.0);
    EXPECT_EQ(world.vault->gold(), 30);
    // The default of -9 keeps a missing key from passing for a saved level 0.
    EXPECT_EQ(engine::PlayerStore::Get()->GetInt("f-level-1", -9), 0) << "saved at once";
    EXPECT_TRUE(row.capacityText->enabled());
    EXPECT_EQ(row.titleText->text(), "Small Plant");
    EXPECT_FALSE(row.costButton->interactable()) << "nothing left for the next level";
}

TEST_F(FactoryPanelsTest, HoldingTheHireButtonFillsFactoryZeroAndLightsTheFullFactoryBadge) {
    engine::Image& badge = *panels->factoryWarning->gameObject().GetComponent<engine::Image>();
    EXPECT_FALSE(badge.enabled());
    driver.Press(*panels->hireButton);
    EXPECT_EQ(world.factories[0]->workersOnTheirWay(), 1) << "the first hire on the press";
    // 2 a second while the tent's 25 last, then as it refills (30 a minute); factory 0
    // holds 60.
    driver.Run(75.0);
    driver.Release();
    EXPECT_EQ(world.factories[0]->capacityAvailable(), 0);
    EXPECT_TRUE(badge.enabled());
    const std::int64_t hired = world.factories[0]->allWorkers();
    driver.Run(2.0);
    EXPECT_EQ(world.factories[0]->allWorkers(), hired) << "the release stopped hiring";
}

TEST_F(FactoryPanelsTest, TheMunitionsPanelComparesNowAndNextAndUpgradesWhenTheValuationIsThere) {
    Open(*panels->munitionsButton);
    UIMunitionsPanel& panel = *panels->munitionsPanel;
    EXPECT_EQ(panel.currentMunitionText->text(), "Rifle Rounds");
    EXPECT_EQ(panel.currentMunitionValueText->text(), "Earns: " + IdleNumber(3).GetAsString());
    EXPECT_EQ(panel.nextMunitionText->text(), "Hand Grenades");
    EXPECT_EQ(panel.nextMunitionValueText->text(), "Earns: " + IdleNumber(6).GetAsString());
    EXPECT_EQ(panel.requiredValuationText->text(), Display("25.7M"));
    EXPECT_EQ(panel.currentValuationText->text(), IdleNumber(0).GetAsString());
    EXPECT_FALSE(panel.upgradeButton->interactable());

    // Exactly the required valuation: the button works, the badge (strictly more) stays off.
    manager->valuation = IdleNumber("25.7M");
    // Writing the valuation field tells nobody, so the event is raised by hand before the panel
    // gets its second to refresh.
    IdleManager::OnEarningsRateChanged.Raise();
    driver.Run(1.05);
    EXPECT_TRUE(panel.upgradeButton->interactable());
    EXPECT_FALSE(panels->munitionWarning->gameObject().GetComponent<engine::Image>()->enabled());

    const int heavy = world.services->heavyHaptics;
    driver.Tap(*panel.upgradeButton);
    EXPECT_EQ(world.services->heavyHaptics, heavy + 1);
    driver.Run(0.5);
    EXPECT_FALSE(panel.gameObject().activeSelf()) << "the panel closed";
    // With the half second before it this makes 4.5 s, past the end of the take-off; the munition
    // level rises only then.
    driver.Run(4.0);  // the take-off
    EXPECT_EQ(manager->munitionLevel, 1);
}

TEST_F(FactoryPanelsTest, AtTheLastMunitionThereIsNothingToUpgradeTo) {
    manager->munitionLevel = static_cast<int>(manager->gameDataMunitions->items.size()) - 1;
    // A huge valuation rules out lack of money as the reason for the disabled button: only the end
    // of the table is left.
    manager->valuation = IdleNumber("1AB");
    IdleManager::OnEarningsRateChanged.Raise();
    Open(*panels->munitionsButton);
    UIMunitionsPanel& panel = *panels->munitionsPanel;
    EXPECT_EQ(panel.currentMunitionText->text(), "Ballistic Missiles");
    EXPECT_EQ(panel.nextMunitionText->text(), "You make the best!");
    EXPECT_EQ(panel.nextMunitionValueText->text(), "Earns: N/A");
    EXPECT_EQ(panel.requiredValuationText->text(), "N/A");
    EXPECT_FALSE(panel.upgradeButton->interactable());
    EXPECT_FALSE(panels->munitionWarning->gameObject().GetComponent<engine::Image>()->enabled());
}

TEST_F(FactoryPanelsTest, EachOpenPanelRunsExactlyOneRefreshRoutine) {
    // The second round would show a routine left behind, or a panel that no longer starts its own,
    // after having been closed once.
    for (int round = 0; round < 2; ++round) {
        for (UIPanel* panel :
             std::vector<UIPanel*>{panels->factoriesPanel.get(), panels->munitionsPanel.get()}) {
            // The cast gives both arms of the conditional one common type, so that either button
            // can be bound to the same reference.
            const engine::Component& button =
                panel == panels->factoriesPanel.get()
                    ? static_cast<const engine::Component&>(*panels->factoriesButton)
                    : *panels->munitionsButton;
            // The baseline is taken afresh before each opening, so the count compares the same
            // panel closed, open and closed again.
            const std::size_t closed = scene.routines().count();
            Open(button);
            EXPECT_EQ(scene.routines().count(), closed + 1) << "round " << round;
            Open(button);  // a second tap on an open panel changes nothing
            EXPECT_EQ(scene.routines().count(), closed + 1);
            Close(*panel);
            EXPECT_EQ(scene.routines().count(), closed);
        }
    }
    // Closing must also clear the handles, not merely stop the routines.
    EXPECT_FALSE(panels->factoriesPanel->uiUpdateRoutine);
    EXPECT_FALSE(panels->munitionsPanel->uiUpdateRoutine);
}

TEST_F(FactoryPanelsTest, TheVaultOpensFromTwoGoldOnAndPaysIntoTheGold) {
    UIGoldVaultPanel& panel = *panels->vaultPanel;
    // One piece is just below the least amount that can be taken out, so the button has to stay
    // off although the vault is not empty.
    world.vault->SetGold(1);
    Open(*panels->vaultButton);
    EXPECT_EQ(panel.limitText->text(), "Max 20000");
    EXPECT_EQ(panel.goldInsideText->text(), "1");
    EXPECT_FALSE(panel.openButton->interactable());
    driver.Tap(*panel.openButton);
    EXPECT_EQ(world.vault->gold(), 1) << "a single gold piece stays in";
    Close(panel);

    world.vault->SetGold(500);
    const int gold = manager->goldCredits;
    Open(*panels->vaultButton);
    EXPECT_EQ(panel.goldInsideText->text(), "500");
    ASSERT_TRUE(panel.openButton->interactable());
    driver.Tap(*panel.openButton);
    // What leaves the vault arrives in full: 500 go to the player's gold and the vault falls to 0.
    EXPECT_EQ(manager->goldCredits, gold + 500);
    EXPECT_EQ(world.vault->gold(), 0);
    driver.Run(0.5);
    EXPECT_FALSE(panel.gameObject().activeSelf());

    Open(*panels->vaultButton);
    EXPECT_EQ(panel.goldInsideText->text(), "0");
    EXPECT_FALSE(panel.openButton->interactable());
}

TEST_F(FactoryPanelsTest, EveryTitleOfTheShippedTablesFitsItsBoxOnOneLine) {
    // Puts the text into the real label and measures the layout that comes out. Line count and
    // width alone would accept a title shrunk until it fits, so the font size has a lower limit
    // too. The label keeps the last text tried.
    const auto fits = [](engine::Text& label, const std::string& text) {
        label.setText(text);
        const engine::TextLayoutResult& layout = label.layout();
        const float width = label.rectTransform()->rect().width;
        EXPECT_EQ(layout.lines.size(), 1u) << text;
        EXPECT_LE(layout.width, width) << text;
        EXPECT_GE(layout.fontSize, 36.0f) << text << ": small print at the least";
    };
    engine::Text& factoryTitle = *Rows()[0]->titleText;
    for (const auto& row : manager->gameDataFactories->items) {
        fits(factoryTitle, row->title);
    }
    for (const auto& munition : manager->gameDataMunitions->items) {
        // The same title appears first as the next munition and later as the current one, so it
        // has to fit both boxes.
        fits(*panels->munitionsPanel->currentMunitionText, munition->title);
        fits(*panels->munitionsPanel->nextMunitionText, munition->title);
    }
}

// A second tap on Upgrade while the take-off plays (the panel opened again in the meantime)
// does nothing: the take-off ends when the first one's would, one munition is gained, the
// factories are not cleared again, and the hire button hires afterwards.
TEST_F(FactoryPanelsTest, UpgradeTappedAgainDuringTheTakeOffIsIgnored) {
    UIMunitionsPanel& panel = *panels->munitionsPanel;
    // Two seconds of hiring give the old game some workers before the upgrade begins.
    driver.Press(*panels->hireButton);
    driver.Run(2.0);
    driver.Release();
    Open(*panels->munitionsButton);
    // Exactly the required amount, which is enough to enable the button.
    manager->valuation = manager->GetNextMunitionItem()->upgrade;
    driver.Run(1.05);
    ASSERT_TRUE(panel.upgradeButton->interactable());
    driver.Tap(*panel.upgradeButton);
    const double tapped = engine::Time::time();
    EXPECT_TRUE(manager->IsMunitionUpgradeRunning());

    // Hired during the take-off: the old game still stands until it ends.
    driver.Run(0.6);
    driver.Press(*panels->hireButton);
    driver.Run(0.5);
    driver.Release();
    const std::int64_t walking = world.factories[0]->workersOnTheirWay();
    // Without workers on their way, the later check that they were not cleared would prove
    // nothing.
    ASSERT_GT(walking, 0);
    Open(*panels->munitionsButton);
    EXPECT_FALSE(panel.upgradeButton->interactable()) << "off while the take-off plays";
    const int heavy = world.services->heavyHaptics;
    driver.Tap(*panel.upgradeButton);
    panel.UpgradePressed();  // as a tap would, were the button still lit
    // The second upgrade is tried in three ways: the tap on the disabled button, the panel's
    // handler and the manager itself. The haptics count and the walking workers show that none of
    // them got through.
    manager->UpgradeMunition();
    EXPECT_EQ(world.services->heavyHaptics, heavy);
    EXPECT_EQ(world.factories[0]->workersOnTheirWay(), walking) << "not cleared again";
    Close(panel);

    // Runs only what is left of 3.1 s since the first tap, whatever the steps between have used
    // up. The second try came more than 1.1 s after the first, so a take-off started over would
    // still be playing here.
    driver.Run(tapped + 3.1 - engine::Time::time());
    EXPECT_EQ(manager->munitionLevel, 1) << "ends when the first take-off would";
    EXPECT_FALSE(manager->IsMunitionUpgradeRunning());
    // Long enough for a second take-off, had one been queued, to end and raise the level to 2.
    driver.Run(6.0);  // past the black fade
    EXPECT_EQ(manager->munitionLevel, 1) << "one munition for the two taps";
    driver.Press(*panels->hireButton);
    driver.Run(1.0);
    driver.Release();
    EXPECT_GT(world.factories[0]->allWorkers(), 0) << "the hire button hires";
}

// The black screen of a munition upgrade fades over the new game: the player may hire
// through it as soon as they see the button again.
TEST_F(FactoryPanelsTest, TheHireButtonTakesTapsThroughAnUpgradesFadingBlack) {
    manager->UpgradeMunitionComplete();
    driver.Frame();
    const engine::Image& black = *world.blackSpaceImage;
    ASSERT_TRUE(black.gameObject().activeInHierarchy());
    // The black has to be nearly opaque at the start, or a tap that works would say nothing about
    // passing through it.
    ASSERT_GT(black.colour().a, 0.9f);
    driver.Run(1.0);  // the tent fills a little
    // Walking workers are included because someone just hired has not reached a factory one frame
    // later.
    const auto before = manager->GetWorkersCountIncludingWalking();
    driver.Tap(*panels->hireButton);
    driver.Frame();
    // Checked after the tap, this shows that the black was still in the way when the button was
    // hit.
    ASSERT_TRUE(black.gameObject().activeInHierarchy()) << "still fading";
    EXPECT_GT(manager->GetWorkersCountIncludingWalking(), before);
}
