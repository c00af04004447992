/*
 * Builds the achievements table from JSON text, turning each row into an AchievementItem and its
 * two words into enum values. Load fetches the asset and hands its text to LoadFromText, which
 * does the reading. Any fault leaves by exception while the table is still held locally, so the
 * caller receives a complete table or none.
 */
#include "data/GameDataAchievements.h"

#include <string_view>
#include <utility>

#include "core/FormatError.h"
#include "data/GameDataReader.h"
#include "engine/storage/TextAssets.h"

namespace game {

namespace {

// The words accepted in a row's "type". A new type needs an entry here and a case in
// AchievementManager::GetProgress, whose default branch leaves progress at 0.
constexpr std::pair<std::string_view, AchievementType> AchievementTypeWords[] = {
    {"workers_count", AchievementType::WorkersCount},
    {"workers_cap", AchievementType::WorkersCap},
    {"researched_count", AchievementType::ResearchedCount},
    {"earn_rate", AchievementType::EarnRate},
    {"munition_level", AchievementType::MunitionLevel},
    {"drones_killed", AchievementType::DronesKilled},
};

constexpr std::pair<std::string_view, AchievementReward> AchievementRewardWords[] = {
    {"credits", AchievementReward::Credits},
    {"gold", AchievementReward::Gold},
};

}  // namespace

AchievementType GameDataAchievements::GetAchievementTypeValue(const std::string& type) {
    if (auto value = LookUpWord(AchievementTypeWords, type)) {
        return *value;
    }
    // An unknown word stops the load instead of falling back to the item's default type, which
    // would silently measure something else.
    throw FormatError("Achievement type string '" + type + "' is invalid");
}

AchievementReward GameDataAchievements::GetAchievementRewardTypeValue(const std::string& type) {
    if (auto value = LookUpWord(AchievementRewardWords, type)) {
        return *value;
    }
    throw FormatError("Achievement reward type string '" + type + "' is invalid");
}

std::unique_ptr<GameDataAchievements> GameDataAchievements::Load() {
    // The path is passed twice: once to find the asset, once to name it in error messages.
    return LoadFromText(engine::TextAssets::Load(AssetPath), AssetPath);
}

std::unique_ptr<GameDataAchievements> GameDataAchievements::LoadFromText(const std::string& text,
                                                                         const std::string& asset) {
    const GameDataReader reader(asset, text);
    auto table = std::make_unique<GameDataAchievements>();
    reader.root().ForEachIndexed([&](int index, const GameDataReader::Entry& record) {
        auto item = std::make_unique<AchievementItem>();
        // The index equals the item's position in the list, because no row is skipped: the third
        // row gets number 2.
        item->number = index;
        item->title = record.Text("title");
        item->description = record.Text("desc");
        // A target of 0 or less would be reached by nothing at all.
        item->value = record.Integer("value", GameDataReader::Sign::Positive);
        item->type = record.Word("type", &GetAchievementTypeValue);
        // Zero is accepted. For gold, AchievementManager later drops the fraction, so 2.5 pays 2.
        item->reward = record.BigNumberText("reward", GameDataReader::Sign::NotNegative);
        item->rewardType = record.Word("rtype", &GetAchievementRewardTypeValue);
        // The item joins the table only after its fields have been read; until then the local
        // pointer owns it and frees it if a read throws.
        table->items.push_back(std::move(item));
    });
    if (table->items.empty()) {
        reader.Fault("", "the table is empty: it has no achievement");
    }
    return table;
}

}  // namespace game
