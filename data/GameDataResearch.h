#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ResearchEffect.h"
#include "data/ResearchEffectType.h"
#include "data/ResearchItem.h"

namespace game {

// The research table ("GameData/research"): tiers of research projects, flattened into one
// list in tier order, and which tiers are complete. The root's members are the tiers, each
// an object whose members are the projects. Projects whose effect is "ignore" are read in
// full and left out of the list; their tier keeps its completion entry.
class GameDataResearch {
public:
    static constexpr const char* AssetPath = "GameData/research";

    // Owned here; everyone else holds plain references, stable for the table's life.
    std::vector<std::unique_ptr<ResearchItem>> items;
    // Tier index -> complete; one entry per tier of the file, all false when loaded.
    std::map<std::int32_t, bool> tierCompletion;

    GameDataResearch() = default;
    GameDataResearch(const GameDataResearch&) = delete;
    GameDataResearch& operator=(const GameDataResearch&) = delete;

    // Reads the shipped asset. Faults raise FormatError or GameDataError; nothing partial
    // is returned.
    static std::unique_ptr<GameDataResearch> Load();
    // Reads a table from JSON text; `asset` names it in error messages.
    static std::unique_ptr<GameDataResearch> LoadFromText(const std::string& text,
                                                          const std::string& asset = AssetPath);

    static ResearchEffect GetResearchEffectValue(const std::string& effect);
    static ResearchEffectType GetResearchEffectTypeValue(const std::string& type);

    // Recomputes a tier's entry: complete when every project of the tier is. A tier with
    // no entry is left alone.
    void RecalcTierCompletion(int tier);
    // False for a tier with no entry.
    bool IsResearchTierComplete(int tier) const;
    std::int32_t GetTiersCompleteCount() const;
};

}  // namespace game
