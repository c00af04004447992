#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class IdleManager;
class UIAchievementItem;
class UIAchievementNotification;
class UIAchievementsPanel;
class UIBoostItem;
class UIResearchItem;
class UIResearchTier;

// The research, boosts and achievements panels of the main scene: their row templates, the
// panels with their scrolling content views, and the HUD buttons that open them with the
// achievements badge. Build() wires the content views, templates and tier sprites into the
// central game state, whose start fills the panels.
class UpgradePanels {
public:
    engine::Ref<engine::GameObject> researchPanel;
    engine::Ref<engine::GameObject> boostsPanel;
    engine::Ref<UIAchievementsPanel> achievementsPanel;
    engine::Ref<engine::RectTransform> researchContent;
    engine::Ref<engine::RectTransform> boostContent;
    engine::Ref<engine::RectTransform> achievementContent;
    engine::Ref<engine::Button> researchButton;
    engine::Ref<engine::Button> boostsButton;
    engine::Ref<engine::Button> achievementsButton;
    // The panels' close buttons.
    engine::Ref<engine::Button> researchClose;
    engine::Ref<engine::Button> boostsClose;
    engine::Ref<engine::Button> achievementsClose;
    engine::Ref<UIAchievementNotification> achievementBadge;

    static engine::Prefab<UIResearchItem> ResearchItemTemplate();
    static engine::Prefab<UIResearchTier> ResearchTierTemplate();
    static engine::Prefab<UIBoostItem> BoostItemTemplate();
    static engine::Prefab<UIAchievementItem> AchievementItemTemplate();

    // Builds the three panels under `canvas` and the open buttons under `hud`.
    static UpgradePanels Build(engine::Scene& scene, engine::RectTransform& canvas,
                               engine::RectTransform& hud, IdleManager& manager);
};

}  // namespace game
