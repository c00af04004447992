// One frame (Scene::Tick) of a busy scene: 10,000 components with an empty Update, 1,000
// routines that resume every frame and 1,000 tweens that never end. The per-component
// figure is the whole frame divided by the 10,000 components, so it includes the
// routines' and tweens' share. The smaller cases split the cost by phase. The last one is
// a scene like the game's: most components on hidden objects, a few running, and objects
// made and destroyed every frame (hires and arrivals). The idle frame is that scene at
// rest, asked whether anything moves after each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr int kComponents = 10000;
constexpr float kFrame = 1.0f / 60.0f;

class Idle : public Component {
public:
    void Update() override {}

    Routine EveryFrame() {
        while (true) {
            co_await NextFrame();
        }
    }
};

struct Busy {
    int components = kComponents;
    int routines = 1000;
    int tweens = 1000;
};

std::unique_ptr<Scene> BuildScene(const Busy& busy) {
    auto scene = std::make_unique<Scene>();
    std::vector<Idle*> idle;
    idle.reserve(busy.components);
    for (int i = 0; i < busy.components; ++i) {
        idle.push_back(&scene->CreateGameObject("idle").AddComponent<Idle>());
    }
    scene->Tick(kFrame);  // every Start out of the way
    for (int i = 0; i < busy.routines; ++i) {
        Idle& owner = *idle[static_cast<std::size_t>(i) % idle.size()];
        owner.StartRoutine(owner.EveryFrame());
    }
    for (int i = 0; i < busy.tweens; ++i) {
        Transform& transform = idle[static_cast<std::size_t>(i) % idle.size()]->transform();
        scene->tweens()
            .MoveLocal(transform, glm::vec3(1.0f, 2.0f, 3.0f), 1.0f)
            .setLoops(-1, LoopType::Yoyo);
    }
    return scene;
}

void RunFrames(benchmark::State& state, const Busy& busy) {
    auto scene = BuildScene(busy);
    for (auto _ : state) {
        scene->Tick(kFrame);
    }
    benchmark::ClobberMemory();
    state.counters["per_component"] =
        benchmark::Counter(busy.components, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}

void BM_EngineFrame(benchmark::State& state) {
    RunFrames(state, Busy{});
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame_ComponentsOnly(benchmark::State& state) {
    RunFrames(state, Busy{.routines = 0, .tweens = 0});
}
BENCHMARK(BM_EngineFrame_ComponentsOnly)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame_RoutinesOnly(benchmark::State& state) {
    RunFrames(state, Busy{.components = 1000, .routines = 1000, .tweens = 0});
}
BENCHMARK(BM_EngineFrame_RoutinesOnly)->Unit(benchmark::kMicrosecond);

void BM_EngineFrame_TweensOnly(benchmark::State& state) {
    RunFrames(state, Busy{.components = 1000, .routines = 0, .tweens = 1000});
}
BENCHMARK(BM_EngineFrame_TweensOnly)->Unit(benchmark::kMicrosecond);

// 2,000 components on hidden objects, 100 running, and each frame one object of three
// running components made and the oldest such destroyed.
void BM_EngineFrame_ComingAndGoing(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 2000; ++i) {
        auto& hidden = scene.CreateGameObject("hidden");
        hidden.AddComponent<Idle>();
        hidden.SetActive(false);
    }
    for (int i = 0; i < 100; ++i) {
        scene.CreateGameObject("running").AddComponent<Idle>();
    }
    std::vector<GameObject*> comers;
    auto make = [&] {
        auto& object = scene.CreateGameObject("comer");
        for (int c = 0; c < 3; ++c) {
            object.AddComponent<Idle>();
        }
        comers.push_back(&object);
    };
    for (int i = 0; i < 20; ++i) {
        make();
    }
    scene.Tick(kFrame);
    std::size_t oldest = 0;
    for (auto _ : state) {
        make();
        scene.Destroy(comers[oldest++]);
        scene.Tick(kFrame);
    }
}
BENCHMARK(BM_EngineFrame_ComingAndGoing)->Unit(benchmark::kMicrosecond);

// The idle frame: a scene like the game's at rest (2,000 components on hidden objects, some
// never started, 100 disabled, 20 running) played one frame at a time, with the question a
// fast-forwarding driver asks after each frame.
void BM_EngineFrame_Idle(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < 2000; ++i) {
        auto& hidden = scene.CreateGameObject("hidden");
        hidden.AddComponent<Idle>();
        hidden.SetActive(false);
    }
    for (int i = 0; i < 100; ++i) {
        scene.CreateGameObject("disabled").AddComponent<Idle>().setEnabled(false);
    }
    for (int i = 0; i < 20; ++i) {
        scene.CreateGameObject("running").AddComponent<Idle>();
    }
    scene.Tick(kFrame);
    bool moving = false;
    for (auto _ : state) {
        scene.Tick(kFrame);
        moving = scene.IsAnythingMoving();
        benchmark::DoNotOptimize(moving);
    }
}
BENCHMARK(BM_EngineFrame_Idle)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
