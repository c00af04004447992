/*
 * Rescans the achievements table on each subscribed event and hands the answer to Light, keeping
 * no result between scans.
 */
#include "ui/UIAchievementNotification.h"

#include "core/IdleManager.h"

namespace game {

void UIAchievementNotification::Listen() {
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
    // Also reached without a manager or a table, so the image then goes dark instead of keeping
    // its last state.
    Light(waiting);
}

}  // namespace game
