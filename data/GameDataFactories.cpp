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
        item->capacity = record.Integer("cap");
        item->costs = record.BigNumberList("costs");
        table->items.push_back(std::move(item));
    });
    return table;
}

}  // namespace game
