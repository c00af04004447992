#include "core/IdleManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ExactNumberText.h"
#include "core/NumberText.h"
#include "data/GoldVault.h"
#include "engine/debug/Log.h"
#include "engine/debug/MessageText.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/StorageError.h"
#include "engine/time/Time.h"
#include "services/GameManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIOfflineEarnings.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

// Saving, restoring and offline earnings. The whole state goes into the player's store as
// one batch, so a save is stored completely or not at all. A restore reads and checks every
// key before it changes anything: a saved game that cannot be read, or that holds a value
// the economy cannot run on, stops with an error that names the key, and nothing is written
// over it. A save never writes what a restore would refuse. After every restore that
// succeeded, once its frame has been shown, the store is accepted (the settings that waited
// for it are written) and its last good copy is written beside it. A save that cannot be
// written is reported and tried again at the next save; the game plays on.
namespace game {

namespace {

// The saved game as one read of the store found it.
using SavedKeys = engine::KeyValueStore::Contents;

constexpr std::int64_t kSaveVersion = 1;
// Offline earnings are paid for at most eight hours away.
constexpr double kOfflineCapSeconds = 28800.0;
// The offline earnings panel only shows after more than five minutes away.
constexpr double kOfflinePanelSeconds = 300.0;

constexpr std::string_view kSaveVersionKey = "save-ver";
constexpr std::string_view kTimestampKey = "timestamp";
constexpr std::string_view kCreditsKey = "credits";
// The credits exactly (ExactNumberText), beside the rounded display form under "credits"
// that older saves hold and older builds read.
constexpr std::string_view kExactCreditsKey = "credits-exact";
constexpr std::string_view kGoldKey = "gold";
constexpr std::string_view kVaultKey = "vault";
constexpr std::string_view kDronesKilledKey = "drones_killed";
constexpr std::string_view kResearchedCountKey = "researched_count";
constexpr std::string_view kTutorialStepKey = "tutorial_step";
constexpr std::string_view kMunitionLevelKey = "m-level";
constexpr std::string_view kResearchLevelPrefix = "r-level-";
constexpr std::string_view kBoostLevelPrefix = "b-level-";
constexpr std::string_view kAchievementUnlockedPrefix = "a-unlocked-";
constexpr std::string_view kAchievementCollectedPrefix = "a-collected-";
constexpr std::string_view kFactoryLevelPrefix = "f-level-";
constexpr std::string_view kFactoryWorkersPrefix = "f-workers-";
// The settings live in the same store and may be written before the first save.
constexpr std::string_view kSettingsKeys[] = {GameManager::kMusicKey, GameManager::kSoundKey,
                                              GameManager::kHapticsKey};

// A prefix followed by a row index or a factory number in plain decimal ("r-level-12"),
// built in one buffer that every key of the prefix reuses.
class IndexedKey {
public:
    explicit IndexedKey(std::string_view prefix) : _text(prefix), _prefixLength(prefix.size()) {}
    const std::string& operator()(std::int64_t index) {
        _text.resize(_prefixLength);
        _text += std::to_string(index);
        return _text;
    }

private:
    std::string _text;
    std::size_t _prefixLength;
};

std::string Quoted(std::string_view text) {
    return engine::QuotedExcerpt(text);
}

[[noreturn]] void Unreadable(const SavedKeys& store, std::string_view key,
                             const std::string& problem) {
    throw engine::StorageError("The saved game in '" + store.file().string() +
                                   "' cannot be read: the key " + Quoted(key) + " " + problem +
                                   ". The saved game was left as it is.",
                               engine::StorageError::Kind::Damaged);
}

// An amount as a message quotes it: in the display form (1.23M). That form writes a negative
// amount out in full, so a negative one is quoted as its size with a minus sign.
std::string ShortAmount(const IdleNumber& amount) {
    if (amount < 0) {
        return "-" + (IdleNumber(0) - amount).GetAsString();
    }
    return amount.GetAsString();
}

// A saved number as a message quotes it: in full while short, else in the game's own short
// form (1.23M), so that a message never runs to twenty digits.
std::string ShortNumber(std::int64_t value) {
    if (value > -10000 && value < 10000) {
        return std::to_string(value);
    }
    return ShortAmount(IdleNumber(static_cast<double>(value)));
}

// A value that an older or newer set of tables explains: it is not damage, so the rest of the
// save loads, and the log says what was set aside.
void SetAside(const SavedKeys& store, std::string_view key, std::int64_t value,
              const std::string& what) {
    engine::Log::Warning("The saved game in '" + store.file().string() + "': the key " +
                         Quoted(key) + " holds " + ShortNumber(value) + ", " + what);
}

bool IsSettingsKey(std::string_view key) {
    for (std::string_view settings : kSettingsKeys) {
        if (key == settings) {
            return true;
        }
    }
    return false;
}

// A first run has no saved game at all. A store that holds keys of one but no "save-ver"
// lost its marker (a damaged or edited file), and starting afresh would overwrite the rest.
bool HoldsASavedGame(const SavedKeys& store) {
    if (store.HasKey(kSaveVersionKey)) {
        const std::int64_t version = store.GetInt(kSaveVersionKey);
        if (version != kSaveVersion) {
            Unreadable(store, kSaveVersionKey,
                       "holds " + ShortNumber(version) +
                           ", a save version this game does not know (it writes " +
                           std::to_string(kSaveVersion) + ")");
        }
        return true;
    }
    for (const std::string_view key : store.Keys()) {
        if (!IsSettingsKey(key)) {
            Unreadable(store, kSaveVersionKey,
                       "is missing while the store holds the saved game's key " + Quoted(key));
        }
    }
    return false;
}

// A key every save writes. Without it the store is not a whole save (an edited or damaged
// file, a bit flipped in a key's name): taking a default would quietly cost the player
// that part of the game, and the next save would make it final.
void RequireKey(const SavedKeys& store, std::string_view key) {
    if (!store.HasKey(key)) {
        Unreadable(store, key, "is missing, though every save writes it");
    }
}

// The keys of a table's rows (or of the factories) by consecutive indices: every save writes
// all of them, so one may only be missing after the last that is there, for rows the game
// has gained since the save (a table that grew in an update). A gap is damage, and so is a
// missing first key: no table of the game has ever been empty.
void RequireConsecutive(const SavedKeys& store, std::string_view prefix,
                        const std::vector<std::int64_t>& indices) {
    IndexedKey key(prefix);
    if (!indices.empty()) {
        RequireKey(store, key(indices.front()));
    }
    std::string firstMissing;
    for (const std::int64_t index : indices) {
        const std::string& name = key(index);
        if (!store.HasKey(name)) {
            if (firstMissing.empty()) {
                firstMissing = name;
            }
        } else if (!firstMissing.empty()) {
            Unreadable(store, firstMissing,
                       "is missing while the save holds the later " + Quoted(name) +
                           " (every save writes both)");
        }
    }
}

std::vector<std::int64_t> Indices(std::size_t count) {
    std::vector<std::int64_t> indices(count);
    for (std::size_t i = 0; i < count; ++i) {
        indices[i] = static_cast<std::int64_t>(i);
    }
    return indices;
}

// An integer key that must fit the 32-bit field it is restored into. A key holding a text
// raises the store's own error, which names the key.
std::int32_t ReadInt32(const SavedKeys& store, std::string_view key,
                       std::int32_t defaultValue) {
    const std::int64_t value = store.GetInt(key, defaultValue);
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        Unreadable(store, key, "holds " + ShortNumber(value) + ", beyond a 32-bit number");
    }
    return static_cast<std::int32_t>(value);
}

// A count of something the player has: never below zero.
std::int32_t ReadCount(const SavedKeys& store, std::string_view key) {
    const std::int32_t value = ReadInt32(store, key, 0);
    if (value < 0) {
        Unreadable(store, key, "holds " + ShortNumber(value) + ", fewer than none");
    }
    return value;
}

// A saved level of a row: 0 and -1 leave the row as it is. A level above the row's last (a
// save from a longer table) is set aside with a warning and the row keeps its starting level;
// below -1 is damage.
std::int32_t ReadRowLevel(const SavedKeys& store, std::string_view key,
                          std::int32_t levels, const char* table) {
    const std::int32_t value = ReadInt32(store, key, 0);
    if (value < -1) {
        Unreadable(
            store, key,
            "holds " + ShortNumber(value) + ", a level no row of the " + table + " table can have");
    }
    if (value > levels) {
        SetAside(store, key, value,
                 std::string("beyond its row of the ") + table + " table (0 to " +
                     std::to_string(levels) + "): the row keeps its starting level");
        return 0;
    }
    return value;
}

// Everything a restore applies, read and checked before any of it is applied.
struct SavedGame {
    std::optional<std::int64_t> timestamp;
    IdleNumber credits;
    std::int32_t gold = 0;
    std::int32_t vault = 0;
    std::int32_t dronesKilled = 0;
    std::int32_t researchedCount = 0;
    std::int32_t munitionLevel = 0;
    std::optional<std::int32_t> tutorialStep;
    std::vector<std::int32_t> researchLevels;
    std::vector<std::int32_t> boostLevels;
    std::vector<bool> achievementsUnlocked;
    std::vector<bool> achievementsCollected;
    // Per registered factory, in registration order: the saved level (-1: keep the factory
    // as it is) and, for a saved level of 0 or more, the saved workers.
    std::vector<std::int32_t> factoryLevels;
    std::vector<std::int32_t> factoryWorkers;
};

IdleNumber ReadCredits(const SavedKeys& store) {
    if (!store.HasKey(kCreditsKey)) {
        Unreadable(store, kCreditsKey, "is missing");
    }
    const std::string text = store.GetString(kCreditsKey);
    IdleNumber credits;
    try {
        credits = IdleNumber::FromString(text);
    } catch (const std::exception& error) {
        Unreadable(
            store, kCreditsKey,
            "holds " + Quoted(text) + ", which is not an amount of credits (" + error.what() + ")");
    }
    // The exact value counts only while it belongs to the display form beside it: a build
    // that knows only "credits" may have saved over the display form since.
    if (store.HasKey(kExactCreditsKey)) {
        const std::string exactText = store.GetString(kExactCreditsKey);
        IdleNumber exact;
        if (!exacttext::ParseExact(exactText, exact) || !std::isfinite(exact.GetValue())) {
            Unreadable(store, kExactCreditsKey,
                       "holds " + Quoted(exactText) + ", which is not an exact amount of credits");
        }
        if (exact.GetAsString() == text) {
            credits = exact;
        }
    }
    // Everything the economy computes grows out of the credits: an infinite or NaN amount
    // would spread to every rate and into the next save. (The display form of the very
    // largest amounts rounds past the largest number and reads as infinite; the exact form
    // beside it is what brings them back.)
    if (!std::isfinite(credits.GetValue())) {
        Unreadable(store, kCreditsKey,
                   "holds " + Quoted(text) + ", which is beyond any amount of credits");
    }
    if (credits < 0) {
        Unreadable(store, kCreditsKey,
                   "holds " + ShortAmount(credits) + ", fewer credits than none");
    }
    return credits;
}

SavedGame ReadSavedGame(const SavedKeys& store, const IdleManager& manager) {
    for (std::string_view key : {kTimestampKey, kCreditsKey, kGoldKey, kDronesKilledKey,
                                 kResearchedCountKey, kMunitionLevelKey}) {
        RequireKey(store, key);
    }
    if (GoldVault::instance()) {
        RequireKey(store, kVaultKey);
    }
    if (TutorialManager::instance()) {
        RequireKey(store, kTutorialStepKey);
    }
    SavedGame saved;
    saved.timestamp = store.GetInt(kTimestampKey);
    saved.credits = ReadCredits(store);
    saved.gold = ReadCount(store, kGoldKey);
    saved.vault = ReadCount(store, kVaultKey);
    saved.dronesKilled = ReadCount(store, kDronesKilledKey);
    saved.researchedCount = ReadCount(store, kResearchedCountKey);
    saved.munitionLevel = ReadInt32(store, kMunitionLevelKey, 0);
    // Everything reads the current munition's row. Beyond the ladder is a save from a longer
    // one (the ladder has been shortened before): the last munition is the nearest the game
    // has.
    const std::size_t munitions =
        manager.gameDataMunitions ? manager.gameDataMunitions->items.size() : 0;
    if (saved.munitionLevel < 0) {
        Unreadable(store, kMunitionLevelKey,
                   "holds " + ShortNumber(saved.munitionLevel) + ", below the first munition");
    }
    if (munitions == 0) {
        Unreadable(store, kMunitionLevelKey, "cannot be played: the munitions table is empty");
    }
    if (static_cast<std::size_t>(saved.munitionLevel) >= munitions) {
        const auto last = static_cast<std::int32_t>(munitions - 1);
        SetAside(store, kMunitionLevelKey, saved.munitionLevel,
                 "beyond the munitions table (0 to " + std::to_string(last) +
                     "): the game goes on with its last munition");
        saved.munitionLevel = last;
    }
    if (store.HasKey(kTutorialStepKey)) {
        constexpr auto kFinished = static_cast<std::int32_t>(TutorialManager::Step::Finished);
        saved.tutorialStep = ReadInt32(store, kTutorialStepKey, 0);
        if (*saved.tutorialStep < static_cast<std::int32_t>(TutorialManager::Step::Unstarted)) {
            Unreadable(store, kTutorialStepKey,
                       "holds " + ShortNumber(*saved.tutorialStep) +
                           ", a step the tutorial does not have");
        }
        // A step the tutorial does not have would leave it stuck for ever, and with it the
        // drones and videos that wait for its end: a player that far is past the tutorial.
        if (*saved.tutorialStep > kFinished) {
            SetAside(store, kTutorialStepKey, *saved.tutorialStep,
                     "a step the tutorial does not have: it counts as finished");
            saved.tutorialStep = kFinished;
        }
    }

    if (manager.gameDataResearch) {
        const auto& items = manager.gameDataResearch->items;
        RequireConsecutive(store, kResearchLevelPrefix, Indices(items.size()));
        IndexedKey key(kResearchLevelPrefix);
        for (std::size_t i = 0; i < items.size(); ++i) {
            saved.researchLevels.push_back(ReadRowLevel(store, key(static_cast<std::int64_t>(i)),
                                                        items[i]->levels(), "research"));
        }
    }
    if (manager.gameDataBoosts) {
        const auto& items = manager.gameDataBoosts->items;
        RequireConsecutive(store, kBoostLevelPrefix, Indices(items.size()));
        IndexedKey key(kBoostLevelPrefix);
        for (std::size_t i = 0; i < items.size(); ++i) {
            saved.boostLevels.push_back(ReadRowLevel(store, key(static_cast<std::int64_t>(i)),
                                                     items[i]->levels(), "boosts"));
        }
    }
    if (manager.gameDataAchievements) {
        const std::size_t count = manager.gameDataAchievements->items.size();
        RequireConsecutive(store, kAchievementUnlockedPrefix, Indices(count));
        IndexedKey unlocked(kAchievementUnlockedPrefix);
        IndexedKey collected(kAchievementCollectedPrefix);
        for (std::size_t i = 0; i < count; ++i) {
            const auto index = static_cast<std::int64_t>(i);
            // Written in pairs.
            if (store.HasKey(unlocked(index)) != store.HasKey(collected(index))) {
                Unreadable(store,
                           store.HasKey(unlocked(index)) ? collected(index) : unlocked(index),
                           "is missing beside its pair, though every save writes both");
            }
            saved.achievementsUnlocked.push_back(store.GetInt(unlocked(index), 0) > 0);
            saved.achievementsCollected.push_back(store.GetInt(collected(index), 0) > 0);
        }
    }
    IndexedKey level(kFactoryLevelPrefix);
    IndexedKey workers(kFactoryWorkersPrefix);
    std::vector<std::int64_t> numbers;
    for (const auto& factory : manager.factories) {
        if (factory) {
            numbers.push_back(factory->number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    RequireConsecutive(store, kFactoryLevelPrefix, numbers);
    // Factory levels are the rows of the factories table; -1 keeps the factory as it is.
    const std::int64_t factoryLevels =
        manager.gameDataFactories
            ? static_cast<std::int64_t>(manager.gameDataFactories->items.size())
            : 0;
    for (const auto& factory : manager.factories) {
        std::int32_t savedLevel = -1;
        std::int32_t savedWorkers = 0;
        if (factory) {
            const std::string& levelKey = level(factory->number);
            const bool levelSaved = store.HasKey(levelKey);
            savedLevel = ReadInt32(store, levelKey, -1);
            if (savedLevel < -1) {
                Unreadable(store, levelKey,
                           "holds " + ShortNumber(savedLevel) + ", a level no factory can have");
            }
            if (levelSaved) {
                RequireKey(store, workers(factory->number));
            }
            if (savedLevel >= factoryLevels) {
                SetAside(store, levelKey, savedLevel,
                         "beyond the factories table (0 to " + std::to_string(factoryLevels - 1) +
                             "): the factory stays as the world builds it");
                savedLevel = -1;
            }
            if (savedLevel >= 0) {
                const std::string& workersKey = workers(factory->number);
                savedWorkers = ReadInt32(store, workersKey, 0);
                if (savedWorkers < 0) {
                    Unreadable(store, workersKey,
                               "holds " + ShortNumber(savedWorkers) + ", fewer than no workers");
                }
            }
        }
        saved.factoryLevels.push_back(savedLevel);
        saved.factoryWorkers.push_back(savedWorkers);
    }
    return saved;
}

// The saved timestamp never moves back: a clock set back is saved as the time saved before,
// so that setting it forward again pays nothing twice; time away is paid once. A saved time
// more than a day ahead is a clock fault (a clock once set far ahead, a damaged value), and
// keeping it would stop offline earnings until that date: the current time is saved instead.
std::int64_t TimestampToSave(const engine::KeyValueStore& store) {
    const std::int64_t now = IdleManager::TimeSinceEpoch();
    std::int64_t saved = now;
    try {
        saved = store.GetInt(kTimestampKey, now);
    } catch (const engine::StorageError&) {
        // A text where the time should be: the save writes the time over it.
    }
    if (saved > now && saved - now > IdleManager::kClockFaultSeconds) {
        return now;
    }
    return saved > now ? saved : now;
}

// The restore refuses negative counts and credits: such a state (a caller that spent what
// it did not check) is not written over a save the next start could read.
std::string UnsaveableState(const IdleManager& manager) {
    const IdleNumber& current = manager.credits->current();
    if (!std::isfinite(current.GetValue())) {
        return "the credits are " + current.GetAsString() + ", which no start could read back";
    }
    if (current < 0) {
        return "the credits are " + ShortAmount(current) + ", below zero";
    }
    const std::pair<const char*, std::int64_t> counts[] = {
        {"gold", manager.goldCredits},
        {"vault gold", GoldVault::instance() ? GoldVault::instance()->gold() : 0},
        {"drones shot down", manager.dronesKilled},
        {"research bought", manager.researchedCounter}};
    for (const auto& [name, value] : counts) {
        if (value < 0) {
            return std::string("the count of ") + name + " is " + ShortNumber(value) +
                   ", below zero";
        }
    }
    return {};
}

void WriteSave(engine::KeyValueStore& store, const IdleManager& manager) {
    const std::int64_t timestamp = TimestampToSave(store);
    engine::KeyValueStore::Batch batch = store.BeginBatch();
    store.SetInt(kSaveVersionKey, kSaveVersion);
    store.SetInt(kTimestampKey, timestamp);
    const IdleNumber& credits = manager.credits->current();
    store.SetString(kCreditsKey, credits.GetAsString());
    store.SetString(kExactCreditsKey, exacttext::ToExact(credits));
    store.SetInt(kGoldKey, manager.goldCredits);
    if (const GoldVault* vault = GoldVault::instance()) {
        store.SetInt(kVaultKey, vault->gold());
    }
    store.SetInt(kDronesKilledKey, manager.dronesKilled);
    store.SetInt(kResearchedCountKey, manager.researchedCounter);
    if (const TutorialManager* tutorial = TutorialManager::instance()) {
        store.SetInt(kTutorialStepKey, static_cast<std::int32_t>(tutorial->step()));
    }
    store.SetInt(kMunitionLevelKey, manager.munitionLevel);

    if (manager.gameDataResearch) {
        IndexedKey key(kResearchLevelPrefix);
        const auto& items = manager.gameDataResearch->items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            store.SetInt(key(static_cast<std::int64_t>(i)), items[i]->currentLevel);
        }
    }
    if (manager.gameDataBoosts) {
        IndexedKey key(kBoostLevelPrefix);
        const auto& items = manager.gameDataBoosts->items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            store.SetInt(key(static_cast<std::int64_t>(i)), items[i]->currentLevel);
        }
    }
    if (manager.gameDataAchievements) {
        IndexedKey unlocked(kAchievementUnlockedPrefix);
        IndexedKey collected(kAchievementCollectedPrefix);
        const auto& items = manager.gameDataAchievements->items;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const auto index = static_cast<std::int64_t>(i);
            store.SetInt(unlocked(index), items[i]->unlocked ? 1 : 0);
            store.SetInt(collected(index), items[i]->collected ? 1 : 0);
        }
    }
    IndexedKey level(kFactoryLevelPrefix);
    IndexedKey workers(kFactoryWorkersPrefix);
    for (const auto& factory : manager.factories) {
        if (factory) {
            store.SetInt(level(factory->number), factory->level);
            // Saturated rather than cut to 32 bits: a cut count could read as negative.
            const std::int64_t all = factory->allWorkers();
            store.SetInt(
                workers(factory->number),
                std::clamp<std::int64_t>(all, 0, std::numeric_limits<std::int32_t>::max()));
        }
    }
    batch.Commit();
}

std::string TimePassedLine(double seconds) {
    std::string line = "Time passed ";
    numbertext::AppendFixed(line, seconds, 0);
    return line;
}

}  // namespace

