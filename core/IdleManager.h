#pragma once

#include <memory>

#include "data/GameDataAchievements.h"
#include "data/GameDataBoosts.h"
#include "data/GameDataFactories.h"
#include "data/GameDataMunitions.h"
#include "data/GameDataResearch.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

namespace game {

class ResearchItem;

// The central game state of the scene: it owns the five balancing tables and the economy's
// multipliers, and raises the class-wide events through which panels and world objects
// learn of changes. One per scene; the last one to wake is the instance.
class IdleManager : public engine::Component {
public:
    // Raised after a research project's completion has been checked against its tier.
    static inline engine::Event OnResearchItemComplete;

    // The central game state, or nullptr when the scene has none.
    static IdleManager* instance() { return _instance; }

    // Divisor of factory prices: the product of (1 + bonus) over the factory cost boosts.
    double factoryCostSavings = 1.0;
    // Divisor of research prices: the product of (1 + bonus) over the research cost boosts.
    double researchCostSavings = 1.0;

    // The balancing tables, loaded at start and kept for the life of the scene.
    std::unique_ptr<GameDataResearch> gameDataResearch;
    std::unique_ptr<GameDataFactories> gameDataFactories;
    std::unique_ptr<GameDataBoosts> gameDataBoosts;
    std::unique_ptr<GameDataAchievements> gameDataAchievements;
    std::unique_ptr<GameDataMunitions> gameDataMunitions;

    ~IdleManager() override;

    void Awake() override;
    void OnDestroy() override;

    // Loads research, factories, boosts, munitions and achievements, in that order. A
    // faulty table throws and leaves the tables already held unchanged.
    void LoadGameData();

    // Recomputes the project's tier and raises OnResearchItemComplete.
    void ResearchItemCompleted(ResearchItem& item);
    bool IsResearchTierComplete(int tier) const;

private:
    static inline IdleManager* _instance = nullptr;
};

}  // namespace game
