// The drone and bonus-video spawners, the drone kill and the big reward.
#include <cmath>

#include "core/IdleManager.h"
#include "data/AchievementManager.h"
#include "data/GoldVault.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "services/GameManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/UICreditsFlight.h"
#include "ui/UIRewardDroneKill.h"
#include "world/DroneRecon.h"
#include "world/MissileLauncher.h"
#include "world/Reward.h"

namespace game {

namespace {

// Share of the valuation paid for a drone, before droneRewardBonus. With a bonus of 1, a valuation
// of 1000 pays 70, while 100 gives 7 and is raised to the floor of 10.
constexpr double kDroneCreditsShare = 0.07;
constexpr double kLeastDroneCredits = 10.0;
constexpr float kDroneCreditsChance = 0.66f;
// The bonus-video credits offer: the single-precision 0.15 of the valuation.
constexpr double kRVCreditsShare = static_cast<double>(0.15f);
// Length of the ray along the view; ground further away counts as a miss and leaves the pop-up at
// the origin.
constexpr float kBigRewardReach = 1000.0f;
constexpr float kBigRewardHeight = 25.0f;
constexpr float kOfferPopSeconds = 0.3f;

}  // namespace

// The wait comes before the checks, so a turn that finds the tutorial unfinished costs a whole new
// random wait, and no drone appears at the very moment the tutorial ends.
engine::Routine IdleManager::DroneSpawner() {
    for (;;) {
        co_await engine::Wait(engine::Random::Range(1.0f, 60.0f));
        const TutorialManager* tutorial = TutorialManager::instance();
        if (tutorial && tutorial->IsFinished() && droneReconTemplate) {
            // Built where the template stands, not moved: the drone sets off from there.
            engine::Scene::ConstructionScope construction(scene());
            droneReconTemplate.Build(scene());
        }
    }
}

// Pays directly instead of through AwardCredits and AwardGoldCredits: the latter saves on each
// call, and a kill is left to the next save. The ledger therefore has to be kept here, beside each
// payment.
void IdleManager::DroneKill(DroneRecon& drone) {
    IdleNumber reward;
    bool gold = false;
    if (engine::Random::value() <= kDroneCreditsChance) {
        reward = valuation * kDroneCreditsShare * droneRewardBonus;
        // The floor is applied after the bonus, so it bounds the final amount and the bonus never
        // multiplies it.
        if (reward < kLeastDroneCredits) {
            reward = IdleNumber(kLeastDroneCredits);
        }
        if (credits) {
            earned.Pay(EarningSource::Drones, reward);
            credits->setCurrent(credits->current() + reward);
        }
    } else {
        const int g = engine::Random::Range(2, 10);
        goldCredits += g;
        earned.PayGold(EarningSource::Drones, g);
        // From here on `reward` only carries the amount to the pop-ups; `gold` tells them which
        // currency it is.
        reward = IdleNumber(g);
        gold = true;
    }
    OnUpdateUI.Raise();
    const glm::vec3 where = drone.transform().position();
    if (rewardTemplate) {
        if (Reward* popUp = scene().Instantiate(rewardTemplate, where)) {
            popUp->SetReward(where, reward, gold);
        }
    }
    if (UIRewardDroneKill* readOut = UIRewardDroneKill::instance()) {
        readOut->SetReward(reward, gold);
    }
    SendCoinsToTheCounter(where, gold);
    if (MissileLauncher* launcher = MissileLauncher::instance()) {
        launcher->DontTrack(drone);
    }
    // Counted before the achievements are checked, so that a check reading dronesKilled includes
    // this kill.
    dronesKilled += 1;
    if (GoldVault* vault = GoldVault::instance()) {
        vault->ApplyPlayerAction(GoldVault::PlayerAction::DroneKill);
    }
    if (AchievementManager* achievements = AchievementManager::instance()) {
        achievements->CheckAchievements();
    }
    UpdateUICredits();
}

// One run makes one offer: it loops until the offer can be shown, then ends. The next offer needs
// a new run from StartRVButtonSpawner or RVUnloaded.
engine::Routine IdleManager::RVSpawner() {
    if (rvButtonObject) {
        rvButtonObject->SetActive(false);
    }
    for (;;) {
        co_await engine::Wait(engine::Random::Range(60.0f, 90.0f));
        const GameManager* services = GameManager::instance();
        // A button already on show also means another wait, so an offer the player can see is not
        // replaced by different amounts.
        if (!services || !services->IsRVAvailable() || !rvButtonObject ||
            rvButtonObject->activeSelf()) {
            continue;
        }
        // Each branch clears the other currency's field. ApplyRVReward looks at the credits first,
        // so credits left from an earlier offer would be paid in place of the gold.
        if (engine::Random::value() > 0.5f) {
            rvCreditsReward = valuation * kRVCreditsShare;
            rvGoldCreditsReward = -1;
        } else {
            rvCreditsReward.reset();
            rvGoldCreditsReward = engine::Random::Range(10, 50);
        }
        engine::GameObject& button = *rvButtonObject;
        button.SetActive(true);
        engine::Transform& t = button.transform();
        // Starts from nothing, since the tween grows the button from its current scale; OutBack
        // overshoots full size briefly before settling.
        t.setLocalScale(glm::vec3(0.0f));
        engine::TweenManager& tweens = scene().tweens();
        tweens.Scale(t, glm::vec3(1.0f), kOfferPopSeconds).setEase(engine::Ease::OutBack);
        tweens.Spiral(t, kOfferPopSeconds);
        // The routine is about to end, and the handle must be empty when none runs.
        rvRoutine = {};
        co_return;
    }
}

void IdleManager::StartRVButtonSpawner() {
    if (!IsRoutineRunning(rvRoutine)) {
        rvRoutine = StartRoutine(RVSpawner());
    }
}

// Only the button and the routine are affected; the amounts already fixed stay in their fields.
void IdleManager::CancelRVButton() {
    if (rvButtonObject) {
        rvButtonObject->SetActive(false);
    }
    if (IsRoutineRunning(rvRoutine)) {
        StopRoutine(rvRoutine);
    }
    rvRoutine = {};
}

// A spawner already waiting keeps its current wait; a new one waits at least 60 seconds before it
// offers anything.
void IdleManager::RVUnloaded() {
    if (rvButtonObject) {
        rvButtonObject->SetActive(false);
    }
    StartRVButtonSpawner();
}

void IdleManager::ApplyRVReward() {
    if (rvCreditsReward) {
        // Copied before paying, because the award raises OnUpdateUI: the pop-up shows the amount
        // paid even if a listener changes the offer.
        const IdleNumber amount = *rvCreditsReward;
        AwardCredits(amount, EarningSource::Videos);
        BigReward(amount, false);
    } else if (rvGoldCreditsReward >= 0) {
        const int amount = rvGoldCreditsReward;
        AwardGoldCredits(amount, EarningSource::Videos);
        BigReward(IdleNumber(amount), true);
    }
    // No offer was fixed (-1 and no credits): nothing to pay, and no gold is taken.
}

void IdleManager::BigReward(const IdleNumber& amount, bool gold) {
    glm::vec3 position(0.0f);
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Transform& view = camera->transform();
        if (const auto hit = engine::Physics::Raycast(view.position(), view.forward(),
                                                      kBigRewardReach, groundPlaneLayerMask)) {
            // A hit at (4, 0, 9) puts the pop-up at (4, 25, 9).
            position = hit->point + glm::vec3(0.0f, kBigRewardHeight, 0.0f);
        }
    }
    // Without a template the coins are left out too.
    if (!bigRewardTemplate) {
        return;
    }
    if (Reward* popUp = scene().Instantiate(bigRewardTemplate, position)) {
        popUp->SetReward(position, amount, gold);
    }
    SendCoinsToTheCounter(position, gold);
}

void IdleManager::SendCoinsToTheCounter(glm::vec3 from, bool gold) {
    UICreditsFlight* flight = UICreditsFlight::instance();
    const engine::Camera* camera = engine::Camera::main();
    if (!flight || !camera) {
        return;
    }
    // The z component tells front from back: a point behind the camera can still project inside
    // the view's rectangle, so x and y alone would not do.
    const glm::vec3 shown = camera->WorldToScreenPoint(from);
    const engine::PixelRect view = camera->pixelRect();
    // Off to the side or behind the camera: from the middle of the view instead.
    const glm::vec2 start =
        shown.z > 0.0f && view.Contains({shown.x, shown.y})
            ? glm::vec2(shown.x, shown.y)
            : glm::vec2(view.x + view.width * 0.5f, view.y + view.height * 0.5f);
    flight->Launch(start, gold);
}

}  // namespace game
