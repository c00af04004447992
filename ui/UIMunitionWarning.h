#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The HUD badge that lights once the valuation has passed what the next munition requires.
// Only rate recalculations refresh it (every purchase, level change and arrival makes one).
class UIMunitionWarning : public engine::Component {
public:
    void Start() override;
    // Lit exactly when there is a next munition and the valuation is strictly above its
    // upgrade cost (the panel's button is already usable at equality; the badge is not).
    void UpdateUI();

private:
    // The image on the badge's own object.
    engine::Ref<engine::Image> warningImage;
};

}  // namespace game
