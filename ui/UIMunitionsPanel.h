#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIPanel.h"

namespace game {

class MunitionItem;

// Compares the munition the factories make now with the next one (names, earnings, the
// valuation now and the valuation the next one requires) and starts the upgrade once the
// valuation is high enough. Refreshes at once when opened, then every second while open.
class UIMunitionsPanel : public UIPanel {
public:
    engine::Ref<engine::Text> currentMunitionText;
    engine::Ref<engine::Text> currentMunitionValueText;
    engine::Ref<engine::Text> nextMunitionText;
    engine::Ref<engine::Text> nextMunitionValueText;
    engine::Ref<engine::Text> currentValuationText;
    engine::Ref<engine::Text> requiredValuationText;
    // The valuation's way towards the required one, filled from the left (may be absent).
    engine::Ref<engine::Image> valuationBar;
    // Its click is bound to UpgradePressed.
    engine::Ref<engine::Button> upgradeButton;
    // The running refresh routine; empty while the panel is closed.
    engine::RoutineHandle uiUpdateRoutine;

    // "Earns: " and the display form of what one worker earns with the munition.
    static std::string EarningsText(const MunitionItem& munition);

    void OnEnable() override;
    void OnDisable() override;
    void Show() override;

    void UpdateUI();
    void UpgradePressed();

private:
    engine::Routine UIUpdater();
};

}  // namespace game
