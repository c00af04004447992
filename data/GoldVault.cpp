/*
 * Holds the vault's gold and registers the vault as the shared instance from Awake until it is
 * destroyed. Player actions add gold up to the limit; cracking it open hands the sum to
 * IdleManager.
 */
#include "data/GoldVault.h"

#include "core/IdleManager.h"

namespace game {

GoldVault::~GoldVault() {
    // Another vault's Awake may have replaced the pointer; only the registered vault clears it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void GoldVault::Awake() {
    _instance = this;
}

void GoldVault::OnDestroy() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

std::int32_t GoldVault::GoldFor(PlayerAction action) {
    switch (action) {
        case PlayerAction::Research:
            return 3;
        case PlayerAction::Boost:
            return 25;
        case PlayerAction::Factory:
            return 30;
        case PlayerAction::DroneKill:
            return 3;
    }
    return 0;
}

void GoldVault::ApplyPlayerAction(PlayerAction action) {
    // Widened so that a restored vault far above the limit cannot overflow.
    const std::int64_t sum = static_cast<std::int64_t>(_gold) + GoldFor(action);
    // At 19990, a Factory action's 30 gives 20000. A restored 25000 also drops to 20000 here.
    _gold = sum > _limit ? _limit : static_cast<std::int32_t>(sum);
}

void GoldVault::CrackOpen() {
    const std::int32_t amount = _gold;
    // Emptied before the manager is called, so SavePlayerState runs with the vault already at
    // zero.
    _gold = 0;
    if (IdleManager* manager = IdleManager::instance()) {
        manager->AwardGoldCredits(amount, EarningSource::Vault);
        manager->BigReward(IdleNumber(amount), true);
        manager->SavePlayerState();
    }
}

}  // namespace game
