#pragma once

#include <cstdint>
#include <string>

#include "core/ExactNumberText.h"
#include "core/IdleManager.h"
#include "data/GoldVault.h"
#include "engine/storage/KeyValueStore.h"
#include "world/Factory.h"

// The game state that the game's save loop writes in its save number g, and the checks
// that a store, or a game restored from it, holds exactly one such save. Most keys of a
// save change with g, so a save mixed from two generations shows.
namespace game_save_loop {

inline game::IdleNumber CreditsOf(std::int64_t g) {
    // Not a three-digit number, so only the exact key can bring it back.
    return game::IdleNumber(static_cast<double>(g) * 1000.0 + 0.125);
}

inline std::int32_t LevelOf(std::int64_t g, std::size_t row, std::int32_t levels) {
    return static_cast<std::int32_t>((g + static_cast<std::int64_t>(row)) % (levels + 1));
}

// Puts save number g into the running game.
inline void Apply(game::IdleManager& manager, std::int64_t g) {
    const auto g32 = static_cast<std::int32_t>(g);
    manager.goldCredits = g32;
    manager.dronesKilled = g32;
    manager.researchedCounter = g32;
    if (game::GoldVault* vault = game::GoldVault::instance()) {
        vault->SetGold(g32);
    }
    manager.credits->setCurrent(CreditsOf(g));
    // No workers, so the restored game earns nothing for the time since the save and its
    // credits can be compared exactly.
    for (const auto& factory : manager.factories) {
        if (factory) {
            factory->workers.setCurrent(0);
        }
    }
    const auto& research = manager.gameDataResearch->items;
    for (std::size_t i = 0; i < research.size(); ++i) {
        research[i]->SetLevel(LevelOf(g, i, research[i]->levels()));
    }
    const auto& boosts = manager.gameDataBoosts->items;
    for (std::size_t i = 0; i < boosts.size(); ++i) {
        boosts[i]->SetLevel(LevelOf(g, i, boosts[i]->levels()));
    }
    const auto& achievements = manager.gameDataAchievements->items;
    for (std::size_t i = 0; i < achievements.size(); ++i) {
        achievements[i]->unlocked = (g + static_cast<std::int64_t>(i)) % 2 == 0;
        achievements[i]->collected = (g + static_cast<std::int64_t>(i)) % 3 == 0;
    }
}

// The generation the store's save belongs to (0: none), or -1 with `mixed` naming the
// first key that belongs to another one. The tables give the rows' level counts.
inline std::int64_t StoredGeneration(const engine::KeyValueStore& store,
                                     const game::IdleManager& tables, std::string& mixed) {
    if (!store.HasKey("save-ver")) {
        return 0;
    }
    const std::int64_t g = store.GetInt("gold");
    auto expect = [&](const std::string& key, bool holds) {
        if (!holds && mixed.empty()) {
            mixed = key;
        }
    };
    expect("drones_killed", store.GetInt("drones_killed", -1) == g);
    expect("researched_count", store.GetInt("researched_count", -1) == g);
    expect("vault", store.GetInt("vault", -1) == g);
    expect("credits", store.GetString("credits") == CreditsOf(g).GetAsString());
    expect("credits-exact",
           store.GetString("credits-exact") == game::exacttext::ToExact(CreditsOf(g)));
    const auto& research = tables.gameDataResearch->items;
    for (std::size_t i = 0; i < research.size(); ++i) {
        const std::string key = "r-level-" + std::to_string(i);
        expect(key, store.GetInt(key, -1) == LevelOf(g, i, research[i]->levels()));
    }
    const auto& boosts = tables.gameDataBoosts->items;
    for (std::size_t i = 0; i < boosts.size(); ++i) {
        const std::string key = "b-level-" + std::to_string(i);
        expect(key, store.GetInt(key, -1) == LevelOf(g, i, boosts[i]->levels()));
    }
    const auto count = static_cast<std::int64_t>(tables.gameDataAchievements->items.size());
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string unlocked = "a-unlocked-" + std::to_string(i);
        const std::string collected = "a-collected-" + std::to_string(i);
        expect(unlocked, store.GetInt(unlocked, -1) == ((g + i) % 2 == 0 ? 1 : 0));
        expect(collected, store.GetInt(collected, -1) == ((g + i) % 3 == 0 ? 1 : 0));
    }
    return mixed.empty() ? g : -1;
}

// Empty when the restored game holds save number g; otherwise what differs.
inline std::string RestoredDifference(const game::IdleManager& manager, std::int64_t g) {
    if (manager.goldCredits != g || manager.dronesKilled != g || manager.researchedCounter != g) {
        return "gold, drones killed or research counter";
    }
    if (!(manager.credits->current() == CreditsOf(g))) {
        return "credits " + manager.credits->current().GetAsString();
    }
    const game::GoldVault* vault = game::GoldVault::instance();
    if (!vault || vault->gold() != g) {
        return "vault";
    }
    const auto& research = manager.gameDataResearch->items;
    for (std::size_t i = 0; i < research.size(); ++i) {
        if (research[i]->currentLevel != LevelOf(g, i, research[i]->levels())) {
            return "research row " + std::to_string(i);
        }
    }
    const auto& boosts = manager.gameDataBoosts->items;
    for (std::size_t i = 0; i < boosts.size(); ++i) {
        if (boosts[i]->currentLevel != LevelOf(g, i, boosts[i]->levels())) {
            return "boost row " + std::to_string(i);
        }
    }
    return {};
}

}  // namespace game_save_loop
