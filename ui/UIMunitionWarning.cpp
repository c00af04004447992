#include "ui/UIMunitionWarning.h"

#include "core/IdleManager.h"
#include "engine/scene/GameObject.h"

namespace game {

void UIMunitionWarning::Start() {
    warningImage = gameObject().GetComponent<engine::Image>();
    IdleManager::OnEarningsRateChanged.Subscribe(this, [this] { UpdateUI(); });
}

void UIMunitionWarning::UpdateUI() {
    if (!warningImage) {
        return;
    }
    IdleManager* manager = IdleManager::instance();
    const MunitionItem* next = manager ? manager->GetNextMunitionItem() : nullptr;
    warningImage->setEnabled(next && manager->valuation > next->upgrade);
}

}  // namespace game
