// The key-value store under the load of the game's saves: a whole save is about 150 keys
// written in one batch (up to ten times a second while a buy button is held), and a
// restore reads them back. Both should stay far below a frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace {

// A fresh store in its own temporary folder, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        _folder = pattern;
        _store =
            std::make_unique<engine::KeyValueStore>(engine::KeyValueStore::OpenInFolder(_folder));
    }
    ~ScratchStore() {
        _store.reset();
        std::filesystem::remove_all(_folder);
    }
    engine::KeyValueStore& store() { return *_store; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<engine::KeyValueStore> _store;
};

// Keys shaped like a save: a few fixed ones, then indexed rows.
std::vector<std::string> SaveKeys() {
    std::vector<std::string> keys = {"save-ver",      "timestamp",     "gold",
                                     "vault",         "drones_killed", "researched_count",
                                     "tutorial_step", "m-level"};
    for (int i = 0; i < 60; ++i) {
        keys.push_back("r-level-" + std::to_string(i));
    }
    for (int i = 0; i < 10; ++i) {
        keys.push_back("b-level-" + std::to_string(i));
    }
    for (int i = 0; i < 30; ++i) {
        keys.push_back("a-unlocked-" + std::to_string(i));
        keys.push_back("a-collected-" + std::to_string(i));
    }
    for (int i = 0; i < 6; ++i) {
        keys.push_back("f-level-" + std::to_string(i));
        keys.push_back("f-workers-" + std::to_string(i));
    }
    return keys;  // 149 integer keys; the credits text makes 150
}

void WriteSave(engine::KeyValueStore& store, const std::vector<std::string>& keys,
               std::int64_t value) {
    engine::KeyValueStore::Batch batch = store.BeginBatch();
    store.SetString("credits", "1.23M");
    for (const std::string& key : keys) {
        store.SetInt(key, value);
    }
    batch.Commit();
}

void BM_SaveOfFullGame(benchmark::State& state) {
    ScratchStore scratch;
    std::vector<std::string> keys = SaveKeys();
    std::int64_t value = 0;
    for (auto _ : state) {
        WriteSave(scratch.store(), keys, ++value);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size() + 1));
}
BENCHMARK(BM_SaveOfFullGame)->Unit(benchmark::kMicrosecond);

void BM_RestoreOfFullGame(benchmark::State& state) {
    ScratchStore scratch;
    std::vector<std::string> keys = SaveKeys();
    WriteSave(scratch.store(), keys, 7);
    for (auto _ : state) {
        std::int64_t sum = 0;
        benchmark::DoNotOptimize(scratch.store().GetString("credits", ""));
        for (const std::string& key : keys) {
            sum += scratch.store().GetInt(key, 0);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size() + 1));
}
BENCHMARK(BM_RestoreOfFullGame)->Unit(benchmark::kMicrosecond);

// One settings toggle: a single write outside a batch, its own transaction.
void BM_SingleWrite(benchmark::State& state) {
    ScratchStore scratch;
    std::int64_t value = 0;
    for (auto _ : state) {
        scratch.store().SetInt("settings-music", ++value & 1);
    }
}
BENCHMARK(BM_SingleWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
