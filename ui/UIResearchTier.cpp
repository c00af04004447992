/*
 * Labels a research tier's header and tints it by completion. Populate sets the tier and tints at
 * once; while the header is enabled, a completed research item makes it check its own tier again.
 */
#include "ui/UIResearchTier.h"

#include "core/IdleManager.h"

namespace game {

void UIResearchTier::Populate(int tier, const std::string& tierSprite) {
    _tier = tier;
    if (tierText) {
        tierText->setText("Research Tier " + std::to_string(tier + 1));
    }
    if (tierImage) {
        tierImage->setSprite(tierSprite);
    }
    UpdateUI();
}

void UIResearchTier::UpdateUI() {
    const IdleManager* manager = IdleManager::instance();
    // Without a manager the tier counts as incomplete and gets the grey tint.
    const bool complete = manager != nullptr && manager->IsResearchTierComplete(_tier);
    const glm::vec4 colour = complete ? completeColor : incompleteColor;
    if (rewardText) {
        rewardText->setColour(colour);
    }
    if (tierImage) {
        tierImage->setColour(colour);
    }
}

void UIResearchTier::OnEnable() {
    IdleManager::OnResearchItemComplete.Subscribe(this, [this] { UpdateUI(); });
    // Catches up on completions reported while the header was disabled and not subscribed.
    UpdateUI();
}

void UIResearchTier::OnDisable() {
    IdleManager::OnResearchItemComplete.UnsubscribeAll(this);
}

}  // namespace game
