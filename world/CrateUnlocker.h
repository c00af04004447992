#pragma once

#include "engine/scene/Component.h"

namespace game {

// A stack of crates (the children of its object, in child order) that fills with the
// progress towards the next munition: of n crates, progress × n rounded to the nearest
// whole number (halves to even) show. Cleared at a munition upgrade, refilled at the next
// change of the earnings rate.
class CrateUnlocker : public engine::Component {
public:
    void ClearAll();
    void UpdateCrates();
    // How many of `crates` show at `progress`.
    static int CratesShown(float progress, int crates);

    void Start() override;
};

}  // namespace game
