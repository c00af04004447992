/*
 * Checks that three HUD badge images follow the economy: a factory without free places, a
 * valuation above the next munition upgrade and a full gold vault. The fixture builds each badge
 * as a switched-off image plus its component, with the manager disabled. The first two tests
 * change state and raise the manager's events by hand to see which event refreshes which badge,
 * while the vault test only ticks frames.
 */
#include <gtest/gtest.h>

#include "core/IdleManager.h"
#include "data/GoldVault.h"
#include "support/EconomyFixture.h"
#include "ui/UIFactoryWarning.h"
#include "ui/UIGoldVaultNotification.h"
#include "ui/UIMunitionWarning.h"

using namespace game;

namespace {

constexpr float kDt = 0.1f;

// The HUD badges over a hand-made economy. The central game state is kept from starting
// (it would load the shipped tables); the badges start in the first frame.
class Badges : public testing_support::EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        AddFactories(1);
        factories[1]->ResetFactory(false);  // unbuilt: capacity 250, never filled
        manager->setEnabled(false);
        factoryBadge = AddBadge<UIFactoryWarning>("Factory Warning");
        munitionBadge = AddBadge<UIMunitionWarning>("Munition Warning");
        vaultBadge = AddBadge<UIGoldVaultNotification>("Vault Notification");
        vault = &scene.CreateGameObject("GoldVault").AddComponent<GoldVault>();
        // Comes last, so the factories, the badges and the vault all exist before the first frame
        // starts them.
        scene.Tick(kDt);
    }

    template <class Badge>
    engine::Image* AddBadge(const char* name) {
        auto& object = scene.CreateGameObject(name);
        auto& image = object.AddComponent<engine::Image>();
        // Starts off, so a badge seen lit in a test was switched on by its component.
        image.setEnabled(false);
        object.AddComponent<Badge>();
        return &image;
    }

    engine::Image* factoryBadge = nullptr;
    engine::Image* munitionBadge = nullptr;
    engine::Image* vaultBadge = nullptr;
    GoldVault* vault = nullptr;
};

}  // namespace

TEST_F(Badges, FactoryWarningLightsAtTheNextRefreshAfterABuiltFactoryFills) {
    SetWorkers(*factories[0], 9, 0);
    factories[0]->workers.setCapacity(10);
    IdleManager::OnUpdateUI.Raise();
    EXPECT_FALSE(factoryBadge->enabled()) << "one place left";

    factories[0]->InformWorkerOnWay();  // a walking worker takes the last place
    EXPECT_FALSE(factoryBadge->enabled()) << "nothing refreshed the badge yet";
    IdleManager::OnEarningsRateChanged.Raise();
    EXPECT_TRUE(factoryBadge->enabled());

    // Nine workers and one on the way are well below 20, so a badge still lit could only come from
    // the unbuilt factory.
    factories[0]->workers.setCapacity(20);
    IdleManager::OnUpdateUI.Raise();
    EXPECT_FALSE(factoryBadge->enabled()) << "the unbuilt factory never counts as full";
}

TEST_F(Badges, MunitionWarningNeedsAValuationStrictlyAboveTheNextUpgrade) {
    manager->gameDataMunitions->items[1]->upgrade = IdleNumber(1000);
    struct Case {
        double valuation;
        int munitionLevel;
        bool lit;
    };
    // Level 0 is measured against items[1], priced 1000: 1000 itself stays dark and 1001 lights.
    // At level 1 that price no longer counts, so even 1e30 stays dark.
    for (const Case& c :
         {Case{999, 0, false}, Case{1000, 0, false}, Case{1001, 0, true}, Case{1e30, 1, false}}) {
        manager->valuation = IdleNumber(c.valuation);
        manager->munitionLevel = c.munitionLevel;
        IdleManager::OnUpdateUI.Raise();
        EXPECT_FALSE(munitionBadge->enabled()) << "only rate changes refresh it";
        IdleManager::OnEarningsRateChanged.Raise();
        EXPECT_EQ(munitionBadge->enabled(), c.lit)
            << c.valuation << " at level " << c.munitionLevel;
        // Without this reset the case after a lit one would fail its check that OnUpdateUI leaves
        // the badge dark.
        munitionBadge->setEnabled(false);
    }
}

TEST_F(Badges, VaultNotificationFollowsTheVaultWithinASecond) {
    vault->SetGold(GoldVault::Limit - 10);
    vault->ApplyPlayerAction(GoldVault::PlayerAction::Factory);
    ASSERT_TRUE(vault->IsFull());
    // Ten ticks of 0.1 s make the one second the badge may lag behind the vault.
    for (int frame = 0; frame < 10; ++frame) {
        scene.Tick(kDt);
    }
    EXPECT_TRUE(vaultBadge->enabled());

    vault->CrackOpen();
    for (int frame = 0; frame < 10; ++frame) {
        scene.Tick(kDt);
    }
    EXPECT_FALSE(vaultBadge->enabled());
}
