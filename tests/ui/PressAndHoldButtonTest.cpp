/*
 * Checks the down and up events of a press-and-hold button and the repeated buying that they
 * drive. The fixture logs every event as a word in order, so a test compares the whole sequence
 * and sees extra or swapped events too. For buying, the events are joined to an item's BuyPressed
 * and BuyReleased, or BuyPressed is called directly, and the item notes the time of each purchase.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "support/UITestScene.h"
#include "ui/PressAndHoldButton.h"
#include "ui/UIHoldToBuyItem.h"

using namespace engine;
using game::PressAndHoldButton;

namespace {

using Log = std::vector<std::string>;

// A 200 x 200 press-and-hold button in the middle of the screen whose events are logged.
struct HoldButton : UITestScene {
    PressAndHoldButton* button = nullptr;
    Log log;
    static constexpr glm::vec2 centre{540, 960};
    static constexpr glm::vec2 outside{540, 1500};

    HoldButton() {
        RectTransform& rect = Rect("cost", {0, 0}, {200, 200});
        Add<Image>(rect);
        button = &Add<PressAndHoldButton>(rect);
        // Both handlers capture this, so the fixture must not be moved or copied while the button
        // can still raise events.
        button->onDown().Subscribe([this] { log.push_back("down"); });
        button->onUp().Subscribe([this] { log.push_back("up"); });
    }
};

// Buys while there is stock; records the time of every purchase.
struct CountingItem : game::UIHoldToBuyItem {
    int stock = 100;
    std::vector<double> purchases;
    // The result says whether another purchase can follow, not whether this one worked: with a
    // stock of 1 it buys and returns false, which ends the hold.
    bool DoUpgrade() override {
        if (stock <= 0) {
            return false;
        }
        --stock;
        purchases.push_back(Time::time());
        return stock > 0;
    }
};

}  // namespace

TEST(PressAndHoldButton, DraggingOffAndBackOnReleasesAndPressesAgain) {
    HoldButton ui;
    ui.Pointer(PointerPhase::Down, HoldButton::centre);
    ui.Pointer(PointerPhase::Drag, HoldButton::outside);
    ui.Pointer(PointerPhase::Drag, HoldButton::centre);
    ui.Frame();
    EXPECT_EQ(ui.log, (Log{"down", "up", "down"}));
    EXPECT_TRUE(ui.button->isCurrentlyDown());
    ui.Pointer(PointerPhase::Up, HoldButton::centre);
    ui.Frame();
    EXPECT_EQ(ui.log, (Log{"down", "up", "down", "up"}));
    EXPECT_FALSE(ui.button->isCurrentlyDown());
}

TEST(PressAndHoldButton, ANonInteractableButtonReportsOnlyItsRelease) {
    HoldButton ui;
    ui.button->setInteractable(false);
    // The press is swallowed but the release is not, so a listener has to cope with an up that had
    // no down before it.
    ui.Tap(HoldButton::centre);
    EXPECT_EQ(ui.log, (Log{"up"}));
}

TEST(PressAndHoldButton, DisablingAHeldButtonReportsUpOnceAndTheReleaseAgain) {
    HoldButton ui;
    ui.Pointer(PointerPhase::Down, HoldButton::centre);
    ui.Frame();
    ui.button->SetInteractable(false);
    // The button is no longer held at the second call, so it adds nothing. The real release later
    // still reports, which gives two ups for one down.
    ui.button->SetInteractable(false);
    EXPECT_EQ(ui.log, (Log{"down", "up"}));
    ui.Pointer(PointerPhase::Up, HoldButton::centre);
    ui.Frame();
    EXPECT_EQ(ui.log, (Log{"down", "up", "up"}));

    // Reported from code, as a press and a release would.
    ui.log.clear();
    ui.button->SendDown();
    ui.button->SendUp();
    EXPECT_EQ(ui.log, (Log{"down", "up"}));
}

TEST(HoldToBuy, HoldingBuysAtOnceThenAfterAPauseThenEveryTenthOfASecond) {
    HoldButton ui;
    auto& item = ui.scene.CreateGameObject("item").AddComponent<CountingItem>();
    ui.button->onDown().Subscribe([&item] { item.BuyPressed(); });
    ui.button->onUp().Subscribe([&item] { item.BuyReleased(); });

    ui.Pointer(PointerPhase::Down, HoldButton::centre);
    ui.Frame();
    // Read after the frame that handles the press, so the purchase made in that frame counts as
    // 0.0.
    const double pressedAt = Time::time();
    // 0.95 s lies between the purchase at 0.9 s and the one due at 1.0 s, so a frame more or less
    // does not change the count of seven.
    while (Time::time() < pressedAt + 0.95) {
        ui.Frame();
    }
    ui.Pointer(PointerPhase::Up, HoldButton::centre);
    ui.Frame();
    ASSERT_EQ(item.purchases.size(), 7u);
    const double expected[] = {0.0, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_NEAR(item.purchases[i] - pressedAt, expected[i], 1.0 / 60.0 + 1e-9) << i;
    }
    EXPECT_FALSE(item.upgradingRoutine) << "the release clears the handle";
    item.BuyReleased();  // harmless without a routine
}

TEST(HoldToBuy, ATapThatBuysTheLastLevelEndsAtOnce) {
    HoldButton ui;
    auto& item = ui.scene.CreateGameObject("item").AddComponent<CountingItem>();
    item.stock = 1;
    // Called directly and with no frame run afterwards, so the purchase has to happen inside the
    // call itself.
    item.BuyPressed();
    EXPECT_EQ(item.purchases.size(), 1u) << "the first purchase is in the same frame";
    EXPECT_FALSE(item.IsRoutineRunning(item.upgradingRoutine)) << "no wait follows";
}
