#pragma once

#include "ui/UIBadge.h"

namespace game {

// The HUD badge that lights once the valuation has passed what the next munition requires.
// Only rate recalculations refresh it (every purchase, level change and arrival makes one).
class UIMunitionWarning : public UIBadge {
public:
    // Lit exactly when there is a next munition and the valuation is strictly above its
    // upgrade cost (the panel's button is already usable at equality; the badge is not).
    void UpdateUI();

protected:
    void Listen() override;
};

}  // namespace game
