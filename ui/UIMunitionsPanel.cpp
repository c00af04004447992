#include "ui/UIMunitionsPanel.h"

#include "core/IdleManager.h"
#include "engine/ui/LayoutRebuilder.h"
#include "services/GameManager.h"

namespace game {

std::string UIMunitionsPanel::EarningsText(const MunitionItem& munition) {
    return "Earns: " + IdleNumber(munition.value, 0).GetAsString();
}

void UIMunitionsPanel::OnEnable() {
    // A routine already running is kept, so a repeated enable does not set a second refresher
    // going beside it.
    if (!uiUpdateRoutine) {
        uiUpdateRoutine = StartRoutine(UIUpdater());
    }
}

void UIMunitionsPanel::OnDisable() {
    if (uiUpdateRoutine) {
        StopRoutine(uiUpdateRoutine);
        // OnEnable tests this handle; left set, it would keep the next opening from starting a
        // refresher.
        uiUpdateRoutine = {};
    }
}

engine::Routine UIMunitionsPanel::UIUpdater() {
    for (;;) {
        // Refreshing comes before waiting, so a newly opened panel does not show old values for
        // its first second.
        UpdateUI();
        co_await engine::Wait(1.0);
    }
}

void UIMunitionsPanel::UpdateUI() {
    IdleManager* manager = IdleManager::instance();
    if (!manager || !manager->gameDataMunitions) {
        return;
    }
    const MunitionItem& current = manager->GetMunitionItem();
    const MunitionItem* next = manager->GetNextMunitionItem();
    const IdleNumber& valuation = manager->valuation;
    if (currentMunitionText) {
        currentMunitionText->setText(current.title);
    }
    if (currentMunitionValueText) {
        currentMunitionValueText->setText(EarningsText(current));
    }
    if (currentValuationText) {
        currentValuationText->setText(valuation.GetAsString());
    }
    if (valuationBar) {
        valuationBar->setFillAmount(next ? manager->GetNextMunitionUnlockProgress() : 1.0f);
    }
    if (next) {
        if (nextMunitionText) {
            nextMunitionText->setText(next->title);
        }
        if (nextMunitionValueText) {
            nextMunitionValueText->setText(EarningsText(*next));
        }
        if (requiredValuationText) {
            requiredValuationText->setText(next->upgrade.GetAsString());
        }
        if (upgradeButton) {
            // Off while the take-off plays: the old valuation still stands until it ends.
            upgradeButton->setInteractable(valuation >= next->upgrade &&
                                           !manager->IsMunitionUpgradeRunning());
        }
    } else {
        if (nextMunitionText) {
            nextMunitionText->setText("You make the best!");
        }
        if (nextMunitionValueText) {
            nextMunitionValueText->setText("Earns: N/A");
        }
        if (requiredValuationText) {
            requiredValuationText->setText("N/A");
        }
        if (upgradeButton) {
            upgradeButton->setInteractable(false);
        }
    }
}

void UIMunitionsPanel::UpgradePressed() {
    IdleManager* manager = IdleManager::instance();
    // After the last munition there is nothing to upgrade to; starting the take-off anyway
    // would clear the factories' walking workers for nothing.
    // The button is refreshed once a second, so it can still be lit for a moment after the
    // take-off ended or the valuation fell: the conditions are checked again here, and a tap
    // during the take-off does nothing.
    const MunitionItem* next = manager ? manager->GetNextMunitionItem() : nullptr;
    if (!next || manager->valuation < next->upgrade || manager->IsMunitionUpgradeRunning()) {
        return;
    }
    if (GameManager* services = GameManager::instance()) {
        services->HeavyHaptic();
    }
    manager->UpgradeMunition();
    Hide();
}

void UIMunitionsPanel::Show() {
    // The base call comes first because it activates the panel. It returns early for a panel that
    // is already open, but the title layouts below are rebuilt even then.
    UIPanel::Show();
    // Size-fitting layouts around the two titles are right from the first frame.
    for (const engine::Ref<engine::Text>& title : {currentMunitionText, nextMunitionText}) {
        if (title) {
            if (auto* rect = title->rectTransform()) {
                engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
            }
        }
    }
}

}  // namespace game
