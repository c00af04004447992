#include "core/IdleManager.h"

#include "data/ResearchItem.h"

namespace game {

IdleManager::~IdleManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void IdleManager::Awake() {
    _instance = this;
}

void IdleManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void IdleManager::LoadGameData() {
    // All five are read before any is kept, so a fault leaves the previous tables in place.
    auto research = GameDataResearch::Load();
    auto factories = GameDataFactories::Load();
    auto boosts = GameDataBoosts::Load();
    auto munitions = GameDataMunitions::Load();
    auto achievements = GameDataAchievements::Load();
    gameDataResearch = std::move(research);
    gameDataFactories = std::move(factories);
    gameDataBoosts = std::move(boosts);
    gameDataMunitions = std::move(munitions);
    gameDataAchievements = std::move(achievements);
}

void IdleManager::ResearchItemCompleted(ResearchItem& item) {
    if (gameDataResearch) {
        gameDataResearch->RecalcTierCompletion(item.tier);
    }
    OnResearchItemComplete.Raise();
}

bool IdleManager::IsResearchTierComplete(int tier) const {
    return gameDataResearch && gameDataResearch->IsResearchTierComplete(tier);
}

}  // namespace game
