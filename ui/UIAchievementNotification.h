#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The HUD badge of the achievements button: its image shows while any achievement is
// unlocked and not yet collected. It follows OnAchievementChanged and OnUpdateUI from its
// start for its whole life; it does not refresh at start.
class UIAchievementNotification : public engine::Component {
public:
    void Start() override;
    // Enables the badge's image exactly when an achievement waits to be collected.
    void UpdateUI();

private:
    engine::Ref<engine::Image> warningImage;
};

}  // namespace game
