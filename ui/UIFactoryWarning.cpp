/*
 * Scans the manager's factories on each subscribed event and lights the badge at the first one
 * with exactly 0 places left.
 */
#include "ui/UIFactoryWarning.h"

#include "core/IdleManager.h"
#include "world/Factory.h"

namespace game {

void UIFactoryWarning::Listen() {
    IdleManager::OnUpdateUI.Subscribe(this, [this] { UpdateUI(); });
    IdleManager::OnEarningsRateChanged.Subscribe(this, [this] { UpdateUI(); });
}

void UIFactoryWarning::UpdateUI() {
    IdleManager* manager = IdleManager::instance();
    // Without a manager the image stays as it was and is not switched off.
    if (!manager) {
        return;
    }
    bool anyFull = false;
    for (const auto& factory : manager->factories) {
        if (factory && factory->capacityAvailable() == 0) {
            anyFull = true;
            break;
        }
    }
    Light(anyFull);
}

}  // namespace game
