// The game's save and restore with the shipped tables and six factories. A save follows
// every purchase, up to ten times a second while a buy button is held, so it must stay far
// below a frame; a restore runs at start and on every return to the game.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "scene/MainScene.h"
#include "tutorial/TutorialManager.h"
#include "world/Factory.h"

namespace {

// The started game world, played a little, on a player store in its own temporary folder.
class SavedWorld {
public:
    SavedWorld() {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder");
        }
        _folder = pattern;
        engine::PlayerStore::Open(_folder);
        _scene = std::make_unique<engine::Scene>();
        _world = game::MainScene::Build(*_scene, {6});
        _scene->Tick(1.0f / 60.0f);

        game::IdleManager& m = manager();
        m.credits->setCurrent(game::IdleNumber(1234567.0, 0) * game::IdleNumber(1e20, 0));
        m.goldCredits = 420;
        for (std::size_t i = 0; i < m.gameDataResearch->items.size(); i += 2) {
            m.gameDataResearch->items[i]->SetLevel(1);
        }
        m.gameDataBoosts->items[0]->SetLevel(1);
        for (std::size_t i = 0; i < _world.factories.size(); ++i) {
            _world.factories[i]->SetLevel(static_cast<int>(i % 3));
            _world.factories[i]->workers.setCurrent(10);
        }
        _world.tutorial->SetStep(game::TutorialManager::Step::Finished);
        m.RecalculateRates();
        m.SavePlayerState();
    }
    ~SavedWorld() {
        _world = {};
        _scene.reset();
        engine::PlayerStore::Close();
        std::filesystem::remove_all(_folder);
        engine::Log::SetSink({});
    }

    game::IdleManager& manager() { return *_world.manager; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<engine::Scene> _scene;
    game::MainScene _world;
};

void BM_SavePlayerState(benchmark::State& state) {
    SavedWorld world;
    game::IdleManager& manager = world.manager();
    for (auto _ : state) {
        manager.savedPlayerStateOnFrame = -1;  // as if in the next frame
        manager.SavePlayerState();
    }
}
BENCHMARK(BM_SavePlayerState)->Unit(benchmark::kMicrosecond);

void BM_RestorePlayerState(benchmark::State& state) {
    SavedWorld world;
    game::IdleManager& manager = world.manager();
    for (auto _ : state) {
        manager.RestorePlayerState();
    }
}
BENCHMARK(BM_RestorePlayerState)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
