#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/MunitionItem.h"

namespace game {

// The munitions table ("GameData/munitions"): the prestige ladder, row 0 the starting
// munition. A row's index is the munition level that makes it.
class GameDataMunitions {
public:
    static constexpr const char* AssetPath = "GameData/munitions";

    // Owned here; everyone else holds plain references, stable for the table's life.
    std::vector<std::unique_ptr<MunitionItem>> items;

    GameDataMunitions() = default;
    GameDataMunitions(const GameDataMunitions&) = delete;
    GameDataMunitions& operator=(const GameDataMunitions&) = delete;

    // Reads the shipped asset. Faults raise FormatError or GameDataError; nothing partial
    // is returned.
    static std::unique_ptr<GameDataMunitions> Load();
    // Reads a table from JSON text; `asset` names it in error messages.
    static std::unique_ptr<GameDataMunitions> LoadFromText(const std::string& text,
                                                           const std::string& asset = AssetPath);
};

}  // namespace game
