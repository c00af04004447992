#include "ui/UIResearchItem.h"

#include "core/IdleManager.h"
#include "core/NumberFormat.h"
#include "data/GoldVault.h"
#include "services/GameManager.h"
#include "ui/ItemViewText.h"

namespace game {

namespace {

bool CanAfford(const IdleNumber& cost) {
    const IdleManager* manager = IdleManager::instance();
    return manager != nullptr && manager->credits && manager->credits->current() >= cost;
}

}  // namespace

void UIResearchItem::Populate(ResearchItem& item) {
    _item = &item;
    if (completeObject) {
        completeObject->SetActive(false);
    }
    if (titleText) {
        titleText->setText(item.title);
    }
    if (descriptionText) {
        const std::string format = itemviewtext::ResearchValueFormat(item);
        descriptionText->setText(
            itemviewtext::WithValue(item.description, numberformat::Format(item.value, format)));
    }
    UpdateUILevelValues();
}

void UIResearchItem::UpdateUILevelValues() {
    if (!_item) {
        return;
    }
    if (!_item->IsComplete() && costText) {
        costText->setText(_item->currentCost().GetAsString());
    }
    if (bonusText) {
        bonusText->setText(
            _item->currentLevel < 1
                ? std::string()
                : itemviewtext::BonusText(_item->currentBonus(),
                                          itemviewtext::ResearchValueFormat(*_item)));
    }
    if (unlockedBarImage) {
        unlockedBarImage->setFillAmount(
            itemviewtext::LevelFill(_item->currentLevel, _item->levels()));
    }
    UpdateUICostButtonEnabled();
}

void UIResearchItem::UpdateUICostButtonEnabled() {
    if (!_item) {
        return;
    }
    const bool complete = _item->IsComplete();
    if (costButtonObject) {
        costButtonObject->SetActive(!complete);
    }
    if (completeObject) {
        completeObject->SetActive(complete);
    }
    if (!complete && costButton) {
        costButton->setInteractable(CanAfford(_item->currentCost()));
    }
}

bool UIResearchItem::DoUpgrade() {
    IdleManager* manager = IdleManager::instance();
    // A complete project has no price to pay.
    if (!_item || _item->IsComplete() || manager == nullptr || !manager->credits) {
        return false;
    }
    const IdleNumber cost = _item->currentCost();
    if (manager->credits->current() < cost) {
        return false;
    }
    // The level rises before the credits are spent: a tier completed by this purchase is
    // reported (OnResearchItemComplete) with the new level in place.
    if (!_item->IncrementLevel()) {
        return false;
    }
    if (GameManager* services = GameManager::instance()) {
        services->LightHaptic();
    }
    if (GoldVault* vault = GoldVault::instance()) {
        vault->ApplyPlayerAction(GoldVault::PlayerAction::Research);
    }
    manager->SpendCredits(cost);
    ++manager->researchedCounter;
    UpdateUILevelValues();
    manager->RecalculateRates();
    manager->ForceSave();
    return !_item->IsComplete() && CanAfford(_item->currentCost());
}

void UIResearchItem::OnEnable() {
    IdleManager::OnUpdateUI.Subscribe(this, [this] { UpdateUIEvent(); });
    IdleManager::OnMunitionLevelChange.Subscribe(this, [this] { UpdateUIEvent(); });
    if (_item) {
        UpdateUILevelValues();
    }
}

void UIResearchItem::OnDisable() {
    IdleManager::OnUpdateUI.UnsubscribeAll(this);
    IdleManager::OnMunitionLevelChange.UnsubscribeAll(this);
}

void UIResearchItem::Update() {
    UpdateUICostButtonEnabled();
}

}  // namespace game
