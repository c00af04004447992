/*
 * Lights or clears the badge on an earnings-rate event by comparing the manager's valuation with
 * the next munition's upgrade cost.
 */
#include "ui/UIMunitionWarning.h"

#include "core/IdleManager.h"

namespace game {

void UIMunitionWarning::Listen() {
    IdleManager::OnEarningsRateChanged.Subscribe(this, [this] { UpdateUI(); });
}

void UIMunitionWarning::UpdateUI() {
    IdleManager* manager = IdleManager::instance();
    const MunitionItem* next = manager ? manager->GetNextMunitionItem() : nullptr;
    // Without a manager, next is null too, so the && ends before manager is read.
    Light(next && manager->valuation > next->upgrade);
}

}  // namespace game
