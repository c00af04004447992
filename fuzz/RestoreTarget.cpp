/*
 * Feeds the input to the game as its saved state, starts the game on it, plays a few frames,
 * saves, and starts a second game on that save to compare the two. The input becomes either the
 * store file itself or a set of keys, and both ways meet in the same start-up. The worlds are not
 * handed the store: it is the one PlayerStore holds open, so it has to be filled before a World
 * takes its first tick. One Setup serves all inputs, which is why each input first clears what the
 * last one left.
 */
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/IdleManager.h"
#include "data/AchievementManager.h"
#include "data/GoldVault.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/StorageError.h"
#include "engine/time/Time.h"
#include "fuzz/FuzzTargets.h"
#include "scene/GameExecutionOrder.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIMoraleBonus.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

namespace fuzz {

namespace {

// One store for the whole run, in a folder of its own; the game's log is kept quiet.
class Setup {
public:
    Setup() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-fuzz-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X characters, so the pattern has to be a
        // writable string and is read only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a folder for the store");
        }
        _folder = pattern;
        // Nothing here moves this clock on, so the time a run really takes does not come between
        // the save and the second start.
        engine::Time::SetWallClock(_clock);
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        engine::PlayerStore::Open(_folder);
    }
    ~Setup() {
        // The store is closed before its folder is removed, and a failed removal is ignored
        // because a destructor must not throw.
        engine::PlayerStore::Close();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }

    // The held store; after a store file of the input's own was refused, a fresh one.
    engine::KeyValueStore& store() {
        if (engine::PlayerStore::Get() == nullptr) {
            // The refused file still lies under the store's name and would be refused again, so it
            // goes before the new store is opened.
            RemoveStoreFiles();
            engine::PlayerStore::Open(_folder);
        }
        return *engine::PlayerStore::Get();
    }

    // Puts the input in place of the store file, as a damaged or edited file would be.
    std::filesystem::path ReplaceStoreFile(std::string_view bytes) {
        // Closing comes first, so that nothing the old store still has to write can land on the
        // input's bytes.
        engine::PlayerStore::Close();
        RemoveStoreFiles();
        const std::filesystem::path file = _folder / engine::KeyValueStore::kFileName;
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // the caller opens the file as a store.
        std::ofstream(file, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }

    const std::filesystem::path& folder() const { return _folder; }

private:
    void RemoveStoreFiles() {
        std::error_code ignored;
        const std::string file = (_folder / engine::KeyValueStore::kFileName).string();
        // SQLite keeps its write-ahead log, shared memory and rollback journal beside the
        // database. One left from an earlier input could be applied to the next file, so they go
        // with it; a file that is not there is no error.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(file + suffix, ignored);
        }
    }

    std::filesystem::path _folder;
    std::shared_ptr<engine::ManualWallClock> _clock = std::make_shared<engine::ManualWallClock>();
};

Setup& TheSetup() {
    // Made at the first input and destroyed at program exit, so the folder and the clock outlast
    // every World.
    static Setup setup;
    return setup;
}

// "key=value" lines into the store, in one batch.
void WriteEntries(engine::KeyValueStore& store, std::string_view text) {
    engine::KeyValueStore::Batch batch = store.BeginBatch();
    // Clears the keys of the previous input, inside the batch, so that the outcome depends on this
    // input alone.
    store.DeleteAll();
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // Without a newline the line is all that is left, and the empty view ends the loop.
        // "a=1\nb" gives "a=1", then "b", which has no equals sign and is skipped.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // The first equals sign splits the line, so "k=a=b" is the key "k" with the value "a=b".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        std::int64_t number = 0;
        const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must use up the whole value: "-5" is an integer, while "12x", "+5" and digits
        // too large for 64 bits are stored as text.
        if (!value.empty() && error == std::errc() && at == value.data() + value.size()) {
            // The length test keeps a lone quote from counting as both the opening and the closing
            // one; two quotes store an empty text.
            store.SetInt(key, number);
        } else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            store.SetString(key, value.substr(1, value.size() - 2));
        } else {
            store.SetString(key, value);
        }
    }
    batch.Commit();
}

// The central game state and what a restore reads into: tutorial, vault, achievements, a
// tent and three factories; no navigation mesh, which the restore does not touch.
struct World {
    // The scene holds the objects; manager and factories only point into it and are valid as long
    // as this World.
    engine::Scene scene;
    game::IdleManager* manager = nullptr;
    std::vector<game::Factory*> factories;

