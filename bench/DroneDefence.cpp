// One frame of the world at its busiest for the drone defence: 200 workers walking to their
// factories, 50 recon drones in flight, a missile homing on each and the launcher tracking
// one. Drones and missiles that end (hits, explosions, flights over) are replaced between
// timed frames, so every timed frame holds the full count; the hits, explosions, reward
// pop-ups and removals they cause are timed with the frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "scene/DroneDefence.h"
#include "scene/MainScene.h"
#include "world/DroneRecon.h"
#include "world/Factory.h"
#include "world/Missile.h"
#include "world/MissileLauncher.h"
#include "world/Recruitment.h"

using namespace game;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWorkers = 200;
constexpr int kDrones = 50;
constexpr int kMissiles = 50;

class DroneDefenceWorld {
public:
    DroneDefenceWorld() {
        engine::Random::InitState(5);
        world = MainScene::Build(scene);
        scene.Tick(kDt);
        manager = world.manager.get();
        for (auto& row : manager->gameDataFactories->items) {
            row->capacity = 1000000;
        }
        for (const auto& factory : world.factories) {
            factory->SetLevel(0);
        }
        world.tent->baseCapacity = 1000000;
        TopUp();
        for (int i = 0; i < 30; ++i) {  // paths planned, drones and missiles under way
            scene.Tick(kDt);
            TopUp();
        }
    }

    std::int64_t Walking() const {
        return manager->GetWorkersCountIncludingWalking() - manager->GetWorkersCount();
    }
    int Flying() const { return static_cast<int>(scene.FindObjectsOfType<DroneRecon>().size()); }
    int Homing() const {
        int count = 0;
        for (const Missile* missile : scene.FindObjectsOfType<Missile>()) {
            count += missile->exploded ? 0 : 1;
        }
        return count;
    }
    bool Full() const {
        return Walking() >= kWorkers && Flying() >= kDrones && Homing() >= kMissiles;
    }

    void TopUp() {
        world.tent->workers.setCurrent(IdleNumber(1000000));
        for (int attempt = 0; Walking() < kWorkers && attempt < 2 * kWorkers; ++attempt) {
            manager->DoSpawnWorker();
        }
        for (int i = Flying(); i < kDrones; ++i) {
            engine::Scene::ConstructionScope construction(scene);
            manager->droneReconTemplate.Build(scene);
        }
        // Every drone under way gets a missile from the turret (a new drone sets off at its
        // first frame).
        MissileLauncher& launcher = *world.droneDefence.launcher;
        for (DroneRecon* target : scene.FindObjectsOfType<DroneRecon>()) {
            if (target->targetted() || target->distanceTravelled() <= 0.0f) {
                continue;
            }
            target->SetTargetted();
            Missile* missile =
                scene.Instantiate(DroneDefence::MissileTemplate(), launcher.turret->position(),
                                  launcher.turret->rotation());
            missile->ShootAt(*target);
            launcher.trackingDrone = target;
        }
    }

    engine::ScopedLogCapture quiet;
    engine::Scene scene;
    MainScene world;
    IdleManager* manager = nullptr;
};

void BM_DroneDefenceFrame(benchmark::State& state) {
    DroneDefenceWorld busy;
    for (auto _ : state) {
        if (!busy.Full()) {
            state.PauseTiming();
            busy.TopUp();
            state.ResumeTiming();
        }
        busy.scene.Tick(kDt);
    }
    state.counters["walking"] = static_cast<double>(busy.Walking());
    state.counters["drones"] = busy.Flying();
    state.counters["missiles"] = busy.Homing();
    state.counters["kills"] = busy.manager->dronesKilled;
}
BENCHMARK(BM_DroneDefenceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
