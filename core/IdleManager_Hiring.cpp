/*
 * Turns a press or hold of the hire button into workers: a press starts a routine that, each
 * round, tries to move one worker from the tent's pool to a factory with room, until release stops
 * it. The turn among factories is kept in previousFactoryIndex, and the pace and walking speed
 * come from fields that RecalculateRates sets.
 */
#include "core/IdleManager.h"
#include "engine/debug/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "services/GameManager.h"
#include "world/Factory.h"
#include "world/Recruitment.h"
#include "world/Worker.h"

// Hiring: the hire button takes workers from the tent's pool and sends them to the
// factories with room, in turn.
namespace game {

void IdleManager::SpawnWorkersPressed() {
    // A press while the loop still runs hires at once instead of starting a second loop beside it.
    if (spawnWorkersRoutine && IsRoutineRunning(spawnWorkersRoutine)) {
        DoSpawnWorker();
        return;
    }
    spawnWorkersRoutine = StartRoutine(PerformSpawnWorkersWhileButtonDown());
}

void IdleManager::SpawnWorkersReleased() {
    if (spawnWorkersRoutine) {
        StopRoutine(spawnWorkersRoutine);
        spawnWorkersRoutine = {};
    }
}

engine::Routine IdleManager::PerformSpawnWorkersWhileButtonDown() {
    for (;;) {
        DoSpawnWorker();
        // The rate is read afresh each time: a boost bought while holding applies at once.
        co_await engine::Wait(1.0f / static_cast<float>(workersPerSecondWhenHeld));
    }
}

void IdleManager::DoSpawnWorker() {
    Recruitment* tent = recruitment();
    if (!tent || tent->workers.current() < 1) {
        return;
    }
    if (workerTemplates.empty()) {
        engine::Log::Error("Cannot hire: the central game state has no worker templates");
        return;
    }
    // Looked up after the pool and template checks, because a successful search moves
    // previousFactoryIndex and a hire given up later would cost that factory its turn.
    Factory* factory = GetFactoryWithCapacityAvailable();
    if (!factory) {
        return;
    }
    if (GameManager* services = GameManager::instance()) {
        services->LightHaptic();
    }
    tent->workers.setCurrent(tent->workers.current() - 1);

    const int choice = engine::Random::Range(0, static_cast<int>(workerTemplates.size()));
    const engine::Transform& spawn =
        tent->workerSpawnTransform ? *tent->workerSpawnTransform : tent->transform();
    Worker* worker = scene().Instantiate(workerTemplates[static_cast<std::size_t>(choice)],
                                         spawn.position(), spawn.rotation(), &factory->transform());
    if (worker) {
        factory->AssignAndWalkToFactory(*worker, workerWalkSpeed);
    }
    OnMoraleChange.Raise();
    UpdateUIRecruitmentBar();
}

Factory* IdleManager::GetFactoryWithCapacityAvailable() {
    const auto count = static_cast<int>(factories.size());
    for (int i = 0; i < count; ++i) {
        // Starts after the factory chosen last and ends with it: with 4 factories and
        // previousFactoryIndex 2 the order is 3, 0, 1, 2. With no factories the loop is skipped,
        // so there is no modulo by zero.
        const int index = (previousFactoryIndex + 1 + i) % count;
        Factory* factory = factories[static_cast<std::size_t>(index)].get();
        if (factory && factory->capacityAvailable() >= 1 && factory->level >= 0) {
            previousFactoryIndex = index;
            return factory;
        }
    }
    return nullptr;
}

}  // namespace game
