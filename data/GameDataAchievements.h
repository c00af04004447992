#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/AchievementItem.h"
#include "data/AchievementReward.h"
#include "data/AchievementType.h"

namespace game {

// The achievements table ("GameData/achievements"): one row per achievement, numbered by
// its index in the file, all locked and uncollected when loaded.
class GameDataAchievements {
public:
    static constexpr const char* AssetPath = "GameData/achievements";

    // Owned here; everyone else holds plain references, stable for the table's life.
    std::vector<std::unique_ptr<AchievementItem>> items;

    GameDataAchievements() = default;
    GameDataAchievements(const GameDataAchievements&) = delete;
    GameDataAchievements& operator=(const GameDataAchievements&) = delete;

    // Reads the shipped asset. Faults raise FormatError or GameDataError; nothing partial
    // is returned.
    static std::unique_ptr<GameDataAchievements> Load();
    // Reads a table from JSON text; `asset` names it in error messages.
    static std::unique_ptr<GameDataAchievements> LoadFromText(const std::string& text,
                                                              const std::string& asset = AssetPath);

    static AchievementType GetAchievementTypeValue(const std::string& type);
    static AchievementReward GetAchievementRewardTypeValue(const std::string& type);
};

}  // namespace game
