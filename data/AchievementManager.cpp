/*
 * Turns the game state held by IdleManager into a progress share for an achievement, and uses that
 * share to unlock it. CheckAchievements asks GetProgress about the items still locked and reports
 * once after the walk; Collect pays a single item in a later, separate call. The results live in
 * the flags on the items, while the class itself keeps just the static instance pointer that Awake
 * sets. Without an IdleManager, progress reads 0 and the other two calls change nothing.
 */
#include "data/AchievementManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/IdleManager.h"

namespace game {

namespace {

// The reward as whole gold, truncated toward zero and saturated to the 32-bit range (the
// plain conversion is undefined from 2^31 on); a NaN reward pays nothing.
std::int32_t GoldOf(const IdleNumber& reward) {
    const double gold = std::trunc(static_cast<double>(reward));
    // NaN has to be caught before the range tests: it fails both comparisons and would reach the
    // integer cast.
    if (std::isnan(gold)) {
        return 0;
    }
    // Both limits are exact as doubles, so 3e9 becomes 2147483647 here, while 2.9 passes through
    // and pays 2.
    if (gold >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (gold <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(gold);
}

}  // namespace

AchievementManager::~AchievementManager() {
    // Clears the pointer only if it is still ours: when a second manager has run Awake since,
    // destroying the first must leave the second registered.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void AchievementManager::Awake() {
    _instance = this;
}

void AchievementManager::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

float AchievementManager::GetProgress(const AchievementItem& item) const {
    const IdleManager* manager = IdleManager::instance();
    if (!manager) {
        return 0.0f;
    }
    // Returning here also keeps a zero divisor out of the divisions below.
    if (item.value <= 0) {
        return 1.0f;
    }
    float quotient = 0.0f;
    // Both sides become float before dividing, so 3 workers towards a target of 4 give 0.75 rather
    // than an integer 0.
    const auto ratio = [&item](auto measure) {
        return static_cast<float>(measure) / static_cast<float>(item.value);
    };
    switch (item.type) {
        case AchievementType::WorkersCount:
            quotient = ratio(manager->GetWorkersCount());
            break;
        case AchievementType::WorkersCap:
            quotient = ratio(manager->GetFactoryCapacity());
            break;
        case AchievementType::ResearchedCount:
            quotient = ratio(manager->researchedCounter);
            break;
        case AchievementType::EarnRate:
            // The rate is divided while still a big number and only the share is narrowed: 50 per
            // second against a target of 200 gives 0.25. Without credits the quotient stays 0.
            if (manager->credits) {
                const IdleNumber share = manager->credits->rateOfChange() / item.value;
                quotient = static_cast<float>(static_cast<double>(share));
            }
            break;
        case AchievementType::MunitionLevel:
            quotient = ratio(manager->munitionLevel);
            break;
        case AchievementType::DronesKilled:
            quotient = ratio(manager->dronesKilled);
            break;
        default:
            break;
    }
    return std::min(quotient, 1.0f);
}

void AchievementManager::CheckAchievements() {
    IdleManager* manager = IdleManager::instance();
    if (!manager || !manager->gameDataAchievements) {
        return;
    }
    bool unlockedAny = false;
    for (const auto& item : manager->gameDataAchievements->items) {
        if (!item->unlocked && GetProgress(*item) >= 1.0f) {
            item->unlocked = true;
            unlockedAny = true;
        }
    }
    // Raised after the loop, so listeners find the flags of all newly met achievements already
    // set.
    if (unlockedAny) {
        manager->AchievementUnlocked();
    }
}

void AchievementManager::Collect(AchievementItem& item) {
    IdleManager* manager = IdleManager::instance();
    // Leaves before the flag is touched, so the achievement can still be collected later.
    if (!manager) {
        return;
    }
    // Set first: a gold award saves at once, and that save must hold the flag.
    item.collected = true;
    if (item.rewardType == AchievementReward::Gold) {
        manager->AwardGoldCredits(GoldOf(item.reward), EarningSource::Achievements);
        manager->BigReward(item.reward, true);
    } else if (item.rewardType == AchievementReward::Credits) {
        manager->AwardCredits(item.reward, EarningSource::Achievements);
        manager->BigReward(item.reward, false);
    }
    manager->AchievementClaimed();
    // Comes last so that the save follows the payout and the claim notification, whichever
    // currency was paid.
    manager->ForceSave();
}

}  // namespace game
