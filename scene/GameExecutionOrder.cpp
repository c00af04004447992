#include "scene/GameExecutionOrder.h"

#include "core/IdleManager.h"
#include "engine/scene/ExecutionOrder.h"
#include "tutorial/TutorialManager.h"
#include "ui/UIAchievementNotification.h"
#include "ui/UIAchievementsPanel.h"
#include "ui/UIBoostsPanel.h"
#include "ui/UIMoraleBonus.h"
#include "ui/UINotificationPanel.h"
#include "ui/UIOfflineEarnings.h"
#include "ui/UIResearchPanel.h"
#include "world/Exporter.h"
#include "world/Factory.h"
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
    engine::ExecutionOrder::Set<IdleManager>(GameState);
}

}  // namespace game
