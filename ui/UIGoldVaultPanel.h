#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

namespace game {

// Shows how much gold the vault holds and its capacity; Open cracks the vault into the
// player's gold and closes the panel. The texts are set when the panel opens and do not
// follow the vault while it stays open.
class UIGoldVaultPanel : public UIPanel {
public:
    engine::Ref<engine::Text> goldInsideText;
    // Its click is bound to OpenPressed.
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Text> limitText;

    void OnEnable() override;

    void OpenPressed();

protected:
    void Start() override;
};

}  // namespace game
