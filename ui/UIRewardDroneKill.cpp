/*
 * Plays the pop-up as two tweens running side by side on one rect: a scale that grows and then
 * shrinks, and a rise. SetReward is the way in: it fills in the content, stops what an earlier
 * reward left running and starts both from zero. The shrink is started by the completion of the
 * growth, and its own completion hides the object after 0.3 + 2.2 = 2.5 s, as the rise ends. The
 * two tween handles are kept on the component so that the next reward can cancel them.
 */
#include "ui/UIRewardDroneKill.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "world/Reward.h"

namespace game {

UIRewardDroneKill::~UIRewardDroneKill() {
    // Only the registered pop-up clears the pointer, so an older one destroyed after a newer one
    // has awoken leaves the newer registration in place.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void UIRewardDroneKill::Awake() {
    _instance = this;
}

void UIRewardDroneKill::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

void UIRewardDroneKill::Start() {
    if (animationRT) {
        animationRT->gameObject().SetActive(false);
    }
}

void UIRewardDroneKill::SetReward(const IdleNumber& rewardValue, bool gold) {
    if (!animationRT) {
        return;
    }
    engine::RectTransform& rt = *animationRT;
    rt.gameObject().SetActive(true);
    if (rewardAmountText) {
        rewardAmountText->setText(RewardAmountText(rewardValue, gold));
    }
    if (creditsImage) {
        creditsImage->gameObject().SetActive(!gold);
    }
    if (goldCreditsImage) {
        goldCreditsImage->gameObject().SetActive(gold);
    }
    // Both old tweens have to stop before the reset below. A shrink left over from the previous
    // kill would go on writing the scale and hide the pop-up in the middle of the new showing.
    scaleTween.Kill();
    moveTween.Kill();
    rt.setLocalScale(glm::vec3(0.0f));
    rt.setAnchoredPosition({0.0f, 0.0f});

    engine::TweenManager& tweens = scene().tweens();
    // The completions reach this component through a Ref: it may be gone before they run.
    const engine::Ref<UIRewardDroneKill> self = this;
    scaleTween = tweens.Scale(rt, glm::vec3(1.0f), GrowSeconds)
                     .setEase(engine::Ease::OutBack)
                     .setDecorative()
                     .setOnComplete([self] {
                         if (!self || !self->animationRT) {
                             return;
                         }
                         // InQuart keeps the amount readable for most of the shrink: halfway
                         // through, after 1.1 s, the scale is still 1 - 0.5^4 = 0.9375.
                         self->scaleTween =
                             self->scene()
                                 .tweens()
                                 .Scale(*self->animationRT, glm::vec3(0.0f), ShrinkSeconds)
                                 .setEase(engine::Ease::InQuart)
                                 .setDecorative()
                                 .setOnComplete([self] {
                                     if (!self) {
                                         return;
                                     }
                                     self->scaleTween = {};
                                     if (self->animationRT) {
                                         self->animationRT->gameObject().SetActive(false);
                                     }
                                 });
                     });
    // InCubic starts the rise slowly: at 1.25 s, half its time, it has covered 0.5^3 x 50 = 6.25
    // units.
    moveTween = tweens
                    .To<glm::vec2>([&rt] { return rt.anchoredPosition(); },
                                   [&rt](glm::vec2 p) { rt.setAnchoredPosition(p); },
                                   glm::vec2(0.0f, Rise), RiseSeconds, &rt)
                    .setEase(engine::Ease::InCubic)
                    .setDecorative()
                    .setOnComplete([self] {
                        if (self) {
                            self->moveTween = {};
                        }
                    });
}

}  // namespace game
