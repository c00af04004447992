// Navigation cost: building the mesh of a small base, one frame of 200 agents walking
// between its two ends around five factory-sized blocks, and one frame of 200 of the game's
// own workers (agent, animator with root motion, walking bob, the pull toward the agent)
// walking across it to six factories, a new hire replacing each one that arrives.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/debug/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "scene/MainScene.h"
#include "world/Factory.h"
#include "world/Worker.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Walks back and forth between two points, so the crowd never comes to rest.
class Shuttle : public Component {
public:
    void Update() override {
        NavMeshAgent* agent = gameObject().GetComponent<NavMeshAgent>();
        if (!agent->pathPending() && agent->remainingDistance() < 1.0f) {
            std::swap(from, to);
            agent->SetDestination(to);
        }
    }
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
};

void BuildBase(Scene& scene) {
    auto& ground = scene.CreateGameObject("ground");
    ground.AddComponent<NavMeshSurface>();
    auto& groundBox = ground.AddComponent<BoxCollider>();
    groundBox.center = {0, -0.5f, 0};
    groundBox.size = {60, 1, 60};
    const glm::vec3 blocks[] = {{-12, 0, 0}, {0, 0, 4}, {12, 0, 0}, {-6, 0, -10}, {6, 0, 12}};
    for (const auto& at : blocks) {
        auto& factory = scene.CreateGameObject("factory");
        factory.transform().setPosition(at);
        factory.AddComponent<NavMeshObstacle>();
        auto& box = factory.AddComponent<BoxCollider>();
        box.center = {0, 2, 0};
        box.size = {7, 4, 5};
    }
}

void BM_BuildNavMesh(benchmark::State& state) {
    Scene scene;
    BuildBase(scene);
    for (auto _ : state) {
        benchmark::DoNotOptimize(NavigationSystem::Of(scene).BuildNavMesh());
    }
}
BENCHMARK(BM_BuildNavMesh)->Unit(benchmark::kMillisecond);

void BM_NavigationFrame(benchmark::State& state) {
    Scene scene;
    BuildBase(scene);
    NavigationSystem::Of(scene).BuildNavMesh();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-25.0f, 25.0f);
    const int agents = static_cast<int>(state.range(0));
    for (int i = 0; i < agents; ++i) {
        auto& object = scene.CreateGameObject("worker");
        const glm::vec3 from{across(random), 0, -26.0f};
        const glm::vec3 to{across(random), 0, 26.0f};
        object.transform().setPosition(from);
        auto& agent = object.AddComponent<NavMeshAgent>();
        agent.speed = 4.75f;
        agent.radius = 0.4f;
        agent.avoidancePriority = 99 - 10 * (i % 6);
        agent.updatePosition = false;
        auto& shuttle = object.AddComponent<Shuttle>();
        shuttle.from = from;
        shuttle.to = to;
        agent.SetDestination(to);
    }
    for (int frame = 0; frame < 120; ++frame) {  // paths planned, crowd under way
        scene.Tick(kDt);
    }
    for (auto _ : state) {
        scene.Tick(kDt);
    }
    state.counters["agents"] = agents;
}
BENCHMARK(BM_NavigationFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

// Keeps `walkers` workers on their way: each frame, one hire for each worker that arrived,
// at a random point of the base's south edge, sent to the next factory in turn.
class Hirer : public Component {
public:
    void Update() override {
        for (std::size_t i = 0; i < factories.size(); ++i) {
            walking += factories[i]->workersOnTheirWay() - onTheirWay[i];
            onTheirWay[i] = factories[i]->workersOnTheirWay();
        }
        while (walking < walkers) {
            game::Factory& factory = *factories[next++ % factories.size()];
            const glm::vec3 at{across(random), 0, -26.0f};
            game::Worker* worker = scene().Instantiate(prefab, at, glm::quat(1, 0, 0, 0));
            factory.AssignAndWalkToFactory(*worker, 1.0f);
            ++walking;
            ++onTheirWay[static_cast<std::size_t>(factory.number)];
            ++hired;
        }
    }
    int walkers = 0;
    int walking = 0;
    std::int64_t hired = 0;
    std::size_t next = 0;
    std::vector<game::Factory*> factories;
    std::vector<int> onTheirWay;
    Prefab<game::Worker> prefab = game::MainScene::WorkerTemplate();
    std::mt19937 random{11};
    std::uniform_real_distribution<float> across{-25.0f, 25.0f};
};

void BM_WalkingWorkersFrame(benchmark::State& state) {
    // The factories start without a central game state and say so; that is expected here.
    const Log::Sink previous = Log::SetSink([](LogLevel, const std::string&) {});
    Scene scene;
    BuildBase(scene);
    NavigationSystem::Of(scene).BuildNavMesh();
    auto& hiring = scene.CreateGameObject("hiring").AddComponent<Hirer>();
    hiring.walkers = static_cast<int>(state.range(0));
    for (int i = 0; i < 6; ++i) {
        auto& object = scene.CreateGameObject("factory");
        auto& factory = object.AddComponent<game::Factory>();
        factory.number = i;
        auto& entry = scene.CreateGameObject("entry", &object.transform());
        entry.transform().setPosition({-25.0f + 10.0f * static_cast<float>(i), 0, 26.0f});
        factory.workerEntryTransform = &entry.transform();
        factory.workerParent = &scene.CreateGameObject("workers", &object.transform()).transform();
        hiring.factories.push_back(&factory);
        hiring.onTheirWay.push_back(0);
    }
    for (int frame = 0; frame < 600; ++frame) {  // the first arrivals, hires replacing them
        scene.Tick(kDt);
    }
    const std::int64_t hiredBefore = hiring.hired;
    for (auto _ : state) {
        scene.Tick(kDt);
    }
    state.counters["workers"] = hiring.walkers;
    state.counters["hires_per_frame"] = benchmark::Counter(
        static_cast<double>(hiring.hired - hiredBefore), benchmark::Counter::kAvgIterations);
    Log::SetSink(previous);
}
BENCHMARK(BM_WalkingWorkersFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
