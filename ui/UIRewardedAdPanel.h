#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

namespace game {

// Presents the current bonus-video offer (credits or gold, fixed when the offer button
// appeared), plays the video when the player accepts and hands the result to the offer
// logic. Whatever becomes of the video, the offer spawner runs again afterwards; only a
// video watched to its reward pays.
class UIRewardedAdPanel : public UIPanel {
public:
    // Shown for a credits offer.
    engine::Ref<engine::GameObject> creditsImage;
    // Shown for a gold offer.
    engine::Ref<engine::GameObject> goldCreditsImage;
    engine::Ref<engine::Text> rewardText;

    void OnEnable() override;

    // The accept button.
    void OnWatchPressed();
    // The decline button.
    void OnCancelPressed();
};

}  // namespace game
