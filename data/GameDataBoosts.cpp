/*
 * Builds the boosts table from JSON text, one BoostItem per row, with words mapped to BoostType on
 * the way. Rows marked as ignored go through the same reading and checks as the others and are
 * dropped only at the end, so a mistake in one still stops the load.
 */
#include "data/GameDataBoosts.h"

#include <string_view>
#include <utility>

#include "core/FormatError.h"
#include "data/GameDataReader.h"
#include "engine/storage/TextAssets.h"

namespace game {

namespace {

constexpr std::pair<std::string_view, BoostType> BoostTypeWords[] = {
    {"hold_to_hire", BoostType::HoldToHire},
    {"ignore", BoostType::Ignore},
    {"valuation", BoostType::Valuation},
    {"recruitment_rate", BoostType::RecruitmentRate},
    {"factory_add", BoostType::FactoryAdd},
    {"factory_costs", BoostType::FactoryCostsSaving},
    {"research_costs", BoostType::ResearchCostsSaving},
    {"drone_reward", BoostType::DroneRewards},
};

}  // namespace

BoostType GameDataBoosts::GetBoostTypeValue(const std::string& type) {
    if (auto value = LookUpWord(BoostTypeWords, type)) {
        return *value;
    }
    // Unknown words are an error; a row is left out only by the explicit word "ignore".
    throw FormatError("Boost type string '" + type + "' is invalid");
}

std::unique_ptr<GameDataBoosts> GameDataBoosts::Load() {
    return LoadFromText(engine::TextAssets::Load(AssetPath), AssetPath);
}

std::unique_ptr<GameDataBoosts> GameDataBoosts::LoadFromText(const std::string& text,
                                                             const std::string& asset) {
    const GameDataReader reader(asset, text);
    auto table = std::make_unique<GameDataBoosts>();
    reader.root().ForEachIndexed([&](int, const GameDataReader::Entry& record) {
        auto item = std::make_unique<BoostItem>();
        item->title = record.Text("title");
        item->description = record.Text("desc");
        item->type = record.Word("type", &GetBoostTypeValue);
        // A bonus or saving per level; a negative saving divides prices by zero or less.
        item->value = record.DecimalText("value", GameDataReader::Sign::NotNegative);
        // The length of this list sets how many levels can be bought: three prices make levels()
        // return 3. A price of 0 is accepted.
        item->costs = record.IntegerList("costs", GameDataReader::Sign::NotNegative);
        // Dropped rows leave no gap, so a position in the list can differ from the row in the
        // file: with row 1 ignored, row 2 lands at position 1.
        if (item->type != BoostType::Ignore) {
            table->items.push_back(std::move(item));
        }
    });
    // Tests the rows of the file rather than the kept items, so a table holding nothing but
    // ignored rows loads with an empty list.
    if (reader.root().value().empty()) {
        reader.Fault("", "the table is empty: it has no boost");
    }
    return table;
}

}  // namespace game
