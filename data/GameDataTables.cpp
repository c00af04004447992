/*
 * Loads the five tables as one set, checks factory prices against the world's factory count, and
 * duplicates a loaded set record by record. A fault in any loader or in the price check leaves
 * Load by exception, so the caller never receives a partly filled set.
 */
#include "data/GameDataTables.h"

#include <string>

#include "data/GameDataError.h"

namespace game {

void CheckFactoryPrices(const GameDataFactories& table, int factoryCount,
                        const std::string& asset) {
    for (std::size_t level = 0; level < table.items.size(); ++level) {
        const std::size_t prices = table.items[level]->costs.size();
        // The test for a positive count comes first because a negative one cast to size_t would
        // become huge and fail every row. With 5 factories, a row 2 holding 4 prices faults at
        // "2/costs"; extra prices are accepted.
        if (factoryCount > 0 && prices < static_cast<std::size_t>(factoryCount)) {
            throw GameDataError(asset, std::to_string(level) + "/costs",
                                "the row has " + std::to_string(prices) +
                                    (prices == 1 ? " price" : " prices") + ", but the world has " +
                                    std::to_string(factoryCount) +
                                    (factoryCount == 1 ? " factory" : " factories") +
                                    ": each level needs a price for every factory");
        }
    }
}

namespace {

// Copies only `items`, each into a newly owned record, so any other field of a table must be
// copied by the caller. A null table stays null.
template <class Table>
std::unique_ptr<Table> CopyOf(const std::unique_ptr<Table>& table) {
    if (!table) {
        return nullptr;
    }
    auto copy = std::make_unique<Table>();
    for (const auto& item : table->items) {
        copy->items.push_back(
            std::make_unique<typename decltype(copy->items)::value_type::element_type>(*item));
    }
    return copy;
}

}  // namespace

GameDataTables GameDataTables::Copy() const {
    GameDataTables copy;
    copy.research = CopyOf(research);
    // CopyOf leaves the tier flags behind; without this step the copy would report no tier as
    // complete.
    if (research) {
        copy.research->tierCompletion = research->tierCompletion;
    }
    copy.factories = CopyOf(factories);
    copy.boosts = CopyOf(boosts);
    copy.munitions = CopyOf(munitions);
    copy.achievements = CopyOf(achievements);
    return copy;
}

GameDataTables GameDataTables::Load(int factoryCount) {
    GameDataTables tables;
    tables.research = GameDataResearch::Load();
    tables.factories = GameDataFactories::Load();
    CheckFactoryPrices(*tables.factories, factoryCount);
    tables.boosts = GameDataBoosts::Load();
    tables.munitions = GameDataMunitions::Load();
    tables.achievements = GameDataAchievements::Load();
    return tables;
}

}  // namespace game
