/*
 * Keeps a factory's worker counts and capacity in step with its level. A worker is sent here by
 * AssignAndWalkToFactory, counted as walking by InformWorkerOnWay and moved to the arrived count
 * by InformWorkerArrived, which then has the manager recalculate the rates. SetLevel and
 * RecalculateRates both size the capacity from the level's row in the manager's table, the second
 * with the bonus applied.
 */
#include "world/Factory.h"

#include <algorithm>
#include <cmath>

#include "core/IdleManager.h"
#include "engine/scene/Scene.h"
#include "world/EarningsPopUps.h"
#include "world/Worker.h"

namespace game {

std::int64_t Factory::capacityAvailable() const {
    // Walking workers already hold a place: with capacity 250, 240 arrived and 15 walking the
    // difference is -5, and 0 is returned.
    return std::max<std::int64_t>(0, workers.capacity() - (workers.current() + _workersOnTheirWay));
}

std::int64_t Factory::allWorkers() const {
    return workers.current() + _workersOnTheirWay;
}

void Factory::Start() {
    RegisterWithIdleManager();
    ResetFactory(number == 0);
}

int Factory::CountSiblingsOfClass(engine::GameObject& parent) const {
    return static_cast<int>(parent.GetComponentsInChildren<Factory>().size());
}

void Factory::ResetFactory(bool unlocked) {
    // SetLevel refuses -1 and needs the manager's table, so the level is written directly here.
    level = unlocked ? 0 : -1;
    workers = IdlingInt(0, 0.0, StartingCapacity);
    setVisualLevel(level + 1);
    RemoveWorkers();
}

void Factory::RemoveWorkers() {
    if (workerParent) {
        // Destroy only marks; the children stay in the list until the end of the frame.
        for (engine::Transform* child : workerParent->children()) {
            scene().Destroy(&child->gameObject());
        }
    }
    // With the count at zero, an arrival reported by a worker already marked for destruction is
    // ignored, as long as no new one has set out.
    _workersOnTheirWay = 0;
}

void Factory::AssignAndWalkToFactory(Worker& worker, float speed) {
    engine::Transform* holder = workerParent ? workerParent.get() : &transform();
    // Being under workerParent is what lets RemoveWorkers find the worker later.
    worker.transform().SetParent(holder, true);
    worker.SetDestination(*this, speed);
}

void Factory::InformWorkerOnWay() {
    ++_workersOnTheirWay;
}

void Factory::InformWorkerArrived() {
    if (_workersOnTheirWay <= 0) {
        return;
    }
    --_workersOnTheirWay;
    ++workers;
    if (IdleManager* manager = IdleManager::instance()) {
        // The worker is counted before this call and the pop-up comes after it, so the value shown
        // is read from the recalculated rate.
        manager->RecalculateRates();
        ShowEarningsPopUp(*manager);
    }
}

void Factory::ShowEarningsPopUp(const IdleManager& manager) const {
    EarningsPopUps* popUps = EarningsPopUps::instance();
    const std::int64_t arrived = manager.GetWorkersCount();
    // A full pool ends the call before any text is formatted, and the count check keeps zero out
    // of the division below.
    if (!popUps || popUps->showing() >= EarningsPopUps::Capacity || !manager.credits ||
        arrived <= 0) {
        return;
    }
    // What one worker at the factories earns now: the rate shared over the arrived workers.
    const IdleNumber each = manager.credits->rateOfChange() / static_cast<double>(arrived);
    popUps->Show(transform().position(), "+" + each.GetAsString() + "/sec");
}

bool Factory::IncrementLevel() {
    return SetLevel(level + 1);
}

bool Factory::SetLevel(int newLevel) {
    IdleManager* manager = IdleManager::instance();
    if (!manager || !manager->gameDataFactories || newLevel < 0 ||
        static_cast<std::size_t>(newLevel) >= manager->gameDataFactories->items.size()) {
        return false;
    }
    level = newLevel;
    setVisualLevel(newLevel + 1);
    workers.setCapacity(
        manager->gameDataFactories->items[static_cast<std::size_t>(newLevel)]->capacity);
    return true;
}

void Factory::RecalculateRates(double capacityBonus, double workerGrowthRate) {
    if (level < 0) {
        return;
    }
    IdleManager* manager = IdleManager::instance();
    if (!manager || !manager->gameDataFactories ||
        static_cast<std::size_t>(level) >= manager->gameDataFactories->items.size()) {
        return;
    }
    const auto& row = *manager->gameDataFactories->items[static_cast<std::size_t>(level)];
    // A fractional place is dropped: 250 with a factor of 1.15 gives 287.
    workers.setCapacity(static_cast<std::int64_t>(std::trunc(row.capacity * capacityBonus)));
    // The rate comes in per minute and is stored per second, so 30 becomes 0.5.
    workers.setRateOfChange(workerGrowthRate / 60.0);
}

}  // namespace game
