#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/IdleNumber.h"

namespace game {

// Where a payment of credits or gold came from. The factories' own income accrues with the
// clock and is not a payment: it is what the credits gained beyond the payments.
enum class EarningSource : std::uint8_t {
    Drones,
    Videos,
    Achievements,
    Vault,
    Offline,
    Other,  // the developer shortcuts
};
inline constexpr std::size_t kEarningSources = 6;

// Running totals of what the game paid in and took out since the scene began (not saved).
// The credits at any moment are the factories' accrued income plus these payments, minus
// what was spent and what a munition upgrade left behind, plus what restores set.
struct EarningsLedger {
    std::array<IdleNumber, kEarningSources> credits{};
    std::array<std::int64_t, kEarningSources> gold{};
    IdleNumber spent = IdleNumber(0);
    // The credits a munition upgrade started over from.
    IdleNumber forfeited = IdleNumber(0);
    // What restores changed the credits by (the saved amount against the running one).
    IdleNumber restored = IdleNumber(0);

    void Pay(EarningSource source, const IdleNumber& value) {
        credits[static_cast<std::size_t>(source)] = credits[static_cast<std::size_t>(source)] + value;
    }
    void PayGold(EarningSource source, std::int64_t value) {
        gold[static_cast<std::size_t>(source)] += value;
    }
};

}  // namespace game
