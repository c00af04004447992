#pragma once

#include <glm/glm.hpp>
#include <string>

#include "core/IdleNumber.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

// The text of a paid amount: the display form of credits, or gold as a whole number.
std::string RewardAmountText(const IdleNumber& rewardValue, bool gold);

// A reward pop-up in the world, one per payout: the amount rises from the spot, grows and
// fades over 2 seconds above a dollar or gold effect, always facing the camera. The pop-up
// lives until its particle system `ps` has finished, even after the text has faded.
class Reward : public engine::Component {
public:
    // Seconds the text takes to rise, grow and fade; world units it rises.
    static constexpr float TextSeconds = 2.0f;
    static constexpr float TextRise = 10.0f;

    engine::Ref<engine::WorldText> rewardText;
    // The pop-up lives until this system has finished.
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::ParticleSystem> psDollar;
    engine::Ref<engine::ParticleSystem> psGold;

    void SetReward(glm::vec3 position, const IdleNumber& rewardValue, bool gold);

    void LateUpdate() override;
};

}  // namespace game
