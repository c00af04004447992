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
class UIBoostsPanel;
class UIResearchPanel;
class UIResearchTier;
struct MainHud;

// The research, boosts and achievements panels of the main scene: their row templates, the
// panels with their scrolling content views, and the HUD buttons that open them with the
// achievements badge. The panels open with the light haptic and slide in over the blanker;
// the research panel hides with its animation at launch, which also hides the blanker the
// HUD leaves on for the panels' start. Build() wires the content views, templates and tier sprites
// into the central game state, whose start fills the panels.
class UpgradePanels {
public:
    engine::Ref<UIResearchPanel> researchPanel;
    engine::Ref<UIBoostsPanel> boostsPanel;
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

    // Builds the three panels into the HUD's panels layer and their open buttons into its
    // button groups: research and boosts in the main group, achievements (with the badge)
    // in the right-hand one. Call inside the scene's construction scope, after the HUD.
    static UpgradePanels Build(engine::Scene& scene, MainHud& hud, IdleManager& manager);
};

}  // namespace game
