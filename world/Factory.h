#pragma once

#include <cstdint>

#include "core/IdlingInt.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "world/IdleObject.h"

namespace game {

class IdleManager;

class Worker;

// A factory of the world. Arrived workers are an accruing integer with the factory's
// capacity and growth rate; walking workers are counted until they arrive. Level -1 means
// not built yet; otherwise the level indexes the factories table.
class Factory : public IdleObject {
public:
    // Capacity of a factory that the table has not sized yet (a new or unbuilt one).
    static constexpr std::int64_t StartingCapacity = 250;

    // Workers that have arrived, with capacity and growth rate (per second).
    IdlingInt workers{0, 0.0, StartingCapacity};
    // -1: not built; otherwise an index into the factories table.
    int level = -1;
    // Fixed index in the world, 0 for the first factory (scene-set): the price column and
    // the panel order.
    int number = 0;
    // The point walking workers head for (scene-set).
    engine::Ref<engine::Transform> workerEntryTransform;
    // An empty child holding this factory's walking workers and nothing else (scene-set).
    engine::Ref<engine::Transform> workerParent;

    int workersOnTheirWay() const { return _workersOnTheirWay; }
    // Free places counting walking workers; never below 0.
    std::int64_t capacityAvailable() const;
    // Arrived plus walking workers.
    std::int64_t allWorkers() const;

    // Registers, then starts built at level 0 when numbered 0 and unbuilt otherwise.
    void Start() override;

    // Level 0 (unlocked) or -1, no workers, capacity 250, walking workers removed.
    void ResetFactory(bool unlocked);
    // Destroys every walking worker of this factory.
    void RemoveWorkers();
    // Takes the worker under workerParent (keeping its world pose) and sends it here.
    void AssignAndWalkToFactory(Worker& worker, float speed);
    void InformWorkerOnWay();
    // One walking worker becomes an arrived one and the rates are recalculated, and a
    // "+value" (what a worker earns per second now) rises over the factory while the
    // scene's pop-ups have room; ignored when no worker is on its way.
    void InformWorkerArrived();
    bool IncrementLevel();
    // False, changing nothing, for a level the factories table does not have. Otherwise sets
    // the level, the visual level (level + 1) and the row's capacity (no bonuses yet).
    bool SetLevel(int newLevel);
    // capacityBonus: factor on the row's capacity; workerGrowthRate: workers per minute.
    // Unbuilt factories are left alone.
    void RecalculateRates(double capacityBonus, double workerGrowthRate);

protected:
    const char* ClassName() const override { return "Factory"; }
    int CountSiblingsOfClass(engine::GameObject& parent) const override;

private:
    void ShowEarningsPopUp(const IdleManager& manager) const;

    int _workersOnTheirWay = 0;
};

}  // namespace game
