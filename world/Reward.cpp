/*
 * Formats a payout and shows it as a short-lived text in the world. SetReward places the pop-up,
 * picks the dollar or gold effect and starts three parallel tweens that lift, grow and fade the
 * text. LateUpdate meanwhile turns the text to the camera and removes the whole object once its
 * particle system is done, so the lifetime does not depend on the tweens.
 */
#include "world/Reward.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace game {

std::string RewardAmountText(const IdleNumber& rewardValue, bool gold) {
    if (!gold) {
        return rewardValue.GetAsString();
    }
    // Truncated to a 32-bit whole number; a value beyond that range shows its nearer end.
    const double value = static_cast<double>(rewardValue);
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // The range is checked before the cast because converting a NaN or an out-of-range double to
    // an integer is undefined behaviour. 12.9 gives 12, and 3e9 gives 2147483647.
    const std::int32_t whole = std::isnan(value) ? 0
                               : value <= kLow   ? std::numeric_limits<std::int32_t>::min()
                               : value >= kHigh  ? std::numeric_limits<std::int32_t>::max()
                                                 : static_cast<std::int32_t>(value);
    return std::to_string(whole);
}

void Reward::SetReward(glm::vec3 position, const IdleNumber& rewardValue, bool gold) {
    transform().setPosition(position);
    if (psDollar) {
        psDollar->gameObject().SetActive(!gold);
    }
    if (psGold) {
        psGold->gameObject().SetActive(gold);
    }
    if (!rewardText) {
        return;
    }
    engine::WorldText& text = *rewardText;
    text.setText(RewardAmountText(rewardValue, gold));
    engine::Transform& t = text.transform();
    // Starts from nothing, so that the scale tween below has the full size to grow through.
    t.setLocalScale(glm::vec3(0.0f));
    engine::TweenManager& tweens = scene().tweens();
    // Only the height is driven; x and z are read back at each step. The end height counts from
    // the given position, not from the text's own: a reward at y 2 ends at 12.
    tweens
        .To<float>([&t] { return t.position().y; },
                   [&t](float y) {
                       glm::vec3 p = t.position();
                       p.y = y;
                       t.setPosition(p);
                   },
                   position.y + TextRise, TextSeconds, &t)
        .setEase(engine::Ease::InQuart)
        .setDecorative();
    tweens.Scale(t, glm::vec3(1.0f), TextSeconds).setEase(engine::Ease::OutQuart).setDecorative();
    // Fades towards transparent white. The ease holds the colour back: halfway through the time
    // only about 3 percent of the change has happened, so the amount stays readable while it
    // rises.
    tweens
        .To<glm::vec4>([&text] { return text.colour(); },
                       [&text](glm::vec4 c) { text.setColour(c); },
                       glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), TextSeconds, &text)
        .setEase(engine::Ease::InQuint)
        .setDecorative();
}

void Reward::LateUpdate() {
    if (rewardText) {
        if (engine::Camera* camera = engine::Camera::main()) {
            rewardText->transform().setRotation(camera->transform().rotation());
        }
    }
    // A missing particle system counts as finished, and the pop-up then goes at its first late
    // update.
    if (!ps || !ps->IsAlive()) {
        scene().Destroy(&gameObject());
    }
}

}  // namespace game
