#pragma once

#include <string>

#include "data/BoostItem.h"
#include "ui/UIRecordLevelItem.h"

namespace game {

// One row of the boosts panel: a boost bought level by level with gold, held to keep
// buying. Like the research row, but priced in whole gold with no saving applied, and with
// no per-frame refresh: its button follows gold through OnUpdateUI, which every change of
// gold raises. Its subscriptions follow its enabled state.
class UIBoostItem : public UIRecordLevelItem<BoostItem> {
public:
    // Shows `item`, a record of the boosts table that outlives the row.
    void Populate(BoostItem& item);

    bool IsBoostItemFullyLevelledUp() const;

protected:
    bool IsRecordComplete() const override { return IsBoostItemFullyLevelledUp(); }
    std::string CostText() const override;
    std::string BonusText() const override;
    bool CanAffordNext() const override;
    // Spends the gold.
    bool BuyNextLevel(IdleManager& manager) override;
};

}  // namespace game
