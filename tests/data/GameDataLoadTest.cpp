/*
 * Feeds short JSON texts to the loaders of five game tables and checks either the table that comes
 * out or the exception that stops the load. Small builders write one record each with valid
 * defaults, so a case spells out just the field it is about, and the Loader wrappers let cases for
 * different tables share one list and one loop. Failures are judged by exception type, by the
 * place named (asset, then a path of keys such as 0/0/costs/1) and by the wording. The last tests
 * leave the texts behind: they load real assets from the text root, which is shared by the whole
 * program, compare factory prices with the number of factories, and copy a set of tables.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/FormatError.h"
#include "data/GameDataAchievements.h"
#include "data/GameDataBoosts.h"
#include "data/GameDataError.h"
#include "data/GameDataFactories.h"
#include "data/GameDataMunitions.h"
#include "data/GameDataReader.h"
#include "data/GameDataResearch.h"
#include "data/GameDataTables.h"
#include "engine/storage/TempFolder.h"
#include "engine/storage/TextAssets.h"

using namespace game;

namespace {

// A research record in the file's form; `value` and `costs` are written as given.
std::string Research(const std::string& effect, const std::string& type,
                     const std::string& value = "\"0.1\"",
                     const std::string& costs = "[\"10\", \"20\"]") {
    // The effect and type get their quotes here, so a case can vary just the word inside them. The
    // value and costs must bring their own: "\"0.1\"" becomes a JSON string, while "0.1" becomes a
    // JSON number, which the shape test uses to provoke a type error.
    return R"({"title": "T", "desc": "D {0}", "effect": ")" + effect + R"(", "type": ")" + type +
           R"(", "value": )" + value + R"(, "costs": )" + costs + "}";
}

// Costs come before the value here, the other way round from Research. Both are plain strings, so
// arguments in the wrong order still compile and just produce a record that fails to load. Boost
// prices are whole numbers, while the value is a decimal written as text.
std::string Boost(const std::string& type, const std::string& costs = "[10, 20]",
                  const std::string& value = "\"0.25\"") {
    return R"({"title": "B", "desc": "D {0}", "type": ")" + type + R"(", "value": )" + value +
           R"(, "costs": )" + costs + "}";
}

// The cap is inserted bare, so the caller's text decides its JSON kind: 20 is an integer, 20.0 a
// floating-point number and "\"20\"" a string. Of these three the loader takes the integer alone.
std::string Factory(const std::string& cap = "20", const std::string& costs = "[\"10\"]") {
    return R"({"title": "F", "cap": )" + cap + R"(, "costs": )" + costs + "}";
}

// Unlike the research and boost values, a munition's value is a bare JSON number, and quoting it
// is an error. The discover text stays at 10K in every record, so cases can vary the value and the
// upgrade only.
std::string Munition(const std::string& value = "1.5", const std::string& upgrade = "\"1M\"") {
    return R"({"title": "M", "desc": "D", "value": )" + value +
           R"(, "discover": "10K", "upgrade": )" + upgrade + "}";
}

// The arguments run type, reward type, value, reward, which is not the order of the keys in the
// record. The value must be a bare integer, and the reward brings its own quotes because it may
// carry a suffix such as 1.5K.
std::string Achievement(const std::string& type = "workers_count",
                        const std::string& rtype = "gold", const std::string& value = "50",
                        const std::string& reward = "\"25\"") {
    return R"({"title": "A", "desc": "Have {0}", "value": )" + value + R"(, "type": ")" + type +
           R"(", "reward": )" + reward + R"(, "rtype": ")" + rtype + "\"}";
}

// Gives a complete table for every kind but research. Research has tiers above its records, so
// there the result is a single tier and the caller wraps it once more, which is why research
// faults have paths like 0/0/effect and the others 0/type.
std::string One(const std::string& record) {
    return "{\"0\": " + record + "}";
}

// Loads the text with one table's loader and discards the table.
using Loader = std::function<void(const std::string&)>;
const Loader LoadResearch = [](const std::string& t) { GameDataResearch::LoadFromText(t); };
const Loader LoadFactories = [](const std::string& t) { GameDataFactories::LoadFromText(t); };
const Loader LoadBoosts = [](const std::string& t) { GameDataBoosts::LoadFromText(t); };
const Loader LoadMunitions = [](const std::string& t) { GameDataMunitions::LoadFromText(t); };
const Loader LoadAchievements = [](const std::string& t) { GameDataAchievements::LoadFromText(t); };

}  // namespace

// Tier 1 is written before tier 0, and record 1 of tier 0 before record 0. The expected sequence
// 0/0, 0/1, 1/0 can therefore come only from the keys and not from the position in the text.
TEST(GameDataResearch, LoadsTiersInIndexOrderWhateverTheFileOrder) {
    const std::string text = R"({
        "1": {"0": )" + Research("exporter", "value", "\"0.05\"") +
                             R"(},
        "0": {"1": )" + Research("worker", "rate") +
                             R"(,
              "0": {"title": "Drills", "desc": "Faster by {0}", "effect": "factory",
                    "type": "temp_value", "value": "0.5", "costs": ["10", 25, "1.5K"],
                    "comment": "keys not listed are ignored"}}
    })";
    auto table = GameDataResearch::LoadFromText(text);
    ASSERT_EQ(table->items.size(), 3u);
    const ResearchItem& first = *table->items[0];
    EXPECT_EQ(first.title, "Drills");
    EXPECT_EQ(first.description, "Faster by {0}");
    EXPECT_EQ(first.effect, ResearchEffect::Factory);
    EXPECT_EQ(first.type, ResearchEffectType::TempValue);
    EXPECT_EQ(first.value, 0.5);
    EXPECT_EQ(first.tier, 0);
    EXPECT_EQ(first.currentLevel, 0);
    ASSERT_EQ(first.levels(), 3);
    // One list mixes the accepted ways to write a price: the text 10, the bare integer 25 and a
    // text with a suffix, where K stands for a thousand and 1.5K gives 1.5 * 1000 = 1500.
    EXPECT_EQ(static_cast<double>(first.costs[0]), 10.0);
    EXPECT_EQ(static_cast<double>(first.costs[1]), 25.0);
    EXPECT_EQ(static_cast<double>(first.costs[2]), 1500.0);
    EXPECT_EQ(table->items[1]->effect, ResearchEffect::Worker);
    EXPECT_EQ(table->items[1]->tier, 0);
    EXPECT_EQ(table->items[2]->effect, ResearchEffect::Exporter);
    EXPECT_EQ(table->items[2]->tier, 1);
    // An exact comparison works although 0.05 has no exact binary form: the text in the file and
    // the literal here must both round to the same nearest double. A field of type float would
    // fail this check.
    EXPECT_EQ(table->items[2]->value, 0.05);
    // Each tier of the file gets an entry, and it starts as false because no level has been bought
    // yet.
    EXPECT_EQ(table->tierCompletion, (std::map<std::int32_t, bool>{{0, false}, {1, false}}));
}

// The kept record has the key 0/1 in the file but sits at items[0], since the ignored one before
// it is dropped. A position in items is thus not the key from the file, and code must not use one
// for the other.
TEST(GameDataResearch, IgnoredRecordsTakeNoIndexButTheirTierKeepsItsEntry) {
    const std::string text = R"({
        "0": {"0": )" + Research("ignore", "slot") +
                             R"(, "1": )" + Research("recruitment", "cap", "\"5\"") + R"(},
        "1": {"0": )" + Research("ignore", "rate") +
                             R"(},
        "2": {}
    })";
    auto table = GameDataResearch::LoadFromText(text);
    ASSERT_EQ(table->items.size(), 1u);
    EXPECT_EQ(table->items[0]->effect, ResearchEffect::Recruitment);
    EXPECT_EQ(table->items[0]->value, 5.0);
    EXPECT_EQ(table->tierCompletion.size(), 3u);
    // Tier 1 lost its only record and still reads as incomplete after the load. Having no items
    // does not by itself set the flag; for the empty tier 2 the test asks for a recalculation
    // first and then expects true.
    EXPECT_FALSE(table->IsResearchTierComplete(1));
    table->RecalcTierCompletion(2);  // an empty tier has nothing incomplete
    EXPECT_TRUE(table->IsResearchTierComplete(2));
}

TEST(GameDataBoosts, LoadsRowsAndDropsIgnoredOnes) {
    const std::string text = "{\"0\": " + Boost("drone_reward", "[15, 30, 60]") +
                             ", \"1\": " + Boost("ignore") +
                             ", \"2\": " + Boost("hold_to_hire", "[]", "\"1\"") + "}";
    auto table = GameDataBoosts::LoadFromText(text);
    ASSERT_EQ(table->items.size(), 2u);
    const BoostItem& first = *table->items[0];
    EXPECT_EQ(first.title, "B");
    EXPECT_EQ(first.description, "D {0}");
    EXPECT_EQ(first.type, BoostType::DroneRewards);
    EXPECT_EQ(first.value, 0.25);
    EXPECT_EQ(first.costs, (std::vector<std::int32_t>{15, 30, 60}));
    // The row with key 2 moves up to index 1 because the ignored row between the two leaves no
    // gap.
    EXPECT_EQ(table->items[1]->type, BoostType::HoldToHire);
    // An empty price list is valid for a boost. The level count follows the number of prices, so
    // this boost has nothing to buy.
    EXPECT_EQ(table->items[1]->levels(), 0);
}

TEST(GameDataFactories, LoadsOneRowPerLevel) {
    auto table =
        GameDataFactories::LoadFromText("{\"0\": " + Factory("20", "[\"10\", \"300\"]") +
                                        ", \"1\": " + Factory("30", "[60, \"2.5K\"]") + "}");
    ASSERT_EQ(table->items.size(), 2u);
    EXPECT_EQ(table->items[0]->title, "F");
    EXPECT_EQ(table->items[0]->capacity, 20);
    EXPECT_EQ(table->items[1]->capacity, 30);
    // The level count is the number of prices in the row, here the bare integer 60 and the text
    // 2.5K, which is 2500.
    ASSERT_EQ(table->items[1]->levels(), 2);
    EXPECT_EQ(static_cast<double>(table->items[1]->costs[0]), 60.0);
    EXPECT_EQ(static_cast<double>(table->items[1]->costs[1]), 2500.0);
}

// A real may be written as a JSON integer too: 12 is the real 12.
TEST(GameDataMunitions, ValueIsTwiceTheFileNumber) {
    // The four values reach the loader as different JSON kinds: 1.5 and 6e0 are floating-point
    // numbers, 12 is an integer, and the last one is too big for 64 bits, so the JSON reader keeps
    // it as floating-point. Each must be read as a real and then doubled: 3, 12, 24 and 2e20.
    auto table = GameDataMunitions::LoadFromText(
        "{\"0\": " + Munition("1.5") + ", \"1\": " + Munition("6e0", "\"2.5B\"") +
        ", \"2\": " + Munition("12") + ", \"3\": " + Munition("100000000000000000000") + "}");
    ASSERT_EQ(table->items.size(), 4u);
    EXPECT_EQ(table->items[2]->value, 24.0);
    EXPECT_EQ(table->items[3]->value, 2e20);
    const MunitionItem& first = *table->items[0];
    EXPECT_EQ(first.title, "M");
    EXPECT_EQ(first.description, "D");
    EXPECT_EQ(first.value, 3.0);
    // The suffixes scale by powers of a thousand: 10K is 10 * 1000, 1M is a million and 2.5B is
    // 2.5 * 1e9. Unlike the value, these amounts are not doubled.
    EXPECT_EQ(static_cast<double>(first.discover), 10000.0);
    EXPECT_EQ(static_cast<double>(first.upgrade), 1e6);
    EXPECT_EQ(table->items[1]->value, 12.0);
    EXPECT_EQ(static_cast<double>(table->items[1]->upgrade), 2.5e9);
}

// Key 1 is written first, yet its record must end up second and carry the number 1, so both the
// position and the number follow the key. The two records differ in type, target, reward and
// reward type, so rows in the wrong order would show.
TEST(GameDataAchievements, NumbersRowsByIndexAndStartsLocked) {
    auto table = GameDataAchievements::LoadFromText(
        "{\"1\": " + Achievement("earn_rate", "credits", "1000", "\"1.5K\"") +
        ", \"0\": " + Achievement() + "}");
    ASSERT_EQ(table->items.size(), 2u);
    const AchievementItem& first = *table->items[0];
    EXPECT_EQ(first.number, 0);
    EXPECT_FALSE(first.unlocked);
    EXPECT_FALSE(first.collected);
    EXPECT_EQ(first.title, "A");
    EXPECT_EQ(first.description, "Have {0}");
    EXPECT_EQ(first.value, 50);
    EXPECT_EQ(first.type, AchievementType::WorkersCount);
    EXPECT_EQ(static_cast<double>(first.reward), 25.0);
    EXPECT_EQ(first.rewardType, AchievementReward::Gold);
    EXPECT_EQ(table->items[1]->number, 1);
    EXPECT_EQ(table->items[1]->type, AchievementType::EarnRate);
    EXPECT_EQ(table->items[1]->rewardType, AchievementReward::Credits);
    EXPECT_EQ(static_cast<double>(table->items[1]->reward), 1500.0);
}

// Calls the lookups directly, so a wrong pair is reported by its word and not as an odd field in
// some table. The words of the files are not always the enumerator names: cap means Capacity and
// factory_costs means FactoryCostsSaving. The pairs are listed by hand, so a new word needs a row
// here; nothing in the test notices one that is absent.
TEST(GameDataWords, EveryWordMapsToItsValue) {
    const std::vector<std::pair<std::string, ResearchEffect>> effects = {
        {"recruitment", ResearchEffect::Recruitment},
        {"factory", ResearchEffect::Factory},
        {"exporter", ResearchEffect::Exporter},
        {"worker", ResearchEffect::Worker},
        {"ignore", ResearchEffect::Ignore}};
    for (const auto& [word, value] : effects) {
        EXPECT_EQ(GameDataResearch::GetResearchEffectValue(word), value) << word;
    }
    const std::vector<std::pair<std::string, ResearchEffectType>> types = {
        {"rate", ResearchEffectType::Rate},    {"value", ResearchEffectType::Value},
        {"cap", ResearchEffectType::Capacity}, {"temp_value", ResearchEffectType::TempValue},
        {"add", ResearchEffectType::Add},      {"slot", ResearchEffectType::Slot}};
    for (const auto& [word, value] : types) {
        EXPECT_EQ(GameDataResearch::GetResearchEffectTypeValue(word), value) << word;
    }
    const std::vector<std::pair<std::string, BoostType>> boosts = {
        {"hold_to_hire", BoostType::HoldToHire},
        {"ignore", BoostType::Ignore},
        {"valuation", BoostType::Valuation},
        {"recruitment_rate", BoostType::RecruitmentRate},
        {"factory_add", BoostType::FactoryAdd},
        {"factory_costs", BoostType::FactoryCostsSaving},
        {"research_costs", BoostType::ResearchCostsSaving},
        {"drone_reward", BoostType::DroneRewards}};
    for (const auto& [word, value] : boosts) {
        EXPECT_EQ(GameDataBoosts::GetBoostTypeValue(word), value) << word;
    }
    const std::vector<std::pair<std::string, AchievementType>> measures = {
        {"workers_count", AchievementType::WorkersCount},
        {"workers_cap", AchievementType::WorkersCap},
        {"researched_count", AchievementType::ResearchedCount},
        {"earn_rate", AchievementType::EarnRate},
        {"munition_level", AchievementType::MunitionLevel},
        {"drones_killed", AchievementType::DronesKilled}};
    for (const auto& [word, value] : measures) {
        EXPECT_EQ(GameDataAchievements::GetAchievementTypeValue(word), value) << word;
    }
    EXPECT_EQ(GameDataAchievements::GetAchievementRewardTypeValue("credits"),
              AchievementReward::Credits);
    EXPECT_EQ(GameDataAchievements::GetAchievementRewardTypeValue("gold"), AchievementReward::Gold);
}

// A word outside its table stops the load with the format error of that table, followed by
// the table, the record and the key.
TEST(GameDataWords, UnknownWordsStopTheLoadWithTheirMessageAndPlace) {
    struct Case {
        Loader load;
        std::string text;
        std::string message;
        std::string where;
    };
    // Words must match exactly, including case and spaces, so both 'Factory' and 'factory ' fail.
    // The word 'capacity' fails too, though it resembles the enumerator, because the files write
    // cap.
    const std::vector<Case> cases = {
        {LoadResearch, "{\"0\": " + One(Research("Factory", "rate")) + "}",
         "Research effect string 'Factory' is invalid", "GameData/research at 0/0/effect"},
        {LoadResearch, "{\"0\": " + One(Research("factory ", "rate")) + "}",
         "Research effect string 'factory ' is invalid", "GameData/research at 0/0/effect"},
        {LoadResearch, "{\"0\": " + One(Research("factory", "capacity")) + "}",
         "Research effect type string 'capacity' is invalid", "GameData/research at 0/0/type"},
        // An ignored record is still read in full.
        {LoadResearch, "{\"0\": " + One(Research("ignore", "bogus")) + "}",
         "Research effect type string 'bogus' is invalid", "GameData/research at 0/0/type"},
        {LoadBoosts, "{\"0\": " + Boost("valuation") + ", \"1\": " + Boost("no_such_type") + "}",
         "Boost type string 'no_such_type' is invalid", "GameData/boosts at 1/type"},
        {LoadBoosts, One(Boost("")), "Boost type string '' is invalid",
         "GameData/boosts at 0/type"},
        {LoadAchievements, One(Achievement("workers")),
         "Achievement type string 'workers' is invalid", "GameData/achievements at 0/type"},
        {LoadAchievements, One(Achievement("workers_count", "diamonds")),
         "Achievement reward type string 'diamonds' is invalid",
         "GameData/achievements at 0/rtype"},
    };
    for (const Case& c : cases) {
        try {
            c.load(c.text);
            // Reached only when the load raises nothing. Without this line a loader that accepts a
            // bad word would pass the case unnoticed.
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const FormatError& error) {
            // The whole text is compared, so the wording and the suffix are both fixed. For the
            // second boost row it reads: Boost type string 'no_such_type' is invalid (in
            // GameData/boosts at 1/type).
            EXPECT_EQ(std::string(error.what()), c.message + " (in " + c.where + ")");
        }
    }
    // The lookups themselves raise the bare message, which names no table.
    EXPECT_THROW(
        {
            try {
                GameDataBoosts::GetBoostTypeValue("x");
            } catch (const FormatError& error) {
                EXPECT_EQ(std::string(error.what()), "Boost type string 'x' is invalid");
                // The inner catch exists to check the text. It must raise the exception again,
                // because EXPECT_THROW would otherwise see a statement that ends normally and
                // fail.
                throw;
            }
        },
        FormatError);
}

// Shape faults carry the JSON reader's text, the asset and the place of the fault.
TEST(GameDataShape, FaultsNameTheReaderTextTheAssetAndTheKey) {
    struct Case {
        Loader load;
        std::string text;
        std::string asset;
        std::string location;
        std::string readerText;
    };
    const std::string goodTier = One(Research("factory", "rate"));
    // A table with the keys 0 and 2 is reported as lacking key 1, not as having a stray 2. The
    // location goes as deep as the reader got: empty for the whole text, 0/0/title for a record
    // that is an array, as the title is asked for first. A list entry of the wrong kind or size is
    // reported at the list, so [10, 2.5] gives 0/costs without an index. A whole number written as
    // 20.0 does not count as an integer.
    const std::vector<Case> cases = {
        {LoadResearch, "{\"0\": " + goodTier + ", \"2\": " + goodTier + "}", "GameData/research",
         "1", "key '1' not found"},
        {LoadResearch, "[" + goodTier + "]", "GameData/research", "",
         "type must be object, but is array"},
        {LoadResearch, "{\"0\": \"tier\"}", "GameData/research", "0",
         "type must be object, but is string"},
        {LoadResearch, "{\"0\": {\"0\": [1]}}", "GameData/research", "0/0/title",
         "cannot use at() with array"},
        {LoadResearch, "{\"0\": " + One(Research("factory", "rate", "0.1")) + "}",
         "GameData/research", "0/0/value", "type must be string, but is number"},
        {LoadResearch, "{\"0\": " + One(Research("factory", "rate", "\"0.1\"", "\"10\"")) + "}",
         "GameData/research", "0/0/costs", "type must be array, but is string"},
        {LoadResearch, "{\"0\": " + One(Research("factory", "rate", "\"0.1\"", "[true]")) + "}",
         "GameData/research", "0/0/costs", "type must be string or number, but is boolean"},
        {LoadResearch, "{\"0\": {\"0\": {\"title\": \"T\", \"desc\": \"D\"}}}", "GameData/research",
         "0/0/effect", "key 'effect' not found"},
        {LoadFactories, One(Factory("\"20\"")), "GameData/factories", "0/cap",
         "type must be an integer, but is string"},
        {LoadFactories, One(Factory("20.0")), "GameData/factories", "0/cap",
         "type must be an integer, but is number 20.0"},
        {LoadFactories, One(Factory("3000000000")), "GameData/factories", "0/cap",
         "integer 3000000000 does not fit in 32 bits"},
        {LoadBoosts, One(Boost("valuation", "[10, 2.5]")), "GameData/boosts", "0/costs",
         "type must be an integer, but is number 2.5"},
        {LoadBoosts, One(Boost("valuation", "{}")), "GameData/boosts", "0/costs",
         "type must be array, but is object"},
        {LoadMunitions, One(Munition("\"3\"")), "GameData/munitions", "0/value",
         "type must be a number, but is string"},
        {LoadMunitions, One(Munition("1.5", "1000000")), "GameData/munitions", "0/upgrade",
         "type must be string, but is number"},
        // Integers beyond 64 bits, which the JSON reader keeps as floating-point numbers.
        {LoadFactories, One(Factory("100000000000000000000")), "GameData/factories", "0/cap",
         "integer 100000000000000000000 does not fit in 32 bits"},
        {LoadBoosts, One(Boost("valuation", "[10, 100000000000000000000]")), "GameData/boosts",
         "0/costs", "integer 100000000000000000000 does not fit in 32 bits"},
        {LoadAchievements, One(Achievement("workers_count", "gold", "50.5")),
         "GameData/achievements", "0/value", "type must be an integer, but is number 50.5"},
        {LoadAchievements, "{\"0\": " + Achievement() + ",}", "GameData/achievements", "",
         "parse_error"},
    };
    for (const Case& c : cases) {
        try {
            c.load(c.text);
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const GameDataError& error) {
            const std::string message = error.what();
            EXPECT_EQ(error.asset(), c.asset) << message;
            EXPECT_EQ(error.location(), c.location) << message;
            // The message is searched and not compared in full, because the JSON library puts its
            // own prefix with an error number around the part that matters here.
            EXPECT_NE(message.find(c.readerText), std::string::npos) << message;
            EXPECT_NE(message.find("[json.exception."), std::string::npos) << message;
            EXPECT_NE(message.find(c.asset), std::string::npos) << message;
        }
    }
}

// The parser's own message comes first, then the table and the key it was read from.
TEST(GameDataNumbers, UnknownBigNumberSuffixesRaiseTheFormatErrorAtTheirKey) {
    struct Case {
        Loader load;
        std::string text;
        std::string where;
    };
    // Suffixes are case-sensitive and must follow the digits directly: 5k and 1 M fail where 5K
    // and 1M would load. Here the path does include the index of the price, as in 0/0/costs/1,
    // unlike the type faults of list entries above.
    const std::vector<Case> cases = {
        {LoadResearch,
         "{\"0\": " + One(Research("factory", "rate", "\"0.1\"", "[\"1\", \"5k\"]")) + "}",
         " (in GameData/research at 0/0/costs/1)"},
        {LoadFactories, One(Factory("20", "[\"12Q\"]")), " (in GameData/factories at 0/costs/0)"},
        {LoadMunitions, One(Munition("1.5", "\"1 M\"")), " (in GameData/munitions at 0/upgrade)"},
        {LoadAchievements, One(Achievement("workers_count", "gold", "5", "\"25 gold\"")),
         " (in GameData/achievements at 0/reward)"},
    };
    for (const Case& c : cases) {
        try {
            c.load(c.text);
            ADD_FAILURE() << "loaded: " << c.text;
        } catch (const FormatError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Input string was not in a correct format" + c.where);
        }
    }
    // A research value is a plain decimal and not a big number, so it fails with another exception
    // type. Standard conversions such as strtod accept the text nan, and a NaN is never less than
    // zero, so a range check alone would let it through.
    try {
        LoadResearch("{\"0\": " + One(Research("factory", "rate", "\"nan\"")) + "}");
        ADD_FAILURE() << "loaded";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  "'nan' is not a number (in GameData/research at 0/0/value)");
    }
}

TEST(GameDataNumbers, DecimalTextsThatAreNoNumbersStopTheLoad) {
    // Several of these begin with a valid number: a conversion that stops at the first odd
    // character would read 0,1 as 0, 1.2.3 as 1.2 and 5% as 5. The text with a leading space is
    // one that strtod would accept. The entire text has to be the number.
    for (const char* value : {"ten", "0,1", "", " 1", "1.2.3", "5%"}) {
        const std::string text =
            "{\"0\": " + One(Research("factory", "rate", std::string("\"") + value + "\"")) + "}";
        EXPECT_THROW(LoadResearch(text), std::invalid_argument) << value;
    }
    EXPECT_THROW(LoadBoosts(One(Boost("valuation", "[10]", "\"1/4\""))), std::invalid_argument);
    // Exponents are allowed in decimal texts: 2.5e-1 is 0.25.
    EXPECT_EQ(GameDataBoosts::LoadFromText(One(Boost("valuation", "[10]", "\"2.5e-1\"")))
                  ->items[0]
                  ->value,
              0.25);
}

TEST(GameDataAssets, LoadReadsTheAssetUnderTheRootAndGivesFreshTables) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "GameData");
    // The stream is a temporary that is destroyed at the end of this statement, which flushes and
    // closes the file before Load reads it.
    std::ofstream(folder.path() / "GameData" / "boosts.json")
        << One(Boost("valuation", "[10, 20]"));
    engine::TextAssets::SetRoot(folder.path());
    auto first = GameDataBoosts::Load();
    // Changes the first table before loading the second one. Had the two shared their records, the
    // second would show level 1 instead of 0.
    first->items[0]->IncrementLevel();
    auto second = GameDataBoosts::Load();
    ASSERT_EQ(second->items.size(), 1u);
    EXPECT_EQ(second->items[0]->currentLevel, 0);
    // No research file was written under this root, and an absent asset has an exception type of
    // its own.
    EXPECT_THROW(GameDataResearch::Load(), engine::AssetNotFoundError);
    // The root outlives this test but the folder object does not, so the root must not keep
    // pointing there. The later tests that load the shipped tables set no root themselves.
    engine::TextAssets::SetRoot({});
}

// Values that would break the economy are refused where they stand, naming the table, the
// record and the key; so are tables with nothing in them and tables of a shape no loader reads.
TEST(GameDataRanges, NonFiniteNegativeEmptyAndOddlyShapedTablesAreRefused) {
    struct Case {
        const char* name;
        Loader load;
        std::string text;
        std::string location;
        std::string problem;
    };
    // Wraps one record in a tier and the tier in a table, so every location built from it starts
    // with 0/0.
    const auto research = [](const std::string& value, const std::string& costs) {
        return "{\"0\": " + One(Research("factory", "rate", value, costs)) + "}";
    };
    // A double ends near 1.8e308, so 1e999 is infinite at once, while 1.5e308 is finite and only
    // its double, 3e308, is not; the check has to come after the doubling. Prices, rewards, values
    // and capacities are refused below zero, but an achievement target must be above zero, so 0
    // fails there as well. Both -12 and -12.0 are tried because they are different JSON kinds, and
    // the message quotes each as written. The deeply nested text must end in an ordinary error at
    // the depth limit.
    const std::vector<Case> cases = {
        {"an infinite research value", LoadResearch, research("\"1e999\"", "[\"1\"]"), "0/0/value",
         "'1e999' is beyond the range of numbers"},
        {"an infinite price", LoadResearch, research("\"0.1\"", "[\"1\", \"1e999\"]"),
         "0/0/costs/1", "'1e999' is beyond the range of numbers"},
        {"a munition value that doubles to infinity", LoadMunitions, One(Munition("1.5e308")),
         "0/value", "twice the number is beyond the range of numbers"},
        {"a negative research price", LoadResearch, research("\"0.1\"", "[-5]"), "0/0/costs/0",
         "'-5' is below zero"},
        {"a negative factory price", LoadFactories, One(Factory("20", "[\"10\", \"-0.5\"]")),
         "0/costs/1", "'-0.5' is below zero"},
        {"a negative capacity", LoadFactories, One(Factory("-1")), "0/cap", "'-1' is below zero"},
        {"a negative boost price", LoadBoosts, One(Boost("valuation", "[10, -1]")), "0/costs/1",
         "'-1' is below zero"},
        {"a negative reward", LoadAchievements,
         One(Achievement("workers_count", "gold", "50", "\"-25\"")), "0/reward",
         "'-25' is below zero"},
        {"a target of zero", LoadAchievements, One(Achievement("workers_count", "gold", "0")),
         "0/value", "'0' is not above zero"},
        {"a negative target", LoadAchievements, One(Achievement("workers_count", "gold", "-3")),
         "0/value", "'-3' is not above zero"},
        {"a negative munition value", LoadMunitions,
         "{\"0\": " + Munition("1.5") + ", \"1\": " + Munition("-12.0") + "}", "1/value",
         "'-12.0' is below zero"},
        {"a negative munition value written as an integer", LoadMunitions, One(Munition("-12")),
         "0/value", "'-12' is below zero"},
        {"a negative valuation to upgrade", LoadMunitions, One(Munition("1.5", "\"-5\"")),
         "0/upgrade", "'-5' is below zero"},
        {"a negative research value", LoadResearch, research("\"-0.1\"", "[\"1\"]"), "0/0/value",
         "'-0.1' is below zero"},
        {"a negative boost value", LoadBoosts, One(Boost("valuation", "[10]", "\"-1\"")), "0/value",
         "'-1' is below zero"},
        {"no research", LoadResearch, "{}", "", "the table is empty: it has no research tier"},
        {"no factory level", LoadFactories, "{}", "",
         "the table is empty: it has no factory level"},
        {"no boost", LoadBoosts, "{}", "", "the table is empty: it has no boost"},
        {"no munition", LoadMunitions, "{}", "", "the table is empty: it has no munition"},
        {"no achievement", LoadAchievements, "{}", "", "the table is empty: it has no achievement"},
        {"an extra member", LoadFactories, "{\"0\": " + Factory() + ", \"x\": " + Factory() + "}",
         "", "unexpected member 'x': the members here are numbered \"0\" to \"1\""},
        {"an index with a leading zero", LoadBoosts,
         "{\"0\": " + Boost("valuation") + ", \"01\": " + Boost("valuation") + "}", "",
         "unexpected member '01'"},
        {"nesting far beyond any table", LoadMunitions,
         std::string(60000, '[') + std::string(60000, ']'),
         "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0",
         "the values are nested deeper than 32 levels"},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to every failure in this pass, since many cases share the same
        // location and the same problem text.
        SCOPED_TRACE(c.name);
        try {
            c.load(c.text);
            ADD_FAILURE() << "loaded";
        } catch (const GameDataError& error) {
            EXPECT_EQ(error.location(), c.location) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
    // A table whose every row is ignored is not empty: it is read and holds no row.
    EXPECT_EQ(GameDataBoosts::LoadFromText(One(Boost("ignore")))->items.size(), 0u);
}

// Entry n of a row's "costs" is the price for factory n: a world of three factories needs
// three prices on every row, and a row without them is named with its key.
TEST(GameDataTables, EveryFactoryRowNeedsAPriceForEachFactoryOfTheWorld) {
    const auto table = GameDataFactories::LoadFromText("{\"0\": " + Factory("20", "[1, 2, 3]") +
                                                       ", \"1\": " + Factory("30", "[4, 5]") +
                                                       ", \"2\": " + Factory("40", "[]") + "}");
    // With no factories no price is needed, so even the row with an empty list is accepted.
    EXPECT_NO_THROW(CheckFactoryPrices(*table, 0));
    struct Case {
        int factoryCount;
        std::string location;
        std::string problem;
    };
    // The rows hold 3, 2 and 0 prices. One factory is covered by rows 0 and 1, so row 2 is named.
    // For three factories rows 1 and 2 are both too short, and the first of them in order is the
    // one reported.
    for (const Case& c : std::vector<Case>{
             {1, "2/costs", "the row has 0 prices, but the world has 1 factory"},
             {3, "1/costs", "the row has 2 prices, but the world has 3 factories"},
         }) {
        try {
            CheckFactoryPrices(*table, c.factoryCount);
            ADD_FAILURE() << "accepted for " << c.factoryCount;
        } catch (const GameDataError& error) {
            EXPECT_EQ(error.asset(), "GameData/factories");
            EXPECT_EQ(error.location(), c.location) << error.what();
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

// A copy is what a second load of the same assets gives: the same records, its own levels.
TEST(GameDataTables, ACopyHasTheSameRecordsAndLevelsOfItsOwn) {
    const GameDataTables shipped = GameDataTables::Load(6);
    // This compiles on a const object because its constness covers the pointers to the tables and
    // not the tables behind them. The level is raised before the copy is made, so the copy has a
    // level to carry over.
    shipped.research->items[0]->IncrementLevel();
    GameDataTables copy = shipped.Copy();
    const GameDataTables again = GameDataTables::Load(6);
    ASSERT_EQ(copy.research->items.size(), again.research->items.size());
    EXPECT_EQ(copy.research->items[0]->currentLevel, 1) << "a copy of the tables as they are";
    // Setting the copy back to 0 must leave the source at 1. That holds only if the records
    // themselves were duplicated and not just the pointers to them.
    copy.research->items[0]->currentLevel = 0;
    EXPECT_EQ(shipped.research->items[0]->currentLevel, 1);
    EXPECT_EQ(copy.research->tierCompletion, again.research->tierCompletion);
    // For research, the size and the last record are compared with a fresh load, which shows a
    // copy that stops early or mixes up the end of the list. The other tables get one of these two
    // checks each.
    EXPECT_EQ(copy.research->items.back()->title, again.research->items.back()->title);
    EXPECT_EQ(copy.factories->items.size(), again.factories->items.size());
    EXPECT_EQ(copy.boosts->items.size(), again.boosts->items.size());
    EXPECT_EQ(copy.munitions->items.back()->value, again.munitions->items.back()->value);
    EXPECT_EQ(copy.achievements->items.back()->number, again.achievements->items.back()->number);
}
