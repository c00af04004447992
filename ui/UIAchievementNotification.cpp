#include "ui/UIAchievementNotification.h"

#include "core/IdleManager.h"
#include "engine/scene/GameObject.h"

namespace game {

void UIAchievementNotification::Start() {
    warningImage = gameObject().GetComponent<engine::Image>();
    IdleManager::OnAchievementChanged.Subscribe(this, [this] { UpdateUI(); });
    IdleManager::OnUpdateUI.Subscribe(this, [this] { UpdateUI(); });
}

void UIAchievementNotification::UpdateUI() {
    bool waiting = false;
    const IdleManager* manager = IdleManager::instance();
    if (manager != nullptr && manager->gameDataAchievements) {
        for (const auto& item : manager->gameDataAchievements->items) {
            if (item->unlocked && !item->collected) {
                waiting = true;
                break;
            }
        }
    }
    if (warningImage) {
        warningImage->setEnabled(waiting);
    }
}

}  // namespace game
