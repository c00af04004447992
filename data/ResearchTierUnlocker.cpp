#include "data/ResearchTierUnlocker.h"

#include <vector>

#include "core/IdleManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void ResearchTierUnlocker::Start() {
    // Subscribed for the component's life; the event drops it when the component dies.
    IdleManager::OnResearchItemComplete.Subscribe(this, [this] { CheckTierUnlocks(); });
}

void ResearchTierUnlocker::CheckTierUnlocks() {
    const IdleManager* manager = IdleManager::instance();
    const std::vector<engine::Transform*> children = transform().children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const bool complete =
            manager != nullptr && manager->IsResearchTierComplete(static_cast<int>(i));
        children[i]->gameObject().SetActive(complete);
    }
}

}  // namespace game
