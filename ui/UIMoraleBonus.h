#pragma once

#include "engine/scene/Component.h"

namespace game {

// The morale read-out of the HUD. For now it keeps the last values it was given; the HUD
// work makes it show them.
class UIMoraleBonus : public engine::Component {
public:
    // bonus: 1 + the morale percentage; atMaximum: morale can rise no further.
    void UpdateValues(double bonus, bool atMaximum) {
        lastBonus = bonus;
        lastAtMaximum = atMaximum;
        ++updates;
    }

    double lastBonus = 1.0;
    bool lastAtMaximum = false;
    int updates = 0;
};

}  // namespace game
