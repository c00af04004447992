#pragma once

#include "ui/UIBadge.h"

namespace game {

// The HUD badge of the achievements button: its image shows while any achievement is
// unlocked and not yet collected. It follows OnAchievementChanged and OnUpdateUI from its
// start for its whole life; it does not refresh at start.
class UIAchievementNotification : public UIBadge {
public:
    // Enables the badge's image exactly when an achievement waits to be collected.
    void UpdateUI();

protected:
    void Listen() override;
};

}  // namespace game
