/*
 * Builds a small economy for tests: an IdleManager with hand-made data tables, a morale display,
 * one recruitment tent and one factory, all in a scene that belongs to the fixture. SetUp() leaves
 * the research, boost and achievement tables empty, and the Add helpers fill them with just the
 * rows a test needs. The tables own their rows and the scene owns its objects, so the pointers and
 * references handed out here are only borrowed. No frame is run by the fixture itself.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IdleManager.h"
#include "data/AchievementManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "ui/UIMoraleBonus.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

namespace game::testing_support {

// A central game state with hand-made tables, one tent and `factoryCount` built factories,
// none started: each test sets the state it needs and calls the operation itself. Munition 0
// is worth 1, factory rows hold 1000 places (2000 at level 1).
class EconomyFixture : public ::testing::Test {
public:
    void SetUp() override {
        manager = &scene.CreateGameObject("IdleManager").AddComponent<IdleManager>();
        // Rate() reads through `credits`, so it needs this value to be in place.
        manager->credits.emplace(IdleNumber(0), IdleNumber(0));
        manager->gameDataResearch = std::make_unique<GameDataResearch>();
        manager->gameDataBoosts = std::make_unique<GameDataBoosts>();
        manager->gameDataAchievements = std::make_unique<GameDataAchievements>();
        manager->gameDataFactories = std::make_unique<GameDataFactories>();
        // The order of the rows matters, since a factory's level selects its row: 1000 first, then
        // 2000 for level 1.
        for (int capacity : {1000, 2000, 20000000}) {
            auto row = std::make_unique<FactoryItem>();
            row->capacity = capacity;
            manager->gameDataFactories->items.push_back(std::move(row));
        }
        manager->gameDataMunitions = std::make_unique<GameDataMunitions>();
        for (double value : {1.0, 5.0}) {
            auto row = std::make_unique<MunitionItem>();
            row->value = value;
            manager->gameDataMunitions->items.push_back(std::move(row));
        }
        auto& moraleObject = scene.CreateGameObject("Morale");
        manager->uiMoraleBonus = &moraleObject.AddComponent<UIMoraleBonus>();
        manager->uiMoraleBonus->bonusText = &moraleObject.AddComponent<engine::Text>();
        tent = &scene.CreateGameObject("Recruitment").AddComponent<Recruitment>();
        tent->ResetRecruitment();
        manager->Add(*tent);
        // Every test starts with this one factory, so a test that wants three adds two more.
        AddFactories(1);
    }

    void AddFactories(int count) {
        for (int i = 0; i < count; ++i) {
            auto& factory = scene.CreateGameObject("Factory").AddComponent<Factory>();
            // The size is read before the push, so numbers start at 0 and run on across calls:
            // after SetUp(), AddFactories(2) creates 1 and 2. Each number is therefore also the
            // index in `factories`.
            factory.number = static_cast<int>(factories.size());
            factory.ResetFactory(true);
            manager->Add(factory);
            factories.push_back(&factory);
        }
    }

    ResearchItem& AddResearch(ResearchEffect effect, ResearchEffectType type, double value,
                              int level, int tier = 0) {
        auto item = std::make_unique<ResearchItem>();
        item->effect = effect;
        item->type = type;
        item->value = value;
        item->tier = tier;
        // One cost of 1 per level already reached, and at least one: level 0 gets one entry, level
        // 3 gets three. Taking the maximum before the cast keeps a negative level from turning
        // into a huge size.
        item->costs.assign(static_cast<std::size_t>(std::max(level, 1)), IdleNumber(1));
        item->currentLevel = level;
        // emplace() leaves an existing entry alone, so a second item of the same tier does not
        // reset its completion.
        manager->gameDataResearch->tierCompletion.emplace(tier, false);
        manager->gameDataResearch->items.push_back(std::move(item));
        // The list holds owning pointers, so this reference stays valid when later calls make the
        // list grow.
        return *manager->gameDataResearch->items.back();
    }
    BoostItem& AddBoost(BoostType type, double value, int level) {
        auto item = std::make_unique<BoostItem>();
        item->type = type;
        item->value = value;
        // Follows the same rule as the research costs, with plain numbers in place of IdleNumber.
        item->costs.assign(static_cast<std::size_t>(std::max(level, 1)), 1);
        item->currentLevel = level;
        manager->gameDataBoosts->items.push_back(std::move(item));
        return *manager->gameDataBoosts->items.back();
    }
    AchievementItem& AddAchievement(AchievementType type, std::int32_t target) {
        auto item = std::make_unique<AchievementItem>();
        // The position the item is about to take, so the first achievement is number 0.
        item->number = static_cast<int>(manager->gameDataAchievements->items.size());
        item->type = type;
        item->value = target;
        manager->gameDataAchievements->items.push_back(std::move(item));
        return *manager->gameDataAchievements->items.back();
    }

    // Arrived workers are set directly; walking ones are only counted (no worker objects).
    void SetWorkers(Factory& factory, std::int64_t arrived, int walking) {
        factory.workers.setCapacity(-1);
        factory.workers.setCurrent(arrived);
        // Reports the walking workers one at a time; zero or a negative count reports none.
        for (int i = 0; i < walking; ++i) {
            factory.InformWorkerOnWay();
        }
    }

    double Rate() const { return static_cast<double>(manager->credits->rateOfChange()); }

    // Declared before the pointers below, which refer to objects inside it. The framework builds a
    // new fixture for each test, so no state carries over through these members.
    engine::Scene scene;
    IdleManager* manager = nullptr;
    Recruitment* tent = nullptr;
    std::vector<Factory*> factories;
};

}  // namespace game::testing_support
