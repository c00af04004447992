/*
 * Sizes and refills the pool of workers and turns bonuses into its capacity, refill rate and
 * visual level. Start and ResetRecruitment replace the whole pool, while RecalculateRates adjusts
 * the existing one in place.
 */
#include "world/Recruitment.h"

#include <cmath>

namespace game {

double Recruitment::fill() const {
    const auto& capacity = workers.capacity();
    if (!capacity) {
        return 1.0;  // an unbounded pool never runs short of room
    }
    const double places = static_cast<double>(*capacity);
    // A tent without places shows an empty bar rather than a NaN.
    return places > 0.0 ? static_cast<double>(workers.current()) / places : 0.0;
}

void Recruitment::Start() {
    ResetRecruitment();
    RegisterWithIdleManager();
}

int Recruitment::CountSiblingsOfClass(engine::GameObject& parent) const {
    return static_cast<int>(parent.GetComponentsInChildren<Recruitment>().size());
}

void Recruitment::ResetRecruitment() {
    setVisualLevel(0);
    // The pool counts in seconds, so 30 workers a minute become a rate of 0.5.
    workers = IdlingValue(IdleNumber(baseCapacity), IdleNumber(baseRefillRatePerMin / 60.0),
                          IdleNumber(baseCapacity));
}

void Recruitment::RecalculateRates(double capacityBonus, double bonusRate) {
    // Fractions of a place are dropped: 25 with a bonus of 10.7 gives 35.
    const auto places = static_cast<std::int32_t>(std::trunc(baseCapacity + capacityBonus));
    workers.setCapacity(IdleNumber(static_cast<double>(static_cast<float>(places))));
    workers.setRateOfChange(IdleNumber(baseRefillRatePerMin * bonusRate / 60.0));
    // The product is truncated before the integer division: a bonus of 150 at a factor of 2.5
    // gives 375, hence level 3, which setVisualLevel then limits to the parts there are.
    setVisualLevel(static_cast<std::int32_t>(capacityBonus * bonusRate) / 100);
}

void Recruitment::FastForward(double time) {
    workers.FastForward(time);
}

}  // namespace game
