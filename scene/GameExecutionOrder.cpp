#include "scene/GameExecutionOrder.h"

#include "core/IdleManager.h"
#include "data/ResearchTierUnlocker.h"
#include "engine/scene/ExecutionOrder.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIAchievementNotification.h"
#include "ui/UIAchievementsPanel.h"
#include "ui/UIBoostsPanel.h"
#include "ui/UIConsentATTPanel.h"
#include "ui/UIFactoriesPanel.h"
#include "ui/UIFactoryWarning.h"
#include "ui/UIGetNotificationsPanel.h"
#include "ui/UIGoldVaultPanel.h"
#include "ui/UIMoraleBonus.h"
#include "ui/UIMunitionWarning.h"
#include "ui/UIMunitionsPanel.h"
#include "ui/UINotificationPanel.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIOptionsPanel.h"
#include "ui/UIRateGamePanel.h"
#include "ui/UIResearchPanel.h"
#include "ui/UIRewardedAdPanel.h"
#include "world/CosmeticValueUnlock.h"
#include "world/CrateUnlocker.h"
#include "world/EarthProgress.h"
#include "world/Exporter.h"
#include "world/Factory.h"
#include "world/MunitionImageSelection.h"
#include "world/Recruitment.h"

namespace game {

void GameExecutionOrder::Apply() {
    // One value for all world objects: among them, creation order decides, and with it the
    // registration order and the numbered names.
    engine::ExecutionOrder::Set<Factory>(WorldObjects);
    engine::ExecutionOrder::Set<Recruitment>(WorldObjects);
    engine::ExecutionOrder::Set<Exporter>(WorldObjects);
    engine::ExecutionOrder::Set<TutorialManager>(Tutorial);
    engine::ExecutionOrder::Set<UIOfflineEarnings>(Interface);
    engine::ExecutionOrder::Set<UIMoraleBonus>(Interface);
    engine::ExecutionOrder::Set<UINotificationPanel>(Interface);
    engine::ExecutionOrder::Set<UIResearchPanel>(Interface);
    engine::ExecutionOrder::Set<UIBoostsPanel>(Interface);
    engine::ExecutionOrder::Set<UIAchievementsPanel>(Interface);
    // The badge listens from its start, so it must hear the start-up's first OnUpdateUI.
    engine::ExecutionOrder::Set<UIAchievementNotification>(Interface);
    // The other panels: they record where they rest and hide before the game state can show
    // one.
    engine::ExecutionOrder::Set<UIConsentATTPanel>(Interface);
    engine::ExecutionOrder::Set<UIFactoriesPanel>(Interface);
    engine::ExecutionOrder::Set<UIGetNotificationsPanel>(Interface);
    engine::ExecutionOrder::Set<UIGoldVaultPanel>(Interface);
    engine::ExecutionOrder::Set<UIMunitionsPanel>(Interface);
    engine::ExecutionOrder::Set<UIOptionsPanel>(Interface);
    engine::ExecutionOrder::Set<UIRateGamePanel>(Interface);
    engine::ExecutionOrder::Set<UIRewardedAdPanel>(Interface);
    // The badges subscribe at start and wait for the first rate recalculation (the restore's)
    // to light up; started later they would stay dark until the next purchase.
    engine::ExecutionOrder::Set<UIMunitionWarning>(Interface);
    engine::ExecutionOrder::Set<UIFactoryWarning>(Interface);
    // The research masts show the tiers completed at the start-up's OnResearchItemComplete.
    engine::ExecutionOrder::Set<ResearchTierUnlocker>(Interface);
    engine::ExecutionOrder::Set<IdleManager>(GameState);
    // Crates clear at a munition level change, which the start-up raises after its restore:
    // started before it, a restored game's crates would stay empty until the next rate change.
    // The others read the state at their start, and so follow the restore too.
    engine::ExecutionOrder::Set<CrateUnlocker>(Decorations);
    engine::ExecutionOrder::Set<EarthProgress>(Decorations);
    engine::ExecutionOrder::Set<MunitionImageSelection>(Decorations);
    engine::ExecutionOrder::Set<CosmeticValueUnlock>(Decorations);
}

}  // namespace game
