/*
 * Checks that vault gold grows with player actions, stops at a limit of 20000 and moves into the
 * manager's goldCredits when the vault is cracked open. Each test gets a fresh scene holding both
 * components and never ticks it, so everything happens through direct calls.
 */
#include <gtest/gtest.h>

#include "core/IdleManager.h"
#include "data/GoldVault.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"

using namespace game;

namespace {

class Vault : public testing::Test {
protected:
    void SetUp() override {
        manager = &scene.CreateGameObject("IdleManager").AddComponent<IdleManager>();
        manager->credits.emplace(IdleNumber(0), IdleNumber(0));
        vault = &scene.CreateGameObject("GoldVault").AddComponent<GoldVault>();
    }
    engine::Scene scene;
    IdleManager* manager = nullptr;
    GoldVault* vault = nullptr;
};

}  // namespace

TEST_F(Vault, FillsByActionUpToItsLimit) {
    EXPECT_EQ(vault->MaxGold(), 20000);
    vault->ApplyPlayerAction(GoldVault::PlayerAction::Research);
    vault->ApplyPlayerAction(GoldVault::PlayerAction::Boost);
    vault->ApplyPlayerAction(GoldVault::PlayerAction::DroneKill);
    EXPECT_EQ(vault->gold(), 3 + 25 + 3);
    vault->ApplyPlayerAction(static_cast<GoldVault::PlayerAction>(9));
    EXPECT_EQ(vault->gold(), 31) << "an unknown action adds nothing";

    // Starting 10 below the limit, an action worth 10 or more ends at exactly 20000: the sum is
    // capped, not refused.
    vault->SetGold(19990);
    vault->ApplyPlayerAction(GoldVault::PlayerAction::Factory);
    EXPECT_EQ(vault->gold(), 20000);
    EXPECT_TRUE(vault->IsFull());
    vault->ApplyPlayerAction(GoldVault::PlayerAction::Research);
    EXPECT_EQ(vault->gold(), 20000);
}

TEST_F(Vault, ARestoredValueAboveTheLimitIsKeptUntilTheNextAction) {
    vault->SetGold(25000);
    EXPECT_EQ(vault->gold(), 25000);
    // SetGold does not cap, but an action caps the new total, so here an action lowers 25000 to
    // 20000.
    vault->ApplyPlayerAction(GoldVault::PlayerAction::Research);
    EXPECT_EQ(vault->gold(), 20000);
}

TEST_F(Vault, CrackingOpenPaysEverythingIntoThePlayersGold) {
    int updates = 0;
    auto counting = IdleManager::OnUpdateUI.Subscribe([&] { ++updates; });
    manager->goldCredits = 5;
    vault->SetGold(120);
    vault->CrackOpen();
    // The event is static and the handler refers to a local, so it must be removed before updates
    // leaves scope.
    IdleManager::OnUpdateUI.Unsubscribe(counting);
    EXPECT_EQ(manager->goldCredits, 125);
    EXPECT_EQ(vault->gold(), 0);
    EXPECT_FALSE(vault->IsFull());
    EXPECT_EQ(updates, 1);
}

TEST_F(Vault, TheSaveOfThePaidOutGoldAlreadyHoldsTheEmptyVault) {
    TempFolder folder;
    engine::KeyValueStore& store = engine::PlayerStore::Open(folder.path());
    vault->SetGold(120);
    // The vault must be zero before the save is written, or a reload would find the same 120 in
    // both places.
    vault->CrackOpen();
    // The default of -1 tells a key that was not written from a stored 0.
    const std::int64_t savedVault = store.GetInt("vault", -1);
    const std::int64_t savedGold = store.GetInt("gold", -1);
    engine::PlayerStore::Close();
    EXPECT_EQ(savedVault, 0);
    EXPECT_EQ(savedGold, 120);
}
