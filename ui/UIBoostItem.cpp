#include "ui/UIBoostItem.h"

#include "core/IdleManager.h"
#include "core/NumberFormat.h"
#include "data/GoldVault.h"
#include "services/GameManager.h"
#include "ui/ItemViewText.h"

namespace game {

namespace {

bool CanAfford(std::int32_t cost) {
    const IdleManager* manager = IdleManager::instance();
    return manager != nullptr && manager->goldCredits >= cost;
}

}  // namespace

void UIBoostItem::Populate(BoostItem& item) {
    _item = &item;
    if (completeObject) {
        completeObject->SetActive(false);
    }
    if (titleText) {
        titleText->setText(item.title);
    }
    if (descriptionText) {
        descriptionText->setText(itemviewtext::WithValue(
            item.description,
            numberformat::Format(item.value, itemviewtext::BoostValueFormat(item))));
    }
    UpdateUILevelValues();
}

bool UIBoostItem::IsBoostItemFullyLevelledUp() const {
    return _item != nullptr && _item->currentLevel >= _item->levels();
}

void UIBoostItem::UpdateUILevelValues() {
    if (!_item) {
        return;
    }
    if (!IsBoostItemFullyLevelledUp() && costText) {
        costText->setText(std::to_string(_item->currentCost()));
    }
    if (bonusText) {
        bonusText->setText(_item->currentLevel <= 0
                               ? std::string()
                               : itemviewtext::BonusText(_item->currentBonus(),
                                                         itemviewtext::BoostValueFormat(*_item)));
    }
    if (unlockedBarImage) {
        unlockedBarImage->setFillAmount(
            itemviewtext::LevelFill(_item->currentLevel, _item->levels()));
    }
    UpdateUICostButtonEnabled();
}

void UIBoostItem::UpdateUICostButtonEnabled() {
    if (!_item) {
        return;
    }
    const bool maxed = IsBoostItemFullyLevelledUp();
    if (costButtonObject) {
        costButtonObject->SetActive(!maxed);
    }
    if (completeObject) {
        completeObject->SetActive(maxed);
    }
    if (!maxed && costButton) {
        costButton->setInteractable(CanAfford(_item->currentCost()));
    }
}

bool UIBoostItem::DoUpgrade() {
    IdleManager* manager = IdleManager::instance();
    if (!_item || IsBoostItemFullyLevelledUp() || manager == nullptr) {
        return false;
    }
    const std::int32_t cost = _item->currentCost();
    if (manager->goldCredits < cost) {
        return false;
    }
    if (!_item->IncrementLevel()) {
        return false;
    }
    if (GameManager* services = GameManager::instance()) {
        services->LightHaptic();
    }
    if (GoldVault* vault = GoldVault::instance()) {
        vault->ApplyPlayerAction(GoldVault::PlayerAction::Boost);
    }
    manager->SpendGoldCredits(cost);
    UpdateUILevelValues();
    manager->RecalculateRates();
    manager->ForceSave();
    return !IsBoostItemFullyLevelledUp() && CanAfford(_item->currentCost());
}

void UIBoostItem::OnEnable() {
    IdleManager::OnUpdateUI.Subscribe(this, [this] { UpdateUIEvent(); });
    IdleManager::OnMunitionLevelChange.Subscribe(this, [this] { UpdateUIEvent(); });
    if (_item) {
        UpdateUILevelValues();
    }
}

void UIBoostItem::OnDisable() {
    IdleManager::OnUpdateUI.UnsubscribeAll(this);
    IdleManager::OnMunitionLevelChange.UnsubscribeAll(this);
}

}  // namespace game