void IdleManager::Update() {
    if (_saveDeferred) {
        SavePlayerState();
    }
    FinishRestoreIfDue();
}

void IdleManager::FinishRestoreIfDue(AfterRestore when) {
    const int frame = engine::Time::frameCount();
    const auto due = [&](int& afterFrame) {
        if (afterFrame < 0 || (when == AfterRestore::AfterItsFrame && frame <= afterFrame)) {
            return false;
        }
        afterFrame = -1;
        return true;
    };
    if (due(_acceptStoreAfterFrame)) {
        engine::PlayerStore::Accept();
    }
    if (due(_lastGoodCopyDueAfterFrame)) {
        // A copy that cannot be written leaves the previous one; the game goes on.
        try {
            engine::PlayerStore::KeepLastGoodCopy();
        } catch (const engine::StorageError& error) {
            engine::Log::Error(std::string("The last good copy of the saved game was not kept: ") +
                               error.what());
        }
    }
}

void IdleManager::SavePlayerState() {
    if (!credits) {
        return;
    }
    const int frame = engine::Time::frameCount();
    if (savedPlayerStateOnFrame == frame) {
        _saveDeferred = true;
        return;
    }
    savedPlayerStateOnFrame = frame;
    _saveDeferred = false;
    if (_savedGameUnreadable) {
        engine::Log::Warning(
            "The saved game could not be read at start; it is kept as it is and not saved over");
        return;
    }
    engine::KeyValueStore* store = engine::PlayerStore::Get();
    if (!store) {
        engine::Log::Warning("No player store is open: the game was not saved");
        return;
    }
    // The restore refuses such a state, so saving it would lose the game at the next start.
    if (const std::string problem = UnsaveableState(*this); !problem.empty()) {
        engine::Log::Error("The game was not saved: " + problem +
                           "; the last save stays as it was");
        return;
    }
    try {
        WriteSave(*store, *this);
        engine::PlayerStore::ReportWriteSucceeded();
    } catch (const engine::StorageError& error) {
        // The batch was rolled back, so the previous save is intact; the game goes on on what
        // it has in memory and the next save tries again.
        engine::PlayerStore::ReportWriteFailed(std::string("the game could not be saved: ") +
                                               error.what());
    }
}

