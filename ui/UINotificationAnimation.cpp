/*
 * Moves a notification badge by tweens that a repeating routine starts. OnEnable starts Repeater,
 * which picks the move from type; a move is a chain of tweens in which the end of one leg starts
 * the next, or one endless tween for the constant rocking. _tween holds the recorded leg so that
 * OnDisable can kill it along with the routine. Hops are measured from the position stored in
 * Awake.
 */
#include "ui/UINotificationAnimation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {

// Start-to-start time of two moves. It must stay longer than a whole move, 0.6 s for the hop and
// 1.4 s for the wobble, or a new chain would start over a running one.
constexpr float kPeriodSeconds = 3.0f;
constexpr float kWobbleDegrees = 15.0f;

glm::quat AboutZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

}  // namespace

void UINotificationAnimation::Awake() {
    // Without a RectTransform pos stays zero; Bounce makes the same cast and does nothing then.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform())) {
        pos = glm::vec3(rect->anchoredPosition(), 0.0f);
    }
}

void UINotificationAnimation::OnEnable() {
    _repeater = StartRoutine(Repeater());
}

void UINotificationAnimation::OnDisable() {
    if (_tween.IsActive()) {
        _tween.Kill();
    }
    // Both handles are emptied, so nothing from this enabling is left for the next one to act on.
    _tween = {};
    if (_repeater) {
        StopRoutine(_repeater);
        _repeater = {};
    }
}

engine::Routine UINotificationAnimation::Repeater() {
    // The endless rocking is started once, ahead of the random wait. The loop below has no branch
    // for it and merely idles.
    if (type == Type::ConstantWobble) {
        ConstantWobble();
    }
    // A random delay within one period keeps badges enabled together from moving in step.
    co_await engine::Wait(engine::Random::Range(0.0f, kPeriodSeconds));
    while (true) {
        // type is read anew in each round, so a change from Bounce to OccasionalWobble takes
        // effect at the next move.
        if (type == Type::OccasionalWobble) {
            OccasionalWobble();
        } else if (type == Type::Bounce) {
            Bounce();
        }
        co_await engine::Wait(kPeriodSeconds);
    }
}

// Four legs on y only, each started by the end of the one before. Legs 2 and 4 are not
// recorded, so disabling the badge during them does not stop the hop.
void UINotificationAnimation::Bounce() {
    auto* rect = dynamic_cast<engine::RectTransform*>(&transform());
    if (!rect) {
        return;
    }
    // The tweens die with the rectangle; the badge component may go before it.
    const engine::Ref<UINotificationAnimation> self(this);
    // The hop starts from the stored resting height, not the present one, so an interrupted hop
    // does not shift those after it. With y = 100 the legs end at 120, 100, 110 and 100.
    const float y = pos.y;
    // The legs are built last to first because each lambda captures a copy of the one that follows
    // it.
    auto leg4 = [self, rect, y] {
        engine::UITweens::AnchorPosY(*rect, y, 0.1f)
            .setEase(engine::Ease::InCirc)
            .setDecorative()
            .setOnComplete([self] {
                if (self) {
                    self->_tween = {};
                }
            });
    };
    auto leg3 = [self, rect, y, leg4] {
        engine::TweenHandle tween = engine::UITweens::AnchorPosY(*rect, y + 10.0f, 0.1f)
                                        .setEase(engine::Ease::OutCirc)
                                        .setDecorative()
                                        .setOnComplete(leg4);
        // The rectangle may still run the chain after the badge component is gone, so the member
        // is written only through the checked reference.
        if (self) {
            self->_tween = tween;
        }
    };
    auto leg2 = [rect, y, leg3] {
        engine::UITweens::AnchorPosY(*rect, y, 0.2f)
            .setEase(engine::Ease::InCirc)
            .setDecorative()
            .setOnComplete(leg3);
    };
    _tween = engine::UITweens::AnchorPosY(*rect, y + 20.0f, 0.2f)
                 .setEase(engine::Ease::OutCirc)
                 .setDecorative()
                 .setOnComplete(leg2);
}

void UINotificationAnimation::ConstantWobble() {
    // Starting at -15 degrees makes the yoyo swing evenly about upright: 0.3 s to +15, 0.3 s back,
    // without end until OnDisable kills it.
    transform().setLocalRotation(AboutZ(-kWobbleDegrees));
    _tween = scene()
                 .tweens()
                 .RotateLocal(transform(), AboutZ(kWobbleDegrees), 0.3f)
                 .setEase(engine::Ease::InCubic)
                 .setLoops(-1, engine::LoopType::Yoyo);
}

void UINotificationAnimation::OccasionalWobble() {
    // Begins upright, so a wobble that was cut off earlier does not leave its tilt in the first
    // leg.
    transform().setLocalRotation(AboutZ(0.0f));
    WobbleLeg(0);
}

// Leg `leg` of the wobble (0 to 3), each recorded and each starting the next at its end.
void UINotificationAnimation::WobbleLeg(int leg) {
    struct Leg {
        float degrees;
        float seconds;
        engine::Ease ease;
    };
    // The swing goes from 0 to +15, back to 0, to -15 and to 0 again, so it ends where it began,
    // after 0.4 + 0.3 + 0.3 + 0.4 = 1.4 s.
    static constexpr Leg kLegs[] = {
        {kWobbleDegrees, 0.4f, engine::Ease::InOutCirc},
        {0.0f, 0.3f, engine::Ease::InCirc},
        {-kWobbleDegrees, 0.3f, engine::Ease::OutCirc},
        {0.0f, 0.4f, engine::Ease::InOutCirc},
    };
    const engine::Ref<UINotificationAnimation> self(this);
    _tween = scene()
                 .tweens()
                 .RotateLocal(transform(), AboutZ(kLegs[leg].degrees), kLegs[leg].seconds)
                 .setEase(kLegs[leg].ease)
                 .setDecorative()
                 .setOnComplete([self, leg] {
                     if (!self) {
                         return;
                     }
                     // The 4 is the length of kLegs and must change with it. After leg 3 the
                     // handle is emptied instead of starting another leg.
                     if (leg + 1 < 4) {
                         self->WobbleLeg(leg + 1);
                     } else {
                         self->_tween = {};
                     }
                 });
}

}  // namespace game
