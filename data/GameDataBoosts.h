#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/BoostItem.h"
#include "data/BoostType.h"

namespace game {

// The boosts table ("GameData/boosts"): one row per boost. Rows of type "ignore" are read
// in full and left out of the list.
class GameDataBoosts {
public:
    static constexpr const char* AssetPath = "GameData/boosts";

    // Owned here; everyone else holds plain references, stable for the table's life.
    std::vector<std::unique_ptr<BoostItem>> items;

    GameDataBoosts() = default;
    GameDataBoosts(const GameDataBoosts&) = delete;
    GameDataBoosts& operator=(const GameDataBoosts&) = delete;

    // Reads the shipped asset. Faults raise FormatError or GameDataError; nothing partial
    // is returned.
    static std::unique_ptr<GameDataBoosts> Load();
    // Reads a table from JSON text; `asset` names it in error messages.
    static std::unique_ptr<GameDataBoosts> LoadFromText(const std::string& text,
                                                        const std::string& asset = AssetPath);

    static BoostType GetBoostTypeValue(const std::string& type);
};

}  // namespace game
