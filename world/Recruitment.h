#pragma once

#include "core/IdlingValue.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "world/IdleObject.h"

namespace game {

// The recruitment tent: a pool of workers ready to be hired that refills over time up to
// its capacity. Hired workers appear at workerSpawnTransform.
class Recruitment : public IdleObject {
public:
    // The pool, with capacity and refill rate per second.
    IdlingValue workers;
    // Pool capacity before bonuses (scene-set).
    int baseCapacity = 25;
    // Workers added to the pool per minute before bonuses (scene-set).
    double baseRefillRatePerMin = 30.0;
    // Where hired workers appear (scene-set).
    engine::Ref<engine::Transform> workerSpawnTransform;

    // Pool / capacity, as doubles.
    double fill() const;

    // Fills the pool, then registers.
    void Start() override;

    // Visual level 0 and a full pool at the base capacity and refill rate.
    void ResetRecruitment();
    // capacityBonus: extra workers of capacity; bonusRate: factor on the refill rate.
    void RecalculateRates(double capacityBonus, double bonusRate);
    // Forwards the pool by `time` seconds (offline time).
    void FastForward(double time);

protected:
    const char* ClassName() const override { return "Recruitment"; }
    int CountSiblingsOfClass(engine::GameObject& parent) const override;
};

}  // namespace game
