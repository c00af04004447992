#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace game {

class IdleManager;
class UIGetNotificationsPanel;
class UIOptionsPanel;
class UIRateGamePanel;
class UIRewardedAdPanel;

// Builds the options panel (music, sound and haptics switches, the hidden developer
// shortcuts, and the way to the rating and notifications panels), the rating and
// notifications-permission panels, the bonus-video offer panel, and on the HUD the options
// button and the bonus-video offer button, which it hands to the central game state.
class ServicePanels {
public:
    engine::Ref<UIOptionsPanel> optionsPanel;
    engine::Ref<UIRateGamePanel> rateGamePanel;
    engine::Ref<UIGetNotificationsPanel> notificationsPanel;
    engine::Ref<UIRewardedAdPanel> rewardedAdPanel;
    engine::Ref<engine::Button> optionsButton;
    // The bonus-video offer on the HUD; hidden until the offer spawner shows it.
    engine::Ref<engine::Button> rvButton;
    engine::Ref<engine::Button> rateButton;
    engine::Ref<engine::Button> notificationsButton;
    engine::Ref<engine::Button> watchButton;
    engine::Ref<engine::Button> declineButton;

    // The panels go on `interfaceRoot`; the options button at the foot of the HUD's
    // right-hand group. The offer button is the central game state's rvButtonObject when the
    // scene has one already (it is dressed as a button), else a new one above the right-hand
    // group. Call inside the scene's construction, before the central game state starts.
    static ServicePanels Build(engine::Scene& scene, engine::RectTransform& interfaceRoot,
                               IdleManager& manager);
};

}  // namespace game
