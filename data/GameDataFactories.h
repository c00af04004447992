#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/FactoryItem.h"

namespace game {

// The factories table ("GameData/factories"): one row per factory level, level 0 first.
// Every row holds a price for each factory number.
class GameDataFactories {
public:
    static constexpr const char* AssetPath = "GameData/factories";

    // Owned here; everyone else holds plain references, stable for the table's life.
    std::vector<std::unique_ptr<FactoryItem>> items;

    GameDataFactories() = default;
    GameDataFactories(const GameDataFactories&) = delete;
    GameDataFactories& operator=(const GameDataFactories&) = delete;

    // Reads the shipped asset. Faults raise FormatError or GameDataError; nothing partial
    // is returned.
    static std::unique_ptr<GameDataFactories> Load();
    // Reads a table from JSON text; `asset` names it in error messages.
    static std::unique_ptr<GameDataFactories> LoadFromText(const std::string& text,
                                                           const std::string& asset = AssetPath);
};

}  // namespace game
