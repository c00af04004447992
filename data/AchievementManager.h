#pragma once

#include "data/AchievementItem.h"
#include "engine/scene/Component.h"

namespace game {

// Measures the achievements of the central game state's achievements table against their
// targets, unlocks those that are met and pays them out when collected. No state of its own.
class AchievementManager : public engine::Component {
public:
    // The achievement manager, or nullptr when the scene has none.
    static AchievementManager* instance() { return _instance; }

    // Unlocks every achievement whose goal is met; raises OnAchievementChanged once when
    // this check unlocked any.
    void CheckAchievements();
    // The share of the target reached, at most 1. A target of 0 or less (a fault in the
    // table) counts as reached: any measure meets it.
    float GetProgress(const AchievementItem& item) const;
    // Marks the achievement collected, then pays its reward, shows the big reward and saves.
    // The caller (the achievements panel) offers this only for an unlocked, uncollected one.
    void Collect(AchievementItem& item);

    ~AchievementManager() override;
    void Awake() override;
    void OnDestroy() override;

private:
    static inline AchievementManager* _instance = nullptr;
};

}  // namespace game
