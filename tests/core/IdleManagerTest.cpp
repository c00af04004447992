/*
 * Checks the manager's bookkeeping on the small economy the fixture sets up: registering world
 * objects, ordering factories for the panel, moving currencies, and choosing texts, skins and
 * sprites. Each test changes the manager's fields directly, calls one method and reads the result,
 * mostly at the edges, such as an empty list or an index past the end. The events are static and
 * outlive each test's manager, so a test that subscribes has to unsubscribe before its counter
 * goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IdleManager.h"
#include "engine/render/MeshRenderer.h"
#include "support/EconomyFixture.h"
#include "world/Factory.h"

using namespace game;

namespace {

using GameState = testing_support::EconomyFixture;

// A factory of a class of its own: registration files factories by exact class.
class ShowroomFactory : public Factory {};

}  // namespace

TEST_F(GameState, AddFilesWorldObjectsByTheirExactClass) {
    auto& showroom = scene.CreateGameObject("Showroom").AddComponent<ShowroomFactory>();
    manager->Add(showroom);
    // Still the fixture's own factory alone: the subclass went in neither as a factory nor as a
    // recruiter.
    EXPECT_EQ(manager->factories.size(), 1u);
    EXPECT_EQ(manager->recruiters().size(), 1u);
}

TEST_F(GameState, TheFactoriesPanelListsFactoriesByNumber) {
    AddFactories(2);
    factories[0]->number = 1;
    factories[1]->number = 7;  // beyond the number of factories: never listed
    factories[2]->number = 0;
    // Three factories make 0 to 2 the valid numbers. The one numbered 0 comes first although it
    // was added last, and 7 is dropped.
    EXPECT_EQ(manager->FactoriesInPanelOrder(),
              (std::vector<Factory*>{factories[2], factories[0]}));
}

TEST_F(GameState, CurrenciesMoveWithoutGuards) {
    int updates = 0;
    auto counting = IdleManager::OnUpdateUI.Subscribe([&] { ++updates; });
    manager->AwardCredits(IdleNumber(100));
    manager->SpendCredits(IdleNumber(150));
    // 100 - 150 = -50: the balance goes below zero, so whoever spends must check the price first.
    EXPECT_EQ(static_cast<double>(manager->credits->current()), -50.0) << "callers check";
    manager->AwardGoldCredits(3);
    manager->SpendGoldCredits(5);
    IdleManager::OnUpdateUI.Unsubscribe(counting);
    EXPECT_EQ(manager->goldCredits, -2);
    // The three are the award of credits, the award of gold and the spending of gold.
    EXPECT_EQ(updates, 3) << "spending credits raises nothing";
}

TEST_F(GameState, TheWorkerTextIsABigNumber) {
    manager->totalWorkersText = &scene.CreateGameObject("Workers").AddComponent<engine::Text>();
    // Three significant digits at each size, with a suffix from the thousands on.
    const std::pair<std::int64_t, const char*> cases[] = {
        {5, "5.00"}, {12, "12.0"}, {1500, "1.50K"}};
    for (const auto& [workers, shown] : cases) {
        SetWorkers(*factories[0], workers, 0);
        manager->UpdateUITotalWorkers();
        EXPECT_EQ(manager->totalWorkersText->text(), shown);
    }
}

TEST_F(GameState, AsteroidSkinCyclesWithTheMunitionLevel) {
    manager->asteroidMaterials = {"rock", "ice", "lava"};
    manager->SetAsteroidSkin();  // no renderers: nothing to do

    auto& renderer = scene.CreateGameObject("Asteroid").AddComponent<engine::MeshRenderer>();
    renderer.setMaterials({"rock", "glow"});
    manager->asteroidRenderers = {&renderer};
    manager->munitionLevel = 4;
    manager->SetAsteroidSkin();
    // Level 4 with three looks gives 4 % 3 = 1, "ice". Only the first material is exchanged;
    // "glow" in the second slot must survive.
    EXPECT_EQ(renderer.materials(), (std::vector<std::string>{"ice", "glow"}));

    manager->asteroidMaterials.clear();
    // With no looks the remainder would divide by zero, so the empty list has to be caught before
    // an index is worked out.
    manager->SetAsteroidSkin();  // no looks to choose from: left as it is
    EXPECT_EQ(renderer.materials().front(), "ice");
}

TEST_F(GameState, TierSpritesEndWithTheArray) {
    manager->tierSprites = {"tier0", "tier1"};
    EXPECT_EQ(manager->GetTierSprite(1), "tier1");
    // Index 2 is one past the two sprites and gives an empty name, not a read beyond the array.
    EXPECT_EQ(manager->GetTierSprite(2), "");
}

// Uses no fixture, as the events can be raised without any manager in existence.
TEST(GameStateEvents, RaisingWithoutListenersDoesNothing) {
    IdleManager::OnAchievementChanged.Raise();
    IdleManager::OnMunitionLevelChange.Raise();
}
