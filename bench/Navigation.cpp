// Navigation cost: building the mesh of a small base, and one frame of 200 agents walking
// between its two ends around five factory-sized blocks.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <memory>
#include <random>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"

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

}  // namespace

BENCHMARK_MAIN();
