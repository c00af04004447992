#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TempFolder.h"
#include "scene/MainScene.h"
#include "support/SaveLoopProcess.h"
#include "tests/tools/GameSaveGeneration.h"

namespace {

using helper_tools::HelperTool;
using helper_tools::SaveLoopProcess;

constexpr const char* kTool = "GameSaveLoop";

}  // namespace

// The game killed at any moment of its save loop leaves its previous save or its new one,
// never a mix, never loses a save it had finished, and the game restores it.
TEST(SaveKill, EveryKillLeavesOneCompleteSaveTheGameRestores) {
    ASSERT_TRUE(std::filesystem::exists(HelperTool(kTool)))
        << HelperTool(kTool) << " is missing: build the whole project";
    TempFolder folder;
    std::mt19937 random(6);
    std::uniform_int_distribution<int> whileSaving(0, 30000);
    constexpr int kKills = 40;
    engine::ScopedLogCapture quiet;

    std::int64_t stored = 0;
    std::int64_t savesSeen = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round));
        std::int64_t before = stored;
        {
            SaveLoopProcess loop(kTool, folder.path());
            // Every fifth kill lands during the start-up, before or while it restores.
            if (round % 5 != 0) {
                loop.WaitUntilOpened();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(whileSaving(random)));
            ASSERT_TRUE(loop.Kill()) << "the game's save loop ended by itself";
            if (loop.Opened() >= 0) {
                ASSERT_EQ(loop.Opened(), before) << "the game restored another save";
            }
            savesSeen += std::max<std::int64_t>(0, loop.LastSaved() - before);
            before = std::max(before, loop.LastSaved());
        }

        // The game restores it, in this process.
        engine::PlayerStore::Open(folder.path());
        {
            engine::Scene scene;
            game::MainScene world = game::MainScene::Build(scene);
            scene.Tick(1.0f / 60.0f);
            std::string mixed;
            stored = game_save_loop::StoredGeneration(*engine::PlayerStore::Get(), *world.manager,
                                                      mixed);
            ASSERT_EQ(mixed, "") << "the store mixes two saves";
            ASSERT_GE(stored, before) << "a finished save was lost";
            ASSERT_LE(stored, before + 1);
            if (stored > 0) {
                ASSERT_EQ(game_save_loop::RestoredDifference(*world.manager, stored), "");
            }
        }
        engine::PlayerStore::Close();
    }
    // The kills really landed among many saves, not only between runs.
    EXPECT_GT(savesSeen, kKills);
}
