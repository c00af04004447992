/*
 * Binds a research row to its record and buys levels for it. Populate must come first, since the
 * other methods read _item without a check. Prices, bonuses and completion come from the record;
 * credits come from IdleManager.
 */
#include "ui/UIResearchItem.h"

#include "core/IdleManager.h"
#include "core/NumberFormat.h"
#include "ui/ItemViewText.h"

namespace game {

void UIResearchItem::Populate(ResearchItem& item) {
    _item = &item;
    const std::string format = itemviewtext::ResearchValueFormat(item);
    ShowRecord(item.title,
               itemviewtext::WithValue(item.description, numberformat::Format(item.value, format)));
}

std::string UIResearchItem::CostText() const {
    return _item->currentCost().GetAsString();
}

std::string UIResearchItem::BonusText() const {
    return itemviewtext::BonusText(_item->currentBonus(),
                                   itemviewtext::ResearchValueFormat(*_item));
}

bool UIResearchItem::CanAffordNext() const {
    const IdleManager* manager = IdleManager::instance();
    // A balance exactly equal to the cost is enough.
    return manager != nullptr && manager->credits &&
           manager->credits->current() >= _item->currentCost();
}

bool UIResearchItem::BuyNextLevel(IdleManager& manager) {
    // Taken before the level rises, so the player pays for the level being bought and not for the
    // one after it.
    const IdleNumber cost = _item->currentCost();
    // A refused increment leaves before anything is charged, counted or signalled to the player.
    if (!_item->IncrementLevel()) {
        return false;
    }
    PurchaseFeedback(GoldVault::PlayerAction::Research);
    manager.SpendCredits(cost);
    ++manager.researchedCounter;
    return true;
}

void UIResearchItem::Update() {
    UpdateUICostButtonEnabled();
}

}  // namespace game
