#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/TempFolder.h"
#include "support/SaveLoopProcess.h"
#include "tools/SaveLoopKeys.h"

namespace {

using helper_tools::HelperTool;
using helper_tools::SaveLoopProcess;

constexpr const char* kTool = "KeyValueSaveLoop";

// Empty when every key holds the one generation `generation` (or, for 0, no key exists);
// otherwise the first key that breaks it.
std::string MixedKey(const engine::KeyValueStore& store, std::int64_t generation) {
    auto differs = [&](const std::string& key, bool holds) { return holds ? std::string() : key; };
    for (int i = 0; i < save_loop::kIntKeys; ++i) {
        std::string key = save_loop::IntKey(i);
        bool holds = generation == 0 ? !store.HasKey(key) : store.GetInt(key, -1) == generation;
        if (std::string bad = differs(key, holds); !bad.empty()) {
            return bad;
        }
    }
    for (int i = 0; i < save_loop::kTextKeys; ++i) {
        std::string key = save_loop::TextKey(i);
        bool holds = generation == 0 ? !store.HasKey(key)
                                     : store.GetString(key) == save_loop::TextValue(i, generation);
        if (std::string bad = differs(key, holds); !bad.empty()) {
            return bad;
        }
    }
    return {};
}

// A process killed at any moment of a save leaves the previous save or the new one, never
// a mix, and never loses a save it had finished.
TEST(KeyValueStoreKill, EveryKillLeavesOneCompleteSave) {
    ASSERT_TRUE(std::filesystem::exists(HelperTool(kTool)))
        << HelperTool(kTool) << " is missing: build the whole project";
    TempFolder folder;
    std::mt19937 random(6);
    // Mostly while saving; every fifth kill right after the start, while the store is
    // being created, opened or recovered.
    std::uniform_int_distribution<int> whileSaving(0, 10000);
    std::uniform_int_distribution<int> whileOpening(0, 3000);
    constexpr int kKills = 150;

    std::int64_t stored = 0;
    std::int64_t savesReported = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::int64_t before = stored;
        {
            SaveLoopProcess loop(kTool, folder.path());
            bool whileStarting = round % 5 == 0;
            if (!whileStarting) {
                loop.WaitUntilOpened();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(
                whileStarting ? whileOpening(random) : whileSaving(random)));
            ASSERT_TRUE(loop.Kill()) << "the save loop ended by itself";
            if (loop.Opened() >= 0) {
                ASSERT_EQ(loop.Opened(), before);
            }
            before = std::max(before, loop.LastSaved());
            savesReported += loop.SavesReported();
        }

        engine::KeyValueStore store = engine::KeyValueStore::OpenInFolder(folder.path());
        stored = store.GetInt(save_loop::kGenerationKey, 0);
        // The last reported save, or the one after it if the kill came between its commit
        // and its report.
        ASSERT_GE(stored, before) << "a finished save was lost";
        ASSERT_LE(stored, before + 1);
        ASSERT_EQ(MixedKey(store, stored), "") << "holds another generation than " << stored;
    }
    // The kills really landed among many saves, not only between runs. A loaded machine
    // saves less often in the same time, so this only asks for one save every other round.
    EXPECT_GE(savesReported, kKills / 2);
}

}  // namespace
