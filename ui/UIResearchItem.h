#pragma once

#include <string>

#include "data/ResearchItem.h"
#include "ui/UIRecordLevelItem.h"

namespace game {

// One row of the research panel: a research project bought level by level with credits
// (held, it keeps buying). Besides the refreshes of every level row it re-evaluates its
// button every frame while enabled, so a hidden panel does no work.
class UIResearchItem : public UIRecordLevelItem<ResearchItem> {
public:
    // Shows `item`, a record of the research table that outlives the row.
    void Populate(ResearchItem& item);

    void Update() override;

protected:
    bool IsRecordComplete() const override { return _item->IsComplete(); }
    std::string CostText() const override;
    std::string BonusText() const override;
    bool CanAffordNext() const override;
    // The level rises before the credits are spent: a tier completed by this purchase is
    // reported (OnResearchItemComplete) with the new level in place. Counts the research.
    bool BuyNextLevel(IdleManager& manager) override;
};

}  // namespace game
