/*
 * Fills one achievement row from a record and lets the player collect its reward. Populate writes
 * the texts and icons, then UpdateUILockCollectValues sets the parts that depend on state; the
 * same refresh runs after a press, on enabling and on OnAchievementChanged. The row holds a
 * pointer to the record rather than a copy, so each refresh reads its current state.
 */
#include "ui/UIAchievementItem.h"

#include "core/IdleManager.h"
#include "data/AchievementManager.h"
#include "ui/ItemViewText.h"

namespace game {

void UIAchievementItem::Populate(AchievementItem& item) {
    _item = &item;
    if (titleText) {
        titleText->setText(item.title);
    }
    if (descriptionText) {
        descriptionText->setText(
            itemviewtext::WithValue(item.description, itemviewtext::AchievementTargetText(item)));
    }
    if (rewardValueText) {
        rewardValueText->setText(itemviewtext::AchievementRewardText(item));
    }
    if (rewardCreditsImage) {
        rewardCreditsImage->gameObject().SetActive(item.rewardType == AchievementReward::Credits);
    }
    if (rewardGoldImage) {
        rewardGoldImage->gameObject().SetActive(item.rewardType == AchievementReward::Gold);
    }
    UpdateUILockCollectValues();
}

void UIAchievementItem::UpdateUILockCollectValues() {
    if (!_item) {
        return;
    }
    if (collectedObject) {
        collectedObject->SetActive(_item->collected);
    }
    if (collectButtonObject) {
        collectButtonObject->SetActive(!_item->collected);
    }
    if (collectButton) {
        collectButton->setInteractable(_item->unlocked);
    }
    if (unlockedBarImage) {
        float progress = 1.0f;
        // Without an AchievementManager an uncollected row shows an empty bar; a collected one
        // needs no lookup.
        if (!_item->collected) {
            const AchievementManager* achievements = AchievementManager::instance();
            progress = achievements != nullptr ? achievements->GetProgress(*_item) : 0.0f;
        }
        unlockedBarImage->setFillAmount(progress);
    }
}

void UIAchievementItem::CollectPressed() {
    // The button is offered only for an unlocked, uncollected achievement; a call from
    // anywhere else must not pay a second time.
    if (!_item || !_item->unlocked || _item->collected) {
        return;
    }
    if (AchievementManager* achievements = AchievementManager::instance()) {
        achievements->Collect(*_item);
    }
    UpdateUILockCollectValues();
    // Saved right away, so the payment does not wait for a later save.
    if (IdleManager* manager = IdleManager::instance()) {
        manager->ForceSave();
    }
}

void UIAchievementItem::OnEnable() {
    // Changes raised while the row was disabled were not heard, hence the refresh below. `this` is
    // the key by which OnDisable removes the subscription.
    IdleManager::OnAchievementChanged.Subscribe(this, [this] { UpdateUIEvent(); });
    if (_item) {
        UpdateUILockCollectValues();
    }
}

void UIAchievementItem::OnDisable() {
    IdleManager::OnAchievementChanged.UnsubscribeAll(this);
}

}  // namespace game
