/*
 * Turns the levels of research and boosts, the munition and the worker counts into the rates the
 * game runs on. Bonuses are first gathered from both tables, then handed to the factories and the
 * tent, and last combined with the workers into the earnings rate, the valuation and the hiring
 * pace. A restore calls this once levels and workers are in place and before it pays for the time
 * away, so that payment runs at the restored rates. The counting methods at the end sum over the
 * factories and skip empty entries.
 */
#include <algorithm>

#include "core/IdleManager.h"
#include "data/AchievementManager.h"
#include "ui/UIMoraleBonus.h"
#include "world/Factory.h"
#include "world/Recruitment.h"

// Rate recalculation: every derived quantity of the economy, rebuilt from scratch. The order
// of the big-number products and the single-precision conversions are kept exactly, so the
// same state always gives the same rate to the last bit.
namespace game {

void IdleManager::RecalculateRates() {
    // Each factor goes back to neutral first, because the loops below multiply into it. Without
    // the reset a bonus of 0.5 would give 1.5 on one call and 2.25 on the next. A table that is
    // not set leaves its factors neutral.
    exporterValueMultiplier = IdleNumber(1);
    factoryRateMultiplier = IdleNumber(1);
    droneRewardBonus = 1.0;
    factoryCostSavings = 1.0;
    researchCostSavings = 1.0;
    workerWalkSpeed = workerSpeed;
    double recruitmentRate = 1.0;      // factor on the tent's refill
    double recruitmentCapacity = 0.0;  // extra places in the tent: a sum
    double factoryCapacity = 1.0;      // factor on the factories' capacity
    double workerGrowth = 0.0;         // workers per minute that factories grow by themselves
    double moraleSum = 0.0;            // morale percentage at 20 walking workers
    int holdBonus = 0;                 // extra hires per second while held

    if (gameDataResearch) {
        for (const auto& row : gameDataResearch->items) {
            const double b = row->currentBonus();
            switch (row->effect) {
                case ResearchEffect::Factory:
                    switch (row->type) {
                        case ResearchEffectType::Rate:
                            // Rows compound rather than add up: two rows of 0.5 give 1.5 * 1.5 =
                            // 2.25, not 2.
                            factoryRateMultiplier = factoryRateMultiplier * (1.0 + b);
                            break;
                        case ResearchEffectType::Capacity:
                            factoryCapacity *= 1.0 + b;
                            break;
                        case ResearchEffectType::Add:
                            workerGrowth += b;
                            break;
                        case ResearchEffectType::TempValue:
                            // Kept in percentage points, so a bonus of 0.05 adds 5.
                            moraleSum += b * 100.0;
                            break;
                        default:
                            break;
                    }
                    break;
                case ResearchEffect::Exporter:
                    if (row->type == ResearchEffectType::Value) {
                        exporterValueMultiplier = exporterValueMultiplier * (1.0 + b);
                    }
                    break;
                case ResearchEffect::Recruitment:
                    if (row->type == ResearchEffectType::Rate) {
                        recruitmentRate *= 1.0 + b;
                    } else if (row->type == ResearchEffectType::Capacity) {
                        recruitmentCapacity += 1.0 + b;
                    }
                    break;
                case ResearchEffect::Worker:
                    if (row->type == ResearchEffectType::Rate) {
                        // Added to the base speed as an amount, not multiplied in as a factor.
                        workerWalkSpeed = workerWalkSpeed + static_cast<float>(b);
                    }
                    break;
                default:
                    break;
            }
        }
    }

    if (gameDataBoosts) {
        for (const auto& row : gameDataBoosts->items) {
            const double b = row->currentBonus();
            switch (row->type) {
                case BoostType::HoldToHire:
                    // Assigned rather than summed, and the fraction is dropped: a bonus of 3.7
                    // counts as 3.
                    holdBonus = static_cast<int>(b);
                    break;
                case BoostType::RecruitmentRate:
                    recruitmentRate *= 1.0 + b;
                    break;
                case BoostType::Valuation:
                    exporterValueMultiplier = exporterValueMultiplier * (1.0 + b);
                    break;
                case BoostType::FactoryAdd:
                    workerGrowth += b;
                    break;
                case BoostType::FactoryCostsSaving:
                    factoryCostSavings *= 1.0 + b;
                    break;
                case BoostType::ResearchCostsSaving:
                    researchCostSavings *= 1.0 + b;
                    break;
                case BoostType::DroneRewards:
                    droneRewardBonus *= 1.0 + b;
                    break;
                default:
                    break;
            }
        }
    }

    // Must follow both table loops, since research and boosts each add to workerGrowth and to the
    // tent's recruitmentRate.
    for (const auto& factory : factories) {
        if (factory) {
            factory->RecalculateRates(factoryCapacity, workerGrowth);
        }
    }
    if (Recruitment* tent = recruitment()) {
        tent->RecalculateRates(recruitmentCapacity, recruitmentRate);
    }

    // The two counts are kept apart because arrived workers earn, while those still walking only
    // raise morale.
    std::int64_t arrived = 0;
    std::int64_t walking = 0;
    for (const auto& factory : factories) {
        if (factory) {
            arrived += factory->workers.current();
            walking += factory->workersOnTheirWay();
        }
    }

    // Morale rises with the workers on their way, up to 20 of them.
    const double moralePercent =
        moraleSum * static_cast<double>(std::min<std::int64_t>(walking, 20)) / 20.0;
    if (uiMoraleBonus) {
        uiMoraleBonus->UpdateValues(1.0 + moralePercent, walking >= 20);
    }
    // With moraleSum 50 and 10 workers walking, moralePercent is 50 * 10 / 20 = 25 and the bonus
    // 1.25. It enters the earnings rate but not the valuation.
    const double moraleBonus = 1.0 + moralePercent / 100.0;

    const IdleNumber munitionValue(GetMunitionItem().value);
    const IdleNumber perThirtySeconds(0.03333333333333333);
    const int tiersComplete = gameDataResearch ? gameDataResearch->GetTiersCompleteCount() : 0;
    // No complete tier leaves the multiplier unchanged and two triple it. This comes before both
    // products below, so earnings and valuation gain alike.
    exporterValueMultiplier = exporterValueMultiplier * (tiersComplete + 1);

    // The count passes through single precision, so above 16777216 not every whole number
    // survives: 16777217 becomes 16777216.
    const IdleNumber workersNumber(static_cast<double>(static_cast<float>(arrived)));
    // For 300 arrived workers, a munition value of 2 and neutral multipliers this is 2 * (300 /
    // 30) = 20.
    const IdleNumber earningsRate = munitionValue *
                                    (workersNumber * (perThirtySeconds * factoryRateMultiplier)) *
                                    exporterValueMultiplier * moraleBonus;
    if (credits) {
        credits->setRateOfChange(earningsRate);
    }

    const IdleNumber workersHundred(static_cast<double>(static_cast<float>(arrived * 100)));
    // The munition level sets the last factor: 500 at level 0, 750 at level 1, 1000 at level 2.
    // factoryRateMultiplier has no part here, unlike in the earnings rate.
    valuation = (workersHundred * perThirtySeconds * munitionValue * exporterValueMultiplier) *
                (500 + 250 * munitionLevel);

    // Without a hold bonus this is 2, which makes the hiring loop wait 0.5 seconds between
    // workers; a bonus of 3 gives 5 and a wait of 0.2.
    workersPerSecondWhenHeld = holdBonus + 2;

    // Raised only after all the fields above are set, so a listener reads the new rates and not a
    // mix of old and new.
    OnEarningsRateChanged.Raise();
    if (AchievementManager* achievements = AchievementManager::instance()) {
        achievements->CheckAchievements();
    }
}

// The restore takes this before and after the offline earnings and shows the difference as workers
// gained.
double IdleManager::GetTotalWorkers() const {
    return static_cast<double>(GetWorkersCount());
}

std::int64_t IdleManager::GetWorkersCount() const {
    std::int64_t total = 0;
    for (const auto& factory : factories) {
        if (factory) {
            total += factory->workers.current();
        }
    }
    return total;
}

// Adds the workers still walking, which GetWorkersCount leaves out.
std::int64_t IdleManager::GetWorkersCountIncludingWalking() const {
    std::int64_t total = 0;
    for (const auto& factory : factories) {
        if (factory) {
            total += factory->workers.current() + factory->workersOnTheirWay();
        }
    }
    return total;
}

std::int64_t IdleManager::GetFactoryCapacity() const {
    std::int64_t total = 0;
    for (const auto& factory : factories) {
        // A factory below level 0 adds nothing, in line with the hiring search, which passes over
        // it too. The sum is of full capacity, not of free places.
        if (factory && factory->level >= 0) {
            total += factory->workers.capacity();
        }
    }
    return total;
}

}  // namespace game
