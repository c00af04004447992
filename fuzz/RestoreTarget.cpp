#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <sqlite3.h>

#include "core/IdleManager.h"
#include "data/AchievementManager.h"
#include "data/GameDataTables.h"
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

// The entries of an input of "key=value" lines, the last line of a key winning; a value of
// digits is an integer, one in double quotes or any other a text. Keys are found by their
// hashes before their bytes, because every comparison of bytes in this build is a checked
// and traced call.
class Entries {
public:
    struct Line {
        std::size_t hash = 0;
        std::string_view key;
        bool isInt = false;
        std::int64_t number = 0;
        std::string_view text;
    };

    explicit Entries(std::string_view input) : _text(input) {
        std::string_view text = _text;
        _lines.reserve(256);  // a save's keys, and more
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            const std::size_t equals = line.find('=');
            if (equals == std::string_view::npos) {
                continue;
            }
            Line& parsed = _lines.emplace_back();
            parsed.key = line.substr(0, equals);
            parsed.hash = std::hash<std::string_view>{}(parsed.key);
            const std::string_view value = line.substr(equals + 1);
            const auto [at, error] =
                std::from_chars(value.data(), value.data() + value.size(), parsed.number);
            if (!value.empty() && error == std::errc() && at == value.data() + value.size()) {
                parsed.isInt = true;
            } else if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                parsed.text = value.substr(1, value.size() - 2);
            } else {
                parsed.text = value;
            }
        }
        // Each key's last line, by open addressing (line index + 1, 0 for none).
        std::size_t size = 8;
        while (size < 2 * _lines.size()) {
            size *= 2;
        }
        _slots.assign(size, 0);
        for (std::size_t index = 0; index < _lines.size(); ++index) {
            _slots[SlotOf(_lines[index].hash, _lines[index].key)] =
                static_cast<std::uint32_t>(index + 1);
        }
    }
    Entries(const Entries&) = delete;
    Entries& operator=(const Entries&) = delete;

    // The line whose value the key has, or none.
    const Line* Find(std::string_view key) const {
        const std::uint32_t found = _slots[SlotOf(std::hash<std::string_view>{}(key), key)];
        return found == 0 ? nullptr : &_lines[found - 1];
    }
    bool Holds(const Line& line) const {
        const Line* held = Find(line.key);
        return held != nullptr && held->isInt == line.isInt &&
               (line.isInt ? held->number == line.number : held->text == line.text);
    }
    // Each key's winning line, in the input's order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Line& line : _lines) {
            if (Find(line.key) == &line) {
                visit(line);
            }
        }
    }
    std::size_t lineCount() const { return _lines.size(); }

private:
    // The slot of `key`: the one holding its line, or the empty one where it would go.
    std::size_t SlotOf(std::size_t hash, std::string_view key) const {
        const std::size_t mask = _slots.size() - 1;
        std::size_t slot = hash & mask;
        while (_slots[slot] != 0) {
            const Line& there = _lines[_slots[slot] - 1];
            if (there.hash == hash && there.key == key) {
                break;
            }
            slot = (slot + 1) & mask;
        }
        return slot;
    }

    std::string _text;  // the lines view it
    std::vector<Line> _lines;
    std::vector<std::uint32_t> _slots;
};

// The store lives in memory, in a buffer of this target's own: a store file's syncs and
// locks cost a hundred times more than the start-up itself. The image is read and written in
// place, so a refused image can be held against the input byte for byte. The game's log is
// kept quiet.
class Setup {
public:
    // Room for the game's save beyond the input's own bytes: a save is a few pages, so 32
    // pages of the image's size, within these bounds. The room is cleared for every input
    // and compared after a refusal, so it is kept no larger than that.
    static constexpr std::size_t kLeastRoom = 128 << 10;
    static constexpr std::size_t kMostRoom = 1 << 20;

    Setup() {
        // SQLite counts every allocation under a process-wide mutex for its memory
        // statistics, which nothing here reads: off, before the first store opens (a process
        // that has used SQLite already keeps counting, which changes nothing but speed).
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // The player store's own static is made before this one, so it is destroyed after
        // it: the Close below then finds it alive. (Made on first use inside OpenImage, it
        // went first at exit, and the replay run on its own crashed there.)
        engine::PlayerStore::Close();
        // The components' order is the same for every world: set once.
        game::GameExecutionOrder::Apply();
        engine::Time::SetWallClock(_clock);
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    }
    ~Setup() { engine::PlayerStore::Close(); }