void IdleManager::ForceSave() {
    SavePlayerState();
}

void IdleManager::RestorePlayerState() {
    TutorialManager* tutorial = TutorialManager::instance();
    engine::KeyValueStore* store = engine::PlayerStore::Get();
    if (!store) {
        engine::Log::Warning("No player store is open: the game starts afresh");
    }
    SavedGame saved;
    bool firstRun = false;
    try {
        if (store) {
            const SavedKeys keys = store->ReadAll();
            firstRun = !HoldsASavedGame(keys);
            if (!firstRun) {
                saved = ReadSavedGame(keys, *this);
            }
        } else {
            firstRun = true;
        }
    } catch (const engine::StorageError& error) {
        // Start-up stops here; a save from the fresh state would overwrite the player's game.
        _savedGameUnreadable = true;
        if (error.kind() != engine::StorageError::Kind::Damaged) {
            throw;
        }
        // The store opens; only the game refuses what it holds, so going back to the copy
        // takes the option that replaces a store that opens.
        throw engine::StorageError(
            std::string(error.what()) + " " +
                engine::PlayerStore::LastGoodCopyHint(
                    store->file(), engine::PlayerStore::Restore::EvenWhenReadable),
            engine::StorageError::Kind::Damaged);
    } catch (...) {
        _savedGameUnreadable = true;
        throw;
    }
    if (firstRun) {
        _savedGameUnreadable = false;
        // A first run: the store is the game's from now on.
        if (!engine::PlayerStore::accepted()) {
            _acceptStoreAfterFrame = engine::Time::frameCount();
        }
        if (tutorial) {
            tutorial->SetStep(TutorialManager::Step::Unstarted);
        }
        // Nothing to restore, but the factories and the tent still get their capacities
        // and rates from the tables before the first frame shows them.
        RecalculateRates();
        return;
    }
    _savedGameUnreadable = false;
    if (!engine::PlayerStore::accepted()) {
        _acceptStoreAfterFrame = engine::Time::frameCount();
    }

    earned.restored = earned.restored + (saved.credits - credits->current());
    credits->setCurrent(saved.credits);
    goldCredits = saved.gold;
    if (GoldVault* vault = GoldVault::instance()) {
        vault->SetGold(saved.vault);  // as saved, even above the vault's limit
    }
    dronesKilled = saved.dronesKilled;
    researchedCounter = saved.researchedCount;
    munitionLevel = saved.munitionLevel;
    if (tutorial) {
        tutorial->SetStep(saved.tutorialStep
                              ? static_cast<TutorialManager::Step>(*saved.tutorialStep)
                              : tutorial->step());
    }
    if (gameDataResearch) {
        for (std::size_t i = 0; i < saved.researchLevels.size(); ++i) {
            if (saved.researchLevels[i] > 0) {
                gameDataResearch->items[i]->SetLevel(saved.researchLevels[i]);
            }
        }
    }
    if (gameDataBoosts) {
        for (std::size_t i = 0; i < saved.boostLevels.size(); ++i) {
            if (saved.boostLevels[i] > 0) {
                gameDataBoosts->items[i]->SetLevel(saved.boostLevels[i]);
            }
        }
    }
    if (gameDataAchievements) {
        for (std::size_t i = 0; i < saved.achievementsUnlocked.size(); ++i) {
            gameDataAchievements->items[i]->unlocked = saved.achievementsUnlocked[i];
            gameDataAchievements->items[i]->collected = saved.achievementsCollected[i];
        }
    }
    for (std::size_t i = 0; i < factories.size(); ++i) {
        Factory* factory = factories[i].get();
        if (factory && saved.factoryLevels[i] >= 0 && factory->SetLevel(saved.factoryLevels[i])) {
            // The saved count includes the workers that were still walking: they count as
            // arrived now, so any of them still in the world (a resume) must not arrive again.
            factory->RemoveWorkers();
            factory->workers.setCurrent(saved.factoryWorkers[i]);
        }
    }
    RecalculateRates();

    // In doubles: a saved timestamp anywhere in the 64-bit range cannot overflow.
    const std::int64_t now = TimeSinceEpoch();
    const std::int64_t savedAt = saved.timestamp.value_or(now);
    double timePassed = static_cast<double>(now) - static_cast<double>(savedAt);
    engine::Log::Info(TimePassedLine(timePassed));
    if (-timePassed > static_cast<double>(kClockFaultSeconds)) {
        // Paid as no time at all; the save asked for here writes the current time
        // (TimestampToSave), so that offline earnings do not stop until that date.
        std::string ahead;
        numbertext::AppendFixed(ahead, -timePassed, 0);
        engine::Log::Warning("The saved time is " + ahead +
                             " seconds ahead of the clock, more than a day: taken as a clock "
                             "fault, nothing is paid for time away");
        _saveDeferred = true;
    }
    const IdleNumber creditsBefore = credits->current();
    const double workersBefore = GetTotalWorkers();
    if (timePassed > kOfflineCapSeconds) {
        timePassed = kOfflineCapSeconds;
    }
    // A clock set back since the save pays nothing, and must not move the accruing values'
    // epochs into the future either.
    if (timePassed < 0.0) {
        timePassed = 0.0;
    }
    ApplyOfflineEarning(timePassed);
    const IdleNumber earning = credits->current() - creditsBefore;
    const double workersAfter = GetTotalWorkers();
    if (timePassed > kOfflinePanelSeconds && earning > 0 && tutorial &&
        tutorial->step() == TutorialManager::Step::Finished && uiOfflineEarningsPanel) {
        uiOfflineEarningsPanel->Populate(earning, workersAfter - workersBefore);
        uiOfflineEarningsPanel->Show();
    }
    OnUpdateUI.Raise();

    // This store was read in full: it is the copy to go back to should it be damaged later.
    // Written once this frame is on the screen, so the copy's syncs cost the first frame
    // nothing.
    _lastGoodCopyDueAfterFrame = engine::Time::frameCount();
}

