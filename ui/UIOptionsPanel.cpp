/*
 * Connects the option switches to GameManager and the developer shortcuts to IdleManager. OnEnable
 * copies the stored settings into the switches, and the Toggle methods carry a switch's state the
 * other way. Without the manager concerned, these methods do nothing.
 */
#include "ui/UIOptionsPanel.h"

#include "core/IdleManager.h"
#include "services/GameManager.h"

namespace game {

void UIOptionsPanel::Start() {
    // This override replaces UIPanel::Start, so it has to call StartPanel itself; otherwise the
    // anchors would not be recorded and Show would return early.
    StartPanel();
    if (cheats) {
        cheats->SetActive(false);
    }
}

void UIOptionsPanel::OnEnable() {
    GameManager* services = GameManager::instance();
    if (!services) {
        return;
    }
    // Showing the stored settings is not a change of them: the switches stay silent.
    if (soundToggle) {
        // A notifying setter would call the bound Toggle method and store the value that was just
        // read.
        soundToggle->SetIsOnWithoutNotify(services->soundEnabled);
    }
    if (musicToggle) {
        musicToggle->SetIsOnWithoutNotify(services->musicEnabled);
    }
    if (hapticToggle) {
        hapticToggle->SetIsOnWithoutNotify(services->hapticsEnabled);
    }
}

void UIOptionsPanel::ToggleMusic() {
    if (GameManager* services = GameManager::instance(); services && musicToggle) {
        services->SetMusicEnabled(musicToggle->isOn());
    }
}

void UIOptionsPanel::ToggleSound() {
    if (GameManager* services = GameManager::instance(); services && soundToggle) {
        services->SetSoundEnabled(soundToggle->isOn());
    }
}

void UIOptionsPanel::ToggleHaptics() {
    if (GameManager* services = GameManager::instance(); services && hapticToggle) {
        services->SetHapticEnabled(hapticToggle->isOn());
    }
}

void UIOptionsPanel::CheatPrestige() {
    if (IdleManager* manager = IdleManager::instance()) {
        manager->UpgradeMunition();
    }
}

IdleNumber UIOptionsPanel::SoftCheatAmount(const IdleNumber& valuation) {
    const IdleNumber tenTimes = valuation * 10;
    const IdleNumber tenMillion("10M");
    // The larger amount wins. A valuation of 500,000 gives 5 million, so 10 million is returned; 3
    // million gives 30 million. The two meet at a valuation of 1 million.
    return tenTimes > tenMillion ? tenTimes : tenMillion;
}

void UIOptionsPanel::CheatAddSoft() {
    if (IdleManager* manager = IdleManager::instance()) {
        // The amount is worked out from the valuation before the award is made.
        manager->AwardCredits(SoftCheatAmount(manager->valuation));
    }
}

void UIOptionsPanel::CheatAddHard() {
    if (IdleManager* manager = IdleManager::instance()) {
        manager->AwardGoldCredits(100);
    }
}

}  // namespace game