    // Holds a store on a copy of `image` (none: a new, empty store). Throws StorageError for
    // an image the store refuses, and then holds nothing.
    void OpenImage(std::string_view image) {
        engine::PlayerStore::Close();
        _room = RoomFor(image);
        // Kept between inputs: a fresh buffer each time costs more than the start-up.
        if (_buffer.size() < image.size() + _room) {
            _buffer.resize(image.size() + _room);
        }
        if (!image.empty()) {
            std::memcpy(_buffer.data(), image.data(), image.size());
        }
        std::memset(_buffer.data() + image.size(), 0, _room);
        const std::span<unsigned char> held(_buffer.data(), image.size() + _room);
        engine::PlayerStore::Set(std::make_unique<engine::KeyValueStore>(
            engine::KeyValueStore::InMemory(held, image.size(), "fuzzed store")));
        _heldImage = !image.empty();
        _written.reset();
    }

    // The store holds the entries of `input` and nothing else, in a new, empty store after an
    // image, else in the store of the inputs before. Only what differs from what the store
    // holds is written, in one batch: an input is mostly the keys of a save, as the store is
    // after the last input's start has saved, and a write a key had cost more than the
    // start-up. What the last input wrote is kept, and stands for the store's contents until
    // the store changes (a start that refuses a save writes nothing).
    void WriteEntries(std::string_view input) {
        engine::KeyValueStore* store = engine::PlayerStore::Get();
        if (store == nullptr || _heldImage) {
            OpenImage({});
            store = engine::PlayerStore::Get();
        }
        _heldImage = false;
        auto wanted = std::make_unique<Entries>(input);
        std::optional<engine::KeyValueStore::Contents> read;
        if (!_written || store->changeCount() != _writtenChanges) {
            _written.reset();
            read = store->ReadAll();
        }
        std::vector<std::string_view> gone;
        if (read) {
            for (const std::string_view key : read->Keys()) {
                if (wanted->Find(key) == nullptr) {
                    gone.push_back(key);
                }
            }
        } else {
            _written->ForEach([&](const Entries::Line& line) {
                if (wanted->Find(line.key) == nullptr) {
                    gone.push_back(line.key);
                }
            });
        }
        auto held = [&](const Entries::Line& line) {
            if (!read) {
                return _written->Holds(line);
            }
            return line.isInt ? read->HoldsInt(line.key, line.number)
                              : read->HoldsString(line.key, line.text);
        };
        // A short input after a whole save: emptying the store costs less than a delete a key.
        const bool fresh = gone.size() > wanted->lineCount();
        {
            engine::KeyValueStore::Batch batch = store->BeginBatch();
            if (fresh) {
                store->DeleteAll();
            } else {
                for (const std::string_view key : gone) {
                    store->DeleteKey(key);
                }
            }
            wanted->ForEach([&](const Entries::Line& line) {
                if (!fresh && held(line)) {
                    return;
                }
                if (line.isInt) {
                    store->SetInt(line.key, line.number);
                } else {
                    store->SetString(line.key, line.text);
                }
            });
            batch.Commit();
        }
        _written = std::move(wanted);
        _writtenChanges = store->changeCount();
    }

    // The buffer holds the image as it was and nothing after it.
    bool Unchanged(std::string_view image) const {
        static const std::vector<unsigned char> zeros(kMostRoom, 0);
        return (image.empty() || std::memcmp(image.data(), _buffer.data(), image.size()) == 0) &&
               std::memcmp(_buffer.data() + image.size(), zeros.data(), _room) == 0;
    }

private:
    // The page size in the image's header (bytes 16 and 17; 1 stands for 65536), as SQLite
    // reads it; any other value is refused there, and an empty store gets 4096.
    static std::size_t RoomFor(std::string_view image) {
        std::size_t pageSize = 4096;
        if (image.size() >= 18) {
            const std::size_t stored =
                (static_cast<std::size_t>(static_cast<unsigned char>(image[16])) << 8) |
                static_cast<unsigned char>(image[17]);
            const std::size_t size = stored == 1 ? 65536 : stored;
            if (size >= 512 && (size & (size - 1)) == 0) {
                pageSize = size;
            }
        }
        return std::clamp<std::size_t>(32 * pageSize, kLeastRoom, kMostRoom);
    }

    std::size_t _room = kLeastRoom;
    std::vector<unsigned char> _buffer;
    bool _heldImage = false;  // the held store was opened on an input's image
    std::unique_ptr<Entries> _written;  // what the last input of entries wrote
    std::int64_t _writtenChanges = 0;   // the store's change count right after
    std::shared_ptr<engine::ManualWallClock> _clock = std::make_shared<engine::ManualWallClock>();
};

