/*
 * Fills a row from the subclass's record and carries out the purchase of one level. ShowRecord,
 * both events, enabling and DoUpgrade refresh through UpdateUILevelValues, which writes the texts
 * and bar and then sets the button or the complete marker. The subclass answers what the level
 * costs and whether it can be paid.
 */
#include "ui/UILevelItem.h"

#include "core/IdleManager.h"
#include "services/GameManager.h"
#include "ui/ItemViewText.h"

namespace game {

void UILevelItem::ShowRecord(const std::string& title, const std::string& description) {
    // Hidden here because the refresh below returns early without a record and would leave an old
    // marker showing.
    if (completeObject) {
        completeObject->SetActive(false);
    }
    if (titleText) {
        titleText->setText(title);
    }
    if (descriptionText) {
        descriptionText->setText(description);
    }
    UpdateUILevelValues();
}

void UILevelItem::PurchaseFeedback(GoldVault::PlayerAction action) {
    if (GameManager* services = GameManager::instance()) {
        services->LightHaptic();
    }
    if (GoldVault* vault = GoldVault::instance()) {
        vault->ApplyPlayerAction(action);
    }
}

void UILevelItem::UpdateUILevelValues() {
    if (!HasRecord()) {
        return;
    }
    // A complete record has no next price to ask for; the old text stays in place, and the
    // button's holder is hidden below.
    if (!IsRecordComplete() && costText) {
        costText->setText(CostText());
    }
    if (bonusText) {
        bonusText->setText(Level() < 1 ? std::string() : BonusText());
    }
    if (levelText) {
        levelText->setText("Lv " + std::to_string(Level()) + "/" + std::to_string(Levels()));
    }
    if (unlockedBarImage) {
        unlockedBarImage->setFillAmount(itemviewtext::LevelFill(Level(), Levels()));
    }
    UpdateUICostButtonEnabled();
}

void UILevelItem::UpdateUICostButtonEnabled() {
    if (!HasRecord()) {
        return;
    }
    const bool complete = IsRecordComplete();
    if (costButtonObject) {
        costButtonObject->SetActive(!complete);
    }
    if (completeObject) {
        completeObject->SetActive(complete);
    }
    if (!complete && costButton) {
        costButton->setInteractable(CanAffordNext());
    }
}

bool UILevelItem::DoUpgrade() {
    IdleManager* manager = IdleManager::instance();
    // A complete record has no price to pay.
    if (!HasRecord() || IsRecordComplete() || manager == nullptr || !CanAffordNext()) {
        return false;
    }
    // A refused level leaves before any feedback, recalculation or save.
    if (!BuyNextLevel(*manager)) {
        return false;
    }
    ShowPurchase();
    UpdateUILevelValues();
    manager->RecalculateRates();
    // Saved last, once the level, its payment and the recalculation are done.
    manager->ForceSave();
    // Asked afresh, since the purchase changed both the level and the balance. False ends the hold
    // loop at once.
    return !IsRecordComplete() && CanAffordNext();
}

void UILevelItem::OnEnable() {
    IdleManager::OnUpdateUI.Subscribe(this, [this] { UpdateUIEvent(); });
    IdleManager::OnMunitionLevelChange.Subscribe(this, [this] { UpdateUIEvent(); });
    // Events raised while the row was disabled did not reach it, so it catches up here.
    if (HasRecord()) {
        UpdateUILevelValues();
    }
}

void UILevelItem::OnDisable() {
    // The handlers capture this, so they are removed under the same key they were added with.
    IdleManager::OnUpdateUI.UnsubscribeAll(this);
    IdleManager::OnMunitionLevelChange.UnsubscribeAll(this);
}

}  // namespace game
