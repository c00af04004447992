#pragma once

#include "core/IdleNumber.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// The interface pop-up of a drone kill: the amount with a credits or gold icon pops up,
// rises and shrinks away, hidden 2.5 seconds after the kill. A new kill restarts it from
// scratch with the new amount. One per scene.
class UIRewardDroneKill : public engine::Component {
public:
    static constexpr float GrowSeconds = 0.3f;
    static constexpr float ShrinkSeconds = 2.2f;
    static constexpr float RiseSeconds = 2.5f;
    static constexpr float Rise = 50.0f;

    // The pop-up, or nullptr when the scene has none.
    static UIRewardDroneKill* instance() { return _instance; }

    engine::Ref<engine::Text> rewardAmountText;
    engine::Ref<engine::Image> goldCreditsImage;
    engine::Ref<engine::Image> creditsImage;
    // The part that is scaled and moved; hidden when idle.
    engine::Ref<engine::RectTransform> animationRT;
    engine::TweenHandle scaleTween;
    engine::TweenHandle moveTween;

    void SetReward(const IdleNumber& rewardValue, bool gold);

    ~UIRewardDroneKill() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline UIRewardDroneKill* _instance = nullptr;
};

}  // namespace game