Setup& TheSetup() {
    // Made at the first input and destroyed at program exit, so the folder and the clock outlast
    // every World.
    static Setup setup;
    return setup;
}

// The central game state and what a restore reads into: tutorial, vault, achievements, a
// tent and three factories; no navigation mesh, which the restore does not touch.
// The shipped tables are the same for every input: they are read once, and each start gets
// records equal to them, checked against its factories as a start that reads them is.
const game::GameDataTables& ShippedTables() {
    static const game::GameDataTables tables = game::GameDataTables::Load(0);
    return tables;
}

// Tables a world is done with: the next start gets them back with every record assigned
// from the shipped ones, equal to a fresh copy without the hundreds of allocations of one.
std::vector<game::GameDataTables>& SpareTables() {
    static std::vector<game::GameDataTables> spare;
    return spare;
}

template <class Table>
void Refill(std::unique_ptr<Table>& table, const Table& shipped) {
    if (!table || table->items.size() != shipped.items.size()) {
        table = std::make_unique<Table>();
        for (const auto& item : shipped.items) {
            table->items.push_back(std::make_unique<std::remove_cvref_t<decltype(*item)>>(*item));
        }
        return;
    }
    for (std::size_t i = 0; i < shipped.items.size(); ++i) {
        *table->items[i] = *shipped.items[i];
    }
}

// What a start that reads the tables gets: the shipped records, checked against the world's
// factories.
game::GameDataTables FreshTables(int factoryCount) {
    const game::GameDataTables& shipped = ShippedTables();
    game::GameDataTables tables;
    if (!SpareTables().empty()) {
        tables = std::move(SpareTables().back());
        SpareTables().pop_back();
    }
    Refill(tables.research, *shipped.research);
    tables.research->tierCompletion = shipped.research->tierCompletion;
    Refill(tables.factories, *shipped.factories);
    Refill(tables.boosts, *shipped.boosts);
    Refill(tables.munitions, *shipped.munitions);
    Refill(tables.achievements, *shipped.achievements);
    game::CheckFactoryPrices(*tables.factories, factoryCount);
    return tables;
}

struct World {
    // The scene holds the objects; manager and factories only point into it and are valid as long
    // as this World.
    engine::Scene scene;
    game::IdleManager* manager = nullptr;
    std::vector<game::Factory*> factories;

    World() {
        manager = &scene.CreateGameObject("IdleManager").AddComponent<game::IdleManager>();
        manager->gameDataSource = FreshTables;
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
    // The tables go back before the world is torn down; nothing reads them on the way out.
    ~World() {
        if (manager->gameDataResearch && manager->gameDataFactories && manager->gameDataBoosts &&
            manager->gameDataMunitions && manager->gameDataAchievements) {
            game::GameDataTables tables;
            tables.research = std::move(manager->gameDataResearch);
            tables.factories = std::move(manager->gameDataFactories);
            tables.boosts = std::move(manager->gameDataBoosts);
            tables.munitions = std::move(manager->gameDataMunitions);
            tables.achievements = std::move(manager->gameDataAchievements);
            SpareTables().push_back(std::move(tables));
        }
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;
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

int RestoreFromStore(const std::uint8_t* data, std::size_t size) {
    Setup& setup = TheSetup();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kDatabaseHeader("SQLite format 3\0", 16);
    if (input.substr(0, kDatabaseHeader.size()) == kDatabaseHeader) {
        // A store image of any bytes: refused and left byte for byte as it was, or opened.
        try {
            setup.OpenImage(input);
        } catch (const engine::StorageError&) {
            if (!setup.Unchanged(input)) {
                throw Violation("a store image that was refused has changed");
            }
            return 0;
        }
    } else {
        setup.WriteEntries(input);
    }

    std::unique_ptr<Kept> kept;
    {
        World world;
        try {
            world.scene.Tick(kFrame);  // the start-up, with its restore
        } catch (const engine::StorageError&) {
            return 0;  // refused, and left as it was
        }
        RequireSoundEconomy(world, "after the restore");
        for (int i = 0; i < 3; ++i) {
            world.scene.Tick(kFrame);
        }
        RequireSoundEconomy(world, "after playing on");
        engine::ScopedLogCapture log;
        world.manager->SavePlayerState();
        for (const auto& line : log.lines()) {
            if (line.level == engine::LogLevel::Error) {
                throw Violation("the restored game cannot be saved: " + line.text);
            }
        }
        kept = std::make_unique<Kept>(world);
    }
    // A save never writes what a start refuses, and it keeps what it saved.
    World again;
    try {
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
