#include "core/IdleManager.h"

#include <glm/glm.hpp>

#include "engine/debug/Log.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Ease.h"
#include "world/CharacterBomb.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

// Munition upgrades: the prestige step that restarts the economy with a more valuable
// munition, keeping gold, boosts and achievements.
namespace game {

namespace {

// The trigger of the munition upgrade animator's take-off state.
constexpr const char* kTakeOffTrigger = CharacterBomb::TakeOffTrigger;
// The black screen after an upgrade fades out over this many seconds.
constexpr float kBlackFadeSeconds = 4.0f;

}  // namespace

void IdleManager::UpgradeMunition() {
    if (IsMunitionUpgradeRunning()) {
        return;
    }
    for (const auto& factory : factories) {
        if (factory) {
            factory->RemoveWorkers();
        }
    }
    // The take-off's end event calls UpgradeMunitionComplete (CharacterBomb).
    if (munitionUpgradeAnimator) {
        munitionUpgradeAnimator->SetTrigger(kTakeOffTrigger);
    }
}

bool IdleManager::IsMunitionUpgradeRunning() const {
    // Read from the animator rather than kept in a flag: nothing can leave it set after the
    // take-off ends, whatever happens in between (a pause, a restore).
    const engine::Animator* animator = munitionUpgradeAnimator.get();
    return animator && (animator->IsTriggerSet(kTakeOffTrigger) ||
                        (animator->IsInState(CharacterBomb::TakeOffState) &&
                         animator->normalizedTime() < 1.0f));
}

void IdleManager::UpgradeMunitionComplete() {
    if (!GetNextMunitionItem()) {
        // The munitions panel offers no upgrade after the last munition.
        engine::Log::Error("A munition upgrade was completed at the last munition; ignored");
        return;
    }

    // 1. A black screen that fades out, then hides again.
    if (blackSpaceImage) {
        engine::Image& image = *blackSpaceImage;
        engine::TweenManager& tweens = scene().tweens();
        tweens.Kill(&image);  // a fade still running is replaced, without its completion
        image.gameObject().SetActive(true);
        image.setColour(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        engine::Ref<engine::Image> fading = blackSpaceImage;
        tweens
            .To<glm::vec4>([&image] { return image.colour(); },
                           [&image](glm::vec4 colour) { image.setColour(colour); }, glm::vec4(0.0f),
                           kBlackFadeSeconds, &image)
            .setEase(engine::Ease::Linear)
            .setOnComplete([fading] {
                if (fading) {
                    fading->gameObject().SetActive(false);
                }
            });
    }
    // 2-6. The next munition, from zero.
    ++munitionLevel;
    if (credits) {
        earned.forfeited = earned.forfeited + credits->current();
    }
    credits.emplace(IdleNumber(0), IdleNumber(0));
    for (const auto& factory : factories) {
        if (factory) {
            factory->ResetFactory(factory->number == 0);
        }
    }
    for (const auto& tent : _recruiters) {
        if (tent) {
            tent->ResetRecruitment();
        }
    }
    if (gameDataResearch) {
        for (const auto& item : gameDataResearch->items) {
            item->SetLevel(0);
        }
    }
    // 7-10.
    RecalculateRates();
    OnUpdateUI.Raise();
    OnMunitionLevelChange.Raise();
    OnResearchItemComplete.Raise();
    SavePlayerState();
    SetAsteroidSkin();
}

const MunitionItem* IdleManager::GetNextMunitionItem() const {
    if (!gameDataMunitions) {
        return nullptr;
    }
    const auto& items = gameDataMunitions->items;
    const int next = munitionLevel + 1;
    if (next < 0 || static_cast<std::size_t>(next) >= items.size()) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(next)].get();
}

float IdleManager::GetNextMunitionUnlockProgress() const {
    if (!gameDataMunitions || gameDataMunitions->items.empty()) {
        return 0.0f;
    }
    // At the last munition the valuation is measured against its own upgrade.
    const MunitionItem* next = GetNextMunitionItem();
    const MunitionItem& target = next ? *next : *gameDataMunitions->items.back();
    if (!(target.upgrade > 0)) {
        return 0.0f;
    }
    const double progress = static_cast<double>(valuation / target.upgrade);
    if (!(progress > 0.0)) {
        return 0.0f;  // NaN included
    }
    return progress < 1.0 ? static_cast<float>(progress) : 1.0f;
}

}  // namespace game