void IdleManager::ApplyOfflineEarning(double timePassed) {
    if (credits) {
        const IdleNumber before = credits->current();
        credits->FastForward(timePassed);
        earned.Pay(EarningSource::Offline, credits->current() - before);
    }
    for (const auto& factory : factories) {
        if (factory) {
            factory->workers.FastForward(timePassed);
        }
    }
    for (const auto& tent : _recruiters) {
        if (tent) {
            tent->FastForward(timePassed);
        }
    }
}

std::int64_t IdleManager::TimeSinceEpoch() {
    const double seconds = std::trunc(engine::Time::TimeSinceEpoch());
    // 2^63 as a double; the 64-bit range holds every clock for billions of years.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(seconds > -kLimit)) {
        return std::numeric_limits<std::int64_t>::min();
    }
    if (seconds >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(seconds);
}

void IdleManager::OnApplicationPause(bool paused) {
    if (paused) {
        SavePlayerState();
        FinishRestoreIfDue(AfterRestore::EvenThisFrame);
    } else if (credits) {
        RestorePlayerState();
    }
}

void IdleManager::OnApplicationQuit() {
    SavePlayerState();
    // A run that ends before its second frame still writes what waited for the store and
    // leaves the copy of the save it read.
    FinishRestoreIfDue(AfterRestore::EvenThisFrame);
}

}  // namespace game
