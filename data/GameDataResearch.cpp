/*
 * Builds the research table from JSON text and then answers which tiers are complete. Loading
 * walks the tiers and their records in index order, turns effect and type words into enumerators
 * through two word lists, and fills a flat item list plus a flag per tier. Those flags are stored,
 * not computed on demand: after an item's completion changes, RecalcTierCompletion must run for
 * its tier before the two queries reflect it.
 */
#include "data/GameDataResearch.h"

#include <string_view>
#include <utility>

#include "core/FormatError.h"
#include "data/GameDataReader.h"
#include "engine/storage/TextAssets.h"

namespace game {

namespace {

constexpr std::pair<std::string_view, ResearchEffect> EffectWords[] = {
    {"recruitment", ResearchEffect::Recruitment}, {"factory", ResearchEffect::Factory},
    {"exporter", ResearchEffect::Exporter},       {"worker", ResearchEffect::Worker},
    {"ignore", ResearchEffect::Ignore},
};

// The word for Capacity is "cap"; the text "capacity" matches no entry and is rejected.
constexpr std::pair<std::string_view, ResearchEffectType> TypeWords[] = {
    {"rate", ResearchEffectType::Rate},    {"value", ResearchEffectType::Value},
    {"cap", ResearchEffectType::Capacity}, {"temp_value", ResearchEffectType::TempValue},
    {"add", ResearchEffectType::Add},      {"slot", ResearchEffectType::Slot},
};

}  // namespace

ResearchEffect GameDataResearch::GetResearchEffectValue(const std::string& effect) {
    if (auto value = LookUpWord(EffectWords, effect)) {
        return *value;
    }
    // Entry::Word catches this FormatError and appends the asset and key, so the message needs
    // only the bad word.
    throw FormatError("Research effect string '" + effect + "' is invalid");
}

ResearchEffectType GameDataResearch::GetResearchEffectTypeValue(const std::string& type) {
    if (auto value = LookUpWord(TypeWords, type)) {
        return *value;
    }
    throw FormatError("Research effect type string '" + type + "' is invalid");
}

std::unique_ptr<GameDataResearch> GameDataResearch::Load() {
    return LoadFromText(engine::TextAssets::Load(AssetPath), AssetPath);
}

std::unique_ptr<GameDataResearch> GameDataResearch::LoadFromText(const std::string& text,
                                                                 const std::string& asset) {
    const GameDataReader reader(asset, text);
    auto table = std::make_unique<GameDataResearch>();
    reader.root().ForEachIndexed([&](int tier, const GameDataReader::Entry& tierEntry) {
        // Set before the records are read, so a tier whose records are all ignored, or that has
        // none, still gets an entry.
        table->tierCompletion[tier] = false;
        tierEntry.ForEachIndexed([&](int, const GameDataReader::Entry& record) {
            auto item = std::make_unique<ResearchItem>();
            item->tier = tier;
            item->title = record.Text("title");
            item->description = record.Text("desc");
            item->effect = record.Word("effect", &GetResearchEffectValue);
            item->type = record.Word("type", &GetResearchEffectTypeValue);
            // Every effect adds its value per level: a negative one would take away.
            item->value = record.DecimalText("value", GameDataReader::Sign::NotNegative);
            item->costs = record.BigNumberList("costs", GameDataReader::Sign::NotNegative);
            // Tested after all fields are read, so a fault in an ignored record still rejects the
            // table. Skipping shifts positions: if record 1 of three is ignored in tier 0, record
            // 2 becomes items[1].
            if (item->effect != ResearchEffect::Ignore) {
                table->items.push_back(std::move(item));
            }
        });
    });
    // An empty object passes the walk without a visit and is caught here; a root that is not an
    // object has already faulted in ForEachIndexed.
    if (reader.root().value().empty()) {
        reader.Fault("", "the table is empty: it has no research tier");
    }
    return table;
}

void GameDataResearch::RecalcTierCompletion(int tier) {
    auto entry = tierCompletion.find(tier);
    if (entry == tierCompletion.end()) {
        return;
    }
    // Starts true, so a tier with an entry but no listed items counts as complete once
    // recalculated.
    bool complete = true;
    for (const auto& item : items) {
        if (item->tier == tier && !item->IsComplete()) {
            complete = false;
            break;
        }
    }
    entry->second = complete;
}

bool GameDataResearch::IsResearchTierComplete(int tier) const {
    auto entry = tierCompletion.find(tier);
    return entry != tierCompletion.end() && entry->second;
}

std::int32_t GameDataResearch::GetTiersCompleteCount() const {
    std::int32_t count = 0;
    for (const auto& [tier, complete] : tierCompletion) {
        if (complete) {
            ++count;
        }
    }
    return count;
}

}  // namespace game
