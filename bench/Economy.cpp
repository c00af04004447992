// The economy's hot paths: one rate recalculation with the shipped tables and six factories,
// one frame of the world with 200 workers walking to their factories, one frame of the
// world with nobody walking, and the start-up from an empty scene to the end of its first
// frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/Scene.h"
#include "scene/MainScene.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A mid-game state: every factory built a few levels up and staffed, half the research and
// boosts bought to their middle level.
void MidGame(IdleManager& manager, const MainScene& world) {
    for (std::size_t i = 0; i < manager.gameDataResearch->items.size(); i += 2) {
        auto& item = *manager.gameDataResearch->items[i];
        item.currentLevel = item.levels() / 2;
    }
    for (std::size_t i = 0; i < manager.gameDataBoosts->items.size(); i += 2) {
        auto& item = *manager.gameDataBoosts->items[i];
        item.currentLevel = item.levels() / 2;
    }
    for (const auto& factory : world.factories) {
        factory->SetLevel(3);
        factory->workers.setCurrent(40);
    }
}

void BM_RecalculateRates(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    engine::Scene scene;
    MainScene::Options options;
    options.factoryCount = 6;
    MainScene world = MainScene::Build(scene, options);
    scene.Tick(kDt);
    IdleManager& manager = *world.manager;
    MidGame(manager, world);
    for (auto _ : state) {
        manager.RecalculateRates();
        benchmark::DoNotOptimize(manager.valuation);
    }
}
BENCHMARK(BM_RecalculateRates);

// Keeps `target` workers on their way: arrived ones are replaced between timed frames.
void BM_WorldFrame200Walking(benchmark::State& state) {
    constexpr int target = 200;
    engine::ScopedLogCapture quiet;
    engine::Random::InitState(5);
    engine::Scene scene;
    MainScene world = MainScene::Build(scene);
    scene.Tick(kDt);
    IdleManager& manager = *world.manager;
    for (auto& row : manager.gameDataFactories->items) {
        row->capacity = 1000000;
    }
    for (const auto& factory : world.factories) {
        factory->SetLevel(0);
    }
    world.tent->baseCapacity = 1000000;  // the rate recalculation of every hire keeps it
    const auto walking = [&] {
        return manager.GetWorkersCountIncludingWalking() - manager.GetWorkersCount();
    };
    const auto topUp = [&] {
        world.tent->workers.setCurrent(IdleNumber(1000000));
        for (int attempt = 0; walking() < target && attempt < 2 * target; ++attempt) {
            manager.DoSpawnWorker();
        }
    };
    topUp();
    for (int i = 0; i < 30; ++i) {  // let the paths be planned
        scene.Tick(kDt);
    }
    for (auto _ : state) {
        if (walking() < target) {
            state.PauseTiming();
            topUp();
            state.ResumeTiming();
        }
        scene.Tick(kDt);
    }
    state.counters["walking"] = static_cast<double>(walking());
}
BENCHMARK(BM_WorldFrame200Walking)->Unit(benchmark::kMicrosecond);

// Nothing walks and nothing is bought: what every frame of an idle game costs.
void BM_WorldFrameIdle(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    engine::Scene scene;
    MainScene world = MainScene::Build(scene);
    scene.Tick(kDt);
    for (auto _ : state) {
        scene.Tick(kDt);
    }
}
BENCHMARK(BM_WorldFrameIdle)->Unit(benchmark::kMicrosecond);

// Building the world and running its first frame (the start sequence with its restore), as
// every start after the first one runs: with the navigation mesh in the cache folder.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    std::string folder = (std::filesystem::temp_directory_path() / "mw-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::NavigationSystem::SetCacheFolder(folder);
    {
        engine::Scene scene;
        MainScene::Build(scene);  // the first start builds and stores the mesh
    }
    for (auto _ : state) {
        engine::Scene scene;
        MainScene world = MainScene::Build(scene);
        scene.Tick(kDt);
        benchmark::DoNotOptimize(world.manager);
    }
    engine::NavigationSystem::SetCacheFolder({});
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
