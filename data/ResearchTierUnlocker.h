#pragma once

#include "engine/scene/Component.h"

namespace game {

// Shows the world decorations of completed research tiers: child i of this object stands
// for tier i and is active exactly while that tier is complete. It checks whenever a
// research project completes; until the first such event its children keep the state the
// scene gave them. Children beyond the last tier stay inactive.
class ResearchTierUnlocker : public engine::Component {
public:
    void Start() override;

    void CheckTierUnlocks();
};

}  // namespace game
