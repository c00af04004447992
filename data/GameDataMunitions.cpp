/*
 * Builds the munitions table from JSON text, keeping the rows in file order because a row's
 * position is its munition level. The value stored for each munition is twice the number in the
 * file, and the two thresholds are read as big numbers.
 */
#include "data/GameDataMunitions.h"

#include <cmath>
#include <utility>

#include "data/GameDataReader.h"
#include "engine/storage/TextAssets.h"

namespace game {

std::unique_ptr<GameDataMunitions> GameDataMunitions::Load() {
    return LoadFromText(engine::TextAssets::Load(AssetPath), AssetPath);
}

std::unique_ptr<GameDataMunitions> GameDataMunitions::LoadFromText(const std::string& text,
                                                                   const std::string& asset) {
    const GameDataReader reader(asset, text);
    auto table = std::make_unique<GameDataMunitions>();
    reader.root().ForEachIndexed([&](int, const GameDataReader::Entry& record) {
        auto item = std::make_unique<MunitionItem>();
        item->title = record.Text("title");
        item->description = record.Text("desc");
        // The earnings of every worker: a negative value would make them cost money.
        item->value = 2.0 * record.Real("value", GameDataReader::Sign::NotNegative);
        // The file's 1.5 is held as 3.0. A finite 1e308 doubles to infinity, so the check has to
        // follow the multiplication.
        if (!std::isfinite(item->value)) {
            record.Fault("value", "twice the number is beyond the range of numbers");
        }
        item->discover = record.BigNumberText("discover", GameDataReader::Sign::NotNegative);
        item->upgrade = record.BigNumberText("upgrade", GameDataReader::Sign::NotNegative);
        // No row is skipped, which keeps position and level equal; inserting a row in the file
        // shifts the level of those after it.
        table->items.push_back(std::move(item));
    });
    // The game always plays one munition, starting with row 0.
    if (table->items.empty()) {
        // Stopping here guarantees that a loaded table has an items[0].
        reader.Fault("", "the table is empty: it has no munition");
    }
    return table;
}

}  // namespace game
