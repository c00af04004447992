/*
 * Supplies the boost's side of the shared level row: its texts, its price and the purchase.
 * Populate has to come first, because price, bonus and purchase dereference the record unchecked.
 */
#include "ui/UIBoostItem.h"

#include <cstdint>

#include "core/IdleManager.h"
#include "core/NumberFormat.h"
#include "ui/ItemViewText.h"

namespace game {

void UIBoostItem::Populate(BoostItem& item) {
    // Stored before ShowRecord, whose refresh reads the level values from this record.
    _item = &item;
    ShowRecord(item.title,
               itemviewtext::WithValue(
                   item.description,
                   numberformat::Format(item.value, itemviewtext::BoostValueFormat(item))));
}

bool UIBoostItem::IsBoostItemFullyLevelledUp() const {
    return _item != nullptr && _item->currentLevel >= _item->levels();
}

std::string UIBoostItem::CostText() const {
    return std::to_string(_item->currentCost());
}

std::string UIBoostItem::BonusText() const {
    return itemviewtext::BonusText(_item->currentBonus(), itemviewtext::BoostValueFormat(*_item));
}

bool UIBoostItem::CanAffordNext() const {
    const IdleManager* manager = IdleManager::instance();
    return manager != nullptr && manager->goldCredits >= _item->currentCost();
}

bool UIBoostItem::BuyNextLevel(IdleManager& manager) {
    // Read before the level rises, so the gold spent is the price of the level bought and not of
    // the one after it.
    const std::int32_t cost = _item->currentCost();
    if (!_item->IncrementLevel()) {
        return false;
    }
    PurchaseFeedback(GoldVault::PlayerAction::Boost);
    manager.SpendGoldCredits(cost);
    return true;
}

}  // namespace game
