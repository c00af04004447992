// Wall time from a start of the game to its first frame, as the headless run and the window
// start: the player store opened, the local services, the main scene built (its navigation
// mesh made or loaded) and its first frame run (the start-up, with the restore). A first
// start has an empty data folder; a return start has a save, its last good copy and the
// cached mesh. Disk syncs are part of it, so the times are wall times.
//
// Aim: under 30 ms for either.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/debug/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PlayerStore.h"
#include "engine/storage/TextAssets.h"
#include "scene/MainScene.h"
#include "services/LocalServices.h"
#include "tutorial/TutorialManager.h"

namespace {

std::filesystem::path FreshFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mw-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    return pattern;
}

// One run of the game on the data folder: its start to the end of the first frame (timed by
// the caller), then leaving it as the player does (pause, quit).
class Run {
public:
    explicit Run(const std::filesystem::path& folder) {
        engine::PlayerStore::Open(folder);
        game::UseLocalServices(folder);
        engine::NavigationSystem::SetCacheFolder(folder);
        engine::NavigationSystem::SetShippedFolder(engine::TextAssets::root() / "NavMesh");
        _scene = std::make_unique<engine::Scene>();
        _world = game::MainScene::Build(*_scene);
        _scene->Tick(1.0f / 60.0f);
    }
    ~Run() {
        _scene->NotifyApplicationPause(true);
        _scene->NotifyApplicationQuit();
        _world = {};
        _scene.reset();
        engine::PlayerStore::Close();
        engine::NavigationSystem::SetCacheFolder({});
        engine::NavigationSystem::SetShippedFolder({});
    }
    game::MainScene& world() { return _world; }

private:
    std::unique_ptr<engine::Scene> _scene;
    game::MainScene _world;
};

void FirstStart(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = FreshFolder();
        state.ResumeTiming();
        auto run = std::make_unique<Run>(folder);
        state.PauseTiming();
        run.reset();
        std::filesystem::remove_all(folder);
        state.ResumeTiming();
    }
    engine::Log::SetSink({});
}
BENCHMARK(FirstStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void ReturnStart(benchmark::State& state) {
    engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
    const std::filesystem::path folder = FreshFolder();
    {
        Run first(folder);
        first.world().tutorial->SetStep(game::TutorialManager::Step::Finished);
    }
    { Run second(folder); }  // reads the save: the last good copy is kept
    for (auto _ : state) {
        auto run = std::make_unique<Run>(folder);
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    engine::Log::SetSink({});
}
BENCHMARK(ReturnStart)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