    World() {
        game::GameExecutionOrder::Apply();
        manager = &scene.CreateGameObject("IdleManager").AddComponent<game::IdleManager>();
        scene.CreateGameObject("Tutorial").AddComponent<game::TutorialManager>();
        scene.CreateGameObject("Vault").AddComponent<game::GoldVault>();
        scene.CreateGameObject("Achievements").AddComponent<game::AchievementManager>();
        manager->uiMoraleBonus =
            &scene.CreateGameObject("Morale").AddComponent<game::UIMoraleBonus>();
        scene.CreateGameObject("Recruitment").AddComponent<game::Recruitment>();
        for (int number = 0; number < 3; ++number) {
            auto& factory = scene.CreateGameObject("Factory").AddComponent<game::Factory>();
            factory.number = number;
            factories.push_back(&factory);
        }
    }
};

constexpr float kFrame = 1.0f / 60.0f;

// What a save and the next start must bring back unchanged.
struct Kept {
    int gold = 0;
    int munitionLevel = 0;
    std::vector<int> researchLevels;
    std::vector<int> factoryLevels;

    // Copies the values out, so the snapshot can outlive the world it was taken from.
    explicit Kept(const World& world) {
        gold = world.manager->goldCredits;
        munitionLevel = world.manager->munitionLevel;
        for (const auto& item : world.manager->gameDataResearch->items) {
            researchLevels.push_back(item->currentLevel);
        }
        for (const game::Factory* factory : world.factories) {
            factoryLevels.push_back(factory->level);
        }
    }
    bool operator==(const Kept& other) const {
        // Comparing the vectors compares their lengths too, so a missing item or factory counts as
        // a difference. Credits are not part of the comparison.
        return gold == other.gold && munitionLevel == other.munitionLevel &&
               researchLevels == other.researchLevels && factoryLevels == other.factoryLevels;
    }
};

void RequireSoundEconomy(const World& world, const char* when) {
    const game::IdleManager& manager = *world.manager;
    // The pointer is tested first because the other two tests read through it; a manager without
    // credits fails as well.
    if (!manager.credits || !std::isfinite(manager.credits->current().GetValue()) ||
        !std::isfinite(manager.credits->rateOfChange().GetValue())) {
        throw Violation(std::string("the credits are not finite ") + when);
    }
}

}  // namespace

std::string BytesOf(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty, which
    // differs from any input carrying the header, so a deleted store file counts as changed.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int RestoreFromStore(const std::uint8_t* data, std::size_t size) {
    Setup& setup = TheSetup();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The length is given because the header ends in a zero byte, at which a view made from the
    // literal alone would stop.
    constexpr std::string_view kDatabaseHeader("SQLite format 3\0", 16);
    if (input.substr(0, kDatabaseHeader.size()) == kDatabaseHeader) {
        // A store file of any bytes: refused and left byte for byte as it was, or opened.
        const std::filesystem::path file = setup.ReplaceStoreFile(input);
        try {
            engine::PlayerStore::Open(setup.folder());
        } catch (const engine::StorageError&) {
            if (BytesOf(file) != input) {
                throw Violation("a store file that was refused has changed");
            }
            return 0;
        }
    } else {
        WriteEntries(setup.store(), input);
    }

    // Declared outside the block so that it survives the first world, which is destroyed before
    // the second one starts.
    std::unique_ptr<Kept> kept;
    {
        World world;
        try {
            // Only a StorageError counts as a refusal; any other exception leaves the target as a
            // crash.
            world.scene.Tick(kFrame);  // the start-up, with its restore
        } catch (const engine::StorageError&) {
            return 0;  // refused, and left as it was
        }
        RequireSoundEconomy(world, "after the restore");
        for (int i = 0; i < 3; ++i) {
            world.scene.Tick(kFrame);
        }
        RequireSoundEconomy(world, "after playing on");
        // Starts capturing just before the save, so errors logged during the restore or the frames
        // played are not blamed on it.
        engine::ScopedLogCapture log;
        world.manager->SavePlayerState();
        for (const auto& line : log.lines()) {
            if (line.level == engine::LogLevel::Error) {
                throw Violation("the restored game cannot be saved: " + line.text);
            }
        }
        // Taken after the save with no tick in between, so it holds the values that were saved.
        kept = std::make_unique<Kept>(world);
    }
    // A save never writes what a start refuses, and it keeps what it saved.
    World again;
    try {
        // A refusal is a broken promise this time, since the store now holds what the game itself
        // wrote. One frame is enough, as the restore runs in it.
        again.scene.Tick(kFrame);
    } catch (const engine::StorageError& error) {
        throw Violation(std::string("the game's own save is refused: ") + error.what());
    }
    if (!(Kept(again) == *kept)) {
        throw Violation("the save did not bring back the same game");
    }
    return 0;
}

}  // namespace fuzz
