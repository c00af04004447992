#pragma once

#include "core/IdleNumber.h"
#include "engine/scene/Component.h"

namespace game {

// The offline earnings panel. For now it keeps what it was given and whether it was asked
// to show; the HUD work builds the panel.
class UIOfflineEarnings : public engine::Component {
public:
    void Populate(const IdleNumber& earnings, double secondsAway) {
        lastEarnings = earnings;
        lastSecondsAway = secondsAway;
        ++populated;
    }
    void Show() { ++shown; }

    IdleNumber lastEarnings = IdleNumber(0);
    double lastSecondsAway = 0.0;
    int populated = 0;
    int shown = 0;
};

}  // namespace game
