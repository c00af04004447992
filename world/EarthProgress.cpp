/*
 * Uses an animation as a gauge: the clip is posed by the munition progress at start and again at
 * each change of the earnings rate or munition level.
 */
#include "world/EarthProgress.h"

#include <algorithm>

#include "core/IdleManager.h"
#include "engine/scene/GameObject.h"
#include "world/ProgressOfNextMunition.h"

namespace game {

void EarthProgress::Start() {
    anim = gameObject().GetComponent<engine::Animator>();
    animId = engine::Animator::StringToHash(animationName);
    IdleManager::OnEarningsRateChanged.Subscribe(this, [this] { UpdateEarth(); });
    IdleManager::OnMunitionLevelChange.Subscribe(this, [this] { UpdateEarth(); });
    UpdateEarth();
}

void EarthProgress::UpdateEarth() {
    engine::Animator* animator = anim.get();
    if (!animator) {
        return;
    }
    // Zero speed holds the pose set by Play; progress 0.5 leaves the clip at its midpoint.
    animator->speed = 0.0f;
    animator->Play(animId, 0, std::min(ProgressOfNextMunition(), kLastFrame));
}

}  // namespace game
