#pragma once

#include <memory>

#include "data/GameDataAchievements.h"
#include "data/GameDataBoosts.h"
#include "data/GameDataFactories.h"
#include "data/GameDataMunitions.h"
#include "data/GameDataResearch.h"

namespace game {

// The five balancing tables read together, and checked against the world they are played
// in: every factory level needs a price for each factory the world has. The start-up keeps
// them; a front end reads them once before it creates anything (a store, a navigation mesh,
// the services' files), so that a faulty table leaves a fresh data folder as it was.
struct GameDataTables {
    std::unique_ptr<GameDataResearch> research;
    std::unique_ptr<GameDataFactories> factories;
    std::unique_ptr<GameDataBoosts> boosts;
    std::unique_ptr<GameDataMunitions> munitions;
    std::unique_ptr<GameDataAchievements> achievements;

    // Reads research, factories, boosts, munitions and achievements, in that order, from the
    // text assets, for a world of factories numbered 0 .. factoryCount - 1. Faults raise the
    // loaders' errors, and a factories row with fewer prices than factories raises
    // GameDataError at that row's "costs".
    static GameDataTables Load(int factoryCount);

    // Fresh tables holding copies of these records as they are now: a copy of tables just
    // loaded is what a second Load of the same assets returns, without reading them again.
    GameDataTables Copy() const;
};

// Raises GameDataError (naming `asset`) at the first row of `table` that has no price for
// one of the factories numbered 0 .. factoryCount - 1.
void CheckFactoryPrices(const GameDataFactories& table, int factoryCount,
                        const std::string& asset = GameDataFactories::AssetPath);

}  // namespace game
