/*
 * Shows the first crates of a stack in proportion to the munition progress. Start hides them all,
 * subscribes to the two game events and fills the stack once; after that an earnings change
 * recounts it and a munition upgrade empties it.
 */
#include "world/CrateUnlocker.h"

#include <cmath>

#include "core/IdleManager.h"
#include "engine/scene/GameObject.h"
#include "world/ProgressOfNextMunition.h"

namespace game {

// With 10 crates, progress 0.26 gives 2.6 and shows 3, while 0.25 gives 2.5 and shows 2.
int CrateUnlocker::CratesShown(float progress, int crates) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(progress * static_cast<float>(crates)));
}

void CrateUnlocker::ClearAll() {
    for (engine::Transform* crate : transform().children()) {
        crate->gameObject().SetActive(false);
    }
}

void CrateUnlocker::UpdateCrates() {
    const auto& crates = transform().children();
    const int shown = CratesShown(ProgressOfNextMunition(), static_cast<int>(crates.size()));
    for (int i = 0; i < static_cast<int>(crates.size()); ++i) {
        // Set both ways, so crates beyond the count are hidden again when progress falls.
        crates[static_cast<std::size_t>(i)]->gameObject().SetActive(i < shown);
    }
}

void CrateUnlocker::Start() {
    ClearAll();
    IdleManager::OnEarningsRateChanged.Subscribe(this, [this] { UpdateCrates(); });
    IdleManager::OnMunitionLevelChange.Subscribe(this, [this] { ClearAll(); });
    UpdateCrates();
}

}  // namespace game
