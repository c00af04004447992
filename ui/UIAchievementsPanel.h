#pragma once

#include "ui/UIPanel.h"

namespace game {

// The achievements panel. Each time it opens it puts the rows in order: achievements ready
// to collect first, then those in progress, then those collected, each group by number. A
// row collected while the panel is open keeps its place until the panel opens again.
class UIAchievementsPanel : public UIPanel {
protected:
    // Puts the rows in order; the panel's Show activates it.
    void OnEnable() override;
};

}  // namespace game
