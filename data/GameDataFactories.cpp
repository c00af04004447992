/*
 * Builds the factory level table from JSON text, one item per row. The reader visits rows by
 * number whatever their order in the file, so a row's position in the list is its level.
 */
#include "data/GameDataFactories.h"

#include <utility>

#include "data/GameDataReader.h"
#include "engine/storage/TextAssets.h"

namespace game {

std::unique_ptr<GameDataFactories> GameDataFactories::Load() {
    return LoadFromText(engine::TextAssets::Load(AssetPath), AssetPath);
}

std::unique_ptr<GameDataFactories> GameDataFactories::LoadFromText(const std::string& text,
                                                                   const std::string& asset) {
    const GameDataReader reader(asset, text);
    auto table = std::make_unique<GameDataFactories>();
    reader.root().ForEachIndexed([&](int, const GameDataReader::Entry& record) {
        auto item = std::make_unique<FactoryItem>();
        item->title = record.Text("title");
        item->capacity = record.Integer("cap", GameDataReader::Sign::NotNegative);
        // Prices may be JSON strings or numbers, and 0 is allowed. List order matters, since the
        // position is the factory number.
        item->costs = record.BigNumberList("costs", GameDataReader::Sign::NotNegative);
        table->items.push_back(std::move(item));
    });
    // A factory is built at level 0, so the game cannot run without that row.
    if (table->items.empty()) {
        reader.Fault("", "the table is empty: it has no factory level");
    }
    return table;
}

}  // namespace game
