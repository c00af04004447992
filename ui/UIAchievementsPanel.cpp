/*
 * Collects the row components under the achievement content view on each enable, sorts them by
 * their records and writes the order back as sibling indices.
 */
#include "ui/UIAchievementsPanel.h"

#include <algorithm>
#include <vector>

#include "core/IdleManager.h"
#include "engine/scene/GameObject.h"
#include "ui/ItemViewText.h"
#include "ui/UIAchievementItem.h"

namespace game {

void UIAchievementsPanel::OnEnable() {
    const IdleManager* manager = IdleManager::instance();
    if (manager == nullptr || !manager->achievementContentView) {
        return;
    }
    std::vector<UIAchievementItem*> rows;
    for (engine::Transform* child : manager->achievementContentView->children()) {
        UIAchievementItem* row = child->gameObject().GetComponent<UIAchievementItem>();
        // The comparison below dereferences both records, so a row without one must not get into
        // the list.
        if (row != nullptr && row->Item() != nullptr) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end(), [](const UIAchievementItem* a, const UIAchievementItem* b) {
        return itemviewtext::AchievementRowBefore(*a->Item(), *b->Item());
    });
    // Rows move only after the walk over children() has ended, so that list is not reordered while
    // it is being iterated.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->transform().SetSiblingIndex(static_cast<int>(i));
    }
}

}  // namespace game
