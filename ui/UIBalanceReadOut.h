#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace game {

// The player's credits and gold in a panel's header, so the balance being spent stays in
// sight while the panel covers the status plate. It copies the central game state's
// numbers, in the HUD's display form, each frame it is shown.
class UIBalanceReadOut : public engine::Component {
public:
    engine::Ref<engine::Text> creditsText;
    engine::Ref<engine::Text> goldText;

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

}  // namespace game
