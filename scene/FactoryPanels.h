#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

class IdleManager;
class PressAndHoldButton;
class UIFactoriesPanel;
class UIFactoryItem;
class UIFactoryWarning;
class UIGoldVaultNotification;
class UIGoldVaultPanel;
class UIMunitionWarning;
class UIMunitionsPanel;
class UISpawnWorker;

// Builds the factories, munitions and gold-vault panels on the interface canvas, their
// buttons and badges on the HUD, and the hire button, and wires the factories panel's row
// list and row template into the central game state (which makes the rows at its start).
class FactoryPanels {
public:
    engine::Ref<UIFactoriesPanel> factoriesPanel;
    engine::Ref<UIMunitionsPanel> munitionsPanel;
    engine::Ref<UIGoldVaultPanel> vaultPanel;
    engine::Ref<engine::Button> factoriesButton;
    engine::Ref<engine::Button> munitionsButton;
    engine::Ref<engine::Button> vaultButton;
    engine::Ref<PressAndHoldButton> hireButton;
    engine::Ref<UIFactoryWarning> factoryWarning;
    engine::Ref<UIMunitionWarning> munitionWarning;
    engine::Ref<UIGoldVaultNotification> vaultNotification;

    // The panels go on `interfaceRoot`, their buttons into the HUD's button groups (the
    // tutorial's, found by name): factories at the foot of the main group, munitions filling
    // the munition button's place, the vault in the middle of the right-hand group, the hire
    // button in the bottom group. Call inside the scene's construction, before the central
    // game state starts.
    static FactoryPanels Build(engine::Scene& scene, engine::RectTransform& interfaceRoot,
                               IdleManager& manager);

    // One row of the factories panel.
    static engine::Prefab<UIFactoryItem> FactoryItemTemplate();
};

}  // namespace game
